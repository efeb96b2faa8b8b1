"""The maps of the about screen and the venue map, built from the layout, the content and the
pictures' sizes."""

from __future__ import annotations

import functools
from dataclasses import dataclass

from hubart import textfit
from hubart.catalogue import catalogue as hub_catalogue
from hubart.tiled import Layer, Obj, Picture, TiledMap

from . import about as A
from . import geo as G
from . import layout as L
from . import places as PL
from .catalogue import catalogue
from .pictures import VenuePicture
from .venues import VENUES, by_marker

INVISIBLE = {"fillColor": "#00000000"}
LABEL_SIZE = {"sea": 28, "title": 28, "land": 26, "feature": 22}
LABEL_COLOUR = {"sea": "brown", "title": "white", "land": "brown", "feature": "brown"}
LABEL_PAD = (14, 3)              # the plate's margin round the longer of the two names
FIT = 0.95                       # room for a measure without kerning (as the checks allow)

# The list panel's rows: the cities the venues stand in, in both languages.
CITY = {"tokyo": ("東京", "Tokyo"), "ginza": ("東京", "Tokyo"), "kyoto": ("京都", "Kyoto"),
        "osaka": ("大阪", "Osaka"), "nagoya": ("名古屋", "Nagoya"), "kb6": ("福岡", "Fukuoka"),
        "kb7": ("香川", "Kagawa"), "bb3": ("愛媛", "Ehime"), "bb4": ("兵庫", "Hyogo")}
SHORT_NAME = {"bb2": ("シアター1010", "Theatre 1010"), "kb7": ("金丸座", "Kanamaruza"),
              "nb4": ("セルリアンタワー能楽堂", "Cerulean Tower")}
ARTS = [("nb", "noh", "能楽", "Noh"), ("kb", "kabuki", "歌舞伎", "Kabuki"), ("bb", "bunraku", "文楽", "Bunraku")]


class Maker:
    def __init__(self):
        self.pics: dict[str, Picture] = {n: VenuePicture(n, int(s.w), int(s.h)) for n, s in catalogue().items()}
        hub = hub_catalogue()
        self.hub_back = Picture("ui-back", int(hub["ui-back"].w), int(hub["ui-back"].h))

    def pic(self, name: str) -> Picture:
        if name not in self.pics:
            raise KeyError(f"no picture named {name!r}")
        return self.pics[name]

    def picture(self, layer: Layer, name: str, pic: Picture | str, box, type_="", **props) -> Obj:
        p = self.pic(pic) if isinstance(pic, str) else pic
        x, y, w, h = box
        return layer.add(Obj(name, type_, x + w / 2, y + h / 2, w, h, pic=p, props=props))

    def at_size(self, layer: Layer, name: str, pic: str, x, y, type_="", **props) -> Obj:
        p = self.pic(pic)
        return self.picture(layer, name, p, (x, y, p.w, p.h), type_, **props)

    @staticmethod
    def text(layer: Layer, name: str, box, text: str, fsize, col="brown", align="center", **props) -> Obj:
        x, y, w, h = box
        p = {"text": text, "fsize": fsize, "col": col, "align": align, **INVISIBLE, **props}
        return layer.add(Obj(name, "text", x + w / 2, y + h / 2, w, h, props=p))

    def button(self, layer: Layer, name: str, pic, box, text: str = "", textsize=30, textcol="brown", **props) -> Obj:
        p = {"text": text, "textsize": textsize, "textcol": textcol, **props}
        return self.picture(layer, name, pic, box, "button", **p)


# --- the big map ----------------------------------------------------------------------------

@dataclass(frozen=True)
class PlacedName:
    name: PL.Name
    box: tuple[float, float, float, float]    # the label object's box (its plate has LABEL_PAD more)
    size: int

    @property
    def plate(self):
        x, y, w, h = self.box
        return (x - LABEL_PAD[0], y - LABEL_PAD[1], w + 2 * LABEL_PAD[0], h + 2 * LABEL_PAD[1])


def pin_tip(marker: str) -> tuple[float, float]:
    v = by_marker()[marker]
    return G.place(v.lat, v.lon, v.inset)


