"""A skeleton described in code: bones, slots, skins of drawn parts, animations.

Writes the skeleton JSON (3.8 layout) and hands its parts to the atlas packer. Bones are set
up unrotated, so a part drawn around its bone's origin is placed by a translation alone.
"""

from __future__ import annotations

import json
from dataclasses import dataclass, field
from typing import Sequence

from .geom import Drawing, fmt

# Smooth in-out easing for keys ("curve": cx1, "c2": cy1, "c3": cx2, "c4": cy2).
EASE = (0.42, 0.0, 0.58, 1.0)
EASE_OUT = (0.15, 0.6, 0.4, 1.0)
EASE_IN = (0.6, 0.0, 0.85, 0.4)
LINEAR = None
STEPPED = "stepped"


@dataclass
class Part:
    """One drawn image: becomes one atlas region (identical drawings share one)."""

    drawing: Drawing

    def key(self) -> str:
        defs, body = self.drawing.emit("p")
        return defs + body


@dataclass
class Bone:
    name: str
    parent: str | None
    x: float = 0.0
    y: float = 0.0
    rotation: float = 0.0
    scaleX: float = 1.0
    scaleY: float = 1.0
    length: float = 0.0


@dataclass
class Slot:
    name: str
    bone: str
    attachment: str | None = None
    color: str = "ffffffff"


@dataclass
class Timeline:
    kind: str                      # rotate, translate, scale, attachment, color
    keys: list                     # (time, value, curve)


@dataclass
class Animation:
    name: str
    bones: dict[str, dict[str, Timeline]] = field(default_factory=dict)
    slots: dict[str, dict[str, Timeline]] = field(default_factory=dict)
    events: list[tuple[float, str]] = field(default_factory=list)   # (time, event name)

    # --- building -------------------------------------------------------------------

    def _put(self, table, target, kind, keys):
        if kind in table.setdefault(target, {}):
            raise ValueError(f"{self.name}: {kind} of {target} keyed twice")
        table[target][kind] = Timeline(kind, keys)
        return self

    def rotate(self, bone: str, keys: Sequence, curve=EASE) -> "Animation":
        """keys: (time, degrees counter-clockwise from setup) or (time, degrees, curve)."""
        return self._put(self.bones, bone, "rotate", _norm(keys, curve))

    def translate(self, bone: str, keys: Sequence, curve=EASE) -> "Animation":
        """keys: (time, (dx, dy)) with y up, or (time, (dx, dy), curve)."""
        return self._put(self.bones, bone, "translate", _norm(keys, curve))

    def scale(self, bone: str, keys: Sequence, curve=EASE) -> "Animation":
        """keys: (time, (sx, sy)) or (time, s)."""
        ks = [(t, v if isinstance(v, tuple) else (v, v), c) for t, v, c in _norm(keys, curve)]
        return self._put(self.bones, bone, "scale", ks)

    def attach(self, slot: str, keys: Sequence) -> "Animation":
        """keys: (time, attachment name or None)."""
        return self._put(self.slots, slot, "attachment", [(t, n, None) for t, n in keys])

    def color(self, slot: str, keys: Sequence, curve=LINEAR) -> "Animation":
        """keys: (time, "RRGGBBAA")."""
        return self._put(self.slots, slot, "color", _norm(keys, curve))

    def event(self, name: str, times: Sequence[float]) -> "Animation":
        """Fires the skeleton event `name` at each of the times (s); the skeleton must define it."""
        self.events.extend((round(float(t), 4), name) for t in times)
        self.events.sort()
        return self

    def duration(self) -> float:
        d = max((t for t, _ in self.events), default=0.0)
        for table in (self.bones, self.slots):
            for tls in table.values():
                for tl in tls.values():
                    d = max(d, max(k[0] for k in tl.keys))
        return d


def _norm(keys, curve):
    out = []
    for k in keys:
        if len(k) == 3:
            out.append((k[0], k[1], k[2]))
        else:
            out.append((k[0], k[1], curve))
    out.sort(key=lambda k: k[0])
    return out


