"""Kabuki kumadori make-up on one head: the head (wig, ears, neck and the white face) and the
actor's own eyes are always shown; each pattern is three parts drawn over them, the base
(the face's ground colour and the pattern's lines), the eye make-up (rims, corner lines,
brows) and the mouth.

All parts are drawn in the head's own units, the face centred on (0, 0): the hairline runs
at about y -150, the eyes sit on EYE_Y, the mouth on MOUTH_Y and the chin at +232. Every base
paints only inside the face outline, below the hairline, so any base, eyes and mouth stack
into one made-up face.

Colours follow their meaning on the stage: red (beni) for heroes' justice and strength,
indigo (ai) for villains and ghosts, brown (taisha) for demons and spirits.
"""

from __future__ import annotations

from dataclasses import dataclass

from hubart import palette as P
from hubart.svg import Svg, fmt, smooth_d

BOX_W, BOX_H = 440, 600
EYE_Y, EYE_X = -34, 64
MOUTH_Y = 118

OUT = 5.0
INNER = 3.4
FINE = 2.2

OSHIROI = "#fdfaf3"           # the white base
TONOKO = "#f3d2b0"            # pale flesh base
RED = "#d8263a"               # beni
RED_LIGHT = "#ee6a70"
BLUE = "#2f4f9c"              # ai
BROWN = "#8a4a26"             # taisha
BLACK = "#2a2220"

FACE_PTS = [(0, -158), (96, -150), (158, -120), (172, -40), (164, 60), (130, 160), (66, 222), (0, 236)]


def _mirror(points):
    right = list(points)
    return right + [(-x, y) for x, y in reversed(right[1:-1])]


FACE_D = smooth_d(_mirror(FACE_PTS), tension=0.85)


# --- the head and the eyes, shown with every pattern --------------------------------------------

def draw_head(s: Svg) -> None:
    # neck and the kimono collar
    s.path("M-70,190 L-80,290 L80,290 L70,190 Z", fill=OSHIROI, stroke=P.OUTLINE, sw=OUT)
    s.path("M-150,300 L-60,252 L0,300 L60,252 L150,300 L150,300 Z", fill=P.WHITE, stroke=P.OUTLINE, sw=INNER)
    s.path("M-200,300 L-150,300 L-60,252 L-40,300 Z M200,300 L150,300 L60,252 L40,300 Z", fill=P.KAKI,
           stroke=P.OUTLINE, sw=INNER)
    # the wig: the mass of hair and the side-locks that stand out from the temples
    # (its lower edge runs under the face, whose outline makes the hairline)
    s.path("M-178,-60 Q-210,-220 -110,-270 Q0,-310 110,-270 Q210,-220 178,-60 Q170,-100 100,-124 Q0,-136 -100,-124 "
           "Q-170,-100 -178,-60 Z", fill=P.HAIR_BLACK, stroke=P.OUTLINE, sw=OUT)
    for sx in (-1, 1):
        s.path(f"M{fmt(sx * 150)},-128 Q{fmt(sx * 206)},-110 {fmt(sx * 214)},-40 Q{fmt(sx * 200)},-70 "
               f"{fmt(sx * 172)},-72 Z", fill=P.HAIR_BLACK, stroke=P.OUTLINE, sw=INNER)
        # ear
        s.path(f"M{fmt(sx * 162)},-30 Q{fmt(sx * 200)},-30 {fmt(sx * 198)},10 Q{fmt(sx * 192)},44 {fmt(sx * 160)},40 Z",
               fill=OSHIROI, stroke=P.OUTLINE, sw=INNER)
    # the topknot on its cord
    s.path("M-44,-268 Q-40,-318 0,-322 Q40,-318 44,-268 Z", fill=P.HAIR_BLACK, stroke=P.OUTLINE, sw=INNER)
    s.rect(-46, -276, 92, 12, fill=P.WHITE, stroke=P.OUTLINE, sw=FINE, rx=4)
    for x in (-120, -60, 0, 60, 120):
        s.path(f"M{fmt(x * 0.9)},-262 Q{fmt(x * 1.05)},-220 {fmt(x * 1.2)},-172", fill=None, stroke=P.HAIR_BLACK_LIGHT,
               sw=2.4)
    # the face, painted white
    s.path(FACE_D, fill=OSHIROI, stroke=P.OUTLINE, sw=OUT)


