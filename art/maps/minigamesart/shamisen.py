"""The shamisen of the melody game, in the layers the game moves together: the wooden neck,
head and body ("dou"), the strings ("gen"), what lies over the strings (bridge, plectrum,
the highlight) and the panel that marks the nine note zones.

The instrument stands upright and is far taller than the screen: the game pans from its head
down to its body and back to the middle of the neck, where the nine zones lie. Long plain
pieces (the neck, the strings) are drawn short and stretched by their map objects, which keeps
every picture small.
"""

from __future__ import annotations

from hubart import palette as P
from hubart.svg import Svg, fmt, rrect_d, smooth_d

from . import layout as L

WOOD = "#6e2e22"          # the red-brown of a shitan neck
WOOD_DARK = "#4f1f17"
WOOD_LIGHT = "#93483a"
SKIN = "#f4ead2"
SKIN_SHADE = "#e4d6b6"
SILK = "#f6e7ae"          # yellowed silk strings
SILK_SHADE = "#c9ae62"

NECK_PIC = (L.NECK_W + 12, 256)     # stretched along the neck
STRING_PIC = (14, 256)
# A single string is drawn with room beside it: the game blurs it sideways while it sounds
# (up to 20 pixels), and a blur spreads only inside its picture.
STRING_MARGIN = 24
ALL_STRINGS_W = L.STRING_X[2] - L.STRING_X[0] + 14


def neck() -> Svg:
    w, h = NECK_PIC
    s = Svg(w, h)
    s.rect(6, -4, w - 12, h + 8, fill=WOOD, stroke=P.OUTLINE, sw=6)
    s.rect(18, -4, 26, h + 8, fill=WOOD_LIGHT, stroke=None, opacity=0.8)
    s.rect(w - 44, -4, 22, h + 8, fill=WOOD_DARK, stroke=None, opacity=0.7)
    for x in (80, 150, 210, 290):
        s.line(x, -4, x, h + 4, stroke=WOOD_DARK, sw=2, opacity=0.45)
    # the fingerboard's edge lines
    for x in (6, w - 6):
        s.line(x, -4, x, h + 4, stroke=P.OUTLINE, sw=6)
    return s


def head() -> Svg:
    """The head (tenjin) bent back a little, three pegs (itomaki) through it, and the upper
    nut where the strings start; the first string passes beside the nut over the sawari."""
    w, h = 760, L.NUT_Y - L.HEAD_TOP + 40
    s = Svg(w, h)
    cx = w / 2
    top = 10
    nut = h - 40
    body = (f"M{fmt(cx - L.NECK_W / 2)},{fmt(h)} L{fmt(cx - L.NECK_W / 2)},{fmt(top + 200)} "
            f"Q{fmt(cx - L.NECK_W / 2)},{fmt(top)} {fmt(cx)},{fmt(top)} Q{fmt(cx + L.NECK_W / 2)},{fmt(top)} "
            f"{fmt(cx + L.NECK_W / 2)},{fmt(top + 200)} L{fmt(cx + L.NECK_W / 2)},{fmt(h)} Z")
    # three pegs through the head, the first and third turned from the left, the second from
    # the right: a tapered shaft with an ivory ring and knob
    pegs = ((top + 150, -1), (top + 290, 1), (top + 430, -1))
    for y, side in pegs:
        knob = cx + side * (L.NECK_W / 2 + 150)
        far = cx - side * (L.NECK_W / 2 + 40)
        s.path(f"M{fmt(far)},{fmt(y - 12)} L{fmt(knob - side * 40)},{fmt(y - 24)} L{fmt(knob - side * 40)},{fmt(y + 24)} "
               f"L{fmt(far)},{fmt(y + 12)} Z", fill=P.SUMI, stroke=P.OUTLINE, sw=5)
        s.rect(min(knob, knob - side * 46), y - 28, 46, 56, fill="#efe3c4", stroke=P.OUTLINE, sw=4, rx=10)
        s.circle(knob, y, 26, fill=P.SUMI, stroke=P.OUTLINE, sw=5)
        s.circle(knob + side * -6, y - 8, 7, fill=P.SUMI_LIGHT, stroke=None)
    s.path(body, fill=WOOD, stroke=P.OUTLINE, sw=6)
    s.path(f"M{fmt(cx - L.NECK_W / 2 + 14)},{fmt(h)} L{fmt(cx - L.NECK_W / 2 + 14)},{fmt(top + 210)} "
           f"Q{fmt(cx - L.NECK_W / 2 + 20)},{fmt(top + 40)} {fmt(cx)},{fmt(top + 26)}", fill=None, stroke=WOOD_LIGHT,
           sw=18, opacity=0.8)
    # the pegs' near ends through the head
    for y, side in pegs:
        s.circle(cx + side * (L.NECK_W / 2 - 30), y, 20, fill=P.SUMI, stroke=P.OUTLINE, sw=4)
    # the gold ring where head and neck join
    s.rect(cx - L.NECK_W / 2 - 6, nut - 150, L.NECK_W + 12, 30, fill=P.GOLD, stroke=P.OUTLINE, sw=5, rx=6)
    # the upper nut (kamigoma) under the second and third strings
    x2, x3 = L.STRING_X[1] - L.SHAMISEN_X + cx, L.STRING_X[2] - L.SHAMISEN_X + cx
    s.rect(x2 - 30, nut - 8, x3 - x2 + 60, 22, fill="#f2e6c6", stroke=P.OUTLINE, sw=4, rx=6)
    # the sawari: the first string lies on a little ridge that makes it buzz
    x1 = L.STRING_X[0] - L.SHAMISEN_X + cx
    s.path(f"M{fmt(x1 - 28)},{fmt(nut + 14)} Q{fmt(x1)},{fmt(nut - 10)} {fmt(x1 + 28)},{fmt(nut + 14)} Z",
           fill=WOOD_DARK, stroke=P.OUTLINE, sw=4)
    return s


