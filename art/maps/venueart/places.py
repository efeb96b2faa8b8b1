"""What the big map shows besides the venues: the features of the insets, the mountains and the
lake of the main map, and the place names that the game labels in both languages.

Positions are (latitude, longitude), good to a couple of hundred metres, which is what an
illustrated map needs; the venues themselves come from venues.py.
"""

from __future__ import annotations

from dataclasses import dataclass

# --- the main map --------------------------------------------------------------------------

FUJI = (35.361, 138.727)

# Lake Biwa, clockwise from its southern tip at Seta.
BIWA = [(34.975, 135.905), (35.02, 135.935), (35.07, 135.96), (35.115, 135.99), (35.13, 136.04),
        (35.165, 136.085), (35.22, 136.125), (35.275, 136.2), (35.31, 136.245), (35.38, 136.27),
        (35.45, 136.215), (35.5, 136.17), (35.525, 136.115), (35.5, 136.055), (35.44, 136.03),
        (35.35, 136.02), (35.27, 135.99), (35.2, 135.95), (35.14, 135.92), (35.08, 135.9),
        (35.03, 135.885), (35.0, 135.89)]

# Mountain country, as boxes (south, west, north, east) in which the hills are scattered;
# snowy ones carry a cap.
MOUNTAINS = [
    ((35.6, 137.2, 36.6, 138.1), True),     # the Japan Alps
    ((35.2, 137.8, 35.7, 138.4), True),     # the Southern Alps
    ((36.4, 138.4, 37.2, 139.6), False),    # the mountains of Nagano, Gunma and Niigata
    ((37.4, 139.6, 38.9, 140.6), False),    # the Ou range and Bandai
    ((34.9, 131.8, 35.3, 134.3), False),    # the Chugoku mountains
    ((33.65, 132.9, 33.95, 134.1), False),  # the Shikoku mountains
    ((32.5, 130.9, 33.1, 131.5), False),    # the mountains of Kyushu
    ((33.9, 135.6, 34.3, 136.1), False),    # the Kii mountains
]


# --- the insets ----------------------------------------------------------------------------

# Tokyo: the loop of the Yamanote Line through its stations, clockwise from Tokyo Station.
YAMANOTE = [(35.6812, 139.7671), (35.6918, 139.7709), (35.6984, 139.7731), (35.7075, 139.7747),
            (35.7138, 139.7773), (35.7206, 139.7780), (35.7281, 139.7710), (35.7320, 139.7668),
            (35.7381, 139.7608), (35.7365, 139.7470), (35.7334, 139.7393), (35.7318, 139.7286),
            (35.7295, 139.7109), (35.7212, 139.7066), (35.7126, 139.7038), (35.7013, 139.7000),
            (35.6896, 139.7006), (35.6831, 139.7020), (35.6702, 139.7027), (35.6580, 139.7016),
            (35.6467, 139.7101), (35.6339, 139.7157), (35.6262, 139.7236), (35.6197, 139.7286),
            (35.6285, 139.7388), (35.6355, 139.7407), (35.6457, 139.7476), (35.6555, 139.7570),
            (35.6663, 139.7583), (35.6750, 139.7630)]
IMPERIAL_PALACE_MIDDLE = (35.6852, 139.7528)
IMPERIAL_PALACE = [(35.6945, 139.7510), (35.6915, 139.7590), (35.6850, 139.7622), (35.6775, 139.7578),
                   (35.6752, 139.7515), (35.6790, 139.7455), (35.6860, 139.7448), (35.6922, 139.7468)]
SUMIDA = [(35.7600, 139.7300), (35.7560, 139.7550), (35.7520, 139.7750), (35.7440, 139.7960),
          (35.7385, 139.8070), (35.7300, 139.8120), (35.7150, 139.8020), (35.7080, 139.7980),
          (35.7000, 139.7940), (35.6940, 139.7880), (35.6880, 139.7900), (35.6820, 139.7920),
          (35.6750, 139.7890), (35.6690, 139.7830), (35.6620, 139.7760), (35.6560, 139.7740)]
# Tokyo Bay: its shore from Shinagawa round to the east, closed far outside the inset.
TOKYO_BAY = [(35.585, 139.735), (35.612, 139.744), (35.632, 139.752), (35.648, 139.760),
             (35.656, 139.766), (35.660, 139.773), (35.653, 139.782), (35.646, 139.794),
             (35.646, 139.812), (35.640, 139.830), (35.630, 139.860), (35.50, 139.90), (35.50, 139.70)]

