"""The beat game's stage: the hero as a Kabuki performer ("hero-l") and his comic opponent
("enemy1"), both in side view facing right (the game mirrors the performer to face left).

"hero-l" is the hero's own side-view body. Skin "right" is the hero as he is (yukata, his
own hair); skin "sukeroku" is the hero made up as Sukeroku: white oshiroi face with the red
mukimi lines at the eye corners, black kimono lined red, purple headband, and the snake-eye
umbrella (janome-gasa). Each step of the two choreographies is an animation; its twin, "e"
followed by the step's name, moves the same way and fires the beat events at the moments the
performer stamps, strikes or freezes in a mie: "tsu" for a board beat, "ki" for the clappers
that accompany the running curtain, and "end" when the step is over. art/README.md lists
the times. No other animation of any skeleton fires these three events.

"enemy1" is a swaggering retainer with namazu-guma, the comic villain's catfish whiskers,
who runs in with his sword, trades blows and is knocked dizzy.
"""

from __future__ import annotations

import math

import _hair
import _herobody as B
import _palette as P
from _choreo import looks, poses, recolored
from _rig import bones_from_figure, complete_keys
from _style import (LW, LW_FINE, LW_IN, blob, circle, cloth, ellipse, line, part, pat_kikko, pat_stripes,
                    poly, rrect, shape, sparkle, stroke)
from skelkit.model import EASE, EASE_IN, EASE_OUT, LINEAR, Skeleton, loop

FAR_TINT = "d8cfcaff"
HAND = (21, -95)          # the near hand of a side view at rest (long tamoto sleeve)

TREE = [("root", None), ("shadow", "root"), ("hip", "root"), ("legA", "hip"), ("legB", "hip"),
        ("skirt", "hip"), ("torso", "hip"), ("armA", "torso"), ("armB", "torso"), ("prop", "armB"),
        ("head", "torso")]
ORDER = ["shadow", "dust", "canopy", "armA", "legA", "legB", "skirt", "torso", "head", "kuma", "eyes", "brows",
         "mouth", "hair", "prop", "armB", "overlay", "fx", "sweat"]
BONE_OF = {"shadow": "shadow", "dust": "shadow", "canopy": "prop", "armA": "armA", "legA": "legA", "legB": "legB",
           "skirt": "skirt", "torso": "torso", "prop": "prop", "armB": "armB", "overlay": "torso"}

EVENTS = ("tsu", "ki", "end")


def _bone_pos():
    pos = dict(B.BONES["s"])
    pos["prop"] = HAND
    return pos


def _rig(name: str, setup: dict) -> Skeleton:
    sk = Skeleton(name)
    bones_from_figure(sk, TREE, _bone_pos())
    for s in ORDER:
        sk.slot(s, BONE_OF.get(s, "head"), setup.get(s), FAR_TINT if s in ("armA", "legA") else "ffffffff")
    return sk


# --- props and make-up ---------------------------------------------------------------------

JANOME = "#3b2a4a"          # the umbrella's dark oiled paper, a deep purple-black
JANOME_RING = P.WHITE
BAMBOO = "#d9b26a"


def umbrella_shut():
    """The snake-eye umbrella folded: bamboo handle in the fist, the furled paper below, a
    pointed cap at the tip. Drawn hanging straight down from the hand."""
    hx, hy = HAND
    d = part(HAND)
    shape(d, rrect(hx - 3, hy - 16, 6, 34, 3), BAMBOO, sw=LW_IN)
    furl = blob([(hx - 2, hy + 14, 0), (hx + 2, hy + 14, 0), (hx + 9, hy + 36), (hx + 7, hy + 76), (hx + 1, hy + 92, 0),
                 (hx - 1, hy + 92, 0), (hx - 7, hy + 76), (hx - 9, hy + 36)])
    cloth(d, furl, JANOME, shades=[(rrect(hx - 12, hy + 44, 24, 11, 0), JANOME_RING, 1.0),
                                   (rrect(hx + 2, hy + 14, 10, 80, 0), "#000000", 0.18)],
          lines=[(line([(hx - 3, hy + 20), (hx - 2, hy + 86)], smooth=False), "#5b4870", LW_FINE)])
    shape(d, blob([(hx - 2, hy + 90), (hx + 2, hy + 90), (hx, hy + 100, 0)]), P.SUMI, sw=LW_FINE)
    shape(d, circle(hx, hy - 17, 4), P.GOLD, sw=LW_FINE)
    return d


UMBRELLA_UP = 178          # from the hand to the canopy's crown along the shaft


