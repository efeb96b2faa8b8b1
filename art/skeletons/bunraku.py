"""The puppet game's stage: a Bunraku puppet and its three puppeteers, all facing the audience.

- "bunrakuomo", the main puppeteer (omozukai), shown bare-faced in formal dress as in
  dezukai: a black crested kimono and hakama. His left hand holds the head grip inside the
  puppet's back (hidden behind it), his right hand works the puppet's right hand.
- "bunrakuhidari", the left-hand puppeteer (hidarizukai), all in black with the hooded veil
  of the kurogo, working the puppet's left hand with a rod (sashigane).
- "bunrakuashi", the foot puppeteer (ashizukai), hooded too, crouched low at the puppet's
  feet.
- "bunrakudoll", the puppet: a young man with a gofun-white head, a forelock and topknot,
  kase-te fists and feet (male puppets have feet; the foot puppeteer moves them). His head,
  hands, body and feet move on their own bones, so that a move laid over "idle" on its own
  track (head 2, right hand 3, body 4, left hand 5, feet 6) moves that part alone. "idle"
  sways the bones above them, so idle and moves never key the same bone.

The puppeteers' figures are the hero's front-view body; the stage's front partition hides
them below the waist, as in the theatre. Every figure has one skin, "right".
"""

from __future__ import annotations

import math

import _hair
import _herobody as B
import _palette as P
from _choreo import looks, poses
from _rig import bones_from_figure
from _style import (LW, LW_FINE, LW_IN, blob, circle, cloth, ellipse, line, mon, part, pat_seigaiha, pat_stripes,
                    poly, rrect, shape, stroke)
from skelkit.geom import Affine, Drawing
from skelkit.model import EASE, EASE_OUT, Skeleton, loop

SKIN = "right"

# --- the puppeteers ---------------------------------------------------------------------------

OP_TREE = [("root", None), ("hip", "root"), ("legA", "hip"), ("legB", "hip"), ("skirt", "hip"), ("torso", "hip"),
           ("armA", "torso"), ("armB", "torso"), ("rod", "armA"), ("head", "torso")]
OP_ORDER = ["legA", "legB", "skirt", "torso", "head", "eyes", "brows", "mouth", "hair", "rod", "armA", "armB"]
OP_BONE = {"legA": "legA", "legB": "legB", "skirt": "skirt", "torso": "torso", "rod": "rod", "armA": "armA",
           "armB": "armB"}
ROD_HAND = (-42, -88)   # the kurogo's narrow sleeve ends higher than a long one

DEZUKAI = B.Costume("dezukai", "hakama", P.SUMI, collar="#3a302d", under=P.WHITE, juban=P.WHITE, obi=P.CHARCOAL,
                    sleeve_lining="#1d1816", skirt_cloth="#353032",
                    skirt_pattern=pat_stripes("#4a4446", 1.6, 4.4, 0, bg="#353032"), foot="tabi", ankle=P.WHITE,
                    extras=["haori"])
KUROGO = next(c for c in B.COSTUMES if c.name == "kurogo")


def master_hair(view):
    """Short, neatly combed black hair."""
    ff = [(58, -206), (44, -222), (22, -228), (-4, -226), (-30, -222), (-50, -212), (-60, -200)]
    return _hair._simple(view, "#2e2522", "#5a4c46", 4, ff, None, side_y=-180)


def calm_eyes():
    """Eyes lowered on the work, as a puppeteer keeps them."""
    d = part(B.BONES["f"]["head"])
    y = B.EYE_Y + 2
    for x in (-24, 24):
        d.path(blob([(x - 9, y, 0), (x, y - 4), (x + 9, y, 0), (x, y + 6)]), fill=P.EYE)
        stroke(d, line([(x - 10, y - 2), (x, y - 6), (x + 10, y - 2)]), P.EYE, 2.6)
    return d


def sashigane():
    """The left-hand puppeteer's rod: a long black stick with a toggle at the grip."""
    hx, hy = ROD_HAND
    d = part(ROD_HAND)
    shape(d, rrect(hx - 3, hy - 150, 6, 166, 3), P.SUMI_LIGHT, sw=LW_IN)
    shape(d, rrect(hx - 7, hy - 4, 14, 8, 3), P.HINOKI_DARK, sw=LW_FINE)
    return d


