"""The big map of the venue screen: the sea, Japan's islands with their hills, Mt Fuji and
Lake Biwa, golden clouds and boats, the inset maps of the cities and the paper plates under the
place names, framed like a mounted scroll.

The whole map is drawn as one picture and cut into tiles (map_tiles), each rasterised on its
own, so that no texture of the game is larger than about 800 pixels a side.
"""

from __future__ import annotations

import functools
import math
import random

from hubart import palette as P
from hubart.draw_furniture import kashira, noh_mask
from hubart.svg import LW, LW_FINE, LW_IN, Svg, darker, fmt, lighter, pts, rrect_d, smooth_d, star_points

from . import geo as G
from . import places as PL
from .coast_data import RINGS

SEA = "#9fd0cc"
SEA_DEEP = "#8cc2c0"
SEA_LINE = "#c9e7e1"
SHALLOW = "#c4e4dc"
LAND = "#f6e9c8"
LAND_SHADE = "#eddcb2"
HILL = "#a9c47c"
HILL_DARK = "#7fa35c"
ROAD = "#fffaf0"
PARK = "#b7d48c"
RIVER = "#8fc6d6"
FRAME = 22                      # the mounting band round the map
ART_COLOURS = {"noh": P.PINE_DARK, "kabuki": P.KAKI, "bunraku": P.MURASAKI}


# --- geometry helpers -----------------------------------------------------------------------

def ring_points(ring) -> list[tuple[float, float]]:
    return [G.main_xy(lat, lon) for lon, lat in ring]


def bbox(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return min(xs), min(ys), max(xs), max(ys)


def inside(points, x, y) -> bool:
    """Point in polygon (even-odd)."""
    n = len(points)
    c = False
    j = n - 1
    for i in range(n):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi + 1e-12) + xi:
            c = not c
        j = i
    return c


@functools.lru_cache(maxsize=1)
def island_rings():
    """The islands that the map draws: those in its frame that no inset covers."""
    out = []
    for ring in RINGS:
        p = ring_points(ring)
        x0, y0, x1, y1 = bbox(p)
        if x1 < -40 or x0 > G.W + 40 or y1 < -40 or y0 > G.H + 40:
            continue
        if (x1 - x0) * (y1 - y0) < 900 and any(_in_box(i.box, (x0 + x1) / 2, (y0 + y1) / 2, 30) for i in G.INSETS.values()):
            continue
        out.append(p)
    return out


def on_land(x, y, rings) -> bool:
    for r in rings:
        x0, y0, x1, y1 = _bbox_of(r)
        if x0 <= x <= x1 and y0 <= y <= y1 and inside(r, x, y):
            return True
    return False


_BBOX: dict[int, tuple] = {}


def _bbox_of(r):
    key = id(r)
    if key not in _BBOX:
        _BBOX[key] = bbox(r)
    return _BBOX[key]


def _in_box(box, x, y, margin=0):
    bx, by, bw, bh = box
    return bx - margin <= x <= bx + bw + margin and by - margin <= y <= by + bh + margin


def d_of(points, closed=True) -> str:
    s = "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in points)
    return s + (" Z" if closed else "")


# --- the sea ------------------------------------------------------------------------------

def seigaiha(s: Svg, r=26, colour=SEA_LINE, op=0.55) -> str:
    """The blue-ocean-wave pattern of overlapping arcs."""
    w, h = 2 * r, r
    arcs = []
    for cx, cy in ((0, h), (w, h), (r, h / 2), (0, 0), (w, 0)):
        for k in (1.0, 0.7, 0.4):
            rr = r * k
            arcs.append(f'<path d="M{fmt(cx - rr)},{fmt(cy)} A{fmt(rr)},{fmt(rr)} 0 0 1 {fmt(cx + rr)},{fmt(cy)}" '
                        f'fill="none" stroke="{colour}" stroke-width="2"/>')
    body = f'<g opacity="{op}">' + "".join(arcs) + "</g>"
    return s.pattern(w, h, body)


def wave_curl(s: Svg, x, y, k=1.0):
    """A little breaking wave drawn in white on the sea."""
    s.path(f"M{fmt(x - 26 * k)},{fmt(y)} Q{fmt(x - 12 * k)},{fmt(y - 18 * k)} {fmt(x + 4 * k)},{fmt(y - 10 * k)} "
           f"Q{fmt(x + 14 * k)},{fmt(y - 4 * k)} {fmt(x + 8 * k)},{fmt(y + 2 * k)} "
           f"Q{fmt(x + 2 * k)},{fmt(y - 6 * k)} {fmt(x - 6 * k)},{fmt(y - 2 * k)}",
           fill=None, stroke=P.WHITE, sw=3.2 * k, opacity=0.9)
    s.path(f"M{fmt(x - 34 * k)},{fmt(y + 8 * k)} Q{fmt(x - 10 * k)},{fmt(y + 2 * k)} {fmt(x + 22 * k)},{fmt(y + 8 * k)}",
           fill=None, stroke=P.WHITE, sw=2.4 * k, opacity=0.7)