def pin_box(marker: str) -> tuple[float, float, float, float]:
    from .draw_map import PIN_H, PIN_W
    x, y = pin_tip(marker)
    return (x - PIN_W / 2, y - PIN_H, PIN_W, PIN_H)


@functools.lru_cache(maxsize=1)
def placed_names() -> list[PlacedName]:
    out = []
    for n in PL.NAMES:
        size = LABEL_SIZE[n.kind]
        w = max(textfit.width(n.jp, size), textfit.width(n.en, size)) / FIT + 4
        h = size * textfit.LINE_HEIGHT
        if n.kind == "title":
            inset = G.INSETS[n.inset]
            bx, by, bw, _ = inset.box
            cx = bx + bw / 2
            cy = by - 16 + 23 if inset.round else by + 6 + (G.TITLE_H - 6) / 2
            w = max(w, 120)
        elif n.below:
            x, y = pin_tip(n.below)
            cx, cy = x, y + LABEL_PAD[1] + h / 2 + 6
        elif n.inset:
            cx, cy = G.INSETS[n.inset].xy(*n.at)
        else:
            cx, cy = G.main_xy(*n.at)
        cx, cy = cx + n.shift[0], cy + n.shift[1]
        out.append(PlacedName(n, (cx - w / 2, cy - h / 2, w, h), size))
    return out


def bigmap(m: Maker) -> TiledMap:
    from .draw_map import tile_boxes
    t = TiledMap("map-map-bigmap.json", G.W, G.H, tile=G.TILE)
    art = t.layer("map")
    for i, box in enumerate(tile_boxes(), 1):
        m.picture(art, f"map{i}", f"venue-map-{i}", box)
    labels = t.layer("labels")
    for i, p in enumerate(placed_names(), 1):
        m.text(labels, f"label{i}", p.box, p.name.jp, p.size, col=LABEL_COLOUR[p.name.kind], texten=p.name.en)
    pins = t.layer("venues")
    for v in VENUES:
        props = {"namejp": v.namejp, "nameen": v.nameen, "descjp": v.descjp, "descen": v.descen,
                 "addrjp": v.addrjp, "addren": v.addren, "gmaps": v.gmaps, "link": v.link}
        m.picture(pins, v.marker, f"venue-pin-{v.art}", pin_box(v.marker), "venue", **props)
    return t


# --- the controls and the list panel ------------------------------------------------------------

def list_rows():
    """The list panel's lines: (kind, art, marker, y) from the top of the list."""
    rows = []
    y = L.LIST_TOP
    for prefix, art, _, _ in ARTS:
        rows.append(("head", art, "", y))
        y += L.LIST_HEAD_H
        for v in VENUES:
            if v.marker.startswith(prefix):
                rows.append(("venue", art, v.marker, y))
                y += L.LIST_ROW_H
        y += 6
    return rows


def city_of(v) -> tuple[str, str]:
    return CITY.get(v.inset) or CITY[v.marker]


