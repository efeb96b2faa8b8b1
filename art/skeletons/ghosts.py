"""The three guide ghosts, one skeleton with a skin each, turned three-quarters to the right
(the game mirrors them to face left):

- "yorimo", the Noh ghost: a pale spirit in Noh dress, her face the calm white ko-omote mask
  with high painted brows, a centre-parted wig with its embroidered band, a gold chukei fan;
- "sakoni", the Kabuki ghost: white face with red kumadori lines (sujiguma), a black wig
  with spoked side-locks (kuruma-bin), a persimmon robe with huge square sleeves bearing
  the three nested squares (mimasu);
- "ririmo", the Bunraku ghost: a puppet, her gofun-white wooden head (kashira) on its
  peg above the shoulders, a shimada wig with red kanoko and gold hairpins, a red
  long-sleeved kimono, small maple-leaf hands.

They float: no legs, a robe that thins into a wispy tail, a spirit flame (hitodama) beside
them, and a faint shadow far below.
"""

from __future__ import annotations

import math

import _palette as P
from _rig import bones_from_figure, complete_keys, face, talk
from _style import (LW, LW_FINE, LW_IN, blob, circle, cloth, ellipse, flower, line, mon, part,
                    pat_dots, pat_lattice, rrect, shape, sparkle, stroke)
from skelkit.model import EASE, EASE_OUT, LINEAR, Skeleton, loop

SKINS = ["yorimo", "sakoni", "ririmo"]
BASE = ["idle", "invisible", "appear", "disappear", "happy", "angry"]

POS = {"shadow": (0, 0), "float": (0, -40), "tail1": (-4, -74), "tail2": (-22, -48), "body": (0, -100),
       "armA": (-30, -150), "armB": (32, -150), "head": (2, -156), "wisp": (-78, -190)}
TREE = [("root", None), ("shadow", "root"), ("float", "root"), ("tail1", "float"), ("tail2", "tail1"),
        ("body", "float"), ("armA", "body"), ("armB", "body"), ("head", "body"), ("wisp", "float")]
ORDER = ["shadow", "aura", "tail2", "tail1", "armA", "body", "head", "eyes", "brows", "mouth", "hair", "armB",
         "prop", "fx", "wisp"]
BONE_OF = {"shadow": "shadow", "aura": "body", "tail2": "tail2", "tail1": "tail1", "armA": "armA", "body": "body",
           "armB": "armB", "prop": "armB", "fx": "head", "wisp": "wisp"}

HC = (12, -206)      # centre of the face (the head is turned a little to the right)
EYES = ((-6, 1.0), (30, 0.85))
EYE_Y = -200


# --- shared -------------------------------------------------------------------------------

def _shadow():
    d = part(POS["shadow"])
    d.path(ellipse(0, -2, 38, 6), fill=P.OUTLINE, opacity=0.12)
    return d


def _wisp(color=P.SPIRIT_GLOW):
    """A hitodama: a round spirit flame whose tail flickers up and away."""
    d = part(POS["wisp"])
    x, y = -78, -186
    glow = d.radial([(0, color, 0.6), (1, color, 0)], x, y, 28)
    d.path(circle(x, y, 28), fill=glow)
    # a round head of light and a long tail that curls up and away, like a tadpole of fire
    flame = blob([(x + 22, y - 52, 0), (x + 10, y - 40), (x + 14, y - 26), (x + 13, y - 6), (x + 4, y + 6), (x - 8, y + 6),
                  (x - 14, y - 4), (x - 10, y - 16), (x - 2, y - 26), (x + 2, y - 38)])
    d.path(flame, fill="#dff0fd", stroke="#7fb6e6", sw=2.4)
    d.path(circle(x, y - 6, 7), fill=P.WHITE)
    return d


def _aura(color):
    d = part(POS["body"])
    g = d.radial([(0, color, 0.45), (0.7, color, 0.18), (1, color, 0)], 4, -140, 118)
    d.path(ellipse(4, -140, 118, 124), fill=g)
    return d


