"""Tiled JSON maps written the way our loader reads them.

A map is orthogonal, sized in tiles so that width x tilewidth and height x tileheight are its
size in screen units. It holds object layers only. Pictures are tile objects whose gid points
into one image-collection tileset listing the PNG files under "GFX/" (paths relative to the
resource folder, where the maps lie); everything else is a rectangle. Custom properties are
written in the name-to-value object form.

Objects are placed by their centres here, as the loader centres them; the writer converts to
Tiled's corners (tile objects: bottom-left, rectangles: top-left).
"""

from __future__ import annotations

import json
from dataclasses import dataclass, field
from typing import Any


# Pictures whose names the game's code builds itself lie at the top of "GFX/"; all the others
# of the hub and the menus are kept together in "GFX/hub/".
TOP_LEVEL_PREFIXES = ("rm-item-", "rmn-item-", "rmk-item-", "rmb-item-")


def picture_dir(name: str) -> str:
    return "" if name.startswith(TOP_LEVEL_PREFIXES) else "hub/"


@dataclass
class Picture:
    """A PNG under "GFX/" and its size in pixels (its SVG's size)."""
    name: str
    w: int
    h: int

    @property
    def rel(self) -> str:
        """The path below "GFX/" without the extension (what a `sel` property names)."""
        return picture_dir(self.name) + self.name

    @property
    def path(self) -> str:
        return f"GFX/{self.rel}.png"


@dataclass
class Obj:
    name: str
    type: str
    cx: float
    cy: float
    w: float
    h: float
    pic: Picture | None = None
    props: dict[str, Any] = field(default_factory=dict)
    visible: bool = True
    flip_x: bool = False

    @property
    def left(self) -> float:
        return self.cx - self.w / 2

    @property
    def top(self) -> float:
        return self.cy - self.h / 2

    @property
    def right(self) -> float:
        return self.cx + self.w / 2

    @property
    def bottom(self) -> float:
        return self.cy + self.h / 2


@dataclass
class Layer:
    name: str
    objects: list[Obj] = field(default_factory=list)
    props: dict[str, Any] = field(default_factory=dict)
    visible: bool = True
    opacity: float = 1.0

    def add(self, o: Obj) -> Obj:
        self.objects.append(o)
        return o


class TiledMap:
    def __init__(self, file: str, width: int, height: int, tile: tuple[int, int] = (30, 29),
                 background: str | None = None):
        tw, th = tile
        if width % tw or height % th:
            raise ValueError(f"{file}: {width}x{height} is not a whole number of {tw}x{th} tiles")
        self.file = file
        self.width, self.height = width, height
        self.tile = tile
        self.background = background
        self.layers: list[Layer] = []

    def layer(self, name: str, **kw) -> Layer:
        lay = Layer(name, **kw)
        self.layers.append(lay)
        return lay

    # --- queries used by the checks and the preview ----------------------------------
    def objects(self):
        for lay in self.layers:
            for o in lay.objects:
                yield lay, o

    def find(self, name: str) -> Obj | None:
        found = None
        for _, o in self.objects():
            if o.name == name:
                found = o
        return found

    def pictures(self) -> list[Picture]:
        seen: dict[str, Picture] = {}
        for _, o in self.objects():
            if o.pic and o.pic.name not in seen:
                seen[o.pic.name] = o.pic
        return list(seen.values())

    # --- output ----------------------------------------------------------------------
    def to_json(self) -> dict:
        pics = self.pictures()
        gid_of = {p.name: i + 1 for i, p in enumerate(pics)}
        next_id = 1
        layers = []
        for li, lay in enumerate(self.layers):
            objs = []
            for o in lay.objects:
                rec: dict[str, Any] = {
                    "id": next_id, "name": o.name, "type": o.type,
                    "x": _num(o.left), "y": _num(o.bottom if o.pic else o.top),
                    "width": _num(o.w), "height": _num(o.h), "rotation": 0, "visible": o.visible,
                }
                next_id += 1
                if o.pic:
                    rec["gid"] = gid_of[o.pic.name] | (0x80000000 if o.flip_x else 0)
                if o.props:
                    rec["properties"] = dict(o.props)
                objs.append(rec)
            rec_l: dict[str, Any] = {
                "id": li + 1, "name": lay.name, "type": "objectgroup", "draworder": "topdown",
                "visible": lay.visible, "opacity": lay.opacity, "x": 0, "y": 0, "objects": objs,
            }
            if lay.props:
                rec_l["properties"] = dict(lay.props)
            layers.append(rec_l)
        tiles = {str(i): {"image": p.path, "imagewidth": p.w, "imageheight": p.h} for i, p in enumerate(pics)}
        tilesets = []
        if pics:
            tilesets.append({
                "name": "pictures", "firstgid": 1, "columns": 0, "margin": 0, "spacing": 0,
                "tilecount": len(pics),
                "tilewidth": max(p.w for p in pics), "tileheight": max(p.h for p in pics),
                "tiles": tiles,
            })
        out: dict[str, Any] = {
            "type": "map", "version": 1, "tiledversion": "1.1.5", "orientation": "orthogonal",
            "renderorder": "right-down", "infinite": False,
            "width": self.width // self.tile[0], "height": self.height // self.tile[1],
            "tilewidth": self.tile[0], "tileheight": self.tile[1],
            "nextobjectid": next_id, "nextlayerid": len(layers) + 1,
            "layers": layers, "tilesets": tilesets,
        }
        if self.background:
            out["backgroundcolor"] = self.background
        return out

    def dumps(self) -> str:
        return json.dumps(self.to_json(), ensure_ascii=False, indent=1) + "\n"


def _num(v: float):
    r = round(v, 2)
    return int(r) if r == int(r) else r