def _operator(name: str, costume, hair, eyes, rod: bool, idle_pose: dict, crouch: bool = False) -> Skeleton:
    sk = Skeleton(name)
    pos = dict(B.BONES["f"])
    pos["rod"] = ROD_HAND
    bones_from_figure(sk, OP_TREE, pos)
    setup = {s: s for s in ("skirt", "torso", "head", "eyes", "brows", "mouth", "hair", "armA", "armB")}
    if not crouch:   # crouched, his legs are folded under him, out of sight
        setup.update(legA="legA", legB="legB")
    if rod:
        setup["rod"] = "rod"
    for s in OP_ORDER:
        sk.slot(s, OP_BONE.get(s, "head"), setup.get(s))
    sk.attach(SKIN, "torso", "torso", B.torso("f", costume))
    sk.attach(SKIN, "skirt", "skirt", B.skirt_sit("f", costume) if crouch else B.skirt("f", costume))
    for w in "AB":
        sk.attach(SKIN, "arm" + w, "arm" + w, B.arm("f", costume, w))
        if not crouch:
            sk.attach(SKIN, "leg" + w, "leg" + w, B.leg("f", costume, w))
    sk.attach(SKIN, "head", "head", B.head("f"))
    sk.attach(SKIN, "eyes", "eyes", eyes)
    sk.attach(SKIN, "eyes", "eyes-blink", B.eyes("f", "blink"))
    sk.attach(SKIN, "brows", "brows", B.brows("f", "normal"))
    sk.attach(SKIN, "mouth", "mouth", B.mouth("f", "tired"))
    sk.attach(SKIN, "hair", "hair", hair)
    if rod:
        sk.attach(SKIN, "rod", "rod", sashigane())
    a = sk.animation("idle")
    d = 3.0
    still = {k: v for k, v in idle_pose.items() if k not in ("torso.s", "head.t")}
    poses(a, [(0, still)])
    a.scale("torso", loop(d, [(1, 1), (1.01, 1.02)]))
    a.translate("head", loop(d, [(0, 0), (0, 1.5)]))
    looks(a, [(0, {"eyes": "eyes"}), (2.2, {"eyes": "eyes-blink"}), (2.32, {"eyes": "eyes"})])
    return sk


def omozukai() -> Skeleton:
    # His right hand (screen left) reaches out to the puppet's right hand, his left goes in
    # at the puppet's back; his head bends a little toward the puppet.
    pose = {"armA": -26, "armB": -22, "head": 4}
    sk = _operator("bunrakuomo", DEZUKAI, master_hair("f"), calm_eyes(), False, pose)
    return sk


def hidarizukai() -> Skeleton:
    # His right hand (screen left) holds the rod level, out to the puppet's left hand.
    pose = {"armA": -80, "rod": 172, "armB": 8, "head": 6, "torso": 3}
    return _operator("bunrakuhidari", KUROGO, _hair.hair11("f"), B.eyes("f", "open"), True, pose)


def ashizukai() -> Skeleton:
    # Crouched: the hip sinks as in seiza and the body leans over the puppet's feet.
    pose = {"hip.t": (0, -B.SIT_DROP), "armA": 16, "armB": 34, "head": -6, "torso": -6}
    return _operator("bunrakuashi", KUROGO, _hair.hair11("f"), B.eyes("f", "open"), False, pose, crouch=True)


# --- the puppet -------------------------------------------------------------------------------

DOLL = {"body": (0, -74), "torso": (0, -74), "neck": (0, -126), "head": (0, -126),
        "rsh": (-22, -118), "rarm": (-22, -118), "rfore": (-30, -92),
        "lsh": (22, -118), "larm": (22, -118), "lfore": (30, -92),
        "rhip": (-11, -62), "rleg": (-11, -62), "rfoot": (-12, -12),
        "lhip": (11, -62), "lleg": (11, -62), "lfoot": (12, -12)}