def _tail(fill, pattern=None, edge=None):
    """The robe's end thinning into a wisp that curls back; two parts so that it can wave."""
    t1 = part(POS["tail1"])
    p1 = blob([(-44, -96), (44, -96), (36, -78), (16, -62), (0, -52), (-14, -44), (-28, -42), (-34, -52),
               (-38, -70)])
    cloth(t1, p1, fill, pattern, shades=[(ellipse(-20, -44, 30, 14), "#ffffff", 0.25)])
    t2 = part(POS["tail2"])
    p2 = blob([(-12, -54), (-30, -36), (-48, -30), (-62, -36), (-70, -48), (-74, -38), (-70, -22, 0), (-52, -16),
               (-30, -20), (-14, -32), (-6, -46)])
    cloth(t2, p2, edge or fill, None, shades=[(ellipse(-50, -30, 16, 8), "#ffffff", 0.3)])
    return t1, t2


def _eyes(kind, iris=P.EYE, shape_="round"):
    """Face parts shared in layout, drawn per ghost: `shape_` round (doll), slit (mask),
    bold (kumadori)."""
    d = part(POS["head"])
    for x, w in EYES:
        if kind == "blink" or (kind == "open" and shape_ == "slit"):
            if kind == "blink":
                stroke(d, line([(x - 8 * w, EYE_Y), (x, EYE_Y + 4), (x + 8 * w, EYE_Y)]), iris, 3)
            else:
                d.path(blob([(x - 8 * w, EYE_Y, 0), (x, EYE_Y - 3), (x + 8 * w, EYE_Y - 1, 0), (x, EYE_Y + 3)]), fill=iris)
        elif kind == "open":
            if shape_ == "bold":
                d.path(ellipse(x, EYE_Y, 9 * w, 9), fill=P.WHITE, stroke=P.OUTLINE, sw=2.2)
                d.path(circle(x + 1.5, EYE_Y, 4.6 * w), fill=iris)
                d.path(circle(x + 2.5, EYE_Y - 1.5, 1.4), fill=P.WHITE)
            else:
                d.path(ellipse(x, EYE_Y, 8 * w, 10.5), fill=iris)
                d.path(circle(x + 2.6 * w, EYE_Y - 4.5, 3 * w), fill=P.WHITE)
                d.path(circle(x - 2.4 * w, EYE_Y + 4.5, 1.4 * w), fill=P.WHITE, opacity=0.8)
        elif kind == "happy":
            stroke(d, line([(x - 8 * w, EYE_Y + 4), (x, EYE_Y - 5), (x + 8 * w, EYE_Y + 4)]), iris, 3.4)
        elif kind == "angry":
            # the inner corner pulled down: a glare
            d.path(blob([(x - 8 * w, EYE_Y - (4 if x < 12 else -2), 0), (x + 8 * w, EYE_Y - (-2 if x < 12 else 4), 0),
                         (x + 6 * w, EYE_Y + 5), (x - 6 * w, EYE_Y + 5)]), fill=iris)
            d.path(circle(x + 1, EYE_Y + 1, 1.6), fill=P.WHITE)
    return d


def _brows(kind, color, style="soft"):
    d = part(POS["head"])
    y = EYE_Y - 20
    for i, (x, w) in enumerate(EYES):
        inner = 1 if i == 0 else -1
        o, n = x - inner * 9 * w, x + inner * 9 * w
        if style == "mask":
            # high painted brows of a woman's mask: soft smudges on the forehead
            yy = y - 10 + (6 if kind == "angry" else 0)
            tilt = 3 if kind == "angry" else 0
            d.path(blob([(x - 7 * w, yy + tilt * (1 if i == 0 else -1)), (x, yy - 3), (x + 7 * w, yy - tilt * (1 if i == 0 else -1)),
                         (x, yy + 3)]), fill=color, opacity=0.6)
            continue
        if kind == "angry":
            pts = [(o, y - 4), (x, y), (n, y + 5)]
        elif kind == "happy":
            pts = [(o, y + 1), (x, y - 4), (n, y)]
        else:
            pts = [(o, y + 1), (x, y - 2), (n, y)]
        stroke(d, line(pts), color, 4.0 if style == "bold" else 3.2)
    return d