def body() -> Svg:
    """The body (dou): a wooden frame with skin stretched over it, the crescent of leather where
    the plectrum strikes (bachikawa), and the cord where the strings are tied at the bottom."""
    w, h = L.BODY_W + 20, L.TAIL_Y - L.BODY_TOP + 120
    s = Svg(w, h)
    x0, y0, bw, bh = 10, 10, L.BODY_W, L.BODY_BOTTOM - L.BODY_TOP
    frame = smooth_d([(x0 + 60, y0), (x0 + bw - 60, y0), (x0 + bw, y0 + 60), (x0 + bw + 6, y0 + bh / 2),
                      (x0 + bw, y0 + bh - 60), (x0 + bw - 60, y0 + bh), (x0 + 60, y0 + bh), (x0, y0 + bh - 60),
                      (x0 - 6, y0 + bh / 2), (x0, y0 + 60)], tension=0.5)
    s.path(frame, fill=WOOD, stroke=P.OUTLINE, sw=7)
    inset = 40
    skin = smooth_d([(x0 + inset + 40, y0 + inset), (x0 + bw - inset - 40, y0 + inset),
                     (x0 + bw - inset, y0 + inset + 40), (x0 + bw - inset + 4, y0 + bh / 2),
                     (x0 + bw - inset, y0 + bh - inset - 40), (x0 + bw - inset - 40, y0 + bh - inset),
                     (x0 + inset + 40, y0 + bh - inset), (x0 + inset, y0 + bh - inset - 40),
                     (x0 + inset - 4, y0 + bh / 2), (x0 + inset, y0 + inset + 40)], tension=0.5)
    s.path(skin, fill=SKIN, stroke=P.OUTLINE, sw=5)
    s.ellipse(w / 2 + 160, y0 + bh / 2 + 120, 160, 220, fill=SKIN_SHADE, stroke=None, opacity=0.6)
    # the bachikawa, a half moon of leather where the plectrum lands
    cx = w / 2
    s.path(f"M{fmt(cx - 230)},{fmt(y0 + inset + 2)} Q{fmt(cx)},{fmt(y0 + inset + 300)} {fmt(cx + 230)},{fmt(y0 + inset + 2)} Z",
           fill="#d8c79c", stroke=P.OUTLINE, sw=4)
    # the neck runs through the body and ends in a tail under the cord
    s.rect(cx - 50, y0 + bh - 8, 100, 60, fill=WOOD_DARK, stroke=P.OUTLINE, sw=5, rx=10)
    tail = L.TAIL_Y - L.BODY_TOP + 10
    s.path(f"M{fmt(cx - 130)},{fmt(tail)} Q{fmt(cx)},{fmt(tail + 40)} {fmt(cx + 130)},{fmt(tail)}", fill=None,
           stroke=P.VERMILION, sw=16)
    s.path(f"M{fmt(cx - 130)},{fmt(tail)} Q{fmt(cx)},{fmt(tail + 40)} {fmt(cx + 130)},{fmt(tail)}", fill=None,
           stroke=P.OUTLINE, sw=3)
    for k in (-1, 1):
        s.path(f"M{fmt(cx + k * 40)},{fmt(tail + 14)} q{fmt(k * 10)},50 {fmt(k * 30)},80", fill=None,
               stroke=P.VERMILION, sw=10)
    return s


