"""Noh masks, drawn from four parts that fit one face template: the base (the carved face
with its colour, hair, brows, lines, horns or beard), the eyes, the nose and the mouth.

Every part is drawn in the template's own units: the face is centred on (0, 0), its forehead
at y -262 and its chin at +262; horns rise to about -305 and a beard hangs to about +305.
The eyes sit on the line EYE_Y, the nose runs down the middle to NOSE_TIP and the mouth sits on
MOUTH_Y, whichever base they are drawn on, so that any eyes, nose and mouth read as a face on any
base, and the four parts of one mask together make that mask.

The mask names game shows the twenty masks whole; the mask assembly game shows twelve of them
as separate parts. Both come from the same part drawings.
"""

from __future__ import annotations

from dataclasses import dataclass
from typing import Callable

from hubart import palette as P
from hubart.svg import Svg, fmt, smooth_d

BOX_W, BOX_H = 440, 620          # the template's picture, centred on the face
EYE_Y, EYE_X = -40, 70
NOSE_TOP, NOSE_TIP = -28, 58
MOUTH_Y = 124
BROW_HIGH = -168                 # the painted brows of women and courtiers, high on the forehead

OUT = 5.0                        # outlines at template scale (3 or more on the screen)
INNER = 3.4
FINE = 2.2

INK = P.SUMI
TEETH_BLACK = "#2b2323"
GOLD_EYE = "#e9bf3c"
GOLD_EYE_DARK = "#b88a22"
LIP = "#c8323f"
MOUTH_IN = "#5a1d1d"
TONGUE = "#d8344a"


def _f(*vals) -> list[str]:
    return [fmt(v) for v in vals]


def _d(points, closed=True, tension=0.8) -> str:
    return smooth_d(points, closed=closed, tension=tension)


def _sym(points):
    """Right half of an outline, top to bottom, mirrored into a whole closed outline."""
    right = list(points)
    left = [(-x, y) for x, y in reversed(right[1:-1])]
    return right + left


# --- base --------------------------------------------------------------------------------

OUTLINES = {
    "std": [(0, -262), (118, -236), (170, -150), (180, -40), (166, 80), (126, 186), (62, 246), (0, 262)],
    "long": [(0, -270), (110, -242), (160, -150), (170, -40), (158, 84), (120, 192), (58, 252), (0, 268)],
    "broad": [(0, -258), (128, -232), (182, -140), (192, -30), (182, 90), (144, 190), (72, 246), (0, 258)],
    "gaunt": [(0, -262), (118, -236), (168, -150), (172, -50), (150, 60), (122, 176), (64, 246), (0, 262)],
    "jaw": [(0, -250), (124, -226), (176, -130), (186, -30), (194, 90), (178, 190), (100, 256), (0, 272)],
    "round": [(0, -252), (124, -230), (178, -140), (190, -30), (180, 84), (140, 186), (70, 240), (0, 254)],
    "square": [(0, -256), (136, -236), (190, -150), (198, -30), (196, 96), (170, 196), (90, 250), (0, 260)],
    "oval": [(0, -258), (112, -234), (164, -150), (174, -40), (162, 76), (124, 178), (62, 238), (0, 252)],
}


def outline_d(kind: str) -> str:
    return _d(_sym(OUTLINES[kind]), tension=0.85)


@dataclass
class Base:
    outline: str = "std"
    color: str = P.GOFUN
    hair: str | None = None          # "strands", "loose", "white", "boy", "ginkgo"
    brows: str | None = None         # see _brows
    wrinkles: str | None = None      # "old", "okina"
    horns: str | None = None         # "small", "hannya", "shinja"
    beard: str | None = None         # "tufts", "long"
    moustache: bool = False
    ears: bool = False
    hollow: bool = False             # hollow cheeks
    plump: bool = False              # the round cheeks of a young face
    creases: str | None = None       # "red" (o-beshimi), "furrows" (chujo), "brow" (hannya)
    shade: float = 0.12


def draw_base(s: Svg, b: Base) -> None:
    d = outline_d(b.outline)
    if b.ears:
        for sx in (-1, 1):
            s.path(_d([(sx * 168, -90), (sx * 208, -70), (sx * 214, -10), (sx * 196, 40), (sx * 168, 40)], closed=True),
                   fill=b.color, stroke=P.OUTLINE, sw=OUT)
            s.path(f"M{fmt(sx * 180)},-60 Q{fmt(sx * 200)},-30 {fmt(sx * 184)},20", fill=None, stroke=P.OUTLINE, sw=FINE,
                   opacity=0.6)
    s.path(d, fill=b.color, stroke=P.OUTLINE, sw=OUT)
    clip = s.clip(f'<path d="{d}"/>')
    s.open(clip=clip)
    # one shade tone along the right side of the carving
    s.ellipse(-40, -10, 220, 300, fill=None, stroke=P.SHADOW, sw=60, opacity=b.shade * 0.9)
    if b.hollow:
        for sx in (-1, 1):
            s.ellipse(sx * 122, 70, 52, 84, fill=P.SHADOW, stroke=None, opacity=0.13)
            s.path(f"M{fmt(sx * 96)},20 Q{fmt(sx * 118)},90 {fmt(sx * 100)},160", fill=None, stroke=P.OUTLINE, sw=FINE,
                   opacity=0.45)
    if b.plump:
        for sx in (-1, 1):
            s.ellipse(sx * 104, 60, 58, 46, fill=P.SAKURA, stroke=None, opacity=0.16)
            s.path(f"M{fmt(sx * 150)},40 Q{fmt(sx * 136)},110 {fmt(sx * 92)},132", fill=None, stroke=P.SHADOW, sw=FINE,
                   opacity=0.18)
    if b.hair:
        _hair(s, b.hair)
    s.close()
    if b.wrinkles:
        _wrinkles(s, b.wrinkles)
    if b.creases:
        _creases(s, b.creases)
    if b.brows:
        _brows(s, b.brows)
    if b.moustache:
        for sx in (-1, 1):
            s.path(f"M{fmt(sx * 10)},84 Q{fmt(sx * 50)},78 {fmt(sx * 84)},104", fill=None, stroke=INK, sw=5, opacity=0.85)
            s.path(f"M{fmt(sx * 14)},92 Q{fmt(sx * 46)},90 {fmt(sx * 70)},108", fill=None, stroke=INK, sw=2.6, opacity=0.6)
    if b.beard == "tufts":
        _tufts(s)
    if b.beard == "long":
        _long_beard(s)
    if b.horns:
        _horns(s, b.horns)


