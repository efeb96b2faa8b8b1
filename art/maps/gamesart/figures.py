"""The game's own characters, posed from their skeleton descriptions, for the start and results
screens' pictures and for the screen previews. The figures are the very descriptions the
skeleton build reads (art/skeletons), posed without the runtime."""

from __future__ import annotations

import functools
import os
import re
import sys

_here = os.path.dirname(os.path.abspath(__file__))
_root = os.path.normpath(os.path.join(_here, "..", "..", ".."))
for p in (os.path.join(_root, "tools", "skel"), os.path.join(_root, "art", "skeletons")):
    if p not in sys.path:
        sys.path.insert(0, p)

from skelkit import pose  # noqa: E402


@functools.lru_cache(maxsize=None)
def skeleton(folder: str):
    import bunraku
    import tsuke
    return {**tsuke.FOLDERS, **bunraku.FOLDERS}[folder]()


def figure(folder: str, skin: str, anim: str | None, t: float, x: float, y: float, scale: float = 1.0,
           flip: bool = False, overlay: str | None = None, uid: str = "f") -> str:
    """SVG of the figure posed at `t` seconds into `anim` (with `overlay` laid over it), its
    root at (x, y), mirrored when `flip`."""
    sk = skeleton(folder)
    a = sk.animations.get(anim) if anim else None
    o = sk.animations.get(overlay) if overlay else None
    body = pose.pose_svg(sk, skin, a, t, uid + "_", o)
    sx = -scale if flip else scale
    return f'<g transform="translate({x:.2f} {y:.2f}) scale({sx:.3f} {scale:.3f})">{body}</g>'


def embed(host_defs: list, svg, x: float, y: float, scale: float = 1.0, prefix: str = "e") -> str:
    """Another picture drawn inside this one: its ids renamed so that they cannot clash."""
    def rename(s: str) -> str:
        s = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', s)
        return re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", s)
    host_defs.extend(rename(d) for d in svg.defs)
    return f'<g transform="translate({x:.2f} {y:.2f}) scale({scale:.3f})">' + rename("\n".join(svg.body)) + "</g>"
