"""The maps of the start-up, the hub and the menus, built from the layout, the content and
the pictures' sizes."""

from __future__ import annotations

from dataclasses import dataclass

from . import content as C
from . import layout as L
from . import textfit
from .tiled import Layer, Obj, Picture, TiledMap
from .catalogue import catalogue

INVISIBLE = {"fillColor": "#00000000"}   # boxes and markers: never drawn


class Maker:
    def __init__(self):
        self.pics = {name: Picture(name, int(svg.w), int(svg.h)) for name, svg in catalogue().items()}

    def pic(self, name: str) -> Picture:
        if name not in self.pics:
            raise KeyError(f"no picture named {name!r}")
        return self.pics[name]

    # --- object makers -------------------------------------------------------------------
    def picture(self, layer: Layer, name: str, pic: str, cx, cy, w=None, h=None, type_="", fit=None, **props) -> Obj:
        p = self.pic(pic)
        if fit:  # scale into a box, keeping the aspect
            k = min(fit[0] / p.w, fit[1] / p.h)
            w, h = p.w * k, p.h * k
        w = p.w if w is None else w
        h = p.h if h is None else h
        return layer.add(Obj(name, type_, cx, cy, w, h, pic=p, props=props))

    def at_box(self, layer: Layer, name: str, pic: str, box, type_="", **props) -> Obj:
        x, y, w, h = box
        return self.picture(layer, name, pic, x + w / 2, y + h / 2, w, h, type_, **props)

    @staticmethod
    def rect(layer: Layer, name: str, x, y, w, h, type_="", visible=True, **props) -> Obj:
        return layer.add(Obj(name, type_, x + w / 2, y + h / 2, w, h, props=props, visible=visible))

    @staticmethod
    def marker(layer: Layer, name: str, x, y) -> Obj:
        return layer.add(Obj(name, "marker", x, y, 12, 12, props=dict(INVISIBLE), visible=False))

    def text(self, layer: Layer, name: str, box, text: str, fsize, col="brown", align="center", **props) -> Obj:
        x, y, w, h = box
        p = {"text": text, "fsize": fsize, "col": col, "align": align, **INVISIBLE, **props}
        return layer.add(Obj(name, "text", x + w / 2, y + h / 2, w, h, props=p))

    def button(self, layer: Layer, name: str, pic: str, box, text: str, textsize, textcol="brown", **props) -> Obj:
        x, y, w, h = box
        p = {"text": text, "textsize": textsize, "textcol": textcol, **props}
        return self.picture(layer, name, pic, x + w / 2, y + h / 2, w, h, "button", **p)


# --- the splash ------------------------------------------------------------------------

def startupscreen(m: Maker) -> TiledMap:
    t = TiledMap("map-startupscreen.json", L.W, L.H)
    bg = t.layer("bg")
    bx, by, bw, bh = L.BLEED_BOX
    m.picture(bg, "bg", "splash-bg", bx + bw / 2, by + bh / 2)
    marks = t.layer("marks")
    # each art's figure and title slide in from one of these marks, off the widest screen (a
    # tablet shows x from -125 to 875) by more than half the widest plate
    off_left, off_right = -L.BLEED_X - 300, L.W + L.BLEED_X + 300
    m.rect(marks, "nohst", off_left, 600, 20, 20, "marker", visible=False, **INVISIBLE)
    m.rect(marks, "kabst", off_right, 600, 20, 20, "marker", visible=False, **INVISIBLE)
    m.rect(marks, "bunst", off_left, 600, 20, 20, "marker", visible=False, **INVISIBLE)
    fig = t.layer("figures")
    m.picture(fig, "nohc", "splash-noh", 375, 560)
    m.picture(fig, "kabc", "splash-kabuki", 375, 560)
    m.picture(fig, "bunc", "splash-bunraku", 375, 560)
    titles = t.layer("titles")
    # The Kabuki title slides in with the Kabuki figure, the Bunraku title with the Bunraku
    # figure: the plate named "bunt" shows Kabuki and the one named "kabt" Bunraku.
    m.picture(titles, "noht", "splash-t-noh", 375, 838)
    m.picture(titles, "bunt", "splash-t-kabuki", 375, 962)
    m.picture(titles, "kabt", "splash-t-bunraku", 375, 1086)
    top = t.layer("top")
    # the title stands where the main menu's does, so the two meet exactly in the cross-fade
    m.picture(top, "mirelt", "splash-title", *MENU_TITLE)
    m.picture(top, "mirepon", "splash-hero", 375, 530)
    m.picture(top, "zilogo", "splash-logo", 375, 1236)
    return t


