"""A small SVG writer for the flat, outlined pictures of the hub and the menus.

Pictures are written in screen units (one unit is one pixel of the 750 x 1334 screen) and
rasterised at that size, so a picture's width and height are the size it is drawn in its map.
Numbers are written with fixed precision, so the files are byte-identical from run to run.
"""

from __future__ import annotations

import math
from typing import Iterable, Sequence
from xml.sax.saxutils import escape

from . import palette as P

LW = 4.0        # outline of a shape
LW_IN = 2.6     # inner lines
LW_FINE = 1.6   # pattern lines

FONT = "Noto Sans CJK JP"


def fmt(v: float) -> str:
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points: Iterable[Sequence[float]]) -> str:
    return " ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)


def _attrs(**kw) -> str:
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        name = k.rstrip("_").replace("_", "-")
        out.append(f'{name}="{v if isinstance(v, str) else fmt(v)}"')
    return " ".join(out)


class Svg:
    """One picture. Shapes append SVG elements; `group` nests a transformed group."""

    def __init__(self, w: float, h: float, x0: float = 0, y0: float = 0):
        """A picture w x h; (x0, y0) is the user coordinate of its top-left corner, so that a
        backdrop that bleeds past the content area is drawn in content coordinates."""
        self.w, self.h = w, h
        self.x0, self.y0 = x0, y0
        self.defs: list[str] = []
        self.body: list[str] = []
        self._stack: list[list[str]] = []
        self._ids = 0

    # --- structure -------------------------------------------------------------------
    def uid(self, prefix: str) -> str:
        self._ids += 1
        return f"{prefix}{self._ids}"

    def raw(self, s: str) -> None:
        self.body.append(s)

    def open(self, transform: str | None = None, opacity: float | None = None,
             clip: str | None = None) -> None:
        a = _attrs(transform=transform, opacity=opacity,
                   clip_path=f"url(#{clip})" if clip else None)
        self.body.append(f"<g {a}>" if a else "<g>")

    def close(self) -> None:
        self.body.append("</g>")

    def clip(self, shape_svg: str) -> str:
        cid = self.uid("c")
        self.defs.append(f'<clipPath id="{cid}">{shape_svg}</clipPath>')
        return cid

    def linear(self, stops: Sequence[tuple[float, str]], x1=0, y1=0, x2=0, y2=1,
               opacity: Sequence[float] | None = None) -> str:
        gid = self.uid("g")
        st = "".join(
            f'<stop offset="{fmt(o)}" stop-color="{c}"'
            + (f' stop-opacity="{fmt(opacity[i])}"' if opacity else "") + "/>"
            for i, (o, c) in enumerate(stops))
        self.defs.append(f'<linearGradient id="{gid}" x1="{fmt(x1)}" y1="{fmt(y1)}" '
                         f'x2="{fmt(x2)}" y2="{fmt(y2)}">{st}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops: Sequence[tuple[float, str, float]], cx=0.5, cy=0.5, r=0.5) -> str:
        gid = self.uid("g")
        st = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}" stop-opacity="{fmt(a)}"/>'
                     for o, c, a in stops)
        self.defs.append(f'<radialGradient id="{gid}" cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}">'
                         f"{st}</radialGradient>")
        return f"url(#{gid})"

    def pattern(self, w: float, h: float, body: str, transform: str | None = None) -> str:
        pid = self.uid("p")
        t = f' patternTransform="{transform}"' if transform else ""
        self.defs.append(f'<pattern id="{pid}" width="{fmt(w)}" height="{fmt(h)}" '
                         f'patternUnits="userSpaceOnUse"{t}>{body}</pattern>')
        return f"url(#{pid})"

    # --- shapes ----------------------------------------------------------------------
    def rect(self, x, y, w, h, fill=P.WASHI, stroke=P.OUTLINE, sw=LW, rx=0, opacity=None):
        self.body.append(f"<rect {_attrs(x=x, y=y, width=w, height=h, rx=rx or None, fill=fill or 'none', stroke=stroke if stroke else None, stroke_width=sw if stroke else None, opacity=opacity)}/>")

    def circle(self, cx, cy, r, fill=P.WASHI, stroke=P.OUTLINE, sw=LW, opacity=None):
        self.body.append(f"<circle {_attrs(cx=cx, cy=cy, r=r, fill=fill or 'none', stroke=stroke if stroke else None, stroke_width=sw if stroke else None, opacity=opacity)}/>")

    def ellipse(self, cx, cy, rx, ry, fill=P.WASHI, stroke=P.OUTLINE, sw=LW, opacity=None):
        self.body.append(f"<ellipse {_attrs(cx=cx, cy=cy, rx=rx, ry=ry, fill=fill or 'none', stroke=stroke if stroke else None, stroke_width=sw if stroke else None, opacity=opacity)}/>")

    def poly(self, points, fill=P.WASHI, stroke=P.OUTLINE, sw=LW, opacity=None, closed=True):
        tag = "polygon" if closed else "polyline"
        self.body.append(f'<{tag} points="{pts(points)}" '
                         f"{_attrs(fill=fill if closed else (fill or 'none'), stroke=stroke if stroke else None, stroke_width=sw if stroke else None, stroke_linejoin='round', stroke_linecap='round', opacity=opacity)}/>")

    def path(self, d: str, fill=P.WASHI, stroke=P.OUTLINE, sw=LW, opacity=None, cap="round"):
        self.body.append(f'<path d="{d}" '
                         f"{_attrs(fill=fill or 'none', stroke=stroke if stroke else None, stroke_width=sw if stroke else None, stroke_linejoin='round', stroke_linecap=cap if stroke else None, opacity=opacity)}/>")

    def line(self, x1, y1, x2, y2, stroke=P.OUTLINE, sw=LW_IN, opacity=None):
        self.body.append(f"<line {_attrs(x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke, stroke_width=sw, stroke_linecap='round', opacity=opacity)}/>")

    def text(self, x, y, s: str, size: float, fill=P.OUTLINE, anchor="middle", weight="bold",
             stroke=None, sw=0.0, spacing=None, family=FONT):
        """Text baked into a picture (titles and tab names), centred on its baseline at x."""
        paint = (f' stroke="{stroke}" stroke-width="{fmt(sw)}" stroke-linejoin="round" '
                 f'paint-order="stroke"') if stroke else ""
        ls = f' letter-spacing="{fmt(spacing)}"' if spacing is not None else ""
        self.body.append(f'<text x="{fmt(x)}" y="{fmt(y)}" font-family="{family}" font-size="{fmt(size)}" '
                         f'font-weight="{weight}" text-anchor="{anchor}" fill="{fill}"{paint}{ls}>'
                         f"{escape(s)}</text>")

    # --- output ----------------------------------------------------------------------
    def render(self) -> str:
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{fmt(self.w)}" height="{fmt(self.h)}" '
                f'viewBox="{fmt(self.x0)} {fmt(self.y0)} {fmt(self.w)} {fmt(self.h)}">{defs}' + "\n".join(self.body) + "</svg>\n")