def _hair(s: Svg, kind: str) -> None:
    if kind in ("strands", "loose", "white"):
        color = "#cfc8be" if kind == "white" else P.HAIR_BLACK
        # centre-parted hair over the top of the forehead
        s.path("M-200,-330 L200,-330 L200,-170 Q150,-196 96,-210 Q40,-222 0,-238 Q-40,-222 -96,-210 "
               "Q-150,-196 -200,-170 Z", fill=color, stroke=P.OUTLINE, sw=INNER)
        if kind == "white":
            for x in (-120, -70, -26, 30, 76, 124):
                s.path(f"M{fmt(x * 0.3)},-250 Q{fmt(x * 0.8)},-226 {fmt(x * 1.25)},-200", fill=None, stroke=P.WHITE,
                       sw=4, opacity=0.95)
        # three strands each side, tidy for the young, loose for the middle-aged
        n = 3
        for sx in (-1, 1):
            for i in range(n):
                y0 = -232 + i * 8
                if kind == "loose":
                    d = (f"M{fmt(sx * 6)},{fmt(y0)} Q{fmt(sx * (70 + i * 18))},{fmt(y0 + 6 + i * 10)} "
                         f"{fmt(sx * (140 + i * 12))},{fmt(-150 + i * 26)}")
                else:
                    d = (f"M{fmt(sx * 6)},{fmt(y0)} Q{fmt(sx * (80 + i * 10))},{fmt(y0 + 14 + i * 4)} "
                         f"{fmt(sx * (150 + i * 8))},{fmt(-176 + i * 14)}")
                s.path(d, fill=None, stroke=color if kind == "white" else INK, sw=3.2)
    elif kind == "boy":
        s.path("M-200,-330 L200,-330 L200,-176 Q120,-214 0,-222 Q-120,-214 -200,-176 Z", fill=P.HAIR_BLACK,
               stroke=P.OUTLINE, sw=INNER)
    elif kind == "ginkgo":
        # the kasshiki's fringe, cut in the shape of a ginkgo leaf: a fan over the forehead
        # with a notch in the middle
        s.path("M-200,-330 L200,-330 L200,-176 Q150,-186 130,-150 Q96,-112 40,-118 Q14,-122 0,-146 "
               "Q-14,-122 -40,-118 Q-96,-112 -130,-150 Q-150,-186 -200,-176 Z", fill=P.HAIR_BLACK,
               stroke=P.OUTLINE, sw=INNER)
        for sx in (-1, 1):
            for k in range(3):
                s.path(f"M{fmt(sx * (8 + k * 30))},-210 Q{fmt(sx * (20 + k * 34))},-170 {fmt(sx * (30 + k * 34))},-128",
                       fill=None, stroke=P.HAIR_BLACK_LIGHT, sw=2.4)


def _brows(s: Svg, kind: str) -> None:
    if kind in ("painted", "painted_low"):
        y = BROW_HIGH if kind == "painted" else BROW_HIGH + 30
        for sx in (-1, 1):
            s.ellipse(sx * 62, y, 42, 19, fill=INK, stroke=None, opacity=0.22)
            s.ellipse(sx * 62, y, 32, 12, fill=INK, stroke=None, opacity=0.85)
    elif kind == "pompom" or kind == "pompom_dark":
        fill = P.WHITE if kind == "pompom" else "#c9b9a4"
        for sx in (-1, 1):
            for dx, dy, r in ((52, -128, 22), (78, -136, 24), (104, -130, 22), (66, -112, 18), (92, -112, 18)):
                s.circle(sx * dx, dy, r, fill=fill, stroke=P.OUTLINE, sw=FINE)
    elif kind == "old":
        for sx in (-1, 1):
            s.path(f"M{fmt(sx * 30)},-104 Q{fmt(sx * 70)},-128 {fmt(sx * 116)},-100", fill=None, stroke="#d9d2c6", sw=12)
            s.path(f"M{fmt(sx * 30)},-104 Q{fmt(sx * 70)},-128 {fmt(sx * 116)},-100", fill=None, stroke=P.OUTLINE,
                   sw=FINE, opacity=0.6)
    elif kind == "white_streak":
        for sx in (-1, 1):
            s.path(f"M{fmt(sx * 28)},-106 Q{fmt(sx * 70)},-124 {fmt(sx * 116)},-98", fill=None, stroke=INK, sw=9,
                   opacity=0.55)
            s.path(f"M{fmt(sx * 34)},-108 Q{fmt(sx * 70)},-122 {fmt(sx * 110)},-100", fill=None, stroke=P.WHITE, sw=3)
    elif kind == "flare":
        for sx in (-1, 1):
            s.path(f"M{fmt(sx * 20)},-92 Q{fmt(sx * 70)},-112 {fmt(sx * 136)},-150 Q{fmt(sx * 96)},-104 "
                   f"{fmt(sx * 24)},-80 Z", fill=INK, stroke=P.OUTLINE, sw=FINE)
    elif kind == "anguish":
        # raised and knit at the middle: grief and anger at once
        for sx in (-1, 1):
            s.path(f"M{fmt(sx * 18)},-128 Q{fmt(sx * 56)},-112 {fmt(sx * 120)},-84", fill=None, stroke=INK, sw=9)
    elif kind == "arched":
        for sx in (-1, 1):
            s.path(f"M{fmt(sx * 30)},-104 Q{fmt(sx * 70)},-132 {fmt(sx * 118)},-104", fill=None, stroke=INK, sw=6)
    elif kind == "gold_knit":
        for sx in (-1, 1):
            s.path(f"M{fmt(sx * 16)},-96 Q{fmt(sx * 70)},-134 {fmt(sx * 136)},-112", fill=None, stroke=P.OUTLINE, sw=11)
            s.path(f"M{fmt(sx * 16)},-96 Q{fmt(sx * 70)},-134 {fmt(sx * 136)},-112", fill=None, stroke=GOLD_EYE_DARK,
                   sw=5)


