"""Drawing helpers shared by the three stages: a canvas in stage coordinates, wood, gravel,
the front seats of the hall, and the painted pine."""

from __future__ import annotations

import math
import random

from hubart import palette as P
from hubart.svg import LW, LW_FINE, LW_IN, Svg, darker, fmt, lighter, pts, rrect_d, smooth_d

from . import geometry as G

# Extra tints of the halls (the palette's warm family, a little darker for the room behind
# the light of the stage).
HALL = "#4a3022"            # the dark wood of a hall's walls and ceiling
HALL_DARK = "#35221a"
HALL_LIGHT = "#65432f"
SEAT = "#6a3a2e"            # the seats' red cloth, dim in the darkened hall
SEAT_DARK = "#4a271f"
SEAT_GAP = "#2a1c16"          # the shadow between two rows
GRAVEL = "#f1ede2"
GRAVEL_SHADE = "#d9d2c0"
SKY = "#cfe3e8"


class StagePic(Svg):
    """A picture that covers the box (x0, y0)-(x1, y1) of the stage and is drawn in stage
    coordinates; `box` is where the map puts it."""

    def __init__(self, x0: float, y0: float, x1: float, y1: float):
        super().__init__(x1 - x0, y1 - y0)
        self.box = (x0, y0, x1, y1)
        self.open(transform=f"translate({fmt(-x0)} {fmt(-y0)})")

    def render(self) -> str:
        self.close()
        try:
            return super().render()
        finally:
            self.body.pop()

    @property
    def centre(self) -> tuple[float, float]:
        x0, y0, x1, y1 = self.box
        return (x0 + x1) / 2, (y0 + y1) / 2


def full_backdrop() -> StagePic:
    return StagePic(G.PIC_X0, G.PIC_Y0, G.PIC_X1, G.PIC_Y1)


def rng(seed: int) -> random.Random:
    return random.Random(seed)


# --- wood ---------------------------------------------------------------------------------

def planks_h(s: Svg, x0, y0, x1, y1, color, line, pitch=22.0, grow=1.0, sw=1.6, seed=1):
    """Boards running left to right between y0 and y1; their widths grow by `grow` per
    board toward the viewer; joints staggered."""
    s.rect(x0, y0, x1 - x0, y1 - y0, fill=color, stroke=None)
    r = rng(seed)
    y, h = y0, pitch
    while y < y1 - 1:
        s.line(x0, y, x1, y, stroke=line, sw=sw)
        off = r.uniform(0, 260)
        x = x0 - off
        while x < x1:
            if x > x0:
                s.line(x, y, x, min(y1, y + h), stroke=line, sw=sw * 0.8)
            x += r.uniform(200, 320)
        y += h
        h *= grow


def planks_toward(s: Svg, xl_back, xr_back, y_back, xl_front, xr_front, y_front, n, color, line, sw=1.6):
    """A floor of n boards running from the back to the front, seen in perspective: the
    lines converge toward the back."""
    s.poly([(xl_back, y_back), (xr_back, y_back), (xr_front, y_front), (xl_front, y_front)], fill=color, stroke=None)
    for i in range(1, n):
        t = i / n
        xb = xl_back + (xr_back - xl_back) * t
        xf = xl_front + (xr_front - xl_front) * t
        s.line(xb, y_back, xf, y_front, stroke=line, sw=sw)


def post(s: Svg, cx, top, bottom, w, color=P.HINOKI, shade=P.HINOKI_DARK, sw=LW):
    """A square wooden post seen from the front: a lit face and a shaded side."""
    x = cx - w / 2
    s.rect(x, top, w, bottom - top, fill=color, stroke=None)
    s.rect(x + w * 0.62, top, w * 0.38, bottom - top, fill=shade, stroke=None, opacity=0.75)
    s.line(x + w * 0.2, top + 6, x + w * 0.2, bottom - 6, stroke=lighter(color, 0.45), sw=2, opacity=0.8)
    s.rect(x, top, w, bottom - top, fill=None, stroke=P.OUTLINE, sw=sw)


