"""The ningyozukai puppet game: a Bunraku stage (a house set on its raised platform, the small
curtains at either side, the sunken floor where the puppeteers work and the partition, tesuri,
that hides them below the waist), the lane of beat dots and the six part buttons."""

from __future__ import annotations

import math

from hubart import palette as P
from hubart.draw_rooms import shoji
from hubart.draw_ui import pill_button
from hubart.svg import Svg, darker, fmt, lighter, rrect_d

from . import layout as L
from .draw_common import ring, token
from .draw_tsuke import _x, _y

PART_COLOR = {"head": P.VERMILION, "rarm": P.GOLD, "torso": P.INDIGO, "larm": P.MOEGI, "rfoot": P.KAKI,
              "lfoot": P.MURASAKI}
# Dot pictures are named by the part the game calls them for.
DOT_FILE = {"head": "dot-head", "rarm": "dot-rhand", "torso": "dot-body", "larm": "dot-lhand", "lfoot": "dot-lfoot",
            "rfoot": "dot-rfoot"}
LACQUER = "#231b19"


def stage_bg() -> Svg:
    x0, y0, w, h = L.FULL
    s = Svg(w, h)
    plat = _y(L.SET_FLOOR)           # the raised floor of the house set
    beam = _y(112)
    # above the set: the dark flies, a striped valance; then the house: plastered walls,
    # shoji and a gold-leaf fusuma in the middle
    s.rect(0, 0, w, beam, fill=P.SUMI, stroke=None)
    s.rect(0, beam - 56, w, 56, fill=P.MURASAKI, stroke=P.OUTLINE, sw=3)
    for i in range(0, int(w), 60):
        s.path(f"M{i},{beam - 14} q15,-12 30,0 q15,12 30,0", fill=None, stroke=P.GOLD_LIGHT, sw=2.4, opacity=0.7)
    s.rect(0, beam, w, plat - beam, fill=P.PLASTER, stroke=None)
    s.rect(0, beam, w, 28, fill=P.BEAM, stroke=P.OUTLINE, sw=3)
    for x in (-120, 120, 500, 740):
        shoji(s, _x(x), _y(186), 170, L.SET_FLOOR - 214)
    s.rect(_x(300), _y(178), 150, L.SET_FLOOR - 196, fill=P.GOLD, stroke=P.OUTLINE, sw=4)
    for k in range(1, 4):
        s.line(_x(300), _y(178 + k * 72), _x(450), _y(178 + k * 72), stroke=P.GOLD_DARK, sw=2)
    s.circle(_x(375), _y(290), 30, fill=None, stroke=P.GOLD_DARK, sw=4)
    s.circle(_x(375), _y(290), 18, fill=P.VERMILION, stroke=P.OUTLINE, sw=2.4, opacity=0.9)
    for x in (_x(-10), _x(290), _x(460), _x(760)):
        s.rect(x - 12, beam + 28, 24, plat - beam - 28, fill=P.HINOKI_DARK, stroke=P.OUTLINE, sw=3)
    # the small curtains at either side, through which the puppets come and go
    for x in (_x(-130), _x(820)):
        s.rect(x, beam + 28, 190, plat - beam - 28, fill=P.SUMI, stroke=P.OUTLINE, sw=4)
        s.circle(x + 95, _y(300), 34, fill=None, stroke=P.WHITE, sw=5)
        s.circle(x + 95, _y(300), 14, fill=P.WHITE, stroke=None)
    s.rect(0, plat, w, 24, fill=P.SUMI, stroke=P.OUTLINE, sw=3)
    s.rect(0, plat + 24, w, 8, fill=P.GOLD, stroke=P.OUTLINE, sw=2)
    # the sunken floor where the puppeteers stand
    s.rect(0, plat + 32, w, _y(L.TESURI_TOP) - plat - 32 + 20, fill="#4a3a30", stroke=None)
    # below the partition: the floor of the hall and the controls
    low = _y(L.TESURI[1] + L.TESURI[3] / 2)
    s.rect(0, low, w, h - low, fill="#5a3a26", stroke=None)
    for k in range(0, int(h - low), 44):
        s.line(0, low + k, w, low + k, stroke="#4a2f1f", sw=3)
    ly = _y(L.LANE6_Y)
    s.rect(-10, ly - 54, w + 20, 108, fill="#2a1a12", stroke=P.OUTLINE, sw=4)
    s.line(0, ly - 44, w, ly - 44, stroke=P.GOLD_DARK, sw=3)
    s.line(0, ly + 44, w, ly + 44, stroke=P.GOLD_DARK, sw=3)
    # a washi mat under the part buttons, laid out like the puppet itself
    mx, my, mw, mh = L.MAT
    s.path(rrect_d(_x(mx), _y(my), mw, mh, 30), fill=P.WASHI, stroke=P.OUTLINE, sw=4)
    s.path(rrect_d(_x(mx + 12), _y(my + 12), mw - 24, mh - 24, 22), fill=None, stroke=P.WASHI_SHADE, sw=3)
    return s