def loop(duration: float, values: Sequence, curve=EASE) -> list:
    """Keys evenly spread over one loop; the first value is repeated at the end."""
    vals = list(values) + [values[0]]
    n = len(vals) - 1
    return [(round(duration * i / n, 4), v, curve) for i, v in enumerate(vals)]


class Skeleton:
    def __init__(self, name: str, density: float = 2.0):
        self.name = name
        self.density = density       # atlas pixels per skeleton unit
        self.bones: list[Bone] = []
        self.slots: list[Slot] = []
        self.skins: dict[str, dict[str, dict[str, Part]]] = {}
        self.animations: dict[str, Animation] = {}
        self.events: dict[str, dict] = {}

    def bone(self, name, parent=None, x=0.0, y=0.0, length=0.0, **kw) -> Bone:
        if parent is not None and parent not in {b.name for b in self.bones}:
            raise ValueError(f"bone {name}: parent {parent} is not defined before it")
        b = Bone(name, parent, x, y, length=length, **kw)
        self.bones.append(b)
        return b

    def slot(self, name, bone, attachment=None, color="ffffffff") -> Slot:
        if bone not in {b.name for b in self.bones}:
            raise ValueError(f"slot {name}: no bone {bone}")
        s = Slot(name, bone, attachment, color)
        self.slots.append(s)
        return s

    def attach(self, skin: str, slot: str, name: str, drawing: Drawing | None):
        if slot not in {s.name for s in self.slots}:
            raise ValueError(f"skin {skin}: no slot {slot}")
        if drawing is None or drawing.bounds.empty():
            return
        self.skins.setdefault(skin, {}).setdefault(slot, {})[name] = Part(drawing)

    def animation(self, name: str) -> Animation:
        a = Animation(name)
        self.animations[name] = a
        return a

    def bone_by_name(self, name) -> Bone:
        return next(b for b in self.bones if b.name == name)

    def slot_by_name(self, name) -> Slot:
        return next(s for s in self.slots if s.name == name)

    def lookup(self, skin: str, slot: str, name: str | None) -> Part | None:
        if name is None:
            return None
        for s in (skin, "default"):
            p = self.skins.get(s, {}).get(slot, {}).get(name)
            if p is not None:
                return p
        return None

    # --- checks ---------------------------------------------------------------------

    def validate(self):
        bones = {b.name for b in self.bones}
        slots = {s.name: s for s in self.slots}
        for a in self.animations.values():
            for b in a.bones:
                if b not in bones:
                    raise ValueError(f"animation {a.name}: no bone {b}")
                if b == self.bones[0].name:
                    raise ValueError(f"animation {a.name} keys the root bone, which the game overrides")
            for s, tls in a.slots.items():
                if s not in slots:
                    raise ValueError(f"animation {a.name}: no slot {s}")
                att = tls.get("attachment")
                for _, n, _ in (att.keys if att else []):
                    if n is not None and not any(n in self.skins[k].get(s, {}) for k in self.skins):
                        raise ValueError(f"animation {a.name}: slot {s} has no attachment {n}")
            for t, n in a.events:
                if n not in self.events:
                    raise ValueError(f"animation {a.name}: event {n} is not defined")
                if t < 0:
                    raise ValueError(f"animation {a.name}: event {n} at a negative time")
        for s in self.slots:
            if s.attachment and not any(s.attachment in self.skins[k].get(s.name, {}) for k in self.skins):
                raise ValueError(f"slot {s.name}: setup attachment {s.attachment} is in no skin")

    # --- output ---------------------------------------------------------------------

    def to_json(self, regions: dict[int, str], bounds: tuple[float, float, float, float],
                skin_order: Sequence[str]) -> str:
        """The skeleton file. `regions` maps id(part) to its atlas region name."""
        x0, y0, w, h = bounds
        doc: dict = {
            "skeleton": {"hash": "", "spine": "3.8.99", "x": _n(x0), "y": _n(y0),
                         "width": _n(w), "height": _n(h), "images": "", "audio": ""},
            "bones": [],
            "slots": [],
            "skins": [],
            "events": self.events,
            "animations": {},
        }
        for b in self.bones:
            e: dict = {"name": b.name}
            if b.parent:
                e["parent"] = b.parent
            for k, default in (("length", 0), ("x", 0), ("y", 0), ("rotation", 0),
                               ("scaleX", 1), ("scaleY", 1)):
                v = getattr(b, k)
                if v != default:
                    e[k] = _n(v)
            doc["bones"].append(e)
        for s in self.slots:
            e = {"name": s.name, "bone": s.bone}
            if s.color.lower() != "ffffffff":
                e["color"] = s.color
            if s.attachment:
                e["attachment"] = s.attachment
            doc["slots"].append(e)
        for skin in skin_order:
            atts: dict = {}
            for slot in self.slots:
                entries = self.skins.get(skin, {}).get(slot.name)
                if not entries:
                    continue
                atts[slot.name] = {}
                for name, part in entries.items():
                    reg = regions[id(part)]
                    w_, h_ = _region_size(part, self.density)
                    ox, oy = part_origin(part, self.density)
                    atts[slot.name][name] = {"path": reg, "x": _n(ox), "y": _n(oy),
                                             "width": _n(w_), "height": _n(h_)}
            doc["skins"].append({"name": skin, "attachments": atts})
        for a in self.animations.values():
            doc["animations"][a.name] = _anim_json(a)
        return json.dumps(doc, indent=1, ensure_ascii=False) + "\n"


