"""The three spectators of the shows, seen from behind as they watch the stage, and the
backs of the front seats, which hide them below the shoulders (so that they can stand up
and walk out of the hall along the row).

Each spectator's picture is centred on its home position; the head sits in the upper part,
the body reaches well below the seats' line so that none of it ends in sight when the
spectator rises by 50."""

from __future__ import annotations

import math

from hubart import palette as P
from hubart.svg import LW, LW_FINE, LW_IN, Svg, darker, fmt, lighter, rrect_d, smooth_d

from . import geometry as G
from .draw_common import SEAT, SEAT_DARK, StagePic, seat_rows

SPEC_W, SPEC_H = 240, 400


def _canvas(name: str) -> StagePic:
    cx, cy = G.SPECTATORS[name]
    return StagePic(cx - SPEC_W / 2, cy - SPEC_H / 2, cx + SPEC_W / 2, cy + SPEC_H / 2)


def _body(s: Svg, cx, top, w, fill, collar=None, pattern=None):
    """Shoulders and back from behind, down past the bottom of the picture."""
    bottom = s.box[3] + 4
    d = smooth_d([(cx - w * 0.16, top), (cx - w * 0.42, top + 18), (cx - w * 0.5, top + 60), (cx - w * 0.5, bottom),
                  (cx + w * 0.5, bottom), (cx + w * 0.5, top + 60), (cx + w * 0.42, top + 18), (cx + w * 0.16, top)],
                 tension=0.7)
    s.path(d, fill=fill, stroke=P.OUTLINE, sw=LW)
    if pattern:
        pattern(s, cx, top, w, bottom)
    s.path(f"M{fmt(cx - w * 0.5 + 10)},{fmt(top + 70)} Q{fmt(cx)},{fmt(top + 58)} {fmt(cx + w * 0.5 - 10)},{fmt(top + 70)}",
           fill=None, stroke=darker(fill, 0.8), sw=LW_IN, opacity=0.6)
    if collar:
        collar(s, cx, top, w)


def elder(s_name="al") -> StagePic:
    """An old lady in a purple kimono, her grey hair in a bun with a red-beaded pin."""
    s = _canvas(s_name)
    cx, cy = G.SPECTATORS[s_name]
    top = cy + 14

    def dots(s, cx, top, w, bottom):
        for i in range(40):
            x = cx - w * 0.44 + (i * 37) % int(w * 0.88)
            y = top + 30 + (i * 53) % int(bottom - top - 30)
            s.circle(x, y, 2.6, fill=P.WHITE, stroke=None, opacity=0.55)

    def collar(s, cx, top, w):
        # the kimono's collar at the nape, white under-collar showing
        s.path(f"M{fmt(cx - 34)},{fmt(top + 2)} Q{fmt(cx)},{fmt(top + 26)} {fmt(cx + 34)},{fmt(top + 2)} "
               f"L{fmt(cx + 26)},{fmt(top - 6)} Q{fmt(cx)},{fmt(top + 12)} {fmt(cx - 26)},{fmt(top - 6)} Z",
               fill=P.WHITE, stroke=P.OUTLINE, sw=LW_IN)

    _body(s, cx, top, 190, P.MURASAKI, collar, dots)
    # neck and head from behind, grey hair drawn up
    s.path(rrect_d(cx - 16, top - 30, 32, 36, 12), fill=P.SKIN_SHADE, stroke=P.OUTLINE, sw=LW_IN)
    head = smooth_d([(cx - 52, top - 46), (cx - 56, top - 92), (cx - 30, top - 124), (cx + 10, top - 130),
                     (cx + 46, top - 112), (cx + 58, top - 76), (cx + 50, top - 42), (cx + 20, top - 26),
                     (cx - 24, top - 26)], tension=0.85)
    s.path(head, fill="#c9c3bd", stroke=P.OUTLINE, sw=LW)
    for k in range(5):
        a = -60 + k * 28
        s.path(f"M{fmt(cx + 52 * math.cos(math.radians(a + 90)))},{fmt(top - 40)} "
               f"Q{fmt(cx + 24 * math.cos(math.radians(a + 90)))},{fmt(top - 90)} {fmt(cx)},{fmt(top - 112)}",
               fill=None, stroke="#a59e97", sw=LW_IN)
    s.ellipse(cx + 54, top - 66, 8, 12, fill=P.SKIN, stroke=P.OUTLINE, sw=LW_IN)   # an ear
    # the bun and its hairpin with a red bead
    s.circle(cx + 4, top - 134, 26, fill="#bdb6af", stroke=P.OUTLINE, sw=LW)
    s.path(f"M{fmt(cx - 16)},{fmt(top - 140)} q20,-12 40,0", fill=None, stroke="#a59e97", sw=LW_IN)
    s.line(cx - 32, top - 118, cx + 40, top - 150, stroke=P.GOLD_DARK, sw=4)
    s.circle(cx + 42, top - 151, 7, fill=P.BENI, stroke=P.OUTLINE, sw=LW_IN)
    return s


