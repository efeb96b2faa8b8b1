"""The screens to look at: the splash, the four rooms bare and furnished with the hero and a
ghost standing in, the balloon with the longest lines, the purchase question, and every menu
over the hub in both languages."""

from __future__ import annotations

import os

from . import content as C
from . import layout as L
from .maps import ROOMS, all_maps
from .preview import Placed, compose, rasterise, render

HERO_FEET = 14   # the stand-in figure's feet are this far above its picture's bottom


def _maps():
    return {t.file: t for t in all_maps()}


def hero_at(svg_dir, x, y, flip=False):
    w, h = 300, 400   # the splash hero, posed from the skeleton
    href = "GFX/hub/splash-hero.png"
    t = f' transform="translate({2 * x} 0) scale(-1 1)"' if flip else ""
    return (f'<image x="{x - w / 2}" y="{y - h + HERO_FEET}" width="{w}" height="{h}" '
            f'xlink:href="{href}"{t}/>')


def ghost_at(x, y):
    return (f'<g opacity="0.85"><path d="M{x - 55},{y - 40} Q{x - 60},{y - 200} {x},{y - 210} '
            f'Q{x + 60},{y - 200} {x + 55},{y - 40} Q{x + 30},{y - 10} {x},{y - 30} Q{x - 30},{y - 10} {x - 55},{y - 40} Z" '
            f'fill="#e7f1fb" stroke="#3e2418" stroke-width="4"/>'
            f'<circle cx="{x - 18}" cy="{y - 140}" r="7" fill="#2d1c15"/><circle cx="{x + 18}" cy="{y - 140}" r="7" fill="#2d1c15"/></g>')


def hub_layers(maps, room_key, furnished, ui_alpha=None, ui_texts=None, english=False, strip_key=None):
    room_file = ROOMS[room_key][0]
    room = maps[room_file]
    pieces = {o.name for _, o in room.objects() if o.type == "furniture"}
    alpha = {n: (1 if furnished else 0) for n in pieces}
    lower = {"home": "map-items-rm1b.json", "noh": "map-items-rmnoh.json", "kabuki": "map-items-rmkabuki.json",
             "bunraku": "map-items-rmbunraku.json"}[strip_key or room_key]
    tabs = {"home": 0, "noh": 0, "kabuki": 0, "bunraku": 0}
    ui_a = {f"{k}on": 0 for k in tabs}
    ui_a.update({k: 1 for k in tabs})
    ui_a[room_key + "on"] = 1
    ui_a[room_key] = 0
    ui_a.update({"nametag": 0, "btnyes": 0, "btnno": 0})
    ui_a.update(ui_alpha or {})
    hidden = {"name", "lines", "btnyes", "btnno", "moneyminusreg"} - set((ui_texts or {}).keys()) - \
        {k for k, v in (ui_alpha or {}).items() if v}
    ts, bs = L.TOPSCROLL, L.BOTTOMSCROLL
    ox, oy = L.STRIP_OFFSET
    return [
        Placed(room, alpha=alpha, decorate=("button", "text") if room_key == "home" else ()),
        Placed(maps["map-roomui.json"], alpha=ui_a, texts=dict({"money": "1250"}, **(ui_texts or {})),
               hidden_labels=hidden),
        Placed(maps["map-items-rm1t.json"], ts[0] + ox, ts[1] + oy, english=english, clip=ts,
               alpha={"tick5": 1, "coin5": 0}, hidden_labels={"itemprice5"}),
        Placed(maps[lower], bs[0] + ox, bs[1] + oy, english=english, clip=bs,
               decorate=("button", "text") if lower == "map-items-rm1b.json" else ("text",)),
        Placed(maps["map-back3.json"]),
    ]


