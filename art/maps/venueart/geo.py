"""Where places lie on the big map of the venue screen.

The big map shows western and central Japan, from Kyushu to southern Tohoku, in a plain
equirectangular projection (longitudes shrunk by the cosine of 35 degrees north, so shapes
look right around the venues). Cities whose theatres stand too close together for their pins
are drawn again in insets: each inset is its own small map at its own scale (pixels per
kilometre), placed in the sea near its city and joined to it by a dashed line; Ginza's three
theatres, a few hundred metres apart, get an inset of the Tokyo inset. Every pin stands with
its point on its venue's real place in the map or inset that shows it.

The screen starts with the map's centre at x -82, y 855, that is with the map point
(W/2 + 457, H/2 - 188) at the centre of the screen. The frame is chosen so that this first view
shows Tokyo with its inset. The map is dragged to its edges, where up to about 280 units at the
top and the bottom lie under the bars on the tallest phones, so pins and labels keep out of
those bands.
"""

from __future__ import annotations

import math
from dataclasses import dataclass

# --- the big map ---------------------------------------------------------------------------
W, H = 2400, 1840
TILE = (40, 40)                   # map tiles: W and H are whole numbers of them
K = 150.0                         # pixels per degree of latitude
KX = K * math.cos(math.radians(35.0))
START = (W / 2 + 457, H / 2 - 188)   # the map point at the screen's centre when it opens
TOKYO = (35.690, 139.750)
TOKYO_IN_START_VIEW = (-260, 0)   # Tokyo's place relative to the screen's centre at the start
LON_W = TOKYO[1] - (START[0] + TOKYO_IN_START_VIEW[0]) / KX
LAT_N = TOKYO[0] + (START[1] + TOKYO_IN_START_VIEW[1]) / K

# A 20:9 phone shows 167 units above and below the content area; with the map dragged to its
# top edge, the bar hides 112 more, and at its bottom edge the controls hide 138 more.
SAFE_TOP = 290                    # pins and labels stay this far from the top edge ...
SAFE_BOTTOM = 306                 # ... and from the bottom edge
SAFE_SIDE = 60


def main_xy(lat: float, lon: float) -> tuple[float, float]:
    return ((lon - LON_W) * KX, (LAT_N - lat) * K)


def main_geo(x: float, y: float) -> tuple[float, float]:
    return (LAT_N - y / K, LON_W + x / KX)


# --- the insets ----------------------------------------------------------------------------

KM_LAT = 110.57                   # kilometres in a degree of latitude


@dataclass(frozen=True)
class Inset:
    key: str
    jp: str                       # its title
    en: str
    centre: tuple[float, float]   # lat, lon shown at the middle of its map area
    scale: float                  # pixels per kilometre
    box: tuple[float, float, float, float]   # x, y, w, h on the big map (the whole panel)
    round: bool = False           # a circle (inside the box) instead of a card
    parent: str = ""              # the map it magnifies ("" for the big map)
    ring: float = 22              # radius of the ring marking it on its parent

    @property
    def area(self) -> tuple[float, float, float, float]:
        """The map part of the panel: all of a circle, a card below its title band."""
        x, y, w, h = self.box
        if self.round:
            return self.box
        return (x + PAD, y + TITLE_H, w - 2 * PAD, h - TITLE_H - PAD)

    @property
    def middle(self) -> tuple[float, float]:
        x, y, w, h = self.area
        return (x + w / 2, y + h / 2)

    def xy(self, lat: float, lon: float) -> tuple[float, float]:
        lat0, lon0 = self.centre
        km_lon = 111.32 * math.cos(math.radians(lat0))
        mx, my = self.middle
        return (mx + (lon - lon0) * km_lon * self.scale, my + (lat0 - lat) * KM_LAT * self.scale)

    def geo(self, x: float, y: float) -> tuple[float, float]:
        lat0, lon0 = self.centre
        km_lon = 111.32 * math.cos(math.radians(lat0))
        mx, my = self.middle
        return (lat0 - (y - my) / (KM_LAT * self.scale), lon0 + (x - mx) / (km_lon * self.scale))

    def contains(self, x: float, y: float, margin: float = 0) -> bool:
        if self.round:
            cx, cy = self.middle
            return math.hypot(x - cx, y - cy) <= self.box[2] / 2 - margin
        ax, ay, aw, ah = self.area
        return ax + margin <= x <= ax + aw - margin and ay + margin <= y <= ay + ah - margin


PAD = 14                          # the card's frame around its map
TITLE_H = 58                      # the card's title band

INSETS: dict[str, Inset] = {i.key: i for i in (
    Inset("kyoto", "京都", "Kyoto", (35.0211, 135.7655), 64, (636, 294, 290, 376)),
    Inset("osaka", "大阪", "Osaka", (34.6778, 135.5136), 140, (740, 1090, 430, 444)),
    Inset("nagoya", "名古屋", "Nagoya", (35.1779, 136.9020), 105, (1190, 1010, 270, 380)),
    Inset("tokyo", "東京", "Tokyo", (35.7000, 139.7510), 37, (1562, 386, 460, 690)),
    Inset("ginza", "銀座", "Ginza", (35.6700, 139.7664), 300, (1700, 1120, 330, 330), round=True,
          parent="tokyo", ring=20),
)}


def place(lat: float, lon: float, inset: str = "") -> tuple[float, float]:
    """Where a place lies on the big map: on its inset when it has one."""
    return INSETS[inset].xy(lat, lon) if inset else main_xy(lat, lon)