# --- the rooms -------------------------------------------------------------------------

MARKER_NAMES = ([f"b{i}" for i in range(1, 8)] + [f"m{i}" for i in range(1, 9)] + [f"f{i}" for i in range(1, 10)]
                + ["er", "el"])

# Pieces of each room. The hero keeps the layer he is in while he walks to a piece, to a door
# or to the shop spot, so every marker lies in one layer in front of the furniture; for that
# to look right, every piece that stands up has its bottom edge behind the back row of
# markers, and only flat pieces (mats, a cushion) lie out on the floor where he walks over
# them. The standing pieces stand in one row along the back wall, between the doorways and
# below the speech balloon (layout.FURNITURE_*), each scaled to the band and in its own
# place, so that none hides another or the balloon hides the one explained; a piece may
# instead be placed by hand (centre x, bottom y, scale), the flat ones always are.


@dataclass(frozen=True)
class Piece:
    picture: str
    flat: bool = False
    at: tuple | None = None   # (centre x, bottom y, scale), else a place in the row


@dataclass(frozen=True)
class Placed:
    picture: str
    cx: float
    bottom: float
    w: float
    h: float
    flat: bool

    @property
    def top(self) -> float:
        return self.bottom - self.h

    @property
    def left(self) -> float:
        return self.cx - self.w / 2

    @property
    def right(self) -> float:
        return self.cx + self.w / 2


HOME_PIECES = {
    "zabuton": Piece("rm1-zabuton", True, (420, 806, 1.0)),
    "table": Piece("rm1-table", at=(420, L.FURNITURE_FLOOR, 0.8)),
    "bonsai": Piece("rm1-bonsai", at=(214, L.TOKONOMA_BOARD + 2, 0.8)),
    "portrait": Piece("rm1-portrait", at=(604, 662, 0.55)),
    "kakejiku": Piece("rm1-kakejiku", at=(118, L.TOKONOMA_BOARD - 6, 0.47)),
    "tatami1": Piece("rm1-tatami1", True, (375, L.H + L.BLEED_Y, 1.0)),
    "tatami2": Piece("rm1-tatami2", True, (250, 1000, 1.0)),
}
NOH_PIECES = {
    "karaori": Piece("rmn-item-karaori"),
    "sugatami": Piece("rmn-item-sugatami"),
    "tana": Piece("rmn-item-tana"),
    "kendai": Piece("rmn-item-kendai"),
    "tansu": Piece("rmn-item-tansu"),
    "tatami": Piece("rmn-tatami", True, (375, 1090, 1.0)),
}
KABUKI_PIECES = {
    "mirror": Piece("rmk-item-kesho"),
    "wig": Piece("rmk-item-wig"),
    "byobu": Piece("rmk-item-kocho"),
    "fan": Piece("rmk-item-fan"),
    "costume": Piece("rmk-item-shibaraku"),
    "tatami": Piece("rmk-tatami", True, (375, 1090, 1.0)),
}
BUNRAKU_PIECES = {
    "tana": Piece("rmb-item-tana"),
    "kendai": Piece("rmb-item-kendai"),
    "puppet1": Piece("rmb-item-kuwari"),
    "puppet2": Piece("rmb-item-reganzo"),
    "shamisen": Piece("rmb-item-shamisen"),
    "tatami": Piece("rmb-tatami", True, (375, 1090, 1.0)),
}


def place_pieces(pieces: dict[str, Piece], sizes) -> dict[str, Placed]:
    """Where each piece stands and how big it is drawn. `sizes(picture)` gives a picture's
    own size. The row's pieces fill the band's height (never growing), then shrink together
    until the row fits between the doorways with a gap between neighbours."""
    out: dict[str, Placed] = {}
    row = []
    band_h = L.FURNITURE_FLOOR - L.FURNITURE_TOP
    for name, p in pieces.items():
        w, h = sizes(p.picture)
        if p.at:
            cx, bottom, k = p.at
            out[name] = Placed(p.picture, cx, bottom, w * k, h * k, p.flat)
        else:
            row.append((name, p, w, h, min(1.0, band_h / h)))
    if row:
        x0, x1 = L.FURNITURE_X
        room_w = x1 - x0 - L.FURNITURE_GAP * (len(row) - 1)
        fit = min(1.0, room_w / sum(w * k for _, _, w, _, k in row))
        spare = room_w - sum(w * k * fit for _, _, w, _, k in row)
        gap = L.FURNITURE_GAP + spare / max(1, len(row) - 1)
        x = x0 if len(row) > 1 else (x0 + x1) / 2 - row[0][2] * row[0][4] * fit / 2
        for name, p, w, h, k in row:
            dw, dh = w * k * fit, h * k * fit
            out[name] = Placed(p.picture, x + dw / 2, L.FURNITURE_FLOOR, dw, dh, p.flat)
            x += dw + gap
    return {name: out[name] for name in pieces}