def render_all(out_dir: str, svg_dir: str) -> list[str]:
    os.makedirs(out_dir, exist_ok=True)
    maps = _maps()
    rasterise(svg_dir, out_dir, sorted({p.rel for t in maps.values() for p in t.pictures()} | {"hub/splash-hero"}))
    done = []

    def shot(name, placed, extra="", font_scale=1.0):
        path = os.path.join(out_dir, name + ".png")
        render(compose(placed, svg_dir, font_scale, extra=extra), path)
        done.append(path)

    # --- splash: the hero dropping in, each art's moment, and the last frame
    sp = maps["map-startupscreen.json"]
    off = {"nohc": 0, "kabc": 0, "bunc": 0, "noht": 0, "bunt": 0, "kabt": 0, "zilogo": 0}
    shot("splash-1-hero", [Placed(sp, decorate=(), alpha=dict(off))])
    shot("splash-2-noh", [Placed(sp, decorate=(), alpha=dict(off, mirepon=0, nohc=1, noht=1))])
    shot("splash-3-kabuki", [Placed(sp, decorate=(), alpha=dict(off, mirepon=0, kabc=1, noht=1, bunt=1))])
    shot("splash-4-bunraku", [Placed(sp, decorate=(), alpha=dict(off, mirepon=0, bunc=1, noht=1, bunt=1, kabt=1))])
    shot("splash-5-end", [Placed(sp, decorate=(), alpha=dict(off, mirepon=0, noht=1, bunt=1, kabt=1, zilogo=1))])

    # --- the rooms
    f_x = dict(zip([f"f{i}" for i in range(1, 10)], L.ROW_F_X))
    for key, (file, _, pieces, talk) in ROOMS.items():
        hero = hero_at(svg_dir, L.ROW_F_X[4], L.ROW_F)
        shot(f"hub-{key}-bare", hub_layers(maps, key, False), hero)
        # the hero at the back, middle and front rows, to judge depth against the furniture
        extra = "".join(hero_at(svg_dir, x, y) for x, y in ((L.ROW_B_X[1], L.ROW_B), (L.ROW_M_X[4], L.ROW_M),
                                                          (L.ROW_F_X[7], L.ROW_F)))
        shot(f"hub-{key}-furnished", hub_layers(maps, key, True), extra)
        # the longest explanation, in each language, with its speaker in place
        longest = max(talk.items(), key=lambda kv: max(len(kv[1].texten), len(kv[1].ghosttexten or "")))
        name, e = longest
        for lang in ("jp", "en"):
            ghost_line = e.ghosttext if lang == "jp" else e.ghosttexten
            hero_line = e.text if lang == "jp" else e.texten
            line, speaker = (ghost_line, e.ghostpos) if ghost_line and len(ghost_line) > len(hero_line) else (hero_line, e.heropos)
            x = f_x[speaker]
            who = {"home": ("みれるかぽん", "Mirelkapon"), "noh": ("ヨリ", "Yori"), "kabuki": ("サコニ", "Sakoni"),
                   "bunraku": ("リリモ", "Ririmo")}[key if speaker != e.heropos else "home"]
            ui_alpha = {"balloon": 1, "baltip": 1, "nametag": 1}
            placed = hub_layers(maps, key, True, ui_alpha=ui_alpha,
                                ui_texts={"lines": line, "name": who[0 if lang == "jp" else 1]}, english=lang == "en")
            placed[1].map.find("baltip")  # pointer at the speaker's x
            tip = placed[1].map.find("baltip")
            placed[1].alpha["baltip"] = 0
            tip_svg = (f'<image x="{x - tip.w / 2}" y="{tip.top}" width="{tip.w}" height="{tip.h}" '
                       f'xlink:href="GFX/hub/ui-baltip.png"/>')
            extra = hero_at(svg_dir, f_x[e.heropos], L.ROW_F, e.heroface == "left")
            if e.ghostpos:
                extra += ghost_at(f_x[e.ghostpos], L.ROW_F)
            shot(f"hub-{key}-talk-{lang}", placed, extra + tip_svg)
    # the purchase question at "m5"
    m5 = L.ROW_M_X[4]
    for lang, q in (("jp", "これを買おうかな？"), ("en", "Should I buy that?")):
        placed = hub_layers(maps, "home", True, ui_alpha={"balloon": 1, "baltip": 1, "nametag": 1, "btnyes": 1, "btnno": 1},
                            ui_texts={"lines": q, "name": "みれるかぽん" if lang == "jp" else "Mirelkapon"},
                            english=lang == "en")
        tip = placed[1].map.find("baltip")
        placed[1].alpha["baltip"] = 0
        tip_svg = (f'<image x="{m5 - tip.w / 2}" y="{tip.top}" width="{tip.w}" height="{tip.h}" '
                   f'xlink:href="GFX/hub/ui-baltip.png"/>')
        shot(f"hub-buy-{lang}", placed, hero_at(svg_dir, m5, L.ROW_M) + tip_svg)

    # --- the menus over the hub and its panel
    def over(room_key, *menus, english=False, font_scale=1.0, name=""):
        placed = hub_layers(maps, room_key, True)
        placed.append(Placed(maps["map-menu-basepanel.json"], decorate=()))
        for mp, kw in menus:
            placed.append(Placed(maps[mp], english=english, **kw))
        shot(name, placed, hero_at(svg_dir, L.ROW_F_X[4], L.ROW_F), font_scale)

    over("home", ("map-menu-main-jp.json", {}), name="menu-main-jp")
    over("home", ("map-menu-main-en.json", {}), name="menu-main-en")
    over("home", ("map-menu-main-en.json", {}), name="menu-main-en-tablet", font_scale=0.65)
    for lang in ("jp", "en"):
        over("home", ("map-back.json", {}), ("map-menu-arts.json", {}), english=lang == "en", name=f"menu-arts-{lang}")
        over("kabuki", ("map-back.json", {}), ("map-menu-modules.json", {}), english=lang == "en",
             name=f"menu-modules-{lang}")
    over("noh", ("map-back.json", {}), ("map-menu-modules.json", {"alpha": {"learn": 0, "show": 1}}), english=True,
         name="menu-modules-pressed")
    return done