def main_controls(m: Maker) -> TiledMap:
    t = TiledMap("map-map-main.json", L.W, L.H)
    # Pictures that lie under others stand in a layer of their own: the loader draws each
    # layer's objects by their bottom edges, and the bars reach lower than what they carry.
    m.picture(t.layer("controlsbar"), "bar", "venue-controls", L.CONTROLS)
    c = t.layer("controls")
    cw, ch = L.CHIP
    lx, ly, lw, lh = L.CHIP_LABEL
    for (prefix, art, jp, en), x, key in zip(ARTS, L.CHIP_X, ("noh", "kabuki", "bunraku")):
        m.button(c, f"{key}b", f"venue-chip-{art}", (x, L.CHIP_Y, cw, ch))
        m.text(c, f"t{key}b", (x + lx, L.CHIP_Y + ly, lw, lh), jp, L.CHIP_SIZE, texten=en)
        # The venue list has no second kind of place per art: its toggles stay unseen and untouchable.
        c.add(Obj(f"{key}s", "button", x + cw / 2, L.CHIP_Y + ch / 2, cw, ch,
                  props={"text": "", "alpha": 0, **INVISIBLE}, visible=True))
        m.text(c, f"t{key}s", (x + lx, L.CHIP_Y + ly, lw, lh), "", L.CHIP_SIZE, alpha=0)
    m.button(c, "showlist", "venue-showlist", L.SHOWLIST)

    m.picture(t.layer("listpanel"), "panel", "venue-panel", L.PANEL)
    p = t.layer("listbuttons")
    m.button(p, "filter", "venue-help", L.PANEL_FILTER)
    m.button(p, "hide", "venue-close", L.PANEL_HIDE)

    info = t.layer("info")
    m.text(info, "hint", L.PANEL_HINT, "ピンをタップすると説明が出るよ · Tap a pin to read more", 22)

    lst = t.layer("list")
    m.text(lst, "titlejp", L.PANEL_TITLE_JP, "劇場いちらん", 34, col="red")
    m.text(lst, "titleen", L.PANEL_TITLE_EN, "All the theatres on the map", 24)
    for kind, art, marker, y in list_rows():
        if kind == "head":
            _, _, jp, en = next(a for a in ARTS if a[1] == art)
            m.at_size(lst, f"head{art}", f"venue-head-{art}", L.LIST_X, y)
            m.text(lst, f"thead{art}", (L.LIST_X + 20, y, L.LIST_W - 40, L.LIST_HEAD_H - 8), f"{jp}  {en}", 26,
                   col="white")
            continue
        v = by_marker()[marker]
        jp, en = SHORT_NAME.get(marker, (v.plain, v.nameen))
        cjp, cen = city_of(v)
        k = 0.36
        m.picture(lst, f"dot{marker}", f"venue-pin-{art}", (L.LIST_X + 6, y + 2, 68 * k, 88 * k))
        m.text(lst, f"row{marker}", (L.LIST_X + 40, y, L.LIST_W - 40 - L.LIST_CITY_W - 8, L.LIST_ROW_H),
               f"{jp} · {en}", L.LIST_SIZE, align="left")
        m.text(lst, f"city{marker}", (L.LIST_X + L.LIST_W - L.LIST_CITY_W, y, L.LIST_CITY_W, L.LIST_ROW_H),
               f"{cjp} {cen}", L.LIST_SIZE, align="right")

    f = t.layer("filter", visible=False)
    m.picture(f, "legend", "venue-legend", L.LEGEND)
    legend_rows(m, f)
    return t


LEGEND_ROW = 74                  # the legend's pins and their names, one row each
LEGEND_PINS = [("noh", "能楽（のうがく）の劇場", "Noh theatres"),
               ("kabuki", "歌舞伎（かぶき）の劇場", "Kabuki theatres"),
               ("bunraku", "文楽（ぶんらく）と人形浄瑠璃の劇場", "Bunraku and puppet theatres")]
LEGEND_NOTES = [
    ("下のボタンで、ピンを種類ごとに出し入れできるよ。", "The buttons below hide or show each kind of pin."),
    ("赤い輪の町は、大きな地図にしてあるよ。", "A red ring marks a town drawn larger in its own map."),
    ("ピンをタップすると、劇場の説明が出るよ。", "Tap a pin to read about its theatre."),
    ("説明の住所をタップすると地図、アドレスをタップすると劇場のサイトがひらくよ。",
     "Tap its address to open a map, or its web address to visit the theatre's site."),
    ("公演の予定は、それぞれの劇場のサイトでたしかめてね。", "Check each theatre's own site for what is on."),
]


def legend_rows(m: Maker, layer: Layer):
    x0, y0, w, _ = L.LEGEND
    y = y0 + 30
    for art, jp, en in LEGEND_PINS:
        # the pins themselves are drawn on the card: a picture of the layer would lie under it
        m.text(layer, f"keyjp{art}", (x0 + 90, y, w - 120, 30), jp, 24, align="left")
        m.text(layer, f"keyen{art}", (x0 + 90, y + 30, w - 120, 28), en, 22, align="left")
        y += LEGEND_ROW
    y += 10
    for i, (jp, en) in enumerate(LEGEND_NOTES, 1):
        hj = len(textfit.wrap(jp, 22, (w - 80) * 0.95)) * 22 * textfit.LINE_HEIGHT
        he = len(textfit.wrap(en, 22, (w - 80) * 0.95)) * 22 * textfit.LINE_HEIGHT
        m.text(layer, f"notejp{i}", (x0 + 40, y, w - 80, hj), jp, 22, align="left")
        m.text(layer, f"noteen{i}", (x0 + 40, y + hj, w - 80, he), en, 22, align="left")
        y += hj + he + 14


