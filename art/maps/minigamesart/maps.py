"""The maps of the shamisen game (7), the mask names game (2), the mask assembly game (1) and
the kumadori game (4), built from the layout, the texts and the pictures' sizes."""

from __future__ import annotations

from hubart.maps import INVISIBLE, Maker as HubMaker
from hubart.tiled import Layer, Obj, Picture, TiledMap

from . import kumadori as K
from . import layout as L
from . import nohmen as N
from . import texts as T
from .catalogue import UI, catalogue, face_part, kuma_part, mask, SHAMISEN, KUMA


class GamePicture(Picture):
    """A picture whose name is its path below "GFX/"."""

    @property
    def rel(self) -> str:
        return self.name


class Maker(HubMaker):
    def __init__(self):
        self.pics = {name: GamePicture(name, int(svg.w), int(svg.h)) for name, svg in catalogue().items()}

    def ui(self, layer: Layer, name: str, pic: str, cx, cy, w=None, h=None, type_="", **props) -> Obj:
        return self.picture(layer, name, UI + pic, cx, cy, w, h, type_, **props)

    def hidden(self, layer: Layer, name: str, pic: str, cx, cy, **props) -> Obj:
        """A picture that the code shows: hidden in the map."""
        o = self.picture(layer, name, pic, cx, cy, **props)
        o.visible = False
        return o

    def texten(self, layer, name, box, jp_en, fsize, col="brown", align="center", **props) -> Obj:
        jp, en = jp_en
        return self.text(layer, name, box, jp, fsize, col=col, align=align, texten=en, **props)

    def back(self, layer: Layer) -> Obj:
        # the arrow is the picture: a label would stay behind if the code ever moved the button
        return self.button(layer, "back", UI + "back", L.BACK_BOX, "", 30)

    def background(self, t: TiledMap, pic: str) -> None:
        self.ui(t.layer("bg"), "bg", pic, L.W / 2, L.H / 2)


def _layer(t: TiledMap, name: str) -> Layer:
    for lay in t.layers:
        if lay.name == name:
            return lay
    return t.layer(name)


def _box(cx, cy, w, h):
    return (cx - w / 2, cy - h / 2, w, h)


# --- start screens ----------------------------------------------------------------------------

def _start_common(m: Maker, t: TiledMap, art: str, title, ui: Layer) -> None:
    x, y, w, h = L.TITLE_BOX
    m.ui(_layer(t, "decor"), "titleplate", f"title-{art}", x + w / 2, y + h / 2)
    m.texten(ui, "title", (x + 16, y + 8, w - 32, h - 22), title, L.TITLE_SIZE, col="white")
    m.back(ui)
    m.button(ui, "start", UI + "start", L.START_BOX, T.START, 36, "white", texty=-4)


def shamisen_start(m: Maker) -> TiledMap:
    t = TiledMap("map-game7-start.json", L.W, L.H)
    m.background(t, "bg-bunraku")
    deco = t.layer("decor")
    m.picture(deco, "shamisen", SHAMISEN + "illustration", 375, 430)
    m.ui(deco, "descpanel", "panel-desc-tall", 375, 940)
    ui = t.layer("ui")
    _start_common(m, t, "bunraku", T.SHAMISEN_TITLE, ui)
    m.texten(ui, "desc", (62, 754, 626, 370), T.SHAMISEN_DESC, L.DESC_SIZE, align="left")
    return t


def masks_start(m: Maker) -> TiledMap:
    t = TiledMap("map-game2-start.json", L.W, L.H)
    m.background(t, "bg-noh")
    deco = t.layer("decor")
    m.ui(deco, "shelf", "list-shelf", L.W / 2, L.MASKPOS_Y)
    m.ui(deco, "descpanel", "panel-card", 375, 300)
    ui = t.layer("ui")
    _start_common(m, t, "noh", T.MASKS_TITLE, ui)
    m.texten(ui, "desc", (60, 172, 630, 256), T.MASKS_DESC, 26, align="left")
    m.marker(ui, "maskpos", L.W / 2, L.MASKPOS_Y)
    return t


def assembly_start(m: Maker) -> TiledMap:
    t = TiledMap("map-game1-start.json", L.W, L.H)
    m.background(t, "bg-noh")
    deco = t.layer("decor")
    m.ui(deco, "descpanel", "panel-card", 375, 1010)
    (ox, oy), k = L.NOH_START
    fx, fy = L.NOH_FACE
    ui = t.layer("ui")
    _start_common(m, t, "noh", T.ASSEMBLY_TITLE, ui)
    face_bottom = oy + k * (fy + N.BOX_H / 2)
    m.text(ui, "furi", (140, face_bottom + 4, 470, 40), "こおもて", 26)
    m.text(ui, "desc", (40, face_bottom + 44, 670, 60), "小面", 36, col="red")
    m.texten(ui, "descr", (62, 880, 626, 250), T.ASSEMBLY_DESC, 26, align="left")
    return t