def _wrinkles(s: Svg, kind: str) -> None:
    op = 0.55
    for i, y in enumerate((-206, -184, -162)):
        w = 70 - i * 8
        s.path(f"M{fmt(-w)},{fmt(y)} Q0,{fmt(y - 12)} {fmt(w)},{fmt(y)}", fill=None, stroke=P.OUTLINE, sw=FINE, opacity=op)
    for sx in (-1, 1):
        s.path(f"M{fmt(sx * 52)},40 Q{fmt(sx * 82)},90 {fmt(sx * 100)},150", fill=None, stroke=P.OUTLINE, sw=FINE, opacity=op)
        s.path(f"M{fmt(sx * 124)},-30 l{fmt(sx * 16)},10 M{fmt(sx * 126)},-14 l{fmt(sx * 14)},10", fill=None,
               stroke=P.OUTLINE, sw=FINE, opacity=op)
        if kind == "okina":
            s.path(f"M{fmt(sx * 60)},-4 Q{fmt(sx * 90)},14 {fmt(sx * 124)},4", fill=None, stroke=P.OUTLINE, sw=FINE,
                   opacity=op)


def _creases(s: Svg, kind: str) -> None:
    if kind == "red":
        for sx in (-1, 1):
            for k in range(3):
                s.path(f"M{fmt(sx * (40 + k * 8))},{fmt(-196 + k * 16)} Q{fmt(sx * 90)},{fmt(-214 + k * 18)} "
                       f"{fmt(sx * (130 - k * 4))},{fmt(-180 + k * 16)}", fill=None, stroke=P.VERMILION_DARK, sw=4)
            s.path(f"M{fmt(sx * 40)},30 Q{fmt(sx * 96)},60 {fmt(sx * 120)},150", fill=None, stroke=P.VERMILION_DARK, sw=5)
            s.path(f"M{fmt(sx * 70)},10 Q{fmt(sx * 130)},40 {fmt(sx * 150)},100", fill=None, stroke=P.VERMILION_DARK, sw=4)
    elif kind == "furrows":
        for x in (-10, 10):
            s.path(f"M{fmt(x)},-118 Q{fmt(x * 1.3)},-96 {fmt(x)},-76", fill=None, stroke=P.OUTLINE, sw=FINE + 0.8)
    elif kind == "brow":
        for x in (-12, 0, 12):
            s.path(f"M{fmt(x)},-120 L{fmt(x * 0.8)},-88", fill=None, stroke=P.OUTLINE, sw=FINE, opacity=0.7)


def _horns(s: Svg, kind: str) -> None:
    if kind == "small":
        pts = [(58, -218), (84, -286), (100, -208)]
    elif kind == "hannya":
        pts = [(52, -212), (150, -306), (98, -200)]
    else:  # shinja: great horns sweeping out
        pts = [(46, -214), (192, -300), (100, -196)]
    for sx in (-1, 1):
        (ax, ay), (tx, ty), (bx, by) = pts
        d = (f"M{fmt(sx * ax)},{fmt(ay)} Q{fmt(sx * (ax + tx) / 2 - sx * 20)},{fmt((ay + ty) / 2 - 8)} "
             f"{fmt(sx * tx)},{fmt(ty)} Q{fmt(sx * (bx + tx) / 2 + sx * 6)},{fmt((by + ty) / 2 + 10)} "
             f"{fmt(sx * bx)},{fmt(by)} Z")
        s.path(d, fill=P.GOLD, stroke=P.OUTLINE, sw=INNER)
        s.path(f"M{fmt(sx * (ax + 14))},{fmt(ay - 14)} Q{fmt(sx * (tx - 10))},{fmt(ty + 24)} {fmt(sx * tx)},{fmt(ty)}",
               fill=None, stroke=P.GOLD_LIGHT, sw=3)


def _tufts(s: Svg) -> None:
    """Okina's white beard: soft tufts hanging from the chin."""
    for x, y, r in ((-52, 236, 26), (52, 236, 26), (-26, 256, 28), (26, 256, 28), (0, 280, 26), (-74, 214, 20),
                    (74, 214, 20)):
        s.circle(x, y, r, fill=P.WHITE, stroke=P.OUTLINE, sw=FINE)
    for x in (-30, 0, 30):
        s.path(f"M{fmt(x)},246 q4,20 0,40", fill=None, stroke="#d9d0c2", sw=2.4)


def _long_beard(s: Svg) -> None:
    """Ko-jo's long white beard, hanging from below the lip past the chin."""
    s.path("M-70,150 Q-96,230 -50,300 Q-20,330 0,318 Q20,330 50,300 Q96,230 70,150 Q0,170 -70,150 Z",
           fill=P.WHITE, stroke=P.OUTLINE, sw=INNER)
    for x in (-44, -22, 0, 22, 44):
        s.path(f"M{fmt(x)},176 Q{fmt(x * 1.15)},240 {fmt(x * 0.8)},300", fill=None, stroke="#d9d0c2", sw=2.6)


# --- eyes ----------------------------------------------------------------------------------

