"""The maps: three lesson stages, three quiz stages, the controls of the stages, the quiz and
the introduction, the three chapter lists and the two results screens."""

from __future__ import annotations

from hubart.tiled import Layer, Obj, TiledMap

from . import content as C
from . import geometry as G
from .catalogue import catalogue, picture

INVISIBLE = {"fillColor": "#00000000"}


def place(layer: Layer, name: str, pic: str, cx=None, cy=None, w=None, h=None, type_="", **props) -> Obj:
    """A picture; stage pictures know their own place."""
    p = picture(pic)
    if cx is None:
        cx, cy = catalogue()[pic].centre
    return layer.add(Obj(name, type_, cx, cy, p.w if w is None else w, p.h if h is None else h, pic=p, props=props))


def marker(layer: Layer, m: G.Marker) -> Obj:
    return layer.add(Obj(m.name, "marker", m.x, m.y, 12, 12, props={**INVISIBLE, "charscaling": m.scale},
                         visible=False))


def frame(layer: Layer, half_width: float) -> Obj:
    """The invisible box that fixes the map's content box, so that anchoring the map at its
    centre puts the map's (375, 667) at the screen's centre whatever moves inside it."""
    x, y, w, h = G.frame_box(half_width)
    return layer.add(Obj("frame", "frame", x + w / 2, y + h / 2, w, h, props={**INVISIBLE, "alpha": 0}))


def stage_map(file: str, layers: list[str], markers: list[G.Marker], order: list[str], pictures: dict[str, tuple],
              half_width: float) -> TiledMap:
    """A stage: its layers from the back, the pictures each holds (layer -> [(name, picture)]),
    and its markers in their layers, written in the order the stage collects them."""
    t = TiledMap(file, G.W, G.H)
    lays = {name: t.layer(name) for name in layers}
    frame(lays[layers[0]], half_width)
    for lay, items in pictures.items():
        for name, pic in items:
            place(lays[lay], name, pic)
    by = G.by_name(markers)
    for name in order:
        m = by[name]
        marker(lays[m.layer], m)
    return t


NOH_PICTURES = {
    "backdrop": [("stage", "st-noh-stage")],
    "bridge-front": [("bridgefront", "st-noh-bridge-front")],
    "pillars": [("metsuke", "st-noh-pillar-metsuke"), ("waki", "st-noh-pillar-waki")],
}


def noh_stage() -> TiledMap:
    return stage_map("map-nohstage.json", G.NOH_LAYERS, G.NOH_MARKERS + G.NOH_GRAVEL, G.NOH_LESSON_ORDER,
                     NOH_PICTURES, G.PLAIN_FRAME_HALF)


KB_PICTURES = {
    "backdrop": [("stage", "st-kabuki-stage")],
    "board": [("tsukeita", "st-kabuki-tsuke")],
    "curtain": [("maku", "st-kabuki-maku")],
    "proscenium": [("header", "st-kabuki-header")],
}


def kabuki_stage() -> TiledMap:
    return stage_map("map-kabukistage.json", G.KB_LAYERS, G.KB_MARKERS + G.KB_EXTRA, G.KB_LESSON_ORDER,
                     KB_PICTURES, G.CURTAIN_FRAME_HALF)


BR_PICTURES = {
    "backdrop": [("stage", "st-bunraku-stage")],
    "komaku": [("komakul", "st-bunraku-komaku-left"), ("komakur", "st-bunraku-komaku-right")],
    "tesuri": [("tesuri", "st-bunraku-tesuri")],
    "curtain": [("maku", "st-bunraku-maku")],
    "proscenium": [("header", "st-bunraku-header")],
    "yuka": [("yuka", "st-bunraku-yuka")],
    "yuka-front": [("kendai", "st-bunraku-lectern")],
}


def bunraku_stage() -> TiledMap:
    return stage_map("map-bunrakustage.json", G.BR_LAYERS, G.BR_MARKERS, G.BR_ORDER, BR_PICTURES,
                     G.CURTAIN_FRAME_HALF)


def quiz_stage(file: str, layers: list[str], markers: list[G.Marker], order: list[str], pictures: dict,
               seats: str) -> TiledMap:
    """The lesson stage without its curtain, three spectators in front of it and the front
    seats in front of them."""
    pics = {lay: items for lay, items in pictures.items() if lay != "curtain"}
    pics["audience"] = [(name, f"st-spectator-{name}") for name in G.SPECTATORS]
    pics["seats"] = [("seats", seats)]
    lays = [lay for lay in layers if lay != "curtain"] + G.QUIZ_LAYERS
    return stage_map(file, lays, markers, order, pics, G.QUIZ_FRAME_HALF)


