"""Vector drawing with known bounds.

Every shape is built from absolute points (no SVG transforms inside a part), so the part's
bounding box is the hull of its control points widened by half the stroke. Parts are packed
into atlas regions by that box and can therefore never be cut off at the region's edge.

Coordinates are SVG coordinates (y down) in skeleton units, relative to the bone the part
hangs on.
"""

from __future__ import annotations

import math
from typing import Iterable, Sequence

KAPPA = 0.5522847498  # cubic Bézier handle length of a quarter circle


def fmt(v: float) -> str:
    """A number as SVG/JSON text: fixed precision so that output is byte-identical per run."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


class Affine:
    """2D affine map x' = a x + c y + e, y' = b x + d y + f (SVG's matrix order)."""

    __slots__ = ("a", "b", "c", "d", "e", "f")

    def __init__(self, a=1.0, b=0.0, c=0.0, d=1.0, e=0.0, f=0.0):
        self.a, self.b, self.c, self.d, self.e, self.f = a, b, c, d, e, f

    @staticmethod
    def translate(x: float, y: float) -> "Affine":
        return Affine(e=x, f=y)

    @staticmethod
    def scale(sx: float, sy: float | None = None) -> "Affine":
        return Affine(a=sx, d=sx if sy is None else sy)

    @staticmethod
    def rotate(deg: float, cx: float = 0.0, cy: float = 0.0) -> "Affine":
        """Rotation by `deg` degrees clockwise on screen (SVG convention) about (cx, cy)."""
        r = math.radians(deg)
        co, si = math.cos(r), math.sin(r)
        return Affine.translate(cx, cy) @ Affine(co, si, -si, co) @ Affine.translate(-cx, -cy)

    def __matmul__(self, o: "Affine") -> "Affine":
        return Affine(
            self.a * o.a + self.c * o.b,
            self.b * o.a + self.d * o.b,
            self.a * o.c + self.c * o.d,
            self.b * o.c + self.d * o.d,
            self.a * o.e + self.c * o.f + self.e,
            self.b * o.e + self.d * o.f + self.f,
        )

    def apply(self, x: float, y: float) -> tuple[float, float]:
        return (self.a * x + self.c * y + self.e, self.b * x + self.d * y + self.f)

    def svg(self) -> str:
        return "matrix(" + " ".join(fmt(v) for v in (self.a, self.b, self.c, self.d, self.e, self.f)) + ")"


MIRROR_X = Affine.scale(-1, 1)


class Path:
    """An SVG path in absolute coordinates that remembers its control points."""

    def __init__(self):
        self.cmds: list[tuple[str, tuple[float, ...]]] = []

    def M(self, x, y):
        self.cmds.append(("M", (x, y)))
        return self

    def L(self, x, y):
        self.cmds.append(("L", (x, y)))
        return self

    def C(self, x1, y1, x2, y2, x, y):
        self.cmds.append(("C", (x1, y1, x2, y2, x, y)))
        return self

    def Q(self, x1, y1, x, y):
        # Stored as a cubic so that transforms and bounds need one case only.
        px, py = self.current()
        return self.C(px + 2 / 3 * (x1 - px), py + 2 / 3 * (y1 - py),
                      x + 2 / 3 * (x1 - x), y + 2 / 3 * (y1 - y), x, y)

    def Z(self):
        self.cmds.append(("Z", ()))
        return self

    def current(self) -> tuple[float, float]:
        for op, args in reversed(self.cmds):
            if args:
                return args[-2], args[-1]
        return 0.0, 0.0

    def extend(self, other: "Path") -> "Path":
        self.cmds.extend(other.cmds)
        return self

    def points(self) -> Iterable[tuple[float, float]]:
        for _, args in self.cmds:
            for i in range(0, len(args), 2):
                yield args[i], args[i + 1]

    def transformed(self, m: Affine) -> "Path":
        p = Path()
        for op, args in self.cmds:
            out: list[float] = []
            for i in range(0, len(args), 2):
                out.extend(m.apply(args[i], args[i + 1]))
            p.cmds.append((op, tuple(out)))
        return p

    def reversed(self) -> "Path":
        """The same single closed outline traversed the other way round (so that, added to
        another outline under the even-odd rule, it cuts a hole)."""
        out = Path()
        segs, prev = [], None
        for op, args in self.cmds:
            if op == "M":
                prev = args
            elif op in ("L", "C"):
                segs.append((prev, op, args))
                prev = args[-2:]
        out.M(*prev)
        for start, op, args in reversed(segs):
            if op == "L":
                out.L(*start)
            else:
                out.C(args[2], args[3], args[0], args[1], start[0], start[1])
        return out.Z()

    def copy(self) -> "Path":
        p = Path()
        p.cmds = list(self.cmds)
        return p

    def d(self) -> str:
        return " ".join(op + " ".join(fmt(v) for v in args) for op, args in self.cmds)


# --- shapes -----------------------------------------------------------------------------

def ellipse(cx: float, cy: float, rx: float, ry: float | None = None) -> Path:
    ry = rx if ry is None else ry
    kx, ky = rx * KAPPA, ry * KAPPA
    return (Path().M(cx + rx, cy)
            .C(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry)
            .C(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy)
            .C(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry)
            .C(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy).Z())


def circle(cx: float, cy: float, r: float) -> Path:
    return ellipse(cx, cy, r, r)


def rrect(x: float, y: float, w: float, h: float, r: float) -> Path:
    r = max(0.0, min(r, w / 2, h / 2))
    k = r * (1 - KAPPA)
    return (Path().M(x + r, y).L(x + w - r, y).C(x + w - k, y, x + w, y + k, x + w, y + r)
            .L(x + w, y + h - r).C(x + w, y + h - k, x + w - k, y + h, x + w - r, y + h)
            .L(x + r, y + h).C(x + k, y + h, x, y + h - k, x, y + h - r)
            .L(x, y + r).C(x, y + k, x + k, y, x + r, y).Z())


def poly(pts: Sequence[tuple[float, float]], closed: bool = True) -> Path:
    p = Path().M(*pts[0])
    for q in pts[1:]:
        p.L(*q)
    return p.Z() if closed else p


def blob(pts: Sequence[Sequence], closed: bool = True, tension: float = 1.0) -> Path:
    """A smooth curve through the points (Catmull-Rom as cubic Béziers).

    A point written (x, y, 0) is a corner: the curve arrives and leaves it straight, which
    draws spikes, hems and seams inside otherwise round outlines.
    """
    n = len(pts)
    P = [(float(p[0]), float(p[1])) for p in pts]
    sharp = [len(p) > 2 and p[2] == 0 for p in pts]

    def tangent(i):
        if sharp[i % n] or (not closed and (i <= 0 or i >= n - 1)):
            return 0.0, 0.0
        a, b = P[(i - 1) % n], P[(i + 1) % n]
        return (b[0] - a[0]) * tension / 6, (b[1] - a[1]) * tension / 6

    path = Path().M(*P[0])
    segs = n if closed else n - 1
    for i in range(segs):
        a, b = P[i % n], P[(i + 1) % n]
        ta, tb = tangent(i), tangent(i + 1)
        path.C(a[0] + ta[0], a[1] + ta[1], b[0] - tb[0], b[1] - tb[1], b[0], b[1])
    return path.Z() if closed else path


def line(pts: Sequence[Sequence], smooth: bool = True) -> Path:
    """An open stroke through the points."""
    return blob(pts, closed=False) if smooth else poly(pts, closed=False)


def mirror_pts(pts: Sequence[Sequence]) -> list:
    """The points mirrored about x = 0, in reverse order so the winding stays the same."""
    return [(-p[0], p[1], *p[2:]) for p in reversed(pts)]


# --- drawings ---------------------------------------------------------------------------

class Bounds:
    def __init__(self):
        self.x0 = self.y0 = math.inf
        self.x1 = self.y1 = -math.inf

    def add(self, x: float, y: float, pad: float = 0.0):
        self.x0 = min(self.x0, x - pad)
        self.y0 = min(self.y0, y - pad)
        self.x1 = max(self.x1, x + pad)
        self.y1 = max(self.y1, y + pad)

    def union(self, o: "Bounds"):
        if not o.empty():
            self.add(o.x0, o.y0)
            self.add(o.x1, o.y1)

    def empty(self) -> bool:
        return self.x0 > self.x1


def _esc(s: str) -> str:
    return s.replace("&", "&amp;").replace("<", "&lt;").replace('"', "&quot;")


class Drawing:
    """A list of SVG elements with their combined bounds.

    Ids inside a drawing (patterns, clip paths) are written as "{id}" and made unique per
    use when the drawing is emitted, so one drawing can be placed many times on a page.
    """

    def __init__(self, m: Affine | None = None):
        self.items: list[str] = []
        self.defs: list[str] = []
        self.bounds = Bounds()
        self.m = m  # placement of everything drawn (e.g. from figure space to bone space)
        self._n = 0

    def sub(self) -> "Drawing":
        """An empty drawing in the same space, to be clipped or added into this one."""
        return Drawing(self.m)

    def _place(self, p: Path) -> Path:
        return p.transformed(self.m) if self.m else p

    def _pt(self, x: float, y: float) -> tuple[float, float]:
        return self.m.apply(x, y) if self.m else (x, y)

    def _new_id(self) -> str:
        self._n += 1
        return f"{{id}}{self._n}"

    def path(self, p: Path, fill: str | None = None, stroke: str | None = None,
             sw: float = 0.0, opacity: float = 1.0, cap: str = "round", extra: str = "") -> "Drawing":
        p = self._place(p)
        attrs = [f'd="{p.d()}"', f'fill="{fill or "none"}"']
        if stroke and sw > 0:
            attrs.append(f'stroke="{stroke}" stroke-width="{fmt(sw)}" stroke-linejoin="round" '
                         f'stroke-linecap="{cap}"')
        if opacity < 1:
            attrs.append(f'opacity="{fmt(opacity)}"')
        if extra:
            attrs.append(extra)
        self.items.append("<path " + " ".join(attrs) + "/>")
        pad = sw / 2 + 0.6 if stroke else 0.6
        for x, y in p.points():
            self.bounds.add(x, y, pad)
        return self

    def pattern(self, w: float, h: float, body: str, transform: Affine | None = None,
                background: str | None = None) -> str:
        """Defines a tiling pattern in part units; returns the fill reference."""
        pid = self._new_id()
        m = self.m @ transform if (self.m and transform) else (self.m or transform)
        tr = f' patternTransform="{m.svg()}"' if m else ""
        bg = f'<rect width="{fmt(w)}" height="{fmt(h)}" fill="{background}"/>' if background else ""
        self.defs.append(f'<pattern id="{pid}" patternUnits="userSpaceOnUse" width="{fmt(w)}" '
                         f'height="{fmt(h)}"{tr}>{bg}{body}</pattern>')
        return f"url(#{pid})"

    def gradient(self, stops: Sequence[tuple[float, str, float]], x1, y1, x2, y2) -> str:
        """A linear gradient in part units: stops are (offset, colour, opacity)."""
        gid = self._new_id()
        (x1, y1), (x2, y2) = self._pt(x1, y1), self._pt(x2, y2)
        s = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}" stop-opacity="{fmt(a)}"/>'
                    for o, c, a in stops)
        self.defs.append(f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{fmt(x1)}" '
                         f'y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}">{s}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops: Sequence[tuple[float, str, float]], cx, cy, r) -> str:
        gid = self._new_id()
        cx, cy = self._pt(cx, cy)
        s = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}" stop-opacity="{fmt(a)}"/>'
                    for o, c, a in stops)
        self.defs.append(f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{fmt(cx)}" '
                         f'cy="{fmt(cy)}" r="{fmt(r)}">{s}</radialGradient>')
        return f"url(#{gid})"

    def clipped(self, clip: Path, inner: "Drawing") -> "Drawing":
        """Draws `inner` clipped to `clip`; the bounds grow by the clip's extent only."""
        cid = self._new_id()
        clip = self._place(clip)
        self.defs.extend(d.replace("{id}", "{id}c" + cid[4:] + "_") for d in inner.defs)
        self.defs.append(f'<clipPath id="{cid}"><path d="{clip.d()}"/></clipPath>')
        body = "".join(inner.items).replace("{id}", "{id}c" + cid[4:] + "_")
        self.items.append(f'<g clip-path="url(#{cid})">{body}</g>')
        b = Bounds()
        for x, y in clip.points():
            b.add(x, y, 0.6)
        if not inner.bounds.empty():
            b.x0, b.y0 = max(b.x0, inner.bounds.x0), max(b.y0, inner.bounds.y0)
            b.x1, b.y1 = min(b.x1, inner.bounds.x1), min(b.y1, inner.bounds.y1)
            if not b.empty():
                self.bounds.union(b)
        return self

    def add(self, other: "Drawing", opacity: float = 1.0) -> "Drawing":
        """Appends another drawing (its ids are kept apart from ours)."""
        tag = self._new_id()[4:]
        sub = lambda s: s.replace("{id}", "{id}a" + tag + "_")
        self.defs.extend(sub(d) for d in other.defs)
        body = "".join(sub(i) for i in other.items)
        self.items.append(f'<g opacity="{fmt(opacity)}">{body}</g>' if opacity < 1 else body)
        self.bounds.union(other.bounds)
        return self

    def emit(self, uid: str) -> tuple[str, str]:
        """(defs, body) with every id made unique by `uid`."""
        return ("".join(self.defs).replace("{id}", uid), "".join(self.items).replace("{id}", uid))