def gold_cloud(s: Svg, x, y, w, k=1.0):
    """A band of golden mist (suyari-gasumi), as on folding screens: long lobed bars."""
    h = 30 * k
    d = smooth_d([(x, y + h * 0.5), (x + w * 0.08, y), (x + w * 0.3, y + h * 0.12), (x + w * 0.5, y - h * 0.05),
                  (x + w * 0.75, y + h * 0.1), (x + w * 0.95, y + h * 0.05), (x + w, y + h * 0.55),
                  (x + w * 0.9, y + h), (x + w * 0.6, y + h * 0.92), (x + w * 0.35, y + h * 1.02),
                  (x + w * 0.1, y + h * 0.95)], tension=0.8)
    s.path(d, fill=P.GOLD_LIGHT, stroke=P.GOLD_DARK, sw=2.6, opacity=0.95)
    s.path(f"M{fmt(x + w * 0.15)},{fmt(y + h * 0.55)} Q{fmt(x + w * 0.45)},{fmt(y + h * 0.35)} {fmt(x + w * 0.8)},{fmt(y + h * 0.55)}",
           fill=None, stroke=P.GOLD, sw=3, opacity=0.9)


def boat(s: Svg, x, y, k=1.0, flip=False):
    """A wooden sailing ship of the coastal trade with one big square sail."""
    t = f"translate({fmt(x)} {fmt(y)}) scale({fmt(-k if flip else k)} {fmt(k)})"
    s.open(transform=t)
    s.path("M-46,0 L46,0 Q40,18 22,20 L-30,20 Q-44,14 -46,0 Z", fill=P.BEAM, stroke=P.OUTLINE, sw=3)
    s.path("M-40,6 L40,6", fill=None, stroke=P.BEAM_DARK, sw=2)
    s.rect(-3, -58, 6, 58, fill=P.BEAM_DARK, stroke=P.OUTLINE, sw=2)
    s.path("M-28,-54 Q0,-60 28,-54 L26,-10 Q0,-6 -26,-10 Z", fill=P.WHITE, stroke=P.OUTLINE, sw=3)
    for xx in (-14, 0, 14):
        s.line(xx, -56, xx, -8, stroke=P.WASHI_SHADE, sw=2)
    s.path("M44,0 L58,-14", fill=None, stroke=P.OUTLINE, sw=3)
    s.close()
    s.path(f"M{fmt(x - 60 * k)},{fmt(y + 24 * k)} Q{fmt(x)},{fmt(y + 14 * k)} {fmt(x + 60 * k)},{fmt(y + 24 * k)}",
           fill=None, stroke=P.WHITE, sw=3, opacity=0.8)


def compass(s: Svg, x, y, r=70):
    """A compass rose pointing north, in vermilion and gold."""
    s.circle(x, y, r, fill=P.WASHI, stroke=P.OUTLINE, sw=3.5, opacity=0.95)
    s.circle(x, y, r - 10, fill=None, stroke=P.GOLD_DARK, sw=2)
    for i in range(8):
        a = math.radians(i * 45)
        s.line(x + math.sin(a) * (r - 10), y - math.cos(a) * (r - 10), x + math.sin(a) * (r - 2), y - math.cos(a) * (r - 2),
               stroke=P.OUTLINE, sw=2)
    for a, length, col in ((0, r - 14, P.VERMILION), (180, r - 14, P.WASHI_SHADE), (90, r * 0.55, P.GOLD),
                           (270, r * 0.55, P.GOLD)):
        rad = math.radians(a)
        tip = (x + math.sin(rad) * length, y - math.cos(rad) * length)
        side = math.radians(a + 90)
        wdt = 11
        pa = (x + math.sin(side) * wdt, y - math.cos(side) * wdt)
        pb = (x - math.sin(side) * wdt, y + math.cos(side) * wdt)
        s.poly([tip, pa, pb], fill=col, stroke=P.OUTLINE, sw=2.4)
    s.circle(x, y, 7, fill=P.GOLD, stroke=P.OUTLINE, sw=2)
    s.text(x, y - r - 12, "N", 26, fill=P.OUTLINE)


# --- the land -----------------------------------------------------------------------------