def draw_eyes(s: Svg) -> None:
    """The actor's own eyes, white with a dark iris, and his nose: drawn above every base, which
    paints the whole face."""
    s.path("M-6,-20 Q-16,30 -20,50 Q0,62 20,50", fill=None, stroke=P.OUTLINE, sw=FINE + 0.6)
    for sx in (-1, 1):
        s.ellipse(sx * 9, 52, 5, 3, fill=P.OUTLINE, stroke=None, opacity=0.8)
    for sx in (-1, 1):
        cx = sx * EYE_X
        d = (f"M{fmt(cx - 30)},{fmt(EYE_Y + 2)} Q{fmt(cx)},{fmt(EYE_Y - 22)} {fmt(cx + 30)},{fmt(EYE_Y + 2)} "
             f"Q{fmt(cx)},{fmt(EYE_Y + 16)} {fmt(cx - 30)},{fmt(EYE_Y + 2)} Z")
        s.path(d, fill=P.WHITE, stroke=P.OUTLINE, sw=FINE)
        s.circle(cx - sx * 4, EYE_Y - 2, 10, fill=BLACK, stroke=None)
        s.circle(cx - sx * 7, EYE_Y - 6, 3.2, fill=P.WHITE, stroke=None)


# --- bases: the ground colour and the lines ------------------------------------------------------

def _line(s: Svg, d: str, color, w):
    """A kumadori line: painted with a brush, broad in the middle. Drawn as a thick stroke with
    a thin dark edge so it reads on the white ground."""
    s.path(d, fill=None, stroke=color, sw=w)


def _taper(s: Svg, pts, w, color):
    """A brush stroke that swells and tapers: a filled shape around the centre line."""
    import math
    left, right = [], []
    n = len(pts)
    for i, (x, y) in enumerate(pts):
        a = pts[min(i + 1, n - 1)]
        b = pts[max(i - 1, 0)]
        dx, dy = a[0] - b[0], a[1] - b[1]
        ln = math.hypot(dx, dy) or 1
        t = i / (n - 1)
        half = w * (0.25 + 0.75 * math.sin(math.pi * min(1.0, t * 1.1))) / 2
        nx, ny = -dy / ln * half, dx / ln * half
        left.append((x + nx, y + ny))
        right.append((x - nx, y - ny))
    s.path(smooth_d(left + list(reversed(right)), tension=0.7), fill=color, stroke=None)


def _both(fn):
    for sx in (-1, 1):
        fn(sx)


