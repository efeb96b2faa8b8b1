#!/usr/bin/env python3
"""Checks the lesson, show and introduction scripts in lessons/scripts/.

    python3 tools/scripts/check_scripts.py

Loads the seventeen script modules and checks their form, the shapes and invariants of the
frame records, the fixed openings of the lessons and introductions, the fixed openings, idle
groups and closing records of the shows and their counts, every marker against its stage,
every sound and easel picture against what exists, the reward records, the writing rules
(line lengths in the balloon, readings of hard kanji, punctuation) and the review table of
lessons/scripts/README.md. Prints every problem and exits 1; exits 0 when there is none.
Standard library only.
"""

from __future__ import annotations

import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPTS = os.path.join(ROOT, "lessons", "scripts")
EASEL = os.path.join(ROOT, "art", "easel")

ARTS = ("noh", "kabuki", "bunraku")
CHAPTERS = [f"data-{art}{n}" for art in ARTS for n in range(1, 6)]
INTROS = ["dataintro", "dataintro2"]
MODULES = CHAPTERS + INTROS

# The fields of a frame record, in the order the files write them.
FIELDS = ["hero", "goTo", "time", "animation", "skin", "facing", "flip", "item", "slot", "maku",
          "position", "playsound", "text", "texten", "answer", "wrong1", "wrong2", "answeren",
          "wrong1en", "wrong2en"]
TEXTS = ["text", "texten", "answer", "wrong1", "wrong2", "answeren", "wrong1en", "wrong2en"]
ANSWERS = ["answer", "wrong1", "wrong2", "answeren", "wrong1en", "wrong2en"]

# --- the stages -------------------------------------------------------------------------


def _grid(rows: str, cols: int) -> list[str]:
    return [f"{r}{i}" for r in rows for i in range(1, cols + 1)]


LESSON_MARKERS = {
    "noh": set(_grid("zhabc", 6) + _grid("x", 4) + _grid("d", 5) + _grid("f", 5)),
    "kabuki": set(_grid("zabcd", 7) + ["f1", "f2"]),
    "bunraku": set(_grid("zabc", 7)),
    "room": set(_grid("b", 7) + _grid("m", 8) + _grid("f", 9) + ["er", "el"]),
}
QUIZ_MARKERS = {
    "noh": set(_grid("zhabc", 6) + _grid("x", 4) + _grid("d", 5)),
    "kabuki": set(_grid("zabcd", 7)),
    "bunraku": set(_grid("zabc", 7)),
}

# --- what the skeletons offer ---------------------------------------------------------

HERO_ANIMS = {"idle", "walk", "sitting", "jump", "troubled", "happy", "hungryidle"}
GHOST_ANIMS = {"idle", "invisible", "appear", "disappear", "happy", "angry"}
PROP_ANIMS = {"easel": {"off"}, "hina": {"on"}}
HERO_SKINS = {"montsuki", "renjishi", "yukata"}
GHOST_SKINS = {"yorimo": "noh", "sakoni": "kabuki", "ririmo": "bunraku"}
SOUNDS = {"games/ki.mp3", "instoodai.mp3"}
CAMERA_TIMES = {5, 300, 500, 1000, 2000}
FACINGS = {"f", "l", "r"}
POSITIONS = {"left", "center", "right"}

# --- the chapters -----------------------------------------------------------------------

HERO_NAME = {"en": "Mirelkapon", "jp": "みれるかぽん"}
GHOST_NAME = {
    "noh": {"en": "Yori", "jp": "より"},
    "kabuki": {"en": "Sakoni", "jp": "サコニ"},
    "bunraku": {"en": "Ririmo", "jp": "リリモ"},
}
INTRO_NAMES = {
    "dataintro": {"hero": HERO_NAME, "ghost1": {"en": "Yori", "jp": "ヨリ"},
                  "ghost2": {"en": "Sakoni", "jp": "サコニ"}, "ghost3": {"en": "Ririmo", "jp": "リリモ"}},
    "dataintro2": {"hero": HERO_NAME, "ghost1": {"en": "Yori", "jp": "ヨリ"}},
}

LESSON_REWARDS = {
    "data-noh1": ("dengaku", "でんがく", "dengaku"),
    "data-noh2": ("montsuki", "紋付着物", "montsuki kimono"),
    "data-noh3": ("karaori", "からおり装束", "karaori costume"),
    "data-noh4": ("hair8", "パンクかみガチャ", "punk kamigacha"),
    "data-noh5": ("hair12", "小面かみガチャ", "mask kamigacha"),
    "data-kabuki1": ("sushi", "助六寿司", "sukeroku sushi"),
    "data-kabuki2": ("renjishi", "れんじし装束", "renjishi costume"),
    "data-kabuki3": ("sukeroku", "助六衣装", "Sukeroku costume"),
    "data-kabuki4": ("hair10", "助六かみガチャ", "Sukeroku kamigacha"),
    "data-kabuki5": ("hair9", "赤頭かみガチャ", "red mane kamigacha"),
    "data-bunraku1": ("takoyaki", "たこやき", "takoyaki"),
    "data-bunraku2": ("kurogo", "黒衣", "kurogo costume"),
    "data-bunraku3": ("kamishimo", "裃衣装", "kamishimo costume"),
    "data-bunraku4": ("hair11", "黒衣かみガチャ", "kurogo hood kamigacha"),
    "data-bunraku5": ("hair7", "アフロかみガチャ", "afro kamigacha"),
}
ROOM_GROUPS = {
    "noh": {"karaori", "sugatami", "kendai", "tansu", "tana"},
    "kabuki": {"costume", "mirror", "wig", "byobu", "fan"},
    "bunraku": {"kendai", "puppet1", "puppet2", "tana", "shamisen"},
}
QUIZ_REWARD_FIELDS = {"item", "itemName", "itemNameen", "money", "moneyOK", "moneyBad", "moneyPoor",
                      "goodJp", "goodEn", "okJp", "okEn", "badJp", "badEn"}


def art_of(module: str) -> str:
    for art in ARTS:
        if module.startswith(f"data-{art}"):
            return art
    return "room"


def chapter_of(module: str) -> int:
    return int(module[-1])


def questions_of(module: str) -> int:
    return {"data-kabuki3": 8, "data-bunraku1": 6}.get(module, 7)


def cast_of(module: str) -> list[str]:
    if module == "data-noh5":
        return ["hero", "hina", "ghost1", "ghost2"]
    return ["hero", "easel", "ghost1", "ghost2"]


def speaking_ghosts(module: str) -> set[str]:
    art = art_of(module)
    if art == "bunraku" or module in ("data-kabuki1", "data-kabuki2"):
        return {"ghost1", "ghost2"}
    return {"ghost1"}