DOLL_SCALE = 0.86       # the puppet is drawn at this size against its puppeteers
DOLL_TREE = [("root", None), ("body", "root"), ("torso", "body"), ("neck", "torso"), ("head", "neck"),
             ("rsh", "torso"), ("rarm", "rsh"), ("rfore", "rarm"), ("lsh", "torso"), ("larm", "lsh"),
             ("lfore", "larm"), ("rhip", "body"), ("rleg", "rhip"), ("rfoot", "rleg"), ("lhip", "body"),
             ("lleg", "lhip"), ("lfoot", "lleg")]
DOLL_ORDER = ["rleg", "lleg", "rfoot", "lfoot", "skirt", "torso", "head", "eyes", "hair",
              "rarm", "rfore", "larm", "lfore"]
DOLL_BONE = {"skirt": "body", "eyes": "head", "hair": "head"}

KIMONO = P.ASAGI
KIMONO_DARK = P.ASAGI_DARK
GOFUN_HAND = P.GOFUN


def dpart(bone_xy):
    """A part of the puppet, drawn in the figure space of DOLL and scaled down with it."""
    return Drawing(Affine.scale(DOLL_SCALE) @ Affine.translate(-bone_xy[0], -bone_xy[1]))


def _kimono_pattern(d):
    return pat_seigaiha("#8ccbc9", 7, 1.2, bg=KIMONO)(d)


def doll_torso():
    d = dpart(DOLL["torso"])
    body = blob([(-14, -130), (-28, -126), (-34, -114), (-32, -92), (-28, -72, 0), (28, -72, 0), (32, -92), (34, -114),
                 (28, -126), (14, -130)])
    cloth(d, body, KIMONO, _kimono_pattern, shades=[(rrect(-36, -120, 10, 48, 4), "#000000", 0.12)])
    # the collar, left over right
    shape(d, poly([(-12, -130), (12, -130), (1, -110)]), P.WHITE, sw=LW_IN)
    shape(d, poly([(-12, -130), (-19, -128), (-4, -104), (1, -110)]), KIMONO_DARK, sw=LW_IN)
    shape(d, poly([(12, -130), (19, -128), (-1, -86), (-8, -86)]), KIMONO_DARK, sw=LW_IN)
    obi = rrect(-30, -88, 60, 13, 4)
    cloth(d, obi, P.GOLD, lines=[(line([(-30, -82), (30, -82)], smooth=False), P.GOLD_DARK, 1.4)], sw=LW_IN)
    mon(d, -20, -116, 5, ground=P.WHITE, ink=KIMONO_DARK)
    mon(d, 20, -116, 5, ground=P.WHITE, ink=KIMONO_DARK)
    return d


def doll_skirt():
    d = dpart(DOLL["body"])
    p = blob([(-29, -78, 0), (29, -78, 0), (33, -50), (34, -32, 0), (6, -34), (0, -40, 0), (-6, -34), (-34, -32, 0),
              (-33, -50)])
    cloth(d, p, KIMONO, _kimono_pattern, shades=[(rrect(-38, -80, 10, 50, 4), "#000000", 0.12)],
          lines=[(line([(-3, -76), (-2, -40)]), P.OUTLINE, LW_IN)])
    return d


def doll_head():
    d = dpart(DOLL["head"])
    shape(d, rrect(-6, -134, 12, 12, 4), P.GOFUN_SHADE, sw=LW_IN)
    face = blob([(0, -188), (26, -182), (38, -162), (36, -144), (24, -132), (0, -127), (-24, -132), (-36, -144),
                 (-38, -162), (-26, -182)])
    cloth(d, face, P.GOFUN, shades=[(ellipse(0, -124, 34, 9), P.GOFUN_SHADE, 0.8)])
    for s in (-1, 1):
        shape(d, ellipse(s * 39, -156, 6, 8), P.GOFUN, sw=LW_IN)
        d.path(ellipse(s * 22, -142, 7, 4), fill=P.BLUSH, opacity=0.35)
        # bold brows of a young hero
        shape(d, blob([(s * 6, -166), (s * 16, -171), (s * 28, -169), (s * 28, -165), (s * 16, -166), (s * 7, -163)]),
              P.HAIR_BLACK, sw=LW_FINE)
    # small red mouth
    shape(d, blob([(-6, -138), (0, -140), (6, -138), (0, -134)]), P.BENI, sw=LW_FINE)
    return d


