"""Where things stand on the screens of the games menus, the tsuke beat game and the
ningyozukai puppet game (750 x 1334 content units). Pictures and maps both read these
numbers, so a picture and the box that places it cannot drift apart.

Backgrounds bleed past the content area (FULL) so that taller and wider phones see no edge;
everything a player must see or touch stays inside 0..750 x 0..1334.
"""

from __future__ import annotations

W, H = 750, 1334
BLEED_X, BLEED_Y = 130, 150
FULL = (-BLEED_X, -BLEED_Y, W + 2 * BLEED_X, H + 2 * BLEED_Y)   # x, y, w, h
CX, CY = W / 2, H / 2

BACK_BOX = (14, 12, 110, 88)        # every back button, as in the hub and the menus

# --- games menus (over the hub's panel and the shared back bar) ---------------------------
BANNER_Y = 226
CARD = (320, 300)
CARD_X = (35, 395)
CARD_Y = 1010
CARD_PIC_H = 196                    # the picture window at the top of a card
CARD_TEXTY = 92                     # the label sits on the plate below the picture

# --- start and results screens (framed as the other minigames' screens are) ----------------
ART_BOX = (85, 176, 580, 540)       # the picture of the game on the start screen
DESC_PANEL_Y = 940                  # the description's panel (690 x 420) and its text
DESC_BOX = (62, 748, 626, 384)
DESC_SIZE = 26
RES_ART_BOX = (125, 172, 500, 516)
RES_CARD_Y = 860                    # the verdict's card (690 x 300)
RES_TITLE_BOX = (70, 724, 610, 72)
RES_TEXT_BOX = (110, 796, 530, 110)
RES_MONEY_Y = 962

# --- the tsuke game ---------------------------------------------------------------------------
# The game puts the performer at (_W/2 + 100, _H/2 - 100) and brings the opponent in to
# _W/2 - 200; both stand on the stage floor there.
STAGE_FLOOR = H / 2 - 100           # 567: the feet of both figures
PERFORMER_X = W / 2 + 100
OPPONENT_X = W / 2 - 200
STAGE_FRONT = 640                   # the front edge of the stage
CURTAIN = (W / 2, 262, 1060, 824)   # centre x, centre y (closed), width, height
CURTAIN_OPEN_X = 1700               # where the game slides it to open it
LANE_Y = 738                        # the beat dots fly along here
ZONE = (150, LANE_Y, 164)           # hit zone: centre x, y and width
DOT5 = 84                           # the size of a beat dot
DOT_START_X = W + 150               # where the game makes the dots
TOUCH_TOP = 826                     # the three touch areas share the bottom of the screen
TOUCH = {"left": (0, TOUCH_TOP, 250, H - TOUCH_TOP), "center": (250, TOUCH_TOP, 250, H - TOUCH_TOP),
         "right": (500, TOUCH_TOP, 250, H - TOUCH_TOP)}
BOARD = (W / 2, 1172, 700, 190)     # the tsuke board on the floor: centre x, y, w, h
STICK = (130, 230)                  # a stick picture
STICK_REST = {"l": (196, 1020), "r": (554, 1020)}
STICK_HIT = {"l": (204, 1082), "r": (546, 1082)}
BOTH_HIT = (W / 2, 1066, 300, 250)
HIT_AT = {"l": (200, 1152), "r": (550, 1152), "c": (W / 2, 1100)}
HIT_SIZE = (230, 150)
MARK = 150                          # the right and wrong marks

# --- the ningyozukai game -----------------------------------------------------------------------
TESURI = (W / 2, 600, 1040, 130)    # the partition that hides the puppeteers below the waist
TESURI_TOP = TESURI[1] - TESURI[3] / 2
SET_FLOOR = 470                     # the raised floor of the house set behind
PUPPET = (300, 532)                 # the puppet's feet, just above the partition
OMO = (372, 560)                    # the puppeteers' feet stand in the sunken floor behind it
HIDARI = (566, 604)
ASHI = (156, 596)
LANE6_Y = 722
HITBOX = (150, LANE6_Y, 150)        # centre x, y, width
TARGET_X = 74                       # the dots end here, past the middle of the zone
ORIGIN_X = W + 150
DOT6 = 96
MAT = (18, 796, 714, 516)           # the mat under the part buttons
PART_BTN = (230, 122)
PART_AT = {"head": (375, 880), "rarm": (130, 1040), "torso": (375, 1040), "larm": (620, 1040),
           "rfoot": (255, 1200), "lfoot": (495, 1200)}