# Ginza: its two great streets and the crossing where they meet.
CHUO_DORI = [(35.6790, 139.7715), (35.6640, 139.7575)]
HARUMI_DORI = [(35.6765, 139.7580), (35.6625, 139.7790)]
GINZA_CROSSING = (35.6717, 139.7653)

# Kyoto: the Kamo River, with the Takano River joining it at Demachiyanagi; the palace park;
# the straight streets of the old grid.
KAMO = [(35.0500, 135.7660), (35.0420, 135.7700), (35.0300, 135.7728), (35.0165, 135.7716),
        (35.0037, 135.7708), (34.9900, 135.7702), (34.9800, 135.7700)]
TAKANO = [(35.0500, 135.7860), (35.0400, 135.7790), (35.0300, 135.7728)]
KYOTO_GYOEN = (35.0165, 135.7595, 35.0300, 135.7670)       # south, west, north, east
KYOTO_AVENUES = [135.7510, 135.7595, 135.7690]                # Horikawa, Karasuma, Kawaramachi
KYOTO_STREETS = [35.0300, 35.0165, 35.0105, 35.0037, 34.9960]  # Imadegawa, Marutamachi, Oike, Shijo, Gojo

# Osaka: the Dotonbori canal into the Higashi-Yokobori River, Midosuji, and the castle.
DOTONBORI = [(34.6684, 135.4920), (34.6690, 135.5013), (34.6686, 135.5062), (34.6694, 135.5112)]
HIGASHI_YOKOBORI = [(34.6694, 135.5112), (34.6780, 135.5112), (34.6880, 135.5110), (34.6950, 135.5100)]
MIDOSUJI = [(34.7000, 135.5005), (34.6600, 135.5005)]
OSAKA_CASTLE = (34.6873, 135.5259)
OSAKA_CASTLE_PARK = (34.6815, 135.5200, 34.6940, 135.5340)

# Nagoya: the castle in its moat, and Hisaya-odori Park with its television tower.
NAGOYA_CASTLE = (35.1856, 136.8991)
NAGOYA_CASTLE_ICON = (35.1878, 136.9012)
NAGOYA_CASTLE_GROUNDS = (35.1832, 136.8948, 35.1893, 136.9035)
HISAYA_PARK = (35.1640, 136.9078, 35.1800, 136.9094)
NAGOYA_TV_TOWER = (35.1722, 136.9086)


# --- place names -------------------------------------------------------------------------

@dataclass(frozen=True)
class Name:
    jp: str
    en: str
    at: tuple[float, float]        # (lat, lon) of the place named
    inset: str = ""                # the inset it stands in
    kind: str = "land"             # "land", "sea", "title", "feature"
    below: str = ""                # a venue marker whose pin the name stands under, instead of `at`
    shift: tuple[float, float] = (0, 0)   # where the label's centre lies from the place, in pixels


NAMES = [
    # regions and seas of the main map
    Name("日本海", "Sea of Japan", (36.95, 131.5), kind="sea"),
    Name("太平洋", "Pacific Ocean", (31.0, 140.4), kind="sea"),
    Name("本州", "Honshu", (36.35, 139.45)),
    Name("四国", "Shikoku", (33.55, 133.95)),
    Name("九州", "Kyushu", (32.45, 130.95)),
    Name("富士山", "Mt Fuji", FUJI, kind="feature", shift=(-6, 48)),
    Name("琵琶湖", "Lake Biwa", (35.58, 136.65), kind="feature"),
    Name("福岡", "Fukuoka", (0, 0), below="kb6"),
    Name("琴平", "Kotohira", (0, 0), below="kb7"),
    Name("内子", "Uchiko", (0, 0), below="bb3"),
    # the insets' titles
    Name("東京", "Tokyo", (0, 0), "tokyo", "title"),
    Name("銀座", "Ginza", (0, 0), "ginza", "title"),
    Name("京都", "Kyoto", (0, 0), "kyoto", "title"),
    Name("大阪", "Osaka", (0, 0), "osaka", "title"),
    Name("名古屋", "Nagoya", (0, 0), "nagoya", "title"),
    # what the insets show
    Name("隅田川", "Sumida River", (35.7540, 139.7640), "tokyo", "feature"),
    Name("山手線", "Yamanote Line", (35.7300, 139.7250), "tokyo", "feature", shift=(20, 0)),
    Name("大阪城", "Osaka Castle", OSAKA_CASTLE, "osaka", "feature", shift=(-130, -4)),
]
