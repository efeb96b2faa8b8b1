"""Poses a described skeleton at a moment of an animation and draws it as SVG.

This is a preview of our own descriptions (no runtime involved), used to look at the
figures while drawing them; the real runtime's pictures come from the contact sheet tool.
"""

from __future__ import annotations

import math

from .geom import Affine, fmt
from .model import Animation, Skeleton, STEPPED


def _bezier_y(curve, p: float) -> float:
    if curve is None:
        return p
    if curve == STEPPED:
        return 0.0
    cx1, cy1, cx2, cy2 = curve

    def bz(a, b, s):
        return 3 * (1 - s) ** 2 * s * a + 3 * (1 - s) * s * s * b + s ** 3

    lo, hi = 0.0, 1.0
    for _ in range(40):
        mid = (lo + hi) / 2
        if bz(cx1, cx2, mid) < p:
            lo = mid
        else:
            hi = mid
    return bz(cy1, cy2, (lo + hi) / 2)


def _sample(keys, t, kind):
    if t < keys[0][0]:
        return None
    for i in range(len(keys) - 1):
        t0, v0, c = keys[i]
        t1, v1, _ = keys[i + 1]
        if t0 <= t < t1:
            y = _bezier_y(c, (t - t0) / (t1 - t0))
            if kind == "rotate":
                d = (v1 - v0 + 180) % 360 - 180
                return v0 + d * y
            if kind == "color":
                a = [int(v0[j:j + 2], 16) for j in range(0, 8, 2)]
                b = [int(v1[j:j + 2], 16) for j in range(0, 8, 2)]
                return "".join(f"{round(x + (z - x) * y):02x}" for x, z in zip(a, b))
            return tuple(x + (z - x) * y for x, z in zip(v0, v1))
    return keys[-1][1]


def pose(sk: Skeleton, anim: Animation | None, t: float, overlay: Animation | None = None):
    """World matrices (y up) per bone and (attachment, colour) per slot."""
    local = {b.name: [b.x, b.y, b.rotation, b.scaleX, b.scaleY] for b in sk.bones}
    slots = {s.name: [s.attachment, s.color] for s in sk.slots}
    for a in (anim, overlay):
        if a is None:
            continue
        dur = a.duration()
        tt = t % dur if dur > 0 else 0.0
        for bone, tls in a.bones.items():
            b = sk.bone_by_name(bone)
            if "rotate" in tls:
                v = _sample(tls["rotate"].keys, tt, "rotate")
                local[bone][2] = b.rotation + (v or 0.0)
            if "translate" in tls:
                v = _sample(tls["translate"].keys, tt, "translate")
                if v:
                    local[bone][0], local[bone][1] = b.x + v[0], b.y + v[1]
            if "scale" in tls:
                v = _sample(tls["scale"].keys, tt, "scale")
                if v:
                    local[bone][3], local[bone][4] = b.scaleX * v[0], b.scaleY * v[1]
        for slot, tls in a.slots.items():
            if "attachment" in tls:
                keys = tls["attachment"].keys
                cur = [k for k in keys if k[0] <= tt]
                if cur:
                    slots[slot][0] = cur[-1][1]
            if "color" in tls:
                v = _sample(tls["color"].keys, tt, "color")
                if v:
                    slots[slot][1] = v
    world: dict[str, Affine] = {}
    for b in sk.bones:
        x, y, r, sx, sy = local[b.name]
        rr = math.radians(r)
        m = Affine(math.cos(rr) * sx, math.sin(rr) * sx, -math.sin(rr) * sy, math.cos(rr) * sy, x, y)
        world[b.name] = world[b.parent] @ m if b.parent else m
    return world, slots


def pose_svg(sk: Skeleton, skin: str, anim: Animation | None, t: float, uid: str,
             overlay: Animation | None = None, hair: str | None = None) -> str:
    """The posed skeleton as an SVG group in y-down units, feet at the origin."""
    world, slots = pose(sk, anim, t, overlay)
    flip = Affine(1, 0, 0, -1, 0, 0)
    out = []
    for n, s in enumerate(sk.slots):
        att, col = slots[s.name]
        if s.name == "hair" and hair:
            att = hair
        part = sk.lookup(skin, s.name, att)
        if part is None:
            continue
        alpha = int(col[6:8], 16) / 255
        if alpha <= 0:
            continue
        # part space (y down, bone-relative) -> bone space (y up) -> world -> screen (y down)
        m = flip @ world[s.bone] @ flip
        defs, body = part.drawing.emit(f"{uid}s{n}_")
        op = f' opacity="{fmt(alpha)}"' if alpha < 1 else ""
        tint = col[:6].lower()
        filt = ""
        if tint != "ffffff":
            r, g, b = (int(tint[i:i + 2], 16) / 255 for i in (0, 2, 4))
            out.append(f'<filter id="{uid}f{n}"><feColorMatrix type="matrix" values="{fmt(r)} 0 0 0 0 '
                       f'0 {fmt(g)} 0 0 0 0 0 {fmt(b)} 0 0 0 0 0 1 0"/></filter>')
            filt = f' filter="url(#{uid}f{n})"'
        out.append(f'<defs>{defs}</defs><g transform="{m.svg()}"{op}{filt}>{body}</g>')
    return "".join(out)
