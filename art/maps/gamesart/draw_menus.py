"""The three games menus: a banner and two game cards each, in the style of the art menus
(the game draws their labels from the maps, in both languages, on the cards' plates)."""

from __future__ import annotations

import math

from hubart import palette as P
from hubart.draw_furniture import kashira, noh_mask, shamisen
from hubart.draw_menus import banner, framed_card
from hubart.svg import Svg, fmt, rrect_d, star_points

from . import content as C
from . import layout as L
from .draw_tsuke import KI, OAK, TSU, _clapper
from .figures import embed

CARD_STYLE = {   # frame, picture ground
    "masknames": (P.PINE_DARK, "#e9d9a6"), "maskmaker": (P.PINE_DARK, "#efe2b8"),
    "kumadori": (P.SUMI, "#f3e2c0"), "tsuke": (P.SUMI, "#f0dcb4"),
    "ningyo": (P.MURASAKI_DARK, "#ecdcc4"), "shamisen": (P.MURASAKI_DARK, "#efe0c8"),
}


def _name_tag(s: Svg, cx, cy, w=70, h=30, text_lines=2):
    s.path(rrect_d(cx - w / 2, cy - h / 2, w, h, 6), fill=P.WHITE, stroke=P.OUTLINE, sw=2.4)
    for k in range(text_lines):
        y = cy - h / 2 + (k + 1) * h / (text_lines + 1)
        s.line(cx - w / 2 + 10, y, cx + w / 2 - 10 - k * 14, y, stroke=P.SUMI, sw=3)


def _kumadori_face(s: Svg, cx, cy, r):
    s.ellipse(cx, cy, r * 0.8, r, fill=P.WHITE, stroke=P.OUTLINE, sw=3)
    for sx in (-1, 1):
        # sujiguma: red lines sweeping up from the eyes over the forehead and cheeks
        s.path(f"M{fmt(cx + sx * r * 0.12)},{fmt(cy + r * 0.05)} Q{fmt(cx + sx * r * 0.45)},{fmt(cy - r * 0.3)} "
               f"{fmt(cx + sx * r * 0.8)},{fmt(cy - r * 0.62)}", fill=None, stroke=P.BENI, sw=r * 0.11)
        s.path(f"M{fmt(cx + sx * r * 0.15)},{fmt(cy + r * 0.45)} Q{fmt(cx + sx * r * 0.55)},{fmt(cy + r * 0.4)} "
               f"{fmt(cx + sx * r * 0.72)},{fmt(cy + r * 0.05)}", fill=None, stroke=P.BENI, sw=r * 0.09)
        s.path(f"M{fmt(cx + sx * r * 0.1)},{fmt(cy - r * 0.3)} Q{fmt(cx + sx * r * 0.35)},{fmt(cy - r * 0.55)} "
               f"{fmt(cx + sx * r * 0.6)},{fmt(cy - r * 0.4)}", fill=None, stroke=P.SUMI, sw=r * 0.1)
        s.ellipse(cx + sx * r * 0.3, cy - r * 0.04, r * 0.13, r * 0.08, fill=P.SUMI, stroke=None)
    s.path(f"M{fmt(cx - r * 0.22)},{fmt(cy + r * 0.68)} Q{fmt(cx)},{fmt(cy + r * 0.55)} {fmt(cx + r * 0.22)},"
           f"{fmt(cy + r * 0.68)}", fill=None, stroke=P.BENI, sw=r * 0.1)


def _brush(s: Svg, x, y, ang):
    s.open(transform=f"rotate({ang} {fmt(x)} {fmt(y)})")
    s.path(rrect_d(x - 6, y - 90, 12, 80, 5), fill=P.BEAM, stroke=P.OUTLINE, sw=2.4)
    s.path(f"M{fmt(x - 7)},{fmt(y - 12)} Q{fmt(x - 8)},{fmt(y + 14)} {fmt(x)},{fmt(y + 26)} Q{fmt(x + 8)},{fmt(y + 14)} "
           f"{fmt(x + 7)},{fmt(y - 12)} Z", fill=P.BENI, stroke=P.OUTLINE, sw=2.4)
    s.close()