def umbrella_open():
    """The open snake-eye umbrella seen from the side, drawn with its shaft straight up from
    the fist: a wide dome of dark paper with its white ring, the ribs under it."""
    hx, hy = HAND
    d = part(HAND)
    top = hy - UMBRELLA_UP
    r = 104
    for k in range(9):  # the ribs that hold the canopy open, seen from below
        x = hx + (k - 4) * r / 4.2
        stroke(d, line([(hx, top + 58), (x, top + 26 - abs(k - 4) * 2)], smooth=False), "#a8874e", 1.6)
    shape(d, rrect(hx - 3.5, top, 7, UMBRELLA_UP + 16, 3), BAMBOO, sw=LW_IN)
    shape(d, rrect(hx - 6, top + 52, 12, 12, 3), BAMBOO, sw=LW_FINE)
    dome = blob([(hx - r, top + 30, 0), (hx - r * 0.78, top + 2), (hx - r * 0.42, top - 20), (hx, top - 28),
                 (hx + r * 0.42, top - 20), (hx + r * 0.78, top + 2), (hx + r, top + 30, 0), (hx + r * 0.62, top + 22),
                 (hx + r * 0.3, top + 26), (hx, top + 22), (hx - r * 0.3, top + 26), (hx - r * 0.62, top + 22)])
    ring = blob([(hx - r * 0.86, top + 6), (hx - r * 0.5, top - 12), (hx, top - 17), (hx + r * 0.5, top - 12),
                 (hx + r * 0.86, top + 6), (hx + r * 0.8, top + 16), (hx + r * 0.46, top), (hx, top - 5),
                 (hx - r * 0.46, top), (hx - r * 0.8, top + 16)])
    cloth(d, dome, JANOME, shades=[(ring, JANOME_RING, 1.0), (ellipse(hx + r * 0.45, top + 6, r * 0.6, 9), "#000000", 0.15)],
          lines=[(line([(hx + x * 0.5, top - 24), (hx + x, top + 24)], smooth=False), "#5b4870", LW_FINE)
                 for x in (-r * 0.62, -r * 0.3, r * 0.3, r * 0.62)])
    shape(d, ellipse(hx, top - 28, 9, 4.5), P.SUMI, sw=LW_FINE)
    return d


def mukimi():
    """Mukimiguma, the dashing young hero's make-up: a light red line sweeping up from the
    outer corner of each eye, and a red curve along each brow."""
    d = part(B.BONES["s"]["head"])
    y = B.EYE_Y
    red = "#e0483f"
    stroke(d, line([(5, y - 1), (-4, y - 8), (-10, y - 18)]), red, 3.0)
    stroke(d, line([(54, y - 2), (60, y - 10), (63, y - 18)]), red, 2.4)
    stroke(d, line([(2, y - 28), (14, y - 33), (26, y - 30)]), red, 1.8, 0.8)
    stroke(d, line([(38, y - 30), (47, y - 33), (56, y - 29)]), red, 1.6, 0.8)
    return d


def eyes_mie():
    """The mie's glare: whites showing, the pupils pulled together (nirami)."""
    d = part(B.BONES["s"]["head"])
    y = B.EYE_Y
    for x, w, look in ((14, 1.0, 3.5), (46, 0.82, -3.0)):
        d.path(ellipse(x, y, 9 * w, 10), fill=P.WHITE, stroke=P.EYE, sw=2.4)
        d.path(circle(x + look * w, y + 1, 4.2 * w), fill=P.EYE)
        d.path(circle(x + look * w + 1, y - 1, 1.3), fill=P.WHITE)
        stroke(d, line([(x - 10 * w, y - 8), (x, y - 12), (x + 10 * w, y - 8)]), P.EYE, 3.0)
    return d


def brows_fierce():
    d = part(B.BONES["s"]["head"])
    y = B.EYE_Y - 22
    for x, w in ((14, 1.0), (46, 0.82)):
        inner = 1 if x < 30 else -1
        stroke(d, line([(x - inner * 10 * w, y - 5), (x + inner * 9 * w, y + 5)], smooth=False), P.HAIR_BLACK, 4.6)
    return d


def mouth_grim():
    d = part(B.BONES["s"]["head"])
    x, y = 32, -160
    stroke(d, line([(x - 8, y + 3), (x - 2, y - 2), (x + 8, y + 2)]), P.OUTLINE, 3.0)
    return d


def fx_mie():
    """Bold rays around the head at the moment of the mie."""
    d = part(B.BONES["s"]["head"])
    cx, cy = B.HEAD_C["s"]
    for k in range(9):
        a = math.radians(-170 + k * 20)
        r0, r1 = 96, 118 + (k % 2) * 10
        stroke(d, line([(cx + r0 * math.cos(a), cy + r0 * math.sin(a)), (cx + r1 * math.cos(a), cy + r1 * math.sin(a))],
                       smooth=False), P.VERMILION, 4.0)
    sparkle(d, cx - 88, cy - 58, 9)
    sparkle(d, cx + 92, cy - 64, 11)
    return d


def dust():
    """Two puffs of dust kicked up by a stamp."""
    d = part((0, 0))
    for x, s in ((-34, 1.0), (40, 0.85), (8, 0.6)):
        shape(d, blob([(x - 14 * s, -2), (x - 10 * s, -13 * s), (x, -17 * s), (x + 11 * s, -12 * s), (x + 14 * s, -2)]),
              "#efe3c8", sw=LW_FINE)
    return d


WHITE_FACE = {P.SKIN: P.GOFUN, P.SKIN_SHADE: P.GOFUN_SHADE}


# --- the performer ---------------------------------------------------------------------------

PERFORMER_SETUP = {"shadow": "shadow", "armA": "armA", "legA": "legA", "legB": "legB", "skirt": "skirt",
                   "torso": "torso", "head": "head", "kuma": "kuma", "eyes": "eyes", "brows": "brows", "mouth": "mouth",
                   "hair": "hair", "prop": "umbrella-shut", "armB": "armB"}
COSTUME = {"right": "yukata", "sukeroku": "sukeroku"}
HAIR = {"right": _hair.hair6, "sukeroku": _hair.hair10}


