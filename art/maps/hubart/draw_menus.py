"""The panel over the hub and the pictures of the main, arts and art menus.

Labels of the menu buttons are drawn by the game (their texts are in the maps, in both
languages); the pictures leave room for them: big buttons carry their icons at the top,
cards in their upper part, and the label sits below (the maps' `texty`).
"""

from __future__ import annotations

import math

from . import layout as L
from . import palette as P
from .draw_furniture import kashira, noh_mask
from .draw_ui import arrow_back, coin, pill_button
from .svg import LW, Svg, darker, fmt, lighter, rrect_d, smooth_d, star_points


def asanoha(s: Svg, color, size=40, op=0.5) -> str:
    """The hemp-leaf pattern of six-pointed stars."""
    h = size * math.sqrt(3)
    lines = []
    for (x0, y0, x1, y1) in ((0, 0, size, h), (size, 0, 0, h), (size / 2, 0, size / 2, h), (0, h / 2, size, h / 2),
                             (0, 0, size / 2, h / 2), (size, 0, size / 2, h / 2), (0, h, size / 2, h / 2),
                             (size, h, size / 2, h / 2)):
        lines.append(f'<line x1="{fmt(x0)}" y1="{fmt(y0)}" x2="{fmt(x1)}" y2="{fmt(y1)}"/>')
    body = f'<g stroke="{color}" stroke-width="1.4" opacity="{op}">' + "".join(lines) + "</g>"
    return s.pattern(size, h, body)


def back_panel() -> Svg:
    """Covers the hub behind every menu: solid washi above and below, and between the two a
    soft tint through which the room and the hero stay in view."""
    x0, y0_, w, h = L.BLEED_BOX
    s = Svg(w, h, x0, y0_)
    x1 = x0 + w
    top, bottom = L.PANEL_TOP, L.PANEL_BOTTOM
    s.rect(x0, top, w, bottom - top, fill=P.SHADOW, stroke=None, opacity=0.28)
    for y0, y1 in ((y0_, top), (bottom, y0_ + h)):
        s.rect(x0, y0, w, y1 - y0, fill=P.WASHI, stroke=None)
        s.rect(x0, y0, w, y1 - y0, fill=asanoha(s, P.WASHI_SHADE, 44, 0.9), stroke=None)
    # gold and vermilion edges facing the window onto the room
    for y, sgn in ((top, 1), (bottom, -1)):
        s.rect(x0, y - (10 if sgn > 0 else 0), w, 10, fill=P.VERMILION, stroke=None)
        s.rect(x0, y + (0 if sgn > 0 else -14), w, 4, fill=P.GOLD, stroke=None)
        s.line(x0, y, x1, y, stroke=P.OUTLINE, sw=3)
    return s


def _icons_three(s: Svg, cx, cy, k=1.0):
    noh_mask(s, cx - 70 * k, cy, 20 * k, "ko-omote")
    # a kumadori face
    x = cx
    s.ellipse(x, cy, 19 * k, 24 * k, fill=P.WHITE, stroke=P.OUTLINE, sw=2.4)
    for sx in (-1, 1):
        s.path(f"M{fmt(x + sx * 3 * k)},{fmt(cy)} Q{fmt(x + sx * 10 * k)},{fmt(cy - 12 * k)} {fmt(x + sx * 19 * k)},{fmt(cy - 20 * k)}",
               fill=None, stroke=P.BENI, sw=3)
        s.ellipse(x + sx * 7 * k, cy - 2 * k, 3 * k, 2 * k, fill=P.SUMI, stroke=None)
    s.path(f"M{fmt(x - 5 * k)},{fmt(cy + 12 * k)} Q{fmt(x)},{fmt(cy + 8 * k)} {fmt(x + 5 * k)},{fmt(cy + 12 * k)}", fill=None, stroke=P.BENI, sw=3)
    kashira(s, cx + 70 * k, cy - 2 * k, 17 * k, "musume")


def _icon_room(s: Svg, w, h):
    """A little house between two sparkles."""
    cx = w / 2
    s.poly([(cx - 34, 52), (cx, 22), (cx + 34, 52)], fill=P.KAKI, stroke=P.OUTLINE, sw=3)
    s.rect(cx - 26, 50, 52, 24, fill=P.WASHI, stroke=P.OUTLINE, sw=3)
    s.rect(cx - 8, 56, 16, 18, fill=P.BEAM, stroke=P.OUTLINE, sw=2.4)
    for sx in (-1, 1):
        s.poly(star_points(cx + sx * 70, 44, 11, 4.5, 4), fill=P.GOLD_LIGHT, stroke=P.OUTLINE, sw=1.6)


