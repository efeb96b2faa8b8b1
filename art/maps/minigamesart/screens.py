"""The screens to look at, as the game would show them, in both languages: the three start
screens, the games (the shamisen at rest and during its pan, a mask held over a plate, the
faces with their arrows), the results, and sheets of every mask and face, whole and mixed."""

from __future__ import annotations

import os
import random
from xml.sax.saxutils import escape

from hubart.preview import Placed, compose, rasterise, render
from hubart.svg import fmt
from hubart.tiled import TiledMap

from . import kumadori as K
from . import layout as L
from . import nohmen as N
from . import texts as T
from .maps import ASSEMBLY_NAMES_EN, all_maps


def _maps() -> dict[str, TiledMap]:
    return {t.file: t for t in all_maps()}


def _view(t: TiledMap, layers) -> TiledMap:
    """The same map with only some of its layers (the shamisen's group moves on its own)."""
    v = TiledMap(t.file, t.width, t.height, t.tile, t.background)
    v.layers = [lay for lay in t.layers if lay.name in layers]
    return v


def _image(o, dx=0.0, dy=0.0) -> str:
    return (f'<image x="{fmt(o.left + dx)}" y="{fmt(o.top + dy)}" width="{fmt(o.w)}" height="{fmt(o.h)}" '
            f'preserveAspectRatio="none" xlink:href="{o.pic.path}"/>')


def face_group(t: TiledMap, shown: dict[str, int], extra_names=(), origin=(0, 0), scale=1.0, center_on=None) -> str:
    """The face map laid as the code lays it: one variant of each part shown, at an origin and
    scale, or scaled about the face's middle onto a marker."""
    out = []
    for lay in t.layers:
        for o in lay.objects:
            letter, num = o.name[:1], o.name[1:]
            if o.name in extra_names or (num.isdigit() and shown.get(letter) == int(num)):
                out.append(_image(o))
    if center_on:
        mx, my = center_on
        first = next(o for _, o in t.objects() if o.pic)
        tr = f"translate({fmt(mx)} {fmt(my)}) scale({fmt(scale)}) translate({fmt(-first.cx)} {fmt(-first.cy)})"
    else:
        tr = f"translate({fmt(origin[0])} {fmt(origin[1])}) scale({fmt(scale)})"
    return f'<g transform="{tr}">' + "".join(out) + "</g>"


def _label(x, y, text, size) -> str:
    return (f'<text x="{fmt(x)}" y="{fmt(y + size * 0.36)}" font-family="Noto Sans CJK JP" font-weight="bold" '
            f'font-size="{size}" fill="#000000" text-anchor="middle">{escape(text)}</text>')