# --- the info sheet and the back bar ------------------------------------------------------------

def info_sheet(m: Maker) -> TiledMap:
    t = TiledMap("map-map-info.json", L.W, L.H)
    m.picture(t.layer("sheetpaper"), "sheet", "venue-sheet", L.SHEET)
    s = t.layer("sheet")
    m.button(s, "hide", "venue-close", L.SHEET_HIDE)
    m.text(s, "title", L.SHEET_TITLE, "", L.SHEET_TITLE_SIZE, align="left")
    m.text(s, "info", L.SHEET_INFO, "", L.SHEET_INFO_SIZE, align="left")
    for name, row in (("address", L.SHEET_ADDRESS_ROW), ("link", L.SHEET_LINK_ROW)):
        x, y, w, h = row
        m.text(s, name, (L.SHEET_ROW_TEXT_X, y + 4, L.SHEET_ROW_TEXT_W, h - 14), "", L.SHEET_ROW_SIZE, align="left")
    return t


def back2(m: Maker) -> TiledMap:
    t = TiledMap("map-back2.json", L.W, L.H)
    m.picture(t.layer("bar"), "bar", "venue-bar", L.BAR)
    m.button(t.layer("buttons"), "back", m.hub_back, L.BACK_BOX)
    return t


# --- the about screen ---------------------------------------------------------------------------

def about_layout() -> list[tuple[float, float, float]]:
    """Each section's top, the top of its text and its bottom, spread evenly down the screen."""
    heights = []
    for s in A.SECTIONS:
        lines = max(len(textfit.wrap(t, L.ABOUT_DESC_SIZE, L.ABOUT_TEXT_W * 0.95)) for t in (s.text, s.text_en))
        heights.append((L.ABOUT_TITLE_SIZE * textfit.LINE_HEIGHT, lines * L.ABOUT_DESC_SIZE * textfit.LINE_HEIGHT))
    total = sum(a + b for a, b in heights)
    gap = (L.ABOUT_BOTTOM - L.ABOUT_TOP - total) / len(heights)
    out = []
    y = L.ABOUT_TOP + gap / 2
    for title_h, text_h in heights:
        out.append((y, y + title_h, y + title_h + text_h))
        y += title_h + text_h + gap
    return out


def about(m: Maker) -> TiledMap:
    t = TiledMap("map-about.json", L.W, L.H)
    m.picture(t.layer("bg"), "bg", "about-bg", (-L.BLEED_X, -L.BLEED_Y, L.W + 2 * L.BLEED_X, L.H + 2 * L.BLEED_Y))
    m.picture(t.layer("bar"), "bar", "about-bar", L.BAR)
    icons, texts = t.layer("icons"), t.layer("texts")
    for i, (s, (top, text_top, bottom)) in enumerate(zip(A.SECTIONS, about_layout()), 1):
        m.at_size(icons, f"icon{i}", f"about-icon-{s.icon}", 26, top + (bottom - top) / 2 - 30)
        m.text(texts, f"ttl{i}", (L.ABOUT_TEXT_X, top, L.ABOUT_TEXT_W, text_top - top), s.title, L.ABOUT_TITLE_SIZE,
               col="red", align="left", texten=s.title_en)
        m.text(texts, f"desc{i}", (L.ABOUT_TEXT_X, text_top, L.ABOUT_TEXT_W, bottom - text_top), s.text,
               L.ABOUT_DESC_SIZE, align="left", texten=s.text_en)
    b = t.layer("buttons")
    m.button(b, "back", m.hub_back, L.BACK_BOX)
    for name, (jp, en), box in (("howto", A.HOWTO, L.REPLAY[0]), ("intro", A.INTRO, L.REPLAY[1])):
        m.button(b, name, "about-replay", box, jp, L.REPLAY_TEXTSIZE, "white", texty=L.REPLAY_TEXTY, texten=en)
    return t


def all_maps() -> list[TiledMap]:
    m = Maker()
    return [about(m), bigmap(m), main_controls(m), info_sheet(m), back2(m)]