def names_of(module: str) -> dict:
    if module in INTRO_NAMES:
        return INTRO_NAMES[module]
    art = art_of(module)
    names = {"hero": HERO_NAME, "ghost1": GHOST_NAME[art]}
    if "ghost2" in speaking_ghosts(module):
        names["ghost2"] = GHOST_NAME["bunraku" if art == "kabuki" else "kabuki"]
    return names


# --- record builders for the fixed parts -------------------------------------------------


def rec(**fields) -> dict:
    return {k: v for k, v in fields.items() if v is not None}


def walk(h, m, t, anim=None, **kw) -> dict:
    return rec(hero=h, goTo=m, time=t, animation=anim, **kw)


def pose(h, t, anim=None, **kw) -> dict:
    return rec(hero=h, time=t, animation=anim, **kw)


def cam(p, t) -> dict:
    return {"position": p, "time": t}


def line(h) -> dict:
    """A line by h, whatever it says."""
    return {"_line": h}


HAIR12 = {"slot": "hair", "item": "hair12"}
EASEL_EMPTY = {"slot": "image", "item": "empty"}


def _kabuki_entrance(skin=None) -> list[dict]:
    return [cam("left", 500), walk("hero", "c2", 2000, "walk", skin=skin), cam("center", 500),
            walk("hero", "c5", 1000, "walk"), pose("hero", 300, "idle", facing="f"),
            pose("hero", 300, "idle", facing="l"), line("hero")]


def _bunraku_entrance() -> list[dict]:
    return [cam("center", 5), walk("hero", "z2", 2000, "walk"), walk("hero", "b2", 1000, "walk", facing="r"),
            walk("hero", "b3", 500, "walk"), pose("hero", 300, "idle", facing="r"),
            walk("ghost1", "a7", 10, "invisible", skin="ririmo"), walk("ghost1", "b5", 1000, "appear")]


CLAPPER_TIMES = [800, 700, 600, 500, 410, 320, 290, 240, 200, 180, 150, 120, 100, 80, 80, 80, 1000]
CLAPPER_ROLL = ([pose("easel", t, playsound="games/ki.mp3") for t in CLAPPER_TIMES]
                + [pose("easel", 250, playsound="instoodai.mp3"), pose("easel", 10, playsound="instoodai.mp3")])


