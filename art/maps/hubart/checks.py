"""Checks of the written maps that the game's loader cannot make: every text fits its box in
both languages, markers are invisible and unique, explanations name real markers, pictures
that the code hides start as it expects."""

from __future__ import annotations

from . import layout as L
from . import textfit
from .maps import MARKER_NAMES
from .tiled import TiledMap

SAFETY = 0.95   # our measure has no kerning and may break a little differently from ICU
DECORATED = {  # what the game decorates each map with
    "map-room1.json": ("button", "text"), "map-roomui.json": ("button", "text"), "map-back3.json": ("button", "text"),
    "map-items-rm1t.json": ("button", "text"), "map-items-rm1b.json": ("button", "text"),
    "map-items-rmnoh.json": ("text",), "map-items-rmkabuki.json": ("text",), "map-items-rmbunraku.json": ("text",),
    "map-menu-main-jp.json": ("button", "text"), "map-menu-main-en.json": ("button", "text"),
    "map-back.json": ("button", "text"), "map-menu-arts.json": ("button", "text"),
    "map-menu-modules.json": ("button", "text"),
}
FACES = {"left", "right", "front"}
# Hard words of the explanations and their readings: each line stands alone (the pieces are
# bought in any order), so a line that has one gives its reading at its first appearance. 面
# is left to the writer: it is read おもて only where the mask is meant (not in 場面).
READINGS = {
    "見台": "けんだい", "太夫": "たゆう", "主遣い": "おもづかい", "左遣い": "ひだりづかい", "足遣い": "あしづかい",
    "地謡": "じうたい", "能舞台": "のうぶたい", "床の間": "とこのま", "装束": "しょうぞく", "扇": "おうぎ",
    "鼓": "つづみ", "三味線": "しゃみせん", "お囃子": "おはやし", "時代物": "じだいもの", "世話物": "せわもの",
    "公家": "くげ", "市川團十郎": "いちかわだんじゅうろう", "唐織": "からおり", "歌舞伎": "かぶき",
}


def _japanese_problems(line: str) -> list[str]:
    """What breaks the rules of a Japanese line: readings, and full-width punctuation."""
    problems = []
    for word, reading in READINGS.items():
        at = line.find(word)
        if at >= 0 and not line.startswith(f"（{reading}）", at + len(word)):
            problems.append(f"{word!r} first appears without its reading （{reading}）")
    for ch, full in ((" ", "no space"), ("?", "？"), ("!", "！"), ("(", "（")):
        if ch in line:
            problems.append(f"an ASCII {ch!r} where the Japanese writes {full}")
    return problems
MIN_READ = 22
SPEAKER_HALF = 62   # half a speaker's width, head and shoulders, on the front row
CODE_FILLED = {"money", "moneyminusreg", "name", "lines"}   # labels whose words the code writes


def _fits_button(o, text: str) -> str | None:
    size = float(o.props.get("textsize", 36))
    w = textfit.width(text, size)
    if w > o.w * 8 / 9 * SAFETY:
        return f"label {text!r} is {w:.0f} wide, its button {o.name!r} wraps at {o.w * 8 / 9:.0f}"
    return None


def _fits_text(o, text: str, max_lines: int | None = None) -> str | None:
    size = float(o.props.get("fsize", 36))
    _, h, n = textfit.block(text, size, o.w * SAFETY)
    if max_lines is not None and n > max_lines:
        return f"{o.name!r}: {text!r} needs {n} lines, at most {max_lines} fit"
    if h > o.h + size * 0.5:
        return f"{o.name!r}: {text!r} is {h:.0f} high in a box {o.h:.0f} high"
    return None


