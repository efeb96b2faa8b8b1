"""The four rooms of the hub, as they stand before any furniture is bought.

Each room fills every screen: a ceiling, a back wall down to WALL_FLOOR and a floor of boards
below it, bleeding past the content area (BLEED_BOX) as far as a tall phone or a tablet shows.
The parts under the top bar and the strips are painted too, because the introduction stage
shows the home room with other controls around it. Doorways near the left and right edges of
the content area are where the hero leaves and enters (markers "el" and "er").

The rooms wait ROOM_PITCH apart and slide by it, so a room's picture is that wide and a
little more: its right edge lies on the left edge of whichever room slides in beside it. At
both edges every room draws the same post (SEAM_X), down through its floor as a threshold,
so that during a switch the two rooms meet as one house, wall to wall.
"""

from __future__ import annotations

import math

from . import layout as L
from . import palette as P
from .svg import LW, LW_FINE, LW_IN, Svg, darker, fmt, lighter, rrect_d, smooth_d

WF = L.WALL_FLOOR
X0, Y0 = L.BLEED_BOX[0], L.BLEED_BOX[1]
X1, Y1 = X0 + L.BLEED_BOX[2], Y0 + L.BLEED_BOX[3]
SEAM_HALF = 13          # half the width of the post between two rooms


# --- building blocks ---------------------------------------------------------------------

def room_svg() -> Svg:
    """A room's picture: the content area and its bleed, drawn in content coordinates."""
    return Svg(X1 - X0, Y1 - Y0, X0, Y0)


def ceiling(s: Svg, color=P.BEAM, boards=P.BEAM_DARK, beam_y=170):
    s.rect(X0, Y0, X1 - X0, beam_y - Y0, fill=color, stroke=None)
    for x in range(-150, X1 + 1, 75):
        s.line(x, Y0, x, beam_y - 20, stroke=boards, sw=3)
    s.rect(X0 - 10, beam_y - 24, X1 - X0 + 20, 30, fill=P.BEAM_DARK, stroke=P.OUTLINE, sw=3)
    s.rect(X0, beam_y - 24, X1 - X0, 6, fill=lighter(P.BEAM_DARK, 0.2), stroke=None)


def wall(s: Svg, top, color=P.PLASTER, shade=P.PLASTER_SHADE):
    s.rect(X0, top, X1 - X0, WF - top, fill=color, stroke=None)
    # a soft shade under the beam and specks of straw in the earthen plaster
    s.rect(X0, top, X1 - X0, 40, fill=shade, stroke=None, opacity=0.6)
    for i in range(80):
        x = X0 + (i * 137) % (X1 - X0)
        y = top + 50 + (i * 71) % max(1, (WF - top - 60))
        s.line(x, y, x + 7, y + 2, stroke=shade, sw=2)


def pillar(s: Svg, x, w=26, top=0, bottom=WF + 8, color=P.HINOKI_DARK):
    s.rect(x, top, w, bottom - top, fill=color, stroke=P.OUTLINE, sw=3)
    s.line(x + w * 0.3, top + 10, x + w * 0.3, bottom - 10, stroke=lighter(color, 0.3), sw=2)


def floor_boards(s: Svg, color=P.FLOOR, dark=P.FLOOR_DARK, top=WF):
    s.rect(X0, top, X1 - X0, Y1 - top, fill=color, stroke=None)
    # planks run left to right; rows widen toward the viewer
    y, h = top, 26.0
    row = 0
    while y < Y1:
        s.line(X0, y, X1, y, stroke=dark, sw=2.4)
        off = (row * 173) % 240
        for x in range(-480 + off, X1, 240):
            s.line(x, y, x, y + h, stroke=dark, sw=2)
        y += h
        h *= 1.09
        row += 1
    # baseboard
    s.rect(X0 - 10, top - 8, X1 - X0 + 20, 16, fill=P.BEAM, stroke=P.OUTLINE, sw=3)


