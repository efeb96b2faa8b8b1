#!/usr/bin/env python3
"""Pictures and maps of the games menus, the tsuke beat game and the ningyozukai puppet game.

    python3 art/maps/games_art.py list              prints the files it writes, relative to DIR
    python3 art/maps/games_art.py write DIR         writes the SVG pictures (DIR/gfx/<path>.svg,
                                                    GFX/<path>.png in the game) and the maps
                                                    (DIR/maps/*.json)
    python3 art/maps/games_art.py check             checks that every text fits its box
    python3 art/maps/games_art.py preview DIR       renders the screens to PNG files in DIR

The resource build runs `write` into its own work folder; nothing written here is committed.
Edit the sources in art/maps/gamesart/. The start and results pictures and the previews pose
the games' real characters from art/skeletons; the start and results screens are framed with
the other minigames' pictures (art/maps/minigamesart/), which minigames_art.py writes.
"""

from __future__ import annotations

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from gamesart import checks, screens  # noqa: E402
from gamesart.catalogue import catalogue  # noqa: E402
from gamesart.maps import all_maps  # noqa: E402
from minigamesart.catalogue import UI  # noqa: E402
import hub_art  # noqa: E402


def outputs() -> dict[str, str]:
    """Every written file (path relative to the output folder) and its content."""
    return hub_art.files_of(catalogue(), all_maps())


def preview(out_dir: str, gfx_dir: str):
    # the menus are seen over the hub, and the start and results screens share the other
    # minigames' frames: their pictures go beside ours
    import minigames_art
    shared = {rel: text for rel, text in hub_art.outputs().items() if rel.startswith("gfx")}
    shared.update({rel: text for rel, text in minigames_art.outputs().items()
                   if rel.startswith(os.path.join("gfx", UI))})
    hub_art.write(os.path.dirname(gfx_dir), shared)
    return screens.render_all(out_dir, gfx_dir)


if __name__ == "__main__":
    sys.exit(hub_art.command_line(sys.argv, __doc__, outputs, preview, lambda: checks.run(all_maps())))
