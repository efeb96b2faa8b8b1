"""The controls around the stages and the pictures of the lists and the results screens.

The balloon, its pointer, the name plate, the back button and the coin are the hub's own
pictures (the maps place them); here are the rest: the marks of the shows, the answer and
start buttons, the chapter plates with their numbers and ticks, the results screens'
backgrounds, banners and panels.
"""

from __future__ import annotations

import math

from hubart import palette as P
from hubart.draw_menus import asanoha, banner
from hubart.draw_ui import coin, pill_button, tick_stamp, wood_bar
from hubart.svg import LW, LW_FINE, LW_IN, Svg, darker, fmt, lighter, rrect_d, smooth_d, star_points

from . import geometry as G
from .draw_common import StagePic

MARK = 280
PLATE = (680, 126)
TICK = 80
BADGE = 84
ART_FRAME = {"noh": P.PINE_DARK, "kabuki": P.SUMI, "bunraku": P.MURASAKI_DARK}
ART_TAB = {"noh": P.PINE, "kabuki": P.KAKI, "bunraku": P.MURASAKI}


# --- the shows' marks ---------------------------------------------------------------------

def maru() -> Svg:
    """Right: a bold vermilion ring, brushed, with a lighter inner edge."""
    s = Svg(MARK, MARK)
    c = MARK / 2
    s.circle(c, c + 5, 104, fill=None, stroke=P.SHADOW, sw=46, opacity=0.18)
    s.circle(c, c, 104, fill=None, stroke=P.OUTLINE, sw=50)
    s.circle(c, c, 104, fill=None, stroke=P.VERMILION, sw=42)
    s.path(f"M{fmt(c - 86)},{fmt(c - 40)} A95,95 0 0 1 {fmt(c + 10)},{fmt(c - 96)}", fill=None, stroke=P.WHITE,
           sw=8, opacity=0.45)
    return s


def batsu() -> Svg:
    """Wrong: a bold indigo cross with rounded ends."""
    s = Svg(MARK, MARK)
    c = MARK / 2
    k = 88
    for sw, col, dy, op in ((46, P.SHADOW, 5, 0.18), (50, P.OUTLINE, 0, 1.0), (40, P.INDIGO_LIGHT, 0, 1.0)):
        for sx in (-1, 1):
            s.line(c - k, c - sx * k + dy, c + k, c + sx * k + dy, stroke=col, sw=sw, opacity=op)
    s.line(c - k + 10, c - k + 2, c - 10, c - 20, stroke=P.WHITE, sw=7, opacity=0.4)
    return s


# --- buttons ------------------------------------------------------------------------------

def answer_button() -> Svg:
    w, h = G.ANSWER_BOX
    s = Svg(w, h)
    pill_button(s, 4, 4, w - 8, h - 6, P.WASHI, r=40, lip=10)
    s.path(rrect_d(18, 14, w - 36, h - 40, 28), fill=None, stroke=P.VERMILION, sw=3, opacity=0.8)
    return s


def start_button() -> Svg:
    w, h = G.START_BOX[2], G.START_BOX[3]
    s = Svg(w, h)
    pill_button(s, 4, 4, w - 8, h - 6, P.VERMILION, r=46, lip=10)
    for sx in (-1, 1):
        s.poly(star_points(w / 2 + sx * (w / 2 - 30), h / 2 - 6, 13, 5.5, 4), fill=P.GOLD_LIGHT, stroke=P.OUTLINE, sw=1.6)
    return s


def ok_button() -> Svg:
    s = Svg(300, 110)
    pill_button(s, 4, 4, 292, 104, P.MOEGI, r=42, lip=10)
    return s


# --- the chapter lists --------------------------------------------------------------------