def _mouth(kind, lips=P.BENI, teeth=None):
    d = part(POS["head"])
    x, y = 14, -174
    dark = "#8e2f2c"
    if kind == "closed":
        if teeth:  # a mask's small parted lips
            p = blob([(x - 7, y, 0), (x, y - 3), (x + 7, y, 0), (x, y + 4)])
            shape(d, p, lips, sw=LW_FINE)
            d.path(rrect(x - 4, y - 1, 8, 2.2, 1), fill=teeth)
        else:
            stroke(d, line([(x - 6, y - 1), (x, y + 3), (x + 6, y - 1)]), P.OUTLINE, 2.6)
    elif kind in ("open", "happy"):
        big = kind == "happy"
        p = blob([(x - (10 if big else 7), y - 3, 0), (x + (10 if big else 7), y - 3, 0), (x + 5, y + 5),
                  (x, y + (10 if big else 7)), (x - 5, y + 5)])
        d.path(p, fill=dark)
        d.clipped(p, d.sub().path(ellipse(x, y + 8, 6, 4), fill="#f07a78"))
        stroke(d, p, P.OUTLINE, 2.2)
        if teeth:
            d.path(rrect(x - 5, y - 3, 10, 2.5, 1), fill=teeth)
    elif kind == "o":
        shape(d, ellipse(x, y + 1, 4, 5), dark, sw=2.2)
    elif kind == "angry":
        p = blob([(x - 9, y + 2, 0), (x - 4, y - 3), (x + 4, y - 3), (x + 9, y + 2, 0), (x, y + 1)])
        shape(d, p, dark, sw=2.2)
    return d


def _fx(kind):
    d = part(POS["head"])
    if kind == "anger":
        # the throbbing vein: four strokes bowed toward a common centre
        x, y = 62, -252

        def at(deg, r):
            return x + math.cos(math.radians(deg)) * r, y + math.sin(math.radians(deg)) * r
        for a in (45, 135, 225, 315):
            stroke(d, line([at(a - 42, 13), at(a, 5), at(a + 42, 13)]), P.OUTLINE, 6.4)
            stroke(d, line([at(a - 42, 13), at(a, 5), at(a + 42, 13)]), P.VERMILION, 3.6)
    elif kind == "joy":
        sparkle(d, -56, -262, 11)
        sparkle(d, 70, -270, 13)
        sparkle(d, 66, -222, 6, P.VERMILION)
    return d


def _sleeve(which, fill, pattern, hand, lining, size=1.0, square=False, crest=None):
    """An arm: a sleeve with its hand, hanging from the shoulder."""
    bx, by = POS["arm" + which]
    d = part((bx, by))
    s = -1 if which == "A" else 1
    if square:
        w, h = 44 * size, 58 * size
        x0 = bx - w / 2 + s * 10
        p = blob([(x0 + 6, by - 6), (x0 + w - 6, by - 6), (x0 + w, by + 6), (x0 + w, by + h, 0), (x0, by + h, 0),
                  (x0, by + 6)])
    else:
        p = blob([(bx - s * 4, by - 8), (bx + s * 12, by - 6), (bx + s * 22, by + 14), (bx + s * 26, by + 46),
                  (bx + s * 18, by + 58, 0), (bx - s * 6, by + 56), (bx - s * 10, by + 30), (bx - s * 8, by + 6)])
    hx, hy = bx + s * 8, by + 54 * (size if square else 1)
    hand(d, hx, hy + 4, s)
    cloth(d, p, fill, pattern, shades=[(ellipse(bx - s * 8, by + 40, 12, 24), "#000000", 0.1)])
    shape(d, ellipse(hx, hy, 8, 3.5), lining, sw=LW_FINE)
    if crest:
        crest(d, bx + s * 10, by + 26)
    return d


def _hand(d, x, y, s):
    shape(d, circle(x, y, 8), P.SKIN, sw=LW_IN)


def _gofun_hand(d, x, y, s):
    """A puppet's maple-leaf hand (momiji-de): fingers together, gofun white."""
    shape(d, blob([(x - 7, y - 6), (x + 7, y - 6), (x + 8, y + 4), (x + 4, y + 11), (x - 2, y + 12), (x - 8, y + 5)]),
          P.GOFUN, sw=LW_IN)
    stroke(d, line([(x - 2, y + 1), (x - 2, y + 9)], smooth=False), P.GOFUN_SHADE, 1.4)
    stroke(d, line([(x + 2, y + 1), (x + 2, y + 9)], smooth=False), P.GOFUN_SHADE, 1.4)


def _robe_outline(top=-156):
    k = top + 156
    return [(-22, top), (-34, -150 + k * 0.5), (-42, -134), (-46, -110), (-48, -86), (-44, -76, 0), (-20, -70),
            (0, -74), (22, -70), (46, -76, 0), (50, -88), (48, -112), (42, -136), (34, -150 + k * 0.5), (22, top)]