def _almond(s: Svg, sx, lid_drop=0.0, open_=1.0, slant=0.0, pupil=9, lid_w=4.5, iris=INK, square=True,
            fill=None, heavy=False, lower=True):
    """One eye at its side (sx -1 left, +1 right): an almond with a dark iris and, as Noh
    masks have, a small square hole in it."""
    cx, cy = sx * EYE_X, EYE_Y
    w, h = 40, 17 * open_
    inner, outer = cx - sx * w, cx + sx * w
    iy, oy = cy - slant, cy + slant
    top = (f"M{fmt(inner)},{fmt(iy)} Q{fmt(cx)},{fmt(cy - h * 2 + lid_drop)} {fmt(outer)},{fmt(oy)}")
    bottom = f"Q{fmt(cx)},{fmt(cy + h * 1.2)} {fmt(inner)},{fmt(iy)} Z"
    shape = top + " " + bottom
    s.path(shape, fill=fill or P.WHITE, stroke=None, opacity=0.55 if fill is None else 1)
    clip = s.clip(f'<path d="{shape}"/>')
    s.open(clip=clip)
    s.circle(cx, cy + h * 0.1 + lid_drop * 0.3, pupil * 1.7, fill=iris, stroke=None)
    s.close()
    if square:
        q = pupil * 0.5
        s.rect(cx - q, cy - q + lid_drop * 0.3, 2 * q, 2 * q, fill="#120c0a", stroke=None)
    s.path(top, fill=None, stroke=INK, sw=lid_w)
    if lower:
        s.path(f"M{fmt(outer)},{fmt(oy)} Q{fmt(cx)},{fmt(cy + h * 1.2)} {fmt(inner)},{fmt(iy)}", fill=None,
               stroke=P.OUTLINE, sw=FINE, opacity=0.7)
    if heavy:
        s.path(f"M{fmt(inner)},{fmt(iy - 8)} Q{fmt(cx)},{fmt(cy - h * 2 - 10 + lid_drop)} {fmt(outer)},{fmt(oy - 6)}",
               fill=None, stroke=P.OUTLINE, sw=FINE, opacity=0.6)


def _gold_eye(s: Svg, sx, r=17, slant=0.0, rim=None, glare=False, pupil=7, dy=0.0):
    cx, cy = sx * EYE_X, EYE_Y + dy
    if rim:
        s.ellipse(cx, cy, r + 9, r + 6, fill=rim, stroke=P.OUTLINE, sw=FINE)
    s.ellipse(cx, cy, r * 1.25, r, fill=GOLD_EYE, stroke=P.OUTLINE, sw=INNER)
    s.circle(cx + (sx * -3 if glare else 0), cy - (3 if glare else 0), pupil, fill="#120c0a", stroke=None)
    s.circle(cx - sx * r * 0.5, cy - r * 0.45, r * 0.22, fill=P.GOLD_LIGHT, stroke=None)
    if slant:
        # the lid that makes the glare: lower towards the nose
        s.path(f"M{fmt(cx - sx * r * 1.5)},{fmt(cy - r * 0.2)} Q{fmt(cx)},{fmt(cy - r * 1.6 - slant)} "
               f"{fmt(cx + sx * r * 1.5)},{fmt(cy - r * 1.1 - slant)}", fill=None, stroke=INK, sw=6)


def draw_eyes(s: Svg, kind: str) -> None:
    for sx in (-1, 1):
        if kind == "calm":                      # ko-omote
            _almond(s, sx, lid_drop=4, open_=0.95)
        elif kind == "heavy":                   # magojiro
            _almond(s, sx, lid_drop=10, open_=0.85, heavy=True)
        elif kind == "lowered":                 # zo-onna
            _almond(s, sx, lid_drop=12, open_=0.7, slant=-2)
        elif kind == "sunken":                  # fukai
            s.ellipse(sx * EYE_X, EYE_Y + 2, 56, 34, fill=P.SHADOW, stroke=None, opacity=0.14)
            _almond(s, sx, lid_drop=6, open_=0.8)
            s.path(f"M{fmt(sx * (EYE_X - 34))},{fmt(EYE_Y + 22)} Q{fmt(sx * EYE_X)},{fmt(EYE_Y + 34)} "
                   f"{fmt(sx * (EYE_X + 36))},{fmt(EYE_Y + 20)}", fill=None, stroke=P.OUTLINE, sw=FINE, opacity=0.55)
        elif kind == "slit":                    # uba: downcast slits
            cx = sx * EYE_X
            s.path(f"M{fmt(cx - sx * 38)},{fmt(EYE_Y - 4)} Q{fmt(cx)},{fmt(EYE_Y - 14)} {fmt(cx + sx * 40)},{fmt(EYE_Y + 6)}",
                   fill=None, stroke=INK, sw=6)
            s.path(f"M{fmt(cx - sx * 30)},{fmt(EYE_Y + 8)} Q{fmt(cx)},{fmt(EYE_Y + 18)} {fmt(cx + sx * 34)},{fmt(EYE_Y + 14)}",
                   fill=None, stroke=P.OUTLINE, sw=FINE, opacity=0.55)
            s.path(f"M{fmt(cx - sx * 24)},{fmt(EYE_Y + 22)} Q{fmt(cx)},{fmt(EYE_Y + 32)} {fmt(cx + sx * 30)},{fmt(EYE_Y + 26)}",
                   fill=None, stroke=P.OUTLINE, sw=FINE, opacity=0.4)
        elif kind == "crescent" or kind == "crescent_light":   # okina, kokushiki-jo: laughing
            cx = sx * EYE_X
            col = INK if kind == "crescent" else "#e9dcc6"
            s.path(f"M{fmt(cx - 38)},{fmt(EYE_Y + 6)} Q{fmt(cx)},{fmt(EYE_Y - 34)} {fmt(cx + 38)},{fmt(EYE_Y + 6)} "
                   f"Q{fmt(cx)},{fmt(EYE_Y - 12)} {fmt(cx - 38)},{fmt(EYE_Y + 6)} Z", fill=col, stroke=P.OUTLINE, sw=FINE)
            for k in (0, 1):
                s.path(f"M{fmt(cx + sx * 40)},{fmt(EYE_Y + 4 + k * 10)} l{fmt(sx * 16)},{fmt(6 + k * 4)}", fill=None,
                       stroke=P.OUTLINE, sw=FINE, opacity=0.6)
        elif kind == "gold":                    # deigan: gilded eyes in a woman's face
            _almond(s, sx, lid_drop=6, open_=0.95, iris=GOLD_EYE, square=True, pupil=10)
        elif kind == "glare":                   # hannya
            _gold_eye(s, sx, r=19, slant=6, glare=True, pupil=8)
        elif kind == "serpent":                 # shinja
            _gold_eye(s, sx, r=21, slant=2, glare=True, pupil=6, rim=P.VERMILION)
        elif kind == "namanari":
            _gold_eye(s, sx, r=16, slant=4, glare=True, pupil=6)
        elif kind == "gaunt":                   # yase-otoko: gilt eyes deep in the sockets
            s.ellipse(sx * EYE_X, EYE_Y + 4, 58, 38, fill=P.SHADOW, stroke=None, opacity=0.22)
            _gold_eye(s, sx, r=13, rim=P.VERMILION, pupil=5, dy=4)
        elif kind == "wide":                    # heita
            _almond(s, sx, lid_drop=-6, open_=1.35, pupil=11, slant=4, square=False, lid_w=6)
        elif kind == "smile":                   # shojo
            cx = sx * EYE_X
            s.path(f"M{fmt(cx - 36)},{fmt(EYE_Y + 4)} Q{fmt(cx)},{fmt(EYE_Y - 26)} {fmt(cx + 36)},{fmt(EYE_Y + 4)}",
                   fill=None, stroke=INK, sw=7)
            s.path(f"M{fmt(cx - 26)},{fmt(EYE_Y + 16)} Q{fmt(cx)},{fmt(EYE_Y + 8)} {fmt(cx + 26)},{fmt(EYE_Y + 16)}",
                   fill=None, stroke=P.OUTLINE, sw=FINE, opacity=0.6)
        elif kind == "bulge":                   # o-beshimi: glaring down under heavy lids
            cx = sx * EYE_X
            s.ellipse(cx, EYE_Y + 2, 32, 26, fill=GOLD_EYE, stroke=P.OUTLINE, sw=INNER)
            s.circle(cx, EYE_Y + 10, 9, fill="#120c0a", stroke=None)
            s.path(f"M{fmt(cx - 36)},{fmt(EYE_Y + 6)} Q{fmt(cx)},{fmt(EYE_Y - 38)} {fmt(cx + 36)},{fmt(EYE_Y + 6)} "
                   f"Q{fmt(cx)},{fmt(EYE_Y - 8)} {fmt(cx - 36)},{fmt(EYE_Y + 6)} Z", fill=P.VERMILION_DARK,
                   stroke=P.OUTLINE, sw=FINE)
        elif kind == "pop":                     # o-tobide: eyes bursting out
            cx = sx * EYE_X
            s.circle(cx, EYE_Y, 40, fill=GOLD_EYE_DARK, stroke=P.OUTLINE, sw=INNER)
            s.circle(cx, EYE_Y - 2, 33, fill=GOLD_EYE, stroke=P.OUTLINE, sw=FINE)
            s.circle(cx, EYE_Y, 13, fill="#120c0a", stroke=None)
            s.circle(cx - 12, EYE_Y - 14, 7, fill=P.GOLD_LIGHT, stroke=None)
        elif kind == "old_calm":                # ko-jo
            _almond(s, sx, lid_drop=10, open_=0.7)
            s.path(f"M{fmt(sx * (EYE_X - 30))},{fmt(EYE_Y + 22)} Q{fmt(sx * EYE_X)},{fmt(EYE_Y + 30)} "
                   f"{fmt(sx * (EYE_X + 34))},{fmt(EYE_Y + 16)}", fill=None, stroke=P.OUTLINE, sw=FINE, opacity=0.5)
        elif kind == "noble":                   # chujo
            _almond(s, sx, lid_drop=6, open_=0.85, slant=3)
        elif kind == "youth":                   # doji, kasshiki
            _almond(s, sx, lid_drop=0, open_=1.05, pupil=10)
        else:
            raise ValueError(kind)


