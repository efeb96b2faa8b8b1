"""The art direction's palette (art/README.md shows it); every figure draws from it."""

# Lines and darks
OUTLINE = "#3e2418"      # dark brown outline of every shape
SUMI = "#2a2220"         # sumi black, warm
SUMI_LIGHT = "#4a3d38"   # highlight on black cloth and hair
CHARCOAL = "#3a3230"     # kurogo cloth, lighter than the outline so shapes read

# Stage materials
WASHI = "#f7eed8"        # washi cream
WASHI_SHADE = "#e8d9b8"
HINOKI = "#e6c690"       # cypress wood
HINOKI_DARK = "#c89d62"
TATAMI = "#c8c27e"
TATAMI_EDGE = "#3e5a3c"

# Accents
VERMILION = "#e04a2f"
VERMILION_DARK = "#b3331f"
GOLD = "#e8b842"
GOLD_DARK = "#b98a2c"
GOLD_LIGHT = "#f6dc86"

# The Kabuki curtain (joshiki-maku)
KAKI = "#c65b2b"         # persimmon
KAKI_DARK = "#9c4220"
MOEGI = "#33684a"        # green
MOEGI_DARK = "#244c36"

# Cloth and dyes
INDIGO = "#2f4b7c"
INDIGO_DARK = "#22375d"
INDIGO_LIGHT = "#5e7fb3"
ASAGI = "#5ea4a6"        # pale blue-green (kamishimo)
ASAGI_DARK = "#3f7e82"
MURASAKI = "#6c3f92"     # Edo purple
MURASAKI_DARK = "#4e2b6d"
BENI = "#d8344a"         # crimson (linings, lips)
BENI_DARK = "#a8233a"
SAKURA = "#f6b8c0"
GREY = "#8d8580"
GREY_DARK = "#6b625e"
GREY_LIGHT = "#b9b1a8"
WHITE = "#fffaf0"

# People
SKIN = "#fde2c6"
SKIN_SHADE = "#f1c5a0"
BLUSH = "#f59682"
EYE = "#2d1c15"
GOFUN = "#fbf6ea"        # shell white of masks and puppet heads
GOFUN_SHADE = "#e9e0cc"
HAIR_BLACK = "#2c2320"
HAIR_BLACK_LIGHT = "#4b3c36"

# Ghost light
SPIRIT = "#e7f1fb"
SPIRIT_SHADE = "#c6d8ee"
SPIRIT_GLOW = "#a9d4f5"
