#!/usr/bin/env python3
"""Pictures and maps of the lesson and quiz stages, the stages' and the introduction's
controls, the chapter lists and the results screens.

    python3 art/maps/stage_art.py list              prints the files it writes, relative to DIR
    python3 art/maps/stage_art.py write DIR         writes the SVG pictures (DIR/gfx/...) and the
                                                    map files (DIR/maps/*.json)
    python3 art/maps/stage_art.py check             checks the maps: labels fit, frames, markers,
                                                    curtains, spectators
    python3 art/maps/stage_art.py preview DIR       renders the screens to PNG files in DIR

The resource build runs `write` into its own work folder, then rasterises the pictures and
copies the maps into the resource folder; nothing written here is committed. Edit the
sources in art/maps/stageart/. The maps also place a few of the hub's pictures (balloon,
back button, coin), which art/maps/hub_art.py writes.
"""

from __future__ import annotations

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import hub_art  # noqa: E402
from stageart import checks, screens  # noqa: E402
from stageart.catalogue import catalogue, picture_dir  # noqa: E402
from stageart.maps import all_maps  # noqa: E402


def outputs() -> dict[str, str]:
    """Every written file (path relative to the output folder) and its content."""
    out = {os.path.join("gfx", picture_dir(name) + name + ".svg"): svg.render() for name, svg in catalogue().items()}
    for t in all_maps():
        out[os.path.join("maps", t.file)] = t.dumps()
    return out


def preview(out_dir: str, gfx_dir: str):
    # the hub's pictures that the maps place (and the hub's maps the previews show) beside ours
    hub_pictures = {rel: text for rel, text in hub_art.outputs().items() if rel.startswith("gfx")}
    hub_art.write(os.path.dirname(gfx_dir), hub_pictures)
    return screens.render_all(out_dir, gfx_dir, all_maps())


def main(argv: list[str]) -> int:
    return hub_art.command_line(argv, __doc__, outputs, preview, lambda: checks.run(all_maps()))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