ROOMS = {
    "home": ("map-room1.json", "rm-home-bg", HOME_PIECES, C.HOME),
    "noh": ("map-room-noh.json", "rm-noh-bg", NOH_PIECES, C.NOH),
    "kabuki": ("map-room-kabuki.json", "rm-kabuki-bg", KABUKI_PIECES, C.KABUKI),
    "bunraku": ("map-room-bunraku.json", "rm-bunraku-bg", BUNRAKU_PIECES, C.BUNRAKU),
}


def room_layout(m: "Maker", key: str) -> dict[str, Placed]:
    return place_pieces(ROOMS[key][2], lambda pic: (m.pic(pic).w, m.pic(pic).h))


def room(m: Maker, key: str) -> TiledMap:
    file, bg, pieces, talk = ROOMS[key]
    t = TiledMap(file, L.W, L.H)
    bx, by, bw, bh = L.BLEED_BOX
    m.picture(t.layer("room"), "bg", bg, bx + bw / 2, by + bh / 2)
    floor, furniture = t.layer("floor"), t.layer("furniture")
    for name, at in room_layout(m, key).items():
        # a touch reaches a piece only on its drawn body, never on the clear corners of its box
        props = {"hitshape": "picture"}
        if name in talk:
            e = talk[name]
            props.update(text=e.text, texten=e.texten, heropos=e.heropos, heroface=e.heroface)
            if e.ghosttext:
                props.update(ghosttext=e.ghosttext, ghosttexten=e.ghosttexten, ghostpos=e.ghostpos,
                             ghostface=e.ghostface)
        lay = floor if name.startswith("tatami") else furniture
        m.picture(lay, name, at.picture, at.cx, at.bottom - at.h / 2, at.w, at.h, type_="furniture", **props)
    people = t.layer("people")
    for i, x in enumerate(L.ROW_B_X, 1):
        m.marker(people, f"b{i}", x, L.ROW_B)
    for i, x in enumerate(L.ROW_M_X, 1):
        m.marker(people, f"m{i}", x, L.ROW_M)
    for i, x in enumerate(L.ROW_F_X, 1):
        m.marker(people, f"f{i}", x, L.ROW_F)
    m.marker(people, "er", L.DOOR_R, L.ROW_M)
    m.marker(people, "el", L.DOOR_L, L.ROW_M)
    return t


# --- the hub's controls ----------------------------------------------------------------

YES_NO = ("はい Yes", "いいえ No")


def roomui(m: Maker) -> TiledMap:
    t = TiledMap("map-roomui.json", L.W, L.H)
    bars = t.layer("bars")
    m.at_box(bars, "topbar", "ui-topbar", L.TOPBAR_BOX)
    m.at_box(bars, "shelftop", "ui-shelf-top", L.SHELF_TOP)
    m.at_box(bars, "shelfbottom", "ui-shelf-bottom", L.SHELF_BOTTOM)
    plates = t.layer("plates")    # in front of the bars, which reach lower on the screen
    m.at_box(plates, "meterplate", "ui-meter", L.METER_PLATE)
    m.at_box(plates, "moneyplate", "ui-moneyplate", L.MONEY_PLATE)

    # a layer draws lower bottom edges in front, so the coin, whose bottom is above the
    # plate's, lies in the layer over the plates
    status = t.layer("status")
    cx, cy, n = L.MONEY_COIN
    m.picture(status, "moneycoin", "ui-coin", cx, cy, n, n)
    pw, ph = L.METER_PIECE
    for i in range(1, 16):
        m.picture(status, f"m{i}", "ui-meter-piece", L.METER_X0 + (i - 1) * L.METER_PITCH, L.METER_Y, pw, ph)
    m.text(status, "money", L.MONEY_TEXT, "0", 32, col="brown", align="right")   # 6 digits fit
    m.text(status, "moneyminusreg", L.SPEND_TEXT, "", 36, col="red", align="right")
    m.rect(status, "topscroll", *L.TOPSCROLL, visible=False, **INVISIBLE)
    m.rect(status, "bottomscroll", *L.BOTTOMSCROLL, visible=False, **INVISIBLE)

    bal = t.layer("balloon")
    m.at_box(bal, "balloon", "ui-balloon", L.BALLOON, alpha=0)
    bw, bh = L.BALTIP
    m.picture(bal, "baltip", "ui-baltip", L.W / 2, L.BALTIP_Y + bh / 2, alpha=0)
    talk = t.layer("talk")
    m.at_box(talk, "nametag", "ui-nametag", L.NAMETAG)
    m.text(talk, "name", L.NAMETAG, "", 28, col="white")
    m.text(talk, "lines", L.LINES, "", LINE_SIZE, col="brown", align="left")
    m.button(talk, "btnyes", "ui-btn-yes", L.BTN_YES, YES_NO[0], 24, "white")
    m.button(talk, "btnno", "ui-btn-no", L.BTN_NO, YES_NO[1], 24, "brown")

    tabs = t.layer("tabs")
    for i, key in enumerate(("home", "noh", "kabuki", "bunraku")):
        box = (L.TAB_X0 + i * (L.TAB_W + L.TAB_GAP), L.TABS_Y, L.TAB_W, L.TABS_H)
        # the tab's words are part of its picture: a label would stay behind when the tab
        # moves above the scenes
        m.button(tabs, key, f"ui-tab-{key}", box, "", 30)
        m.at_box(tabs, key + "on", f"ui-tab-{key}-on", box, alpha=0 if key != "home" else 1)
    return t


