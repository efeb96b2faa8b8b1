#!/usr/bin/env python3
"""Pictures and maps of the start-up, the hub and the menus.

    python3 art/maps/hub_art.py list              prints the files it writes, relative to DIR
    python3 art/maps/hub_art.py write DIR         writes the SVG pictures (DIR/gfx/hub/ and, for
                                                  the names the game's code builds, DIR/gfx/)
                                                  and the map files (DIR/maps/*.json)
    python3 art/maps/hub_art.py check             checks that every text fits its box
    python3 art/maps/hub_art.py preview DIR       renders the screens to PNG files in DIR

The resource build runs `write` into its own work folder, then rasterises the pictures and
copies the maps into the resource folder; nothing written here is committed. Edit the
sources in art/maps/hubart/.
"""

from __future__ import annotations

import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from hubart import checks, screens  # noqa: E402
from hubart.catalogue import catalogue  # noqa: E402
from hubart.maps import all_maps  # noqa: E402
from hubart.tiled import picture_dir  # noqa: E402

def files_of(pictures: dict, maps: list, picture_path=lambda name: name) -> dict[str, str]:
    """A generator's files and their contents: each picture as gfx/<its path>.svg, each map as
    maps/<its file>."""
    out = {os.path.join("gfx", picture_path(name) + ".svg"): svg.render() for name, svg in pictures.items()}
    out.update({os.path.join("maps", t.file): t.dumps() for t in maps})
    return out


def outputs() -> dict[str, str]:
    """Every written file (path relative to art/) and its content."""
    return files_of(catalogue(), all_maps(), lambda name: picture_dir(name) + name)


def write(into: str, files: dict[str, str]) -> None:
    """Writes the files below `into`; unchanged files keep their time, so the build redoes
    only what changed."""
    for rel, text in files.items():
        path = os.path.join(into, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old != text:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)


def command_line(argv: list[str], doc: str, outputs, render_all, check) -> int:
    """The commands every picture and map generator offers: list, write, check, preview."""
    cmd = argv[1] if len(argv) > 1 else ""
    if cmd == "list":
        for rel in sorted(outputs()):
            print(rel.replace(os.sep, "/"))
        return 0
    if cmd == "write" and len(argv) > 2:
        write(argv[2], outputs())
    elif cmd == "preview" and len(argv) > 2:
        with tempfile.TemporaryDirectory() as tmp:
            write(tmp, outputs())
            render_all(argv[2], os.path.join(tmp, "gfx"))
    elif cmd != "check":
        print(doc, file=sys.stderr)
        return 2
    problems = check()
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


def main(argv: list[str]) -> int:
    return command_line(argv, __doc__, outputs, screens.render_all, lambda: checks.run(all_maps()))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
