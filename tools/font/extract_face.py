#!/usr/bin/python3
"""Writes one face of a font collection as a font file of its own.

  extract_face.py COLLECTION.ttc INDEX OUT

The game's label font is face 0 of Debian's NotoSansCJK-Bold.ttc (Noto Sans CJK JP Bold),
which covers Japanese and Latin. Tables are copied as they are (nothing is recompiled) and
the header's modification time is kept, so the output is the same on every build.
"""

import os
import sys

from fontTools.ttLib import TTCollection


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    src, index, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    fonts = TTCollection(src, lazy=True).fonts
    if not 0 <= index < len(fonts):
        sys.exit(f"{src} has {len(fonts)} faces, no face {index}")
    face = fonts[index]
    face.recalcTimestamp = False
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    tmp = out + ".tmp"
    face.save(tmp)
    os.replace(tmp, out)


if __name__ == "__main__":
    main()