def _performer_parts(sk):
    costumes = {c.name: c for c in B.COSTUMES}
    for skin, cname in COSTUME.items():
        c = costumes[cname]
        made_up = skin == "sukeroku"
        tint = (lambda d: recolored(d, WHITE_FACE)) if made_up else (lambda d: d)
        sk.attach(skin, "torso", "torso", B.torso("s", c))
        sk.attach(skin, "skirt", "skirt", B.skirt("s", c))
        for w in "AB":
            sk.attach(skin, "arm" + w, "arm" + w, tint(B.arm("s", c, w)))
            sk.attach(skin, "leg" + w, "leg" + w, B.leg("s", c, w))
        sk.attach(skin, "head", "head", tint(B.head("s")))
        sk.attach(skin, "hair", "hair", HAIR[skin]("s"))
        if made_up:
            sk.attach(skin, "kuma", "kuma", mukimi())
    sk.attach("default", "shadow", "shadow", B.shadow())
    sk.attach("default", "dust", "dust", dust())
    for k in ("open", "blink", "happy"):
        sk.attach("default", "eyes", "eyes" if k == "open" else "eyes-" + k, B.eyes("s", k))
    sk.attach("default", "eyes", "eyes-mie", eyes_mie())
    sk.attach("default", "brows", "brows", B.brows("s", "normal"))
    sk.attach("default", "brows", "brows-fierce", brows_fierce())
    for k in ("smile", "open", "wide"):
        sk.attach("default", "mouth", "mouth" if k == "smile" else "mouth-" + k, B.mouth("s", k))
    sk.attach("default", "mouth", "mouth-grim", mouth_grim())
    sk.attach("default", "fx", "fx-mie", fx_mie())
    sk.attach("default", "prop", "umbrella-shut", umbrella_shut())
    sk.attach("default", "canopy", "umbrella-open", umbrella_open())


def hold(arm: float, net: float) -> dict:
    """The near arm at `arm` and the umbrella at `net` degrees in the figure's frame: the shut
    umbrella's tip points down at 0, forward at 90, up at 180; the open one leans back by `net`.
    The arm stays below about 100, where the long sleeve would hide the face."""
    return {"armB": arm, "prop": net - arm}


# Poses. Facing right: + rotation swings a limb forward (toward the opponent), a torso back.
STAND = {"hip.t": (0, 0), "hip": 0, "torso": 0, "head": 0, "head.t": (0, 0), "armA": -4, **hold(10, 34),
         "legA": -5, "legB": 5, "legA.t": (0, 0), "legB.t": (0, 0), "skirt": 0, "shadow.s": 1}
WIDE = {"legA": -24, "legB": 26, "hip.t": (0, -2), "skirt": 3, "shadow.s": (1.2, 1)}
UMBRELLA_UP_POSE = {**hold(62, 14), "armA": 8}     # the open umbrella over the shoulder
POINT = hold(90, 100)                              # the shut umbrella held out like a sword
FACE = {"eyes": "eyes", "brows": "brows", "mouth": "mouth", "fx": None, "dust": None}
GLARE = {"eyes": "eyes-mie", "brows": "brows-fierce", "mouth": "mouth-grim", "fx": "fx-mie"}
SHUT = {"prop": "umbrella-shut", "canopy": None}
OPEN = {"prop": None, "canopy": "umbrella-open"}


def _lift(leg: str, up=16, fwd=34):
    """A leg drawn up for a stamp, the body rising on the other."""
    sign = 1 if leg == "legB" else -1
    return {leg: sign * fwd, leg + ".t": (0, up), "hip.t": (0, 6)}


def _stamp_looks(times, extra=None):
    out = []
    for t in times:
        out += [(t, {"dust": "dust", **(extra or {})}), (round(t + 0.22, 3), {"dust": None})]
    return out


def _tremble(t0, t1, amount=1.2, step=0.1):
    """A held pose that quivers with effort, as a mie does."""
    out, t, k = [], t0, 0
    while t < t1 - 1e-6:
        out.append((round(t, 3), {"torso": amount if k % 2 else -amount * 0.5}))
        t += step
        k += 1
    return out


# Each step: its length, its beats, the poses and the looks. Times are seconds from the
# step's start; the visible performer plays the step 4 s after the event clock, so each
# beat's dot reaches the hit zone on the frame the performer makes that beat.
STEPS: dict = {}


def step(name, duration, tsu=(), ki=()):
    def reg(fn):
        STEPS[name] = (duration, tuple(tsu), tuple(ki), fn)
        return fn
    return reg


@step("tsuke-open", 7.0, tsu=[6.5], ki=[0.8, 1.8, 2.7, 3.5, 4.2, 4.8, 5.3, 5.7])
def _open(d):
    """Waiting under the open umbrella while the curtain runs to the clappers, bobbing on each
    clack; then the umbrella snaps shut and he plants his foot."""
    ki = STEPS["tsuke-open"][2]
    frames = [(0, {**STAND, **UMBRELLA_UP_POSE})]
    for t in ki:
        frames += [(round(t - 0.1, 3), {"hip.t": (0, 0), "head": 0}), (t, {"hip.t": (0, -2), "head": -3}),
                   (round(t + 0.16, 3), {"hip.t": (0, 0), "head": 0})]
    frames += [(6.0, {**STAND, **hold(40, 120)}), (6.3, {**_lift("legB"), **hold(20, 60)}, EASE_IN),
               (6.5, {**WIDE, **hold(30, 46), "head": -4, "torso": -3}, EASE_OUT), (7.0, dict(STAND))]
    looks_ = [(0, {**FACE, **OPEN}), (6.0, SHUT)] + _stamp_looks([6.5])
    return frames, looks_