def hill(s: Svg, x, y, k=1.0, snow=False):
    w, h = 34 * k, 26 * k
    d = (f"M{fmt(x - w)},{fmt(y)} Q{fmt(x - w * 0.55)},{fmt(y - h * 0.9)} {fmt(x)},{fmt(y - h)} "
         f"Q{fmt(x + w * 0.55)},{fmt(y - h * 0.9)} {fmt(x + w)},{fmt(y)} Z")
    s.path(d, fill=HILL, stroke=P.OUTLINE, sw=2.4)
    s.path(f"M{fmt(x + w * 0.1)},{fmt(y - h * 0.95)} Q{fmt(x + w * 0.55)},{fmt(y - h * 0.75)} {fmt(x + w * 0.85)},{fmt(y - 2)} "
           f"L{fmt(x + w * 0.2)},{fmt(y - 2)} Z", fill=HILL_DARK, stroke=None, opacity=0.55)
    if snow:
        s.path(f"M{fmt(x - w * 0.42)},{fmt(y - h * 0.62)} Q{fmt(x - w * 0.2)},{fmt(y - h * 0.98)} {fmt(x)},{fmt(y - h)} "
               f"Q{fmt(x + w * 0.2)},{fmt(y - h * 0.98)} {fmt(x + w * 0.42)},{fmt(y - h * 0.62)} "
               f"L{fmt(x + w * 0.18)},{fmt(y - h * 0.7)} L{fmt(x)},{fmt(y - h * 0.6)} L{fmt(x - w * 0.2)},{fmt(y - h * 0.72)} Z",
               fill=P.WHITE, stroke=P.OUTLINE, sw=1.8)


def fuji(s: Svg, x, y):
    """Mt Fuji: a broad cone with its snow cap."""
    w, h = 78, 62
    s.path(f"M{fmt(x - w)},{fmt(y)} Q{fmt(x - w * 0.45)},{fmt(y - h * 0.5)} {fmt(x - 16)},{fmt(y - h)} "
           f"L{fmt(x + 16)},{fmt(y - h)} Q{fmt(x + w * 0.45)},{fmt(y - h * 0.5)} {fmt(x + w)},{fmt(y)} Z",
           fill=P.INDIGO_LIGHT, stroke=P.OUTLINE, sw=3)
    s.path(f"M{fmt(x - 34)},{fmt(y - h * 0.56)} L{fmt(x - 16)},{fmt(y - h)} L{fmt(x + 16)},{fmt(y - h)} "
           f"L{fmt(x + 34)},{fmt(y - h * 0.56)} L{fmt(x + 20)},{fmt(y - h * 0.64)} L{fmt(x + 8)},{fmt(y - h * 0.52)} "
           f"L{fmt(x - 6)},{fmt(y - h * 0.66)} L{fmt(x - 20)},{fmt(y - h * 0.54)} Z", fill=P.WHITE, stroke=P.OUTLINE, sw=2.4)


def scatter_hills(s: Svg, rings, rng: random.Random):
    """Hills in the mountain country, kept on land and out of each other's way."""
    placed: list[tuple[float, float]] = []
    for (south, west, north, east), snowy in PL.MOUNTAINS:
        x0, y1 = G.main_xy(south, west)
        x1, y0 = G.main_xy(north, east)
        n = int((x1 - x0) * (y1 - y0) / 2600) + 1
        for _ in range(n * 4):
            if n <= 0:
                break
            x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
            if not on_land(x - 30, y, rings) or not on_land(x + 30, y, rings) or not on_land(x, y - 20, rings):
                continue
            if any(abs(x - px) < 58 and abs(y - py) < 30 for px, py in placed):
                continue
            placed.append((x, y))
            n -= 1
    for x, y in sorted(placed, key=lambda p: p[1]):
        hill(s, x, y, 1.0, snowy_at(x, y))


def snowy_at(x, y) -> bool:
    for (south, west, north, east), snowy in PL.MOUNTAINS:
        x0, y1 = G.main_xy(south, west)
        x1, y0 = G.main_xy(north, east)
        if snowy and x0 <= x <= x1 and y0 <= y <= y1:
            return True
    return False


# --- the insets ---------------------------------------------------------------------------