def seam_posts(s: Svg):
    """The post where this room meets its neighbours, the same at both edges of every room,
    from the ceiling to the floor and on across the floor as a threshold board. Its outline
    shows only on the side of the room that draws it: the other side is the neighbour's."""
    for centre in (L.SEAM_X, L.SEAM_X - L.ROOM_PITCH):
        a, b = centre - SEAM_HALF, centre + SEAM_HALF
        s.rect(a, Y0, b - a, WF + 8 - Y0, fill=P.BEAM_DARK, stroke=None)
        s.rect(a - 4, WF + 8, b - a + 8, Y1 - WF - 8, fill=P.HINOKI_DARK, stroke=None)
        s.rect(a - 4, WF + 2, b - a + 8, 8, fill=P.BEAM, stroke=None)
        inner = a if centre > 0 else b
        s.line(inner, Y0, inner, WF + 2, stroke=P.OUTLINE, sw=3)
        s.line(inner - 4 if centre > 0 else inner + 4, WF + 2, inner - 4 if centre > 0 else inner + 4, Y1,
               stroke=P.OUTLINE, sw=3)
        s.line(centre - 4, Y0, centre - 4, WF, stroke=lighter(P.BEAM_DARK, 0.25), sw=3)


def doorway(s: Svg, side: str, curtain=None):
    """An opening at the left or right edge with a short noren or a full curtain."""
    w = 64
    x = 0 if side == "left" else L.W - w
    s.rect(x, L.BEAM_Y + 6, w, WF - L.BEAM_Y, fill=darker(P.BEAM_DARK, 0.7), stroke=P.OUTLINE, sw=3)
    edge = x + w if side == "left" else x
    s.rect(edge - 10 if side == "left" else edge, L.BEAM_Y, 10, WF - L.BEAM_Y + 6, fill=P.HINOKI_DARK, stroke=P.OUTLINE, sw=3)
    if curtain:
        curtain(s, x, L.BEAM_Y + 8, w, WF - L.BEAM_Y - 8)


def noren(colors, text_col=P.WHITE, length=0.45):
    def draw(s: Svg, x, y, w, h):
        hh = h * length
        n = len(colors)
        for i, c in enumerate(colors):
            s.rect(x + i * w / n, y, w / n, hh, fill=c, stroke=P.OUTLINE, sw=2.4)
        s.rect(x - 2, y - 6, w + 4, 10, fill=P.BEAM_DARK, stroke=P.OUTLINE, sw=2.4)
    return draw


def joshiki_curtain(s: Svg, x, y, w, h, stripes=(P.SUMI, P.KAKI, P.MOEGI), folds=True):
    n = 0
    sw_ = w / 6
    for i in range(6):
        c = stripes[i % 3]
        s.rect(x + i * sw_, y, sw_, h, fill=c, stroke=None)
        n += 1
    if folds:
        for i in range(1, 12):
            fx = x + i * w / 12
            s.line(fx, y + 6, fx, y + h - 6, stroke=P.OUTLINE, sw=1.4, opacity=0.35)
    s.rect(x, y, w, h, fill=None, stroke=P.OUTLINE, sw=3)


def shoji(s: Svg, x, y, w, h, glow=True):
    s.rect(x - 8, y - 8, w + 16, h + 16, fill=P.HINOKI_DARK, stroke=P.OUTLINE, sw=3)
    s.rect(x, y, w, h, fill=P.WHITE if glow else P.WASHI, stroke=P.OUTLINE, sw=2.4)
    if glow:  # daylight through the paper, brightest at the top
        s.rect(x, y, w, h * 0.45, fill="#fff6d8", stroke=None)
    cols, rows = 4, 5
    for i in range(1, cols):
        s.line(x + i * w / cols, y, x + i * w / cols, y + h, stroke=P.HINOKI_DARK, sw=3)
    for j in range(1, rows):
        s.line(x, y + j * h / rows, x + w, y + j * h / rows, stroke=P.HINOKI_DARK, sw=3)
    s.line(x + w / 2, y, x + w / 2, y + h, stroke=P.BEAM, sw=5)


