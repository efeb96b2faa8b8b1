"""Drawing habits shared by every figure: outline weights, cloth with pattern and shade, crests.

Figures are drawn in figure space: y down, in skeleton units, the feet at the origin. A part
is made with part(bone_position) so that its shapes land in its bone's space.
"""

from __future__ import annotations

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "skel"))

from skelkit.geom import Affine, Drawing, Path, blob, circle, ellipse, fmt, line, poly, rrect  # noqa: E402,F401

import _palette as P  # noqa: E402

LW = 3.2          # outline of a figure's silhouette shapes
LW_IN = 2.2       # inner lines: seams, folds, features
LW_FINE = 1.4     # pattern lines


def part(bone_xy: tuple[float, float]) -> Drawing:
    """An empty part hung on a bone placed at bone_xy (figure space)."""
    return Drawing(Affine.translate(-bone_xy[0], -bone_xy[1]))


def shape(d: Drawing, p: Path, fill: str, stroke: str | None = P.OUTLINE, sw: float = LW,
          opacity: float = 1.0):
    d.path(p, fill=fill, stroke=stroke, sw=sw if stroke else 0, opacity=opacity)


def stroke(d: Drawing, p: Path, color: str = P.OUTLINE, sw: float = LW_IN, opacity: float = 1.0):
    d.path(p, fill=None, stroke=color, sw=sw, opacity=opacity)


def cloth(d: Drawing, p: Path, fill: str, pattern=None, shades=(), lines=(), outline: bool = True,
          sw: float = LW):
    """A flat piece of cloth: base colour, then its pattern and shade shapes kept inside it,
    then fold lines, then the outline on top."""
    d.path(p, fill=fill)
    inner = d.sub()
    if pattern is not None:
        pat = pattern(inner) if callable(pattern) else pattern
        inner.path(p, fill=pat)
    for sp, col, op in shades:
        inner.path(sp, fill=col, opacity=op)
    for lp, col, w in lines:
        inner.path(lp, fill=None, stroke=col, sw=w)
    if inner.items:
        d.clipped(p, inner)
    if outline:
        d.path(p, fill=None, stroke=P.OUTLINE, sw=sw)


# --- patterns (return a function of the drawing, since patterns live in its defs) -----

def pat_stripes(color: str, width: float, gap: float, angle: float = 0, bg: str | None = None):
    def make(d: Drawing):
        body = f'<rect x="0" y="0" width="{fmt(width)}" height="{fmt(width + gap)}" fill="{color}"/>'
        return d.pattern(width + gap, width + gap, body, Affine.rotate(angle), bg)
    return make


def pat_dots(color: str, r: float, step: float, bg: str | None = None, stagger: bool = True):
    def make(d: Drawing):
        body = f'<circle cx="{fmt(step / 4)}" cy="{fmt(step / 4)}" r="{fmt(r)}" fill="{color}"/>'
        if stagger:
            body += f'<circle cx="{fmt(3 * step / 4)}" cy="{fmt(3 * step / 4)}" r="{fmt(r)}" fill="{color}"/>'
        return d.pattern(step, step, body, None, bg)
    return make


def pat_igeta(color: str, size: float, bg: str | None = None):
    """Well-curb crosses (井), a classic yukata print."""
    def make(d: Drawing):
        s, t = size, size * 0.13
        a, b = s * 0.33, s * 0.62
        g = f'<g fill="{color}" transform="rotate(8 {fmt(s)} {fmt(s)})">'
        for x in (a, b):
            g += f'<rect x="{fmt(x)}" y="{fmt(s * 0.2)}" width="{fmt(t)}" height="{fmt(s * 0.62)}" rx="{fmt(t / 2)}"/>'
        for y in (a, b):
            g += f'<rect x="{fmt(s * 0.2)}" y="{fmt(y)}" width="{fmt(s * 0.62)}" height="{fmt(t)}" rx="{fmt(t / 2)}"/>'
        g += "</g>"
        g2 = g.replace(f'rotate(8 {fmt(s)} {fmt(s)})', f'translate({fmt(s)} {fmt(s)}) rotate(-6 {fmt(s / 2)} {fmt(s / 2)})')
        return d.pattern(2 * s, 2 * s, g + g2, None, bg)
    return make


def pat_lattice(color: str, size: float, w: float, bg: str | None = None, dot: str | None = None):
    """A diamond lattice (hishi), as woven into brocade."""
    def make(d: Drawing):
        s = size
        body = (f'<path d="M0 {fmt(s / 2)} L{fmt(s / 2)} 0 L{fmt(s)} {fmt(s / 2)} L{fmt(s / 2)} {fmt(s)} Z" '
                f'fill="none" stroke="{color}" stroke-width="{fmt(w)}"/>')
        if dot:
            body += f'<circle cx="{fmt(s / 2)}" cy="{fmt(s / 2)}" r="{fmt(s * 0.12)}" fill="{dot}"/>'
        return d.pattern(s, s, body, None, bg)
    return make


