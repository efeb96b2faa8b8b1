#!/usr/bin/env python3
"""Pictures and maps of the shamisen game, the mask names game and the two assembly games
(Noh masks and kumadori).

    python3 art/maps/minigames_art.py list              prints the files it writes, relative to DIR
    python3 art/maps/minigames_art.py write DIR         writes the SVG pictures (DIR/gfx/...) and the
                                                        map files (DIR/maps/*.json)
    python3 art/maps/minigames_art.py check             checks the labels, names and pictures
    python3 art/maps/minigames_art.py preview DIR       renders every screen in both languages and the
                                                        sheets of the masks and faces to PNG files in DIR

The resource build runs `write` into its own work folder; nothing written here is committed.
Edit the sources in art/maps/minigamesart/.
"""

from __future__ import annotations

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from minigamesart import checks, screens  # noqa: E402
from minigamesart.catalogue import catalogue  # noqa: E402
from minigamesart.maps import all_maps  # noqa: E402
from hub_art import command_line  # noqa: E402


def outputs() -> dict[str, str]:
    """Every written file (path relative to the output folder) and its content."""
    out = {}
    for name, svg in catalogue().items():
        out[os.path.join("gfx", name + ".svg")] = svg.render()
    for t in all_maps():
        out[os.path.join("maps", t.file)] = t.dumps()
    return out


def main(argv: list[str]) -> int:
    return command_line(argv, __doc__, outputs, screens.render_all, lambda: checks.run(all_maps()))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