def quiz_stages() -> list[TiledMap]:
    return [
        quiz_stage("map-nohstageqa.json", G.NOH_LAYERS, G.NOH_QA_MARKERS, G.NOH_ORDER, NOH_PICTURES, "st-seats"),
        quiz_stage("map-kabukistageqa.json", G.KB_LAYERS, G.KB_QA_MARKERS, G.KB_ORDER, KB_PICTURES,
                   "st-seats-hanamichi"),
        quiz_stage("map-bunrakustageqa.json", G.BR_LAYERS, G.BR_QA_MARKERS, G.BR_ORDER, BR_PICTURES, "st-seats"),
    ]


# --- controls -------------------------------------------------------------------------------

def box_obj(layer: Layer, name: str, box, type_="", visible=True, **props) -> Obj:
    x, y, w, h = box
    return layer.add(Obj(name, type_, x + w / 2, y + h / 2, w, h, props=props, visible=visible))


def text(layer: Layer, name: str, box, words: str, fsize, col="brown", align="center", **props) -> Obj:
    return box_obj(layer, name, box, "text", text=words, fsize=fsize, col=col, align=align, **INVISIBLE, **props)


def button(layer: Layer, name: str, pic: str, box, words: str, textsize, textcol="brown", **props) -> Obj:
    x, y, w, h = box
    return place(layer, name, pic, x + w / 2, y + h / 2, w, h, "button", text=words, textsize=textsize,
                 textcol=textcol, **props)


def balloon(t: TiledMap, with_name: bool) -> Layer:
    """The hub's balloon with its pointer (and name plate), hidden until a line is shown."""
    bal = t.layer("balloon")
    x, y, w, h = G.BALLOON
    place(bal, "balloon", "ui-balloon", x + w / 2, y + h / 2, w, h, alpha=0)
    tip = picture("ui-baltip")
    place(bal, "point", "ui-baltip", G.W / 2, G.BALTIP_Y + tip.h / 2, alpha=0)
    talk = t.layer("talk")
    if with_name:
        nx, ny, nw, nh = G.NAMETAG
        place(talk, "nametag", "ui-nametag", nx + nw / 2, ny + nh / 2, nw, nh, alpha=0)
        text(talk, "name", G.NAMETAG, "", 28, col="white")
    text(talk, "lines", G.LINES, "", G.LINE_SIZE, col="brown", align="left")
    return talk


def touch_area(t: TiledMap) -> None:
    """The tap area: the whole window, bleed included; the buttons lie in front of it."""
    box = (-G.BLEED_X, -G.BLEED_Y, G.W + 2 * G.BLEED_X, G.H + 2 * G.BLEED_Y)
    box_obj(t.layer("touch"), "touchreg", box, "touch", alpha=0, **INVISIBLE)


def stage_ui() -> TiledMap:
    t = TiledMap("map-stageui.json", G.W, G.H)
    touch_area(t)
    balloon(t, with_name=True)
    button(t.layer("buttons"), "back", "ui-back", G.BACK_BOX, "", 30)
    return t


def intro_ui() -> TiledMap:
    """The introduction's controls over the home room (whose picture bleeds past the content
    area by itself)."""
    t = TiledMap("map-introui.json", G.W, G.H)
    touch_area(t)
    balloon(t, with_name=True)
    button(t.layer("buttons"), "start", "st-start", G.START_BOX, C.START, 34, "white", texty=-3)
    return t


def quiz_ui() -> TiledMap:
    t = TiledMap("map-stageuiqa.json", G.W, G.H)
    balloon(t, with_name=False)
    answers = t.layer("answers")
    w, h = G.ANSWER_BOX
    for i, y in enumerate(G.ANSWER_Y, 1):
        # the quiz scene moves them and their labels off the screen at once, and the engine
        # slides them in to these heights, their labels 2 above
        button(answers, f"a{i}", "st-answer", (G.W / 2 - w / 2, y - h / 2, w, h), "", G.ANSWER_SIZE, texty=-2)
    button(t.layer("buttons"), "back", "ui-back", G.BACK_BOX, "", 30)
    return t


# --- the chapter lists -------------------------------------------------------------------------

LIST_FILES = {"noh": "map-menu-noh.json", "kabuki": "map-menu-kabuki.json", "bunraku": "map-menu-bunraku.json"}