def _icon_pin(s: Svg, w, h):
    x, y = 38, h / 2 - 4
    s.path(f"M{x},{fmt(y + 24)} Q{x - 20},{fmt(y)} {x - 16},{fmt(y - 8)} A16,16 0 1 1 {x + 16},{fmt(y - 8)} "
           f"Q{x + 20},{fmt(y)} {x},{fmt(y + 24)} Z", fill=P.VERMILION, stroke=P.OUTLINE, sw=3)
    s.circle(x, y - 10, 6, fill=P.WHITE, stroke=P.OUTLINE, sw=2)


def _icon_question(s: Svg, w, h):
    x, y = 36, h / 2 - 4
    s.circle(x, y, 18, fill=P.VERMILION, stroke=P.OUTLINE, sw=3)
    s.text(x, y + 9, "?", 26, fill=P.WHITE)


MENU_BUTTONS = {  # name: size, colour, corner radius, icon
    "arts": ((330, 140), P.VERMILION, 36, lambda s, w, h: _icons_three(s, w / 2, 46, 0.95)),
    "room": ((330, 140), P.MOEGI, 36, _icon_room),
    "map": ((330, 110), P.INDIGO, 30, _icon_pin),
    "about": ((330, 110), P.WASHI, 30, _icon_question),
}


def menu_button(kind: str, selected=False) -> Svg:
    """A main-menu button; its selected twin (the `sel` overlay) is lighter with a gold rim."""
    (w, h), color, r, icon = MENU_BUTTONS[kind]
    s = Svg(w, h)
    if selected:
        color = lighter(color, 0.25)
    pill_button(s, 4, 4, w - 8, h - 6, color, r=r, lip=8)
    if h >= 140:
        s.path(rrect_d(20, 18, w - 40, 54, 22), fill=P.WHITE, stroke=None, opacity=0.16)
    icon(s, w, h)
    if selected:
        s.path(rrect_d(4, 4, w - 8, h - 14, r), fill=None, stroke=P.GOLD_LIGHT, sw=6)
    return s


def lang_button() -> Svg:
    w, h = 176, 72
    s = Svg(w, h)
    pill_button(s, 3, 3, w - 6, h - 5, P.WASHI, r=28, lip=6)
    return s


CARD_STYLE = {
    "noh": (P.PINE_DARK, "#e9d9a6"),
    "kabuki": (P.SUMI, "#f3e2c0"),
    "bunraku": (P.MURASAKI_DARK, "#ecdcc4"),
    "learn": (P.INDIGO, "#e6e6d0"),
    "show": (P.VERMILION_DARK, "#f3e2c0"),
    "game": (P.MOEGI_DARK, "#e9e5c4"),
}


def framed_card(w: float, h: float, frame: str, ground: str, window_h: float, scene, selected=False,
                r: float = 28) -> Svg:
    """A menu card: a frame, a picture window that `scene(s, ix, iy, iw, ih)` paints, and a
    plate below it for the label the game draws; its selected twin has a gold rim."""
    s = Svg(w, h)
    s.path(rrect_d(4, 10, w - 8, h - 12, r), fill=darker(frame, 0.7), stroke=P.OUTLINE, sw=4)
    s.path(rrect_d(4, 4, w - 8, h - 14, r), fill=frame, stroke=P.OUTLINE, sw=4)
    ix, iy, iw, ih = 16, 16, w - 32, window_h
    clip = s.clip(f'<path d="{rrect_d(ix, iy, iw, ih, 20)}"/>')
    s.path(rrect_d(ix, iy, iw, ih, 20), fill=ground, stroke=None)
    s.open(clip=clip)
    scene(s, ix, iy, iw, ih)
    s.close()
    s.path(rrect_d(ix, iy, iw, ih, 20), fill=None, stroke=P.OUTLINE, sw=3)
    # the label's plate
    s.path(rrect_d(16, iy + ih + 10, w - 32, h - iy - ih - 34, 18), fill=P.WASHI, stroke=P.OUTLINE, sw=3)
    if selected:
        s.path(rrect_d(4, 4, w - 8, h - 14, r), fill=None, stroke=P.GOLD_LIGHT, sw=8)
        s.path(rrect_d(ix, iy, iw, ih, 20), fill=P.WHITE, stroke=None, opacity=0.22)
        for x, y in ((r, r), (w - r, r)):
            s.poly(star_points(x, y, 12, 5, 4), fill=P.WHITE, stroke=P.GOLD_DARK, sw=1.6)
    return s