def draw_base(s: Svg, kind: str) -> None:
    ground = TONOKO if kind == "shikan" else OSHIROI
    s.path(FACE_D, fill=ground, stroke=None)
    clip = s.clip(f'<path d="{FACE_D}"/>')
    s.open(clip=clip)
    if kind == "suji":
        # many red sinews sweeping up from the eyes and cheeks over forehead and temples
        def f(sx):
            for pts, w in (([(sx * 40, -50), (sx * 52, -110), (sx * 70, -170)], 16),
                           ([(sx * 80, -60), (sx * 104, -114), (sx * 130, -168)], 16),
                           ([(sx * 110, -40), (sx * 146, -86), (sx * 176, -130)], 14),
                           ([(sx * 60, 30), (sx * 110, 10), (sx * 168, -30)], 15),
                           ([(sx * 70, 80), (sx * 126, 50), (sx * 176, 20)], 13),
                           ([(sx * 22, -40), (sx * 16, -100), (sx * 22, -160)], 12)):
                _taper(s, pts, w, RED)
            _line(s, f"M{fmt(sx * 14)},-20 Q{fmt(sx * 26)},24 {fmt(sx * 26)},52", RED, 6)
        _both(f)
        s.path("M-40,150 Q0,188 40,150", fill=None, stroke=RED, sw=8)
    elif kind == "mukimi":
        # one light red curve by each eye and brow
        def f(sx):
            _taper(s, [(sx * 96, -30), (sx * 120, -70), (sx * 128, -118)], 12, RED_LIGHT)
            _taper(s, [(sx * 30, -96), (sx * 80, -112), (sx * 130, -104)], 10, RED_LIGHT)
        _both(f)
    elif kind == "ippon":
        def f(sx):
            _taper(s, [(sx * 70, -20), (sx * 104, -90), (sx * 140, -170)], 26, RED)
        _both(f)
        s.path("M-96,170 Q0,214 96,170", fill=None, stroke=RED, sw=10)
        s.path("M-70,196 Q0,230 70,196", fill=None, stroke=RED, sw=8)
    elif kind == "nihon":
        def f(sx):
            _taper(s, [(sx * 60, -46), (sx * 80, -110), (sx * 104, -172)], 20, RED)
            _taper(s, [(sx * 94, -30), (sx * 130, -84), (sx * 164, -150)], 20, RED)
        _both(f)
        # blue beard shading round the mouth and over the chin
        s.path("M-120,90 Q-130,200 0,240 Q130,200 120,90 Q90,150 0,160 Q-90,150 -120,90 Z", fill=BLUE, stroke=None,
               opacity=0.45)
        s.path("M-60,84 Q0,70 60,84 L60,96 Q0,86 -60,96 Z", fill=BLUE, stroke=None, opacity=0.45)
    elif kind == "saru":
        # a monkey's brow: curved red wrinkles across the forehead
        for i, y in enumerate((-136, -112, -88)):
            w = 120 - i * 18
            s.path(f"M{-w},{y + 20} Q{-w / 2},{y - 8} 0,{y + 8} Q{w / 2},{y - 8} {w},{y + 20}", fill=None, stroke=RED, sw=9)
        def f(sx):
            _taper(s, [(sx * 110, 20), (sx * 140, -20), (sx * 160, -70)], 12, RED)
        _both(f)
    elif kind == "kaen":
        # flames licking up the forehead and the cheeks, each with two tongues
        def flame(x0, y0, h, w, sx):
            tip1 = (x0 + sx * w * 0.2, y0 - h)
            tip2 = (x0 + sx * w * 0.9, y0 - h * 0.7)
            return (f"M{fmt(x0 - sx * w * 0.3)},{fmt(y0)} Q{fmt(x0 - sx * w * 0.3)},{fmt(y0 - h * 0.5)} "
                    f"{fmt(tip1[0])},{fmt(tip1[1])} Q{fmt(x0 + sx * w * 0.3)},{fmt(y0 - h * 0.55)} "
                    f"{fmt(x0 + sx * w * 0.45)},{fmt(y0 - h * 0.45)} Q{fmt(x0 + sx * w * 0.75)},{fmt(y0 - h * 0.55)} "
                    f"{fmt(tip2[0])},{fmt(tip2[1])} Q{fmt(x0 + sx * w * 0.9)},{fmt(y0 - h * 0.2)} "
                    f"{fmt(x0 + sx * w * 0.5)},{fmt(y0)} Q{fmt(x0 + sx * w * 0.1)},{fmt(y0 + h * 0.08)} "
                    f"{fmt(x0 - sx * w * 0.3)},{fmt(y0)} Z")
        def f(sx):
            s.path(flame(sx * 34, -62, 110, 60, sx), fill=RED, stroke=None)
            s.path(flame(sx * 112, -50, 120, 56, sx), fill=RED, stroke=None)
            s.path(flame(sx * 96, 96, 130, 60, sx), fill=RED, stroke=None)
        _both(f)
    elif kind == "kuge":
        # a villainous noble: indigo lines on forehead and cheeks
        def f(sx):
            _taper(s, [(sx * 36, -60), (sx * 60, -110), (sx * 96, -150)], 14, BLUE)
            _taper(s, [(sx * 100, -50), (sx * 130, -90), (sx * 150, -130)], 12, BLUE)
            _taper(s, [(sx * 60, 40), (sx * 110, 30), (sx * 160, -10)], 14, BLUE)
            _taper(s, [(sx * 80, 100), (sx * 120, 90), (sx * 156, 60)], 10, BLUE)
        _both(f)
    elif kind == "hannya":
        # indigo lines after the Noh hannya: knit over the brow, cheeks pulled to the ears
        for x in (-16, 0, 16):
            s.path(f"M{x},-150 Q{x * 1.6},-110 {x * 0.6},-70", fill=None, stroke=BLUE, sw=7)
        def f(sx):
            _taper(s, [(sx * 40, -80), (sx * 96, -120), (sx * 150, -150)], 16, BLUE)
            _taper(s, [(sx * 40, 40), (sx * 100, 60), (sx * 160, 40)], 16, BLUE)
            _taper(s, [(sx * 70, 110), (sx * 120, 120), (sx * 160, 90)], 12, BLUE)
        _both(f)
    elif kind == "cha":
        # a spirit: brown lines, the forehead shaded and blurred downward
        blur = s.linear([(0, BROWN), (1, BROWN)], opacity=[0.75, 0.0])
        s.rect(-200, -170, 400, 110, fill=blur, stroke=None)
        def f(sx):
            _taper(s, [(sx * 50, -30), (sx * 90, -70), (sx * 140, -110)], 14, BROWN)
            _taper(s, [(sx * 60, 40), (sx * 110, 20), (sx * 166, -20)], 14, BROWN)
            _taper(s, [(sx * 50, 100), (sx * 110, 100), (sx * 160, 60)], 12, BROWN)
        _both(f)
    elif kind == "shikan":
        # red lines on a pale flesh ground
        def f(sx):
            _taper(s, [(sx * 50, -54), (sx * 70, -110), (sx * 90, -164)], 14, RED)
            _taper(s, [(sx * 90, -40), (sx * 124, -90), (sx * 150, -140)], 14, RED)
            _taper(s, [(sx * 80, 50), (sx * 126, 20), (sx * 164, -20)], 12, RED)
        _both(f)
    elif kind == "namazu":
        # a catfish's whiskers curling from under the nose
        def f(sx):
            s.path(f"M{fmt(sx * 16)},74 Q{fmt(sx * 80)},64 {fmt(sx * 120)},100 Q{fmt(sx * 150)},130 {fmt(sx * 130)},160",
                   fill=None, stroke=BLACK, sw=7)
            s.path(f"M{fmt(sx * 20)},84 Q{fmt(sx * 70)},90 {fmt(sx * 100)},130 Q{fmt(sx * 116)},160 {fmt(sx * 96)},180",
                   fill=None, stroke=BLACK, sw=5)
            s.circle(sx * 110, 40, 6, fill=BLACK, stroke=None)
            s.circle(sx * 130, 56, 5, fill=BLACK, stroke=None)
        _both(f)
    else:
        raise ValueError(kind)
    s.close()