def inset_line(s: Svg, inset: G.Inset):
    """The ring round a city on its parent map and the dashed line to its inset."""
    if inset.parent:
        x, y = G.INSETS[inset.parent].xy(*inset.centre)
    else:
        x, y = G.main_xy(*inset.centre)
    bx, by, bw, bh = inset.box
    # aim at the nearest point of the panel's edge
    tx = min(max(x, bx + 30), bx + bw - 30)
    ty = min(max(y, by + 30), by + bh - 30)
    if inset.round:
        cx, cy = bx + bw / 2, by + bh / 2
        a = math.atan2(y - cy, x - cx)
        tx, ty = cx + math.cos(a) * bw / 2, cy + math.sin(a) * bh / 2
    dx, dy = tx - x, ty - y
    n = math.hypot(dx, dy) or 1
    sx, sy = x + dx / n * inset.ring, y + dy / n * inset.ring
    d = f"M{fmt(sx)},{fmt(sy)} L{fmt(tx)},{fmt(ty)}"
    s.path(d, fill=None, stroke=P.WHITE, sw=9, opacity=0.9)
    s.raw(f'<path d="{d}" fill="none" stroke="{P.OUTLINE}" stroke-width="3.5" stroke-dasharray="12 8" '
          f'stroke-linecap="round"/>')
    s.circle(x, y, inset.ring, fill=P.WHITE, stroke=None, opacity=0.35)
    s.circle(x, y, inset.ring, fill=None, stroke=P.WHITE, sw=8)
    s.circle(x, y, inset.ring, fill=None, stroke=P.VERMILION, sw=4)


def card_frame(s: Svg, inset: G.Inset):
    x, y, w, h = inset.box
    if inset.round:
        cx, cy, r = x + w / 2, y + h / 2, w / 2
        s.circle(cx + 4, cy + 8, r, fill=P.SHADOW, stroke=None, opacity=0.22)
        s.circle(cx, cy, r, fill=P.GOLD, stroke=P.OUTLINE, sw=LW)
        s.circle(cx, cy, r - 9, fill=P.WASHI, stroke=P.OUTLINE, sw=2.6)
        return
    s.path(rrect_d(x + 5, y + 9, w, h, 20), fill=P.SHADOW, stroke=None, opacity=0.22)
    s.path(rrect_d(x, y, w, h, 20), fill=P.WASHI, stroke=P.OUTLINE, sw=LW)
    s.path(rrect_d(x + 6, y + 6, w - 12, G.TITLE_H - 6, 15), fill=P.VERMILION, stroke=P.OUTLINE, sw=2.6)
    s.path(rrect_d(x + 14, y + 10, w - 28, 9, 4.5), fill=P.WHITE, stroke=None, opacity=0.3)


def title_plate(s: Svg, inset: G.Inset, w: float):
    """The ribbon across the top of a round inset, under its title label."""
    x, y, bw, _ = inset.box
    cx = x + bw / 2
    h = 46
    top = y - 16
    s.path(f"M{fmt(cx - w / 2 - 26)},{fmt(top + 4)} L{fmt(cx - w / 2)},{fmt(top + 4)} L{fmt(cx - w / 2)},{fmt(top + h + 4)} "
           f"L{fmt(cx - w / 2 - 26)},{fmt(top + h + 4)} L{fmt(cx - w / 2 - 14)},{fmt(top + h / 2 + 4)} Z",
           fill=P.VERMILION_DARK, stroke=P.OUTLINE, sw=2.6)
    s.path(f"M{fmt(cx + w / 2 + 26)},{fmt(top + 4)} L{fmt(cx + w / 2)},{fmt(top + 4)} L{fmt(cx + w / 2)},{fmt(top + h + 4)} "
           f"L{fmt(cx + w / 2 + 26)},{fmt(top + h + 4)} L{fmt(cx + w / 2 + 14)},{fmt(top + h / 2 + 4)} Z",
           fill=P.VERMILION_DARK, stroke=P.OUTLINE, sw=2.6)
    s.path(rrect_d(cx - w / 2, top, w, h, 10), fill=P.VERMILION, stroke=P.OUTLINE, sw=3)


def inset_clip(s: Svg, inset: G.Inset) -> str:
    x, y, w, h = inset.area
    if inset.round:
        return s.clip(f'<circle cx="{fmt(x + w / 2)}" cy="{fmt(y + h / 2)}" r="{fmt(w / 2 - 11)}"/>')
    return s.clip(f'<path d="{rrect_d(x, y, w, h, 10)}"/>')


def _line(s: Svg, inset, pts_geo, width, colour, casing=None, closed=False, dash=None, smooth=False):
    p = [inset.xy(la, lo) for la, lo in pts_geo]
    d = smooth_d(p, closed=closed, tension=0.6) if smooth else d_of(p, closed)
    if casing:
        s.path(d, fill=None, stroke=casing, sw=width + 5)
    if dash:
        s.raw(f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{fmt(width)}" stroke-dasharray="{dash}" '
              f'stroke-linecap="round" stroke-linejoin="round"/>')
    else:
        s.path(d, fill=None, stroke=colour, sw=width)