def doll_eyes(kind):
    d = dpart(DOLL["head"])
    y = -154
    for x in (-15, 15):
        if kind == "shut":
            stroke(d, line([(x - 7, y), (x, y + 3), (x + 7, y)]), P.EYE, 2.6)
        else:
            d.path(ellipse(x, y, 6, 7.5), fill=P.EYE)
            d.path(circle(x + 2, y - 3, 2.2), fill=P.WHITE)
    return d


def doll_hair():
    """A young man's wig: a forelock (maegami) over the brow, the sides drawn back, and a
    topknot with its white paper tie."""
    d = dpart(DOLL["head"])
    col, light = P.HAIR_BLACK, P.HAIR_BLACK_LIGHT
    back = blob([(-40, -150), (-42, -176), (-30, -194), (0, -202), (30, -194), (42, -176), (40, -150), (34, -160),
                 (30, -178), (0, -186), (-30, -178), (-34, -160)])
    cloth(d, back, col, lines=[(line([(-30, -190), (-10, -198), (10, -198), (30, -190)]), light, 2.0)])
    fore = blob([(-26, -178), (-10, -188), (8, -188), (24, -180), (14, -172), (0, -176), (-14, -172)])
    shape(d, fore, col, sw=LW_IN)
    knot = blob([(-8, -200), (-4, -214), (4, -226), (12, -224), (8, -210), (6, -200)])
    shape(d, knot, col, sw=LW_IN)
    shape(d, rrect(-6, -206, 14, 6, 2), P.WHITE, sw=LW_FINE)
    return d


def doll_sleeve(side: int):
    """An upper sleeve hanging from the shoulder: side -1 is his right (screen left)."""
    bx, by = DOLL["rarm" if side < 0 else "larm"]
    d = dpart((bx, by))
    pts = [(bx - 6 * side, -124), (bx + 10 * side, -124), (bx + 16 * side, -108), (bx + 18 * side, -80),
           (bx + 10 * side, -74, 0), (bx - 4 * side, -76, 0), (bx - 8 * side, -100)]
    if side > 0:
        pts = list(reversed(pts))
    cloth(d, blob(pts), KIMONO, _kimono_pattern, shades=[(ellipse(bx + 4 * side, -80, 10, 8), "#000000", 0.12)])
    return d


def doll_fore(side: int):
    """Forearm in its cuff and a kase-te fist, fingers held together."""
    bx, by = DOLL["rfore" if side < 0 else "lfore"]
    d = dpart((bx, by))
    shape(d, rrect(bx - 7, -96, 14, 30, 5), KIMONO_DARK, sw=LW_IN)
    hx, hy = bx, -60
    shape(d, blob([(hx - 8, hy - 8), (hx + 8, hy - 8), (hx + 9, hy + 2), (hx + 4, hy + 9), (hx - 5, hy + 9),
                   (hx - 9, hy + 2)]), GOFUN_HAND, sw=LW_IN)
    for k in (-3, 1, 5):
        stroke(d, line([(hx + k * side - 1, hy - 2), (hx + k * side - 1, hy + 7)], smooth=False), P.GOFUN_SHADE, 1.4)
    shape(d, ellipse(hx - 8 * side, hy - 2, 3.5, 5), GOFUN_HAND, sw=LW_FINE)
    return d


def doll_leg(side: int):
    bx, by = DOLL["rleg" if side < 0 else "lleg"]
    d = dpart((bx, by))
    shape(d, rrect(bx - 7, -56, 14, 46, 6), P.INDIGO, sw=LW_IN)
    for y in (-44, -30):
        stroke(d, line([(bx - 7, y), (bx + 7, y + 2)], smooth=False), P.INDIGO_DARK, 1.6)
    return d


def doll_foot(side: int):
    bx, by = DOLL["rfoot" if side < 0 else "lfoot"]
    d = dpart((bx, by))
    shape(d, blob([(bx - 9, 0, 0), (bx + 9, 0, 0), (bx + 10, -8), (bx + 5, -15), (bx - 5, -15), (bx - 10, -8)]),
          P.WHITE, sw=LW_IN)
    stroke(d, line([(bx + side * 2, -14), (bx + side * 3, -2)], smooth=False), P.GOFUN_SHADE, 1.4)
    return d


