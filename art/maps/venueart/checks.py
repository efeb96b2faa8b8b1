"""Checks of the about screen's and the venue map's sources that the game's loader cannot make:
every text fits its box in both languages (the venues' texts in the info sheet), nothing read
is smaller than the game allows, the links are plain https addresses, every pin stands on its
place inside the map and clear of the other pins, and every place name stands clear of the
pins and inside what can be seen."""

from __future__ import annotations

import math
import re
from urllib.parse import unquote, urlparse

from hubart import textfit

from . import geo as G
from . import layout as L
from .draw_map import PIN_H, PIN_W
from .maps import PlacedName, pin_box, pin_tip, placed_names
from .venues import MAP_SERVICE, VENUES

SAFETY = 0.95      # our measure has no kerning and may break a little differently from ICU
MIN_SIZE = 22      # nothing a player reads is smaller
DECORATED = ("button", "text")
JAPANESE = re.compile(r"[\u3040-\u30ff\u4e00-\u9fff]")
# The info sheet's boxes: (label, size, box, most lines) for each venue property it shows.
SHEET = {"namejp": ("title", L.SHEET_TITLE_SIZE, L.SHEET_TITLE, 2), "nameen": ("title", L.SHEET_TITLE_SIZE, L.SHEET_TITLE, 2),
         "descjp": ("info", L.SHEET_INFO_SIZE, L.SHEET_INFO, None), "descen": ("info", L.SHEET_INFO_SIZE, L.SHEET_INFO, None),
         "addrjp": ("address", L.SHEET_ROW_SIZE, None, 2), "addren": ("address", L.SHEET_ROW_SIZE, None, 2),
         "link": ("link", L.SHEET_ROW_SIZE, None, 1)}     # no line break inside a web address


def fits(text: str, size: float, w: float, h: float | None, max_lines: int | None) -> str | None:
    lines = textfit.wrap(text, size, w * SAFETY)
    if max_lines is not None and len(lines) > max_lines:
        return f"{text!r} needs {len(lines)} lines, {max_lines} fit"
    if h is not None and len(lines) * size * textfit.LINE_HEIGHT > h + size * 0.5:
        return f"{text!r} is {len(lines) * size * textfit.LINE_HEIGHT:.0f} high in a box {h:.0f} high"
    return None


def overlap(a, b, margin=0.0) -> bool:
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw + margin and bx < ax + aw + margin and ay < by + bh + margin and by < ay + ah + margin


def run(maps) -> list[str]:
    problems: list[str] = []
    by_file = {t.file: t for t in maps}
    problems += check_labels(maps)
    problems += check_venues(by_file["map-map-info.json"])
    problems += check_pins()
    problems += check_names(placed_names())
    problems += check_frame()
    return problems


def check_labels(maps) -> list[str]:
    out = []
    for t in maps:
        names = [o.name for _, o in t.objects()]
        for n in set(names):
            if names.count(n) > 1:
                out.append(f"{t.file}: {names.count(n)} objects are named {n!r}")
        for lay, o in t.objects():
            where = f"{t.file}: {o.name!r}"
            if o.type not in DECORATED:
                continue
            if "text" not in o.props:
                out.append(f"{where} would show 'no text entered...'")
                continue
            texts = [o.props[k] for k in ("text", "texten") if o.props.get(k)]
            if o.type == "button":
                size = float(o.props.get("textsize", 36))
                if texts and size * 0.65 < MIN_SIZE - 3:
                    out.append(f"{where}: its label is {size * 0.65:.1f} on a tablet")
                for s in texts:
                    w = textfit.width(s, size)
                    if w > o.w * 8 / 9 * SAFETY:
                        out.append(f"{where}: {s!r} is {w:.0f} wide, the button wraps at {o.w * 8 / 9:.0f}")
            else:
                size = float(o.props.get("fsize", 36))
                if size < MIN_SIZE:
                    out.append(f"{where}: font size {size}")
                if o.name in ("title", "info", "address", "link"):
                    continue          # filled from the venues, checked below
                one_line = not o.name.startswith(("desc", "note"))
                for s in texts:
                    p = fits(s, size, o.w, o.h, 1 if one_line else None)
                    if p:
                        out.append(f"{where}: {p}")
    return out


def check_venues(sheet) -> list[str]:
    out = []
    for v in VENUES:
        where = f"venue {v.marker}"
        props = {"namejp": v.namejp, "nameen": v.nameen, "descjp": v.descjp, "descen": v.descen,
                 "addrjp": v.addrjp, "addren": v.addren, "gmaps": v.gmaps, "link": v.link}
        for key, text in props.items():
            if not text.strip():
                out.append(f"{where}: {key} is empty")
        for key in ("namejp", "descjp", "addrjp"):
            if not JAPANESE.search(props[key]):
                out.append(f"{where}: {key} has no Japanese")
        for key in ("nameen", "descen", "addren", "link", "gmaps"):
            if JAPANESE.search(props[key]):
                out.append(f"{where}: {key} is not in English or not encoded")
        for key in ("link", "gmaps"):
            u = urlparse(props[key])
            if u.scheme != "https" or not u.netloc or " " in props[key]:
                out.append(f"{where}: {key} {props[key]!r} is no plain https address")
        if not v.gmaps.startswith(MAP_SERVICE) or v.plain not in unquote(v.gmaps):
            out.append(f"{where}: gmaps does not search for the venue's name")
        for key, (label, size, box, most) in SHEET.items():
            o = sheet.find(label)
            p = fits(props[key], size, o.w, o.h if box else None, most)
            if p:
                out.append(f"{where} {key}: {p}")
    return out