def _box_geo(s: Svg, inset, box, fill, stroke=P.OUTLINE, sw=2.4, r=6):
    south, west, north, east = box
    x0, y0 = inset.xy(north, west)
    x1, y1 = inset.xy(south, east)
    s.path(rrect_d(x0, y0, x1 - x0, y1 - y0, r), fill=fill, stroke=stroke, sw=sw)
    return x0, y0, x1, y1


def paper_ground(s: Svg, inset: G.Inset):
    x, y, w, h = inset.area
    s.rect(x - 20, y - 20, w + 40, h + 40, fill="#fbf3df", stroke=None)
    # a faint town grid: the inset is a town plan
    step = 34
    for gx in range(int(x) - 20, int(x + w) + 20, step):
        s.line(gx, y - 20, gx, y + h + 20, stroke=P.WASHI_SHADE, sw=1.4)
    for gy in range(int(y) - 20, int(y + h) + 20, step):
        s.line(x - 20, gy, x + w + 20, gy, stroke=P.WASHI_SHADE, sw=1.4)


def castle(s: Svg, x, y, k=1.0, roof=P.INDIGO_LIGHT):
    """A castle keep on its stone base, with golden dolphins on the ridge."""
    s.open(transform=f"translate({fmt(x)} {fmt(y)}) scale({fmt(k)})")
    s.path("M-26,10 L26,10 L20,-4 L-20,-4 Z", fill=P.GREY_LIGHT, stroke=P.OUTLINE, sw=2.4)
    s.rect(-16, -18, 32, 14, fill=P.WHITE, stroke=P.OUTLINE, sw=2.2)
    s.path("M-24,-16 L24,-16 L16,-24 L-16,-24 Z", fill=roof, stroke=P.OUTLINE, sw=2.2)
    s.rect(-11, -34, 22, 10, fill=P.WHITE, stroke=P.OUTLINE, sw=2.2)
    s.path("M-18,-32 L18,-32 L10,-42 L-10,-42 Z", fill=roof, stroke=P.OUTLINE, sw=2.2)
    s.path("M-10,-42 L-13,-48 M10,-42 L13,-48", fill=None, stroke=P.GOLD, sw=3)
    for xx in (-8, 0, 8):
        s.rect(xx - 2, -15, 4, 6, fill=P.SUMI, stroke=None)
    s.close()


def clock_tower(s: Svg, x, y):
    """The clock tower on the corner of Ginza's great crossing."""
    s.rect(x - 12, y - 34, 24, 34, fill=P.GREY_LIGHT, stroke=P.OUTLINE, sw=2.2)
    s.path(f"M{fmt(x - 9)},{fmt(y - 34)} Q{fmt(x)},{fmt(y - 52)} {fmt(x + 9)},{fmt(y - 34)} Z", fill=P.MOEGI, stroke=P.OUTLINE, sw=2)
    s.circle(x, y - 25, 6.5, fill=P.WHITE, stroke=P.OUTLINE, sw=1.8)
    s.line(x, y - 25, x, y - 29, stroke=P.OUTLINE, sw=1.6)
    s.line(x, y - 25, x + 3, y - 25, stroke=P.OUTLINE, sw=1.6)


def tv_tower(s: Svg, x, y):
    s.path(f"M{fmt(x - 14)},{fmt(y)} L{fmt(x - 4)},{fmt(y - 46)} L{fmt(x + 4)},{fmt(y - 46)} L{fmt(x + 14)},{fmt(y)}",
           fill=None, stroke=P.VERMILION_DARK, sw=3.4)
    s.line(x - 9, y - 18, x + 9, y - 18, stroke=P.VERMILION_DARK, sw=2.4)
    s.rect(x - 9, y - 44, 18, 8, fill=P.VERMILION, stroke=P.OUTLINE, sw=1.8)
    s.line(x, y - 46, x, y - 60, stroke=P.OUTLINE, sw=2)


def draw_tokyo(s: Svg, inset: G.Inset):
    bay = [inset.xy(la, lo) for la, lo in PL.TOKYO_BAY]
    s.path(d_of(bay), fill=SEA, stroke=None)
    s.path(d_of(bay), fill=seigaiha(s, 18, SEA_LINE, 0.5), stroke=None)
    s.path(d_of(bay[:-2], closed=False), fill=None, stroke=P.OUTLINE, sw=2.6)
    _line(s, inset, PL.SUMIDA, 9, RIVER, casing=P.OUTLINE, smooth=True)
    palace = [inset.xy(la, lo) for la, lo in PL.IMPERIAL_PALACE]
    s.path(smooth_d(palace, tension=0.7), fill=RIVER, stroke=P.OUTLINE, sw=2.4)
    inner = [(x + (inset.middle[0] - x) * 0, y) for x, y in palace]
    cx = sum(p[0] for p in palace) / len(palace)
    cy = sum(p[1] for p in palace) / len(palace)
    inner = [(cx + (x - cx) * 0.78, cy + (y - cy) * 0.78) for x, y in palace]
    s.path(smooth_d(inner, tension=0.7), fill=PARK, stroke=P.OUTLINE, sw=2)
    for dx, dy in ((-8, -6), (6, 4), (-2, 12)):
        s.circle(cx + dx, cy + dy, 5, fill=HILL_DARK, stroke=None, opacity=0.8)
    loop = PL.YAMANOTE
    _line(s, inset, loop, 6, "#8cc63f", casing=P.WHITE, closed=True, smooth=True)


