"""The controls of the venue map and the about screen: bars, category chips, the info sheet,
the list panel with its legend, the replay buttons and the section icons.

Words that the game never switches to English (the bars' titles, the list button) are drawn
into the pictures in both languages, in the game's font; every other text is a label.
"""

from __future__ import annotations

import math

from hubart import palette as P
from hubart.draw_furniture import kashira, noh_mask
from hubart.draw_menus import asanoha
from hubart.draw_ui import pill_button, wood_bar
from hubart.svg import LW, LW_IN, Svg, darker, fmt, lighter, rrect_d, smooth_d, star_points

from . import layout as L
from .draw_map import ART_COLOURS, PIN_H, PIN_W, kuma_face, pin


def _local(box, origin):
    """A box given in screen units, relative to a picture whose top-left is at origin."""
    x, y, w, h = box
    return x - origin[0], y - origin[1], w, h


# --- bars ---------------------------------------------------------------------------------

def top_bar(jp: str, en: str) -> Svg:
    """The wooden bar across the top, reaching up past the content area, with a title plate."""
    bx, by, bw, bh = L.BAR
    s = Svg(bw, bh)
    wood_bar(s, 0, 0, bw, bh, edge=False)
    s.rect(0, bh - 20, bw, 14, fill=P.VERMILION, stroke=None)
    for i in range(0, bw, 30):
        s.path(f"M{i},{bh - 13} q7.5,-6 15,0 q7.5,6 15,0", fill=None, stroke=P.GOLD_LIGHT, sw=2, opacity=0.8)
    s.rect(0, bh - 6, bw, 6, fill=P.OUTLINE, stroke=None)
    x, y, w, h = _local(L.BAR_TITLE, (bx, by))
    s.path(rrect_d(x, y + 4, w, h - 4, 22), fill=P.WASHI_SHADE, stroke=P.OUTLINE, sw=3.5)
    s.path(rrect_d(x, y, w, h - 8, 22), fill=P.WASHI, stroke=P.OUTLINE, sw=3.5)
    s.text(x + w / 2, y + 42, jp, 32, fill=P.VERMILION, stroke=P.OUTLINE, sw=1.2)
    s.text(x + w / 2, y + 70, en, 22, fill=P.OUTLINE)
    for sx in (x + 28, x + w - 28):
        s.poly(star_points(sx, y + 38, 10, 4, 4), fill=P.GOLD, stroke=P.OUTLINE, sw=1.6)
    return s


def controls_bar() -> Svg:
    """The bottom bar that carries the category chips and the list button."""
    bx, by, bw, bh = L.CONTROLS
    s = Svg(bw, bh)
    s.rect(0, 6, bw, bh, fill=P.HINOKI, stroke=None)
    for i in range(0, bw, 150):
        s.line(i, 12, i, bh, stroke=P.HINOKI_DARK, sw=2)
    s.rect(0, 0, bw, 14, fill=P.VERMILION, stroke=None)
    for i in range(0, bw, 30):
        s.path(f"M{i},8 q7.5,-6 15,0 q7.5,6 15,0", fill=None, stroke=P.GOLD_LIGHT, sw=2, opacity=0.8)
    s.rect(0, 0, bw, 4, fill=P.OUTLINE, stroke=None)
    s.rect(0, 14, bw, 4, fill=P.OUTLINE, stroke=None)
    return s


def chip(art: str) -> Svg:
    """A category toggle: a rounded plate with the art's pin at its left; the label is the game's."""
    w, h = L.CHIP
    s = Svg(w, h)
    pill_button(s, 3, 3, w - 6, h - 5, P.WASHI, r=30, lip=7)
    colour = ART_COLOURS[art]
    s.path(rrect_d(10, 10, 58, h - 26, 22), fill=lighter(colour, 0.78), stroke=None)
    k = 0.56
    s.open(transform=f"translate({fmt(L.CHIP_ICON - PIN_W * k / 2)} {fmt((h - 8) / 2 - PIN_H * k / 2 - 1)}) scale({fmt(k)})")
    s.raw(_inner(pin(art)))
    s.close()
    return s


def _inner(svg: Svg) -> str:
    """A picture's drawing without its own svg element, to draw it into another picture."""
    text = svg.render()
    body = text.split(">", 1)[1].rsplit("</svg>", 1)[0]
    return body