def string_piece() -> Svg:
    w, h = STRING_PIC
    m = STRING_MARGIN
    s = Svg(w + 2 * m, h)
    s.rect(m + 2, -2, w - 4, h + 4, fill=SILK, stroke=P.OUTLINE, sw=2.4)
    s.rect(m + w / 2 + 1, -2, 2, h + 4, fill=SILK_SHADE, stroke=None)
    return s


def all_strings() -> Svg:
    """The three strings together, shown while the camera pans along the whole instrument."""
    w, h = ALL_STRINGS_W, 256
    s = Svg(w, h)
    for x in L.STRING_X:
        x = x - L.STRING_X[0] + 7
        s.rect(x - 5, -2, 10, h + 4, fill=SILK, stroke=P.OUTLINE, sw=2.4)
    return s


def bridge() -> Svg:
    """The bridge (koma) that lifts the strings off the skin."""
    w, h = ALL_STRINGS_W + 80, 60
    s = Svg(w, h)
    s.path(f"M6,{h - 6} L30,8 L{w - 30},8 L{w - 6},{h - 6} Z", fill="#efe0b8", stroke=P.OUTLINE, sw=4)
    s.rect(30, 8, w - 60, 10, fill=P.WHITE, stroke=None, opacity=0.5)
    for x in L.STRING_X:
        s.circle(x - L.STRING_X[0] + 40, 10, 6, fill=P.OUTLINE, stroke=None)
    return s


def bachi(w=300, h=400) -> Svg:
    """The plectrum, lying tilted on the skin: a broad blade like a ginkgo leaf, its edge
    straight and sharp, on a short handle."""
    s = Svg(w, h)
    s.open(transform=f"rotate(24 {fmt(w / 2)} {fmt(h / 2)})")
    cx, top = w / 2, 40
    s.path(f"M{fmt(cx - 22)},{fmt(h - 30)} L{fmt(cx - 30)},{fmt(top + 150)} L{fmt(cx + 30)},{fmt(top + 150)} "
           f"L{fmt(cx + 22)},{fmt(h - 30)} Q{fmt(cx)},{fmt(h - 20)} {fmt(cx - 22)},{fmt(h - 30)} Z", fill=P.HINOKI_DARK,
           stroke=P.OUTLINE, sw=4)
    s.path(f"M{fmt(cx - 30)},{fmt(top + 156)} L{fmt(cx - 110)},{fmt(top)} Q{fmt(cx)},{fmt(top + 12)} {fmt(cx + 110)},{fmt(top)} "
           f"L{fmt(cx + 30)},{fmt(top + 156)} Z", fill="#f1e4c4", stroke=P.OUTLINE, sw=4.5)
    s.path(f"M{fmt(cx - 18)},{fmt(top + 140)} L{fmt(cx - 88)},{fmt(top + 10)}", fill=None, stroke=P.WHITE, sw=6,
           opacity=0.8)
    s.rect(cx - 32, top + 150, 64, 14, fill=P.SUMI, stroke=P.OUTLINE, sw=3, rx=4)
    s.close()
    return s


def glow() -> Svg:
    """The highlight on a played note: a warm glow around the spot on the string."""
    w, h = L.ZONE[0] + 80, L.ZONE[1]
    s = Svg(w, h)
    g = s.radial([(0, P.GOLD_LIGHT, 0.95), (0.45, P.GOLD, 0.6), (1, P.GOLD, 0)])
    s.ellipse(w / 2, h / 2, w / 2, h / 2, fill=g, stroke=None)
    s.circle(w / 2, h / 2, 26, fill=P.WHITE, stroke=P.GOLD_DARK, sw=4, opacity=0.9)
    return s