# --- eye make-up: rims, corner lines, brows ------------------------------------------------------

def _rim(s: Svg, sx, color, up=10.0, w=9.0, corner=40.0):
    """A coloured rim round the eye whose outer corner sweeps up by `up`."""
    cx = sx * EYE_X
    s.path(f"M{fmt(cx - sx * 36)},{fmt(EYE_Y + 4)} Q{fmt(cx)},{fmt(EYE_Y + 24)} {fmt(cx + sx * 36)},{fmt(EYE_Y + 2)} "
           f"L{fmt(cx + sx * (36 + corner))},{fmt(EYE_Y - up - 10)}", fill=None, stroke=color, sw=w)
    s.path(f"M{fmt(cx - sx * 36)},{fmt(EYE_Y + 2)} Q{fmt(cx)},{fmt(EYE_Y - 30)} {fmt(cx + sx * 36)},{fmt(EYE_Y - 2)} "
           f"L{fmt(cx + sx * (36 + corner))},{fmt(EYE_Y - up - 16)}", fill=None, stroke=color, sw=w)


def _liner(s: Svg, sx, up=6.0, w=5.0):
    cx = sx * EYE_X
    s.path(f"M{fmt(cx - sx * 32)},{fmt(EYE_Y + 2)} Q{fmt(cx)},{fmt(EYE_Y - 26)} {fmt(cx + sx * 32)},{fmt(EYE_Y)} "
           f"L{fmt(cx + sx * 48)},{fmt(EYE_Y - up - 6)}", fill=None, stroke=BLACK, sw=w)


