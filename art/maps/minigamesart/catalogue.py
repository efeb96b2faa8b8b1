"""Every picture of the three games, by its path below "GFX/" (without ".png")."""

from __future__ import annotations

import functools

from hubart.svg import Svg

from . import draw_screens, kumadori as K, nohmen as N, shamisen as S

UI = "GameScreens/"
SHAMISEN = "Game7/"
MASKS = "Game2/"
FACES = "Game1/"
KUMA = "Game4/"


def mask(key: str) -> str:
    return MASKS + key


def face_part(key: str, part: str) -> str:
    return f"{FACES}{part}-{key}"


def kuma_part(key: str, part: str) -> str:
    return f"{KUMA}{part}-{key}"


@functools.lru_cache(maxsize=1)
def catalogue() -> dict[str, Svg]:
    out: dict[str, Svg] = {UI + k: v for k, v in draw_screens.pictures().items()}
    out.update({
        SHAMISEN + "head": S.head(), SHAMISEN + "neck": S.neck(), SHAMISEN + "body": S.body(),
        SHAMISEN + "string": S.string_piece(), SHAMISEN + "strings": S.all_strings(),
        SHAMISEN + "bridge": S.bridge(), SHAMISEN + "bachi": S.bachi(), SHAMISEN + "glow": S.glow(),
        SHAMISEN + "panel": S.panel(), SHAMISEN + "backdrop": S.backdrop(),
        SHAMISEN + "illustration": S.illustration(),
    })
    for m in N.MASKS:
        out[mask(m.key)] = N.mask_picture(m)
    for key in N.ASSEMBLY:
        for part in N.PART_LETTERS:
            out[face_part(key, part)] = N.part_picture(N.BY_KEY[key], part)
    for p in K.PATTERNS:
        for part in K.PART_LETTERS:
            out[kuma_part(p.key, part)] = K.part_picture(p, part)
    out[KUMA + "head"] = K.head_picture()
    out[KUMA + "eyes"] = K.eyes_picture()
    return out
