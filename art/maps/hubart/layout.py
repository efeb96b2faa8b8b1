"""Where things stand on the 750 x 1334 portrait screen of the hub and the menus.

The pictures and the maps both read these numbers, so a panel drawn behind a strip and the
strip's box in the map cannot drift apart.
"""

W, H = 750, 1334

# Backgrounds bleed past the content area far enough to fill a 19.5:9 phone (about 145 above
# and below) and a 4:3 tablet (125 at each side); what must be seen or touched stays inside.
BLEED_X, BLEED_Y = 130, 150
BLEED_BOX = (-BLEED_X, -BLEED_Y, W + 2 * BLEED_X, H + 2 * BLEED_Y)   # x, y, w, h
ROOM_PITCH = 1000                  # the rooms wait this far apart and slide by it
SEAM_X = W / 2 + ROOM_PITCH / 2    # where a room meets the next one on its right (875)

# --- The hub ------------------------------------------------------------------------------
TOPBAR_H = 112                     # wooden bar: back button, energy meter, money
BACK_BOX = (14, 12, 110, 88)       # x, y, w, h of the back button (hub and menus)

METER_PLATE = (136, 24, 400, 64)   # backplate of the energy meter
METER_ICON = (172, 56)             # centre of the rice-ball icon
METER_PIECE = (20, 38)             # size of one of the fifteen pieces
METER_X0, METER_PITCH, METER_Y = 214, 21, 56   # centre x of piece 1, pitch, centre y

MONEY_PLATE = (548, 24, 190, 64)
MONEY_COIN = (584, 56, 44)         # centre x, y and size of the coin
MONEY_TEXT = (610, 32, 118, 48)    # the label box of "money" (right-aligned)
# The spend float at rest, below the money on the room's wall, where it reads clearly; it
# rises 150, to the foot of the upper shelf, and fades, never over the money's digits.
SPEND_TEXT = (440, 460, 230, 40)   # right-aligned on the wall, left of the door

TOPBAR_BOX = (-BLEED_X, -BLEED_Y, W + 2 * BLEED_X, TOPBAR_H + BLEED_Y)   # the bar, up to the screen's top
SHELF_TOP = (-BLEED_X, TOPBAR_H, W + 2 * BLEED_X, 228)      # backdrop of the upper strip
TOPSCROLL = (0, 116, W, 220)           # the upper strip view
SHELF_BOTTOM = (-BLEED_X, 1096, W + 2 * BLEED_X, 238 + BLEED_Y)   # backdrop of the lower strip
BOTTOMSCROLL = (0, 1100, W, 234)       # the lower strip view

STRIP_OFFSET = (130, 17)           # where a strip map sits inside its view
STRIP_PITCH = 160                  # distance between two items of a strip
STRIP_ITEM_X0 = 72                 # centre x of item 1 in the strip map
STRIP_PIC = (124, 108)             # item picture box
STRIP_PIC_Y = 60                   # its centre y
STRIP_NAME_Y, STRIP_NAME_W, STRIP_NAME_H = 134, 152, 32
STRIP_PRICE_Y = 176
# The lower strips' names may take two lines ("Folding / screen"): a taller name box, and the
# price lower in the cell.
STRIP2_NAME_Y, STRIP2_NAME_H = 142, 64
STRIP2_PRICE_Y = 194
STRIP_SELECT = (148, 196)          # the indicator behind the item
STRIP_SELECT_Y = 98
STRIP_CELL = (STRIP_PITCH, 234)    # one item's compartment of the shelf, scrolling with it
STRIP_CELL_Y = 100

ROOM_TOP, ROOM_BOTTOM = 340, 1010  # the part of the room between the strips
TABS_Y, TABS_H = 1012, 84
TAB_W, TAB_GAP, TAB_X0 = 176, 10, 8

BALLOON = (22, 350, 706, 210)
NAMETAG = (36, 326, 236, 54)
LINES = (54, 372, 642, 166)
BALTIP = (48, 44)                  # size; it hangs under the balloon
BALTIP_Y = BALLOON[1] + BALLOON[3] - 6
BTN_YES = (398, 496, 150, 60)
BTN_NO = (560, 496, 150, 60)

# Rows of position markers (the feet of a character standing there) and the doors.
ROW_B, ROW_M, ROW_F = 752, 856, 960
ROW_B_X = [120 + 85 * i for i in range(7)]
ROW_M_X = [95 + 80 * i for i in range(8)]
ROW_F_X = [75 + 75 * i for i in range(9)]
DOOR_L, DOOR_R = 15, 735
WALL_FLOOR = 670                   # where the back wall meets the floor
TOKONOMA_BOARD = 706               # top of the home room's alcove board

# Furniture stands in a band along the back wall, below the speech balloon (which ends at
# FURNITURE_TOP) and behind the back row of markers, each piece in its own place between the
# doorways: so a piece explained is never hidden by the balloon, and never by another piece.
FURNITURE_TOP, FURNITURE_FLOOR = 568, 744
FURNITURE_X = (74, 676)
FURNITURE_GAP = 10

# --- BackPanel and the menus -------------------------------------------------------------
PANEL_TOP = 340                    # the panel is solid above this line ...
PANEL_BOTTOM = 1000                # ... and below this one; between them the room shows

MENU_CARD = (220, 290)             # the three cards of the arts and art menus
MENU_CARD_Y = 1016
MENU_CARD_X = [25, 265, 505]
BEAM_Y = 300                       # the beam under the ceiling; the wall below shows in the hub
