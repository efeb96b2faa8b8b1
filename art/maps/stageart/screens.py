"""Previews to look at while drawing: every stage at the three camera positions with stand-in
figures on its markers, the controls over the stages, the lists and the results, on the
750 x 1334 screen and on the wider and taller windows the bleed is for.

The game's own renderer, with the real characters, draws the same screens in the build's
`stage_previews` (tools/stageshots)."""

from __future__ import annotations

import os

from hubart.preview import Placed, compose, rasterise, render

from . import geometry as G

# Windows, as the content area letterboxed into them shows it: x0, y0, w, h in content units.
PHONE = (0, 0, G.W, G.H)
TALL = (0, -(G.W * 2436 / 1125 - G.H) / 2, G.W, G.W * 2436 / 1125)         # 1125 x 2436
WIDE = (-(G.H * 1536 / 2048 - G.W) / 2, 0, G.H * 1536 / 2048, G.H)         # 1536 x 2048
WINDOWS = {"": PHONE, "-tall": TALL, "-wide": WIDE}


def figure(x, y, scale=1.0, color="#f7eed8", label=""):
    """A stand-in figure as tall as the hero (262 units), feet at (x, y)."""
    h = 262 * scale
    w = 120 * scale
    head = h * 0.42
    body = (f'<ellipse cx="{x}" cy="{y - 4}" rx="{w * 0.45}" ry="{8 * scale}" fill="#3e2418" opacity="0.15"/>'
            f'<rect x="{x - w * 0.36}" y="{y - h * 0.6}" width="{w * 0.72}" height="{h * 0.58}" rx="{w * 0.2}" '
            f'fill="{color}" stroke="#3e2418" stroke-width="3"/>'
            f'<circle cx="{x}" cy="{y - h + head / 2}" r="{head / 2}" fill="#fde2c6" stroke="#3e2418" stroke-width="3"/>')
    if label:
        body += (f'<text x="{x}" y="{y - h * 0.3}" font-size="22" font-family="sans-serif" text-anchor="middle" '
                 f'fill="#3e2418">{label}</text>')
    return body


def stage_layers(t, dx: float, figures: dict[str, list[str]], alpha: dict | None = None) -> str:
    """A stage map drawn as the game draws it, its camera moved by dx: each layer's pictures
    in the order of their bottom edges, then the figures that stand in that layer."""
    alpha = alpha or {}
    out = []
    for lay in t.layers:
        for o in sorted(lay.objects, key=lambda o: o.bottom):
            a = alpha.get(o.name, float(o.props.get("alpha", 1)) if o.visible else 0)
            if o.pic and a > 0:
                out.append(f'<image x="{o.left + dx:.2f}" y="{o.top:.2f}" width="{o.w:.2f}" height="{o.h:.2f}" '
                           f'preserveAspectRatio="none" opacity="{a}" xlink:href="{o.pic.path}"/>')
        out.extend(figures.get(lay.name, []))
    return "\n".join(out)


def with_stage(svg_text: str, stage: str) -> str:
    """Puts a stage drawing under everything a composed screen holds."""
    mark = 'fill="#202020"/>'
    i = svg_text.index(mark) + len(mark)
    return svg_text[:i] + stage + svg_text[i:]


def view_svg(svg_text: str, box) -> str:
    """The composed screen seen through another window: a wider or taller viewBox."""
    x0, y0, w, h = box
    head = f'width="{G.W}" height="{G.H}" viewBox="0 0 {G.W} {G.H}"><rect width="{G.W}" height="{G.H}" fill="#202020"/>'
    new = (f'width="{round(w)}" height="{round(h)}" viewBox="{x0:.1f} {y0:.1f} {w:.1f} {h:.1f}">'
           f'<rect x="{x0:.1f}" y="{y0:.1f}" width="{w:.1f}" height="{h:.1f}" fill="#202020"/>')
    if head not in svg_text:
        raise ValueError("the composed screen does not start as expected")
    out = svg_text.replace(head, new, 1)
    # the content area's edge, to judge what lies outside it
    return out.replace("</svg>", f'<rect x="0" y="0" width="{G.W}" height="{G.H}" fill="none" stroke="#ff00ff" '
                                 f'stroke-width="2" stroke-dasharray="12 8" opacity="0.7"/></svg>')