def salaryman(s_name="am") -> StagePic:
    """A young man in a navy jacket, turned a little to his right: his cheek, an ear and a
    tuft of black hair that will not lie flat."""
    s = _canvas(s_name)
    cx, cy = G.SPECTATORS[s_name]
    top = cy + 30

    def collar(s, cx, top, w):
        s.path(f"M{fmt(cx - 30)},{fmt(top + 4)} L{fmt(cx)},{fmt(top + 34)} L{fmt(cx + 30)},{fmt(top + 4)} "
               f"L{fmt(cx + 22)},{fmt(top - 4)} L{fmt(cx)},{fmt(top + 18)} L{fmt(cx - 22)},{fmt(top - 4)} Z",
               fill=P.WHITE, stroke=P.OUTLINE, sw=LW_IN)

    def seam(s, cx, top, w, bottom):
        s.line(cx, top + 36, cx, bottom, stroke=P.INDIGO_DARK, sw=LW_IN)

    _body(s, cx, top, 200, P.INDIGO, collar, seam)
    s.path(rrect_d(cx - 18, top - 28, 36, 34, 12), fill=P.SKIN_SHADE, stroke=P.OUTLINE, sw=LW_IN)
    # the cheek and ear, seen past the back of his head
    s.path(smooth_d([(cx + 20, top - 40), (cx + 58, top - 70), (cx + 62, top - 100), (cx + 40, top - 70)], tension=0.8),
           fill=P.SKIN, stroke=P.OUTLINE, sw=LW_IN)
    s.circle(cx + 56, top - 68, 4, fill=P.BLUSH, stroke=None, opacity=0.7)
    head = smooth_d([(cx - 50, top - 44), (cx - 56, top - 96), (cx - 26, top - 128), (cx + 16, top - 130),
                     (cx + 50, top - 106), (cx + 52, top - 64), (cx + 34, top - 34), (cx - 20, top - 30)], tension=0.85)
    s.path(head, fill=P.HAIR_BLACK, stroke=P.OUTLINE, sw=LW)
    s.path(f"M{fmt(cx - 30)},{fmt(top - 110)} Q{fmt(cx)},{fmt(top - 126)} {fmt(cx + 28)},{fmt(top - 112)}", fill=None,
           stroke=P.HAIR_BLACK_LIGHT, sw=LW_IN)
    s.ellipse(cx + 46, top - 74, 9, 14, fill=P.SKIN, stroke=P.OUTLINE, sw=LW_IN)
    # the stubborn tuft
    s.path(f"M{fmt(cx - 4)},{fmt(top - 126)} q-6,-30 18,-40 q-12,16 -4,38 Z", fill=P.HAIR_BLACK, stroke=P.OUTLINE, sw=LW_IN)
    return s


