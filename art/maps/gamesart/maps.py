"""The maps of the games menus and of the tsuke and ningyozukai games, built from the layout,
the content and the pictures' sizes."""

from __future__ import annotations

from hubart import textfit
from hubart.maps import INVISIBLE
from hubart.tiled import TiledMap
from minigamesart import layout as ML
from minigamesart.catalogue import UI
from minigamesart.draw_screens import pictures as screen_pictures
from minigamesart.maps import GamePicture, Maker as ScreenMaker, _money, _start_common

from . import content as C
from . import layout as L
from .catalogue import catalogue


class GameMaker(ScreenMaker):
    """Places our pictures and, so that every minigame's screens share one frame, the shared
    start and results screens' pictures (backgrounds, title plates, panels, buttons), which
    art/maps/minigames_art.py writes."""

    def __init__(self):
        pics = {UI + name: svg for name, svg in screen_pictures().items()}
        pics.update(catalogue())
        self.pics = {name: GamePicture(name, int(svg.w), int(svg.h)) for name, svg in pics.items()}

    def full(self, layer, name: str, pic: str):
        """A background that bleeds past the content area on every side."""
        x, y, w, h = L.FULL
        return self.picture(layer, name, pic, x + w / 2, y + h / 2)


# --- games menus ---------------------------------------------------------------------------

CARD_TEXT_MAX, CARD_TEXT_MIN = 36, 24


def card_text_size() -> int:
    """The largest label size at which every game's name fits its card in both languages."""
    wrap = L.CARD[0] * 8 / 9 * 0.95
    names = [s for m in C.MENUS for g in m.games for s in (g.jp, g.en)]
    for size in range(CARD_TEXT_MAX, CARD_TEXT_MIN - 1, -1):
        if all(textfit.width(n, size) <= wrap for n in names):
            return size
    raise ValueError("a game's name is too long for its card")


def games_menu(m: GameMaker, menu: C.Menu) -> TiledMap:
    t = TiledMap(menu.file, L.W, L.H)
    art = menu.file[len("map-menu-games"):-len(".json")]
    m.picture(t.layer("banner"), "banner", f"games/banner-{art}", L.CX, L.BANNER_Y)
    b = t.layer("buttons")
    cw, ch = L.CARD
    size = card_text_size()
    for g, x in zip(menu.games, L.CARD_X):
        m.button(b, g.button, f"games/card-{g.card}", (x, L.CARD_Y, cw, ch), g.jp, size, "brown",
                 texty=L.CARD_TEXTY, sel=m.pic(f"games/card-{g.card}-sel").rel, **{"text-en": g.en})
    return t


# --- start and results screens ---------------------------------------------------------------

def start_screen(m: GameMaker, number: int, art: str, picture: str, words: C.Screens) -> TiledMap:
    t = TiledMap(f"map-game{number}-start.json", L.W, L.H)
    m.background(t, f"bg-{art}")
    deco = t.layer("decor")
    m.at_box(deco, "art", picture, L.ART_BOX)
    m.ui(deco, "descpanel", "panel-desc-tall", L.CX, L.DESC_PANEL_Y)
    ui = t.layer("ui")
    _start_common(m, t, art, words.title, ui)
    m.texten(ui, "desc", L.DESC_BOX, words.desc, L.DESC_SIZE, align="left")
    return t


def results_screen(m: GameMaker, number: int, art: str, picture: str, words: C.Screens, button: str) -> TiledMap:
    t = TiledMap(f"map-game{number}-res.json", L.W, L.H)
    m.background(t, f"bg-{art}")
    deco = t.layer("decor")
    m.at_box(deco, "art", picture, L.RES_ART_BOX)
    m.ui(deco, "card", "panel-card", L.CX, L.RES_CARD_Y)
    x, y, w, h = ML.TITLE_BOX
    m.ui(deco, "titleplate", f"title-{art}", x + w / 2, y + h / 2)
    ui = t.layer("ui")
    m.texten(ui, "name", (x + 16, y + 8, w - 32, h - 22), words.title, ML.TITLE_SIZE, col="white")
    m.text(ui, "title", L.RES_TITLE_BOX, C.RESULT_TITLE, 44, col="red")
    m.text(ui, "text", L.RES_TEXT_BOX, C.RESULT_TEXT, 34)
    _money(m, t, ui, L.RES_MONEY_Y)
    m.button(ui, button, UI + "ok", ML.OK_BOX, C.OK, 40, "white", texty=-4)
    return t