def list_button() -> Svg:
    w, h = L.SHOWLIST[2], L.SHOWLIST[3]
    s = Svg(w, h)
    pill_button(s, 3, 3, w - 6, h - 5, P.INDIGO, r=30, lip=7)
    # a little list: three lines with dots
    for i in range(3):
        y = 32 + i * 14
        s.circle(22, y, 4, fill=P.GOLD_LIGHT, stroke=P.OUTLINE, sw=1.4)
        s.path(f"M31,{y} L46,{y}", fill=None, stroke=P.WHITE, sw=4.5)
    s.text(102, 46, "いちらん", 23, fill=P.WHITE, stroke=P.OUTLINE, sw=1)
    s.text(102, 74, "List", 22, fill=P.GOLD_LIGHT)
    return s


def round_button(kind: str, fill=P.VERMILION) -> Svg:
    """A round button: "close" (a downward chevron: the sheet slides away) or "help" (?)."""
    n = 92
    s = Svg(n, n)
    s.circle(n / 2, n / 2 + 4, n / 2 - 5, fill=darker(fill, 0.72), stroke=P.OUTLINE, sw=3.5)
    s.circle(n / 2, n / 2, n / 2 - 5, fill=fill, stroke=P.OUTLINE, sw=3.5)
    s.path(f"M{n / 2 - 24},{n / 2 - 20} A28,28 0 0 1 {n / 2 + 12},{n / 2 - 26}", fill=None, stroke=P.WHITE, sw=4,
           opacity=0.35)
    c = n / 2
    if kind == "close":
        s.path(f"M{c - 18},{c - 8} L{c},{c + 10} L{c + 18},{c - 8}", fill=None, stroke=P.OUTLINE, sw=12)
        s.path(f"M{c - 18},{c - 8} L{c},{c + 10} L{c + 18},{c - 8}", fill=None, stroke=P.WHITE, sw=7)
    else:
        s.text(c, c + 14, "?", 42, fill=P.WHITE, stroke=P.OUTLINE, sw=2)
    return s


# --- the info sheet -----------------------------------------------------------------------

def _paper(s: Svg, w, h, pattern=True):
    s.path(rrect_d(0, 10, w, h, 40), fill=P.SHADOW, stroke=None, opacity=0.25)
    s.path(rrect_d(0, 0, w, h + 40, 40), fill=P.WASHI, stroke=P.OUTLINE, sw=4.5)
    if pattern:
        s.path(rrect_d(8, 8, w - 16, h + 40, 34), fill=asanoha(s, P.WASHI_SHADE, 40, 0.55), stroke=None)
    s.path(rrect_d(L.BLEED_X + 8, 14, L.W - 16, 10, 5), fill=P.VERMILION, stroke=None, opacity=0.9)


def pin_icon(s: Svg, cx, cy, colour):
    """The address row's icon: a map pin."""
    s.path(f"M{fmt(cx)},{fmt(cy + 22)} L{fmt(cx - 13)},{fmt(cy + 2)} A17,17 0 1 1 {fmt(cx + 13)},{fmt(cy + 2)} Z",
           fill=colour, stroke=P.OUTLINE, sw=3)
    s.circle(cx, cy - 8, 6.5, fill=P.WHITE, stroke=P.OUTLINE, sw=2)


def globe_icon(s: Svg, cx, cy, colour):
    """The link row's icon: a globe of meridians."""
    r = 19
    s.circle(cx, cy, r, fill=colour, stroke=P.OUTLINE, sw=3)
    s.ellipse(cx, cy, r * 0.45, r, fill=None, stroke=P.WHITE, sw=2.4)
    s.line(cx - r, cy, cx + r, cy, stroke=P.WHITE, sw=2.4)
    s.path(f"M{fmt(cx - r * 0.85)},{fmt(cy - r * 0.5)} Q{fmt(cx)},{fmt(cy - r * 0.3)} {fmt(cx + r * 0.85)},{fmt(cy - r * 0.5)}",
           fill=None, stroke=P.WHITE, sw=2)
    s.path(f"M{fmt(cx - r * 0.85)},{fmt(cy + r * 0.5)} Q{fmt(cx)},{fmt(cy + r * 0.3)} {fmt(cx + r * 0.85)},{fmt(cy + r * 0.5)}",
           fill=None, stroke=P.WHITE, sw=2)


def out_arrow(s: Svg, x, y, colour=P.OUTLINE, k=1.0):
    """An arrow leaving a box: the row opens another app."""
    s.open(transform=f"translate({fmt(x)} {fmt(y)}) scale({fmt(k)})")
    s.path("M-12,-4 L-12,12 L4,12", fill=None, stroke=colour, sw=3.4)
    s.path("M-4,4 L12,-12 M0,-12 L12,-12 L12,0", fill=None, stroke=colour, sw=3.4)
    s.close()