def tesuri() -> Svg:
    """The partition (tesuri): a black-lacquered board with a gold edge along its top, the
    "ground" the puppet walks on."""
    _, _, w, h = L.TESURI
    s = Svg(w, h)
    s.rect(0, 8, w, h - 8, fill=LACQUER, stroke=P.OUTLINE, sw=4)
    s.rect(0, 0, w, 14, fill=P.GOLD, stroke=P.OUTLINE, sw=3)
    s.line(0, 22, w, 22, stroke="#4a3d38", sw=3)
    for i in range(0, int(w), 130):
        s.rect(i + 10, 36, 110, h - 56, fill=None, stroke="#3b302c", sw=3, )
    return s


def puppet_icon(s: Svg, cx, cy, k, part: str, color, base="#c9bda6"):
    """A puppet facing us, its right side on our left, with one part in its colour."""
    def col(p):
        return color if p == part else base
    sw = 2.2
    s.path(rrect_d(cx - 16 * k, cy - 10 * k, 32 * k, 34 * k, 8 * k), fill=col("torso"), stroke=P.OUTLINE, sw=sw)
    for p, sx in (("rarm", -1), ("larm", 1)):
        s.path(rrect_d(cx + sx * 16 * k - (10 * k if sx < 0 else 0), cy - 8 * k, 10 * k, 30 * k, 5 * k), fill=col(p),
               stroke=P.OUTLINE, sw=sw)
    for p, sx in (("rfoot", -1), ("lfoot", 1)):
        s.path(rrect_d(cx + sx * 8 * k - 6 * k, cy + 24 * k, 12 * k, 16 * k, 4 * k), fill=col(p), stroke=P.OUTLINE, sw=sw)
    s.circle(cx, cy - 22 * k, 13 * k, fill=col("head"), stroke=P.OUTLINE, sw=sw)


def dot(part: str) -> Svg:
    n = L.DOT6
    s = Svg(n, n)
    c = n / 2
    token(s, c, c - 4, PART_COLOR[part])
    s.circle(c, c, c - 17, fill=P.WHITE, stroke=P.OUTLINE, sw=2.4)
    puppet_icon(s, c, c + 2, 0.78, part, PART_COLOR[part])
    return s


def part_button(part: str) -> Svg:
    """A part button: the puppet with that part lit, and its name in both languages."""
    from .content import PARTS
    w, h = L.PART_BTN
    s = Svg(w, h)
    color = PART_COLOR[part]
    pill_button(s, 3, 3, w - 6, h - 5, lighter(color, 0.55), r=34, lip=8)
    s.path(rrect_d(3, 3, w - 6, h - 13, 34), fill=None, stroke=color, sw=5)
    s.circle(58, h / 2 - 4, 44, fill=P.WHITE, stroke=P.OUTLINE, sw=3)
    puppet_icon(s, 58, h / 2 - 2, 1.05, part, color)
    jp, en = PARTS[part]
    s.text(158, h / 2 - 8, jp, 32, fill=P.OUTLINE)
    s.text(158, h / 2 + 26, en, 24, fill=darker(color, 0.6))
    return s


def zone() -> Svg:
    return ring(L.HITBOX[2], P.GOLD, inner="#fff3d0")


def pictures() -> dict[str, Svg]:
    out = {"games/ningyo-stage": stage_bg(), "games/ningyo-tesuri": tesuri(), "games/ningyo-zone": zone()}
    for part, file in DOT_FILE.items():
        out["Game6/" + file] = dot(part)
        out["games/part-" + part] = part_button(part)
    return out