class Shots:
    def __init__(self, out_dir: str, svg_dir: str):
        self.out_dir, self.svg_dir = out_dir, svg_dir
        self.done: list[str] = []
        os.makedirs(out_dir, exist_ok=True)

    def prepare(self, maps):
        rasterise(self.svg_dir, self.out_dir, sorted({p.rel for t in maps for p in t.pictures()}))

    def shot(self, name, placed, extra="", windows=("",), font_scale=1.0, stage=""):
        text = compose(placed, self.svg_dir, font_scale, extra=extra)
        if stage:
            text = with_stage(text, stage)
        for suffix in windows:
            box = WINDOWS[suffix]
            path = os.path.join(self.out_dir, name + suffix + ".png")
            render(text if box == PHONE else view_svg(text, box), path)
            self.done.append(path)


LONG_LINES = {  # the longest lines a balloon must hold: three lines of the box
    "jp": "能舞台（のうぶたい）には屋根（やね）があるの。むかしは外で演じていたから、建物の中に建てても屋根をのこしているのよ。",
    "en": "The Noh stage keeps its own roof, even indoors. Long ago Noh was played outside, so the roof stayed "
          "when the stages moved into halls.",
}
NAMES = {"noh": ("より", "Yori"), "kabuki": ("サコニ", "Sakoni"), "bunraku": ("リリモ", "Ririmo")}
QUESTION = {
    "jp": ("能の舞台のうしろの板にかかれているのは…", "老松（おいまつ）", "桜（さくら）の木", "富士山（ふじさん）"),
    "en": ("The painting on the back wall of a Noh stage is...", "an old pine tree", "a cherry tree in bloom",
           "Mount Fuji"),
}


def pointer_x(speaker_x: float, camera_dx: float) -> float:
    """Where the frame engine puts the balloon's pointer under a speaker."""
    bx, _, bw, _ = G.BALLOON
    x = speaker_x + camera_dx
    return min(max(x, bx + 118), bx + bw - 118)


def render_all(out_dir: str, svg_dir: str, maps) -> list[str]:
    from hubart.maps import all_maps as hub_maps
    from hubart.screens import hub_layers
    hub = hub_maps()
    by_file = {t.file: t for t in list(maps) + hub}
    shots = Shots(out_dir, svg_dir)
    shots.prepare(list(maps) + hub)
    from .maps import STAGES
    for key, (lesson, quiz, layout) in STAGES.items():
        t = by_file[lesson]
        for cam, dx in G.CAMERAS.items():
            figs = {}
            for m in layout:
                if m.name in _SAMPLE[key]:
                    figs.setdefault(m.layer, []).append(figure(m.x + dx, m.y, m.scale, label=m.name))
            shots.shot(f"{key}-stage-{cam}", [], stage=stage_layers(t, dx, figs, {"maku": 0}),
                       windows=("", "-tall", "-wide"))
        if t.find("maku"):
            shots.shot(f"{key}-stage-closed", [], stage=stage_layers(t, 0, {}), windows=("", "-wide"))
        q = by_file[quiz]
        qm = {m.name: m for m in _QUIZ_MARKERS[key]}
        for cam in ("left", "center"):
            dx = G.CAMERAS[cam]
            hero = qm[_QUIZ_SPOT[key][cam]]
            figs = {hero.layer: [figure(hero.x + dx, hero.y, hero.scale, "#e04a2f")]}
            shots.shot(f"{key}-quiz-{cam}", [], stage=stage_layers(q, dx, figs), windows=("", "-tall", "-wide"))
    _controls(shots, by_file)
    _lists(shots, by_file, hub_layers)
    _results(shots, by_file)
    return shots.done