def lantern(s: Svg, cx, top, h=90, w=70, color=P.WASHI, band=P.VERMILION):
    s.line(cx, 0, cx, top, stroke=P.OUTLINE, sw=2.4)
    s.rect(cx - w * 0.25, top - 4, w * 0.5, 10, fill=P.SUMI, stroke=P.OUTLINE, sw=2)
    d = smooth_d([(cx, top + 4), (cx + w / 2, top + h * 0.5), (cx, top + h - 4), (cx - w / 2, top + h * 0.5)], tension=1.0)
    s.path(d, fill=color, stroke=P.OUTLINE, sw=3)
    for k in (0.3, 0.5, 0.7):
        half = w / 2 * math.sin(math.pi * k) * 0.98
        s.line(cx - half, top + h * k, cx + half, top + h * k, stroke=P.WASHI_SHADE, sw=1.6)
    s.rect(cx - w * 0.25, top + h - 8, w * 0.5, 10, fill=P.SUMI, stroke=P.OUTLINE, sw=2)
    s.circle(cx, top + h * 0.5, w * 0.6, fill=P.GOLD_LIGHT, stroke=None, opacity=0.18)


def shadow_floor(s: Svg, cx, cy, rx, ry, opacity=0.16):
    s.ellipse(cx, cy, rx, ry, fill=P.SHADOW, stroke=None, opacity=opacity)


def old_pine(s: Svg, x, y, w, h):
    """The painted old pine of a Noh stage's back wall: a twisting trunk and layered
    needle clouds, on a cypress board."""
    s.rect(x, y, w, h, fill=P.HINOKI, stroke=P.OUTLINE, sw=4)
    for i in range(1, 7):
        bx = x + i * w / 7
        s.line(bx, y + 4, bx, y + h - 4, stroke=P.HINOKI_DARK, sw=1.6, opacity=0.8)
    # trunk
    tx = x + w * 0.42
    trunk = smooth_d([(tx - 40, y + h), (tx - 10, y + h * 0.72), (tx - 55, y + h * 0.5), (tx + 10, y + h * 0.3),
                      (tx + 60, y + h * 0.22), (tx + 38, y + h * 0.34), (tx + 6, y + h * 0.52),
                      (tx + 34, y + h * 0.74), (tx + 36, y + h)], tension=0.6)
    s.path(trunk, fill="#8b5a3b", stroke=P.OUTLINE, sw=3.5)
    for k in range(6):
        yy = y + h * (0.45 + k * 0.09)
        s.path(f"M{fmt(tx - 24 + k * 3)},{fmt(yy)} q10,-6 20,0", fill=None, stroke="#5e3b25", sw=2)
    # branches
    for (bx0, by0, bx1, by1) in ((tx + 30, y + h * 0.3, x + w * 0.86, y + h * 0.24),
                                 (tx - 20, y + h * 0.5, x + w * 0.1, y + h * 0.42),
                                 (tx + 20, y + h * 0.56, x + w * 0.74, y + h * 0.56)):
        s.path(f"M{fmt(bx0)},{fmt(by0)} Q{fmt((bx0 + bx1) / 2)},{fmt(min(by0, by1) - 26)} {fmt(bx1)},{fmt(by1)}",
               fill=None, stroke="#8b5a3b", sw=13)
        s.path(f"M{fmt(bx0)},{fmt(by0)} Q{fmt((bx0 + bx1) / 2)},{fmt(min(by0, by1) - 26)} {fmt(bx1)},{fmt(by1)}",
               fill=None, stroke=P.OUTLINE, sw=2, opacity=0.5)
    # needle clouds: flat ovals with scalloped lower edges
    clouds = [(0.16, 0.36, 0.14), (0.34, 0.2, 0.16), (0.6, 0.14, 0.17), (0.84, 0.2, 0.14),
              (0.7, 0.46, 0.14), (0.12, 0.6, 0.1), (0.46, 0.36, 0.12)]
    for cxk, cyk, rk in clouds:
        cx, cy, r = x + w * cxk, y + h * cyk, w * rk
        d = f"M{fmt(cx - r)},{fmt(cy)} Q{fmt(cx)},{fmt(cy - r * 0.55)} {fmt(cx + r)},{fmt(cy)} "
        n = 5
        for i in range(n, 0, -1):
            x0 = cx - r + 2 * r * i / n
            x1 = cx - r + 2 * r * (i - 1) / n
            d += f"Q{fmt((x0 + x1) / 2)},{fmt(cy + r * 0.22)} {fmt(x1)},{fmt(cy)} "
        s.path(d + "Z", fill=P.PINE, stroke=P.OUTLINE, sw=3)
        s.path(f"M{fmt(cx - r * 0.6)},{fmt(cy - r * 0.12)} Q{fmt(cx)},{fmt(cy - r * 0.42)} {fmt(cx + r * 0.6)},{fmt(cy - r * 0.12)}",
               fill=None, stroke=P.PINE_LIGHT, sw=3)
        for i in range(7):
            nx = cx - r * 0.7 + i * r * 0.23
            s.line(nx, cy - r * 0.05, nx + 5, cy - r * 0.2, stroke=P.PINE_DARK, sw=1.6)


