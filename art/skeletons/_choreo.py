"""Animations written as a few whole poses at moments, the way a choreographer counts them.

A pose names bone properties: "arm" is a rotation (degrees, counter-clockwise from setup),
"arm.t" a translation (dx, dy, y up) and "arm.s" a scale (a number or sx, sy). A pose keeps
every value of the pose before it that it does not name, so a frame says only what changes.
"""

from __future__ import annotations

from skelkit.geom import Drawing
from skelkit.model import EASE, Animation

DEFAULTS = {"": 0.0, "t": (0.0, 0.0), "s": (1.0, 1.0)}


def poses(a: Animation, frames, curve=EASE) -> Animation:
    """frames: (time, {property: value}) or (time, {property: value}, curve of the leg that
    starts there). Every property any frame names is keyed at every frame."""
    props: list[str] = []
    for f in frames:
        for p in f[1]:
            if p not in props:
                props.append(p)
    keys: dict[str, list] = {p: [] for p in props}
    held: dict[str, object] = {}
    for f in frames:
        t, vals = f[0], f[1]
        c = f[2] if len(f) > 2 else curve
        held.update(vals)
        for p in props:
            kind = p.partition(".")[2]
            v = held.get(p, DEFAULTS[kind])
            if kind == "s" and not isinstance(v, tuple):
                v = (v, v)
            keys[p].append((t, v, c))
    for p in props:
        bone, _, kind = p.partition(".")
        {"": a.rotate, "t": a.translate, "s": a.scale}[kind](bone, keys[p])
    return a


def looks(a: Animation, frames) -> Animation:
    """frames: (time, {slot: attachment or None}); each slot is keyed at the times it is named."""
    per_slot: dict[str, list] = {}
    for t, vals in frames:
        for slot, att in vals.items():
            per_slot.setdefault(slot, []).append((t, att))
    for slot, keys in per_slot.items():
        a.attach(slot, sorted(keys, key=lambda k: k[0]))
    return a


def beat_frames(times, pose_at, pose_between, lead=0.12, after=0.18):
    """A little accent at each beat: pose_between until `lead` before the beat, pose_at on it,
    back to pose_between `after` it."""
    out = []
    for t in times:
        out += [(round(t - lead, 3), pose_between), (t, pose_at), (round(t + after, 3), pose_between)]
    return out


def recolored(d: Drawing, mapping: dict[str, str]) -> Drawing:
    """A copy of a drawing with some colours swapped (a face made up white, say)."""
    def swap(s: str) -> str:
        for old, new in mapping.items():
            s = s.replace(old, new).replace(old.upper(), new)
        return s
    out = Drawing(d.m)
    out.items = [swap(i) for i in d.items]
    out.defs = [swap(x) for x in d.defs]
    out.bounds = d.bounds
    out._n = d._n
    return out