def _controls(shots, by_file):
    """The balloon over each stage in both languages, the quiz with its answers, the marks,
    and the introduction's room with its start button."""
    from .maps import STAGES
    ui, qa = by_file["map-stageui.json"], by_file["map-stageuiqa.json"]
    for key, (lesson, quiz, layout) in STAGES.items():
        by = {m.name: m for m in layout}
        speaker = by[{"noh": "c5", "kabuki": "c5", "bunraku": "b5"}[key]]
        other = by[{"noh": "c3", "kabuki": "c3", "bunraku": "c4"}[key]]
        figs = {speaker.layer: [figure(speaker.x, speaker.y, speaker.scale, "#e7f1fb")]}
        figs.setdefault(other.layer, []).append(figure(other.x, other.y, other.scale, "#2f4b7c"))
        stage = stage_layers(by_file[lesson], 0, figs, {"maku": 0})
        tip = ui.find("point")
        for lang in ("jp", "en"):
            px = pointer_x(speaker.x, 0)
            alpha = {"balloon": 1, "nametag": 1, "point": 0}
            texts = {"lines": LONG_LINES[lang], "name": NAMES[key][lang == "en"]}
            extra = (f'<image x="{px - tip.w / 2}" y="{tip.top}" width="{tip.w}" height="{tip.h}" '
                     f'xlink:href="{tip.pic.path}"/>')
            shots.shot(f"{key}-talk-{lang}", [Placed(ui, alpha=alpha, texts=texts, english=lang == "en")], extra,
                       windows=("", "-tall", "-wide") if lang == "jp" else ("",), stage=stage)
        q = by_file[quiz]
        hero = {m.name: m for m in _QUIZ_MARKERS[key]}[_QUIZ_SPOT[key]["center"]]
        qstage = stage_layers(q, 0, {hero.layer: [figure(hero.x, hero.y, hero.scale, "#e04a2f")]})
        for lang in ("jp", "en"):
            line, *answers = QUESTION[lang]
            texts = {"lines": line, "a1": answers[1], "a2": answers[0], "a3": answers[2]}
            extra = (f'<image x="{G.W / 2 - tip.w / 2}" y="{tip.top}" width="{tip.w}" height="{tip.h}" '
                     f'xlink:href="{tip.pic.path}"/>')
            shots.shot(f"{key}-question-{lang}", [Placed(qa, alpha={"balloon": 1}, texts=texts)], extra,
                       windows=("", "-tall", "-wide") if lang == "jp" else ("",), stage=qstage)
        if key == "noh":
            a2 = qa.find("a2")
            for mark in ("maru", "batsu"):
                m = f'<image x="{a2.cx - 140}" y="{1112 - 140}" width="280" height="280" xlink:href="GFX/{mark}.png"/>'
                shots.shot(f"quiz-{mark}", [Placed(qa, alpha={"a1": 0, "a2": 0, "a3": 0},
                                                   hidden_labels={"a1", "a2", "a3", "lines"})], m, stage=qstage)
    room = by_file["map-room1.json"]
    furniture = {o.name: 0 for _, o in room.objects() if o.type == "furniture"}
    intro = by_file["map-introui.json"]
    b4 = room.find("b4")
    figs = figure(b4.cx, b4.cy)
    shots.shot("intro-start", [Placed(room, alpha=furniture, decorate=()), Placed(intro)], figs,
               windows=("", "-tall", "-wide"))
    tip = intro.find("point")
    extra = figs + (f'<image x="{b4.cx - tip.w / 2}" y="{tip.top}" width="{tip.w}" height="{tip.h}" '
                    f'xlink:href="{tip.pic.path}"/>')
    shots.shot("intro-talk", [Placed(room, alpha=furniture, decorate=()),
                              Placed(intro, alpha={"balloon": 1, "nametag": 1, "start": 0},
                                     texts={"lines": LONG_LINES["jp"], "name": "みれるかぽん"},
                                     hidden_labels={"start"})], extra, windows=("", "-wide"))