def agemaku(s: Svg, x, y, w, h):
    """The five-coloured curtain of the bridge entrance, hung in the Noh room's right door."""
    cols = ["#3f7e4a", "#e8c33a", P.VERMILION, P.WHITE, P.MURASAKI]
    n = len(cols)
    for i, c in enumerate(cols):
        s.rect(x + i * w / n, y, w / n, h, fill=c, stroke=None)
    s.rect(x, y, w, h, fill=None, stroke=P.OUTLINE, sw=3)
    s.rect(x - 3, y - 8, w + 6, 12, fill=P.BEAM_DARK, stroke=P.OUTLINE, sw=2.4)


# --- rooms -------------------------------------------------------------------------------

BY = L.BEAM_Y


def home_room() -> Svg:
    s = room_svg()
    ceiling(s, beam_y=BY)
    lantern(s, 375, 120, 110, 84)
    wall(s, BY)
    # tokonoma: the alcove at the left, its raised floor board standing out into the room
    # (where the scroll hangs and the bonsai stands, below the balloon's reach)
    s.rect(66, BY + 40, 200, L.TOKONOMA_BOARD - BY - 40, fill=P.PLASTER_SHADE, stroke=P.OUTLINE, sw=3)
    s.rect(66, BY + 40, 200, 26, fill=P.BEAM, stroke=P.OUTLINE, sw=3)
    s.rect(58, L.TOKONOMA_BOARD, 216, 30, fill=P.BEAM, stroke=P.OUTLINE, sw=3)
    s.rect(58, L.TOKONOMA_BOARD, 216, 6, fill=lighter(P.BEAM, 0.3), stroke=None)
    pillar(s, 262, 22, BY, L.TOKONOMA_BOARD + 30, color="#a77a4e")
    # shoji window in the middle of the back wall
    shoji(s, 330, 392, 190, 200)
    doorway(s, "left", noren([P.INDIGO, P.INDIGO_LIGHT, P.INDIGO]))
    doorway(s, "right", noren([P.INDIGO, P.INDIGO_LIGHT, P.INDIGO]))
    floor_boards(s)
    # light from the window on the floor
    s.poly([(330, WF + 10), (520, WF + 10), (600, WF + 150), (300, WF + 150)], fill=P.WHITE, stroke=None, opacity=0.16)
    seam_posts(s)
    return s


def noh_room() -> Svg:
    s = room_svg()
    ceiling(s, color="#6d4a30", boards="#553823", beam_y=BY)
    wall(s, BY, color="#efe0bd", shade="#dcc79e")
    old_pine(s, 76, BY + 34, 598, WF - BY - 40)
    doorway(s, "left", noren([P.SUMI, P.SUMI_LIGHT, P.SUMI]))
    doorway(s, "right", agemaku)
    floor_boards(s, color="#e2c08a", dark="#c39a62")
    seam_posts(s)
    return s


