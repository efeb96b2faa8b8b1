"""Packs a skeleton's parts into atlas pages.

A page is written as one SVG that places every part at its packed rectangle (each clipped to
it), and rasterised by rsvg-convert; the ".atlas" text (the older layout, as 3.8 editors
write it) lists the rectangles.
"""

from __future__ import annotations

from dataclasses import dataclass

from .geom import fmt
from .model import Part, Skeleton, pixel_box

PAD = 2            # transparent pixels around every region (no bleeding when filtered)
MAX_PAGE = 2048


@dataclass
class Region:
    name: str
    part: Part
    w: int
    h: int
    page: int = 0
    x: int = 0
    y: int = 0


def collect_regions(sk: Skeleton, skin_order) -> tuple[list[Region], dict[int, str]]:
    """One region per distinct drawing; identical drawings (e.g. shared hands) share one."""
    by_key: dict[str, Region] = {}
    names: dict[int, str] = {}
    regions: list[Region] = []
    for skin in skin_order:
        for slot in sk.slots:
            for att, part in sk.skins.get(skin, {}).get(slot.name, {}).items():
                k = part.key()
                r = by_key.get(k)
                if r is None:
                    px0, py0, px1, py1 = pixel_box(part, sk.density)
                    base = att if skin == "default" else f"{skin}-{att}"
                    name, i = base, 2
                    while any(x.name == name for x in regions):
                        name, i = f"{base}-{i}", i + 1
                    r = Region(name, part, px1 - px0, py1 - py0)
                    by_key[k] = r
                    regions.append(r)
                names[id(part)] = r.name
    return regions, names


class _Skyline:
    def __init__(self, width: int, height: int):
        self.width, self.height = width, height
        self.segs = [(0, 0, width)]  # (x, y, w): the top of what is filled

    def place(self, w: int, h: int):
        best = None
        for i in range(len(self.segs)):
            x = self.segs[i][0]
            if x + w > self.width:
                break
            # the rectangle rests on the highest segment it spans
            y, span, j = 0, 0, i
            while span < w:
                y = max(y, self.segs[j][1])
                span += self.segs[j][2]
                j += 1
            if y + h <= self.height and (best is None or (y + h, x) < (best[1] + h, best[0])):
                best = (x, y)
        if best is None:
            return None
        x, y = best
        new = [(x, y + h, w)]
        out = []
        for sx, sy, sw in self.segs:
            if sx + sw <= x or sx >= x + w:
                out.append((sx, sy, sw))
                continue
            if sx < x:
                out.append((sx, sy, x - sx))
            if sx + sw > x + w:
                out.append((x + w, sy, sx + sw - (x + w)))
        out.extend(new)
        out.sort()
        merged = []
        for s in out:
            if merged and merged[-1][1] == s[1] and merged[-1][0] + merged[-1][2] == s[0]:
                merged[-1] = (merged[-1][0], s[1], merged[-1][2] + s[2])
            else:
                merged.append(s)
        self.segs = merged
        return best


def pack(regions: list[Region]) -> list[tuple[int, int]]:
    """Places the regions; returns each page's size. Tries page widths from small to large
    and keeps the layout with the fewest pages, then the least area."""
    order = sorted(regions, key=lambda r: (-r.h, -r.w, r.name))
    best = None
    for width in (512, 1024, 2048):
        if any(r.w + 2 * PAD > width for r in order):
            continue
        pages: list[_Skyline] = []
        spots = []
        for r in order:
            for pi, pg in enumerate(pages):
                pos = pg.place(r.w + 2 * PAD, r.h + 2 * PAD)
                if pos:
                    spots.append((pi, pos))
                    break
            else:
                pages.append(_Skyline(width, MAX_PAGE))
                pos = pages[-1].place(r.w + 2 * PAD, r.h + 2 * PAD)
                if pos is None:
                    raise ValueError(f"part {r.name} ({r.w}x{r.h} px) does not fit on a page")
                spots.append((len(pages) - 1, pos))
        sizes = []
        for pi, pg in enumerate(pages):
            used = max(y + rr.h + 2 * PAD for (p, (x, y)), rr in zip(spots, order) if p == pi)
            sizes.append((width, (used + 3) // 4 * 4))
        score = (len(pages), sum(w * h for w, h in sizes))
        if best is None or score < best[0]:
            best = (score, sizes, spots)
    if best is None:
        raise ValueError("a part is wider than the largest page")
    _, sizes, spots = best
    for r, (pi, (x, y)) in zip(order, spots):
        r.page, r.x, r.y = pi, x + PAD, y + PAD
    return sizes


def page_name(i: int) -> str:
    return "skeleton.png" if i == 0 else f"skeleton{i + 1}.png"


def page_svg(sk: Skeleton, regions: list[Region], page: int, size: tuple[int, int]) -> str:
    w, h = size
    defs, body = [], []
    for n, r in enumerate(x for x in regions if x.page == page):
        px0, py0, _, _ = pixel_box(r.part, sk.density)
        d, b = r.part.drawing.emit(f"r{n}_")
        defs.append(d)
        defs.append(f'<clipPath id="k{n}"><rect x="{r.x}" y="{r.y}" width="{r.w}" height="{r.h}"/></clipPath>')
        body.append(f'<g clip-path="url(#k{n})"><g transform="translate({fmt(r.x - px0)} {fmt(r.y - py0)}) '
                    f'scale({fmt(sk.density)})">{b}</g></g>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs>{"".join(defs)}</defs>{"".join(body)}</svg>\n')


def atlas_text(regions: list[Region], sizes: list[tuple[int, int]]) -> str:
    out = []
    for pi, (w, h) in enumerate(sizes):
        out += ["", page_name(pi), f"size: {w},{h}", "format: RGBA8888", "filter: Linear,Linear",
                "repeat: none"]
        for r in sorted((x for x in regions if x.page == pi), key=lambda x: x.name):
            out += [r.name, "  rotate: false", f"  xy: {r.x}, {r.y}", f"  size: {r.w}, {r.h}",
                    f"  orig: {r.w}, {r.h}", "  offset: 0, 0", "  index: -1"]
    return "\n".join(out) + "\n"