def _region_size(part: Part, density: float) -> tuple[float, float]:
    """Region size in skeleton units: the bounds rounded out to whole atlas pixels."""
    px0, py0, px1, py1 = pixel_box(part, density)
    return (px1 - px0) / density, (py1 - py0) / density


def pixel_box(part: Part, density: float) -> tuple[int, int, int, int]:
    import math
    b = part.drawing.bounds
    return (math.floor(b.x0 * density), math.floor(b.y0 * density),
            math.ceil(b.x1 * density), math.ceil(b.y1 * density))


def part_origin(part: Part, density: float) -> tuple[float, float]:
    """The region's centre in bone space (y up)."""
    px0, py0, px1, py1 = pixel_box(part, density)
    return (px0 + px1) / 2 / density, -(py0 + py1) / 2 / density


def _n(v: float):
    """A JSON number with the same fixed precision as the SVG output."""
    s = fmt(float(v))
    return int(s) if "." not in s else float(s)


def _curve(entry: dict, curve):
    if curve is None:
        return
    if curve == STEPPED:
        entry["curve"] = "stepped"
        return
    cx1, cy1, cx2, cy2 = curve
    entry["curve"] = _n(cx1)
    if cy1 != 0:
        entry["c2"] = _n(cy1)
    if cx2 != 1:
        entry["c3"] = _n(cx2)
    if cy2 != 1:
        entry["c4"] = _n(cy2)


def _anim_json(a: Animation) -> dict:
    out: dict = {}
    if a.events:
        out["events"] = [_t({"name": n}, t) for t, n in a.events]
    if a.slots:
        out["slots"] = {}
        for slot, tls in a.slots.items():
            e: dict = {}
            if "attachment" in tls:
                e["attachment"] = [_t({"name": n}, t) for t, n, _ in tls["attachment"].keys]
            if "color" in tls:
                ks = []
                for i, (t, v, c) in enumerate(tls["color"].keys):
                    k = _t({"color": v}, t)
                    if i < len(tls["color"].keys) - 1:
                        _curve(k, c)
                    ks.append(k)
                e["color"] = ks
            out["slots"][slot] = e
    if a.bones:
        out["bones"] = {}
        for bone, tls in a.bones.items():
            e = {}
            for kind in ("rotate", "translate", "scale"):
                if kind not in tls:
                    continue
                ks = []
                keys = tls[kind].keys
                for i, (t, v, c) in enumerate(keys):
                    k = _t({"angle": _n(v)} if kind == "rotate" else {"x": _n(v[0]), "y": _n(v[1])}, t)
                    if i < len(keys) - 1:
                        _curve(k, c)
                    ks.append(k)
                e[kind] = ks
            out["bones"][bone] = e
    return out


def _t(entry: dict, t: float) -> dict:
    """A key with its time first; the time is left out when 0, as editors write it."""
    if t == 0:
        return entry
    return {"time": _n(t), **entry}