def panel() -> Svg:
    """Marks of the nine note zones over the neck: a ring on each string at each row, the rows
    set off in bands, so that the player sees where to tap."""
    x0 = L.SHAMISEN_X - L.NECK_W / 2 - 20
    y0 = L.ROW_Y[0] - L.ZONE[1] / 2 - 10
    w = L.NECK_W + 40
    h = L.ROW_Y[2] - L.ROW_Y[0] + L.ZONE[1] + 20
    s = Svg(w, h)
    for i, y in enumerate(L.ROW_Y):
        yy = y - y0
        s.path(rrect_d(6, yy - L.ZONE[1] / 2 + 14, w - 12, L.ZONE[1] - 28, 30), fill=P.WASHI, stroke=P.GOLD,
               sw=4, opacity=0.16 if i % 2 == 0 else 0.08)
        for x in L.STRING_X:
            xx = x - x0
            s.circle(xx, yy, 34, fill=None, stroke=P.GOLD_LIGHT, sw=6, opacity=0.9)
            s.circle(xx, yy, 34, fill=None, stroke=P.OUTLINE, sw=2, opacity=0.8)
            s.circle(xx, yy, 9, fill=P.GOLD, stroke=P.OUTLINE, sw=2)
        # little dots between the rows, like a shamisen player's position marks
        for k in range(1, 4):
            s.circle(12, yy - L.ZONE[1] / 2 + k * L.ZONE[1] / 4, 4, fill=P.GOLD_LIGHT, stroke=None, opacity=0.7)
    return s


def backdrop() -> Svg:
    """The wall behind the instrument: washi with a hemp-leaf pattern, a vermilion band at the
    top and the purple of the Bunraku curtain at the bottom."""
    from hubart.draw_menus import asanoha
    w, h = L.BG
    s = Svg(w, h)
    s.rect(0, 0, w, h, fill=P.WASHI, stroke=None)
    s.rect(0, 0, w, h, fill=asanoha(s, P.WASHI_SHADE, 48, 0.9), stroke=None)
    by = L.BLEED_Y + 1180
    s.rect(0, by, w, h - by, fill=P.MURASAKI, stroke=None)
    s.rect(0, by, w, 10, fill=P.GOLD, stroke=None)
    s.line(0, by, w, by, stroke=P.OUTLINE, sw=3)
    for i in range(0, w, 60):
        s.circle(i + 30, by + 60, 14, fill=None, stroke=P.GOLD_LIGHT, sw=3, opacity=0.6)
    return s


def illustration(w=520, h=560) -> Svg:
    """The whole instrument with its plectrum, for the start screen."""
    s = Svg(w, h)
    s.open(transform=f"rotate(-28 {fmt(w / 2)} {fmt(h / 2)})")
    cx = w / 2
    s.rect(cx - 16, 10, 32, h - 200, fill=WOOD, stroke=P.OUTLINE, sw=4, rx=6)
    s.path(rrect_d(cx - 28, 0, 56, 60, 20), fill=WOOD, stroke=P.OUTLINE, sw=4)
    for y, side in ((14, -1), (30, 1), (46, -1)):
        s.path(rrect_d(cx - 60 if side < 0 else cx, y - 5, 60, 10, 5), fill=P.SUMI, stroke=P.OUTLINE, sw=2.4)
    by = h - 240
    s.path(rrect_d(cx - 95, by, 190, 200, 40), fill=WOOD, stroke=P.OUTLINE, sw=5)
    s.path(rrect_d(cx - 78, by + 16, 156, 168, 32), fill=SKIN, stroke=P.OUTLINE, sw=3.5)
    s.path(f"M{fmt(cx - 60)},{fmt(by + 17)} Q{fmt(cx)},{fmt(by + 90)} {fmt(cx + 60)},{fmt(by + 17)} Z", fill="#d8c79c",
           stroke=P.OUTLINE, sw=2.4)
    for dx in (-8, 0, 8):
        s.line(cx + dx, 60, cx + dx, by + 176, stroke=SILK, sw=2.4)
    s.rect(cx - 20, by + 140, 40, 10, fill="#efe0b8", stroke=P.OUTLINE, sw=2)
    s.path(f"M{fmt(cx - 30)},{fmt(by + 206)} Q{fmt(cx)},{fmt(by + 220)} {fmt(cx + 30)},{fmt(by + 206)}", fill=None,
           stroke=P.VERMILION, sw=6)
    s.close()
    s.open(transform=f"translate({fmt(w - 230)} {fmt(h - 330)}) scale(0.5)")
    s.raw(_inner(bachi()))
    s.close()
    return s


def _inner(svg: Svg) -> str:
    """The body of another picture, to draw it inside this one."""
    return "".join(svg.body)
