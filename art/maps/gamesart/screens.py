"""The screens to look at: the three games menus over the hub, both games' start and results
screens in both languages, and moments of each game with its characters, dots and marks in
place, plus the widest and tallest phones' views of each game to see the backgrounds bleed."""

from __future__ import annotations

import os

from hubart import layout as HL
from hubart.maps import all_maps as hub_maps
from hubart.preview import Placed, compose, rasterise, render
from hubart.screens import hero_at, hub_layers

from . import layout as L
from .figures import figure
from .maps import all_maps

TALL = (0, -150, 750, 1634)      # a 19.5:9 phone
WIDE = (-130, 0, 1010, 1334)     # a 4:3 tablet


def _image(pic: str, x, y, w, h, alpha=1.0) -> str:
    return (f'<image x="{x - w / 2:.1f}" y="{y - h / 2:.1f}" width="{w}" height="{h}" opacity="{alpha}" '
            f'xlink:href="GFX/{pic}.png"/>')


def render_all(out_dir: str, svg_dir: str) -> list[str]:
    """`svg_dir` holds our pictures and those of the hub and the shared screen frames."""
    os.makedirs(out_dir, exist_ok=True)
    hubs = {t.file: t for t in hub_maps()}
    games = {t.file: t for t in all_maps()}
    rasterise(svg_dir, out_dir, sorted({p.rel for t in hubs.values() for p in t.pictures()} | {"hub/splash-hero"}))
    rasterise(svg_dir, out_dir, sorted({p.rel for t in games.values() for p in t.pictures()}
                                       | {"Game5/maru", "Game5/batsu", "Game5/dotki", "Game5/dotsu"}
                                       | {f"Game6/{n}" for n in ("dot-head", "dot-rhand", "dot-body", "dot-lhand",
                                                                 "dot-lfoot", "dot-rfoot")}))
    done = []

    def shot(name, placed, extra="", view=None):
        path = os.path.join(out_dir, name + ".png")
        render(compose(placed, svg_dir, extra=extra, view=view), path)
        done.append(path)

    # --- the games menus over the hub, in the art's room
    for file, room in (("map-menu-gamesnoh.json", "noh"), ("map-menu-gameskabuki.json", "kabuki"),
                       ("map-menu-gamesbunraku.json", "bunraku")):
        for lang in ("jp", "en"):
            placed = hub_layers(hubs, room, True)
            placed += [Placed(hubs["map-menu-basepanel.json"], decorate=()), Placed(hubs["map-back.json"]),
                       Placed(games[file], english=lang == "en")]
            shot(f"{file[4:-5]}-{lang}", placed, hero_at(None, HL.ROW_F_X[4], HL.ROW_F))

    # --- start and results screens
    for n in (5, 6):
        for lang in ("jp", "en"):
            shot(f"game{n}-start-{lang}", [Placed(games[f"map-game{n}-start.json"], english=lang == "en")])
            words = {"jp": {"title": "もう少しです。", "text": "当たった数: 23\n 外れた数: 6"},
                     "en": {"title": "You did so-so...", "text": "Hits: 23\n Misses: 6"}}[lang]
            shot(f"game{n}-res-{lang}", [Placed(games[f"map-game{n}-res.json"], english=lang == "en",
                                                texts=dict(words, money="10"))])
        shot(f"game{n}-start-tall", [Placed(games[f"map-game{n}-start.json"])], view=TALL)

    # --- the tsuke game: curtain shut; then mid-fight with dots, a strike and a mark
    ui = games["map-game5-ui.json"]
    hidden = {"hitc": 0, "hitr": 0, "hitl": 0, "ki2r": 0, "ki2l": 0, "ki3lr": 0}
    hero = figure("hero-l", "sukeroku", "idle", 0, L.PERFORMER_X, L.STAGE_FLOOR, flip=True, uid="h")
    shot("game5-ui-closed", [Placed(ui, alpha=hidden, before={"stage": hero})])
    cast = (figure("enemy1", "namazu", "tsuke-fight", 3.2, L.OPPONENT_X, L.STAGE_FLOOR, uid="e")
            + figure("hero-l", "sukeroku", "tsuke-fight", 3.2, L.PERFORMER_X, L.STAGE_FLOOR, flip=True, uid="h"))
    zx, zy, _ = L.ZONE
    speed = (L.DOT_START_X - zx) / 4000
    dots = "".join(_image(f"Game5/{k}", zx + speed * ms, zy, L.DOT5, L.DOT5)
                   for k, ms in (("dotsu", 120), ("dotsu", 620), ("dotki", 1400), ("dotsu", 2100), ("dotsu", 2350)))
    mark = _image("Game5/maru", zx, zy - 120, L.MARK, L.MARK, 0.6)
    strike = dict(hidden, ki1l=0, ki2l=1, hitl=1, maku=0)
    shot("game5-ui-fight", [Placed(ui, alpha=strike, before={"stage": cast})], dots + mark)
    curtain = dict(hidden)
    open_cast = figure("hero-l", "sukeroku", "tsuke-open", 6.5, L.PERFORMER_X, L.STAGE_FLOOR, flip=True, uid="h")
    half = [Placed(ui, alpha=dict(curtain, maku=0), before={"stage": open_cast})]
    maku = ui.find("maku")
    half_open = _image("games/tsuke-curtain", maku.cx + (L.CURTAIN_OPEN_X - maku.cx) * 0.45, maku.cy, maku.w, maku.h)
    ki = dict(hidden, ki1l=0, ki1r=0, ki3lr=1, hitc=1)
    half[0].alpha.update(ki)
    shot("game5-ui-opening", half, half_open + _image("Game5/batsu", zx, zy - 60, L.MARK, L.MARK, 0.8))
    shot("game5-ui-wide", [Placed(ui, alpha=dict(hidden, maku=0), before={"stage": cast})], dots, view=WIDE)
    shot("game5-ui-tall", [Placed(ui, alpha=hidden, before={"stage": cast})], dots, view=TALL)

    # --- the puppet game: everyone in, dots on the lane
    ui6 = games["map-game6-ui.json"]
    at = {o.name: (o.cx, o.cy) for _, o in ui6.objects()}
    team = "".join(figure(f, "right", "idle", 0.3, *at[m], uid=f)
                   for f, m in (("bunrakuashi", "ashipos"), ("bunrakuhidari", "hidaripos"), ("bunrakuomo", "omopos")))
    team += figure("bunrakudoll", "right", "idle", 0.3, *at["puppetpos"], overlay="larm4", uid="p")
    hx, hy, _ = L.HITBOX
    speed6 = (L.ORIGIN_X - L.TARGET_X) / 4000
    dots6 = "".join(_image(f"Game6/{p}", L.ORIGIN_X - speed6 * ms, hy, L.DOT6, L.DOT6)
                    for p, ms in (("dot-lhand", 3700), ("dot-head", 2600), ("dot-rfoot", 1900), ("dot-body", 900)))
    shot("game6-ui-all", [Placed(ui6, before={"stage": team})], dots6 + _image("Game5/maru", hx, hy - 150, L.MARK, L.MARK, 0.7))
    alone = figure("bunrakuomo", "right", "idle", 0, *at["omopos"], uid="o") + \
        figure("bunrakudoll", "right", "idle", 0, *at["puppetpos"], overlay="rarm2", uid="p")
    shot("game6-ui-start", [Placed(ui6, alpha={"larm": 0, "lfoot": 0, "rfoot": 0}, before={"stage": alone})])
    shot("game6-ui-wide", [Placed(ui6, before={"stage": team})], dots6, view=WIDE)
    return done
