"""Pieces shared by both games: the right and wrong marks, the hit rings and the dots' tokens."""

from __future__ import annotations

import math

from hubart import palette as P
from hubart.svg import Svg, darker, fmt, lighter, star_points

from . import layout as L

def maru() -> Svg:
    """The right mark: a bold vermilion ring with a white edge and a sparkle."""
    n = L.MARK
    s = Svg(n, n)
    c, r = n / 2, n / 2 - 16
    s.circle(c, c, r, fill=None, stroke=P.WHITE, sw=34)
    s.circle(c, c, r, fill=None, stroke=P.OUTLINE, sw=28)
    s.circle(c, c, r, fill=None, stroke=P.VERMILION, sw=22)
    s.path(f"M{fmt(c - r * 0.7)},{fmt(c - r * 0.35)} A{fmt(r)},{fmt(r)} 0 0 1 {fmt(c - r * 0.1)},{fmt(c - r * 0.98)}",
           fill=None, stroke=lighter(P.VERMILION, 0.5), sw=6)
    s.poly(star_points(n - 22, 22, 14, 5, 4), fill=P.GOLD_LIGHT, stroke=P.OUTLINE, sw=2)
    return s


def batsu() -> Svg:
    """The wrong mark: a cross of two rounded indigo bars with a white edge."""
    n = L.MARK
    s = Svg(n, n)
    c, k = n / 2, n / 2 - 22
    for pass_, (col, sw) in enumerate(((P.WHITE, 36), (P.OUTLINE, 30), (P.INDIGO, 22))):
        for dx in (-1, 1):
            s.line(c - k, c - dx * k, c + k, c + dx * k, stroke=col, sw=sw)
    s.line(c - k * 0.7, c - k * 0.82, c - k * 0.2, c - k * 0.32, stroke=P.INDIGO_LIGHT, sw=5)
    return s


def ring(size, color, inner=P.WHITE) -> Svg:
    """A hit zone: a target ring the dots fly into."""
    s = Svg(size, size)
    c = size / 2
    s.circle(c, c, c - 4, fill=inner, stroke=P.OUTLINE, sw=5, opacity=None)
    s.circle(c, c, c - 4, fill=None, stroke=color, sw=10)
    s.circle(c, c, c - 4, fill=None, stroke=P.OUTLINE, sw=2)
    s.circle(c, c, c * 0.62, fill=None, stroke=color, sw=4, opacity=0.6)
    for k in range(8):
        a = math.radians(k * 45)
        s.line(c + (c - 18) * math.cos(a), c + (c - 18) * math.sin(a), c + (c - 8) * math.cos(a),
               c + (c - 8) * math.sin(a), stroke=P.OUTLINE, sw=3)
    return s


def token(s: Svg, c, r, color):
    """The round base of a beat dot: a coloured disc with a white rim and a shine."""
    s.circle(c, c + 3, r, fill=darker(color, 0.7), stroke=None)
    s.circle(c, c, r, fill=color, stroke=P.OUTLINE, sw=4)
    s.circle(c, c, r - 7, fill=None, stroke=P.WHITE, sw=3, opacity=0.85)
    s.path(f"M{fmt(c - r * 0.55)},{fmt(c - r * 0.45)} A{fmt(r * 0.7)},{fmt(r * 0.7)} 0 0 1 {fmt(c + r * 0.1)},{fmt(c - r * 0.72)}",
           fill=None, stroke=P.WHITE, sw=4, opacity=0.55)