def _collar(d, outer, inner, under=P.GOFUN, top=-158):
    """A kimono collar, left over right, at the neck."""
    k = top + 158
    d.path(blob([(-12, top), (12, top), (2, -132 + k * 0.5)]), fill=under, stroke=P.OUTLINE, sw=LW_IN)
    shape(d, blob([(-12, top, 0), (-20, top + 2, 0), (-4, -128 + k * 0.4, 0), (2, -132 + k * 0.5, 0)]), inner, sw=LW_IN)
    shape(d, blob([(12, top, 0), (20, top + 2, 0), (-6, -110, 0), (-13, -112, 0)]), outer, sw=LW_IN)


def _head_shape(fill, shade):
    d = part(POS["head"])
    out = [(4, -262), (40, -256), (62, -234), (68, -204), (64, -176), (48, -156), (24, -146), (2, -145), (-22, -148),
           (-44, -160), (-56, -182), (-58, -210), (-50, -236), (-28, -256)]
    return d, blob(out)


# --- yorimo: the Noh ghost -------------------------------------------------------------

def _yorimo(sk):
    skin = "yorimo"
    robe, robe_pat = "#f3f0fa", pat_lattice("#e3c56a", 12, 1.0, dot="#d8b14a")
    # robe: a pale silk cloak over white and red, a gold band at the waist
    d = part(POS["body"])
    p = blob(_robe_outline())
    cloth(d, p, robe, robe_pat, shades=[(rrect(-54, -150, 16, 86, 6), P.SPIRIT_SHADE, 0.6)])
    _collar(d, "#e9e2f5", P.VERMILION)
    cloth(d, rrect(-47, -118, 96, 12, 4), P.GOLD, pat_lattice(P.GOLD_DARK, 6, 1.1, bg=P.GOLD), sw=LW_IN)
    flower(d, -24, -96, 8, P.SAKURA, P.GOLD)
    flower(d, 26, -88, 6, P.WHITE, P.GOLD)
    sk.attach(skin, "body", "body", d)
    t1, t2 = _tail("#eef0fb", pat_lattice("#e3c56a", 12, 1.0), "#e4ecfa")
    sk.attach(skin, "tail1", "tail1", t1)
    sk.attach(skin, "tail2", "tail2", t2)
    sk.attach(skin, "aura", "aura", _aura(P.SPIRIT_GLOW))
    for w in "AB":
        sk.attach(skin, "arm" + w, "arm" + w, _sleeve(w, robe, robe_pat, _hand, P.VERMILION))
    # head: the ko-omote mask, white, full-cheeked, with its wig and band
    d, hp = _head_shape(P.GOFUN, P.GOFUN_SHADE)
    cloth(d, hp, P.GOFUN, shades=[(ellipse(10, -148, 50, 12), P.GOFUN_SHADE, 0.8)])
    for x in (-12, 40):
        d.path(ellipse(x, -182, 9, 5), fill=P.SAKURA, opacity=0.4)
    sk.attach(skin, "head", "head", d)
    # the wig: centre-parted black hair, long behind, three strands over the brow each side
    d = part(POS["head"])
    wig = blob([(6, -268), (44, -260), (68, -234), (72, -196), (70, -140), (76, -96, 0), (58, -112), (58, -160),
                (56, -208), (40, -236), (12, -246), (-16, -240), (-38, -222), (-48, -190), (-50, -140), (-46, -100, 0),
                (-66, -116), (-70, -160), (-66, -210), (-50, -246), (-24, -264)])
    cloth(d, wig, P.HAIR_BLACK, lines=[(line([(8, -266), (-30, -250), (-56, -210)]), P.HAIR_BLACK_LIGHT, 2.2),
                                      (line([(8, -266), (44, -252), (64, -214)]), P.HAIR_BLACK_LIGHT, 2.2)])
    for s in (-1, 1):
        for k in range(3):
            stroke(d, line([(12 + s * (2 + 3 * k), -246), (12 + s * (12 + 6 * k), -232 + k * 2),
                            (12 + s * (20 + 8 * k), -224 + k * 4)]), P.HAIR_BLACK, 1.5)
    band = blob([(-48, -242), (-20, -258), (14, -262), (48, -254), (70, -236), (66, -228), (46, -244), (14, -252),
                 (-20, -248), (-46, -232)])
    cloth(d, band, P.VERMILION, pattern=lambda dd: dd.pattern(8, 8, f'<circle cx="4" cy="4" r="1.6" fill="{P.GOLD}"/>'),
          sw=LW_IN)
    sk.attach(skin, "hair", "hair", d)
    # the chukei fan, half open, gold with a red sun
    d = part(POS["armB"])
    fx, fy = 44, -92
    fan = blob([(fx, fy, 0), (fx + 34, fy - 30, 0), (fx + 44, fy - 14), (fx + 40, fy + 6, 0)])
    cloth(d, fan, P.GOLD, shades=[(circle(fx + 30, fy - 10, 7), P.VERMILION, 1.0)],
          lines=[(line([(fx, fy), (fx + 40, fy - 22)], smooth=False), P.GOLD_DARK, 1.2),
                 (line([(fx, fy), (fx + 43, fy - 6)], smooth=False), P.GOLD_DARK, 1.2)])
    shape(d, rrect(fx - 14, fy - 2, 18, 5, 2), P.HINOKI_DARK, sw=LW_FINE)
    sk.attach(skin, "prop", "prop", d)
    _faces(sk, skin, eye_shape="slit", brow_color="#5b4e48", brow_style="mask", lips=P.BENI, teeth=P.SUMI)