def girl(s_name="ar") -> StagePic:
    """A girl in a yellow cardigan with two pigtails tied in red ribbons, a little fan of the
    show held up beside her head."""
    s = _canvas(s_name)
    cx, cy = G.SPECTATORS[s_name]
    top = cy + 14

    def knit(s, cx, top, w, bottom):
        for k in range(1, 6):
            x = cx - w * 0.5 + w * k / 6
            s.line(x, top + 40, x, bottom, stroke=P.GOLD_DARK, sw=LW_FINE, opacity=0.6)

    def collar(s, cx, top, w):
        s.path(f"M{fmt(cx - 36)},{fmt(top + 2)} Q{fmt(cx)},{fmt(top + 22)} {fmt(cx + 36)},{fmt(top + 2)}", fill=None,
               stroke=P.VERMILION, sw=5)

    _body(s, cx, top, 168, P.GOLD_LIGHT, collar, knit)
    s.path(rrect_d(cx - 14, top - 24, 28, 30, 10), fill=P.SKIN_SHADE, stroke=P.OUTLINE, sw=LW_IN)
    # the pigtails, each with a ribbon
    for sx in (-1, 1):
        tail = smooth_d([(cx + sx * 40, top - 70), (cx + sx * 70, top - 60), (cx + sx * 80, top - 20),
                         (cx + sx * 66, top + 20), (cx + sx * 58, top - 20), (cx + sx * 46, top - 52)], tension=0.8)
        s.path(tail, fill="#5a3a28", stroke=P.OUTLINE, sw=LW)
    head = smooth_d([(cx - 48, top - 40), (cx - 54, top - 90), (cx - 26, top - 120), (cx + 14, top - 122),
                     (cx + 48, top - 100), (cx + 52, top - 58), (cx + 30, top - 30), (cx - 24, top - 28)], tension=0.85)
    s.path(head, fill="#6b4530", stroke=P.OUTLINE, sw=LW)
    s.line(cx, top - 118, cx - 2, top - 34, stroke="#4e3222", sw=LW_IN)   # the parting
    for sx in (-1, 1):
        bx, by = cx + sx * 48, top - 74
        s.path(f"M{fmt(bx)},{fmt(by)} l{sx * 22},-16 l{sx * 2},30 Z", fill=P.VERMILION, stroke=P.OUTLINE, sw=LW_IN)
        s.path(f"M{fmt(bx)},{fmt(by)} l{-sx * 8},-22 l{sx * 18},8 Z", fill=P.VERMILION, stroke=P.OUTLINE, sw=LW_IN)
        s.circle(bx, by, 6, fill=P.VERMILION_DARK, stroke=P.OUTLINE, sw=LW_IN)
    # a paper fan held up at her right, printed with a red sun
    fx, fy = cx + 74, top - 96
    s.line(fx - 8, fy + 56, fx, fy + 6, stroke=P.HINOKI_DARK, sw=6)
    s.line(fx - 8, fy + 56, fx, fy + 6, stroke=P.OUTLINE, sw=1.4)
    s.path(smooth_d([(fx - 32, fy), (fx - 24, fy - 34), (fx + 6, fy - 42), (fx + 32, fy - 26), (fx + 30, fy + 8),
                     (fx, fy + 14)], tension=0.8), fill=P.WHITE, stroke=P.OUTLINE, sw=LW_IN)
    s.circle(fx, fy - 14, 12, fill=P.VERMILION, stroke=None)
    s.circle(fx - 14, fy + 56, 10, fill=P.SKIN, stroke=P.OUTLINE, sw=LW_IN)
    return s


def front_seats(gap=None) -> StagePic:
    """The backs of the front row and the rows before it, from the spectators' shoulders
    down; `gap` keeps the hanamichi free."""
    s = StagePic(G.PIC_X0, G.SEATS_TOP - 10, G.PIC_X1, G.PIC_Y1)
    seat_rows(s, G.PIC_X0, G.PIC_X1, G.SEATS_TOP, G.PIC_Y1, seed=17, gaps=gap or ())
    return s


def pictures() -> dict[str, StagePic]:
    from .draw_kabuki import hanamichi_edges

    def hanamichi_gap(y):
        # the seats left of the walkway stand behind whoever is on it, so only those to
        # its right, in front of the spectators, are drawn here
        return [(G.PIC_X0, hanamichi_edges(y)[1] + 40)]

    return {
        "st-spectator-al": elder(),
        "st-spectator-am": salaryman(),
        "st-spectator-ar": girl(),
        "st-seats": front_seats(),
        "st-seats-hanamichi": front_seats(hanamichi_gap),
    }