def _lists(shots, by_file, hub_layers):
    """Each art's list over its room, the back bar above, two chapters ticked."""
    from .maps import LIST_FILES
    top = 772
    view = (0, top, G.W, 767)
    for art, file in LIST_FILES.items():
        for lang in ("jp", "en"):
            placed = hub_layers(by_file, art, True)
            placed.append(Placed(by_file["map-menu-basepanel.json"], decorate=()))
            placed.append(Placed(by_file[file], 0, top, english=lang == "en", clip=view,
                                 alpha={"cb1": 1, "cb2": 0, "cb3": 1, "cb4": 0, "cb5": 0}))
            placed.append(Placed(by_file["map-back.json"]))
            shots.shot(f"list-{art}-{lang}", placed, windows=("", "-tall") if lang == "jp" else ("",))
            if lang == "en":
                # scrolled to its end: 200 more than its height, as far as the view lets it go
                placed[-2] = Placed(by_file[file], 0, top - 200, english=True, clip=view,
                                    alpha={"cb1": 1, "cb2": 0, "cb3": 1, "cb4": 0, "cb5": 1})
                shots.shot(f"list-{art}-scrolled", placed)


def _results(shots, by_file):
    les, qz = by_file["map-res-les.json"], by_file["map-res-quiz.json"]
    reg = les.find("itemreg")
    pic = (f'<image x="{reg.cx - 100}" y="{reg.cy - 100}" width="200" height="200" '
           f'xlink:href="GFX/rm-item-kamigacha.png"/>')
    for lang, title, name in (("jp", "第4話　面（おもて）と装束（しょうぞく）", "パンクかみガチャ"),
                              ("en", "Chapter 4: Masks and costumes", "punk kamigacha")):
        shots.shot(f"results-lesson-{lang}", [Placed(les, english=lang == "en", texts={"title": title, "itemname": name})],
                   pic, windows=("", "-tall", "-wide") if lang == "jp" else ("",))
    reg = qz.find("itemreg")
    hero, ghost = qz.find("ponpos"), qz.find("ghostpos")
    for lang, body, name, item, w, h in (
            ("jp", "すばらしい！おきゃくさんもみんな大よろこびだったよ。", "胡蝶（こちょう）のびょうぶ",
             "rmk-item-kocho", 304, 214),
            ("en", "Bravo! Every seat in the house is cheering for you.", "butterfly folding screen",
             "rmb-item-reganzo", 164, 322)):
        extra = (f'<image x="{reg.cx - w / 2}" y="{reg.cy - h / 2}" width="{w}" height="{h}" xlink:href="GFX/{item}.png"/>'
                 + figure(hero.cx, hero.cy) + figure(ghost.cx, ghost.cy, 1.1, "#e7f1fb"))
        shots.shot(f"results-show-{lang}", [Placed(qz, english=lang == "en",
                                                   texts={"body": body, "itemname": name, "money": "300"})],
                   extra, windows=("", "-tall", "-wide") if lang == "jp" else ("",))
    shots.shot("results-show-failed", [Placed(qz, texts={"body": "つぎはがんばろうね。", "money": "20"},
                                              hidden_labels={"iteminfo", "itemname"})],
               figure(hero.cx, hero.cy) + figure(ghost.cx, ghost.cy, 1.1, "#e7f1fb"))


_QUIZ_SPOT = {"noh": {"left": "h4", "center": "c4"}, "kabuki": {"left": "d1", "center": "c4"},
              "bunraku": {"left": "b2", "center": "b5"}}
_QUIZ_MARKERS = {"noh": G.NOH_QA_MARKERS, "kabuki": G.KB_QA_MARKERS, "bunraku": G.BR_QA_MARKERS}

_SAMPLE = {
    "noh": {"h1", "h4", "z3", "a3", "c1", "c4", "c6", "d3", "x2", "x3", "f2", "f4"},
    "kabuki": {"z1", "z5", "a3", "b6", "c2", "c4", "d1", "d4", "d7", "f1", "f2"},
    "bunraku": {"z1", "z3", "z7", "a2", "a6", "b3", "b5", "c2", "c4", "c6", "c7"},
}