# --- path helpers ------------------------------------------------------------------------

def rrect_d(x, y, w, h, r) -> str:
    r = min(r, w / 2, h / 2)
    return (f"M{fmt(x + r)},{fmt(y)} H{fmt(x + w - r)} A{fmt(r)},{fmt(r)} 0 0 1 {fmt(x + w)},{fmt(y + r)} "
            f"V{fmt(y + h - r)} A{fmt(r)},{fmt(r)} 0 0 1 {fmt(x + w - r)},{fmt(y + h)} "
            f"H{fmt(x + r)} A{fmt(r)},{fmt(r)} 0 0 1 {fmt(x)},{fmt(y + h - r)} "
            f"V{fmt(y + r)} A{fmt(r)},{fmt(r)} 0 0 1 {fmt(x + r)},{fmt(y)} Z")


def smooth_d(points: Sequence[Sequence[float]], closed=True, tension=0.5) -> str:
    """A smooth curve through the points (Catmull-Rom turned into cubic Béziers)."""
    n = len(points)
    if n < 3:
        return "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in points)
    out = [f"M{fmt(points[0][0])},{fmt(points[0][1])}"]
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = points[(i - 1) % n] if (closed or i > 0) else points[i]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (closed or i + 2 < n) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        out.append(f"C{fmt(c1[0])},{fmt(c1[1])} {fmt(c2[0])},{fmt(c2[1])} {fmt(p2[0])},{fmt(p2[1])}")
    if closed:
        out.append("Z")
    return " ".join(out)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    out = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def darker(hex_col: str, k: float = 0.8) -> str:
    h = hex_col.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    return "#%02x%02x%02x" % (int(r * k), int(g * k), int(b * k))


def lighter(hex_col: str, k: float = 0.3) -> str:
    h = hex_col.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    return "#%02x%02x%02x" % (int(r + (255 - r) * k), int(g + (255 - g) * k), int(b + (255 - b) * k))