def card(kind: str, selected=False) -> Svg:
    w, h = L.MENU_CARD
    frame, scene = CARD_STYLE[kind]
    return framed_card(w, h, frame, scene, 178, lambda s, *box: _card_scene(s, kind, *box), selected)


def _card_scene(s: Svg, kind: str, ix, iy, iw, ih):
    w = iw + 32
    cx, cy = w / 2, iy + ih / 2
    if kind == "noh":
        for k, (x, y, r) in enumerate(((50, 60, 40), (150, 44, 46), (110, 90, 34))):
            s.ellipse(x, y, r, r * 0.4, fill=P.PINE, stroke=P.OUTLINE, sw=2.4, opacity=0.9)
        s.rect(0, iy + ih - 34, w, 40, fill=P.HINOKI, stroke=P.OUTLINE, sw=2)
        noh_mask(s, cx, cy + 10, 44, "ko-omote")
    elif kind == "kabuki":
        for i in range(6):
            s.rect(ix + i * iw / 6, iy, iw / 6, ih, fill=(P.SUMI, P.KAKI, P.MOEGI)[i % 3], stroke=None)
        s.rect(ix, iy, iw, ih, fill=P.SHADOW, stroke=None, opacity=0.15)
        s.ellipse(cx, cy + 4, 48, 60, fill=P.WHITE, stroke=P.OUTLINE, sw=3)
        for sx in (-1, 1):
            s.path(f"M{cx + sx * 6},{cy + 6} Q{cx + sx * 22},{cy - 16} {cx + sx * 44},{cy - 36}", fill=None, stroke=P.BENI, sw=6)
            s.path(f"M{cx + sx * 8},{cy + 28} Q{cx + sx * 30},{cy + 26} {cx + sx * 42},{cy + 2}", fill=None, stroke=P.BENI, sw=5)
            s.path(f"M{cx + sx * 6},{cy - 14} Q{cx + sx * 18},{cy - 28} {cx + sx * 34},{cy - 22}", fill=None, stroke=P.SUMI, sw=5)
            s.ellipse(cx + sx * 16, cy - 2, 7, 4, fill=P.SUMI, stroke=None)
        s.path(f"M{cx - 12},{cy + 40} Q{cx},{cy + 32} {cx + 12},{cy + 40}", fill=None, stroke=P.BENI, sw=5)
        s.path(f"M{cx - 50},{cy - 20} Q{cx - 48},{cy - 66} {cx},{cy - 64} Q{cx + 48},{cy - 66} {cx + 50},{cy - 20} "
               f"Q{cx + 30},{cy - 42} {cx},{cy - 40} Q{cx - 30},{cy - 42} {cx - 50},{cy - 20} Z", fill=P.HAIR_BLACK, stroke=P.OUTLINE, sw=2.6)
    elif kind == "bunraku":
        s.rect(ix, iy + ih - 50, iw, 50, fill="#8c6448", stroke=P.OUTLINE, sw=2)
        s.rect(ix, iy + ih - 56, iw, 10, fill=P.SUMI, stroke=None)
        kashira(s, cx, cy - 6, 46, "musume")
    elif kind == "learn":
        # an open book with a brush
        s.path(f"M{cx - 70},{cy - 30} Q{cx - 34},{cy - 44} {cx},{cy - 30} Q{cx + 34},{cy - 44} {cx + 70},{cy - 30} "
               f"L{cx + 70},{cy + 44} Q{cx + 34},{cy + 30} {cx},{cy + 44} Q{cx - 34},{cy + 30} {cx - 70},{cy + 44} Z",
               fill=P.WHITE, stroke=P.OUTLINE, sw=3.4)
        s.line(cx, cy - 30, cx, cy + 44, stroke=P.OUTLINE, sw=2.4)
        for side in (-1, 1):
            for i in range(4):
                x = cx + side * (16 + i * 13)
                s.line(x, cy - 20, x, cy + 30, stroke=P.SUMI, sw=3, opacity=0.7)
        s.line(cx + 40, cy + 60, cx + 86, cy - 10, stroke=P.BEAM, sw=9)
        s.line(cx + 40, cy + 60, cx + 86, cy - 10, stroke=P.OUTLINE, sw=1.6)
        s.path(f"M{cx + 30},{cy + 76} L{cx + 36},{cy + 56} L{cx + 46},{cy + 62} Z", fill=P.SUMI, stroke=P.OUTLINE, sw=2)
    elif kind == "show":
        # a little stage: curtains tied back, a question in the spotlight, three spectators
        s.rect(ix, iy, iw, ih, fill="#3a2a22", stroke=None)
        s.rect(ix + 14, iy + 20, iw - 28, 96, fill="#f0d28c", stroke=None)
        s.ellipse(cx, iy + 110, 60, 14, fill=P.WHITE, stroke=None, opacity=0.5)
        s.rect(ix, iy + 112, iw, 26, fill=P.HINOKI, stroke=P.OUTLINE, sw=2.4)
        for sx in (-1, 1):
            x0 = cx + sx * iw / 2
            s.path(f"M{fmt(x0)},{iy} L{fmt(x0 - sx * 54)},{iy} Q{fmt(x0 - sx * 30)},{iy + 60} {fmt(x0 - sx * 22)},{iy + 70} "
                   f"Q{fmt(x0 - sx * 34)},{iy + 96} {fmt(x0 - sx * 30)},{iy + 118} L{fmt(x0)},{iy + 118} Z",
                   fill=P.VERMILION, stroke=P.OUTLINE, sw=2.6)
            s.circle(x0 - sx * 24, iy + 70, 5, fill=P.GOLD, stroke=P.OUTLINE, sw=1.6)
        for i in range(5):
            x = ix + i * iw / 5
            s.path(f"M{fmt(x)},{iy} Q{fmt(x + iw / 10)},{iy + 26} {fmt(x + iw / 5)},{iy}", fill=P.VERMILION_DARK,
                   stroke=P.OUTLINE, sw=2)
        s.circle(cx, iy + 66, 30, fill=P.WHITE, stroke=P.OUTLINE, sw=3)
        s.text(cx, iy + 84, "?", 48, fill=P.VERMILION)
        for x in (cx - 56, cx, cx + 56):
            s.circle(x, iy + ih - 6, 24, fill=P.SUMI, stroke=P.OUTLINE, sw=2.4)
            s.path(f"M{x - 12},{iy + ih - 20} Q{x},{iy + ih - 28} {x + 12},{iy + ih - 20}", fill=None,
                   stroke=P.SUMI_LIGHT, sw=3)
    else:  # game
        # two wooden clappers striking, with stars
        for ang in (-22, 22):
            s.open(transform=f"rotate({ang} {cx} {cy + 40})")
            s.path(rrect_d(cx - 14, cy - 56, 28, 100, 6), fill=P.HINOKI, stroke=P.OUTLINE, sw=3)
            s.line(cx - 6, cy - 50, cx - 6, cy + 36, stroke=P.HINOKI_DARK, sw=2)
            s.close()
        s.line(cx, cy + 44, cx, cy + 80, stroke=P.VERMILION, sw=4)
        for x, y, r in ((cx - 62, cy - 44, 14), (cx + 62, cy - 50, 16), (cx + 70, cy + 24, 10), (cx - 66, cy + 30, 10)):
            s.poly(star_points(x, y, r, r * 0.42, 5), fill=P.GOLD, stroke=P.OUTLINE, sw=2)