def lesson_opening(module: str) -> tuple[list[dict], list[dict]]:
    """The placing records and the rest of the opening: the entrance and the teacher's arrival."""
    hero_noh3 = walk("hero", "h1", 10, "walk", skin="montsuki", facing="r")
    noh_entrance = [cam("left", 500), walk("hero", "h4", 1000, "walk"), cam("center", 1000),
                    walk("hero", "z3", 1000, "walk"), walk("hero", "c5", 1000, "walk"),
                    pose("hero", 300, "idle", facing="l")]
    kabuki_hero = walk("hero", "d1", 10, "walk", facing="r", maku="open")
    table = {
        "data-noh1": (
            [walk("hero", "h1", 10, "walk", facing="r"), walk("ghost1", "h1", 10, "invisible", skin="yorimo")],
            [cam("left", 1000), walk("hero", "h4", 1000, "walk"), cam("center", 500),
             walk("hero", "z3", 1000, "walk"), walk("hero", "c5", 1000, "walk")]
            + [pose("hero", 200, "idle", facing=f) for f in "flrflf"]
            + [walk("ghost1", "a3", 10, "invisible", skin="yorimo"), pose("hero", 500, "jump", facing="f"),
               walk("ghost1", "c3", 1800, "appear"), pose("ghost1", 500, "idle")]),
        "data-noh2": (
            [walk("hero", "f1", 10, "walk", facing="l"),
             walk("ghost1", "c6", 10, "invisible", skin="yorimo", facing="l")],
            [walk("hero", "f2", 1000, "walk"), walk("hero", "f3", 1000, "walk"),
             pose("hero", 100, "idle", facing="r"), walk("ghost1", "c6", 1000, "appear"),
             pose("ghost1", 500, "idle"), line(None), line(None), line(None),
             cam("left", 1000), cam("left", 300), cam("right", 2000), cam("right", 300), cam("center", 1000)]),
        "data-noh3": (
            [hero_noh3, walk("ghost1", "h1", 10, "invisible", skin="yorimo")],
            noh_entrance + [walk("ghost1", "a3", 10, "invisible", skin="yorimo"),
                            walk("ghost1", "c3", 1000, "appear"), pose("ghost1", 500, "idle")]),
        "data-noh4": (
            [hero_noh3, walk("easel", "c3", 10, "off", **EASEL_EMPTY),
             walk("ghost1", "h1", 10, "invisible", skin="yorimo")],
            [cam("left", 500), walk("hero", "h4", 1000, "walk", **HAIR12), cam("center", 1000),
             walk("hero", "z3", 1000, "walk", **HAIR12), walk("hero", "c5", 1000, "walk", **HAIR12),
             pose("hero", 300, "idle", facing="l", **HAIR12),
             walk("ghost1", "a3", 10, "invisible", skin="yorimo"), walk("ghost1", "c3", 1000, "appear"),
             pose("ghost1", 500, "angry"), line("ghost1"), pose("hero", 500, "troubled")]),
        "data-noh5": (
            [hero_noh3, walk("hina", "c6", 10, "on"),
             walk("ghost1", "h1", 10, "invisible", skin="yorimo", facing="r"),
             walk("ghost1", "b1", 10, "invisible")],
            [walk("ghost1", "c4", 1000, "appear"), pose("ghost1", 500, "idle"), line("ghost1"),
             cam("left", 500), walk("hero", "h4", 700, "walk"), cam("center", 500),
             walk("hero", "z2", 700, "walk"), walk("hero", "b2", 300, "walk"), walk("hero", "c2", 300, "walk"),
             walk("hero", "d2", 300, "walk"), pose("hero", 300, "idle", facing="r")]),
        "data-kabuki1": (
            [kabuki_hero, walk("ghost1", "c1", 10, "invisible", skin="sakoni", facing="r"),
             walk("ghost2", "z1", 10, "invisible", skin="ririmo", facing="r")],
            _kabuki_entrance()
            + [walk("ghost1", "c1", 10, "invisible", skin="sakoni"), walk("ghost1", "c3", 500, "appear"),
               walk("ghost1", "a2", 600, "idle"), walk("ghost1", "a4", 600), walk("ghost1", "a6", 600),
               pose("hero", 200, facing="r"), walk("ghost1", "b4", 600, "happy"), pose("hero", 200, facing="l"),
               walk("ghost1", "b2", 600, "happy")]),
        "data-kabuki2": (
            [kabuki_hero, walk("ghost1", "a1", 10, "invisible", skin="sakoni", facing="r"),
             walk("ghost2", "a1", 10, "invisible", skin="ririmo", facing="r")],
            _kabuki_entrance()
            + [walk("ghost1", "a2", 10, "invisible", skin="sakoni"), walk("ghost1", "c3", 500, "appear"),
               pose("ghost1", 500, "idle")]),
        "data-kabuki3": (
            [kabuki_hero, walk("ghost1", "d1", 10, "invisible", skin="sakoni")],
            _kabuki_entrance()
            + [walk("ghost1", "c2", 10, "invisible", skin="sakoni"), walk("ghost1", "c3", 500, "appear"),
               pose("ghost1", 500, "idle")]),
        "data-kabuki4": (
            [walk("hero", "d1", 10, "walk", skin="renjishi", facing="r", maku="open"),
             walk("ghost1", "d1", 10, "invisible", skin="sakoni"), walk("easel", "c4", 10, "off", **EASEL_EMPTY)],
            _kabuki_entrance(skin="renjishi")
            + [walk("ghost1", "c2", 10, "invisible", skin="sakoni"), walk("ghost1", "c3", 500, "appear"),
               pose("ghost1", 500, "happy"), line("ghost1"), pose("ghost1", 300, "idle")]),
        "data-kabuki5": (
            [kabuki_hero, walk("ghost1", "d1", 10, "invisible", skin="sakoni"),
             walk("easel", "z1", 10, "off", **EASEL_EMPTY)],
            CLAPPER_ROLL + _kabuki_entrance()
            + [walk("ghost1", "c2", 10, "invisible", skin="sakoni"), walk("ghost1", "c3", 500, "appear"),
               pose("ghost1", 500, "idle")]),
        "data-bunraku1": (
            [walk("hero", "z1", 10, "walk", skin="montsuki", facing="r", maku="open"),
             walk("ghost1", "c4", 10, "invisible", skin="ririmo", facing="l"),
             walk("ghost2", "z7", 10, "invisible", skin="sakoni", facing="l"), walk("easel", "z1", 10, "off")],
            [cam("center", 5), walk("hero", "z2", 1000, "walk"), walk("hero", "b2", 1000, "walk"),
             walk("hero", "b5", 1000, "walk")]
            + [pose("hero", t, "idle", facing=f)
               for f, t in zip("flfrflfr", (100, 200, 200, 400, 200, 400, 200, 200))]
            + [line("hero"), cam("right", 1000), walk("ghost1", "c4", 10, "invisible", skin="ririmo"),
               walk("ghost1", "c4", 1000, "appear"), pose("ghost1", 10, "idle"), line("ghost1"), line("ghost1")]),
        "data-bunraku2": (
            [walk("hero", "c4", 10, "sitting", skin="montsuki", facing="l", maku="open"),
             walk("ghost1", "z1", 10, "invisible", skin="ririmo", facing="r"),
             walk("ghost2", "z1", 10, "invisible", skin="sakoni", facing="r"), walk("easel", "z1", 10, "off")],
            [cam("center", 5), walk("ghost1", "z2", 1000, "appear"), walk("ghost1", "b2", 1000),
             walk("ghost1", "b4", 800)]
            + [pose("ghost1", 500, "idle" if i == 0 else None, facing=f) for i, f in enumerate("lrlr")]
            + [line("ghost1"), cam("right", 1000)]),
    }
    bunraku_late = (
        [walk("hero", "z7", 10, "walk", skin="montsuki", facing="l", maku="open"),
         walk("ghost1", "a7", 10, "invisible", skin="ririmo", facing="l"),
         walk("ghost2", "z1", 10, "invisible", skin="sakoni"), walk("easel", "z1", 10, "off")])
    for n in (3, 4):
        table[f"data-bunraku{n}"] = (bunraku_late, _bunraku_entrance() + [pose("ghost1", 500, "idle")])
    table["data-bunraku5"] = (bunraku_late, _bunraku_entrance()
                              + [pose("ghost1", 500, "idle"), line("ghost1"), pose("ghost1", 300, "happy"),
                                 line("ghost1")])
    return table[module]


INTRO_OPENINGS = {
    "dataintro": (
        [walk("hero", "m2", 1000, "walk", skin="yukata", facing="l")]
        + [walk(g, m, 10, "invisible", skin=s, facing="l")
           for g, m, s in (("ghost1", "m8", "yorimo"), ("ghost2", "b7", "sakoni"), ("ghost3", "f9", "ririmo"))]
        + [walk("hero", "m2", 10, "idle", facing="r"), line("hero"), line("hero"), line("hero"),
           walk("hero", "m2", 10, "jump", facing="f"), line("hero"), walk("hero", "m2", 10, "idle", facing="r"),
           line("hero"), line("hero"), line("hero"), walk("hero", "m2", 10, "hungryidle", facing="r")]),
    "dataintro2": (
        [walk("hero", "m2", 1000, "walk", skin="yukata", facing="l"),
         walk("ghost1", "m8", 10, "invisible", skin="yorimo", facing="l"),
         walk("hero", "m2", 10, "idle", facing="r"), walk("ghost1", "m7", 800, "appear"), pose("ghost1", 500, "idle")]
        + [line("ghost1" if c == "G" else "hero") for c in "GH" "GGGHGGH" "GGGG" "HGG" "HG" "HHGH"]
        + [walk("hero", "m2", 700, "idle", facing="r"), walk("ghost1", "m7", 800, "disappear"),
           pose("ghost1", 10, "invisible")]),
}

# --- the shows --------------------------------------------------------------------------

QUIZ_OPENINGS = {
    "noh": [walk("hero", "h1", 10, "walk", skin="montsuki"), cam("left", 500), walk("hero", "h4", 1000, "walk"),
            cam("center", 500), walk("hero", "z3", 1000, "walk"), walk("hero", "c4", 1000, "walk"),
            walk("hero", "c4", 500, "idle", facing="f"), pose("hero", 500, "sitting")],
    "kabuki": [walk("hero", "d1", 10, "walk", facing="r"), cam("left", 500), walk("hero", "c2", 2000, "walk"),
               cam("center", 500), walk("hero", "c4", 1000, "walk"), pose("hero", 500, "idle", facing="f")],
    "bunraku": [walk("hero", "z2", 10, "idle", facing="r"), cam("left", 500), walk("hero", "b2", 1000, "walk"),
                cam("center", 500), walk("hero", "b5", 1000, "walk"), walk("hero", "b5", 500, "idle", facing="f")],
}