def _brow(s: Svg, sx, lift=0.0, w=12.0, color=BLACK, y=-96.0):
    _taper(s, [(sx * 22, y + 14), (sx * 64, y - 8 - lift * 0.5), (sx * 118, y - 20 - lift)], w * 2, color)


def draw_eye_makeup(s: Svg, kind: str) -> None:
    for sx in (-1, 1):
        if kind == "suji":          # red rims, corners swept up, fierce brows
            _rim(s, sx, RED, up=26, corner=46)
            _liner(s, sx, up=22)
            _brow(s, sx, lift=40, w=14)
        elif kind == "mukimi":      # a red line drawn out from the outer corner
            _liner(s, sx, up=10)
            cx = sx * EYE_X
            _taper(s, [(cx + sx * 30, EYE_Y), (cx + sx * 60, EYE_Y - 12), (cx + sx * 86, EYE_Y - 30)], 10, RED)
            _brow(s, sx, lift=16, w=10)
        elif kind == "ippon":
            _rim(s, sx, RED, up=12, corner=30)
            _liner(s, sx, up=10)
            _brow(s, sx, lift=30, w=13)
        elif kind == "nihon":       # black at the corners
            _liner(s, sx, up=14, w=7)
            cx = sx * EYE_X
            s.path(f"M{fmt(cx + sx * 26)},{fmt(EYE_Y - 8)} L{fmt(cx + sx * 56)},{fmt(EYE_Y - 26)} L{fmt(cx + sx * 40)},"
                   f"{fmt(EYE_Y + 8)} Z", fill=BLACK, stroke=None)
            s.path(f"M{fmt(cx - sx * 26)},{fmt(EYE_Y - 4)} L{fmt(cx - sx * 44)},{fmt(EYE_Y + 8)} L{fmt(cx - sx * 24)},"
                   f"{fmt(EYE_Y + 8)} Z", fill=BLACK, stroke=None)
            _brow(s, sx, lift=34, w=14)
        elif kind == "saru":        # red all round the eyes, like a monkey's
            s.ellipse(sx * EYE_X, EYE_Y, 50, 34, fill=RED, stroke=None)
            _liner(s, sx, up=4)
            _brow(s, sx, lift=6, w=9, y=-84)
        elif kind == "kaen":
            _rim(s, sx, RED, up=20, corner=40)
            _liner(s, sx, up=18)
            _brow(s, sx, lift=44, w=13)
        elif kind == "kuge":        # indigo rims
            _rim(s, sx, BLUE, up=10, corner=30)
            _liner(s, sx, up=8)
            # a noble's high painted brows
            s.ellipse(sx * 60, -116, 26, 11, fill=BLACK, stroke=None, opacity=0.85)
        elif kind == "hannya":
            _rim(s, sx, BLUE, up=4, corner=24, w=10)
            _liner(s, sx, up=2)
            _brow(s, sx, lift=-22, w=12, color=BLUE, y=-100)
        elif kind == "cha":         # a brown line that rises and then drops; false brows
            cx = sx * EYE_X
            s.path(f"M{fmt(cx - sx * 40)},{fmt(EYE_Y + 6)} Q{fmt(cx)},{fmt(EYE_Y - 60)} {fmt(cx + sx * 56)},{fmt(EYE_Y + 20)}",
                   fill=None, stroke=BROWN, sw=11)
            _liner(s, sx, up=0)
            _brow(s, sx, lift=10, w=12, color=BROWN, y=-112)
        elif kind == "shikan":
            _rim(s, sx, RED, up=16, corner=36)
            _liner(s, sx, up=14)
            _brow(s, sx, lift=26, w=12)
        elif kind == "namazu":      # black rims, comic round brows
            s.ellipse(sx * EYE_X, EYE_Y - 2, 42, 26, fill=None, stroke=BLACK, sw=8)
            s.path(f"M{fmt(sx * 30)},-86 Q{fmt(sx * 66)},-126 {fmt(sx * 104)},-86", fill=None, stroke=BLACK, sw=12)
        else:
            raise ValueError(kind)


