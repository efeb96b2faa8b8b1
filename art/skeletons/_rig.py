"""Rigging helpers shared by the figures."""

from __future__ import annotations

from skelkit.model import Skeleton


def bones_from_figure(sk: Skeleton, tree: list[tuple[str, str | None]], pos: dict[str, tuple[float, float]]):
    """Adds bones given their figure-space positions (y down); stores them y up, relative
    to the parent, unrotated."""
    for name, parent in tree:
        fx, fy = pos.get(name, (0.0, 0.0))
        if parent is None:
            sk.bone(name, None, 0, 0)
            continue
        px, py = pos.get(parent, (0.0, 0.0))
        sk.bone(name, parent, round(fx - px, 2), round(-(fy - py), 2))


def complete_keys(sk: Skeleton, base: list[str], keep_out: set[str] = frozenset()):
    """Makes every base animation key everything any base animation keys.

    Changing animation on a track is immediate in the game (no mix), and a property the new
    animation does not key would keep the old animation's last value: a leg left mid-stride,
    an eye left shut, a slot left transparent. So each base animation states every such
    property at its start: the setup value where it has nothing else to say. Slots in
    `keep_out` (the hair, which the game sets itself) are never keyed.
    """
    anims = [sk.animations[n] for n in base]
    bone_kinds = {(b, k) for a in anims for b, tls in a.bones.items() for k in tls}
    slot_kinds = {(s, k) for a in anims for s, tls in a.slots.items() for k in tls}
    for a in anims:
        for b, k in sorted(bone_kinds):
            if k in a.bones.get(b, {}):
                continue
            if k == "rotate":
                a.rotate(b, [(0, 0)])
            elif k == "translate":
                a.translate(b, [(0, (0, 0))])
            elif k == "scale":
                a.scale(b, [(0, (1, 1))])
        for s, k in sorted(slot_kinds):
            if s in keep_out or k in a.slots.get(s, {}):
                continue
            slot = sk.slot_by_name(s)
            if k == "attachment":
                a.attach(s, [(0, slot.attachment)])
            elif k == "color":
                a.color(s, [(0, slot.color)])


def face(a, eyes="eyes", brows="brows", mouth="mouth", fx=None, blink=(), **more):
    """Keys the expression slots at the start of a base animation; `blink`: the times (s) of
    quick blinks; `more`: further slots and the attachment each shows (None: empty)."""
    keys = [(0, eyes)]
    for t in blink:
        keys += [(t, "eyes-blink"), (round(t + 0.12, 3), eyes)]
    a.attach("eyes", keys)
    a.attach("brows", [(0, brows)])
    a.attach("mouth", [(0, mouth)])
    a.attach("fx", [(0, fx)])
    for slot, att in more.items():
        a.attach(slot, [(0, att)])


def talk(sk):
    """The talk overlay: it keys the mouth only, so it can play on track 2 over any base
    animation without touching the rest of the pose."""
    a = sk.animation("talk")
    a.attach("mouth", [(0, "mouth-open"), (0.09, "mouth"), (0.18, "mouth-o"), (0.27, "mouth"), (0.36, "mouth-open")])
