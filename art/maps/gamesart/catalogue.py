"""Every picture of the games menus and the two games, by name: the name is the picture's path
below "GFX/" without ".png" ("Game5/dotki", "games/tsuke-curtain")."""

from __future__ import annotations

import functools

from hubart.svg import Svg

from . import draw_menus, draw_ningyo, draw_screens, draw_tsuke

MODULES = (draw_menus, draw_screens, draw_tsuke, draw_ningyo)


@functools.lru_cache(maxsize=1)
def catalogue() -> dict[str, Svg]:
    out: dict[str, Svg] = {}
    for mod in MODULES:
        pics = mod.pictures()
        twice = sorted(out.keys() & pics.keys())
        if twice:
            raise ValueError(f"two pictures are named {twice[0]!r}")
        out.update(pics)
    return out
