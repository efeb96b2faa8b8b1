"""Checks of the written maps that the game's loader cannot make: every label fits its box in
both languages with the game's font, including the names and verdicts that the code writes
into the maps' labels; every character has a glyph in the font; nothing a player reads is
smaller than the smallest readable size; pictures lie on or near the screen; names are unique."""

from __future__ import annotations

from hubart import textfit
from hubart.checks import _fits_button, _fits_text
from hubart.tiled import TiledMap

from . import kumadori as K
from . import layout as L
from . import nohmen as N
from . import texts as T
from .maps import ASSEMBLY_NAMES_EN

MIN_SIZE = 22
LIST_SLOT = 290          # the start list places masks 300 apart


def _glyphs_missing(text: str) -> str:
    cmap, _, _ = textfit._font()
    return "".join(sorted({c for c in text if c not in "\n" and ord(c) not in cmap}))


def _fit(o, text: str) -> str | None:
    if o.type == "button":
        return _fits_button(o, text)
    return _fits_text(o, text)


def run(maps: list[TiledMap]) -> list[str]:
    problems: list[str] = []
    by_file = {t.file: t for t in maps}
    for t in maps:
        names = [o.name for _, o in t.objects()]
        for n in set(names):
            if names.count(n) > 1:
                problems.append(f"{t.file}: {names.count(n)} objects are named {n!r}")
        for _, o in t.objects():
            where = f"{t.file}: {o.name!r}"
            if o.type in ("button", "text"):
                if "text" not in o.props:
                    problems.append(f"{where} would show 'no text entered...'")
                size = float(o.props.get("textsize" if o.type == "button" else "fsize", 36))
                if size < MIN_SIZE and any(o.props.get(k) for k in ("text", "texten")):
                    problems.append(f"{where}: font size {size} is below {MIN_SIZE}")
                for key in ("text", "texten"):
                    text = str(o.props.get(key, ""))
                    if text:
                        p = _fit(o, text)
                        if p:
                            problems.append(f"{t.file}: {p}")
            for key, value in o.props.items():
                if isinstance(value, str) and _glyphs_missing(value):
                    problems.append(f"{where} {key}: the font lacks {_glyphs_missing(value)!r}")
            if o.pic and (o.right < -L.BLEED_X - 20 or o.left > L.W + L.BLEED_X + 20) and t.file != "map-game7-ui.json":
                problems.append(f"{where} lies outside the screen")
            if o.type == "marker" and (o.visible or o.pic):
                problems.append(f"{where} is a marker but can be seen")
    problems += _code_written_labels(by_file)
    return problems


def _code_written_labels(by_file: dict[str, TiledMap]) -> list[str]:
    """The texts that the code puts into labels: they must fit too."""
    out = []

    def fit(file, obj, text):
        o = by_file[file].find(obj)
        p = _fit(o, text)
        if p:
            out.append(f"{file}: {p}")
        if _glyphs_missing(text):
            out.append(f"{file}: {obj!r}: the font lacks {_glyphs_missing(text)!r}")

    for mk in N.MASKS:
        for box in L.LABELS.values():
            fit("map-game2-ui.json", box, mk.furigana)
            fit("map-game2-ui.json", box, mk.name_en)
        # the start list's labels have no box: they must keep to their mask's slot
        for text, size in ((mk.name_jp, 36), (mk.name_en, 36), (mk.furigana, 22)):
            if textfit.width(text, size) > LIST_SLOT:
                out.append(f"map-game2-start.json: {text!r} is wider than its place in the list")
            if _glyphs_missing(text):
                out.append(f"map-game2-masks.json: the font lacks {_glyphs_missing(text)!r}")
    for jp, en in T.NAMES_VERDICTS:
        fit("map-game2-res.json", "text", jp)
        fit("map-game2-res.json", "text", en)
    for key in N.ASSEMBLY:
        mk = N.BY_KEY[key]
        fit("map-game1-start.json", "desc", mk.name_jp)
        fit("map-game1-start.json", "desc", ASSEMBLY_NAMES_EN[key])
        fit("map-game1-start.json", "furi", mk.furigana)
    for p in K.PATTERNS:
        fit("map-game4-start.json", "desc", p.name_jp)
        fit("map-game4-start.json", "desc", p.name_en)
    for file in ("map-game1-res.json", "map-game4-res.json"):
        for jp, en in T.ASSEMBLY_VERDICTS:
            fit(file, "text", jp)
            fit(file, "text", en)
    for en in (False, True):
        fit("map-game7-res.json", "title", T.SHAMISEN_RESULTS_TITLE[en])
        fit("map-game7-res.json", "text", T.SHAMISEN_RESULTS_TEXT[en] + "9")
    for file in ("map-game7-res.json", "map-game2-res.json", "map-game1-res.json", "map-game4-res.json"):
        fit(file, "money", "135")
    return out