@step("tsuke-mie", 3.6, tsu=[1.0, 1.9, 2.15])
def _mie(d):
    """A mie: a stamp with the umbrella thrust out, the head rolled round, and the frozen
    glare on the double beat "battari"."""
    frames = [(0, dict(STAND)), (0.5, {**hold(-40, -50), "armA": 30, "torso": -6, "hip.t": (0, -2)}),
              (0.82, {**_lift("legB"), **hold(20, 40)}, EASE_IN),
              (1.0, {**WIDE, **hold(76, 70), "armA": -120, "torso": 5}, EASE_OUT),
              (1.25, {"head": 9, "head.t": (-3, 2)}), (1.5, {"head": 0, "head.t": (3, 3)}),
              (1.75, {"head": -8, "head.t": (2, -1)}), (1.9, {"head": -2, "head.t": (0, 0)}, EASE_OUT),
              (2.15, {"head": -7, "torso": 6, **hold(80, 78), "armA": -140}, EASE_OUT)]
    frames += _tremble(2.25, 3.2)
    frames += [(3.2, {"torso": 5}), (3.6, dict(STAND))]
    looks_ = [(0, {**FACE, **SHUT}), (2.15, GLARE), (3.3, FACE)] + _stamp_looks([1.0])
    return frames, looks_


@step("tsuke-mie2", 3.8, tsu=[0.9, 1.5, 2.3])
def _mie2(d):
    """A second mie: drawn up on one leg like a crane, a stamp, a second stamp, then the glare
    with the umbrella held high."""
    frames = [(0, dict(STAND)), (0.55, {"armA": 130, **hold(60, 240), **_lift("legB", 22, 48), "torso": 4}),
              (0.9, {**WIDE, **hold(76, 96), "armA": -62, "legB.t": (0, 0), "torso": 0}, EASE_OUT),
              (1.3, _lift("legA", 14, 34), EASE_IN), (1.5, {"legA": -26, "legA.t": (0, 0), "hip.t": (0, -3)}, EASE_OUT),
              (2.0, {**hold(70, 110), "head": 6, "armA": -100}),
              (2.3, {"head": -6, "torso": 7, "armA": -135, **hold(74, 120)}, EASE_OUT)]
    frames += _tremble(2.4, 3.3)
    frames += [(3.3, {"torso": 6}), (3.8, dict(STAND))]
    looks_ = [(0, {**FACE, **SHUT}), (2.3, GLARE), (3.4, FACE)] + _stamp_looks([0.9, 1.5])
    return frames, looks_


@step("tsuke-stomp", 3.2, tsu=[0.6, 1.2, 1.8, 2.5])
def _stomp(d):
    """Three heavy stamps, near foot, far foot, near foot, then a hop that lands square."""
    frames = [(0, dict(STAND)), (0.35, {**_lift("legB", 22, 40), "armA": 30, **hold(-20, -50), "torso": 3}, EASE_IN),
              (0.6, {"legB": 22, "legB.t": (0, 0), "hip.t": (0, -2), "armA": -10, **hold(30, 60), "torso": -3}, EASE_OUT),
              (0.9, {**_lift("legA", 22, 40), "legB": 10, "armA": -30, **hold(50, 70), "torso": 3}, EASE_IN),
              (1.2, {"legA": -22, "legA.t": (0, 0), "armA": 20, **hold(0, 45), "torso": -3}, EASE_OUT),
              (1.5, {**_lift("legB", 22, 40), "armA": 30, **hold(-20, -50), "torso": 3}, EASE_IN),
              (1.8, {"legB": 22, "legB.t": (0, 0), "armA": -10, **hold(30, 60), "torso": -3}, EASE_OUT),
              (2.1, {"hip.t": (0, -4), "armA": 60, **WIND, "legA": -14, "legB": 14}),
              (2.3, {"hip.t": (0, 16), "legA": -20, "legB": 24}, EASE_OUT),
              (2.5, {**WIDE, "hip.t": (0, -4), **hold(70, 80), "armA": -30, "torso": -4, "head": -5}, EASE_IN),
              (2.85, {"hip.t": (0, -2), "head": -2}), (3.2, dict(STAND))]
    looks_ = [(0, {**FACE, **SHUT}), (2.5, {"brows": "brows-fierce", "mouth": "mouth-grim"}),
              (2.9, {"brows": "brows", "mouth": "mouth"})] + _stamp_looks([0.6, 1.2, 1.8, 2.5])
    return frames, looks_


GUARD = {**WIDE, **hold(94, 100), "armA": 20, "torso": -4}
WIND = hold(60, 250)       # the umbrella swung back across the chest before a blow