def sheet() -> Svg:
    bx, by, bw, bh = L.SHEET
    s = Svg(bw, bh)
    _paper(s, bw, bh)
    o = (bx, by)
    # the title's underline
    tx, ty, tw, th = _local(L.SHEET_TITLE, o)
    s.path(f"M{fmt(tx)},{fmt(ty + th + 10)} L{fmt(tx + 670)},{fmt(ty + th + 10)}", fill=None, stroke=P.GOLD, sw=4)
    s.path(f"M{fmt(tx)},{fmt(ty + th + 10)} L{fmt(tx + 670)},{fmt(ty + th + 10)}", fill=None, stroke=P.OUTLINE, sw=1.2,
           opacity=0.5)
    for row, icon, colour in ((L.SHEET_ADDRESS_ROW, pin_icon, P.VERMILION), (L.SHEET_LINK_ROW, globe_icon, P.INDIGO)):
        x, y, w, h = _local(row, o)
        s.path(rrect_d(x, y + 4, w, h - 4, 24), fill=P.WASHI_SHADE, stroke=P.OUTLINE, sw=3)
        s.path(rrect_d(x, y, w, h - 6, 24), fill=P.WHITE, stroke=P.OUTLINE, sw=3)
        icon(s, x + 34, y + (h - 6) / 2, colour)
        out_arrow(s, x + w - 14, y + 18, P.HINOKI_DARK, 0.7)
    return s


# --- the list panel -----------------------------------------------------------------------

def panel() -> Svg:
    bx, by, bw, bh = L.PANEL
    s = Svg(bw, bh)
    _paper(s, bw, bh)
    x, y, w, h = _local(L.PANEL_HINT, (bx, by))
    s.path(rrect_d(x, y, w, h, h / 2), fill=P.WHITE, stroke=P.OUTLINE, sw=2.4, opacity=0.9)
    return s


def list_heading(art: str) -> Svg:
    """The band over one art's part of the list; its words are labels."""
    w, h = L.LIST_W, L.LIST_HEAD_H - 8
    s = Svg(w, h)
    colour = ART_COLOURS[art]
    s.path(rrect_d(2, 2, w - 4, h - 4, (h - 4) / 2), fill=colour, stroke=P.OUTLINE, sw=2.6)
    s.path(rrect_d(14, 6, w - 28, 7, 3.5), fill=P.WHITE, stroke=None, opacity=0.25)
    return s


def legend_card(row: float) -> Svg:
    """The legend's card, with the three kinds of pin down its left side."""
    x, y, w, h = L.LEGEND
    s = Svg(w, h)
    s.path(rrect_d(3, 3, w - 6, h - 6, 28), fill=P.WASHI, stroke=P.OUTLINE, sw=3.5)
    s.path(rrect_d(12, 12, w - 24, h - 24, 22), fill=None, stroke=P.GOLD, sw=3)
    k = 0.62
    for i, art in enumerate(("noh", "kabuki", "bunraku")):
        s.open(transform=f"translate(36 {fmt(30 + i * row)}) scale({k})")
        s.raw(_inner(pin(art)))
        s.close()
    return s


# --- the about screen ---------------------------------------------------------------------

def about_bg(sections) -> Svg:
    """The about screen's ground: washi with hemp leaves, a strip of paper for each section."""
    w, h = L.W + 2 * L.BLEED_X, L.H + 2 * L.BLEED_Y
    s = Svg(w, h)
    s.rect(0, 0, w, h, fill=P.WASHI, stroke=None)
    s.rect(0, 0, w, h, fill=asanoha(s, P.WASHI_SHADE, 44, 0.9), stroke=None)
    ox, oy = -L.BLEED_X, -L.BLEED_Y
    for i, (top, bottom) in enumerate(sections):
        x, y = 14 - ox, top - 6 - oy
        sw_, sh = L.W - 28, bottom - top + 12
        s.path(rrect_d(x + 3, y + 5, sw_, sh, 22), fill=P.SHADOW, stroke=None, opacity=0.15)
        s.path(rrect_d(x, y, sw_, sh, 22), fill=P.WHITE, stroke=P.OUTLINE, sw=3, opacity=0.96)
        s.path(rrect_d(x + 10, y + 10, 60, sh - 20, 16), fill=P.WASHI_SHADE, stroke=None, opacity=0.6)
    # the floor of the replay buttons
    s.rect(0, L.REPLAY[0][1] - 12 - oy, w, h, fill=P.HINOKI, stroke=None)
    s.rect(0, L.REPLAY[0][1] - 12 - oy, w, 5, fill=P.OUTLINE, stroke=None)
    for i in range(0, w, 150):
        s.line(i, L.REPLAY[0][1] - 7 - oy, i, h, stroke=P.HINOKI_DARK, sw=2)
    return s