# --- sakoni: the Kabuki ghost ----------------------------------------------------------

def _mimasu(d, cx, cy, r=10):
    """Three nested squares, drawn as the crest on the great sleeves."""
    for k, col in ((1.0, P.WHITE), (0.68, P.KAKI), (0.4, P.WHITE)):
        d.path(rrect(cx - r * k, cy - r * k, 2 * r * k, 2 * r * k, 0.8), fill=col, stroke=P.OUTLINE, sw=1.2)
    d.path(rrect(cx - r * 0.16, cy - r * 0.16, r * 0.32, r * 0.32, 0.3), fill=P.KAKI)


def _sakoni(sk):
    skin = "sakoni"
    d = part(POS["body"])
    p = blob(_robe_outline())
    cloth(d, p, P.KAKI, shades=[(rrect(-54, -150, 16, 86, 6), P.KAKI_DARK, 0.6)])
    _collar(d, P.MOEGI, P.WHITE, under=P.WHITE)
    cloth(d, rrect(-47, -118, 96, 12, 4), P.SUMI, pat_dots(P.MOEGI, 1.6, 8, bg=P.SUMI), sw=LW_IN)
    _mimasu(d, 24, -92, 9)
    sk.attach(skin, "body", "body", d)
    t1, t2 = _tail(P.KAKI, None, "#e3a07a")
    sk.attach(skin, "tail1", "tail1", t1)
    sk.attach(skin, "tail2", "tail2", t2)
    sk.attach(skin, "aura", "aura", _aura("#f4b08a"))

    def crest(dd, x, y):
        _mimasu(dd, x, y, 9)
    for w in "AB":
        sk.attach(skin, "arm" + w, "arm" + w,
                  _sleeve(w, P.KAKI, None, _hand, P.MOEGI, size=1.12, square=True, crest=crest))
    # head: white base with red sujiguma sweeping up from the eyes and brows
    d, hp = _head_shape(P.WHITE, P.GOFUN_SHADE)
    inner = d.sub()
    inner.path(hp, fill=P.WHITE)
    for x, s in ((-6, -1), (30, 1)):
        # sinews sweeping up from the eyes and brows, one along the cheek, red round the eye
        inner.path(line([(x - s * 2, -194), (x + s * 14, -214), (x + s * 24, -240)]), stroke=P.BENI, sw=5.0)
        inner.path(line([(x + s * 4, -208), (x + s * 20, -232), (x + s * 26, -256)]), stroke=P.BENI, sw=3.6)
        inner.path(line([(x - s * 8, -188), (x + s * 10, -180), (x + s * 26, -192)]), stroke=P.BENI, sw=3.4)
        inner.path(ellipse(x, -200, 12, 11), fill=P.BENI, opacity=0.28)
    inner.path(line([(14, -192), (16, -180)]), stroke=P.BENI, sw=2.6)
    d.path(hp, fill=P.WHITE)
    d.clipped(hp, inner)
    stroke(d, hp, P.OUTLINE, LW)
    sk.attach(skin, "head", "head", d)
    # wig: black, a topknot, and the spoked side-locks of an aragoto hero
    d = part(POS["head"])
    for s, cx in ((-1, -54), (1, 64)):
        for k in range(5):
            a = math.radians(-70 + k * 30) if s > 0 else math.radians(250 - k * 30)
            x0, y0 = cx, -200
            x1, y1 = x0 + math.cos(a) * 36, y0 + math.sin(a) * 30
            shape(d, blob([(x0 - 5, y0), (x1, y1, 0), (x0 + 5, y0)]), P.HAIR_BLACK, sw=LW_IN)
    cap = blob([(-58, -196), (-56, -234), (-30, -262), (6, -270), (44, -262), (68, -236), (72, -200), (62, -212),
                (46, -236), (14, -244), (-18, -240), (-42, -222), (-50, -200)])
    cloth(d, cap, P.HAIR_BLACK, lines=[(line([(-30, -250), (10, -262), (48, -252)]), P.HAIR_BLACK_LIGHT, 3)])
    shape(d, blob([(-6, -266), (-12, -284), (2, -296), (18, -290), (22, -272), (12, -264)]), P.HAIR_BLACK)
    shape(d, rrect(-10, -276, 30, 6, 2), P.WHITE, sw=LW_FINE)
    sk.attach(skin, "hair", "hair", d)
    _faces(sk, skin, eye_shape="bold", brow_color=P.SUMI, brow_style="bold", lips=P.BENI, teeth=None)