def beam(s: Svg, x0, x1, y, h, color=P.HINOKI_DARK, sw=LW):
    s.rect(x0, y, x1 - x0, h, fill=color, stroke=P.OUTLINE, sw=sw)
    s.line(x0 + 4, y + h * 0.3, x1 - 4, y + h * 0.3, stroke=lighter(color, 0.35), sw=2, opacity=0.7)


def coffered_ceiling(s: Svg, x0, y0, x1, y1, color=HALL, line=HALL_DARK, cell=90):
    s.rect(x0, y0, x1 - x0, y1 - y0, fill=color, stroke=None)
    x = x0 - (x0 % cell)
    while x <= x1:
        s.line(x, y0, x, y1, stroke=line, sw=5)
        x += cell
    y = y0
    while y <= y1:
        s.line(x0, y, x1, y, stroke=line, sw=5)
        y += cell * 0.6
    s.rect(x0, y0, x1 - x0, y1 - y0, fill=HALL_DARK, stroke=None, opacity=0.15)


# --- ground -------------------------------------------------------------------------------

def gravel(s: Svg, x0, y0, x1, y1, seed=3, color=GRAVEL, shade=GRAVEL_SHADE, density=0.0022):
    """White gravel (shirasu): a pale ground sprinkled with small rounded stones that grow
    toward the viewer."""
    s.rect(x0, y0, x1 - x0, y1 - y0, fill=color, stroke=None)
    r = rng(seed)
    n = int((x1 - x0) * (y1 - y0) * density)
    for _ in range(n):
        x = r.uniform(x0, x1)
        y = r.uniform(y0, y1)
        k = 1 + (y - y0) / max(1.0, (y1 - y0)) * 0.8
        rx, ry = r.uniform(2.5, 5.5) * k, r.uniform(1.6, 3.2) * k
        s.ellipse(x, y, rx, ry, fill=shade, stroke=None, opacity=r.uniform(0.5, 0.95))
        if r.random() < 0.3:
            s.ellipse(x - rx * 0.3, y - ry * 0.4, rx * 0.4, ry * 0.3, fill=P.WHITE, stroke=None, opacity=0.8)


def seat_rows(s: Svg, x0, x1, top, bottom, seed=5, gaps=()):
    """The backs of theatre seats in rows, the nearest row lowest and largest; `gaps` are
    x ranges (x0, x1) kept free (an aisle), or a function of y that gives them (the
    hanamichi, which runs across the rows); nothing is drawn in a gap."""
    gap_at = gaps if callable(gaps) else (lambda y: gaps)
    r = rng(seed)
    y, h, w = top, 60.0, 86.0
    row = 0
    while y < bottom:
        band = h * 0.62
        free = _between(x0, x1, gap_at(y + band / 2))
        for a, b in free:
            s.rect(a, y + 24, b - a, band + 2, fill=SEAT_GAP, stroke=None)
        off = (row % 2) * w / 2
        x = x0 - w + off
        while x < x1 + w:
            cx = x + w / 2
            # a seat stays clear of a gap; at the picture's edges it may run over
            if any((a == x0 or a + w * 0.4 < cx) and (b == x1 or cx < b - w * 0.4) for a, b in free):
                _seat_back(s, cx, y, w * 0.86, h, r)
            x += w
        y += band
        h *= 1.16
        w *= 1.16
        row += 1


def _between(x0, x1, gaps) -> list[tuple[float, float]]:
    """The parts of [x0, x1] outside the gaps."""
    out, cur = [], x0
    for a, b in sorted(gaps):
        if a > cur:
            out.append((cur, min(a, x1)))
        cur = max(cur, b)
    if cur < x1:
        out.append((cur, x1))
    return out


