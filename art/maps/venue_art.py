#!/usr/bin/env python3
"""Pictures and maps of the about screen and the venue map.

    python3 art/maps/venue_art.py list              prints the files it writes, relative to DIR
    python3 art/maps/venue_art.py write DIR         writes the SVG pictures (DIR/gfx/venue/) and
                                                    the map files (DIR/maps/*.json)
    python3 art/maps/venue_art.py check             checks texts, links, pins and labels
    python3 art/maps/venue_art.py preview DIR       renders the screens to PNG files in DIR

The resource build runs `write` into its own work folder, then rasterises the pictures and
copies the maps into the resource folder; nothing written here is committed. Edit the
sources in art/maps/venueart/ (the venues and their texts are in venues.py, the about
screen's texts in about.py).
"""

from __future__ import annotations

import os
import pathlib
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from venueart import checks, screens  # noqa: E402
from venueart.catalogue import catalogue  # noqa: E402
from venueart.maps import all_maps  # noqa: E402
from venueart.pictures import FOLDER  # noqa: E402


def outputs() -> dict[str, str]:
    """Every written file (path relative to the output folder) and its content."""
    out = {}
    for name, svg in catalogue().items():
        out[os.path.join("gfx", FOLDER + name + ".svg")] = svg.render()
    for t in all_maps():
        out[os.path.join("maps", t.file)] = t.dumps()
    return out


def write(into: str, files: dict[str, str]) -> None:
    for rel, text in files.items():
        path = pathlib.Path(into, rel)
        # Unchanged files keep their time, so the build redoes only what changed.
        if not path.exists() or path.read_text(encoding="utf-8") != text:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")


def preview(into: str) -> None:
    with tempfile.TemporaryDirectory() as tmp:
        write(tmp, outputs())
        # the back buttons show the hub's picture
        from hubart.catalogue import catalogue as hub_catalogue
        write(tmp, {os.path.join("gfx", "hub", "ui-back.svg"): hub_catalogue()["ui-back"].render()})
        screens.render_all(into, os.path.join(tmp, "gfx"))


# command: what it does with its folder (None: it takes none); every command but `list` ends
# with the checks
COMMANDS = {"write": lambda into: write(into, outputs()), "preview": preview, "check": None}


def main(argv: list[str]) -> int:
    cmd, folder = (argv + ["", ""])[1:3]
    if cmd == "list":
        print("\n".join(sorted(rel.replace(os.sep, "/") for rel in outputs())))
        return 0
    if cmd not in COMMANDS or (COMMANDS[cmd] and not folder):
        print(__doc__, file=sys.stderr)
        return 2
    if COMMANDS[cmd]:
        COMMANDS[cmd](folder)
    problems = checks.run(all_maps())
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