LINE_SIZE = 28


def back3(m: Maker) -> TiledMap:
    t = TiledMap("map-back3.json", L.W, L.H)
    m.button(t.layer("ui"), "back", "ui-back", L.BACK_BOX, "", 30)
    return t


# --- the shop strips -------------------------------------------------------------------

STRIP_TILE = (20, 20)
NAME_MAX, NAME_MIN = 22, 22   # nothing a player reads is smaller than 22 (11 pt)


def name_size(g: C.Good, lines: int = 1) -> int:
    """The largest label size (up to NAME_MAX) at which both names fit in `lines` lines."""
    for size in range(NAME_MAX, NAME_MIN - 1, -1):
        if all(textfit.block(s, size, L.STRIP_NAME_W - 6)[2] <= lines for s in (g.name, g.name_en)):
            return size
    raise ValueError(f"the name of {g.key!r} is too long for the strip")


def strip(m: Maker, file: str, goods: list[C.Good], select: str, first_tick: int, select_visible: bool,
          name_lines: int = 1) -> TiledMap:
    width = L.STRIP_ITEM_X0 + L.STRIP_PITCH * len(goods) + 40
    width += -width % STRIP_TILE[0]
    t = TiledMap(file, width, 240, tile=STRIP_TILE)
    x0 = L.STRIP_ITEM_X0
    # one cell of the shelf behind each item, so the shelf scrolls with them
    cells = t.layer("cells")
    cw, ch = L.STRIP_CELL
    for i in range(1, len(goods) + 1):
        m.picture(cells, f"cell{i}", "ui-cell", x0 + (i - 1) * L.STRIP_PITCH, L.STRIP_CELL_Y, cw, ch)
    sel = t.layer("select")
    sw, sh = L.STRIP_SELECT
    m.picture(sel, select, "ui-select1" if select == "select1" else "ui-select2", x0, L.STRIP_SELECT_Y, sw, sh,
              alpha=1 if select_visible else 0)
    items, labels, marks = t.layer("items"), t.layer("labels"), t.layer("marks")
    name_y, name_h = (L.STRIP_NAME_Y, L.STRIP_NAME_H) if name_lines == 1 else (L.STRIP2_NAME_Y, L.STRIP2_NAME_H)
    price_y = L.STRIP_PRICE_Y if name_lines == 1 else L.STRIP2_PRICE_Y
    for i, g in enumerate(goods, 1):
        x = x0 + (i - 1) * L.STRIP_PITCH
        props = {"target": g.key}
        if g.healing:
            props["healing"] = g.healing
        m.picture(items, f"item{i}", g.picture, x, L.STRIP_PIC_Y, type_="item", fit=L.STRIP_PIC, **props)
        m.text(labels, f"itemname{i}", (x - L.STRIP_NAME_W / 2, name_y - name_h / 2, L.STRIP_NAME_W, name_h), g.name,
               name_size(g, name_lines), **{"text-en": g.name_en})
        m.picture(labels, f"coin{i}", "ui-coin", x - 30, price_y, 28, 28)
        m.text(labels, f"itemprice{i}", (x - 12, price_y - 16, 76, 32), str(g.price), 24, align="left")
        if i >= first_tick:
            m.picture(marks, f"tick{i}", "ui-tick", x + 44, 20, 50, 50, alpha=0)
    return t