def chapter_list(art: str) -> TiledMap:
    """The five chapters of an art, each an entry that opens its lesson or show, its number
    at the left and its tick at the right; the map is the content of the list's scroll view."""
    t = TiledMap(LIST_FILES[art], G.W, G.LIST_H, tile=(30, 59))
    entries, numbers, ticks = t.layer("entries"), t.layer("numbers"), t.layer("ticks")
    w, h = G.LIST_ENTRY
    for i, (jp, en) in enumerate(C.CHAPTERS[art], 1):
        cy = G.list_entry_y(i)
        button(entries, f"ch{i}", f"st-chapter-{art}", (G.W / 2 - w / 2, cy - h / 2, w, h), jp, G.LIST_SIZE,
               texty=-5, link=f"data-{art}{i}", **{"text-en": en})
        place(numbers, f"num{i}", f"st-num-{i}", G.W / 2 + G.LIST_BADGE_DX, cy - 5)
        place(ticks, f"cb{i}", "st-tick", G.W / 2 + G.LIST_TICK_DX, cy - 5)
    return t


# --- the results screens -------------------------------------------------------------------------

def results_base(file: str, banner: str) -> TiledMap:
    t = TiledMap(file, G.W, G.H)
    place(t.layer("ground"), "ground", "st-res-bg")
    place(t.layer("banner"), "banner", banner, G.W / 2, G.RES_BANNER_Y)
    return t


def lesson_results() -> TiledMap:
    t = results_base("map-res-les.json", "st-res-banner-lesson")
    cards = t.layer("cards")
    place(cards, "titleplate", "st-res-title", G.W / 2, G.LES_TITLE[1] + G.LES_TITLE[3] / 2 + 4)
    place(cards, "rewardcard", "st-res-reward", G.W / 2, G.LES_CARD_Y)
    place(cards, "payplate", "st-res-coin", G.W / 2, G.LES_COIN_Y)
    labels = t.layer("labels")
    text(labels, "title", G.LES_TITLE, "", 30)
    text(labels, "iteminfo", G.LES_INFO, C.LESSON_REWARD[0], 30, col="red", texten=C.LESSON_REWARD[1])
    text(labels, "itemname", G.LES_NAME, "", 32)
    text(labels, "pay", (G.W / 2 - 50, G.LES_COIN_Y - 30, 150, 56), C.LESSON_PAY, 40, align="left")
    # the reward picture is put into this layer, centred here
    box_obj(t.layer("reward"), "itemreg", (G.LES_ITEM[0] - 100, G.LES_ITEM[1] - 100, 200, 200), "marker",
            visible=False, **INVISIBLE)
    button(t.layer("buttons"), "ok", "st-ok", (G.W / 2 - 150, G.OK_Y - 55, 300, 110), C.OK, 40, "white", texty=-4)
    return t


def quiz_results() -> TiledMap:
    t = results_base("map-res-quiz.json", "st-res-banner-show")
    cards = t.layer("cards")
    place(cards, "stage", "st-res-stage", G.W / 2, G.QZ_STAGE_Y)
    place(cards, "messageplate", "st-res-message", G.W / 2, G.QZ_BODY[1] + G.QZ_BODY[3] / 2 + 6)
    place(cards, "moneyplate", "st-res-coin", G.W / 2, G.QZ_COIN_Y)
    spots = t.layer("spots")
    # the hero and the guide ghost stand here, drawn above the whole map
    for name, (x, y) in (("ponpos", G.QZ_HERO), ("ghostpos", G.QZ_GHOST)):
        spots.add(Obj(name, "marker", x, y, 12, 12, props=dict(INVISIBLE), visible=False))
    box_obj(spots, "itemreg", (G.QZ_ITEM[0] - 100, G.QZ_ITEM[1] - 100, 200, 200), "marker", visible=False,
            **INVISIBLE)
    labels = t.layer("labels")
    text(labels, "iteminfo", G.QZ_INFO, C.SHOW_REWARD[0], 28, col="red", texten=C.SHOW_REWARD[1])
    text(labels, "itemname", G.QZ_NAME, "", 24)
    text(labels, "body", G.QZ_BODY, "", 28)
    text(labels, "money", G.QZ_MONEY, "", 40, align="left")
    button(t.layer("buttons"), "ok", "st-ok", (G.W / 2 - 150, G.OK_Y - 55, 300, 110), C.OK, 40, "white", texty=-4)
    return t


def all_maps() -> list[TiledMap]:
    return ([noh_stage(), kabuki_stage(), bunraku_stage()] + quiz_stages()
            + [stage_ui(), intro_ui(), quiz_ui()]
            + [chapter_list(art) for art in LIST_FILES]
            + [lesson_results(), quiz_results()])


STAGES = {  # art: lesson stage, quiz stage, the lesson stage's markers
    "noh": ("map-nohstage.json", "map-nohstageqa.json", G.NOH_MARKERS + G.NOH_GRAVEL),
    "kabuki": ("map-kabukistage.json", "map-kabukistageqa.json", G.KB_MARKERS + G.KB_EXTRA),
    "bunraku": ("map-bunrakustage.json", "map-bunrakustageqa.json", G.BR_MARKERS),
}