# --- ririmo: the Bunraku ghost ---------------------------------------------------------

def _ririmo(sk):
    skin = "ririmo"
    robe_pat = lambda dd: dd.pattern(26, 26, (
        f'<rect width="26" height="26" fill="{P.VERMILION}"/>'
        f'<circle cx="6" cy="7" r="3.2" fill="{P.WHITE}"/><circle cx="6" cy="7" r="1.2" fill="{P.GOLD}"/>'
        f'<circle cx="19" cy="20" r="3.2" fill="{P.SAKURA}"/><circle cx="19" cy="20" r="1.2" fill="{P.GOLD}"/>'
        f'<path d="M13 2 q3 4 0 8" fill="none" stroke="{P.GOLD}" stroke-width="1.2"/>'))
    d = part(POS["body"])
    # the wooden peg of the head, on which a puppet's head sits in its shoulder board
    shape(d, rrect(-2, -160, 12, 34, 3), P.HINOKI, sw=LW_IN)
    stroke(d, line([(4, -156), (4, -132)], smooth=False), P.HINOKI_DARK, 1.6)
    p = blob(_robe_outline(top=-132))
    cloth(d, p, P.VERMILION, robe_pat, shades=[(rrect(-54, -150, 16, 86, 6), P.VERMILION_DARK, 0.55)])
    _collar(d, P.VERMILION_DARK, P.WHITE, under=P.GOFUN, top=-132)
    cloth(d, rrect(-47, -122, 96, 18, 5), P.GOLD, pat_lattice(P.GOLD_DARK, 7, 1.1, bg=P.GOLD), sw=LW_IN)
    shape(d, rrect(-47, -110, 96, 4, 2), P.MURASAKI, sw=LW_FINE)
    # the obi's big bow shows at her back
    shape(d, blob([(-48, -126), (-66, -136), (-72, -118), (-66, -100), (-48, -108)]), P.GOLD, sw=LW_IN)
    sk.attach(skin, "body", "body", d)
    t1, t2 = _tail(P.VERMILION, robe_pat, "#f3a48f")
    sk.attach(skin, "tail1", "tail1", t1)
    sk.attach(skin, "tail2", "tail2", t2)
    sk.attach(skin, "aura", "aura", _aura("#f7c6c0"))
    for w in "AB":
        sk.attach(skin, "arm" + w, "arm" + w, _sleeve(w, P.VERMILION, robe_pat, _gofun_hand, P.WHITE, size=1.0))
    # the kashira: a young girl's head, gofun white with a lacquer sheen, wide doll eyes
    d, hp = _head_shape(P.GOFUN, P.GOFUN_SHADE)
    cloth(d, hp, P.GOFUN, shades=[(ellipse(10, -150, 50, 12), P.GOFUN_SHADE, 0.8),
                                  (ellipse(-20, -236, 16, 8), P.WHITE, 0.9)])
    for x in (-14, 42):
        d.path(ellipse(x, -182, 9, 5), fill=P.BLUSH, opacity=0.45)
    sk.attach(skin, "head", "head", d)
    # shimada wig: a great glossy bun, red kanoko cloth, a comb and gold hairpins
    d = part(POS["head"])
    side = blob([(-56, -196), (-62, -232), (-40, -258), (8, -266), (52, -256), (70, -230), (70, -196), (60, -206),
                 (50, -230), (14, -240), (-24, -234), (-44, -216), (-50, -196)])
    cloth(d, side, P.HAIR_BLACK, lines=[(line([(-36, -246), (8, -258), (52, -248)]), P.HAIR_BLACK_LIGHT, 3)])
    for x, s_ in ((-52, -1), (62, 1)):
        # the side-locks (bin), swept out and glossy
        shape(d, blob([(x - s_ * 4, -226), (x + s_ * 8, -222), (x + s_ * 12, -204), (x + s_ * 6, -188), (x - s_ * 4, -192)]),
              P.HAIR_BLACK)
        stroke(d, line([(x + s_ * 2, -220), (x + s_ * 7, -206)]), P.HAIR_BLACK_LIGHT, 2.4)
    bun = blob([(-34, -258), (-30, -282), (0, -298), (34, -294), (52, -274), (44, -256)])
    cloth(d, bun, P.HAIR_BLACK, lines=[(line([(-16, -284), (14, -292), (40, -280)]), P.HAIR_BLACK_LIGHT, 3)])
    cloth(d, rrect(-14, -284, 34, 10, 4), P.BENI, pat_dots(P.WHITE, 1.1, 4, bg=P.BENI), sw=LW_IN)
    shape(d, rrect(-26, -266, 54, 8, 4), "#c89d62", sw=LW_IN)
    for x, y, a in ((46, -282, -30), (52, -270, -10)):
        r = math.radians(a)
        stroke(d, line([(x, y), (x + math.cos(r) * 22, y + math.sin(r) * 22)], smooth=False), P.GOLD_DARK, 2.6)
        flower(d, x + math.cos(r) * 24, y + math.sin(r) * 24, 7, P.GOLD, P.VERMILION)
    sk.attach(skin, "hair", "hair", d)
    _faces(sk, skin, eye_shape="round", brow_color=P.SUMI, brow_style="soft", lips=P.BENI, teeth=None)