@step("tsuke-fight", 4.8, tsu=[1.0, 2.0, 3.2, 3.7, 4.3])
def _fight(d):
    """The opponent runs in: a guard, two taunting stamps, then the clash: a cut down, a cut
    back, and a shove with the free hand."""
    frames = [(0, dict(STAND)), (0.5, dict(GUARD)),
              (0.82, _lift("legB", 16, 36), EASE_IN), (1.0, {"legB": 26, "legB.t": (0, 0), "head": -5}, EASE_OUT),
              (1.3, {"head": 0}), (1.82, _lift("legA", 14, 30), EASE_IN),
              (2.0, {"legA": -24, "legA.t": (0, 0), "head.t": (5, 0), "head": -6}, EASE_OUT),
              (2.4, {"head.t": (0, 0), "head": 0}),
              (2.95, {**WIND, "torso": 5, "hip.t": (-4, -2)}),
              (3.2, {**hold(64, 70), "torso": -9, "hip.t": (12, -3)}, EASE_OUT),
              (3.45, {**WIND, "torso": 2, "hip.t": (4, -2)}),
              (3.7, {**hold(70, 80), "torso": -8, "hip.t": (12, -3)}, EASE_OUT),
              (4.05, {"armA": -30, **hold(40, 60), "torso": 2}),
              (4.3, {"armA": 92, "torso": -10, "hip.t": (16, -3)}, EASE_OUT),
              (4.8, dict(GUARD))]
    looks_ = [(0, {**FACE, **SHUT}), (0.5, {"brows": "brows-fierce", "mouth": "mouth-grim"})] + \
        _stamp_looks([1.0, 2.0])
    return frames, looks_


@step("tsuke-fight2", 4.4, tsu=[0.5, 1.0, 1.5, 2.3, 3.2, 3.45])
def _fight2(d):
    """Three quick blows, a great sweep that sends the opponent reeling, and a mie over him."""
    frames = [(0, dict(GUARD)), (0.3, {**WIND, "hip.t": (0, -2)}),
              (0.5, {**hold(70, 80), "hip.t": (10, -3), "torso": -8}, EASE_OUT),
              (0.8, {**hold(40, 70), "hip.t": (0, -2), "torso": -2}),
              (1.0, {**hold(100, 108), "hip.t": (10, -3), "torso": -8}, EASE_OUT),
              (1.3, {**WIND, "hip.t": (0, -2), "torso": 2}),
              (1.5, {**hold(72, 80), "hip.t": (10, -3), "torso": -8}, EASE_OUT),
              (2.0, {**hold(-30, 30), "torso": 8, "hip.t": (-6, -2), "armA": 40}),
              (2.3, {**hold(100, 110), "torso": -12, "hip.t": (18, -4), "armA": -40}, EASE_OUT),
              (2.8, {**hold(96, 110), "torso": -2, "hip.t": (6, -2)}),
              (3.0, {"head": 8}), (3.2, {**hold(76, 110), "armA": -130, "head": -2, "torso": 5}, EASE_OUT),
              (3.45, {"head": -7, "torso": 7}, EASE_OUT)]
    frames += _tremble(3.55, 4.0)
    frames += [(4.0, {"torso": 6}), (4.4, dict(GUARD))]
    looks_ = [(0, {**FACE, **SHUT, "brows": "brows-fierce", "mouth": "mouth-grim"}), (3.45, GLARE),
              (4.05, {"eyes": "eyes", "fx": None})]
    return frames, looks_


@step("tsuke-run", 4.0, tsu=[0.4, 0.8, 1.2, 1.6, 2.0, 2.4, 2.8, 3.4])
def _run(d):
    """A run on the spot to a clatter of beats, one for each footfall, and a stop in a pose."""
    frames = [(0, dict(STAND)), (0.2, {"torso": -10, **hold(70, 100), "legB": 30, "legB.t": (0, 12)})]
    falls = STEPS["tsuke-run"][1][:7]
    for i, t in enumerate(falls):
        down, up = ("legB", "legA") if i % 2 == 0 else ("legA", "legB")
        sign_d, sign_u = (1, -1) if down == "legB" else (-1, 1)
        frames += [(t, {down: sign_d * 24, down + ".t": (0, 0), up: sign_u * 10, up + ".t": (0, 0),
                        "hip.t": (0, -2), "armA": 30 * sign_d, "armB": 70 - 24 * sign_d}, EASE_OUT),
                   (round(t + 0.2, 3), {up: sign_u * -28, up + ".t": (0, 12), "hip.t": (0, 3)}, EASE_IN)]
    frames += [(3.1, {"hip.t": (0, 14), "legA": -16, "legB": 20, "legA.t": (0, 0), "legB.t": (0, 0), "torso": -4}),
               (3.4, {**WIDE, "hip.t": (0, -4), **POINT, "armA": -34, "torso": 3, "head": -5}, EASE_OUT),
               (3.7, {"hip.t": (0, -2), "head": -2}), (4.0, dict(STAND))]
    looks_ = [(0, {**FACE, **SHUT, "mouth": "mouth-open"}), (3.4, {"mouth": "mouth-grim", "brows": "brows-fierce"}),
              (3.8, {"mouth": "mouth", "brows": "brows"})] + _stamp_looks([3.4])
    return frames, looks_


@step("tsuke-close", 8.0, tsu=[1.0, 1.6, 1.85], ki=[2.6, 3.4, 4.1, 4.7, 5.2, 5.6, 5.95])
def _close(d):
    """The last pose: the umbrella flies open, a stamp, the great mie, held to the clappers
    while the curtain runs shut."""
    frames = [(0, dict(STAND)), (0.45, hold(80, 130)), (0.6, {**UMBRELLA_UP_POSE, **hold(76, 14)}),
              (0.82, _lift("legB", 18, 38), EASE_IN),
              (1.0, {**WIDE, **UMBRELLA_UP_POSE, "armA": -44, "head": -3, "torso": -2}, EASE_OUT),
              (1.3, {"head": 9, "head.t": (-3, 2)}), (1.6, {"head": -2, "head.t": (0, 0)}, EASE_OUT),
              (1.85, {"head": -8, "torso": 6, "armA": -130}, EASE_OUT)]
    frames += _tremble(1.95, 7.6, 1.0, 0.12)
    frames += [(7.6, {"torso": 5}), (8.0, {"torso": 5})]
    looks_ = [(0, {**FACE, **SHUT}), (0.6, OPEN), (1.85, GLARE), (3.0, {"fx": None})] + _stamp_looks([1.0])
    return frames, looks_