def draw_ginza(s: Svg, inset: G.Inset):
    for street in (PL.CHUO_DORI, PL.HARUMI_DORI):
        _line(s, inset, street, 30, ROAD, casing=P.WASHI_SHADE)
        _line(s, inset, street, 2, P.WASHI_SHADE, dash="14 12")
    x, y = inset.xy(*PL.GINZA_CROSSING)
    clock_tower(s, x - 26, y - 18)


def draw_kyoto(s: Svg, inset: G.Inset):
    x, y, w, h = inset.area
    for lon in PL.KYOTO_AVENUES:
        ax, _ = inset.xy(35.0, lon)
        s.line(ax, y - 20, ax, y + h + 20, stroke=ROAD, sw=10)
    for lat in PL.KYOTO_STREETS:
        _, sy = inset.xy(lat, 135.76)
        s.line(x - 20, sy, x + w + 20, sy, stroke=ROAD, sw=10)
    _box_geo(s, inset, PL.KYOTO_GYOEN, PARK)
    x0, y0, x1, y1 = _box_geo(s, inset, PL.KYOTO_GYOEN, PARK)
    for i in range(5):
        s.circle(x0 + 8 + (i * 13) % (x1 - x0 - 14), y0 + 14 + i * (y1 - y0 - 26) / 4, 5, fill=HILL_DARK, stroke=None, opacity=0.7)
    _line(s, inset, PL.TAKANO, 9, RIVER, casing=P.OUTLINE, smooth=True)
    _line(s, inset, PL.KAMO, 11, RIVER, casing=P.OUTLINE, smooth=True)


def draw_osaka(s: Svg, inset: G.Inset):
    _line(s, inset, PL.MIDOSUJI, 16, ROAD, casing=P.WASHI_SHADE)
    south, west, north, east = PL.OSAKA_CASTLE_PARK
    x0, y0 = inset.xy(north, west)
    x1, y1 = inset.xy(south, east)
    s.path(rrect_d(x0, y0, x1 - x0, y1 - y0, 16), fill=PARK, stroke=P.OUTLINE, sw=2.4)
    cx, cy = inset.xy(*PL.OSAKA_CASTLE)
    s.path(rrect_d(cx - 34, cy - 30, 68, 58, 8), fill=RIVER, stroke=P.OUTLINE, sw=2.2)
    s.path(rrect_d(cx - 26, cy - 22, 52, 42, 6), fill=P.GREY_LIGHT, stroke=P.OUTLINE, sw=2)
    castle(s, cx, cy + 12, 1.0)
    _line(s, inset, PL.HIGASHI_YOKOBORI, 8, RIVER, casing=P.OUTLINE)
    _line(s, inset, PL.DOTONBORI, 8, RIVER, casing=P.OUTLINE)


def draw_nagoya(s: Svg, inset: G.Inset):
    south, west, north, east = PL.HISAYA_PARK
    x0, y0 = inset.xy(north, west)
    x1, y1 = inset.xy(south, east)
    s.path(rrect_d(x0 - 8, y0, x1 - x0 + 16, y1 - y0, 6), fill=PARK, stroke=P.OUTLINE, sw=2.2)
    tx, ty = inset.xy(*PL.NAGOYA_TV_TOWER)
    tv_tower(s, tx, ty + 16)
    south, west, north, east = PL.NAGOYA_CASTLE_GROUNDS
    x0, y0 = inset.xy(north, west)
    x1, y1 = inset.xy(south, east)
    s.path(rrect_d(x0 - 8, y0 - 8, x1 - x0 + 16, y1 - y0 + 16, 10), fill=RIVER, stroke=P.OUTLINE, sw=2.2)
    s.path(rrect_d(x0, y0, x1 - x0, y1 - y0, 6), fill=PARK, stroke=P.OUTLINE, sw=2.2)
    # the keep's icon marks the grounds: it stands in their north-east, clear of the Noh
    # theatre's pin by the main gate
    cx, cy = inset.xy(*PL.NAGOYA_CASTLE_ICON)
    castle(s, cx, cy + 10, 0.9, roof=P.MOEGI)