def kuma_start(m: Maker) -> TiledMap:
    t = TiledMap("map-game4-start.json", L.W, L.H)
    m.background(t, "bg-kabuki")
    deco = t.layer("decor")
    (ox, oy), k = L.KUMA_START
    fx, fy = L.KUMA_FACE
    m.ui(deco, "mirror", "mirror", ox + fx, oy + fy - 10)
    m.ui(deco, "descpanel", "panel-kuma", 375, 1052)
    m.ui(deco, "nameplate", "name-caption", 375, 890)
    ui = t.layer("ui")
    _start_common(m, t, "kabuki", T.KUMA_TITLE, ui)
    m.text(ui, "desc", (70, 856, 610, 60), "筋隈（すじぐま）", 36, col="red")
    m.texten(ui, "descr", (58, 950, 634, 200), T.KUMA_DESC, 22, align="left")
    return t


# --- the shamisen game ----------------------------------------------------------------------------

def shamisen_ui(m: Maker) -> TiledMap:
    t = TiledMap("map-game7-ui.json", L.W, L.H)
    m.picture(t.layer("bg"), "bg", SHAMISEN + "backdrop", L.W / 2, L.H / 2)
    x = L.SHAMISEN_X
    dou = t.layer("dou")
    head = m.pic(SHAMISEN + "head")
    m.picture(dou, "tenjin", SHAMISEN + "head", x, L.HEAD_TOP + head.h / 2)
    top, bottom = L.NUT_Y + 24, L.BODY_TOP + 80
    neck = m.pic(SHAMISEN + "neck")
    m.picture(dou, "sao", SHAMISEN + "neck", x, (top + bottom) / 2, neck.w, bottom - top)
    body = m.pic(SHAMISEN + "body")
    m.picture(dou, "dou", SHAMISEN + "body", x, L.BODY_TOP - 10 + body.h / 2)

    gen = t.layer("gen")
    strings = m.pic(SHAMISEN + "strings")
    m.picture(gen, "allgen", SHAMISEN + "strings", x, (L.STRING_TOP + L.STRING_BOTTOM) / 2, strings.w,
              L.STRING_BOTTOM - L.STRING_TOP)
    one = m.pic(SHAMISEN + "string")
    t0, t1 = L.REST_STRINGS
    for i, sx in enumerate(L.STRING_X, 1):
        m.picture(gen, f"{i}gen", SHAMISEN + "string", sx, (t0 + t1) / 2, one.w, t1 - t0)

    over = t.layer("overgen")
    bridge = m.pic(SHAMISEN + "bridge")
    m.picture(over, "koma", SHAMISEN + "bridge", x, L.BRIDGE_Y - bridge.h / 2 + 10)
    m.picture(over, "bachi", SHAMISEN + "bachi", 560, L.BODY_TOP + 330)
    m.picture(over, "glow", SHAMISEN + "glow", L.STRING_X[1], L.ROW_Y[1], alpha=0)

    pan = t.layer("panel")
    p = m.pic(SHAMISEN + "panel")
    m.picture(pan, "panel", SHAMISEN + "panel", x, (L.ROW_Y[0] + L.ROW_Y[2]) / 2, alpha=0)

    buttons = t.layer("buttons")
    m.back(buttons)
    zw, zh = L.ZONE
    for r, y in enumerate(L.ROW_Y, 1):
        for g, sx in enumerate(L.STRING_X, 1):
            m.rect(buttons, f"r{r}g{g}", sx - zw / 2, y - zh / 2, zw, zh, "zone", **INVISIBLE)
    return t


def shamisen_res(m: Maker) -> TiledMap:
    t = TiledMap("map-game7-res.json", L.W, L.H)
    m.background(t, "bg-bunraku")
    deco = t.layer("decor")
    m.picture(deco, "shamisen", SHAMISEN + "illustration", 375, 420)
    m.ui(deco, "card", "panel-card", 375, 860)
    ui = t.layer("ui")
    x, y, w, h = L.TITLE_BOX
    m.ui(deco, "titleplate", "title-bunraku", 375, y + h / 2)
    m.text(ui, "title", (x + 16, y + 8, w - 32, h - 22), T.SHAMISEN_RESULTS_TITLE[0], L.TITLE_SIZE, col="white")
    m.text(ui, "text", (70, 740, 610, 90), T.SHAMISEN_RESULTS_TEXT[0] + "0", 40)
    _money(m, t, ui, 950)
    m.button(ui, "start", UI + "ok", L.OK_BOX, T.OK, 40, "white", texty=-4)
    return t