def render_all(out_dir: str, svg_dir: str) -> list[str]:
    os.makedirs(out_dir, exist_ok=True)
    maps = _maps()
    rasterise(svg_dir, out_dir, sorted({p.rel for t in maps.values() for p in t.pictures()}))
    done = []

    def shot(name, placed, extra=""):
        path = os.path.join(out_dir, name + ".png")
        render(compose(placed, out_dir, extra=extra, w=L.W, h=L.H), path)
        done.append(path)

    langs = (("jp", False), ("en", True))

    # --- shamisen
    ui = maps["map-game7-ui.json"]
    group = ("dou", "gen", "overgen", "panel")
    for name, dy, state in (("pan-start", 2800, {}), ("pan-low", -1800, {}), ("pan-mid", 700, {}),
                            ("rest", 0, {"allgen": 0, "panel": 1}),
                            ("note", 0, {"allgen": 0, "panel": 1, "glow": 1})):
        glow = ui.find("glow")
        placed = [Placed(_view(ui, ("bg",))), Placed(_view(ui, group), dy=dy, alpha=dict(state)),
                  Placed(_view(ui, ("buttons",)))]
        if name == "note":
            z = ui.find("r3g1")
            glow.cx, glow.cy = z.cx, z.cy
        shot(f"shamisen-game-{name}", placed)
        glow.cx, glow.cy = L.STRING_X[1], L.ROW_Y[1]
    for lang, en in langs:
        shot(f"shamisen-start-{lang}", [Placed(maps["map-game7-start.json"], english=en)])
        res = T.SHAMISEN_RESULTS_TITLE[en], T.SHAMISEN_RESULTS_TEXT[en] + "7"
        shot(f"shamisen-results-{lang}", [Placed(maps["map-game7-res.json"],
                                                 texts={"title": res[0], "text": res[1], "money": "105"})])

    # --- mask names
    masks = maps["map-game2-masks.json"]
    start = maps["map-game2-start.json"]
    top = start.find("maskpos").cy - 340
    for lang, en in langs:
        for scroll in (0, 1500):
            extra = []
            for i, mk in enumerate(N.MASKS, 1):
                o = masks.find(f"m{i}")
                x = -200 + 100 + 300 * i - scroll
                if -300 < x < L.W + 300:
                    extra.append(_image(o, x - o.cx, top + (o.cy - 30) - o.cy))
                    extra.append(_label(x, top + 500, mk.furigana, 22))
                    extra.append(_label(x, top + 540, mk.name_en if en else mk.name_jp, 36))
            shot(f"names-start-{lang}-{scroll}", [Placed(start, english=en, alpha={"maskpos": 0})], "".join(extra))
        rng = random.Random(3)
        picks = rng.sample(N.MASKS, 4)
        current = picks[2]
        texts = {L.LABELS[b]: (p.name_en if en else p.furigana) for b, p in zip(L.BOXES, picks)}
        o = masks.find(f"m{N.MASKS.index(current) + 1}")
        held = _image(o, 0, 830)
        shot(f"names-game-{lang}", [Placed(maps["map-game2-ui.json"], texts=texts)], held)
        # the mask dragged over the top-right plate, which gives way to its lit slot
        x, y, w, h = L.BOXES["ctr"]
        over = _image(o, x + w / 2 - o.cx, y + h / 2 - o.cy)
        shot(f"names-game-drag-{lang}", [Placed(maps["map-game2-ui.json"], texts=texts,
                                                alpha={"ctr": 0}, hidden_labels={"text-tr"})], over)
        for wrong, (jp, en_text) in zip((0, 1, 2, 5), T.NAMES_VERDICTS):
            shot(f"names-results-{lang}-{wrong}", [Placed(maps["map-game2-res.json"],
                                                          texts={"text": en_text if en else jp,
                                                                 "money": ("100", "10", "1", "0")[min(wrong, 3)]})])

    # --- mask assembly
    faces = maps["map-game1-masks.json"]
    target = N.ASSEMBLY.index("hannya") + 1
    for lang, en in langs:
        mk = N.BY_KEY["hannya"]
        name = ASSEMBLY_NAMES_EN["hannya"] if en else mk.name_jp
        (ox, oy), k = L.NOH_START
        shot(f"assembly-start-{lang}", [Placed(maps["map-game1-start.json"], english=en,
                                               texts={"desc": name, "furi": mk.furigana})],
             face_group(faces, dict.fromkeys("bemn", target), origin=(ox, oy), scale=k))
        (ox, oy), k = L.NOH_GAME
        shot(f"assembly-game-{lang}", [Placed(maps["map-game1-ui.json"], english=en)],
             face_group(faces, {"b": target, "e": 2, "n": 9, "m": target}, origin=(ox, oy), scale=k))
        for tier, chosen in ((0, {"b": target, "e": target, "n": target, "m": target}),
                             (2, {"b": 3, "e": target, "n": 1, "m": 12})):
            jp, en_text = T.ASSEMBLY_VERDICTS[tier]
            regs = [maps["map-game1-res.json"].find(f"maskreg{i}") for i in (1, 2)]
            extra = (face_group(faces, dict.fromkeys("bemn", target), scale=0.75, center_on=(regs[0].cx, regs[0].cy))
                     + face_group(faces, chosen, scale=0.75, center_on=(regs[1].cx, regs[1].cy)))
            shot(f"assembly-results-{lang}-{tier}", [Placed(maps["map-game1-res.json"], english=en,
                                                            alpha={"maskreg1": 0, "maskreg2": 0},
                                                            texts={"text": en_text if en else jp,
                                                                   "money": ("100", "10", "0")[tier]})], extra)

    # --- kumadori
    kuma = maps["map-game4-kuma.json"]
    always = ("head", "eyes")
    for lang, en in langs:
        p = K.PATTERNS[0]
        (ox, oy), k = L.KUMA_START
        shot(f"kumadori-start-{lang}", [Placed(maps["map-game4-start.json"], english=en,
                                               texts={"desc": p.name_en if en else p.name_jp})],
             face_group(kuma, dict.fromkeys("bem", 1), always, origin=(ox, oy), scale=k))
        (ox, oy), k = L.KUMA_GAME
        shot(f"kumadori-game-{lang}", [Placed(maps["map-game4-ui.json"], english=en)],
             face_group(kuma, {"b": 1, "e": 7, "m": 4}, always, origin=(ox, oy), scale=k))
        for tier, chosen in ((0, {"b": 1, "e": 1, "m": 1}), (1, {"b": 1, "e": 1, "m": 8})):
            jp, en_text = T.ASSEMBLY_VERDICTS[tier]
            (o1, k1), (o2, k2) = L.KUMA_RES
            extra = (face_group(kuma, dict.fromkeys("bem", 1), always, origin=o1, scale=k1)
                     + face_group(kuma, chosen, always, origin=o2, scale=k2))
            shot(f"kumadori-results-{lang}-{tier}", [Placed(maps["map-game4-res.json"], english=en,
                                                            texts={"text": en_text if en else jp,
                                                                   "money": ("100", "10")[tier]})], extra)

    done += _sheets(out_dir, maps)
    return done