def chapter_plate(art: str) -> Svg:
    """An entry of a chapter list: a washi plate in the art's frame, with a place for the
    chapter's number at the left and for its tick at the right."""
    w, h = PLATE
    s = Svg(w, h)
    frame = ART_FRAME[art]
    s.path(rrect_d(4, 10, w - 8, h - 12, 30), fill=darker(frame, 0.7), stroke=P.OUTLINE, sw=4)
    s.path(rrect_d(4, 4, w - 8, h - 14, 30), fill=frame, stroke=P.OUTLINE, sw=4)
    s.path(rrect_d(16, 14, w - 32, h - 34, 22), fill=P.WASHI, stroke=P.OUTLINE, sw=3)
    s.path(rrect_d(16, 14, w - 32, h - 34, 22), fill=asanoha(s, P.WASHI_SHADE, 36, 0.7), stroke=None)
    if art == "kabuki":
        for i, c in enumerate((P.SUMI, P.KAKI, P.MOEGI)):
            s.rect(w - 150 + i * 12, 16, 12, h - 38, fill=c, stroke=None, opacity=0.9)
    # the tick's empty seat: a faint ring
    s.circle(w - 66, (h - 10) / 2, TICK / 2 - 6, fill=None, stroke=P.WASHI_SHADE, sw=4)
    return s


def badge(n: int) -> Svg:
    s = Svg(BADGE, BADGE)
    c = BADGE / 2
    s.circle(c, c + 3, c - 4, fill=P.SHADOW, stroke=None, opacity=0.2)
    s.circle(c, c, c - 4, fill=P.VERMILION, stroke=P.OUTLINE, sw=3.5)
    s.circle(c, c, c - 11, fill=None, stroke=P.GOLD_LIGHT, sw=2.4)
    s.text(c, c + 15, str(n), 42, fill=P.WHITE, stroke=P.OUTLINE, sw=3)
    return s


def chapter_tick() -> Svg:
    s = Svg(TICK, TICK)
    tick_stamp(s, TICK / 2, TICK / 2, TICK / 2 - 4)
    return s


# --- the results screens ------------------------------------------------------------------

def results_backdrop() -> StagePic:
    """A full-bleed ground: washi with the hemp-leaf pattern, a band of vermilion curtain
    gathered at the top and rays of gold behind the middle."""
    x0, y0, x1, y1 = -G.BLEED_X, -G.BLEED_Y, G.W + G.BLEED_X, G.H + G.BLEED_Y
    s = StagePic(x0, y0, x1, y1)
    s.rect(x0, y0, x1 - x0, y1 - y0, fill=P.WASHI, stroke=None)
    s.rect(x0, y0, x1 - x0, y1 - y0, fill=asanoha(s, P.WASHI_SHADE, 44, 0.9), stroke=None)
    cx, cy = G.W / 2, 560
    for i in range(24):
        a0 = math.radians(i * 15)
        a1 = math.radians(i * 15 + 7)
        r = 1100
        s.poly([(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)), (cx + r * math.cos(a1), cy + r * math.sin(a1))],
               fill=P.GOLD_LIGHT, stroke=None, opacity=0.35)
    # the curtain's valance, scalloped, with gold tassels
    top = 0
    s.rect(x0, y0, x1 - x0, top - y0 + 24, fill=P.VERMILION, stroke=None)
    d = f"M{fmt(x0)},{fmt(top + 24)}"
    for x in range(int(x0), int(x1), 84):
        d += f" Q{fmt(x + 42)},{fmt(top + 70)} {fmt(x + 84)},{fmt(top + 24)}"
    d += f" L{fmt(x1)},{fmt(y0)} L{fmt(x0)},{fmt(y0)} Z"
    s.path(d, fill=P.VERMILION, stroke=P.OUTLINE, sw=LW)
    for x in range(int(x0), int(x1), 84):
        s.line(x + 84, top + 24, x + 84, top + 58, stroke=P.GOLD_DARK, sw=3)
        s.circle(x + 84, top + 62, 7, fill=P.GOLD, stroke=P.OUTLINE, sw=1.6)
    s.rect(x0, top + 10, x1 - x0, 8, fill=P.GOLD, stroke=None)
    # a wooden floor along the foot of the screen
    wood_bar(s, x0, G.H - 70, x1 - x0, y1 - G.H + 70, base=P.HINOKI_DARK, grain=P.BEAM)
    return s