# --- mouths ---------------------------------------------------------------------------------------

def draw_mouth(s: Svg, kind: str) -> None:
    y = MOUTH_Y
    if kind == "suji":              # red lips, corners pulled down
        s.path(f"M-46,{y + 14} Q-20,{y - 14} 0,{y - 6} Q20,{y - 14} 46,{y + 14} Q20,{y + 10} 0,{y + 14} Q-20,{y + 10} -46,{y + 14} Z",
               fill=RED, stroke=P.OUTLINE, sw=FINE)
    elif kind in ("mukimi", "ippon", "saru", "kaen", "shikan"):
        wid = {"mukimi": 30, "ippon": 40, "saru": 36, "kaen": 42, "shikan": 36}[kind]
        down = {"mukimi": 0, "ippon": 8, "saru": -4, "kaen": 10, "shikan": 6}[kind]
        s.path(f"M{-wid},{y + down} Q-14,{y - 12} 0,{y - 6} Q14,{y - 12} {wid},{y + down} Q0,{y + 18} {-wid},{y + down} Z",
               fill=RED, stroke=P.OUTLINE, sw=FINE)
        s.path(f"M{-wid + 4},{y + down * 0.6} Q0,{y + 4} {wid - 4},{y + down * 0.6}", fill=None, stroke=P.OUTLINE, sw=FINE)
    elif kind == "nihon":           # black inside the lips
        s.path(f"M-44,{y + 8} Q0,{y - 16} 44,{y + 8} Q0,{y + 24} -44,{y + 8} Z", fill=RED, stroke=P.OUTLINE, sw=FINE)
        s.path(f"M-34,{y + 6} Q0,{y - 6} 34,{y + 6} Q0,{y + 14} -34,{y + 6} Z", fill=BLACK, stroke=None)
    elif kind == "kuge":            # dark lips with the red tongue shown
        s.path(f"M-42,{y + 4} Q0,{y - 16} 42,{y + 4} Q0,{y + 30} -42,{y + 4} Z", fill="#3c2a40", stroke=P.OUTLINE, sw=FINE)
        s.path(f"M-16,{y + 6} Q0,{y + 40} 16,{y + 6} Z", fill=P.BENI, stroke=P.OUTLINE, sw=FINE)
    elif kind == "hannya":          # wide, fanged
        s.path(f"M-92,{y - 6} Q0,{y - 20} 92,{y - 6} Q50,{y + 50} 0,{y + 52} Q-50,{y + 50} -92,{y - 6} Z", fill=BLUE,
               stroke=P.OUTLINE, sw=INNER)
        s.path(f"M-76,{y} Q0,{y - 10} 76,{y} Q40,{y + 38} 0,{y + 40} Q-40,{y + 38} -76,{y} Z", fill="#4a1820", stroke=None)
        for sx in (-1, 1):
            s.path(f"M{fmt(sx * 40)},{y - 4} L{fmt(sx * 48)},{y + 22} L{fmt(sx * 56)},{y - 4} Z", fill=P.WHITE,
                   stroke=P.OUTLINE, sw=1.6)
            s.path(f"M{fmt(sx * 30)},{y + 38} L{fmt(sx * 36)},{y + 18} L{fmt(sx * 44)},{y + 37} Z", fill=P.WHITE,
                   stroke=P.OUTLINE, sw=1.6)
    elif kind == "cha":             # drawn torn wide toward the ears
        s.path(f"M-44,{y} Q0,{y - 14} 44,{y} Q0,{y + 22} -44,{y} Z", fill=BROWN, stroke=P.OUTLINE, sw=FINE)
        for sx in (-1, 1):
            _taper(s, [(sx * 40, y), (sx * 90, y - 16), (sx * 140, y - 50)], 10, BROWN)
    elif kind == "namazu":          # whiskers from the mouth corners
        s.path(f"M-30,{y} Q0,{y - 10} 30,{y} Q0,{y + 16} -30,{y} Z", fill=RED, stroke=P.OUTLINE, sw=FINE)
        for sx in (-1, 1):
            s.path(f"M{fmt(sx * 30)},{y + 2} Q{fmt(sx * 70)},{y + 10} {fmt(sx * 80)},{y + 50} Q{fmt(sx * 84)},{y + 80} "
                   f"{fmt(sx * 60)},{y + 96}", fill=None, stroke=BLACK, sw=6)
    else:
        raise ValueError(kind)