INSET_DRAWERS = {"tokyo": draw_tokyo, "ginza": draw_ginza, "kyoto": draw_kyoto, "osaka": draw_osaka,
                 "nagoya": draw_nagoya}


def draw_inset(s: Svg, inset: G.Inset):
    card_frame(s, inset)
    clip = inset_clip(s, inset)
    s.open(clip=clip)
    paper_ground(s, inset)
    INSET_DRAWERS[inset.key](s, inset)
    s.close()
    if not inset.round:
        x, y, w, h = inset.area
        s.path(rrect_d(x, y, w, h, 10), fill=None, stroke=P.OUTLINE, sw=2.6)


# --- the label plates ---------------------------------------------------------------------

def label_plate(s: Svg, kind: str, box):
    x, y, w, h = box
    if kind == "sea":
        return   # sea names stand on the water itself
    if kind == "title":
        return   # drawn with their inset
    fill = P.WHITE if kind == "feature" else P.WASHI
    s.path(rrect_d(x + 2, y + 4, w, h, h / 2), fill=P.SHADOW, stroke=None, opacity=0.18)
    s.path(rrect_d(x, y, w, h, h / 2), fill=fill, stroke=P.OUTLINE, sw=2.6, opacity=0.96)


# --- the whole map ------------------------------------------------------------------------

def mount_frame(s: Svg):
    """The map's edge: a band of indigo with a gold rule, like the mounting of a scroll."""
    w, h, f = G.W, G.H, FRAME
    s.path(f"M0,0 H{w} V{h} H0 Z M{f},{f} V{h - f} H{w - f} V{f} Z", fill=P.INDIGO_DARK, stroke=None)
    s.rect(f - 2, f - 2, w - 2 * f + 4, h - 2 * f + 4, fill=None, stroke=P.GOLD, sw=4)
    s.rect(f + 5, f + 5, w - 2 * f - 10, h - 2 * f - 10, fill=None, stroke=P.OUTLINE, sw=2)
    for x in range(60, w, 120):
        for y in (f / 2, h - f / 2):
            s.poly(star_points(x, y, 6, 2.5, 4, 0), fill=P.GOLD_LIGHT, stroke=None, opacity=0.8)
    for y in range(60, h, 120):
        for x in (f / 2, w - f / 2):
            s.poly(star_points(x, y, 6, 2.5, 4, 0), fill=P.GOLD_LIGHT, stroke=None, opacity=0.8)


DECOR_CLOUDS = [(140, 620, 300), (430, 380, 260), (1150, 300, 220), (2080, 300, 250), (2120, 1520, 230),
                (120, 1500, 260), (1480, 1590, 300), (500, 1640, 220), (1980, 880, 200)]
DECOR_WAVES = [(300, 820), (560, 540), (1100, 560), (1700, 1560), (2240, 1180), (1290, 1520), (470, 1290),
               (2250, 720), (180, 1250), (990, 1620)]
DECOR_BOATS = [((560, 460), False), ((1330, 1640), True)]
COMPASS = (2230, 1450)


def bigmap(label_boxes) -> Svg:
    """The map, with plates under the given label boxes [(kind, (x, y, w, h))]."""
    s = Svg(G.W, G.H)
    rng = random.Random(7)
    s.rect(0, 0, G.W, G.H, fill=SEA, stroke=None)
    s.rect(0, 0, G.W, G.H, fill=seigaiha(s), stroke=None)
    rings = island_rings()
    for p in rings:
        s.path(d_of(p), fill=None, stroke=SHALLOW, sw=22)
    for p in rings:
        s.path(d_of(p), fill=None, stroke=SEA_LINE, sw=10, opacity=0.9)
    for p in rings:
        s.path(d_of(p), fill=LAND, stroke=P.OUTLINE, sw=3)
    biwa = [G.main_xy(la, lo) for la, lo in PL.BIWA]
    s.path(smooth_d(biwa, tension=0.7), fill=SEA, stroke=P.OUTLINE, sw=2.4)
    scatter_hills(s, rings, rng)
    fx, fy = G.main_xy(*PL.FUJI)
    fuji(s, fx, fy + 20)
    for x, y, w in DECOR_CLOUDS:
        gold_cloud(s, x, y, w)
    for x, y in DECOR_WAVES:
        wave_curl(s, x, y)
    for (x, y), flip in DECOR_BOATS:
        boat(s, x, y, 1.0, flip)
    compass(s, *COMPASS)
    for inset in G.INSETS.values():
        if not inset.parent:
            inset_line(s, inset)
    for inset in G.INSETS.values():
        draw_inset(s, inset)
        for child in G.INSETS.values():
            if child.parent == inset.key:
                inset_line(s, child)
    for kind, box, inset in label_boxes:
        if kind == "title" and G.INSETS[inset].round:
            title_plate(s, G.INSETS[inset], box[2])
        else:
            label_plate(s, kind, box)
    mount_frame(s)
    return s


