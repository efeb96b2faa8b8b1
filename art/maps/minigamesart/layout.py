"""Where things stand on the screens of the shamisen, mask names and assembly games.

The maps and the pictures both read these numbers, so a picture and the box the map gives it
cannot drift apart. Units are the 750 x 1334 content area; backgrounds reach BLEED_X and
BLEED_Y past it so that the screen is filled on any phone.
"""

W, H = 750, 1334
BLEED_X, BLEED_Y = 140, 160
BG = (W + 2 * BLEED_X, H + 2 * BLEED_Y)

BACK_BOX = (14, 12, 110, 88)            # every screen's back button, as in the hub
START_BOX = (205, 1170, 340, 112)       # the start screens' start button
OK_BOX = (245, 1180, 260, 104)          # the results' and assembly games' OK button

# --- start screens -------------------------------------------------------------------------
TITLE_BOX = (134, 22, 602, 100)         # the title, beside the back button
TITLE_SIZE = 36
DESC_SIZE = 28

# --- the shamisen --------------------------------------------------------------------------
SHAMISEN_X = 375                        # the instrument's middle
NECK_W = 360
STRING_X = (255, 375, 495)              # strings 1, 2 and 3 (ichi, ni, san no ito)
ROW_Y = (330, 610, 890)                 # note rows 1 to 3, down the neck
ZONE = (120, 250)                       # a note zone's size
HEAD_TOP, NUT_Y = -2760, -2150          # the head with its pegs, and the upper nut
BODY_TOP, BODY_BOTTOM = 1720, 2660      # the body (dou)
BODY_W = 720
BRIDGE_Y = 2470                         # the bridge (koma) on the skin
TAIL_Y = 2700                           # where the strings are tied at the bottom
STRING_TOP, STRING_BOTTOM = NUT_Y, TAIL_Y
REST_STRINGS = (-320, 1680)             # the single strings that pulse cover the screen at rest

# --- mask names game -------------------------------------------------------------------------
MASKPOS_Y = 790                         # the middle of the start screen's list (680 high)
MASK_MAP_Y = 250                        # each mask's y in its map: the list, and the game less 830
BOXES = {                               # the name plates: top left, top right, bottom left, bottom right
    "ctl": (28, 220, 337, 150), "ctr": (385, 220, 337, 150),
    "cbl": (28, 400, 337, 150), "cbr": (385, 400, 337, 150),
}
LABELS = {"ctl": "text-tl", "ctr": "text-tr", "cbl": "text-bl", "cbr": "text-br"}
PLATE_TEXT = 40

# --- mask assembly game ------------------------------------------------------------------------
NOH_FACE = (375, 330)                   # the face's middle in its map
NOH_START = ((100, 250), 0.75)          # where the code lays the face map (origin, scale)
NOH_GAME = ((0, 250), 1.0)
NOH_REG = ((192, 540), (558, 540))      # the two faces on the results (maskreg1, maskreg2)

# --- kumadori game ------------------------------------------------------------------------------
KUMA_FACE = (275, 330)
KUMA_START = ((100, 240), 1.0)
KUMA_GAME = ((100, 200), 1.0)
KUMA_RES = (((0, 250), 0.75), ((350, 250), 0.75))

ARROW = (96, 96)
ARROW_X = (62, 688)                     # centres of the left and right arrows