def kabuki_room() -> Svg:
    s = room_svg()
    ceiling(s, color="#7b4a30", boards="#5c3520", beam_y=BY)
    lantern(s, 560, 110, 120, 90, color=P.WASHI)
    wall(s, BY, color="#f1dfc0", shade="#e0c79f")
    # a joshiki-maku valance along the top of the back wall
    joshiki_curtain(s, X0, BY + 4, X1 - X0, 64)
    for i in range(-250, X1, 125):
        s.path(f"M{i},{BY + 68} q62,24 125,0", fill=None, stroke=P.OUTLINE, sw=2, opacity=0.4)
    # an oshiguma print on silk, framed, above the make-up corner
    x, y = 300, 400
    s.rect(x, y, 150, 186, fill=P.BEAM_DARK, stroke=P.OUTLINE, sw=3)
    s.rect(x + 12, y + 12, 126, 162, fill="#f8f1e2", stroke=P.OUTLINE, sw=2)
    cx, cy = x + 75, y + 92
    for sx in (-1, 1):
        s.path(f"M{cx + sx * 10},{cy + 4} Q{cx + sx * 26},{cy - 30} {cx + sx * 50},{cy - 60}", fill=None, stroke=P.BENI, sw=6)
        s.path(f"M{cx + sx * 14},{cy + 22} Q{cx + sx * 38},{cy + 18} {cx + sx * 48},{cy - 10}", fill=None, stroke=P.BENI, sw=5)
        s.path(f"M{cx + sx * 8},{cy - 20} Q{cx + sx * 26},{cy - 40} {cx + sx * 40},{cy - 36}", fill=None, stroke=P.SUMI, sw=5)
        s.ellipse(cx + sx * 20, cy - 12, 9, 5, fill=P.SUMI, stroke=None)
    s.path(f"M{cx - 14},{cy + 44} Q{cx},{cy + 36} {cx + 14},{cy + 44}", fill=None, stroke=P.BENI, sw=5)
    doorway(s, "left", lambda sv, x_, y_, w_, h_: joshiki_curtain(sv, x_, y_, w_, h_))
    doorway(s, "right", noren([P.KAKI, P.KAKI_DARK, P.KAKI]))
    floor_boards(s, color="#d6ab72", dark="#b98c55")
    seam_posts(s)
    return s


def bunraku_room() -> Svg:
    s = room_svg()
    ceiling(s, color="#5a4036", boards="#42302a", beam_y=BY)
    lantern(s, 300, 110, 120, 88, band=P.SUMI)
    wall(s, BY, color="#eadcc2", shade="#d8c5a4")
    # a wooden wainscot with a black rail, like the partitions of the puppet stage
    top = 540
    s.rect(X0 - 10, top, X1 - X0 + 20, WF - top, fill="#8c6448", stroke=P.OUTLINE, sw=3)
    for x in range(-150, X1, 50):
        s.line(x, top + 4, x, WF - 4, stroke="#6e4c35", sw=2)
    s.rect(X0 - 10, top - 8, X1 - X0 + 20, 18, fill=P.SUMI, stroke=P.OUTLINE, sw=3)
    # a kurogo hood hung on a peg, above the shelf of heads
    x, y = 134, 372
    s.circle(x, y, 7, fill=P.BEAM, stroke=P.OUTLINE, sw=2.4)
    d = smooth_d([(x, y + 2), (x + 34, y + 30), (x + 30, y + 110), (x - 30, y + 110), (x - 34, y + 30)], tension=0.7)
    s.path(d, fill=P.CHARCOAL, stroke=P.OUTLINE, sw=3)
    s.rect(x - 22, y + 48, 44, 52, fill="#2f2826", stroke=P.OUTLINE, sw=2, rx=6)
    doorway(s, "left", noren([P.SUMI, "#3a3230", P.SUMI], length=0.8))
    doorway(s, "right", noren([P.MURASAKI, P.MURASAKI_DARK, P.MURASAKI]))
    floor_boards(s, color="#cfa873", dark="#b08654")
    seam_posts(s)
    return s


def pictures() -> dict[str, Svg]:
    return {
        "rm-home-bg": home_room(),
        "rm-noh-bg": noh_room(),
        "rm-kabuki-bg": kabuki_room(),
        "rm-bunraku-bg": bunraku_room(),
    }