def panel(w, h, fill=P.WHITE, rim=P.VERMILION) -> Svg:
    """A washi card with a coloured inner line (titles, messages, rewards)."""
    s = Svg(w, h)
    s.path(rrect_d(6, 12, w - 12, h - 16, 28), fill=P.SHADOW, stroke=None, opacity=0.2)
    s.path(rrect_d(6, 6, w - 12, h - 16, 28), fill=fill, stroke=P.OUTLINE, sw=4.5)
    s.path(rrect_d(18, 18, w - 36, h - 40, 20), fill=None, stroke=rim, sw=3)
    return s


def mini_stage() -> Svg:
    """A little stage for the hero and the guide ghost on the show results: a cypress floor
    before a gold screen with a painted pine, curtains gathered at both sides."""
    w, h = 690, 540
    s = Svg(w, h)
    s.path(rrect_d(6, 12, w - 12, h - 16, 30), fill=P.SHADOW, stroke=None, opacity=0.2)
    clip = s.clip(f'<path d="{rrect_d(6, 6, w - 12, h - 16, 30)}"/>')
    s.open(clip=clip)
    s.rect(0, 0, w, h, fill=P.GOLD, stroke=None)
    for x in range(0, w, 86):
        s.line(x, 0, x, h, stroke=P.GOLD_DARK, sw=2)
    from .draw_common import pine_tree
    pine_tree(s, [(120, 420), (130, 300), (210, 220), (320, 190)],
              [(200, 200, 110, 34), (360, 176, 100, 30), (110, 290, 80, 26), (520, 220, 90, 28)], trunk_w=30, seed=3)
    s.rect(0, h - 150, w, 150, fill=P.HINOKI, stroke=P.OUTLINE, sw=3)
    for x in range(-40, w + 40, 60):
        s.line(x, h - 150, x - 40 + (x - w / 2) * 0.1, h, stroke=P.HINOKI_DARK, sw=1.8)
    for sx, x in ((1, 0), (-1, w)):
        s.path(f"M{fmt(x)},0 L{fmt(x + sx * 120)},0 Q{fmt(x + sx * 66)},{fmt(h * 0.4)} {fmt(x + sx * 44)},{fmt(h * 0.5)} "
               f"Q{fmt(x + sx * 60)},{fmt(h * 0.75)} {fmt(x + sx * 52)},{fmt(h)} L{fmt(x)},{fmt(h)} Z",
               fill=P.VERMILION, stroke=P.OUTLINE, sw=3)
        s.circle(x + sx * 46, h * 0.5, 10, fill=P.GOLD, stroke=P.OUTLINE, sw=2)
    s.close()
    s.path(rrect_d(6, 6, w - 12, h - 16, 30), fill=None, stroke=P.OUTLINE, sw=4.5)
    return s


def coin_plate() -> Svg:
    s = Svg(300, 84)
    s.path(rrect_d(4, 6, 292, 74, 36), fill=P.WHITE, stroke=P.OUTLINE, sw=4)
    coin(s, 52, 42, 26)
    return s


def pictures() -> dict[str, Svg]:
    out: dict[str, Svg] = {
        "maru": maru(),
        "batsu": batsu(),
        "st-answer": answer_button(),
        "st-start": start_button(),
        "st-ok": ok_button(),
        "st-tick": chapter_tick(),
        "st-res-bg": results_backdrop(),
        "st-res-banner-lesson": banner("レッスンクリア！", "Lesson complete!"),
        "st-res-banner-show": banner("ショーのけっか", "How the show went"),
        "st-res-title": panel(660, 150),
        "st-res-reward": panel(560, 440, rim=P.GOLD_DARK),
        "st-res-message": panel(660, 190, rim=P.MOEGI),
        "st-res-coin": coin_plate(),
        "st-res-stage": mini_stage(),
    }
    for art in ART_FRAME:
        out[f"st-chapter-{art}"] = chapter_plate(art)
    for n in range(1, 6):
        out[f"st-num-{n}"] = badge(n)
    return out
