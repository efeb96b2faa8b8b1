"""Checks of the written maps that the game's loader cannot make: labels fit their boxes in
both languages and are large enough to read, every stage keeps its content box centred on
the screen's centre whatever moves in it, its pictures cover everything a camera shows,
its markers stand where they can be seen, the curtains close over the whole view and open
out of it, the spectators stand on their home positions."""

from __future__ import annotations

from hubart import textfit
from hubart.checks import SAFETY, _fits_button, _fits_text

from . import geometry as G

DECORATED = {"map-stageui.json", "map-introui.json", "map-stageuiqa.json", "map-menu-noh.json",
             "map-menu-kabuki.json", "map-menu-bunraku.json", "map-res-les.json", "map-res-quiz.json"}
LISTS = {"map-menu-noh.json", "map-menu-kabuki.json", "map-menu-bunraku.json"}
MIN_SIZE = 22
CURTAINED = {"map-kabukistage.json", "map-bunrakustage.json"}
QUIZ = {"map-nohstageqa.json", "map-kabukistageqa.json", "map-bunrakustageqa.json"}


def _labels(t, problems):
    for _, o in t.objects():
        where = f"{t.file}: {o.name!r}"
        if o.type not in ("button", "text"):
            continue
        if "text" not in o.props:
            problems.append(f"{where} would show 'no text entered...'")
        size = float(o.props.get("textsize" if o.type == "button" else "fsize", 36))
        if size < MIN_SIZE:
            problems.append(f"{where}: its label is {size:g} large, below {MIN_SIZE}")
        for key in ("text", "text-en", "texten"):
            words = o.props.get(key)
            if not words:
                continue
            if t.file in LISTS and o.type == "button":
                for line in str(words).split("\n"):
                    w = textfit.width(line, size)
                    if w > G.LIST_TEXT_W * SAFETY:
                        problems.append(f"{where} {key}: {line!r} is {w:.0f} wide, more than the "
                                        f"{G.LIST_TEXT_W} between the number and the tick")
                if str(words).count("\n") > 1:
                    problems.append(f"{where} {key}: more than two lines")
            elif o.type == "button":
                p = _fits_button(o, str(words))
                if p:
                    problems.append(f"{t.file}: {p}")
            else:
                p = _fits_text(o, str(words), max_lines=2)
                if p:
                    problems.append(f"{t.file}: {p}")


def _content_box(t):
    """The box the loader's objects cover, as the map's content box is computed: every
    object that is not hidden counts, transparent or not."""
    xs0, ys0, xs1, ys1 = [], [], [], []
    for _, o in t.objects():
        if not o.visible:
            continue
        xs0.append(o.left)
        ys0.append(o.top)
        xs1.append(o.right)
        ys1.append(o.bottom)
    return min(xs0), min(ys0), max(xs1), max(ys1)


def _stage(t, problems):
    f = t.find("frame")
    if f is None:
        problems.append(f"{t.file}: no 'frame' to pin its content box")
        return
    x0, y0, x1, y1 = _content_box(t)
    if (x0, y0, x1, y1) != (f.left, f.top, f.right, f.bottom):
        problems.append(f"{t.file}: something reaches out of the frame: {x0, y0, x1, y1}")
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    if (round(cx, 2), round(cy, 2)) != (G.CENTRE_X, G.CENTRE_Y):
        problems.append(f"{t.file}: its content box is centred on {cx, cy}, not on the screen's centre")
    back = t.find("stage")
    if back is None or back.left > G.VIEW_X[0] or back.right < G.VIEW_X[1] or back.top > G.VIEW_Y[0] \
            or back.bottom < G.VIEW_Y[1]:
        problems.append(f"{t.file}: its backdrop does not cover everything the cameras show")
    for _, o in t.objects():
        if o.type != "marker":
            continue
        if o.visible or o.pic:
            problems.append(f"{t.file}: marker {o.name!r} can be seen")
        if not (G.VIEW_X[0] < o.cx < G.VIEW_X[1] and 0 < o.cy < G.H):
            problems.append(f"{t.file}: marker {o.name!r} at {o.cx, o.cy} lies where no camera shows it")
        if "charscaling" not in o.props:
            problems.append(f"{t.file}: marker {o.name!r} has no charscaling")
    maku = t.find("maku")
    if t.file in CURTAINED:
        if maku is None:
            problems.append(f"{t.file}: no curtain 'maku'")
        else:
            if maku.cx != 0:
                problems.append(f"{t.file}: the curtain stands at x {maku.cx}, not where makuClose puts it (0)")
            if maku.left > G.VIEW_X[0] or maku.right < G.VIEW_X[1]:
                problems.append(f"{t.file}: the closed curtain leaves part of the view open")
            open_left = G.CURTAIN_OPEN_X - maku.w / 2 * G.CURTAIN_OPEN_SCALE
            if open_left < G.VIEW_X[1]:
                problems.append(f"{t.file}: the open curtain still shows at x {open_left}")
            reach = (-maku.w / 2, G.CURTAIN_OPEN_X + maku.w / 2 * G.CURTAIN_OPEN_SCALE)
            if reach[0] < f.left or reach[1] > f.right:
                problems.append(f"{t.file}: the curtain's way {reach} leaves the frame")
    elif maku is not None:
        problems.append(f"{t.file}: a curtain that no scene works")
    if t.file in QUIZ:
        for name, (x, y) in G.SPECTATORS.items():
            o = t.find(name)
            if o is None or not o.pic:
                problems.append(f"{t.file}: no spectator {name!r}")
                continue
            if (o.cx, o.cy) != (x, y):
                problems.append(f"{t.file}: {name!r} stands at {o.cx, o.cy}, not at its home {x, y}")
            if G.SPECTATOR_EXIT_X - o.w / 2 < f.left:
                problems.append(f"{t.file}: {name!r} walks out of the frame when it leaves")


def run(maps) -> list[str]:
    problems: list[str] = []
    for t in maps:
        names = [o.name for _, o in t.objects()]
        for n in sorted(set(names)):
            if names.count(n) > 1:
                problems.append(f"{t.file}: {names.count(n)} objects are named {n!r}")
        if t.file in DECORATED:
            _labels(t, problems)
        if t.file.endswith(("stage.json", "stageqa.json")):
            _stage(t, problems)
    return problems