def strips(m: Maker) -> list[TiledMap]:
    return [
        strip(m, "map-items-rm1t.json", C.UPPER, "select1", 5, True),
        strip(m, "map-items-rm1b.json", C.LOWER["home"], "select2", 1, False, 2),
        strip(m, "map-items-rmnoh.json", C.LOWER["noh"], "select2", 1, False, 2),
        strip(m, "map-items-rmkabuki.json", C.LOWER["kabuki"], "select2", 1, False, 2),
        strip(m, "map-items-rmbunraku.json", C.LOWER["bunraku"], "select2", 1, False, 2),
    ]


# --- the menus -------------------------------------------------------------------------

def basepanel(m: Maker) -> TiledMap:
    t = TiledMap("map-menu-basepanel.json", L.W, L.H)
    bx, by, bw, bh = L.BLEED_BOX
    m.picture(t.layer("panel"), "panel", "menu-panel", bx + bw / 2, by + bh / 2)
    return t


MENU_TITLE = (375, 214, 600, 245)   # centre and size of the app's title on the main menu and the splash

MAIN_TEXTS = {
    "jp": {"arts": "伝統芸能", "room": "おへや", "map": "劇場マップ", "about": "アプリについて", "lang": "English"},
    "en": {"arts": "Stage Arts", "room": "My Room", "map": "Theatre Map", "about": "About", "lang": "日本語"},
}
BIG, MID = (330, 140), (330, 110)


def main_menu(m: Maker, lang: str) -> TiledMap:
    t = TiledMap(f"map-menu-main-{lang}.json", L.W, L.H)
    m.picture(t.layer("title"), "title", "splash-title", *MENU_TITLE)
    b = t.layer("buttons")
    tx = MAIN_TEXTS[lang]
    m.button(b, "arts", "menu-btn-arts", (30, 1024, *BIG), tx["arts"], 38, "white", texty=28,
             sel=m.pic("menu-btn-arts-sel").rel)
    m.button(b, "room", "menu-btn-room", (390, 1024, *BIG), tx["room"], 38, "white", texty=28,
             sel=m.pic("menu-btn-room-sel").rel)
    m.button(b, "map", "menu-btn-map", (30, 1184, *MID), tx["map"], 32, "white", texty=-2,
             sel=m.pic("menu-btn-map-sel").rel)
    m.button(b, "about", "menu-btn-about", (390, 1184, *MID), tx["about"], 28, "brown", texty=-2)
    m.button(b, "lang", "menu-btn-lang", (558, 16, 176, 72), tx["lang"], 28, "brown", texty=-2)
    return t


def back_bar(m: Maker) -> TiledMap:
    t = TiledMap("map-back.json", L.W, L.H)
    m.at_box(t.layer("bar"), "bar", "ui-topbar", L.TOPBAR_BOX)
    m.button(t.layer("buttons"), "back", "ui-back", L.BACK_BOX, "", 30)
    return t


ARTS = [("nohgaku", "noh", "能楽", "Noh"), ("kabuki", "kabuki", "歌舞伎", "Kabuki"),
        ("bunraku", "bunraku", "文楽", "Bunraku")]
MODULES = [("learn", "learn", "まなぶ", "Learn"), ("show", "show", "ショー", "Show"), ("game", "game", "ゲーム", "Games")]
CARD_TEXTY = 90


def card_menu(m: Maker, file: str, banners: dict[str, str], cards) -> TiledMap:
    """A menu of three cards under a banner; a map shared by several menus holds a banner for
    each (named "banner-" + its key), and each menu shows its own."""
    t = TiledMap(file, L.W, L.H)
    for name, pic in banners.items():
        m.picture(t.layer("banner"), name, pic, 375, 226)
    b = t.layer("buttons")
    cw, ch = L.MENU_CARD
    for (name, pic, jp, en), x in zip(cards, L.MENU_CARD_X):
        m.button(b, name, f"menu-card-{pic}", (x, L.MENU_CARD_Y, cw, ch), jp, 36, "brown", texty=CARD_TEXTY,
                 sel=m.pic(f"menu-card-{pic}-sel").rel, **{"text-en": en})
    return t


def all_maps() -> list[TiledMap]:
    m = Maker()
    out = [startupscreen(m)]
    out += [room(m, k) for k in ROOMS]
    out += [roomui(m), back3(m)]
    out += strips(m)
    out += [basepanel(m), main_menu(m, "jp"), main_menu(m, "en"), back_bar(m),
            card_menu(m, "map-menu-arts.json", {"banner": "menu-banner-arts"}, ARTS),
            card_menu(m, "map-menu-modules.json", {f"banner-{a}": f"menu-banner-{a}" for a in ("noh", "kabuki", "bunraku")},
                      MODULES)]
    return out