def _sheets(out_dir, maps) -> list[str]:
    """Every mask of the names game; every assembled Noh face and kumadori pattern, each whole
    and then in random mixtures of parts."""
    out = []
    masks = maps["map-game2-masks.json"]
    cols, cw, ch = 5, 280, 440
    body = []
    for i, mk in enumerate(N.MASKS):
        o = masks.find(f"m{i + 1}")
        x, y = (i % cols) * cw + cw / 2, (i // cols) * ch + 200
        body.append(_image(o, x - o.cx, y - o.cy))
        body.append(_label(x, y + 200, mk.furigana, 22))
        body.append(_label(x, y + 234, f"{mk.name_jp} {mk.name_en}", 26))
    out.append(_sheet(out_dir, "sheet-masks", cols * cw, 4 * ch, body))

    rng = random.Random(7)
    noh_names = [ASSEMBLY_NAMES_EN[k].split(" (")[0] for k in N.ASSEMBLY]
    out.append(_face_sheet(out_dir, "sheet-noh-faces", maps["map-game1-masks.json"], "bemn", noh_names, (),
                           (340, 500), "#e6c690", rng))
    out.append(_face_sheet(out_dir, "sheet-kumadori", maps["map-game4-kuma.json"], "bem",
                           [p.name_en for p in K.PATTERNS], ("head", "eyes"), (340, 480), "#c65b2b", rng))
    return out


def _face_sheet(out_dir, name, fmap, letters, names, always, cell, ground, rng) -> str:
    """Each face whole, then as many random mixtures of parts."""
    n = len(names)
    cw, ch = cell
    body = []
    for i in range(2 * n):
        k = i + 1 if i < n else None
        shown = dict.fromkeys(letters, k) if k else {c: rng.randint(1, n) for c in letters}
        x, y = (i % 6) * cw + cw / 2, (i // 6) * ch + ch / 2
        body.append(face_group(fmap, shown, always, scale=0.7, center_on=(x, y)))
        label = names[i] if k else " ".join(f"{c}{v}" for c, v in shown.items())
        body.append(_label(x, y + ch / 2 - 18, label, 22))
    rows = (2 * n + 5) // 6
    return _sheet(out_dir, name, 6 * cw, rows * ch, body, ground)


def _sheet(out_dir, name, w, h, body, ground="#e6c690") -> str:
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{w}" '
           f'height="{h}" viewBox="0 0 {w} {h}"><rect width="{w}" height="{h}" fill="{ground}"/>'
           + "".join(body) + "</svg>")
    path = os.path.join(out_dir, name + ".png")
    render(svg, path)
    return path
