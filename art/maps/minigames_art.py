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
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from minigamesart import checks, screens  # noqa: E402
from minigamesart.catalogue import catalogue  # noqa: E402
from minigamesart.maps import all_maps  # noqa: E402


def outputs() -> dict[str, str]:
    """Every written file (path relative to the output folder) and its content."""
    out = {}
    for name, svg in catalogue().items():
        out[os.path.join("gfx", name + ".svg")] = svg.render()
    for t in all_maps():
        out[os.path.join("maps", t.file)] = t.dumps()
    return out


def write(into: str, files: dict[str, str]) -> None:
    for rel, text in files.items():
        path = os.path.join(into, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        # Unchanged files keep their time, so the build redoes only what changed.
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old != text:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)


def main(argv: list[str]) -> int:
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
            screens.render_all(argv[2], os.path.join(tmp, "gfx"))
    elif cmd != "check":
        print(__doc__, file=sys.stderr)
        return 2
    problems = checks.run(all_maps())
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