# --- nose ------------------------------------------------------------------------------------

def draw_nose(s: Svg, kind: str) -> None:
    widths = {"fine": 22, "round": 34, "thin": 18, "strong": 34, "broad": 38, "flared": 56, "biground": 50,
              "small": 22, "snake": 44, "bony": 20}
    w = widths[kind]
    tip = NOSE_TIP + (6 if kind in ("thin", "bony") else 0)
    # shade on the right flank, in the base's own colour darkened
    s.path(f"M6,{NOSE_TOP} Q{fmt(w * 0.7)},{fmt(tip - 30)} {fmt(w)},{fmt(tip)} L4,{fmt(tip + 2)} Z", fill=P.SHADOW,
           stroke=None, opacity=0.12)
    s.path(f"M-6,{NOSE_TOP} Q{fmt(-w * 0.4)},{fmt(tip - 36)} {fmt(-w * 0.7)},{fmt(tip - 8)}", fill=None,
           stroke=P.OUTLINE, sw=FINE + 0.6)
    if kind in ("flared", "biground", "snake"):
        for sx in (-1, 1):
            s.path(f"M{fmt(sx * w * 0.45)},{fmt(tip - 20)} Q{fmt(sx * w * 1.2)},{fmt(tip - 16)} {fmt(sx * w * 1.05)},{fmt(tip + 6)} "
                   f"Q{fmt(sx * w * 0.7)},{fmt(tip + 14)} {fmt(sx * w * 0.3)},{fmt(tip + 6)}", fill=P.SHADOW, stroke=P.OUTLINE,
                   sw=INNER, opacity=0.35)
            s.ellipse(sx * w * 0.55, tip, w * 0.28, w * 0.16, fill="#1c1210", stroke=None)
        if kind == "flared":
            for sx in (-1, 1):
                s.path(f"M{fmt(sx * w * 1.1)},{fmt(tip - 24)} Q{fmt(sx * w * 1.5)},{fmt(tip)} {fmt(sx * w * 1.2)},{fmt(tip + 24)}",
                       fill=None, stroke=P.VERMILION_DARK, sw=4)
    else:
        s.path(f"M{fmt(-w)},{fmt(tip - 2)} Q{fmt(-w * 0.6)},{fmt(tip + 10)} 0,{fmt(tip + 8)} "
               f"Q{fmt(w * 0.6)},{fmt(tip + 10)} {fmt(w)},{fmt(tip - 2)}", fill=None, stroke=P.OUTLINE, sw=INNER)
        for sx in (-1, 1):
            s.ellipse(sx * w * 0.42, tip + 2, max(3.0, w * 0.14), max(2.0, w * 0.08), fill="#1c1210", stroke=None,
                      opacity=0.8)
    if kind == "strong":
        for k in range(3):
            y = NOSE_TOP - 18 + k * 10
            s.path(f"M-16,{y} Q0,{y - 5} 16,{y}", fill=None, stroke=P.OUTLINE, sw=FINE, opacity=0.7)
    if kind == "round":
        s.circle(0, tip - 10, w * 0.55, fill=None, stroke=P.OUTLINE, sw=FINE, opacity=0.5)