def _performer_idle(sk):
    a = sk.animation("idle")
    d = 2.4
    poses(a, [(0, {k: v for k, v in STAND.items() if k not in ("head.t", "armB")})])
    a.scale("torso", loop(d, [(1, 1), (1.008, 1.025)]))
    a.translate("head", loop(d, [(0, 0), (0, 1.5)]))
    a.rotate("armB", loop(d, [10, 13]))
    looks(a, [(0, {**FACE, **SHUT}), (1.9, {"eyes": "eyes-blink"}), (2.02, {"eyes": "eyes"})])


def performer() -> Skeleton:
    sk = _rig("hero-l", PERFORMER_SETUP)
    for e in EVENTS:
        sk.events[e] = {}
    _performer_parts(sk)
    _performer_idle(sk)
    for name, (duration, tsu, ki, fn) in STEPS.items():
        frames, looks_ = fn(duration)
        if abs(frames[-1][0] - duration) > 1e-6:
            raise ValueError(f"{name}: its poses end at {frames[-1][0]}, not at {duration}")
        for twin in (name, "e" + name):
            a = sk.animation(twin)
            poses(a, frames)
            looks(a, looks_)
            if twin != name:
                a.event("tsu", tsu)
                a.event("ki", ki)
                a.event("end", [duration])
    complete_keys(sk, list(sk.animations))
    return sk


# --- the opponent ----------------------------------------------------------------------------

ENEMY_SETUP = {"shadow": "shadow", "armA": "armA", "legA": "legA", "legB": "legB", "skirt": "skirt",
               "torso": "torso", "head": "head", "kuma": "kuma", "eyes": "eyes", "brows": "brows", "mouth": "mouth",
               "hair": "hair", "canopy": "sword", "armB": "armB"}

VILLAIN = B.Costume("namazu", "hakama", P.MOEGI, pattern=pat_kikko("#5f9270", 9, 1.2, bg=P.MOEGI),
                    collar=P.MOEGI_DARK, under=P.WHITE, juban=P.WHITE, obi=P.GOLD,
                    sleeve="kosode", sleeve_lining=P.MOEGI_DARK, skirt_cloth=P.KAKI,
                    skirt_pattern=pat_stripes(P.KAKI_DARK, 1.6, 5, 0, bg=P.KAKI), foot="zori", ankle=P.WHITE)


def villain_head():
    """A round white-painted face under a shaved crown with a topknot."""
    d = part(B.BONES["s"]["head"])
    shape(d, rrect(-8, -146, 20, 14, 5), P.GOFUN_SHADE, sw=LW_IN)
    outline = [(2, -256), (42, -250), (66, -228), (74, -196), (72, -166), (60, -144), (34, -132), (6, -129),
               (-24, -133), (-50, -148), (-64, -172), (-66, -204), (-56, -234), (-30, -252)]
    cloth(d, blob(outline), P.GOFUN, shades=[(ellipse(10, -124, 58, 14), P.GOFUN_SHADE, 0.7)])
    shape(d, ellipse(-22, -186, 10, 13), P.GOFUN)
    for x in (4, 58):
        d.path(ellipse(x, -166, 9, 6), fill=P.BLUSH, opacity=0.35)
    return d


def villain_hair():
    """The shaved pate (sakayaki), blue-grey, ringed by black hair, and a stiff topknot."""
    d = part(B.BONES["s"]["head"])
    pate = blob([(-40, -232), (-12, -254), (30, -256), (60, -236), (52, -222), (20, -236), (-16, -232), (-34, -220)])
    shape(d, pate, "#a9b4c4", sw=LW_IN)
    side = blob([(-64, -204), (-58, -232), (-40, -232), (-34, -220), (-38, -200), (-34, -176), (-48, -168),
                 (-62, -180)])
    shape(d, side, P.HAIR_BLACK)
    shape(d, blob([(60, -236), (70, -226), (72, -206), (64, -204), (58, -220)]), P.HAIR_BLACK, sw=LW_IN)
    knot = blob([(-6, -252, 0), (40, -262), (58, -270), (62, -262), (42, -252), (6, -244, 0)])
    shape(d, knot, P.HAIR_BLACK, sw=LW_IN)
    shape(d, rrect(-2, -258, 8, 14, 2), P.WHITE, sw=LW_FINE)
    return d


def namazu():
    """Namazu-guma: long black catfish whiskers curling out from the corners of the mouth,
    and black lines winging out from the eyes."""
    d = part(B.BONES["s"]["head"])
    x, y = 32, -160
    stroke(d, line([(x + 6, y - 2), (x + 24, y - 10), (x + 42, y - 8), (x + 50, y + 4), (x + 42, y + 12)]), P.SUMI, 4.4)
    stroke(d, line([(x - 2, y + 2), (x + 12, y + 12), (x + 26, y + 24), (x + 22, y + 34), (x + 12, y + 32)]), P.SUMI, 4.0)
    for ex, w, out in ((14, 1.0, -1), (46, 0.82, 1)):
        stroke(d, line([(ex + out * 8 * w, B.EYE_Y - 4), (ex + out * 16 * w, B.EYE_Y - 12)]), P.SUMI, 2.6)
    return d


