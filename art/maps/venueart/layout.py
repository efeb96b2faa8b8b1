"""Where things stand on the about screen and on the controls of the venue map.

The pictures and the maps both read these numbers. Boxes are (x, y, w, h) in content units
of the 750 x 1334 screen. Backgrounds and bars reach BLEED_X beyond its sides and BLEED_Y
beyond its top and bottom, so they fill the window of any phone or tablet; what is read or
touched stays inside the content area.
"""

W, H = 750, 1334
BLEED_X = 130                     # 4:3 tablets show about 125 units beside the content
BLEED_Y = 210                     # 21:9 phones show about 208 units above and below it

# --- the top bars of both screens ------------------------------------------------------
BAR_H = 112                       # the bar's visible height inside the content area
BAR = (-BLEED_X, -BLEED_Y, W + 2 * BLEED_X, BAR_H + BLEED_Y)
BACK_BOX = (14, 12, 110, 88)      # the back button, as in the hub and the menus
BAR_TITLE = (150, 12, 450, 88)    # the plate that carries the venue map's bilingual title

# --- the venue map: the controls at the bottom -----------------------------------------
CONTROLS_TOP = 1196
CONTROLS = (-BLEED_X, CONTROLS_TOP, W + 2 * BLEED_X, H - CONTROLS_TOP + BLEED_Y)
CHIP = (184, 100)                 # a category toggle
CHIP_Y = 1214
CHIP_X = [14, 198, 382]
CHIP_ICON = 38                    # the pin drawn in the chip's left part, its centre x
CHIP_LABEL = (64, 16, 112, 64)    # the label box inside the chip
CHIP_SIZE = 24
SHOWLIST = (576, 1214, 160, 100)

# --- the venue map: the info sheet (drawn 900 lower until a pin is tapped) -------------
SHEET_DOWN = 900
SHEET_TOP = 650
SHEET = (-BLEED_X, SHEET_TOP, W + 2 * BLEED_X, H - SHEET_TOP + BLEED_Y)
SHEET_HIDE = (642, SHEET_TOP + 20, 88, 88)
SHEET_TITLE = (40, SHEET_TOP + 26, 590, 92)
SHEET_TITLE_SIZE = 30
SHEET_INFO = (40, SHEET_TOP + 134, 670, 318)
SHEET_INFO_SIZE = 22
SHEET_ROW_H = 92                  # the tappable address and link rows
SHEET_ADDRESS_ROW = (28, SHEET_TOP + 466, 694, SHEET_ROW_H)
SHEET_LINK_ROW = (28, SHEET_TOP + 570, 694, SHEET_ROW_H)
SHEET_ROW_TEXT_X = 90             # where a row's text starts (its icon stands left of it)
SHEET_ROW_TEXT_W = 600
SHEET_ROW_SIZE = 22

# --- the venue map: the list panel (drawn 1200 lower until it is shown) ----------------
PANEL_DOWN = 1200
PANEL_TOP = 350
PANEL = (-BLEED_X, PANEL_TOP, W + 2 * BLEED_X, H - PANEL_TOP + BLEED_Y)
PANEL_FILTER = (24, PANEL_TOP + 18, 92, 92)
PANEL_HIDE = (634, PANEL_TOP + 18, 92, 92)
PANEL_TITLE_JP = (130, PANEL_TOP + 22, 490, 50)
PANEL_TITLE_EN = (130, PANEL_TOP + 72, 490, 36)
PANEL_HINT = (36, PANEL_TOP + 122, 678, 36)
LIST_TOP = PANEL_TOP + 166
LIST_BOTTOM = 1326
LIST_X = 36
LIST_W = 678
LIST_HEAD_H = 44
LIST_ROW_H = 35
LIST_SIZE = 22
LIST_CITY_W = 166
LEGEND = (24, LIST_TOP - 6, 702, LIST_BOTTOM - LIST_TOP + 30)

# --- the about screen -----------------------------------------------------------------
ABOUT_TOP = 124                   # the first section starts below the bar
ABOUT_BOTTOM = 1188               # the last one ends above the replay buttons
ABOUT_TEXT_X = 96                 # the texts start right of the section icons
ABOUT_TEXT_W = 630
ABOUT_TITLE_SIZE = 28
ABOUT_DESC_SIZE = 22
REPLAY = [(28, 1204, 336, 112), (386, 1204, 336, 112)]   # "howto" and "intro"
REPLAY_TEXTSIZE = 30
REPLAY_TEXTY = 22
