"""The art direction's palette, shared with the characters (art/skeletons/_palette.py), plus
the few tints that only the rooms and menus use."""

from __future__ import annotations

import importlib.util
import os

_here = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location(
    "_shared_palette", os.path.join(_here, "..", "..", "skeletons", "_palette.py"))
_shared = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_shared)

globals().update({k: v for k, v in vars(_shared).items() if k.isupper()})

# Room and menu tints (walls, shadows and glass) in the same warm family.
PLASTER = "#f3e6c8"       # earthen wall
PLASTER_SHADE = "#e3d0a9"
BEAM = "#8a5a34"          # dark wood of beams and frames
BEAM_DARK = "#6a4226"
FLOOR = "#d9b47c"         # wooden floorboards
FLOOR_DARK = "#bf9660"
PINE = "#4f7a3a"          # the painted pine
PINE_DARK = "#35562a"
PINE_LIGHT = "#7aa557"
SHADOW = "#3e2418"        # the outline colour used as a soft shadow at low opacity

# The label palette of the map plugins (the only colours a label can take).
LABEL = {
    "grey": "#969696", "black": "#000000", "white": "#ffffff", "yellow": "#ffec64",
    "brown": "#492424", "cream": "#f4eee1", "red": "#ff364e", "blue": "#2cd7e1",
    "green": "#43ff59", "orange": "#ffa63b", "gold": "#ff931e", "purple": "#ca64e1",
}