def _scene(s: Svg, kind: str, ix, iy, iw, ih):
    cx, cy = ix + iw / 2, iy + ih / 2
    if kind == "masknames":
        noh_mask(s, cx - 64, cy - 8, 40, "ko-omote")
        noh_mask(s, cx + 64, cy - 8, 40, "hannya")
        _name_tag(s, cx - 64, cy + 64)
        _name_tag(s, cx + 64, cy + 64)
        s.text(cx, cy + 14, "?", 44, fill=P.VERMILION, stroke=P.OUTLINE, sw=3)
    elif kind == "maskmaker":
        noh_mask(s, cx - 10, cy, 58, "ko-omote")
        for dy in (-22, 20):   # the face in pieces, with a piece sliding into place
            s.line(cx - 60, cy + dy, cx + 40, cy + dy, stroke=P.VERMILION, sw=3)
        s.path(f"M{fmt(cx + 70)},{fmt(cy - 50)} l26,0 l-13,-18 Z", fill=P.VERMILION, stroke=P.OUTLINE, sw=2)
        s.path(f"M{fmt(cx + 70)},{fmt(cy + 50)} l26,0 l-13,18 Z", fill=P.VERMILION, stroke=P.OUTLINE, sw=2)
        s.circle(cx + 83, cy, 16, fill=P.GOLD, stroke=P.OUTLINE, sw=2.4)
    elif kind == "kumadori":
        _kumadori_face(s, cx - 10, cy + 4, 70)
        _brush(s, cx + 92, cy + 30, 24)
    elif kind == "tsuke":
        s.path(f"M{fmt(ix + 20)},{fmt(cy + 40)} L{fmt(ix + iw - 20)},{fmt(cy + 40)} L{fmt(ix + iw - 6)},{fmt(cy + 76)} "
               f"L{fmt(ix + 6)},{fmt(cy + 76)} Z", fill="#a8703f", stroke=P.OUTLINE, sw=3)
        _clapper(s, cx - 110, cy - 60, cx - 30, cy + 46, 24)
        _clapper(s, cx + 110, cy - 60, cx + 30, cy + 46, 24)
        for i, (x, col) in enumerate(((cx - 90, TSU), (cx, KI), (cx + 90, TSU))):
            s.circle(x, iy + 38, 20, fill=col, stroke=P.OUTLINE, sw=3)
            s.circle(x, iy + 38, 13, fill=None, stroke=P.WHITE, sw=2.4)
        for x in (cx - 30, cx + 30):
            s.poly(star_points(x, cy + 34, 16, 6, 4), fill=P.GOLD_LIGHT, stroke=P.OUTLINE, sw=2)
    elif kind == "ningyo":
        # the puppet's head in front, and behind it the hooded puppeteer whose black hands hold it
        hx, hy = cx + 50, cy - 28
        s.path(f"M{fmt(hx - 62)},{fmt(iy + ih)} Q{fmt(hx - 66)},{fmt(hy - 50)} {fmt(hx)},{fmt(hy - 56)} "
               f"Q{fmt(hx + 66)},{fmt(hy - 50)} {fmt(hx + 62)},{fmt(iy + ih)} Z", fill=P.CHARCOAL, stroke=P.OUTLINE, sw=3)
        s.path(rrect_d(hx - 34, hy - 30, 68, 60, 10), fill="#1f1a19", stroke=P.OUTLINE, sw=2.4)
        for k in range(-30, 34, 6):
            s.line(hx + k, hy - 30, hx + k, hy + 30, stroke="#4d4240", sw=1, opacity=0.6)
        kashira(s, cx - 34, cy + 6, 42, "bunshichi")
        for x, y in ((cx - 92, cy + 70), (cx + 24, cy + 72)):
            s.ellipse(x, y, 16, 20, fill=P.SUMI, stroke=P.OUTLINE, sw=2.4)
    elif kind == "shamisen":
        defs: list = []
        s.raw(embed(defs, shamisen(), cx - 64 * 0.62 - 10, iy + 2, 0.62, prefix="sh"))
        s.defs.extend(defs)
        for i, (x, y) in enumerate(((cx + 60, cy - 50), (cx + 90, cy - 10), (cx + 62, cy + 34))):
            s.circle(x, y, 9, fill=P.SUMI, stroke=None)
            s.line(x + 8, y, x + 8, y - 34, stroke=P.SUMI, sw=3)
            if i != 1:
                s.line(x + 8, y - 34, x + 20, y - 26, stroke=P.SUMI, sw=3)


def card(kind: str, selected=False) -> Svg:
    """A games menu card: the game's picture in the art menus' frame, over a plate for its name."""
    w, h = L.CARD
    frame, ground = CARD_STYLE[kind]
    return framed_card(w, h, frame, ground, L.CARD_PIC_H, lambda s, *box: _scene(s, kind, *box), selected, r=30)


def pictures() -> dict[str, Svg]:
    out = {}
    for m in C.MENUS:
        art = m.file[len("map-menu-games"):-len(".json")]
        out[f"games/banner-{art}"] = banner(m.banner_jp, m.banner_en)
        for g in m.games:
            out[f"games/card-{g.card}"] = card(g.card)
            out[f"games/card-{g.card}-sel"] = card(g.card, True)
    return out
