"""Checks of the written maps that the game's loader cannot make: every label fits its box in
both languages (the texts the game puts in at run time too), nothing a player reads is smaller
than 22 units, and what must be seen or touched lies inside the content area."""

from __future__ import annotations

from collections import Counter

from hubart.checks import _fits_button, _fits_text
from hubart.tiled import TiledMap

from . import layout as L

MIN_SIZE = 22
# What the results screens' code writes into their labels, in both languages.
RUN_TIME = {
    "title": ["大変よくできました", "もう少しです。", "もっと頑張りましょう", "Excellent!", "You did so-so...", "Try again"],
    "text": ["当たった数: 99\n 外れた数: 99", "Hits: 99\n Misses: 99"],
    "money": ["150"],
}
SINGLE_LINE = {"title", "name", "money"}


def _inside(o) -> bool:
    return o.left >= 0 and o.top >= 0 and o.right <= L.W and o.bottom <= L.H


def run(maps: list[TiledMap]) -> list[str]:
    problems: list[str] = []
    for t in maps:
        count = Counter(o.name for _, o in t.objects())
        problems += [f"{t.file}: {k} objects are named {n!r}" for n, k in sorted(count.items()) if k > 1]
        for _, o in t.objects():
            where = f"{t.file}: {o.name!r}"
            if o.type in ("button", "text") and "text" not in o.props:
                problems.append(f"{where} would show 'no text entered...'")
            if o.type == "button":
                if float(o.props.get("textsize", 36)) < MIN_SIZE and o.props.get("text"):
                    problems.append(f"{where}: label size below {MIN_SIZE}")
                for key in ("text", "text-en"):
                    if o.props.get(key):
                        p = _fits_button(o, str(o.props[key]))
                        if p:
                            problems.append(f"{t.file}: {p}")
            if o.type == "text":
                if float(o.props.get("fsize", 36)) < MIN_SIZE:
                    problems.append(f"{where}: font size below {MIN_SIZE}")
                lines = 1 if o.name in SINGLE_LINE else None
                texts = [o.props.get(k) for k in ("text", "texten") if o.props.get(k)]
                if t.file.endswith("-res.json"):
                    texts += RUN_TIME.get(o.name, [])
                for s in texts:
                    p = _fits_text(o, str(s), max_lines=lines)
                    if p:
                        problems.append(f"{t.file}: {p}")
            if (o.type in ("button", "text") or o.name in ("left", "right", "center")) and not _inside(o):
                problems.append(f"{where} must be seen or touched but leaves the content area")
            if o.type == "marker" and (o.visible or o.pic):
                problems.append(f"{where} is a marker but can be seen")
    return problems