# The part moves, by the track they play on. Each starts and ends in the setup pose (a move
# stays at its last pose once it has played) and keys only its own part's bones.
MOVES = {
    "head2": [(0, {"head.t": (0, 0), "head.s": 1, "head": 0}), (0.25, {"head.t": (0, -7), "head.s": (1.02, 0.95)}),
              (0.45, {"head.t": (0, 0), "head.s": 1}), (0.65, {"head.t": (0, -6), "head.s": (1.02, 0.95)}),
              (0.9, {"head.t": (0, 0), "head.s": 1})],
    "head3": [(0, {"head": 0, "head.t": (0, 0)}), (0.3, {"head": 16, "head.t": (-3, 2)}),
              (0.75, {"head": 16}), (1.05, {"head": -8, "head.t": (2, 1)}), (1.3, {"head": 0, "head.t": (0, 0)})],
    "rarm2": [(0, {"rarm": 0, "rfore": 0}), (0.3, {"rarm": -130, "rfore": -20}, EASE_OUT),
              (0.8, {"rarm": -125, "rfore": -30}), (1.1, {"rarm": 0, "rfore": 0})],
    "rarm3": [(0, {"rarm": 0, "rfore": 0}), (0.25, {"rarm": -100, "rfore": -30})]
    + [(round(0.25 + 0.18 * (k + 1), 3), {"rfore": 30 if k % 2 == 0 else -30}) for k in range(4)]
    + [(1.2, {"rarm": 0, "rfore": 0})],
    "rarm5": [(0, {"rarm": 0, "rfore": 0}), (0.3, {"rarm": 30, "rfore": 80}, EASE_OUT), (0.8, {"rarm": 34, "rfore": 84}),
              (1.1, {"rarm": 0, "rfore": 0})],
    "body1": [(0, {"torso.s": 1, "torso.t": (0, 0)}), (0.35, {"torso.s": (1.03, 0.88), "torso.t": (0, -4)}),
              (0.8, {"torso.s": (1.03, 0.9), "torso.t": (0, -4)}), (1.1, {"torso.s": 1, "torso.t": (0, 0)})],
    "body2": [(0, {"torso": 0}), (0.3, {"torso": 10}), (0.65, {"torso": -10}), (0.95, {"torso": 4}), (1.15, {"torso": 0})],
    "larm1": [(0, {"larm": 0, "lfore": 0}), (0.3, {"larm": 130, "lfore": 20}, EASE_OUT), (0.8, {"larm": 125, "lfore": 30}),
              (1.1, {"larm": 0, "lfore": 0})],
    "larm2": [(0, {"larm": 0, "lfore": 0}), (0.25, {"larm": 70, "lfore": 50})]
    + [(round(0.25 + 0.2 * (k + 1), 3), {"lfore": 90 if k % 2 == 0 else 40}) for k in range(4)]
    + [(1.3, {"larm": 0, "lfore": 0})],
    "larm4": [(0, {"larm": 0, "lfore": 0}), (0.35, {"larm": -34, "lfore": -96}, EASE_OUT),
              (0.55, {"larm": -30, "lfore": -104}), (0.75, {"larm": -36, "lfore": -94}), (0.95, {"larm": -30, "lfore": -104}),
              (1.3, {"larm": 0, "lfore": 0})],
    "larm5": [(0, {"larm": 0, "lfore": 0}), (0.3, {"larm": 92, "lfore": 6}, EASE_OUT), (0.85, {"larm": 90, "lfore": 4}),
              (1.15, {"larm": 0, "lfore": 0})],
    "legs1": [(0, {"rleg": 0, "rleg.t": (0, 0), "lleg": 0, "lleg.t": (0, 0), "rfoot": 0, "lfoot": 0}),
              (0.2, {"rleg": -10, "rleg.t": (0, 14), "rfoot": -16}), (0.4, {"rleg": 0, "rleg.t": (0, 0), "rfoot": 0}, EASE_OUT),
              (0.6, {"lleg": 10, "lleg.t": (0, 14), "lfoot": 16}), (0.8, {"lleg": 0, "lleg.t": (0, 0), "lfoot": 0}, EASE_OUT),
              (1.0, {})],
    "legs2": [(0, {"rleg": 0, "rleg.t": (0, 0), "lleg": 0, "lleg.t": (0, 0), "rfoot": 0, "lfoot": 0}),
              (0.3, {"rleg": -8, "rleg.t": (0, 22), "rfoot": -24, "lleg": 4}),
              (0.45, {"rleg": 0, "rleg.t": (0, -2), "rfoot": 6, "lleg": 0}, EASE_OUT),
              (0.6, {"rleg.t": (0, 0), "rfoot": 0}), (0.9, {})],
    "legs3": [(0, {"rleg": 0, "rleg.t": (0, 0), "lleg": 0, "lleg.t": (0, 0), "rfoot": 0, "lfoot": 0}),
              (0.3, {"lleg": 34, "lleg.t": (0, 10), "lfoot": 30}, EASE_OUT), (0.55, {"lleg": 28, "lfoot": 20}),
              (0.85, {"lleg": 0, "lleg.t": (0, 0), "lfoot": 0}),
              (1.1, {"rleg": -30, "rleg.t": (0, 10), "rfoot": -30}, EASE_OUT),
              (1.4, {"rleg": 0, "rleg.t": (0, 0), "rfoot": 0}), (1.5, {})],
}
TRACK_OF = {"head": 2, "rarm": 3, "body": 4, "larm": 5, "legs": 6}