def _money(m: Maker, t: TiledMap, ui: Layer, cy) -> None:
    # in its own layer in front of the cards, behind the labels
    plates = Layer("plates")
    t.layers.insert(t.layers.index(ui), plates)
    plate = m.ui(plates, "moneyplate", "money", 375, cy)
    m.text(ui, "money", (plate.left + 110, cy - 34, plate.w - 140, 60), "0", 44, align="left")


# --- the mask names game ------------------------------------------------------------------------

def names_masks(m: Maker) -> TiledMap:
    t = TiledMap("map-game2-masks.json", L.W, L.H)
    lay = t.layer("masks")
    for i, mk in enumerate(N.MASKS, 1):
        m.hidden(lay, f"m{i}", mask(mk.key), L.W / 2, L.MASK_MAP_Y,
                 **{"name-jp": mk.name_jp, "name-en": mk.name_en, "furigana": mk.furigana})
    return t


def names_ui(m: Maker) -> TiledMap:
    t = TiledMap("map-game2-ui.json", L.W, L.H)
    m.background(t, "bg-names-game")
    boxes, labels = t.layer("boxes"), t.layer("labels")
    for name, (x, y, w, h) in L.BOXES.items():
        m.at_box(boxes, name, UI + "name-plate", (x, y, w, h), type_="box")
        m.text(labels, L.LABELS[name], (x + 26, y + 22, w - 52, h - 54), "", L.PLATE_TEXT)
    m.back(t.layer("ui"))
    return t


def names_res(m: Maker) -> TiledMap:
    t = TiledMap("map-game2-res.json", L.W, L.H)
    m.background(t, "bg-noh")
    deco = t.layer("decor")
    m.picture(deco, "mask", mask("koomote"), 375, 470)
    m.ui(deco, "fanl", "fan-red", 150, 640)
    m.ui(deco, "fanr", "fan-gold", 600, 640)
    m.ui(deco, "card", "panel-card", 375, 850)
    ui = t.layer("ui")
    m.text(ui, "text", (70, 730, 610, 220), T.NAMES_VERDICTS[1][0], 36)
    _money(m, t, ui, 1060)
    m.button(ui, "start", UI + "ok", L.OK_BOX, T.OK, 40, "white", texty=-4)
    return t


# --- the assembly games ------------------------------------------------------------------------

def _face_objects(m: Maker, t: TiledMap, layers, faces, pic_of, center, names_on, names) -> None:
    for letter, layer_name in layers:
        lay = t.layer(layer_name)
        for k, key in enumerate(faces, 1):
            props = names(key) if letter == names_on else {}
            m.hidden(lay, f"{letter}{k}", pic_of(key, letter), *center, **props)


def noh_faces(m: Maker) -> TiledMap:
    t = TiledMap("map-game1-masks.json", L.W, L.H)

    def names(key):
        mk = N.BY_KEY[key]
        return {"name-jp": mk.name_jp, "name-en": ASSEMBLY_NAMES_EN[key], "furigana": mk.furigana}
    _face_objects(m, t, (("b", "base"), ("e", "eyes"), ("n", "nose"), ("m", "mouth")), N.ASSEMBLY, face_part,
                  L.NOH_FACE, "b", names)
    return t


# In the assembly game the English name carries what the mask shows.
ASSEMBLY_NAMES_EN = {
    "okina": "Okina (white old man)", "koomote": "Ko-omote (young woman)", "fukai": "Fukai (middle-aged woman)",
    "uba": "Uba (old woman)", "deigan": "Deigan (gold eyes)", "hannya": "Hannya (jealous demoness)",
    "shinja": "Shinja (true serpent)", "yaseotoko": "Yase-otoko (emaciated man)", "heita": "Heita (warrior)",
    "shojo": "Shojo (sake sprite)", "obeshimi": "O-beshimi (tight-lipped demon)",
    "otobide": "O-tobide (bulging eyes)",
}