# --- mouth -------------------------------------------------------------------------------------

def _teeth_row(s: Svg, x0, x1, y, h, color, n, down=True):
    step = (x1 - x0) / n
    for i in range(n):
        x = x0 + i * step
        s.rect(x + 1, y if down else y - h, step - 2, h, fill=color, stroke=P.OUTLINE, sw=1.6, rx=2)


def _fang(s: Svg, x, y, h, down=True):
    sgn = 1 if down else -1
    s.path(f"M{fmt(x - 9)},{fmt(y)} L{fmt(x)},{fmt(y + sgn * h)} L{fmt(x + 9)},{fmt(y)} Z", fill=P.WHITE,
           stroke=P.OUTLINE, sw=2)


def draw_mouth(s: Svg, kind: str) -> None:
    y = MOUTH_Y
    if kind in ("okina", "okina_dark"):
        # a laughing mouth, cut through at the lip line: the chin is a separate piece tied on with cords
        col = "#e9dcc6" if kind == "okina_dark" else MOUTH_IN
        s.path(f"M-62,{y - 6} Q0,{y + 44} 62,{y - 6} Q0,{y + 10} -62,{y - 6} Z", fill=col, stroke=P.OUTLINE, sw=INNER)
        s.path(f"M-150,{y + 2} Q-110,{y - 2} -62,{y - 6} M62,{y - 6} Q110,{y - 2} 150,{y + 2}", fill=None,
               stroke=P.OUTLINE, sw=INNER)
        s.path(f"M-62,{y - 6} Q0,{y + 10} 62,{y - 6}", fill=None, stroke=P.OUTLINE, sw=INNER)
        for sx in (-1, 1):
            x = sx * 146
            s.circle(x, y + 2, 7, fill=P.VERMILION, stroke=P.OUTLINE, sw=2)
            s.path(f"M{fmt(x)},{y + 8} q{fmt(sx * 4)},14 {fmt(sx * -2)},26", fill=None, stroke=P.VERMILION, sw=4)
    elif kind in ("komote", "magojiro", "zo"):
        # red lips slightly parted over blackened teeth
        open_ = {"komote": 10, "magojiro": 8, "zo": 5}[kind]
        wid = {"komote": 40, "magojiro": 42, "zo": 38}[kind]
        up = {"komote": 4, "magojiro": 7, "zo": 0}[kind]
        s.path(f"M{-wid},{y - up} Q-20,{y - 16} 0,{y - 10} Q20,{y - 16} {wid},{y - up} Q20,{y + open_ + 18} 0,{y + open_ + 16} "
               f"Q-20,{y + open_ + 18} {-wid},{y - up} Z", fill=LIP, stroke=P.OUTLINE, sw=FINE + 0.4)
        s.path(f"M{-wid + 8},{y - up / 2} Q0,{y - 4} {wid - 8},{y - up / 2} Q0,{y + open_} {-wid + 8},{y - up / 2} Z",
               fill=TEETH_BLACK, stroke=None)
    elif kind == "thin":                        # fukai
        s.path(f"M-36,{y} Q0,{y - 10} 36,{y} Q0,{y + 12} -36,{y} Z", fill="#b8585a", stroke=P.OUTLINE, sw=FINE)
        s.line(-32, y, 32, y, stroke=P.OUTLINE, sw=FINE)
    elif kind == "old":                         # uba, ko-jo: closed, turned down
        s.path(f"M-34,{y + 6} Q0,{y - 8} 34,{y + 6}", fill=None, stroke=P.OUTLINE, sw=INNER + 1)
        s.path(f"M-22,{y + 16} Q0,{y + 22} 22,{y + 16}", fill=None, stroke=P.OUTLINE, sw=FINE, opacity=0.5)
    elif kind == "deigan":
        s.path(f"M-42,{y} Q0,{y - 16} 42,{y} Q0,{y + 30} -42,{y} Z", fill=LIP, stroke=P.OUTLINE, sw=FINE + 0.4)
        s.path(f"M-32,{y + 1} Q0,{y - 4} 32,{y + 1} Q0,{y + 14} -32,{y + 1} Z", fill=P.GOLD, stroke=P.OUTLINE, sw=1.6)
    elif kind in ("hannya", "namanari"):
        half = 150 if kind == "hannya" else 70
        drop = 84 if kind == "hannya" else 44
        top = y - (34 if kind == "hannya" else 14)
        s.path(f"M{-half},{top - 16} Q0,{top + 6} {half},{top - 16} Q{half * 0.6},{top + drop + 20} 0,{top + drop + 14} "
               f"Q{-half * 0.6},{top + drop + 20} {-half},{top - 16} Z", fill=LIP, stroke=P.OUTLINE, sw=INNER)
        s.path(f"M{-half + 18},{top - 6} Q0,{top + 14} {half - 18},{top - 6} Q{half * 0.5},{top + drop} 0,{top + drop - 6} "
               f"Q{-half * 0.5},{top + drop} {-half + 18},{top - 6} Z", fill=MOUTH_IN, stroke=None)
        if kind == "hannya":
            _teeth_row(s, -70, 70, top + 4, 16, P.GOLD, 7)
            _teeth_row(s, -56, 56, top + drop - 12, 14, P.GOLD, 6, down=False)
            for sx in (-1, 1):
                _fang(s, sx * 94, top + 2, 34)
                _fang(s, sx * 80, top + drop - 12, 30, down=False)
        else:
            _teeth_row(s, -34, 34, top + 2, 12, P.GOLD, 4)
            for sx in (-1, 1):
                _fang(s, sx * 46, top + 2, 22)
    elif kind == "shinja":
        # split wide to where the ears would be, tongue thrust out
        top = y - 40
        s.path(f"M-184,{top - 30} Q0,{top + 4} 184,{top - 30} Q110,{top + 116} 0,{top + 108} Q-110,{top + 116} -184,{top - 30} Z",
               fill=LIP, stroke=P.OUTLINE, sw=INNER)
        s.path(f"M-160,{top - 18} Q0,{top + 14} 160,{top - 18} Q96,{top + 94} 0,{top + 88} Q-96,{top + 94} -160,{top - 18} Z",
               fill=MOUTH_IN, stroke=None)
        _teeth_row(s, -80, 80, top + 4, 16, P.GOLD, 8)
        for sx in (-1, 1):
            _fang(s, sx * 112, top, 36)
            _fang(s, sx * 92, top + 82, 30, down=False)
        s.path(f"M-34,{top + 40} Q-40,{top + 130} 0,{top + 140} Q40,{top + 130} 34,{top + 40} Z", fill=TONGUE,
               stroke=P.OUTLINE, sw=INNER)
        s.line(0, top + 56, 0, top + 118, stroke=P.BENI_DARK, sw=3)
    elif kind == "yase":
        s.path(f"M-50,{y - 8} Q0,{y - 22} 50,{y - 8} Q30,{y + 34} 0,{y + 34} Q-30,{y + 34} -50,{y - 8} Z", fill=MOUTH_IN,
               stroke=P.OUTLINE, sw=INNER)
        _teeth_row(s, -36, 36, y - 14, 16, "#efe6d0", 5)
    elif kind == "heita":
        s.path(f"M-48,{y} Q0,{y - 12} 48,{y} Q0,{y + 26} -48,{y} Z", fill=LIP, stroke=P.OUTLINE, sw=INNER)
        s.path(f"M-36,{y + 1} Q0,{y - 4} 36,{y + 1} Q0,{y + 12} -36,{y + 1} Z", fill=P.WHITE, stroke=P.OUTLINE, sw=1.6)
        s.line(-30, y + 3, 30, y + 3, stroke=P.OUTLINE, sw=1.6)
    elif kind == "grin":                        # shojo: both rows of teeth
        s.path(f"M-78,{y - 20} Q0,{y - 6} 78,{y - 20} Q50,{y + 50} 0,{y + 50} Q-50,{y + 50} -78,{y - 20} Z", fill=LIP,
               stroke=P.OUTLINE, sw=INNER)
        s.path(f"M-64,{y - 12} Q0,{y} 64,{y - 12} Q40,{y + 38} 0,{y + 38} Q-40,{y + 38} -64,{y - 12} Z", fill=MOUTH_IN,
               stroke=None)
        _teeth_row(s, -54, 54, y - 8, 16, P.WHITE, 8)
        _teeth_row(s, -40, 40, y + 34, 14, P.WHITE, 6, down=False)
        for sx in (-1, 1):
            s.path(f"M{fmt(sx * 78)},{y - 20} q{fmt(sx * 12)},-8 {fmt(sx * 16)},-20", fill=None, stroke=P.OUTLINE, sw=FINE)
    elif kind == "clamped":                     # o-beshimi: lips pressed hard together
        s.path(f"M-74,{y + 8} Q-40,{y - 22} 0,{y - 14} Q40,{y - 22} 74,{y + 8} Q40,{y + 30} 0,{y + 22} Q-40,{y + 30} -74,{y + 8} Z",
               fill=LIP, stroke=P.OUTLINE, sw=INNER)
        s.path(f"M-66,{y + 6} Q0,{y - 4} 66,{y + 6}", fill=None, stroke=P.OUTLINE, sw=INNER + 1)
        for sx in (-1, 1):
            s.path(f"M{fmt(sx * 76)},{y + 8} q{fmt(sx * 10)},12 {fmt(sx * 4)},28", fill=None, stroke=P.OUTLINE, sw=FINE)
    elif kind == "gape":                        # o-tobide
        s.path(f"M-70,{y - 24} Q0,{y - 40} 70,{y - 24} Q70,{y + 70} 0,{y + 74} Q-70,{y + 70} -70,{y - 24} Z", fill=LIP,
               stroke=P.OUTLINE, sw=INNER)
        s.path(f"M-56,{y - 16} Q0,{y - 28} 56,{y - 16} Q56,{y + 58} 0,{y + 62} Q-56,{y + 58} -56,{y - 16} Z", fill=MOUTH_IN,
               stroke=None)
        _teeth_row(s, -50, 50, y - 20, 16, P.GOLD_LIGHT, 6)
        _teeth_row(s, -40, 40, y + 58, 14, P.GOLD_LIGHT, 5, down=False)
        s.path(f"M-34,{y + 48} Q0,{y + 10} 34,{y + 48} Q0,{y + 58} -34,{y + 48} Z", fill=TONGUE, stroke=P.OUTLINE, sw=FINE)
    elif kind == "smile":                       # doji, kasshiki, chujo: a soft closed smile
        s.path(f"M-38,{y - 4} Q0,{y + 12} 38,{y - 4} Q0,{y + 22} -38,{y - 4} Z", fill=LIP, stroke=P.OUTLINE, sw=FINE + 0.4)
        s.path(f"M-34,{y - 3} Q0,{y + 12} 34,{y - 3}", fill=None, stroke=P.OUTLINE, sw=FINE)
    elif kind == "noble":                       # chujo: lips parted on blackened teeth
        s.path(f"M-40,{y} Q0,{y - 14} 40,{y} Q0,{y + 24} -40,{y} Z", fill=LIP, stroke=P.OUTLINE, sw=FINE + 0.4)
        s.path(f"M-30,{y + 1} Q0,{y - 4} 30,{y + 1} Q0,{y + 10} -30,{y + 1} Z", fill=TEETH_BLACK, stroke=None)
    else:
        raise ValueError(kind)