def check_pins() -> list[str]:
    out = []
    boxes = {v.marker: pin_box(v.marker) for v in VENUES}
    for v in VENUES:
        x, y, w, h = boxes[v.marker]
        where = f"pin {v.marker}"
        if x < G.SAFE_SIDE or x + w > G.W - G.SAFE_SIDE or y < G.SAFE_TOP or y + h > G.H - G.SAFE_BOTTOM:
            out.append(f"{where} lies where the bars or the map's edge hide it: {boxes[v.marker]}")
        tx, ty = pin_tip(v.marker)
        if v.inset:
            inset = G.INSETS[v.inset]
            for px, py in ((tx, ty), (x, y + 30), (x + w, y + 30), (tx, y)):
                if not inset.contains(px, py, 4):
                    out.append(f"{where} sticks out of its inset {v.inset}")
                    break
            lat, lon = inset.geo(tx, ty)
        else:
            for inset in G.INSETS.values():
                if overlap(boxes[v.marker], inset.box):
                    out.append(f"{where} is under the inset {inset.key}")
            lat, lon = G.main_geo(tx, ty)
        if abs(lat - v.lat) > 1e-6 or abs(lon - v.lon) > 1e-6:
            out.append(f"{where} does not point at its place")
    # heads must not touch: the head is a circle in the pin's upper part
    heads = {m: (b[0] + PIN_W / 2, b[1] + 32) for m, b in boxes.items()}
    markers = sorted(heads)
    for i, a in enumerate(markers):
        for b in markers[i + 1:]:
            if math.dist(heads[a], heads[b]) < 58:
                out.append(f"pins {a} and {b} cover each other")
    return out


def check_names(names: list[PlacedName]) -> list[str]:
    out = []
    pins = [pin_box(v.marker) for v in VENUES]
    rings = []
    for inset in G.INSETS.values():
        x, y = G.INSETS[inset.parent].xy(*inset.centre) if inset.parent else G.main_xy(*inset.centre)
        r = inset.ring + 4
        rings.append((inset.key, (x - r, y - r, 2 * r, 2 * r)))
    for i, p in enumerate(names):
        where = f"label {p.name.jp!r}"
        x, y, w, h = p.plate
        if x < G.SAFE_SIDE or x + w > G.W - G.SAFE_SIDE or y < G.SAFE_TOP or y + h > G.H - G.SAFE_BOTTOM:
            out.append(f"{where} lies where the bars or the map's edge hide it")
        if p.name.kind == "title":
            continue
        for b in pins:
            if overlap(p.plate, b, -2):
                out.append(f"{where} covers a pin")
                break
        for key, b in rings:
            if overlap(p.plate, b):
                out.append(f"{where} covers the ring of {key}")
        for q in names[i + 1:]:
            if q.name.kind != "title" and overlap(p.plate, q.plate, 2):
                out.append(f"{where} and {q.name.jp!r} overlap")
        if p.name.inset:
            inset = G.INSETS[p.name.inset]
            ax, ay, aw, ah = inset.area
            if x < ax + 2 or y < ay + 2 or x + w > ax + aw - 2 or y + h > ay + ah - 2:
                out.append(f"{where} sticks out of its inset")
        else:
            for inset in G.INSETS.values():
                if overlap(p.plate, inset.box, 4):
                    out.append(f"{where} is under the inset {inset.key}")
    return out


def check_frame() -> list[str]:
    out = []
    # the map must cover the tallest and the widest window it is shown in
    if G.H < L.H + 2 * 208 or G.W < L.W + 2 * 125:
        out.append(f"the big map ({G.W} x {G.H}) is smaller than some windows")
    if G.W % G.TILE[0] or G.H % G.TILE[1]:
        out.append("the big map is no whole number of tiles")
    keys = list(G.INSETS)
    for i, a in enumerate(keys):
        for b in keys[i + 1:]:
            if overlap(G.INSETS[a].box, G.INSETS[b].box, 8):
                out.append(f"the insets {a} and {b} overlap")
    from .draw_map import island_rings, on_land
    rings = island_rings()
    for inset in G.INSETS.values():
        x, y, w, h = inset.box
        covered = [(px, py) for px in range(int(x), int(x + w) + 1, 10) for py in range(int(y), int(y + h) + 1, 10)
                   if (not inset.round or math.hypot(px - x - w / 2, py - y - h / 2) <= w / 2) and on_land(px, py, rings)]
        if covered:
            out.append(f"the inset {inset.key} covers land at {covered[0]}")
        if y < G.SAFE_TOP or y + h > G.H - G.SAFE_BOTTOM or x < G.SAFE_SIDE or x + w > G.W - G.SAFE_SIDE:
            out.append(f"the inset {inset.key} reaches where the bars or the map's edge hide it")
    # the sheet and the panel are out of sight when down, on the tallest phones
    if L.SHEET_TOP + L.SHEET_DOWN < L.H + 208 or L.PANEL_TOP + L.PANEL_DOWN < L.H + 208:
        out.append("the sheet or the panel peeks out when it is down")
    return out