def hall_floor(s: Svg, x0, x1, top, bottom, seats_top=1150, gaps=(), seed=7):
    """The hall beyond the stage: a border of dark wood, an aisle, then the seats."""
    s.rect(x0, top, x1 - x0, bottom - top, fill=HALL, stroke=None)
    s.rect(x0, top, x1 - x0, 14, fill=HALL_LIGHT, stroke=P.OUTLINE, sw=LW)
    planks_h(s, x0, top + 14, x1, seats_top + 40, HALL, HALL_DARK, pitch=18, grow=1.12, sw=2, seed=seed)
    seat_rows(s, x0, x1, seats_top, bottom, seed=seed, gaps=gaps)


def _seat_back(s: Svg, cx, top, w, h, r):
    s.path(rrect_d(cx - w / 2, top + 6, w, h, w * 0.22), fill=SEAT_DARK, stroke=P.OUTLINE, sw=LW)
    s.path(rrect_d(cx - w / 2, top, w, h, w * 0.22), fill=SEAT, stroke=P.OUTLINE, sw=LW)
    s.path(rrect_d(cx - w * 0.36, top + h * 0.1, w * 0.72, h * 0.16, h * 0.08), fill=P.WHITE, stroke=None,
           opacity=0.1)


# --- the painted pine (oimatsu) -----------------------------------------------------------

def pine_cloud(s: Svg, cx, cy, rx, ry, color=P.PINE, dark=P.PINE_DARK, light=P.PINE_LIGHT, seed=0):
    """One flat layer of pine needles: a wide rounded cushion with a darker underside and
    needle strokes."""
    d = smooth_d([(cx - rx, cy + ry * 0.2), (cx - rx * 0.7, cy - ry * 0.7), (cx - rx * 0.2, cy - ry),
                  (cx + rx * 0.35, cy - ry * 0.9), (cx + rx * 0.85, cy - ry * 0.5), (cx + rx, cy + ry * 0.25),
                  (cx + rx * 0.4, cy + ry * 0.55), (cx - rx * 0.4, cy + ry * 0.55)], tension=0.9)
    s.path(d, fill=color, stroke=P.OUTLINE, sw=LW)
    s.ellipse(cx, cy + ry * 0.3, rx * 0.8, ry * 0.3, fill=dark, stroke=None, opacity=0.55)
    r = rng(seed)
    for _ in range(int(rx / 7)):
        x = r.uniform(cx - rx * 0.8, cx + rx * 0.8)
        y = r.uniform(cy - ry * 0.6, cy + ry * 0.1)
        s.path(f"M{fmt(x - 6)},{fmt(y + 3)} L{fmt(x)},{fmt(y - 4)} L{fmt(x + 6)},{fmt(y + 3)}", fill=None,
               stroke=light, sw=LW_FINE, opacity=0.9)


def pine_tree(s: Svg, trunk: list, clouds: list, trunk_w=34, seed=0, color=P.PINE):
    """A pine: a twisting trunk (a list of points from the root up) and cushions of needles
    (cx, cy, rx, ry)."""
    left = [(x - trunk_w * (1 - 0.5 * i / len(trunk)) / 2, y) for i, (x, y) in enumerate(trunk)]
    right = [(x + trunk_w * (1 - 0.5 * i / len(trunk)) / 2, y) for i, (x, y) in enumerate(trunk)]
    d = smooth_d(left + list(reversed(right)), tension=0.6)
    s.path(d, fill="#8a5a34", stroke=P.OUTLINE, sw=LW)
    for i in range(1, len(trunk) - 1):
        x, y = trunk[i]
        s.path(f"M{fmt(x - trunk_w * 0.3)},{fmt(y)} q{fmt(trunk_w * 0.2)},-6 {fmt(trunk_w * 0.45)},-2", fill=None,
               stroke=P.BEAM_DARK, sw=LW_IN)
    for i, (cx, cy, rx, ry) in enumerate(clouds):
        pine_cloud(s, cx, cy, rx, ry, color=color, seed=seed + i)


def spot(s: Svg, cx, cy, rx, ry, color="#fff6d8", opacity=0.35):
    """A soft pool of stage light."""
    g = s.radial([(0, color, opacity), (1, color, 0)])
    s.ellipse(cx, cy, rx, ry, fill=g, stroke=None)