def kuma_faces(m: Maker) -> TiledMap:
    t = TiledMap("map-game4-kuma.json", L.W, L.H)
    cx, cy = L.KUMA_FACE
    m.hidden(t.layer("head"), "head", KUMA + "head", cx, cy)
    by_key = {p.key: p for p in K.PATTERNS}

    def names(key):
        return {"name-jp": by_key[key].name_jp, "name-en": by_key[key].name_en}
    keys = [p.key for p in K.PATTERNS]
    _face_objects(m, t, (("b", "base"), ("e", "makeup")), keys, kuma_part, L.KUMA_FACE, None, names)
    m.hidden(t.layer("eyes"), "eyes", KUMA + "eyes", cx, cy)
    _face_objects(m, t, (("m", "mouth"),), keys, kuma_part, L.KUMA_FACE, "m", names)
    return t


def _arrows(m: Maker, ui: Layer, rows) -> None:
    for letter, y in rows:
        for side, x in zip("lr", L.ARROW_X):
            m.ui(ui, f"{letter}{side}", f"arrow-{letter}{side}", x, y, type_="button", text="")


def noh_game(m: Maker) -> TiledMap:
    t = TiledMap("map-game1-ui.json", L.W, L.H)
    m.background(t, "bg-noh")
    (ox, oy), _ = L.NOH_GAME
    m.ui(t.layer("decor"), "cloth", "cloth", ox + L.NOH_FACE[0], oy + L.NOH_FACE[1])
    ui = t.layer("ui")
    m.back(ui)
    m.button(ui, "ok", UI + "ok", L.OK_BOX, T.OK, 40, "white", texty=-4)
    _arrows(m, ui, ARROW_ROWS_NOH)
    return t


ARROW_ROWS_NOH = (("b", 390), ("e", 520), ("n", 650), ("m", 780))
ARROW_ROWS_KUMA = (("b", 396), ("e", 520), ("m", 660))


def kuma_game(m: Maker) -> TiledMap:
    t = TiledMap("map-game4-ui.json", L.W, L.H)
    m.background(t, "bg-kabuki")
    (ox, oy), _ = L.KUMA_GAME
    m.ui(t.layer("decor"), "mirror", "mirror", ox + L.KUMA_FACE[0], oy + L.KUMA_FACE[1] - 10)
    ui = t.layer("ui")
    m.back(ui)
    m.button(ui, "ok", UI + "ok", L.OK_BOX, T.OK, 40, "white", texty=-4)
    _arrows(m, ui, ARROW_ROWS_KUMA)
    return t


def _results_common(m: Maker, t: TiledMap, titles, title_y, face_boxes, cloth, verdict_y) -> Layer:
    deco = t.layer("decor")
    ui = t.layer("ui")
    for (cx, cy), (name, words) in zip(face_boxes, zip(("title", "title2"), titles)):
        m.ui(deco, f"{name}plate", "caption", cx, title_y)
        m.texten(ui, name, _box(cx, title_y - 4, 320, 50), words, 30, col="white")
        m.ui(deco, f"{name}cloth", cloth, cx, cy)
    m.ui(deco, "card", "panel-verdict", 375, verdict_y + 60)
    m.text(ui, "text", (60, verdict_y, 630, 120), "", 36)
    _money(m, t, ui, verdict_y + 210)
    m.button(ui, "ok", UI + "ok", L.OK_BOX, T.OK, 40, "white", texty=-4)
    return ui


def noh_res(m: Maker) -> TiledMap:
    t = TiledMap("map-game1-res.json", L.W, L.H)
    m.background(t, "bg-noh")
    ui = _results_common(m, t, T.ASSEMBLY_RESULTS, 250, L.NOH_REG, "cloth-small", 820)
    for i, (x, y) in enumerate(L.NOH_REG, 1):
        m.marker(ui, f"maskreg{i}", x, y)
    return t


def kuma_res(m: Maker) -> TiledMap:
    t = TiledMap("map-game4-res.json", L.W, L.H)
    m.background(t, "bg-kabuki")
    centres = []
    for (ox, oy), k in L.KUMA_RES:
        centres.append((ox + k * L.KUMA_FACE[0], oy + k * L.KUMA_FACE[1]))
    _results_common(m, t, T.KUMA_RESULTS, 216, centres, "mirror-small", 790)
    return t


def all_maps() -> list[TiledMap]:
    m = Maker()
    return [
        shamisen_start(m), shamisen_ui(m), shamisen_res(m),
        masks_start(m), names_ui(m), names_masks(m), names_res(m),
        assembly_start(m), noh_game(m), noh_faces(m), noh_res(m),
        kuma_start(m), kuma_game(m), kuma_faces(m), kuma_res(m),
    ]
