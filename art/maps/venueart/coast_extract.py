#!/usr/bin/env python3
"""Writes coast_data.py: Japan's coastline, from Natural Earth's 1:10m countries (public domain)
as the npm package world-atlas ships them in TopoJSON.

    npm install world-atlas@2.0.2
    python3 art/maps/venueart/coast_extract.py node_modules/world-atlas/countries-10m.json

Only the islands inside the venue map's frame are kept, each ring thinned with the
Douglas-Peucker rule to a tolerance of about a third of a pixel of the map, so the committed
file stays small while the outline still looks right at the map's scale. The build never
runs this script: it reads the committed coast_data.py.
"""

from __future__ import annotations

import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# The frame of the map with a margin, in degrees (west, south, east, north).
FRAME = (126.5, 25.0, 146.5, 41.5)
TOLERANCE = 0.0025     # degrees of latitude, about 0.4 px at 150 px a degree
MIN_AREA = 0.0006      # square degrees: smaller islets are left out


def decode_arcs(topo: dict) -> list[list[tuple[float, float]]]:
    sx, sy = topo["transform"]["scale"]
    tx, ty = topo["transform"]["translate"]
    out = []
    for arc in topo["arcs"]:
        x = y = 0
        pts = []
        for dx, dy in arc:
            x += dx
            y += dy
            pts.append((x * sx + tx, y * sy + ty))
        out.append(pts)
    return out


def ring(arcs, indices) -> list[tuple[float, float]]:
    pts: list[tuple[float, float]] = []
    for i in indices:
        a = arcs[i] if i >= 0 else list(reversed(arcs[~i]))
        pts.extend(a if not pts else a[1:])
    return pts


def area(r) -> float:
    c = math.cos(math.radians(35))
    s = 0.0
    for (x1, y1), (x2, y2) in zip(r, r[1:] + r[:1]):
        s += x1 * y2 - x2 * y1
    return abs(s) / 2 * c


def simplify(pts, tol):
    """Douglas-Peucker on lon/lat scaled to equal distances at 35 degrees north."""
    c = math.cos(math.radians(35))
    if len(pts) < 4:
        return pts
    keep = [False] * len(pts)
    keep[0] = keep[-1] = True
    stack = [(0, len(pts) - 1)]
    while stack:
        a, b = stack.pop()
        ax, ay = pts[a][0] * c, pts[a][1]
        bx, by = pts[b][0] * c, pts[b][1]
        dx, dy = bx - ax, by - ay
        n = math.hypot(dx, dy) or 1e-12
        best, idx = -1.0, -1
        for i in range(a + 1, b):
            px, py = pts[i][0] * c, pts[i][1]
            d = abs((px - ax) * dy - (py - ay) * dx) / n if n > 1e-12 else math.hypot(px - ax, py - ay)
            if d > best:
                best, idx = d, i
        if best > tol:
            keep[idx] = True
            stack += [(a, idx), (idx, b)]
    return [p for p, k in zip(pts, keep) if k]


def main(path: str) -> int:
    topo = json.load(open(path))
    arcs = decode_arcs(topo)
    geom = next(g for g in topo["objects"]["countries"]["geometries"] if g["properties"].get("name") == "Japan")
    polys = geom["arcs"] if geom["type"] == "MultiPolygon" else [geom["arcs"]]
    rings = []
    w, s, e, n = FRAME
    for poly in polys:
        r = ring(arcs, poly[0])   # outer ring only: the country has no lakes at this scale
        if r[0] == r[-1]:
            r = r[:-1]
        xs, ys = [p[0] for p in r], [p[1] for p in r]
        if max(xs) < w or min(xs) > e or max(ys) < s or min(ys) > n:
            continue
        if area(r) < MIN_AREA:
            continue
        r = simplify(r + [r[0]], TOLERANCE)[:-1]
        if len(r) >= 3:
            rings.append(r)
    rings.sort(key=area, reverse=True)
    lines = ['"""Japan\'s coastline: Natural Earth 1:10m (public domain), via the npm package world-atlas.',
             "", "Written by coast_extract.py; each ring is a list of (longitude, latitude), largest first.",
             '"""', "", "RINGS = ["]
    for r in rings:
        body = ", ".join(f"({x:.3f}, {y:.3f})" for x, y in r)
        lines.append(f"    [{body}],")
    lines.append("]")
    with open(os.path.join(HERE, "coast_data.py"), "w") as f:
        f.write("\n".join(lines) + "\n")
    print(f"{len(rings)} rings, {sum(len(r) for r in rings)} points")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