def _idle(facings: str) -> list[dict]:
    return [pose("hero", 200, "idle", facing=f) for f in facings]


SIT = pose("hero", 200, "sitting")
NOH1_GROUPS = ["frflf", "rf", "lrf", "rlf", "lf", "lrf"]


def idle_group(module: str, k: int) -> list[dict]:
    """The records after question k (1-based); after the last question only those before the closing."""
    art, n = art_of(module), questions_of(module)
    if art == "noh":
        if module == "data-noh1":
            return _idle(NOH1_GROUPS[k - 1]) + [SIT] if k < n else []
        return _idle("frflf") + [SIT]
    if k == n:
        return _idle("fl" if module == "data-bunraku1" else "r" if art == "kabuki" else "rf")
    return _idle({1: "rfl", 2: "fr", 0: "flf"}[k % 3])


def quiz_closing(module: str) -> list[dict]:
    art = art_of(module)
    if art == "noh":
        return [pose("hero", 10, "idle"), pose("hero", 10, "idle"), walk("hero", "c4", 500, "idle", facing="f"),
                walk("hero", "z2", 1000, "walk", facing="l"), cam("left", 500),
                walk("hero", "h1", 2000, "walk", facing="l")]
    if art == "kabuki":
        return _idle("fl") + [walk("hero", "c4", 500, "idle", facing="f"), walk("hero", "c2", 1000, "walk", facing="l"),
                              cam("left", 500), walk("hero", "d1", 2000, "walk", facing="l")]
    last = "f" if module == "data-bunraku1" else "l"
    return _idle(last) + [walk("hero", "b5", 500, "idle", facing="f"), walk("hero", "b2", 1000, "walk", facing="l"),
                          walk("hero", "z2", 1000, "walk"), cam("left", 500), walk("hero", "z1", 2000, "walk")]


def quiz_expected(module: str) -> list[dict]:
    out = list(QUIZ_OPENINGS[art_of(module)])
    for k in range(1, questions_of(module) + 1):
        out.append({"_question": True})
        out += idle_group(module, k)
    return out + quiz_closing(module)


QUIZ_TOTALS = {"noh": 63, "kabuki": 36, "bunraku": 37}


def quiz_total(module: str) -> int:
    return {"data-noh1": 45, "data-kabuki3": 40, "data-bunraku1": 33}.get(module, QUIZ_TOTALS[art_of(module)])


# --- writing: the balloon's layout --------------------------------------------------------

# Advance widths of Noto Sans CJK JP Bold, in 1/1000 em, for the printable ASCII characters;
# every other character the scripts use is one em wide.
_ASCII_ADVANCE = [int(w) for w in (
    "227,370,574,590,590,963,740,325,378,378,507,590,325,370,325,387,590,590,590,590,590,590,590,590,"
    "590,590,325,325,590,590,590,514,1007,641,681,656,714,615,585,717,757,330,568,686,578,853,749,770,"
    "667,770,682,624,625,748,619,915,627,580,613,378,387,378,590,567,626,591,644,527,644,581,372,597,"
    "640,304,306,604,315,964,641,626,644,644,436,495,421,637,576,863,562,574,511,378,296,378,590").split(",")]
NO_BREAK_BEFORE = set("、。，．・：；？！ー」』）］｝〉》】ゃゅょっぁぃぅぇぉゎャュョッァィゥェォヮヵヶ…‥々〜ゝゞヽヾ"
                      ",.!?:;)]}'\"%")
NO_BREAK_AFTER = set("「『（［｛〈《【([{")
BALLOON_WIDTHS = (640, 624)   # the line box is about 640 wide; the game's own test measures it exactly
BALLOON_SIZE = 28
BALLOON_LINES = 3
ANSWER_WIDTH, ANSWER_SIZE, ANSWER_LINES = 600, 26, 2


def advance(ch: str, size: float) -> float:
    o = ord(ch)
    if 32 <= o < 127:
        return _ASCII_ADVANCE[o - 32] * size / 1000
    return float(size)


def width(s: str, size: float) -> float:
    return sum(advance(c, size) for c in s)


def _wide(ch: str) -> bool:
    return ord(ch) >= 0x2E80


def _breaks(para: str) -> list[int]:
    """Offsets where a line may end, as strict Japanese line breaking allows."""
    out = []
    for i in range(1, len(para)):
        a, b = para[i - 1], para[i]
        if a == " " and b != " ":
            out.append(i)
        elif b == " ":
            continue
        elif a == "-" and i >= 2 and para[i - 2].isalpha() and b.isalpha():
            out.append(i)
        elif (_wide(a) or _wide(b)) and b not in NO_BREAK_BEFORE and a not in NO_BREAK_AFTER:
            out.append(i)
    out.append(len(para))
    return out


def wrap(text: str, size: float, box: float) -> list[str]:
    lines = []
    for para in text.split("\n"):
        start = last = 0
        for b in _breaks(para):
            if width(para[start:b].rstrip(" "), size) <= box:
                last = b
                continue
            if last > start:
                lines.append(para[start:last].rstrip(" "))
                start = last
            # the next piece still may not fit: split it by characters
            while width(para[start:b].rstrip(" "), size) > box:
                cut = b
                while cut > start + 1 and width(para[start:cut], size) > box:
                    cut -= 1
                lines.append(para[start:cut])
                start = cut
            last = b
        lines.append(para[start:].rstrip(" "))
    return lines


# --- writing: readings of hard kanji --------------------------------------------------------