def _faces(sk, skin, eye_shape, brow_color, brow_style, lips, teeth):
    for k in ("open", "blink", "happy", "angry"):
        sk.attach(skin, "eyes", "eyes" if k == "open" else "eyes-" + k, _eyes(k, P.EYE, eye_shape))
    for k in ("normal", "happy", "angry"):
        sk.attach(skin, "brows", "brows" if k == "normal" else "brows-" + k, _brows(k, brow_color, brow_style))
    for k in ("closed", "open", "o", "happy", "angry"):
        sk.attach(skin, "mouth", "mouth" if k == "closed" else "mouth-" + k, _mouth(k, lips, teeth))


# --- rig and motion ----------------------------------------------------------------------

def build() -> Skeleton:
    sk = Skeleton("ghosts")
    bones_from_figure(sk, TREE, POS)
    setup = {"shadow": "shadow", "aura": "aura", "tail2": "tail2", "tail1": "tail1", "armA": "armA", "body": "body",
             "head": "head", "eyes": "eyes", "brows": "brows", "mouth": "mouth", "hair": "hair", "armB": "armB",
             "prop": "prop", "wisp": "wisp"}
    for s in ORDER:
        sk.slot(s, BONE_OF.get(s, "head"), setup.get(s))
    _yorimo(sk)
    _sakoni(sk)
    _ririmo(sk)
    sk.attach("default", "shadow", "shadow", _shadow())
    sk.attach("default", "wisp", "wisp", _wisp())
    for k in ("anger", "joy"):
        sk.attach("default", "fx", "fx-" + k, _fx(k))
    _animations(sk)
    complete_keys(sk, BASE)
    return sk


def _face(a, eyes="eyes", brows="brows", mouth="mouth", fx=None, blink=None):
    face(a, eyes, brows, mouth, fx, blink or ())


def _float(a, dur, height=8, tail=1.0):
    a.translate("float", loop(dur, [(0, 0), (0, height)]))
    a.rotate("tail1", loop(dur, [-5 * tail, 5 * tail]))
    a.rotate("tail2", loop(dur, [8 * tail, -10 * tail]))
    a.scale("shadow", loop(dur, [(1, 1), (0.86, 0.86)]))
    a.translate("wisp", loop(dur, [(0, 0), (-6, 10), (0, 18), (6, 8)]))


def _fade(a, slots, keys):
    """Keys every slot's alpha: keys are (time, alpha 0..1)."""
    for s in slots:
        a.color(s, [(t, "ffffff%02x" % round(v * 255)) for t, v in keys], LINEAR)