# --- the tsuke game --------------------------------------------------------------------------

def tsuke_ui(m: GameMaker) -> TiledMap:
    t = TiledMap("map-game5-ui.json", L.W, L.H)
    m.full(t.layer("bg"), "bg", "games/tsuke-stage")
    # the performer, his event clock and his opponent are put into this layer, behind the curtain
    cx, cy, w, h = L.CURTAIN
    m.picture(t.layer("stage"), "maku", "games/tsuke-curtain", cx, cy)
    zx, zy, zw = L.ZONE
    m.picture(t.layer("lane"), "dot", "games/tsuke-zone", zx, zy, zw, zw)
    bx, by, bw, bh = L.BOARD
    m.picture(t.layer("board"), "board", "games/tsuke-board", bx, by)
    flashes = t.layer("flashes")
    hw, hh = L.HIT_SIZE
    for name, key, pic in (("hitl", "l", "games/tsuke-flash"), ("hitr", "r", "games/tsuke-flash"),
                           ("hitc", "c", "games/tsuke-flash-ki")):
        x, y = L.HIT_AT[key]
        m.picture(flashes, name, pic, x, y, hw, hh)
    sticks = t.layer("sticks")
    for side in "lr":
        m.picture(sticks, f"ki1{side}", f"games/tsuke-stick-{side}", *L.STICK_REST[side])
        m.picture(sticks, f"ki2{side}", f"games/tsuke-strike-{side}", *L.STICK_HIT[side])
    x, y, _, _ = L.BOTH_HIT
    m.picture(sticks, "ki3lr", "games/tsuke-strike-both", x, y)
    touch = t.layer("touch")
    for name, box in L.TOUCH.items():
        m.rect(touch, name, *box, visible=False, **INVISIBLE)
    m.back(t.layer("ui"))
    return t


# --- the ningyozukai game --------------------------------------------------------------------

def ningyo_ui(m: GameMaker) -> TiledMap:
    t = TiledMap("map-game6-ui.json", L.W, L.H)
    m.full(t.layer("bg"), "bg", "games/ningyo-stage")
    places = t.layer("places")
    for name, (x, y) in (("ashipos", L.ASHI), ("hidaripos", L.HIDARI), ("omopos", L.OMO), ("puppetpos", L.PUPPET)):
        m.marker(places, name, x, y)
    # the four figures are put into this layer, behind the partition
    x, y, w, h = L.TESURI
    m.picture(t.layer("stage"), "maku", "games/ningyo-tesuri", x, y)
    lane = t.layer("lane")
    hx, hy, hw = L.HITBOX
    m.picture(lane, "hitbox", "games/ningyo-zone", hx, hy, hw, hw)
    m.marker(lane, "origin", L.ORIGIN_X, L.LANE6_Y)
    m.marker(lane, "target", L.TARGET_X, L.LANE6_Y)
    buttons = t.layer("buttons")
    bw, bh = L.PART_BTN
    for name, (x, y) in L.PART_AT.items():
        # no label: the picture names the part, and three buttons are hidden before they come in
        m.button(buttons, name, f"games/part-{name}", (x - bw / 2, y - bh / 2, bw, bh), "", 30)
    m.back(t.layer("ui"))
    return t


def all_maps() -> list[TiledMap]:
    m = GameMaker()
    out = [games_menu(m, menu) for menu in C.MENUS]
    out += [start_screen(m, 5, "kabuki", "games/tsuke-art", C.TSUKE), tsuke_ui(m),
            results_screen(m, 5, "kabuki", "games/tsuke-res-art", C.TSUKE, "ok")]
    out += [start_screen(m, 6, "bunraku", "games/ningyo-art", C.NINGYO), ningyo_ui(m),
            results_screen(m, 6, "bunraku", "games/ningyo-res-art", C.NINGYO, "start")]
    return out
