"""Measuring and wrapping label texts in the game's font, to check that they fit their boxes.

The game lays labels out with the Bold face of Noto Sans CJK JP, breaking lines where ICU
allows: between words in English, between most characters in Japanese (never before closing
punctuation or small kana). This module does the same with the font's advance widths, which is
close enough to find a label that overflows; the checks keep a margin for the difference.
"""

from __future__ import annotations

import functools
import glob

FONT_CANDIDATES = [
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJKjp-Bold.otf",
]
LINE_HEIGHT = 1.448  # ascent + descent of the font, in em

NO_BREAK_BEFORE = set("、。，．・：；？！ー」』）］｝〉》】ゃゅょっぁぃぅぇぉゎャュョッァィゥェォヮヵヶ…‥,.!?:;)]}'\"%")
NO_BREAK_AFTER = set("「『（［｛〈《【([{")


@functools.lru_cache(maxsize=1)
def _font():
    from fontTools.ttLib import TTCollection, TTFont
    paths = [p for p in FONT_CANDIDATES if glob.glob(p)]
    if not paths:
        raise RuntimeError("the Noto Sans CJK Bold font is missing (Debian package fonts-noto-cjk)")
    path = paths[0]
    if path.endswith(".ttc"):
        coll = TTCollection(path)
        font = next(f for f in coll.fonts if f["name"].getDebugName(4) == "Noto Sans CJK JP Bold")
    else:
        font = TTFont(path)
    cmap = font.getBestCmap()
    hmtx = font["hmtx"].metrics
    upem = font["head"].unitsPerEm
    return cmap, hmtx, upem


def advance(ch: str, size: float) -> float:
    cmap, hmtx, upem = _font()
    g = cmap.get(ord(ch))
    if g is None:
        return size  # a missing glyph draws as a box about one em wide
    return hmtx[g][0] * size / upem


def width(text: str, size: float) -> float:
    return sum(advance(c, size) for c in text)


def _is_cjk(ch: str) -> bool:
    o = ord(ch)
    return (0x3000 <= o <= 0x30FF) or (0x4E00 <= o <= 0x9FFF) or (0xFF00 <= o <= 0xFFEF)


def _chunks(text: str) -> list[str]:
    """Pieces between break opportunities; a piece keeps its trailing space."""
    out: list[str] = []
    cur = ""
    for i, ch in enumerate(text):
        cur += ch
        nxt = text[i + 1] if i + 1 < len(text) else ""
        if not nxt:
            break
        if ch == " " and nxt != " ":
            out.append(cur)
            cur = ""
        elif (_is_cjk(ch) or _is_cjk(nxt)) and nxt not in NO_BREAK_BEFORE and ch not in NO_BREAK_AFTER \
                and nxt != " " and not (ch.isascii() and nxt.isascii()):
            out.append(cur)
            cur = ""
    if cur:
        out.append(cur)
    return out


def wrap(text: str, size: float, max_width: float) -> list[str]:
    """Greedy line breaking as the game does it; hard newlines always break."""
    lines: list[str] = []
    for para in text.split("\n"):
        line = ""
        for piece in _chunks(para):
            trial = line + piece
            if line and width(trial.rstrip(" "), size) > max_width:
                lines.append(line.rstrip(" "))
                line = piece
            else:
                line = trial
            while width(line.rstrip(" "), size) > max_width and len(line) > 1:
                # a piece wider than the line is split by characters
                cut = len(line)
                while cut > 1 and width(line[:cut], size) > max_width:
                    cut -= 1
                lines.append(line[:cut])
                line = line[cut:]
        lines.append(line.rstrip(" "))
    return lines


def block(text: str, size: float, max_width: float) -> tuple[float, float, int]:
    """Width, height and line count of the wrapped text."""
    lines = wrap(text, size, max_width)
    w = max((width(l, size) for l in lines), default=0.0)
    return w, len(lines) * size * LINE_HEIGHT, len(lines)
