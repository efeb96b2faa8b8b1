#!/usr/bin/env python3
"""Pictures and maps of the start-up, the hub and the menus.

    python3 art/maps/hub_art.py write          writes the SVG pictures (art/gfx/hub/ and, for
                                               the names the game's code builds, art/gfx/) and
                                               the map files (art/maps/*.json)
    python3 art/maps/hub_art.py check          checks that the written files are what the
                                               sources give, and that every text fits its box
    python3 art/maps/hub_art.py preview DIR    renders the screens to PNG files in DIR

The written files are committed; the resource build rasterises the pictures and copies the
maps. Edit the sources in art/maps/hubart/, never the written files.
"""

from __future__ import annotations

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from hubart import checks, screens  # noqa: E402
from hubart.catalogue import catalogue  # noqa: E402
from hubart.maps import all_maps  # noqa: E402
from hubart.tiled import picture_dir  # noqa: E402

GFX = os.path.join(HERE, "..", "gfx")


def outputs() -> dict[str, str]:
    """Every written file (path relative to art/) and its content."""
    out = {}
    for name, svg in catalogue().items():
        out[os.path.join("gfx", picture_dir(name) + name + ".svg")] = svg.render()
    for t in all_maps():
        out[os.path.join("maps", t.file)] = t.dumps()
    return out


def stale(art: str, written: dict[str, str]) -> list[str]:
    """Pictures left in art/gfx/hub/ (the hub's own folder) that no source makes any more."""
    hub = os.path.join(art, "gfx", "hub")
    if not os.path.isdir(hub):
        return []
    keep = {os.path.normpath(rel) for rel in written}
    return [os.path.join("gfx", "hub", f) for f in sorted(os.listdir(hub))
            if f.endswith(".svg") and os.path.join("gfx", "hub", f) not in keep]


def main(argv: list[str]) -> int:
    art = os.path.normpath(os.path.join(HERE, ".."))
    cmd = argv[1] if len(argv) > 1 else ""
    if cmd == "write":
        written = outputs()
        for rel in stale(art, written):
            os.remove(os.path.join(art, rel))
        for rel, text in written.items():
            path = os.path.join(art, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
            if old != text:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
        problems = checks.run(all_maps())
    elif cmd == "check":
        written = outputs()
        problems = [f"art/{rel} is made by no source: run art/maps/hub_art.py write" for rel in stale(art, written)]
        for rel, text in written.items():
            path = os.path.join(art, rel)
            if not os.path.exists(path):
                problems.append(f"art/{rel} is missing: run art/maps/hub_art.py write")
            elif open(path, encoding="utf-8").read() != text:
                problems.append(f"art/{rel} differs from its sources: run art/maps/hub_art.py write")
        problems += checks.run(all_maps())
    elif cmd == "preview" and len(argv) > 2:
        screens.render_all(argv[2], os.path.join(art, "gfx"))
        problems = checks.run(all_maps())
    else:
        print(__doc__, file=sys.stderr)
        return 2
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