# --- the masks ---------------------------------------------------------------------------------

@dataclass
class Mask:
    key: str
    name_jp: str
    furigana: str
    name_en: str
    base: Base
    eyes: str
    nose: str
    mouth: str


IVORY = "#f1e5c4"
OFF_WHITE = "#efe7d6"
DARK_JO = "#4e3b30"
HANNYA = "#f4ecdc"
SHINJA = "#b9573c"
YASE = "#b5a48e"
HEITA = "#c98a5a"
SHOJO = "#e0453a"
BESHIMI = "#9a6a44"
TOBIDE = "#e2b445"
CHUJO = "#f6efe0"
NAMANARI = "#eee4d4"

# The twenty masks of the names game, in their order (mask number = position + 1).
MASKS = [
    Mask("okina", "翁", "おきな", "Okina",
         Base("broad", P.GOFUN, brows="pompom", wrinkles="okina", beard="tufts"), "crescent", "round", "okina"),
    Mask("kokushikijo", "黒式尉", "こくしきじょう", "Kokushiki-jo",
         Base("broad", DARK_JO, brows="pompom_dark", wrinkles="okina", shade=0.2), "crescent_light", "round",
         "okina_dark"),
    Mask("kojo", "小尉", "こじょう", "Ko-jo",
         Base("long", OFF_WHITE, brows="old", wrinkles="old", beard="long", moustache=True), "old_calm", "thin", "old"),
    Mask("koomote", "小面", "こおもて", "Ko-omote",
         Base("round", P.GOFUN, hair="strands", brows="painted", plump=True), "calm", "fine", "komote"),
    Mask("magojiro", "孫次郎", "まごじろう", "Magojiro",
         Base("long", P.GOFUN, hair="loose", brows="painted"), "heavy", "fine", "magojiro"),
    Mask("zoonna", "増女", "ぞうおんな", "Zo-onna",
         Base("oval", "#f8f2e6", hair="strands", brows="painted"), "lowered", "thin", "zo"),
    Mask("fukai", "深井", "ふかい", "Fukai",
         Base("gaunt", IVORY, hair="loose", brows="painted", hollow=True), "sunken", "thin", "thin"),
    Mask("uba", "姥", "うば", "Uba",
         Base("gaunt", OFF_WHITE, hair="white", brows="white_streak", wrinkles="old", hollow=True), "slit", "bony",
         "old"),
    Mask("deigan", "泥眼", "でいがん", "Deigan",
         Base("std", P.GOFUN, hair="strands", brows="painted"), "gold", "fine", "deigan"),
    Mask("namanari", "生成", "なまなり", "Namanari",
         Base("std", NAMANARI, hair="loose", brows="anguish", horns="small", creases="brow"), "namanari", "strong",
         "namanari"),
    Mask("hannya", "般若", "はんにゃ", "Hannya",
         Base("jaw", HANNYA, hair="loose", brows="anguish", horns="hannya", ears=True, creases="brow"), "glare",
         "strong", "hannya"),
    Mask("shinja", "真蛇", "しんじゃ", "Shinja",
         Base("jaw", SHINJA, brows="gold_knit", horns="shinja", creases="brow", shade=0.16), "serpent", "snake",
         "shinja"),
    Mask("yaseotoko", "痩男", "やせおとこ", "Yase-otoko",
         Base("gaunt", YASE, brows="white_streak", hollow=True, wrinkles="old", shade=0.18), "gaunt", "bony", "yase"),
    Mask("chujo", "中将", "ちゅうじょう", "Chujo",
         Base("long", CHUJO, hair="boy", brows="painted", creases="furrows"), "noble", "fine", "noble"),
    Mask("heita", "平太", "へいた", "Heita",
         Base("broad", HEITA, hair="boy", brows="flare", moustache=True, shade=0.16), "wide", "broad", "heita"),
    Mask("doji", "童子", "どうじ", "Doji",
         Base("oval", "#fbf3e4", hair="boy", brows="arched"), "youth", "small", "smile"),
    Mask("kasshiki", "喝食", "かっしき", "Kasshiki",
         Base("round", "#fbf1e0", hair="ginkgo", brows="arched"), "youth", "small", "smile"),
    Mask("shojo", "猩々", "しょうじょう", "Shojo",
         Base("round", SHOJO, brows="arched", shade=0.16), "smile", "small", "grin"),
    Mask("obeshimi", "大癋見", "おおべしみ", "O-beshimi",
         Base("square", BESHIMI, brows="flare", creases="red", shade=0.18), "bulge", "flared", "clamped"),
    Mask("otobide", "大飛出", "おおとびで", "O-tobide",
         Base("square", TOBIDE, brows="flare", creases="red", shade=0.16), "pop", "biground", "gape"),
]
BY_KEY = {m.key: m for m in MASKS}

