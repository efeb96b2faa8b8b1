"""The screens to look at, on the shapes of several devices: the about screen in both
languages; the venue map as it opens, dragged to each of its edges, with a category hidden,
with the info sheet up for the venues with the longest texts, and with the list panel and its
legend.

Each picture shows the whole window of the device in content units: a 16:9 phone shows the
750 x 1334 content area, taller phones show more above and below it, a 4:3 tablet more beside
it.
"""

from __future__ import annotations

import os

from hubart.preview import Placed, compose, rasterise, render
from hubart.tiled import TiledMap

from . import geo as G
from . import layout as L
from .maps import all_maps
from .venues import by_marker

# name: (device width, height in pixels)
DEVICES = {"phone16x9": (750, 1334), "phone1125x2436": (1125, 2436), "tablet1536x2048": (1536, 2048),
           "phone21x9": (1080, 2520)}
START = (-82, 855)              # where the screen puts the big map's centre when it opens
PANEL_NAMES = {"panel", "filter", "hide"}
PANEL_LAYERS = ("info", "list", "filter")
PANEL_OBJECT_LAYERS = ("listpanel", "listbuttons")


def window(device: str) -> tuple[float, float, float, float]:
    """The device's window in content units: x0, y0, width, height."""
    dw, dh = DEVICES[device]
    k = min(dw / L.W, dh / L.H)
    w, h = dw / k, dh / k
    return (L.W - w) / 2, (L.H - h) / 2, w, h


def font_scale(device: str) -> float:
    dw, dh = DEVICES[device]
    return 1.0 if dw / dh < 0.59 else 0.65


def split_panel(t: TiledMap) -> tuple[TiledMap, TiledMap]:
    """The controls map without the list panel, and the list panel alone (a group of its own)."""
    controls = TiledMap(t.file, t.width, t.height)
    panel = TiledMap(t.file, t.width, t.height)
    for lay in t.layers:
        if lay.name in PANEL_LAYERS:
            panel.layers.append(lay)
            continue
        keep = [o for o in lay.objects if o.name not in PANEL_NAMES]
        moved = [o for o in lay.objects if o.name in PANEL_NAMES]
        c = controls.layer(lay.name, props=lay.props, visible=lay.visible, opacity=lay.opacity)
        c.objects = keep
        if moved:
            p = panel.layer(lay.name, props=lay.props, visible=lay.visible, opacity=lay.opacity)
            p.objects = moved
    # the panel's own objects lie behind its layers
    panel.layers.sort(key=lambda lay: PANEL_LAYERS.index(lay.name) + 2 if lay.name in PANEL_LAYERS
                      else PANEL_OBJECT_LAYERS.index(lay.name))
    return controls, panel


def clamp(cx, cy, device):
    """The big map's centre held so that no edge of it comes inside the window, in the order
    the screen tests the edges."""
    x0, y0, w, h = window(device)
    hw, hh = G.W / 2, G.H / 2
    if cx - hw > x0:
        cx = x0 - 1 + hw
    if cx + hw < x0 + w:
        cx = x0 + w + 1 - hw
    if cy - hh > y0:
        cy = y0 - 1 + hh
    if cy + hh < y0 + h:
        cy = y0 + h - hh
    return cx, cy


def render_all(out_dir: str, svg_dir: str) -> list[str]:
    os.makedirs(out_dir, exist_ok=True)
    maps = {t.file: t for t in all_maps()}
    names = sorted({p.rel for t in maps.values() for p in t.pictures()})
    rasterise(svg_dir, out_dir, names)
    done = []
    controls, panel = split_panel(maps["map-map-main.json"])

    def shot(name, device, placed, english=False):
        x0, y0, w, h = window(device)
        for p in placed:
            p.dx -= x0
            p.dy -= y0
            p.english = english
        path = os.path.join(out_dir, f"{name}-{device}.png")
        render(compose(placed, svg_dir, font_scale(device), w=round(w), h=round(h)), path)
        done.append(path)

    def venue_screen(centre, device, sheet=None, panel_up=False, legend=False, dim=(), english=False):
        cx, cy = centre
        alpha = {}
        for prefix in dim:
            for marker in by_marker():
                if marker.startswith(prefix):
                    alpha[marker] = 0
        placed = [Placed(maps["map-map-bigmap.json"], cx - G.W / 2, cy - G.H / 2, alpha=alpha)]
        toggles = {f"{k}b": 0.5 for k, p in (("noh", "nb"), ("kabuki", "kb"), ("bunraku", "bb")) if p in dim}
        placed.append(Placed(controls, alpha=dict(toggles, **{f"t{k}": v for k, v in toggles.items()})))
        placed.append(Placed(maps["map-back2.json"]))
        texts = {}
        if sheet:
            v = by_marker()[sheet]
            texts = {"title": v.nameen if english else v.namejp, "info": v.descen if english else v.descjp,
                     "address": v.addren if english else v.addrjp, "link": v.link}
        placed.append(Placed(maps["map-map-info.json"], 0, 0 if sheet else L.SHEET_DOWN, texts=texts))
        if panel_up:
            shown = panel
            if legend:
                shown = TiledMap(panel.file, panel.width, panel.height)
                for lay in panel.layers:
                    c = shown.layer(lay.name, props=lay.props, visible=True if lay.name == "filter" else lay.visible,
                                    opacity=0 if lay.name == "info" else lay.opacity)
                    c.objects = lay.objects
            placed.append(Placed(shown, 0, 0))
        return placed

    # the whole big map with its pins and names, in each language
    for lang in ("jp", "en"):
        path = os.path.join(out_dir, f"venue-whole-{lang}.png")
        whole = [Placed(maps["map-map-bigmap.json"], english=lang == "en")]
        render(compose(whole, svg_dir, 1.0, w=G.W, h=G.H), path)
        done.append(path)
    for device in DEVICES:
        for lang in ("jp", "en"):
            shot(f"about-{lang}", device, [Placed(maps["map-about.json"])], english=lang == "en")
        shot("venue-start", device, venue_screen(START, device))
        shot("venue-start-en", device, venue_screen(START, device, english=True), english=True)
        far = 10000
        for edge, (cx, cy) in {"left": (far, START[1]), "right": (-far, START[1]), "top": (START[0], far),
                               "bottom": (START[0], -far), "topleft": (far, far),
                               "bottomright": (-far, -far)}.items():
            shot(f"venue-edge-{edge}", device, venue_screen(clamp(cx, cy, device), device))
    for device in ("phone16x9", "phone1125x2436"):
        kansai = clamp(START[0] + 800, START[1] - 120, device)
        shot("venue-kansai", device, venue_screen(kansai, device))
        shot("venue-kansai-en", device, venue_screen(kansai, device, english=True), english=True)
        shot("venue-dim-kabuki", device, venue_screen(START, device, dim=("kb",)))
        for marker in ("kb8", "kb7", "nb4", "bb2"):
            for lang in ("jp", "en"):
                shot(f"venue-sheet-{marker}-{lang}", device,
                     venue_screen(START, device, sheet=marker, english=lang == "en"), english=lang == "en")
        shot("venue-list", device, venue_screen(START, device, panel_up=True))
        shot("venue-list-en", device, venue_screen(START, device, panel_up=True, english=True), english=True)
        shot("venue-legend", device, venue_screen(START, device, panel_up=True, legend=True))
    return done
