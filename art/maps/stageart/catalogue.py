"""Every picture this generator writes, by name, and where each lies below "GFX/".

The stages' pictures lie in "GFX/stage/"; the pictures whose paths the game's code builds
(the marks of the shows, the reward pictures) at the top of "GFX/". The maps also place
some of the hub's pictures (the balloon, the back button, the coin), which the hub's
generator writes; `hub_picture` finds their sizes in its catalogue.
"""

from __future__ import annotations

import functools
from dataclasses import dataclass

from hubart.catalogue import catalogue as hub_catalogue
from hubart.svg import Svg
from hubart.tiled import Picture

TOP_LEVEL = ("maru", "batsu")


def picture_dir(name: str) -> str:
    return "" if name in TOP_LEVEL or name.startswith("rm") else "stage/"


@dataclass
class StagePicture(Picture):
    """One of this generator's pictures."""

    @property
    def rel(self) -> str:
        return picture_dir(self.name) + self.name


@functools.lru_cache(maxsize=1)
def catalogue() -> dict[str, Svg]:
    from . import draw_audience, draw_bunraku, draw_kabuki, draw_noh, draw_props, draw_ui
    out: dict[str, Svg] = {}
    for mod in (draw_noh, draw_kabuki, draw_bunraku, draw_audience, draw_ui, draw_props):
        for name, svg in mod.pictures().items():
            if name in out or name in hub_catalogue():
                raise ValueError(f"two pictures are named {name!r}")
            out[name] = svg
    return out


def picture(name: str) -> Picture:
    """The picture of that name, this generator's or the hub's."""
    if name in catalogue():
        svg = catalogue()[name]
        return StagePicture(name, int(round(svg.w)), int(round(svg.h)))
    svg = hub_catalogue().get(name)
    if svg is None:
        raise KeyError(f"no picture named {name!r}")
    return Picture(name, int(svg.w), int(svg.h))