# --- the venue pins -----------------------------------------------------------------------

PIN_W, PIN_H = 68, 88            # the picture; its point is at the middle of its bottom edge


def pin(art: str) -> Svg:
    s = Svg(PIN_W, PIN_H)
    cx, cy, r = PIN_W / 2, 32, 29
    colour = ART_COLOURS[art]
    s.ellipse(cx, PIN_H - 4, 12, 4, fill=P.SHADOW, stroke=None, opacity=0.3)
    d = (f"M{fmt(cx)},{fmt(PIN_H - 3)} L{fmt(cx - r * 0.62)},{fmt(cy + r * 0.72)} "
         f"A{fmt(r)},{fmt(r)} 0 1 1 {fmt(cx + r * 0.62)},{fmt(cy + r * 0.72)} Z")
    s.path(d, fill=colour, stroke=P.OUTLINE, sw=3.4)
    s.path(f"M{fmt(cx - r * 0.62)},{fmt(cy - r * 0.5)} A{fmt(r * 0.8)},{fmt(r * 0.8)} 0 0 1 {fmt(cx + r * 0.1)},{fmt(cy - r * 0.85)}",
           fill=None, stroke=P.WHITE, sw=3, opacity=0.4)
    s.circle(cx, cy, r - 7, fill=P.WHITE, stroke=P.OUTLINE, sw=2.4)
    if art == "noh":
        noh_mask(s, cx, cy + 1, 15, "ko-omote")
    elif art == "kabuki":
        kuma_face(s, cx, cy + 1, 15)
    else:
        kashira(s, cx, cy + 3, 13, "musume")
    return s


def kuma_face(s: Svg, x, cy, r):
    """A white Kabuki face with red sujiguma lines sweeping up."""
    k = r / 19
    s.ellipse(x, cy, 17 * k, 21 * k, fill=P.WHITE, stroke=P.OUTLINE, sw=2.2)
    s.path(f"M{fmt(x - 17 * k)},{fmt(cy - 8 * k)} Q{fmt(x)},{fmt(cy - 30 * k)} {fmt(x + 17 * k)},{fmt(cy - 8 * k)} "
           f"Q{fmt(x)},{fmt(cy - 18 * k)} {fmt(x - 17 * k)},{fmt(cy - 8 * k)} Z", fill=P.HAIR_BLACK, stroke=P.OUTLINE, sw=1.6)
    for sx in (-1, 1):
        s.path(f"M{fmt(x + sx * 3 * k)},{fmt(cy)} Q{fmt(x + sx * 9 * k)},{fmt(cy - 9 * k)} {fmt(x + sx * 16 * k)},{fmt(cy - 14 * k)}",
               fill=None, stroke=P.BENI, sw=2.6 * k)
        s.path(f"M{fmt(x + sx * 4 * k)},{fmt(cy + 6 * k)} Q{fmt(x + sx * 11 * k)},{fmt(cy + 6 * k)} {fmt(x + sx * 14 * k)},{fmt(cy - 1 * k)}",
               fill=None, stroke=P.BENI, sw=2.2 * k)
        s.ellipse(x + sx * 6 * k, cy - 1 * k, 3 * k, 1.8 * k, fill=P.SUMI, stroke=None)
    s.path(f"M{fmt(x - 4 * k)},{fmt(cy + 12 * k)} Q{fmt(x)},{fmt(cy + 9 * k)} {fmt(x + 4 * k)},{fmt(cy + 12 * k)}",
           fill=None, stroke=P.BENI, sw=2.4 * k)


# --- tiles --------------------------------------------------------------------------------

TILES = (3, 3)


def tile_boxes() -> list[tuple[int, int, int, int]]:
    cols, rows = TILES
    xs = [round(G.W * i / cols) for i in range(cols + 1)]
    ys = [round(G.H * j / rows) for j in range(rows + 1)]
    return [(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]) for j in range(rows) for i in range(cols)]


class Tile(Svg):
    """A window onto the whole map: the same drawing, cut to one tile's box."""

    def __init__(self, whole: Svg, box):
        x, y, w, h = box
        super().__init__(w, h)
        self.whole, self.box = whole, box

    def render(self) -> str:
        x, y, w, h = self.box
        text = self.whole.render()
        head, rest = text.split(">", 1)
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{x} {y} {w} {h}">'
                + rest)