# The twelve faces of the assembly game, in their order (face number = position + 1).
ASSEMBLY = ["okina", "koomote", "fukai", "uba", "deigan", "hannya", "shinja", "yaseotoko", "heita", "shojo",
            "obeshimi", "otobide"]

PART_LETTERS = ("b", "e", "n", "m")   # in drawing order: base, eyes, nose, mouth


def draw_part(s: Svg, m: Mask, part: str) -> None:
    if part == "b":
        draw_base(s, m.base)
    elif part == "e":
        draw_eyes(s, m.eyes)
    elif part == "n":
        draw_nose(s, m.nose)
    elif part == "m":
        draw_mouth(s, m.mouth)
    else:
        raise ValueError(part)


def part_picture(m: Mask, part: str) -> Svg:
    """One part at template scale, in the template's box: every part of every face has the
    same box and centre, so they stack exactly."""
    s = Svg(BOX_W, BOX_H)
    s.open(transform=f"translate({fmt(BOX_W / 2)} {fmt(BOX_H / 2)})")
    draw_part(s, m, part)
    s.close()
    return s


def whole(s: Svg, m: Mask, cx: float, cy: float, k: float) -> None:
    s.open(transform=f"translate({fmt(cx)} {fmt(cy)}) scale({fmt(k)})")
    for part in PART_LETTERS:
        draw_part(s, m, part)
    s.close()


MASK_PIC = (264, 372)   # the names game's masks


def mask_picture(m: Mask) -> Svg:
    w, h = MASK_PIC
    s = Svg(w, h)
    k = min(w / BOX_W, h / BOX_H)
    s.ellipse(w / 2 + 6, h / 2 + 12, 150 * k * 1.12, 262 * k, fill=P.SHADOW, stroke=None, opacity=0.18)
    whole(s, m, w / 2, h / 2, k)
    return s