def villain_brows(kind):
    d = part(B.BONES["s"]["head"])
    y = B.EYE_Y - 24
    for x, w in ((14, 1.0), (46, 0.82)):
        inner = 1 if x < 30 else -1
        lift = {"normal": 0, "angry": 6, "dizzy": -5}[kind]
        shape(d, blob([(x - inner * 12 * w, y - lift * 0.5 - 3), (x + inner * 10 * w, y + lift - 2),
                       (x + inner * 10 * w, y + lift + 4), (x - inner * 12 * w, y - lift * 0.5 + 4)]),
              P.HAIR_BLACK, sw=LW_FINE)
    return d


def villain_eyes(kind):
    d = part(B.BONES["s"]["head"])
    y = B.EYE_Y
    for x, w in ((14, 1.0), (46, 0.82)):
        if kind == "dizzy":
            pts = [(x + 7 * w * math.cos(a / 3) * (1 - a / 30), y + 7 * math.sin(a / 3) * (1 - a / 30))
                   for a in range(0, 28, 2)]
            stroke(d, line(pts), P.EYE, 2.4)
        else:
            d.path(ellipse(x, y, 7.5 * w, 9), fill=P.WHITE, stroke=P.SUMI, sw=3.0)
            d.path(circle(x + 2.5 * w, y + (1.5 if kind == "angry" else 0), 4 * w), fill=P.EYE)
            d.path(circle(x + 3.5 * w, y - 1.5, 1.2), fill=P.WHITE)
            if kind == "angry":
                d.path(poly([(x - 10 * w, y - 11), (x + 10 * w, y - 3), (x + 10 * w, y - 13), (x - 10 * w, y - 13)]),
                       fill=P.GOFUN)
                stroke(d, line([(x - 9 * w, y - 9), (x + 9 * w, y - 3)], smooth=False), P.SUMI, 2.6)
    return d


def villain_mouth(kind):
    d = part(B.BONES["s"]["head"])
    x, y = 32, -158
    dark = "#8e2f2c"
    if kind == "grin":
        stroke(d, line([(x - 8, y - 2), (x, y + 4), (x + 9, y - 3)]), P.OUTLINE, 2.8)
    elif kind == "shout":
        p = blob([(x - 9, y - 4, 0), (x + 9, y - 5, 0), (x + 6, y + 7), (x - 6, y + 7)])
        d.path(p, fill=dark)
        stroke(d, p, P.OUTLINE, 2.4)
        d.path(rrect(x - 6, y - 4, 12, 3, 1), fill=P.WHITE)
    else:  # wobbly
        stroke(d, line([(x - 9, y), (x - 4, y - 3), (x + 1, y + 1), (x + 6, y - 3), (x + 10, y)]), P.OUTLINE, 2.6)
    return d


def sword():
    """A plain stage sword held point up: round guard, wrapped hilt, a blunt silver blade. It
    hangs in the slot behind the body, so raised over his head it passes behind it."""
    hx, hy = HAND
    d = part(HAND)
    shape(d, rrect(hx - 4, hy - 6, 8, 26, 3), P.SUMI, sw=LW_IN)
    for y in (hy, hy + 8):
        stroke(d, line([(hx - 4, y), (hx + 4, y + 4)], smooth=False), P.WHITE, 1.4)
    shape(d, ellipse(hx, hy - 8, 11, 4), P.GOLD, sw=LW_IN)
    blade = blob([(hx - 3.5, hy - 11, 0), (hx + 3.5, hy - 11, 0), (hx + 5, hy - 80), (hx + 1, hy - 110, 0),
                  (hx - 3, hy - 84)])
    cloth(d, blade, "#dfe4ea", lines=[(line([(hx + 1, hy - 14), (hx + 2, hy - 92)]), "#aeb8c4", LW_FINE)])
    return d


def stars():
    d = part(B.BONES["s"]["head"])
    cx, cy = B.HEAD_C["s"]
    for k in range(3):
        a = math.radians(-150 + k * 60)
        sparkle(d, cx + 70 * math.cos(a), cy - 76 + 14 * math.sin(a), 10, P.GOLD if k != 1 else P.GOLD_LIGHT)
    return d


def _villain_parts(sk):
    sk.attach("namazu", "torso", "torso", B.torso("s", VILLAIN))
    sk.attach("namazu", "skirt", "skirt", B.skirt("s", VILLAIN))
    for w in "AB":
        sk.attach("namazu", "arm" + w, "arm" + w, recolored(B.arm("s", VILLAIN, w), WHITE_FACE))
        sk.attach("namazu", "leg" + w, "leg" + w, B.leg("s", VILLAIN, w))
    sk.attach("namazu", "head", "head", villain_head())
    sk.attach("namazu", "hair", "hair", villain_hair())
    sk.attach("namazu", "kuma", "kuma", namazu())
    sk.attach("namazu", "shadow", "shadow", B.shadow())
    sk.attach("namazu", "dust", "dust", dust())
    for k in ("open", "angry", "dizzy"):
        sk.attach("namazu", "eyes", "eyes" if k == "open" else "eyes-" + k, villain_eyes(k))
    for k in ("normal", "angry", "dizzy"):
        sk.attach("namazu", "brows", "brows" if k == "normal" else "brows-" + k, villain_brows(k))
    for k in ("grin", "shout", "wobbly"):
        sk.attach("namazu", "mouth", "mouth" if k == "grin" else "mouth-" + k, villain_mouth(k))
    sk.attach("namazu", "fx", "fx-stars", stars())
    sk.attach("namazu", "canopy", "sword", sword())