# The kanji of the six elementary-school grades (the 2020 list); any other kanji gets its
# reading in full-width parentheses the first time it appears in a chapter.
ELEMENTARY = set(
    "一丁七万三上下不世両並中丸主久乗九乱乳予争事二五井亡交京人仁今仏仕他付代令以仮仲件任休会伝似位低住佐体何余作使例供価便係"
    "保信修俳俵倉個倍候借値停健側備傷働像億優元兄兆先光児党入全八公六共兵具典内円冊再写冬冷処出刀分切刊列初判別利制刷券刻則前"
    "副割創劇力功加助努労効勇勉動務勝勢勤包化北区医十千午半卒協南単博印危卵厚原厳去参友反収取受口古句可台史右号司各合同名后向"
    "君否吸告周味呼命和品員唱商問善喜営器四回因団困囲図固国園土圧在地坂均垂型城域基埼堂報場塩境墓増士声売変夏夕外多夜夢大天太"
    "夫央失奈奏奮女好妹妻姉始委姿婦媛子字存孝季学孫宅宇守安完宗官宙定宝実客宣室宮害家容宿寄密富寒察寸寺対専射将尊導小少就尺局"
    "居届屋展属層山岐岡岩岸島崎川州巣工左差己巻市布希師席帯帰帳常幕干平年幸幹幼庁広序底店府度座庫庭康延建弁式弓引弟弱張強当形"
    "役往径待律後徒従得復徳心必志忘応忠快念思急性恩息悪悲情想意愛感態慣憲成我戦戸所手才打批承技投折担招拝拡拾持指挙捨授採探接"
    "推提揮損操支改放政故救敗教散敬数整敵文料断新方旅族旗日旧早明易昔星映春昨昭昼時晩景晴暑暖暗暮暴曜曲書最月有服朗望朝期木未"
    "末本札机材村束条来東松板林枚果枝染柱査栃栄校株根格案桜梅梨械棒森植検業極楽構様標模権横樹橋機欠次欲歌止正武歩歯歴死残段殺"
    "母毎毒比毛氏民気水氷永求池決汽沖河油治沿泉法波泣注泳洋洗活派流浅浴海消液深混清済減温測港湖湯満源準滋漁演漢潔潟潮激火灯灰"
    "災炭点無然焼照熊熟熱燃父片版牛牧物特犬犯状独率玉王班現球理生産用田由申男町画界畑留略番異疑病痛発登白百的皇皮皿益盛盟目直"
    "相省看県真眼着矢知短石砂研破確磁示礼社祖祝神票祭禁福私秋科秒秘移程税種穀積穴究空窓立章童競竹笑笛第筆等筋答策算管箱節築簡"
    "米粉精糖糸系紀約紅納純紙級素細終組経結給統絵絶絹続綿総緑線編練縄縦縮績織罪置署羊美群義羽翌習老考者耕耳聖聞職肉肥育肺胃背"
    "胸能脈脳腸腹臓臣臨自至興舌舎航船良色花芸芽若苦英茨茶草荷菜落葉著蒸蔵薬虫蚕血衆行術街衛衣表裁装裏補製複西要見規視覚覧親観"
    "角解言計討訓記訪設許訳証評詞試詩話誌認誕語誠誤説読課調談論諸講謝識警議護谷豆豊象貝負財貧貨責貯貴買貸費貿賀賃資賛賞質赤走"
    "起足路身車軍転軽輪輸辞農辺近返述迷追退送逆通速造連週進遊運過道達遠適選遺郡部郵郷都配酒酸里重野量金針鉄鉱銀銅銭鋼録鏡長門"
    "閉開間関閣阜阪防降限陛院除陸険陽隊階際障集雑難雨雪雲電青静非面革音頂順預領頭題額顔願類風飛食飯飲飼養館首香馬駅験骨高魚鳥"
    "鳴鹿麦黄黒鼻")
KANJI = re.compile(r"[\u3400-\u9fff々〆ヶ]")
READING = re.compile(r"（([ぁ-ゖァ-ヺー・]+)）")


def reading_terms(text: str) -> list[str]:
    """The kanji runs that a reading in parentheses gives: those among the characters right
    before it that the reading can cover."""
    out = []
    for m in READING.finditer(text):
        start = m.start()
        i = start
        while i > 0 and re.match(r"[\u3400-\u9fff々〆ヶぁ-ゖァ-ヺー]", text[i - 1]):
            i -= 1
        window = text[max(i, start - len(m.group(1))):start]
        for run in re.findall(r"[\u3400-\u9fff々〆ヶ]+", window):
            # a read compound also reads its own shorter compounds (狂言方 gives 狂言)
            out += [run] + [run[a:b] for a in range(len(run)) for b in range(a + 2, len(run) + 1)]
    return out


def unread_kanji(text: str, known: set[str]) -> list[str]:
    """Hard kanji of text that no known term covers; known grows by the text's own readings."""
    known.update(reading_terms(text))
    covered = [False] * len(text)
    for term in known:
        for m in re.finditer(re.escape(term), text):
            for k in range(m.start(), m.end()):
                covered[k] = True
    return [c for k, c in enumerate(text) if KANJI.match(c) and c not in ELEMENTARY and c != "々"
            and not covered[k]]


# --- the checks ------------------------------------------------------------------------------


