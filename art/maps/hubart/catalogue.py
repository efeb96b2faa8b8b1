"""Every picture of the hub and the menus, by name."""

from __future__ import annotations

import functools

from . import draw_furniture, draw_items, draw_menus, draw_rooms, draw_splash, draw_ui
from .svg import Svg

MODULES = (draw_splash, draw_rooms, draw_furniture, draw_items, draw_ui, draw_menus)


@functools.lru_cache(maxsize=1)
def catalogue() -> dict[str, Svg]:
    out: dict[str, Svg] = {}
    for mod in MODULES:
        for name, svg in mod.pictures().items():
            if name in out:
                raise ValueError(f"two pictures are named {name!r}")
            out[name] = svg
    return out