def blade(arm: float, net: float) -> dict:
    """The opponent's sword arm at `arm` and the blade at `net` degrees: 0 points up, a
    negative angle leans the point forward, toward his foe."""
    return {"armB": arm, "prop": net - arm}


E_STAND = {"hip.t": (0, 0), "hip": 0, "torso": 0, "head": 0, "head.t": (0, 0), "armA": -6, **blade(16, -150),
           "legA": -6, "legB": 6, "legA.t": (0, 0), "legB.t": (0, 0), "skirt": 0, "shadow.s": 1}
E_RAISED = {**blade(86, -55), "armA": 40, "torso": -8}
E_FACE = {"eyes": "eyes", "brows": "brows", "mouth": "mouth", "fx": None, "dust": None}
E_ANGRY = {"eyes": "eyes-angry", "brows": "brows-angry", "mouth": "mouth-shout"}
E_DIZZY = {"eyes": "eyes-dizzy", "brows": "brows-dizzy", "mouth": "mouth-wobbly", "fx": "fx-stars"}


def _enemy_anims(sk):
    a = sk.animation("idle")
    d = 2.0
    poses(a, [(0, {k: v for k, v in E_STAND.items() if k not in ("head", "armB")})])
    a.scale("torso", loop(d, [(1, 1), (1.01, 1.03)]))
    a.rotate("head", loop(d, [0, 4, 0, -2]))
    a.rotate("armB", loop(d, [16, 20]))
    looks(a, [(0, dict(E_FACE))])

    # tsuke-fight lasts as long as the performer's step of that name, which starts on the same
    # frame: he runs in for the 3 s the game moves him, then the blows land on the beats.
    a = sk.animation("tsuke-fight")
    frames = [(0, {**E_STAND, **E_RAISED})]
    t, k = 0.0, 0
    while t < 2.95:
        up, down = ("legA", "legB") if k % 2 == 0 else ("legB", "legA")
        frames += [(round(t + 0.1, 3), {up: 30 if up == "legB" else -30, up + ".t": (0, 10), down: 0, down + ".t": (0, 0),
                                        "hip.t": (0, 4)}),
                   (round(t + 0.2, 3), {up: 20 if up == "legB" else -20, up + ".t": (0, 0),
                                        down: -22 if down == "legB" else 22, "hip.t": (0, -3)}, EASE_OUT)]
        t += 0.2
        k += 1
    frames += [(3.0, {**E_STAND, **E_RAISED, "legA": -22, "legB": 24, "hip.t": (0, -2)}),
               (3.2, {**blade(70, -80), "torso": -10, "hip.t": (10, -3)}, EASE_OUT),
               (3.45, {**blade(100, 40), "torso": 4, "hip.t": (-4, -2)}),
               (3.7, {**blade(80, -70), "torso": -10, "hip.t": (8, -3)}, EASE_OUT),
               (4.3, {**blade(96, 30), "armA": 80, "torso": 12, "hip.t": (-16, -2), "head": 8}, EASE_OUT),
               (4.8, {**blade(100, 40), "armA": 40, "torso": -4, "hip.t": (0, -2), "head": 0})]
    poses(a, frames, LINEAR)
    looks(a, [(0, {**E_FACE, **E_ANGRY}), (4.3, {"eyes": "eyes", "mouth": "mouth-wobbly"}), (4.6, E_ANGRY)])

    a = sk.animation("tsuke-fight2")
    frames = [(0, {**E_STAND, **E_RAISED, "legA": -22, "legB": 24, "hip.t": (0, -2), "torso": -4})]
    for t in (0.5, 1.0, 1.5):
        frames += [(round(t - 0.2, 3), {**blade(100, 40), "hip.t": (-2, -2), "torso": 2}),
                   (t, {**blade(84, -60), "hip.t": (6, -3), "torso": -8}, EASE_OUT)]
    frames += [(2.1, {**blade(100, 40), "torso": 0, "hip.t": (0, -2)}),
               (2.3, {**blade(-40, 90), "armA": 140, "torso": 22, "hip.t": (-30, 14), "head": 14,
                      "legA": -40, "legB": 10}, EASE_OUT),
               (2.6, {**blade(20, 120), "armA": -20, "torso": 6, "hip.t": (-40, -1), "head": 4,
                      "legA": -20, "legB": 20}, EASE_IN)]
    t, k = 2.6, 0
    while t < 4.2:
        frames.append((round(t + 0.3, 3), {"head": 10 if k % 2 == 0 else -8, "torso": 6 if k % 2 == 0 else 0,
                                           "hip.t": (-40 + (3 if k % 2 else -3), -1)}))
        t += 0.3
        k += 1
    frames.append((4.4, {"head": 0, "torso": 4, "hip.t": (-40, -1)}))
    poses(a, frames)
    looks(a, [(0, {**E_FACE, **E_ANGRY}), (2.3, {"eyes": "eyes", "mouth": "mouth-shout", "brows": "brows"}),
              (2.6, E_DIZZY), (2.62, {"dust": "dust"}), (2.85, {"dust": None})])


def opponent() -> Skeleton:
    sk = _rig("enemy1", ENEMY_SETUP)
    _villain_parts(sk)
    _enemy_anims(sk)
    complete_keys(sk, list(sk.animations))
    return sk


FOLDERS = {"hero-l": performer, "enemy1": opponent}