def pat_kikko(color: str, size: float, w: float, bg: str | None = None):
    """Tortoise-shell hexagons."""
    def make(d: Drawing):
        s = size
        h = s * math.sqrt(3)
        pts = lambda cx, cy: " ".join(f"{fmt(cx + s / 2 * math.cos(math.radians(a)))},"
                                      f"{fmt(cy + s / 2 * math.sin(math.radians(a)))}" for a in range(0, 360, 60))
        body = "".join(f'<polygon points="{pts(cx, cy)}" fill="none" stroke="{color}" stroke-width="{fmt(w)}"/>'
                       for cx, cy in ((0, 0), (s * 0.75, h / 4), (s * 1.5, 0), (0, h / 2), (s * 1.5, h / 2),
                                      (s * 0.75, h * 0.75)))
        return d.pattern(s * 1.5, h / 2, body, None, bg)
    return make


def pat_seigaiha(color: str, r: float, w: float, bg: str | None = None):
    """Blue-ocean waves: rows of overlapping arcs."""
    def make(d: Drawing):
        arcs = ""
        for cx, cy in ((0, r), (2 * r, r), (r, 1.5 * r), (r, 0.5 * r * 0 + r * 0.5)):
            for k in (1.0, 0.7, 0.4):
                arcs += (f'<circle cx="{fmt(cx)}" cy="{fmt(cy + r * 0)}" r="{fmt(r * k)}" fill="none" '
                         f'stroke="{color}" stroke-width="{fmt(w)}"/>')
        return d.pattern(2 * r, r, arcs, None, bg)
    return make


# --- motifs -----------------------------------------------------------------------------

def flower(d: Drawing, cx: float, cy: float, r: float, petal: str, centre: str, n: int = 5,
           outline: bool = True, rot: float = -90):
    """A round five-petalled blossom (plum/cherry), the figures' recurring motif."""
    for i in range(n):
        a = math.radians(rot + i * 360 / n)
        px, py = cx + math.cos(a) * r * 0.52, cy + math.sin(a) * r * 0.52
        d.path(circle(px, py, r * 0.48), fill=petal, stroke=P.OUTLINE if outline else None,
               sw=LW_FINE if outline else 0)
    d.path(circle(cx, cy, r * 0.26), fill=centre)


def peony(d: Drawing, cx: float, cy: float, r: float, petal: str, inner: str):
    """A peony (botan), the lion's flower in Renjishi."""
    for i in range(8):
        a = math.radians(i * 45 + 22)
        px, py = cx + math.cos(a) * r * 0.55, cy + math.sin(a) * r * 0.5
        d.path(ellipse(px, py, r * 0.5, r * 0.42), fill=petal, stroke=P.OUTLINE, sw=LW_FINE)
    for i in range(5):
        a = math.radians(i * 72 - 90)
        d.path(ellipse(cx + math.cos(a) * r * 0.25, cy + math.sin(a) * r * 0.22, r * 0.3, r * 0.26),
               fill=inner, stroke=P.OUTLINE, sw=LW_FINE * 0.8)
    d.path(circle(cx, cy, r * 0.16), fill=P.GOLD)


def mon(d: Drawing, cx: float, cy: float, r: float, ground: str = P.WHITE, ink: str = P.SUMI):
    """A family crest: a white disc with a five-petalled blossom reserved in it."""
    d.path(circle(cx, cy, r), fill=ground)
    for i in range(5):
        a = math.radians(-90 + i * 72)
        d.path(circle(cx + math.cos(a) * r * 0.42, cy + math.sin(a) * r * 0.42, r * 0.3), fill=ink)
    d.path(circle(cx, cy, r * 0.2), fill=ground)


def sparkle(d: Drawing, cx: float, cy: float, r: float, color: str = P.GOLD):
    p = blob([(cx, cy - r, 0), (cx + r * 0.22, cy - r * 0.22), (cx + r, cy, 0), (cx + r * 0.22, cy + r * 0.22),
              (cx, cy + r, 0), (cx - r * 0.22, cy + r * 0.22), (cx - r, cy, 0), (cx - r * 0.22, cy - r * 0.22)])
    shape(d, p, color, sw=LW_IN)


def lerp(a, b, t):
    return a + (b - a) * t


def mirror(pts):
    """Points mirrored about x = 0 in reverse order (the same winding)."""
    return [(-p[0], p[1], *p[2:]) for p in reversed(pts)]


def mirrored(pts):
    """A symmetric outline from its left half, listed top to bottom along the left side."""
    return list(pts) + mirror(pts)