def about_icon(kind: str) -> Svg:
    n = 60
    s = Svg(n, n)
    c = n / 2
    ground = {"hero": P.SAKURA, "noh": lighter(P.PINE_DARK, 0.55), "kabuki": lighter(P.KAKI, 0.5),
              "bunraku": lighter(P.MURASAKI, 0.55), "play": P.GOLD_LIGHT, "room": lighter(P.MOEGI, 0.55),
              "map": lighter(P.INDIGO, 0.55)}[kind]
    s.circle(c, c, c - 3, fill=ground, stroke=P.OUTLINE, sw=3)
    if kind == "hero":
        # the hero's round face with his black bowl of hair and a red blush
        s.circle(c, c + 3, 17, fill=P.SKIN, stroke=P.OUTLINE, sw=2.4)
        s.path(f"M{c - 18},{c + 1} Q{c - 18},{c - 20} {c},{c - 19} Q{c + 18},{c - 20} {c + 18},{c + 1} "
               f"Q{c + 8},{c - 8} {c},{c - 6} Q{c - 8},{c - 8} {c - 18},{c + 1} Z", fill=P.HAIR_BLACK, stroke=P.OUTLINE, sw=2)
        for sx in (-6, 6):
            s.circle(c + sx, c + 4, 2.6, fill=P.EYE, stroke=None)
            s.circle(c + sx * 1.9, c + 10, 3, fill=P.BLUSH, stroke=None, opacity=0.8)
        s.path(f"M{c - 3},{c + 12} Q{c},{c + 15} {c + 3},{c + 12}", fill=None, stroke=P.OUTLINE, sw=1.8)
    elif kind == "noh":
        noh_mask(s, c, c + 1, 17, "ko-omote")
    elif kind == "kabuki":
        kuma_face(s, c, c + 1, 17)
    elif kind == "bunraku":
        kashira(s, c, c + 4, 15, "musume")
    elif kind == "play":
        # a little stage: the Kabuki curtain drawn open over a floor, a star in the light
        s.rect(c - 20, c - 14, 40, 28, fill=P.GOLD_LIGHT, stroke=P.OUTLINE, sw=2.2)
        for i, col in enumerate((P.SUMI, P.KAKI, P.MOEGI)):
            s.rect(c - 20 + i * 4, c - 14, 4, 28, fill=col, stroke=None)
            s.rect(c + 8 + i * 4, c - 14, 4, 28, fill=col, stroke=None)
        s.rect(c - 20, c - 14, 40, 28, fill=None, stroke=P.OUTLINE, sw=2.2)
        s.rect(c - 22, c + 12, 44, 6, fill=P.HINOKI, stroke=P.OUTLINE, sw=2)
        s.poly(star_points(c, c - 1, 7, 3, 5), fill=P.WHITE, stroke=P.OUTLINE, sw=1.4)
    elif kind == "room":
        s.poly([(c - 18, c - 1), (c, c - 17), (c + 18, c - 1)], fill=P.KAKI, stroke=P.OUTLINE, sw=2.4)
        s.rect(c - 13, c - 2, 26, 18, fill=P.WASHI, stroke=P.OUTLINE, sw=2.4)
        s.rect(c - 4, c + 4, 8, 12, fill=P.BEAM, stroke=P.OUTLINE, sw=1.8)
    else:
        pin_icon(s, c, c - 3, P.VERMILION)
    return s


def replay_button() -> Svg:
    """A replay button: a play mark at the top, the game's label below it (`texty`)."""
    x, y, w, h = L.REPLAY[0]
    s = Svg(w, h)
    pill_button(s, 3, 3, w - 6, h - 5, P.VERMILION, r=34, lip=8)
    c = w / 2
    s.circle(c, 30, 19, fill=P.WHITE, stroke=P.OUTLINE, sw=2.6)
    s.poly([(c - 6, 20), (c - 6, 40), (c + 11, 30)], fill=P.VERMILION, stroke=P.OUTLINE, sw=2)
    for sx in (-1, 1):
        s.poly(star_points(c + sx * 44, 30, 8, 3.2, 4), fill=P.GOLD_LIGHT, stroke=P.OUTLINE, sw=1.4)
    return s