def run(maps: list[TiledMap]) -> list[str]:
    problems: list[str] = []
    by_file = {t.file: t for t in maps}
    lines_box = by_file["map-roomui.json"].find("lines")
    for t in maps:
        deco = DECORATED.get(t.file, ())
        names = [o.name for _, o in t.objects()]
        for lay, o in t.objects():
            where = f"{t.file}: {o.name!r}"
            if o.type in deco and "text" not in o.props:
                problems.append(f"{where} would show 'no text entered...'")
            if o.type == "button" and "button" in deco:
                for key in ("text", "text-en"):
                    if o.props.get(key):
                        p = _fits_button(o, str(o.props[key]))
                        if p:
                            problems.append(f"{t.file}: {p}")
            if o.type == "text" and o.props.get("text") and "text" in deco:
                # a shop name may take the lines its box is tall enough for
                size = float(o.props.get("fsize", 36))
                lines = max(1, int(o.h // (size * textfit.LINE_HEIGHT))) if o.name.startswith("itemname") else 1
                for key in ("text", "text-en"):
                    if o.props.get(key):
                        p = _fits_text(o, str(o.props[key]), max_lines=lines)
                        if p:
                            problems.append(f"{t.file}: {p}")
            # nothing a player reads is below 22 units (11 pt on a 6-inch phone; on a tablet
            # the button labels' font scale of 0.65 keeps them at 11 pt there too)
            size_key = {"button": "textsize", "text": "fsize"}.get(o.type)
            if size_key and o.type in deco and (o.props.get("text") or o.props.get("text-en") or o.name in CODE_FILLED):
                if float(o.props.get(size_key, 36)) < MIN_READ:
                    problems.append(f"{where}: its label of size {o.props.get(size_key)} is below {MIN_READ}")
            if o.type == "marker" and (o.visible or o.pic):
                problems.append(f"{where} is a marker but can be seen")
            if o.type == "furniture":
                if "text" in o.props:
                    for key in ("text", "texten", "ghosttext", "ghosttexten"):
                        if key in o.props:
                            p = _fits_text(lines_box, o.props[key], max_lines=4)
                            if p:
                                problems.append(f"{where} {key}: {p}")
                    for key in ("text", "ghosttext"):
                        for p in _japanese_problems(o.props.get(key, "")):
                            problems.append(f"{where} {key}: {p}")
                    for key in ("heropos", "ghostpos"):
                        if key in o.props and o.props[key] not in MARKER_NAMES:
                            problems.append(f"{where}: {key} {o.props[key]!r} is no marker")
                    for key in ("heroface", "ghostface"):
                        if key in o.props and o.props[key] not in FACES:
                            problems.append(f"{where}: {key} {o.props[key]!r}")
                    if o.props.get("heropos") == o.props.get("ghostpos"):
                        problems.append(f"{where}: the hero and the ghost stand on one marker")
            if o.pic and (o.right < -400 or o.left > t.width + 400 or o.bottom < -400 or o.top > t.height + 400):
                problems.append(f"{where} lies far outside its map")
        for n in set(names):
            if names.count(n) > 1:
                problems.append(f"{t.file}: {names.count(n)} objects are named {n!r}")
    # pieces that stand up stay behind the back row, where the hero is always in front of them;
    # each has its own place, on every screen, below the balloon
    from .maps import ROOMS, Maker, room_layout
    maker = Maker()
    for key, (file, _, _, _) in ROOMS.items():
        placed = room_layout(maker, key)
        for name, p in placed.items():
            if p.flat:
                continue
            if p.bottom > L.ROW_B - 6:
                problems.append(f"{file}: {name!r} stands where the hero walks (bottom {p.bottom})")
            if p.top < L.BALLOON[1] + L.BALLOON[3] or p.left < 0 or p.right > L.W:
                problems.append(f"{file}: {name!r} at x {p.left:.0f}..{p.right:.0f}, y {p.top:.0f}..{p.bottom:.0f} "
                                "is not fully on screen below the balloon")
            # the speakers stand beside the piece they explain, not in front of it
            e = ROOMS[key][3].get(name)
            for who, marker in (("hero", e and e.heropos), ("ghost", e and e.ghostpos)):
                if marker:
                    x = L.ROW_F_X[int(marker[1:]) - 1] if marker.startswith("f") else None
                    if x is not None and x + SPEAKER_HALF > p.left + 12 and x - SPEAKER_HALF < p.right - 12:
                        problems.append(f"{file}: the {who} explains {name!r} standing in front of it ({marker})")
            for other, q in placed.items():
                if other < name and not q.flat and p.left < q.right and q.left < p.right and p.top < q.bottom \
                        and q.top < p.bottom:
                    problems.append(f"{file}: {name!r} and {other!r} overlap")
    # the explanation spots must leave the balloon's pointer free
    for f in ("map-room1.json", "map-room-noh.json", "map-room-kabuki.json", "map-room-bunraku.json"):
        t = by_file[f]
        for _, o in t.objects():
            for key in ("heropos", "ghostpos"):
                m = t.find(o.props.get(key, "")) if o.props.get(key) else None
                if m and m.cy < L.ROW_F:
                    problems.append(f"{f}: {o.name!r} sends the speaker to {m.name!r}, under the balloon")
    return problems
