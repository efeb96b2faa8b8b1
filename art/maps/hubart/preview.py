"""Renders a map as the game would show it, to look at it: the map's objects in their layers
(each layer in order of the objects' bottom edges), then the labels that the button and text
plugins would add, at the given fontScale. Pictures come from their SVG sources.

Screens are composed from several maps (the hub: rooms, controls, strips and back bar) by
placing maps at offsets; `state` overrides let a render show what only code would show (the
balloon with a line, bought furniture, a lit tab).
"""

from __future__ import annotations

import os
import subprocess
from dataclasses import dataclass, field
from xml.sax.saxutils import escape

from . import palette as P
from . import textfit
from .svg import fmt
from .tiled import Obj, TiledMap


@dataclass
class Placed:
    map: TiledMap
    dx: float = 0
    dy: float = 0
    decorate: tuple = ("button", "text")
    alpha: dict = field(default_factory=dict)      # object name -> alpha (code's doing)
    texts: dict = field(default_factory=dict)      # object name -> label text (code's doing)
    hidden_labels: set = field(default_factory=set)
    clip: tuple | None = None                      # x, y, w, h on the screen
    english: bool = False
    before: dict = field(default_factory=dict)     # layer name -> SVG drawn under its objects


def _alpha(o: Obj, pl: Placed) -> float:
    if o.name in pl.alpha:
        return pl.alpha[o.name]
    if not o.visible:
        return 0.0
    return float(o.props.get("alpha", 1))


def _label(o: Obj, pl: Placed, font_scale: float) -> str:
    """SVG text for the label the plugins make, wrapped as the game wraps it."""
    kind = o.type
    if kind not in pl.decorate or kind not in ("button", "text") or o.name in pl.hidden_labels:
        return ""
    text = pl.texts.get(o.name)
    if text is None:
        text = o.props.get("text", "no text entered...")
        if pl.english:
            text = o.props.get("text-en", o.props.get("texten", text))
    text = str(text)
    if not text:
        return ""
    if kind == "button":
        size = float(o.props.get("textsize", 36)) * font_scale
        wrap_w = o.w * 8 / 9 * font_scale
        cy = o.cy + float(o.props.get("texty", 0))
        col = o.props.get("textcol", "black")
        align = o.props.get("textalign", "center")
        box_w = o.w * 8 / 9 * font_scale
    else:
        size = float(o.props.get("fsize", 36))
        wrap_w = o.w
        cy = o.cy
        col = o.props.get("col", "black")
        align = o.props.get("align", "center")
        box_w = o.w
    lines = textfit.wrap(text, size, wrap_w)
    lh = size * textfit.LINE_HEIGHT
    top = cy - lh * len(lines) / 2
    fill = P.LABEL.get(col, "#000000")
    anchor = {"left": "start", "right": "end"}.get(align, "middle")
    x = {"start": o.cx - box_w / 2, "end": o.cx + box_w / 2}.get(anchor, o.cx)
    out = []
    for i, line in enumerate(lines):
        base = top + lh * i + size * 1.16   # the font's ascent
        out.append(f'<text x="{fmt(x + pl.dx)}" y="{fmt(base + pl.dy)}" font-family="Noto Sans CJK JP" '
                   f'font-weight="bold" font-size="{fmt(size)}" fill="{fill}" text-anchor="{anchor}">{escape(line)}</text>')
    return "".join(out)


def compose(placed: list[Placed], svg_dir, font_scale: float = 1.0, w=750, h=1334, extra: str = "",
            view: tuple | None = None) -> str:
    """`view` (x, y, w, h) shows another part of the plane than the content area, to see how far
    the backgrounds bleed."""
    vx, vy, vw, vh = view or (0, 0, w, h)
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
             f'width="{vw}" height="{vh}" viewBox="{vx} {vy} {vw} {vh}">'
             f'<rect x="{vx}" y="{vy}" width="{vw}" height="{vh}" fill="#202020"/>']
    clip_n = 0
    for pl in placed:
        if pl.clip:
            clip_n += 1
            x, y, cw, ch = pl.clip
            parts.append(f'<clipPath id="cl{clip_n}"><rect x="{x}" y="{y}" width="{cw}" height="{ch}"/></clipPath>'
                         f'<g clip-path="url(#cl{clip_n})">')
        for lay in pl.map.layers:
            if not lay.visible:
                continue
            objs = sorted(lay.objects, key=lambda o: o.bottom)
            parts.append(pl.before.get(lay.name, ""))
            labels = []
            for o in objs:
                a = _alpha(o, pl) * lay.opacity
                if o.pic and a > 0:
                    href = o.pic.path
                    flip = ""
                    if o.flip_x:
                        flip = f' transform="translate({fmt(2 * (o.cx + pl.dx))} 0) scale(-1 1)"'
                    parts.append(f'<image x="{fmt(o.left + pl.dx)}" y="{fmt(o.top + pl.dy)}" width="{fmt(o.w)}" '
                                 f'height="{fmt(o.h)}" preserveAspectRatio="none" opacity="{fmt(a)}" '
                                 f'xlink:href="{href}"{flip}/>')
                labels.append(_label(o, pl, font_scale))
            parts.extend(labels)
        if pl.clip:
            parts.append("</g>")
    parts.append(extra)
    parts.append("</svg>")
    return "\n".join(parts)


def rasterise(svg_dir: str, out_dir: str, names) -> None:
    """Turns the pictures' SVG files into out_dir/GFX/<path>.png, as the resource build does,
    so that the composed screens use the same pixels as the game (and librsvg, which reads
    images only from below the file it renders, finds them)."""
    for rel in names:
        src = os.path.join(svg_dir, rel + ".svg")
        dst = os.path.join(out_dir, "GFX", rel + ".png")
        if os.path.exists(dst) and os.path.getmtime(dst) >= os.path.getmtime(src):
            continue
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        subprocess.run(["rsvg-convert", "-o", dst, src], check=True)


def render(svg_text: str, out_png: str, scale: float = 1.0) -> None:
    tmp = out_png[:-4] + ".svg"
    with open(tmp, "w") as f:
        f.write(svg_text)
    subprocess.run(["rsvg-convert", "-z", str(scale), tmp, "-o", out_png], check=True)