def banner(jp: str, en: str) -> Svg:
    w, h = 660, 172
    s = Svg(w, h)
    s.path(rrect_d(6, 14, w - 12, h - 20, 30), fill=P.SHADOW, stroke=None, opacity=0.2)
    s.path(rrect_d(6, 6, w - 12, h - 20, 30), fill=P.WHITE, stroke=P.OUTLINE, sw=5)
    s.path(rrect_d(20, 20, w - 40, h - 48, 20), fill=None, stroke=P.VERMILION, sw=3)
    s.text(w / 2, 82, jp, 50, fill=P.VERMILION, stroke=P.OUTLINE, sw=3)
    s.text(w / 2, 128, en, 32, fill=P.OUTLINE)
    return s


def pictures() -> dict[str, Svg]:
    out = {
        "menu-panel": back_panel(),
        "menu-btn-arts": menu_button("arts"),
        "menu-btn-arts-sel": menu_button("arts", True),
        "menu-btn-room": menu_button("room"),
        "menu-btn-room-sel": menu_button("room", True),
        "menu-btn-map": menu_button("map"),
        "menu-btn-map-sel": menu_button("map", True),
        "menu-btn-about": menu_button("about"),
        "menu-btn-lang": lang_button(),
        "menu-banner-arts": banner("どの芸能をまなぶ？", "Which art shall we explore?"),
        "menu-banner-noh": banner("能楽（のうがく）", "Noh: what shall we do?"),
        "menu-banner-kabuki": banner("歌舞伎（かぶき）", "Kabuki: what shall we do?"),
        "menu-banner-bunraku": banner("文楽（ぶんらく）", "Bunraku: what shall we do?"),
    }
    for kind in CARD_STYLE:
        out[f"menu-card-{kind}"] = card(kind)
        out[f"menu-card-{kind}-sel"] = card(kind, True)
    return out