def _animations(sk):
    slots = [s.name for s in sk.slots]
    a = sk.animation("idle")
    _face(a, blink=[1.4])
    _float(a, 2.0)
    a.rotate("head", loop(2.0, [0, 3, 0, -2]))
    a.rotate("armA", loop(2.0, [0, -4]))
    a.rotate("armB", loop(2.0, [0, 5]))

    a = sk.animation("invisible")
    _face(a)
    _fade(a, slots, [(0, 0), (1.0, 0)])

    a = sk.animation("appear")
    _face(a, blink=[2.2])
    _fade(a, slots, [(0, 0), (0.15, 0.25), (0.8, 1), (3.0, 1)])
    a.translate("float", [(0, (0, -10)), (0.8, (0, 4), EASE_OUT), (1.8, (0, 8)), (3.0, (0, 0))])
    a.scale("body", [(0, (0.7, 1.3)), (0.5, (1.08, 0.94)), (0.8, (1, 1)), (3.0, (1, 1))])
    a.rotate("tail1", loop(3.0, [-5, 5, -5]))
    a.rotate("tail2", loop(3.0, [8, -10, 8]))
    a.scale("shadow", [(0, (0.3, 0.3)), (0.8, (1, 1)), (3.0, (1, 1))])

    a = sk.animation("disappear")
    _face(a, eyes="eyes-blink")
    _fade(a, slots, [(0, 1), (0.7, 0.2), (0.9, 0), (3.0, 0)])
    a.translate("float", [(0, (0, 0)), (0.9, (0, 30), EASE), (3.0, (0, 30))])
    a.scale("body", [(0, (1, 1)), (0.5, (0.92, 1.1)), (0.9, (0.5, 1.4)), (3.0, (0.5, 1.4))])
    a.rotate("tail1", [(0, 0), (0.9, 14), (3.0, 14)])
    a.rotate("tail2", [(0, 0), (0.9, -20), (3.0, -20)])
    a.scale("shadow", [(0, (1, 1)), (0.9, (0.3, 0.3)), (3.0, (0.3, 0.3))])

    a = sk.animation("happy")
    _face(a, "eyes-happy", "brows-happy", "mouth-happy", fx="fx-joy")
    d = 1.2
    a.translate("float", loop(d, [(0, 0), (0, 18), (0, 0), (0, 18)], EASE_OUT))
    a.scale("body", loop(d, [(1.04, 0.97), (0.98, 1.03), (1.04, 0.97), (0.98, 1.03)]))
    a.rotate("armA", loop(d, [-100, -125, -100, -125]))
    a.rotate("armB", loop(d, [95, 120, 95, 120]))
    a.rotate("head", loop(d, [0, 6, 0, -4]))
    a.rotate("tail1", loop(d, [-8, 8, -8, 8]))
    a.rotate("tail2", loop(d, [12, -12, 12, -12]))
    a.scale("shadow", loop(d, [(1, 1), (0.75, 0.75), (1, 1), (0.75, 0.75)]))
    a.translate("wisp", loop(d, [(0, 0), (-10, 16), (0, 28), (10, 14)]))

    a = sk.animation("angry")
    _face(a, "eyes-angry", "brows-angry", "mouth-angry", fx="fx-anger")
    d = 1.0
    a.translate("body", loop(d, [(0, 0), (-3, 0), (3, 0), (-3, 0), (3, 0), (0, 0), (0, 0), (0, 0)], LINEAR))
    a.translate("float", loop(d, [(0, 2), (0, 4)]))
    a.rotate("armA", loop(d, [-60, -70]))
    a.rotate("armB", loop(d, [70, 60]))
    a.rotate("head", loop(d, [-4, -6]))
    a.scale("head", loop(d, [(1, 1), (1.03, 0.98)]))
    a.rotate("tail1", loop(d, [-10, 10, -10, 10]))
    a.rotate("tail2", loop(d, [14, -14, 14, -14]))
    for s in ("body", "armA", "armB", "tail1", "tail2", "head"):
        a.color(s, loop(d, ["ffffffff", "ffd6ccff"], EASE))
    for s in sorted(set(slots) - {"body", "armA", "armB", "tail1", "tail2", "head"}):
        a.color(s, [(0, "ffffffff")])

    talk(sk)


FOLDERS = {"ghosts": build}
