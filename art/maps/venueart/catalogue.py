"""Every picture of the about screen and the venue map, by name."""

from __future__ import annotations

import functools

from hubart.svg import Svg

from . import draw_map as D
from . import draw_ui as U


@functools.lru_cache(maxsize=1)
def catalogue() -> dict[str, Svg]:
    from .maps import LEGEND_ROW, about_layout, placed_names
    out: dict[str, Svg] = {}
    whole = D.bigmap([(p.name.kind, p.plate, p.name.inset) for p in placed_names()])
    for i, box in enumerate(D.tile_boxes(), 1):
        out[f"venue-map-{i}"] = D.Tile(whole, box)
    for art in ("noh", "kabuki", "bunraku"):
        out[f"venue-pin-{art}"] = D.pin(art)
        out[f"venue-chip-{art}"] = U.chip(art)
        out[f"venue-head-{art}"] = U.list_heading(art)
    out["venue-bar"] = U.top_bar("劇場マップ", "Theatre Map")
    out["venue-controls"] = U.controls_bar()
    out["venue-showlist"] = U.list_button()
    out["venue-close"] = U.round_button("close")
    out["venue-help"] = U.round_button("help", fill="#2f4b7c")
    out["venue-sheet"] = U.sheet()
    out["venue-panel"] = U.panel()
    out["venue-legend"] = U.legend_card(LEGEND_ROW)
    out["about-bar"] = U.top_bar("アプリについて", "About")
    out["about-bg"] = U.about_bg([(top, bottom) for top, _, bottom in about_layout()])
    for kind in ("hero", "noh", "kabuki", "bunraku", "play", "room", "map"):
        out[f"about-icon-{kind}"] = U.about_icon(kind)
    out["about-replay"] = U.replay_button()
    return out