def track_of(move: str) -> int:
    return TRACK_OF[move.rstrip("0123456789")]


def puppet() -> Skeleton:
    sk = Skeleton("bunrakudoll")
    bones_from_figure(sk, DOLL_TREE, {k: (x * DOLL_SCALE, y * DOLL_SCALE) for k, (x, y) in DOLL.items()})
    setup = {"rleg": "rleg", "lleg": "lleg", "rfoot": "rfoot", "lfoot": "lfoot", "skirt": "skirt", "torso": "torso",
             "head": "head", "eyes": "eyes", "hair": "hair", "rarm": "rarm", "rfore": "rfore", "larm": "larm",
             "lfore": "lfore"}
    for s in DOLL_ORDER:
        sk.slot(s, DOLL_BONE.get(s, s), setup[s])
    sk.attach(SKIN, "torso", "torso", doll_torso())
    sk.attach(SKIN, "skirt", "skirt", doll_skirt())
    sk.attach(SKIN, "head", "head", doll_head())
    sk.attach(SKIN, "eyes", "eyes", doll_eyes("open"))
    sk.attach(SKIN, "eyes", "eyes-shut", doll_eyes("shut"))
    sk.attach(SKIN, "hair", "hair", doll_hair())
    for side, tag in ((-1, "r"), (1, "l")):
        sk.attach(SKIN, tag + "arm", tag + "arm", doll_sleeve(side))
        sk.attach(SKIN, tag + "fore", tag + "fore", doll_fore(side))
        sk.attach(SKIN, tag + "leg", tag + "leg", doll_leg(side))
        sk.attach(SKIN, tag + "foot", tag + "foot", doll_foot(side))

    # Held up by its puppeteers, the puppet is never quite still: it breathes, its head
    # and hands stir, its feet dangle.
    a = sk.animation("idle")
    d = 2.6
    a.translate("body", loop(d, [(0, 0), (0, 2.5)]))
    a.rotate("body", loop(d, [0, 1.5, 0, -1.5]))
    a.rotate("neck", loop(d, [0, -2.5, 0, 2]))
    a.rotate("rsh", loop(d, [0, -3]))
    a.rotate("lsh", loop(d, [0, 3]))
    a.rotate("rhip", loop(d, [0, 2, 0, -1]))
    a.rotate("lhip", loop(d, [0, -1, 0, 2]))
    looks(a, [(0, {"eyes": "eyes"}), (1.8, {"eyes": "eyes-shut"}), (1.92, {"eyes": "eyes"})])

    for name, frames in MOVES.items():
        poses(sk.animation(name), frames)
    return sk


FOLDERS = {"bunrakuomo": omozukai, "bunrakuhidari": hidarizukai, "bunrakuashi": ashizukai, "bunrakudoll": puppet}