@dataclass
class Pattern:
    key: str
    name_jp: str
    name_en: str


# The eleven faces of the kumadori game, in their order (face number = position + 1).
PATTERNS = [
    Pattern("suji", "筋隈（すじぐま）", "Sujiguma (sinew lines)"),
    Pattern("mukimi", "むきみ隈（むきみぐま）", "Mukimiguma (clam flesh)"),
    Pattern("ippon", "一本隈（いっぽんぐま）", "Ippon-guma (one line)"),
    Pattern("nihon", "二本隈（にほんぐま）", "Nihon-guma (two lines)"),
    Pattern("saru", "猿隈（さるぐま）", "Saruguma (monkey)"),
    Pattern("kaen", "火焔隈（かえんぐま）", "Kaen-guma (flame)"),
    Pattern("kuge", "公家荒（くげあれ）", "Kugeare (noble rough)"),
    Pattern("hannya", "般若隈（はんにゃぐま）", "Hannya-guma"),
    Pattern("cha", "茶隈（ちゃぐま）", "Chaguma (brown)"),
    Pattern("shikan", "芝翫筋（しかんすじ）", "Shikan-suji"),
    Pattern("namazu", "鯰隈（なまずぐま）", "Namazu-guma (catfish)"),
]

PART_LETTERS = ("b", "e", "m")   # in drawing order, with the eyes between "e" and "m"


def draw_part(s: Svg, p: Pattern, part: str) -> None:
    {"b": draw_base, "e": draw_eye_makeup, "m": draw_mouth}[part](s, p.key)


def _boxed(fn) -> Svg:
    s = Svg(BOX_W, BOX_H)
    s.open(transform=f"translate({fmt(BOX_W / 2)} {fmt(BOX_H / 2)})")
    fn(s)
    s.close()
    return s


def part_picture(p: Pattern, part: str) -> Svg:
    return _boxed(lambda s: draw_part(s, p, part))


def head_picture() -> Svg:
    return _boxed(draw_head)


def eyes_picture() -> Svg:
    return _boxed(draw_eyes)


def whole(s: Svg, p: Pattern | None, cx, cy, k, parts=None) -> None:
    """The head with a pattern (or with the given variant of each part) at (cx, cy)."""
    parts = parts or {}
    s.open(transform=f"translate({fmt(cx)} {fmt(cy)}) scale({fmt(k)})")
    draw_head(s)
    for letter in PART_LETTERS:
        q = parts.get(letter, p)
        if letter == "m":
            draw_eyes(s)
        if q is not None:
            draw_part(s, q, letter)
    s.close()