class Checker:
    def __init__(self) -> None:
        self.errors: list[str] = []
        self.easel = {f[:-4] for f in os.listdir(EASEL) if f.endswith(".svg")} if os.path.isdir(EASEL) else set()

    def err(self, where: str, msg: str) -> None:
        self.errors.append(f"{where}: {msg}")

    # form ------------------------------------------------------------------------------

    def load(self, module: str):
        path = os.path.join(SCRIPTS, module + ".json")
        try:
            with open(path, encoding="utf-8") as f:
                return json.load(f)
        except (OSError, ValueError) as e:
            self.err(module, f"cannot load: {e}")
            return None

    def check_form(self, module: str, data) -> bool:
        want = {"normalFrames"} if module in INTROS else {"normalFrames", "quizFrames"}
        if not isinstance(data, dict) or set(data) != want:
            self.err(module, f"the module holds exactly {sorted(want)}")
            return False
        ok = True
        for sec, keys in (("normalFrames", {"heroes", "rewards", "names", "lf"}),
                          ("quizFrames", {"heroes", "rewards", "qf"})):
            if sec in data and (not isinstance(data[sec], dict) or set(data[sec]) != keys):
                self.err(f"{module} {sec}", f"holds exactly {sorted(keys)}")
                ok = False
        return ok

    def check_record_types(self, where: str, r) -> bool:
        if not isinstance(r, dict):
            self.err(where, "a record is an object")
            return False
        ok = True
        for k, v in r.items():
            if k not in FIELDS:
                self.err(where, f"unknown field {k!r}")
                ok = False
            elif k == "time":
                if not isinstance(v, int) or isinstance(v, bool) or v <= 0:
                    self.err(where, "time is a positive whole number")
                    ok = False
            elif k == "flip":
                if v is not True:
                    self.err(where, "flip is true")
                    ok = False
            elif not isinstance(v, str) or not v:
                self.err(where, f"{k} is a non-empty text")
                ok = False
        return ok

    def shape(self, r: dict) -> str | None:
        keys = set(r)
        if "text" in keys:
            if keys == {"hero", "text", "texten"}:
                return "line"
            if keys == {"hero", "text", "texten"} | set(ANSWERS):
                return "question"
            return None
        if keys <= {"position", "time"} and keys == {"position", "time"}:
            return "camera"
        if "hero" in keys and "goTo" in keys and "time" in keys:
            if keys <= {"hero", "goTo", "time", "animation", "facing", "skin", "maku", "slot", "item"}:
                return "walk"
            return None
        if "hero" in keys and "time" in keys and "goTo" not in keys:
            if keys <= {"hero", "time", "animation", "facing", "item", "slot", "playsound"}:
                return "pose"
        return None

    # records ---------------------------------------------------------------------------

    def check_records(self, module: str, sec: str, records, cast: list[str], markers: set[str]) -> None:
        art = art_of(module)
        if not isinstance(records, list) or not records:
            self.err(f"{module} {sec}", "the record list is a non-empty list")
            return
        visible: dict[str, bool] = {}
        skinned: dict[str, str] = {}
        for i, r in enumerate(records, 1):
            where = f"{module} {sec} #{i}"
            if not self.check_record_types(where, r):
                continue
            kind = self.shape(r)
            if kind is None:
                self.err(where, f"fields {sorted(r)} match no record shape")
                continue
            if sec == "qf" and kind == "line":
                self.err(where, "every line of a show is a question")
            if sec == "lf" and kind == "question":
                self.err(where, "a lesson asks no question")
            h = r.get("hero")
            if h is not None and h not in cast:
                self.err(where, f"character {h!r} is not in the cast {cast}")
                continue
            if "goTo" in r and r["goTo"] not in markers:
                self.err(where, f"marker {r['goTo']!r} is not on this stage")
            if "time" in r:
                t = r["time"]
                if kind == "camera" and t not in CAMERA_TIMES:
                    self.err(where, f"camera moves take one of {sorted(CAMERA_TIMES)} ms")
                elif kind == "walk" and not 5 <= t <= 2000:
                    self.err(where, "a walk takes 5 to 2000 ms")
                elif kind == "pose" and sec == "lf" and not 5 <= t <= 500 and "playsound" not in r:
                    self.err(where, "a wait in a lesson takes 5 to 500 ms")
            if "position" in r and r["position"] not in POSITIONS:
                self.err(where, f"camera position {r['position']!r}")
            if "facing" in r and r["facing"] not in FACINGS:
                self.err(where, f"facing {r['facing']!r}")
            if "maku" in r:
                if r["maku"] not in ("open", "close"):
                    self.err(where, f"maku {r['maku']!r}")
                if art not in ("kabuki", "bunraku") or sec != "lf":
                    self.err(where, "the curtain works only in Kabuki and Bunraku lessons")
            if "playsound" in r and r["playsound"] not in SOUNDS:
                self.err(where, f"unknown sound {r['playsound']!r}")
            if ("item" in r) != ("slot" in r):
                self.err(where, "item and slot go together")
            if h is None:
                continue
            kind_of = "hero" if h == "hero" else "ghost" if h.startswith("ghost") else h
            anim = r.get("animation")
            allowed = HERO_ANIMS if kind_of == "hero" else GHOST_ANIMS if kind_of == "ghost" else PROP_ANIMS.get(h, set())
            if anim is not None and anim not in allowed:
                self.err(where, f"{h} has no animation {anim!r}")
            if "skin" in r:
                skins = HERO_SKINS if kind_of == "hero" else set(GHOST_SKINS) if kind_of == "ghost" else set()
                if r["skin"] not in skins:
                    self.err(where, f"{h} has no skin {r['skin']!r}")
                if kind_of == "ghost":
                    if h in skinned and skinned[h] != r["skin"]:
                        self.err(where, f"{h} changes from {skinned[h]} to {r['skin']}")
                    skinned[h] = r["skin"]
            if "slot" in r:
                if kind_of == "hero" and not (r["slot"] == "hair" and re.fullmatch(r"hair([1-9]|1[0-2])", r.get("item", ""))):
                    self.err(where, "the hero's item is a hair 'hair1' to 'hair12' in the slot 'hair'")
                if h == "easel" and not (r["slot"] == "image" and (r.get("item") == "empty" or r.get("item") in self.easel)):
                    self.err(where, f"easel picture {r.get('item')!r} has no art/easel/{r.get('item')}.svg")
                if kind_of not in ("hero", "easel"):
                    self.err(where, f"{h} has no slot to change")
            # a character stands where the stage created it until its first record places it
            if h != "hero" and h not in visible:
                first_placing = kind == "walk" and r["time"] == 10 and anim in ("invisible", "off", "on")
                if not first_placing:
                    self.err(where, f"{h}'s first record places it ('invisible', 'off' or 'on', 10 ms)")
                if kind_of == "ghost" and "skin" not in r and h in speaking_ghosts(module) | ({"ghost1", "ghost2", "ghost3"} if module in INTROS else set()):
                    self.err(where, f"{h} is placed in its skin")
            if kind_of == "ghost":
                if anim in ("invisible", "disappear"):
                    visible[h] = False
                elif anim is not None:
                    if not visible.get(h, False) and anim != "appear":
                        self.err(where, f"{h} shows itself with 'appear', not {anim!r}")
                    visible[h] = True
                elif h not in visible:
                    visible[h] = True
                if kind == "line" and not visible.get(h, False):
                    self.err(where, f"{h} speaks while invisible")
            elif h not in visible:
                visible[h] = True
        # every cast member but the hero is placed before anything else happens
        head = 0
        while head < len(records) and isinstance(records[head], dict) and records[head].get("time") == 10 \
                and "goTo" in records[head] and "text" not in records[head]:
            head += 1
        placed = {r.get("hero") for r in records[:head] if isinstance(r, dict)}
        if sec == "lf":
            for c in cast:
                if c != "hero" and c not in placed and module not in INTROS:
                    self.err(f"{module} lf", f"{c} is not placed by the first records")

    # fixed parts ---------------------------------------------------------------------

    def match(self, where: str, got: dict, want: dict) -> bool:
        if "_line" in want:
            if not (isinstance(got, dict) and self.shape(got) == "line"):
                self.err(where, "a line stands here")
                return False
            if want["_line"] is not None and got.get("hero") != want["_line"]:
                self.err(where, f"the line here is {want['_line']}'s")
                return False
            return True
        if "_question" in want:
            if not (isinstance(got, dict) and self.shape(got) == "question" and got.get("hero") == "hero"):
                self.err(where, "a question of the hero stands here")
                return False
            return True
        if got != want:
            self.err(where, f"is {json.dumps(got, ensure_ascii=False)}, expected {json.dumps(want, ensure_ascii=False)}")
            return False
        return True

    def check_lesson_opening(self, module: str, lf: list) -> None:
        placing, rest = lesson_opening(module)
        for i, want in enumerate(placing):
            if i >= len(lf) or not self.match(f"{module} lf #{i + 1}", lf[i], want):
                return
        placed = {r["hero"] for r in placing}
        i = len(placing)
        # cast members the opening leaves where the stage created them are placed next
        while i < len(lf) and isinstance(lf[i], dict) and lf[i].get("time") == 10 and "goTo" in lf[i] \
                and lf[i].get("hero") not in placed and lf[i].get("animation") in ("invisible", "off"):
            placed.add(lf[i]["hero"])
            i += 1
        for k, want in enumerate(rest):
            if i + k >= len(lf):
                self.err(f"{module} lf", "the opening is cut short")
                return
            if not self.match(f"{module} lf #{i + k + 1}", lf[i + k], want):
                return
        lines = sum(1 for r in lf[i + len(rest):] if isinstance(r, dict) and "text" in r)
        if not 25 <= lines <= 45:
            self.err(f"{module} lf", f"{lines} lines after the opening, expected 25 to 45")

    def check_intro(self, module: str, lf: list) -> None:
        want = INTRO_OPENINGS[module]
        for i, w in enumerate(want):
            if i >= len(lf) or not self.match(f"{module} lf #{i + 1}", lf[i], w):
                return
        if module == "dataintro2" and len(lf) != 30:
            self.err(f"{module} lf", f"{len(lf)} records, expected 30")
        if module == "dataintro":
            for g in ("ghost1", "ghost2", "ghost3"):
                if not any(isinstance(r, dict) and r.get("hero") == g and r.get("animation") == "appear" for r in lf):
                    self.err(f"{module} lf", f"{g} never shows itself")
                if not any(isinstance(r, dict) and r.get("hero") == g and "text" in r for r in lf):
                    self.err(f"{module} lf", f"{g} never speaks")

    def check_quiz(self, module: str, qf: list) -> None:
        want = quiz_expected(module)
        if len(want) != quiz_total(module):
            self.err(module, f"internal: expected list has {len(want)} records")
        if len(qf) != quiz_total(module):
            self.err(f"{module} qf", f"{len(qf)} records, expected {quiz_total(module)}")
        for i, w in enumerate(want):
            if i >= len(qf) or not self.match(f"{module} qf #{i + 1}", qf[i], w):
                return
        for i, r in enumerate(qf, 1):
            if self.shape(r) != "question":
                continue
            where = f"{module} qf #{i}"
            if not r["text"].endswith("…") or not r["texten"].endswith("..."):
                self.err(where, "a question ends in an ellipsis ('…' and '...')")
            if module == "data-noh1" and "\n" not in r["texten"]:
                self.err(where, "the English questions of Noh 1 carry line breaks")
            for a in ANSWERS:
                if r[a].endswith(("…", "...", "。", ".")):
                    self.err(where, f"{a} completes the sentence without closing it")
            if len({r["answer"], r["wrong1"], r["wrong2"]}) < 3 or len({r["answeren"], r["wrong1en"], r["wrong2en"]}) < 3:
                self.err(where, "the three choices differ")

    # rewards and names ------------------------------------------------------------------

    def check_rewards(self, module: str, data: dict, quiz_items: dict) -> None:
        nf = data["normalFrames"]
        if module in INTROS:
            if nf["rewards"] != {}:
                self.err(f"{module} rewards", "an introduction's reward record is empty")
            return
        item, name, name_en = LESSON_REWARDS[module]
        rw = nf["rewards"]
        if not isinstance(rw, dict) or set(rw) != {"title", "titleen", "item", "itemName", "itemNameen"}:
            self.err(f"{module} rewards", "holds title, titleen, item, itemName, itemNameen")
        elif (rw["item"], rw["itemName"], rw["itemNameen"]) != (item, name, name_en):
            self.err(f"{module} rewards", f"the item is {item!r}, {name!r}, {name_en!r}")
        elif str(chapter_of(module)) not in rw["title"] or str(chapter_of(module)) not in rw["titleen"]:
            self.err(f"{module} rewards", "each title carries the chapter's number")
        qr = data["quizFrames"]["rewards"]
        art = art_of(module)
        if not isinstance(qr, dict) or set(qr) != QUIZ_REWARD_FIELDS:
            self.err(f"{module} quiz rewards", f"holds exactly {sorted(QUIZ_REWARD_FIELDS)}")
            return
        if qr["item"] not in ROOM_GROUPS[art]:
            self.err(f"{module} quiz rewards", f"{qr['item']!r} is not in the {art} room group")
        elif qr["item"] in quiz_items.setdefault(art, {}):
            self.err(f"{module} quiz rewards", f"{qr['item']!r} is already the reward of {quiz_items[art][qr['item']]}")
        else:
            quiz_items[art][qr["item"]] = module
        amounts = [qr[k] for k in ("money", "moneyOK", "moneyBad", "moneyPoor")]
        if not all(isinstance(a, int) and not isinstance(a, bool) and a >= 0 for a in amounts) \
                or amounts != sorted(amounts, reverse=True) or not 150 <= amounts[0] <= 450:
            self.err(f"{module} quiz rewards", f"amounts {amounts}: whole, falling, a perfect show pays 150 to 450")
        for k in QUIZ_REWARD_FIELDS - {"item", "money", "moneyOK", "moneyBad", "moneyPoor"}:
            if not isinstance(qr[k], str) or not qr[k]:
                self.err(f"{module} quiz rewards", f"{k} is a text")
        if data["quizFrames"]["heroes"] != ["hero"]:
            self.err(f"{module} quizFrames", "a show's cast is the hero alone")

    def check_names(self, module: str, nf: dict) -> None:
        if nf["names"] != names_of(module):
            self.err(f"{module} names", f"expected {json.dumps(names_of(module), ensure_ascii=False)}")
        cast = INTRO_CASTS.get(module) or cast_of(module)
        if nf["heroes"] != cast:
            self.err(f"{module} heroes", f"expected {cast}")
        for i, r in enumerate(nf["lf"], 1):
            if isinstance(r, dict) and "text" in r and r.get("hero") not in nf["names"]:
                self.err(f"{module} lf #{i}", f"speaker {r.get('hero')!r} has no shown name")

    # writing -----------------------------------------------------------------------------

    def check_text(self, where: str, key: str, s: str) -> None:
        japanese = not key.endswith("en")
        answer = key not in ("text", "texten")
        size, lines = (ANSWER_SIZE, ANSWER_LINES) if answer else (BALLOON_SIZE, BALLOON_LINES)
        boxes = (ANSWER_WIDTH,) if answer else BALLOON_WIDTHS
        for box in boxes:
            wrapped = wrap(s, size, box)
            if len(wrapped) > lines:
                self.err(where, f"{key} takes {len(wrapped)} lines at width {box}: {s!r}")
                break
            if japanese and len(wrapped) > 1 and len(wrapped[-1]) < 3:
                self.err(where, f"{key} leaves {wrapped[-1]!r} alone on its last line at width {box}: {s!r}")
                break
        if s != s.strip() or "  " in s:
            self.err(where, f"{key} has stray spaces")
        if japanese:
            if re.search(r"[ ?!]", s):
                self.err(where, f"{key}: no ASCII space, '?' or '!' in Japanese: {s!r}")
            if "..." in s:
                self.err(where, f"{key}: Japanese uses '…'")
            if not re.search(r"[ぁ-ゖァ-ヺ\u4e00-\u9fff…]", s):
                self.err(where, f"{key} is not Japanese: {s!r}")
        else:
            if re.search(r"[\u3000-\u30ff\u4e00-\u9fff\uff00-\uffef]", s):
                self.err(where, f"{key}: Japanese characters in English: {s!r}")
            if re.search(r"[āīūēōĀĪŪĒŌâîûêô]", s):
                self.err(where, f"{key}: no macrons: {s!r}")
            if "…" in s:
                self.err(where, f"{key}: English uses '...'")

    def check_writing(self, module: str, data: dict) -> None:
        known: set[str] = set()
        for i, r in enumerate(data["normalFrames"]["lf"], 1):
            if isinstance(r, dict) and isinstance(r.get("text"), str):
                where = f"{module} lf #{i}"
                for k in ("text", "texten"):
                    if isinstance(r.get(k), str):
                        self.check_text(where, k, r[k])
                hard = unread_kanji(r["text"], known)
                if hard:
                    self.err(where, f"kanji without a reading: {''.join(hard)} in {r['text']!r}")
        if "quizFrames" not in data:
            return
        for i, r in enumerate(data["quizFrames"]["qf"], 1):
            if not (isinstance(r, dict) and self.shape(r) == "question"
                    and all(isinstance(r[k], str) for k in TEXTS)):
                continue
            where = f"{module} qf #{i}"
            for k in TEXTS:
                self.check_text(where, k, r[k])
            question_terms: set[str] = set()
            hard = unread_kanji(r["text"], question_terms)
            for k in ("answer", "wrong1", "wrong2"):
                hard += unread_kanji(r[k], set(question_terms))
            if hard:
                self.err(where, f"kanji without a reading: {''.join(hard)}")
        rw = data["normalFrames"]["rewards"]
        qr = data["quizFrames"]["rewards"]
        for k, s in (("title", rw.get("title")), ("itemName", qr.get("itemName")), ("goodJp", qr.get("goodJp")),
                     ("okJp", qr.get("okJp")), ("badJp", qr.get("badJp"))):
            hard = unread_kanji(s, set()) if isinstance(s, str) else []
            if hard:
                self.err(f"{module} rewards {k}", f"kanji without a reading: {''.join(hard)}")
        for k in ("goodJp", "okJp", "badJp"):
            if isinstance(qr.get(k), str):
                self.check_text(f"{module} quiz rewards", "text", qr[k])
        for k in ("goodEn", "okEn", "badEn"):
            if isinstance(qr.get(k), str):
                self.check_text(f"{module} quiz rewards", "texten", qr[k])

    # the review table -----------------------------------------------------------------------

    def check_review(self, loaded: dict) -> None:
        path = os.path.join(SCRIPTS, "README.md")
        try:
            text = open(path, encoding="utf-8").read()
        except OSError:
            self.err("README.md", "missing")
            return
        rows = {}
        for m in re.finditer(r"^\| *(data-\w+) *\| *(\d+) *\|(.*)\| *(data-\w+) lf #(\d+) *\|\s*$", text, re.M):
            rows[(m.group(1), int(m.group(2)))] = (m.group(3), m.group(4), int(m.group(5)))
        for module in CHAPTERS:
            data = loaded.get(module)
            if not data:
                continue
            qs = [r for r in data["quizFrames"]["qf"] if isinstance(r, dict) and self.shape(r) == "question"]
            for n, q in enumerate(qs, 1):
                row = rows.get((module, n))
                where = f"README.md {module} question {n}"
                if row is None:
                    self.err(where, "has no row in the review table")
                    continue
                answer, lesson, rec_no = row
                if str(q["answeren"]).replace("\n", " ") not in answer:
                    self.err(where, f"the row names another answer than {q['answeren']!r}")
                lf = data["normalFrames"]["lf"]
                if lesson != module or not 1 <= rec_no <= len(lf) or not isinstance(lf[rec_no - 1], dict) \
                        or "text" not in lf[rec_no - 1]:
                    self.err(where, f"{lesson} lf #{rec_no} is not a line of the chapter's own lesson")

    # all -----------------------------------------------------------------------------------

    def run(self) -> int:
        loaded = {}
        quiz_items: dict = {}
        for module in MODULES:
            data = self.load(module)
            if data is None or not self.check_form(module, data):
                continue
            loaded[module] = data
            nf = data["normalFrames"]
            cast = nf["heroes"] if isinstance(nf["heroes"], list) else []
            stage = "room" if module in INTROS else art_of(module)
            self.check_names(module, nf)
            self.check_records(module, "lf", nf["lf"], cast, LESSON_MARKERS[stage])
            if module in INTROS:
                self.check_intro(module, nf["lf"])
            else:
                self.check_lesson_opening(module, nf["lf"])
                self.check_records(module, "qf", data["quizFrames"]["qf"], ["hero"], QUIZ_MARKERS[stage])
                self.check_quiz(module, data["quizFrames"]["qf"])
            self.check_rewards(module, data, quiz_items)
            self.check_writing(module, data)
        extra = {f[:-5] for f in os.listdir(SCRIPTS) if f.endswith(".json")} - set(MODULES)
        for f in sorted(extra):
            self.err(f + ".json", "is no script module")
        used = {r.get("item") for d in loaded.values() for r in d["normalFrames"]["lf"]
                if isinstance(r, dict) and r.get("hero") == "easel"}
        for stem in sorted(self.easel - used):
            self.err(f"art/easel/{stem}.svg", "no lesson shows it")
        self.check_review(loaded)
        for e in self.errors:
            print(e)
        print(f"{len(loaded)} of {len(MODULES)} modules checked, {len(self.errors)} problems")
        return 1 if self.errors else 0


INTRO_CASTS = {"dataintro": ["hero", "ghost1", "ghost2", "ghost3"], "dataintro2": ["hero", "ghost1"]}

if __name__ == "__main__":
    sys.exit(Checker().run())
