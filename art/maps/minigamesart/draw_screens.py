"""Backgrounds, buttons and plates of the three games' screens, in the hub's style: flat washi,
wood and lacquer colours, one dark brown outline, rounded shapes."""

from __future__ import annotations

from hubart import palette as P
from hubart.draw_menus import asanoha
from hubart.draw_ui import back_button, coin, pill_button
from hubart.svg import Svg, darker, fmt, lighter, rrect_d, smooth_d, star_points

from . import layout as L

BX, BY = L.BLEED_X, L.BLEED_Y


def _ground(s: Svg, color, pattern_color, size=48):
    w, h = L.BG
    s.rect(0, 0, w, h, fill=color, stroke=None)
    s.rect(0, 0, w, h, fill=asanoha(s, pattern_color, size, 0.9), stroke=None)


def _top_band(s: Svg, color, y=L.TITLE_BOX[1] + L.TITLE_BOX[3] + 24):
    w = L.BG[0]
    s.rect(0, 0, w, BY + y, fill=color, stroke=None)
    s.rect(0, BY + y, w, 10, fill=P.GOLD, stroke=None)
    s.line(0, BY + y + 10, w, BY + y + 10, stroke=P.OUTLINE, sw=3)


def _pines(s: Svg, y, k=1.0, op=1.0):
    """The painted pine of a Noh stage's back wall, as a band of rounded clumps."""
    for x, yy, r in ((120, 0, 120), (300, -40, 150), (520, -10, 130), (720, -50, 160), (900, 0, 120)):
        s.ellipse(x * k, y + yy, r, r * 0.42, fill=P.PINE, stroke=P.OUTLINE, sw=3, opacity=op)
        s.ellipse(x * k - r * 0.2, y + yy - r * 0.08, r * 0.6, r * 0.2, fill=P.PINE_LIGHT, stroke=None, opacity=op * 0.6)


def bg_noh() -> Svg:
    """Hinoki wall with the pine of the kagami-ita and a floor of cypress boards."""
    w, h = L.BG
    s = Svg(w, h)
    s.rect(0, 0, w, h, fill=P.HINOKI, stroke=None)
    for x in range(0, w, 90):
        s.line(x, 0, x, h, stroke=P.HINOKI_DARK, sw=2, opacity=0.5)
    _pines(s, BY + 230, op=0.55)
    _top_band(s, P.PINE_DARK)
    floor = BY + 1100
    s.rect(0, floor, w, h - floor, fill=P.HINOKI_DARK, stroke=None)
    for y in range(floor + 40, h, 60):
        s.line(0, y, w, y, stroke=darker(P.HINOKI_DARK, 0.85), sw=2)
    s.line(0, floor, w, floor, stroke=P.OUTLINE, sw=4)
    return s


def bg_kabuki() -> Svg:
    """The three-coloured Kabuki curtain, black, persimmon and green from the left, with a
    washi panel in the middle where the face and the texts stand."""
    w, h = L.BG
    s = Svg(w, h)
    stripe = 110
    cols = (P.SUMI, P.KAKI, P.MOEGI)
    for i in range(0, w // stripe + 1):
        s.rect(i * stripe, 0, stripe, h, fill=cols[i % 3], stroke=None)
    for i in range(0, w // stripe + 1):
        s.line(i * stripe, 0, i * stripe, h, stroke=P.OUTLINE, sw=2, opacity=0.5)
    _top_band(s, P.SUMI)
    return s


def bg_bunraku() -> Svg:
    w, h = L.BG
    s = Svg(w, h)
    _ground(s, P.WASHI, P.WASHI_SHADE)
    _top_band(s, P.MURASAKI_DARK)
    by = BY + 1140
    s.rect(0, by, w, h - by, fill=P.MURASAKI, stroke=None)
    s.rect(0, by, w, 10, fill=P.GOLD, stroke=None)
    s.line(0, by, w, by, stroke=P.OUTLINE, sw=3)
    return s


def panel(w, h, fill=P.WASHI, edge=P.VERMILION) -> Svg:
    """A washi card with a coloured inner frame, behind texts."""
    s = Svg(w, h)
    s.path(rrect_d(6, 12, w - 12, h - 16, 28), fill=P.SHADOW, stroke=None, opacity=0.2)
    s.path(rrect_d(6, 6, w - 12, h - 16, 28), fill=fill, stroke=P.OUTLINE, sw=4.5)
    s.path(rrect_d(18, 18, w - 36, h - 40, 18), fill=None, stroke=edge, sw=3)
    return s


def title_plate(color=P.VERMILION) -> Svg:
    _, _, w, h = L.TITLE_BOX
    s = Svg(w, h)
    pill_button(s, 3, 3, w - 6, h - 5, color, r=34, lip=8)
    return s


def start_button() -> Svg:
    _, _, w, h = L.START_BOX
    s = Svg(w, h)
    pill_button(s, 4, 4, w - 8, h - 6, P.VERMILION, r=40, lip=10)
    for x in (34, w - 34):
        s.poly(star_points(x, (h - 10) / 2 + 2, 14, 6, 4), fill=P.GOLD_LIGHT, stroke=P.OUTLINE, sw=2)
    return s


def ok_button() -> Svg:
    _, _, w, h = L.OK_BOX
    s = Svg(w, h)
    pill_button(s, 4, 4, w - 8, h - 6, P.MOEGI, r=40, lip=10)
    return s


def arrow_button(direction: int, part: str, color) -> Svg:
    """A round arrow button with the part it changes drawn small inside."""
    w, h = L.ARROW
    s = Svg(w, h)
    cx, cy = w / 2, h / 2 - 2
    s.circle(cx, cy + 4, 42, fill=darker(color, 0.72), stroke=P.OUTLINE, sw=4)
    s.circle(cx, cy, 42, fill=color, stroke=P.OUTLINE, sw=4)
    tip = cx + direction * 34
    s.poly([(tip, cy), (cx + direction * 12, cy - 22), (cx + direction * 12, cy + 22)], fill=P.WHITE,
           stroke=P.OUTLINE, sw=3)
    _part_icon(s, cx - direction * 10, cy, part)
    return s


def _part_icon(s: Svg, cx, cy, part):
    if part == "e":      # an eye
        s.path(f"M{cx - 16},{cy} Q{cx},{cy - 14} {cx + 16},{cy} Q{cx},{cy + 12} {cx - 16},{cy} Z", fill=P.WHITE,
               stroke=P.OUTLINE, sw=2.4)
        s.circle(cx, cy, 5, fill=P.SUMI, stroke=None)
    elif part == "n":    # a nose
        s.path(f"M{cx - 2},{cy - 16} Q{cx - 8},{cy + 4} {cx - 12},{cy + 10} Q{cx},{cy + 16} {cx + 12},{cy + 10}",
               fill=None, stroke=P.WHITE, sw=5)
        s.path(f"M{cx - 2},{cy - 16} Q{cx - 8},{cy + 4} {cx - 12},{cy + 10} Q{cx},{cy + 16} {cx + 12},{cy + 10}",
               fill=None, stroke=P.OUTLINE, sw=2)
    elif part == "m":    # lips
        s.path(f"M{cx - 16},{cy} Q{cx - 6},{cy - 10} {cx},{cy - 5} Q{cx + 6},{cy - 10} {cx + 16},{cy} "
               f"Q{cx},{cy + 14} {cx - 16},{cy} Z", fill=P.BENI, stroke=P.OUTLINE, sw=2.4)
    else:                # the face itself
        d = smooth_d([(cx, cy - 18), (cx + 13, cy - 8), (cx + 12, cy + 8), (cx, cy + 18), (cx - 12, cy + 8),
                      (cx - 13, cy - 8)])
        s.path(d, fill=P.GOFUN, stroke=P.OUTLINE, sw=2.4)


def name_plate() -> Svg:
    """A wooden name plate (fuda) of the mask names game; the name is the game's label."""
    _, _, w, h = L.BOXES["ctl"]
    s = Svg(w, h)
    s.path(rrect_d(4, 10, w - 8, h - 12, 22), fill=P.BEAM_DARK, stroke=P.OUTLINE, sw=4)
    s.path(rrect_d(4, 4, w - 8, h - 14, 22), fill=P.BEAM, stroke=P.OUTLINE, sw=4)
    s.path(rrect_d(18, 16, w - 36, h - 38, 14), fill=P.WASHI, stroke=P.OUTLINE, sw=3)
    for x in (30, w - 30):
        s.circle(x, 10 + (h - 14) / 2, 5, fill=P.GOLD, stroke=P.OUTLINE, sw=1.6)
    return s


def bg_names_game() -> Svg:
    """The Noh stage for the mask names game: under each plate a lit slot shows when the plate
    gives way to a mask held over it."""
    s = bg_noh()
    for name, (x, y, w, h) in L.BOXES.items():
        s.path(rrect_d(BX + x + 4, BY + y + 4, w - 8, h - 12, 22), fill=P.GOLD_LIGHT, stroke=P.GOLD_DARK, sw=5)
        s.path(rrect_d(BX + x + 20, BY + y + 18, w - 40, h - 42, 14), fill=None, stroke=P.WHITE, sw=4, opacity=0.8)
        cx, cy = BX + x + w / 2, BY + y + h / 2 - 4
        s.poly(star_points(cx, cy, 26, 11, 5), fill=P.WHITE, stroke=P.GOLD_DARK, sw=2.4)
    # the mask's rest place: a cushion of purple silk
    cx, cy = BX + L.W / 2, BY + L.MASK_MAP_Y + 830 + 170
    s.ellipse(cx, cy, 210, 40, fill=P.MURASAKI, stroke=P.OUTLINE, sw=4)
    s.ellipse(cx, cy - 6, 190, 28, fill=lighter(P.MURASAKI, 0.2), stroke=None)
    return s


def list_shelf() -> Svg:
    """The band behind the start screen's scrolling list of masks: a wall of hinoki with a
    shelf at the bottom where the names stand."""
    w, h = L.BG[0], 680
    s = Svg(w, h)
    s.rect(0, 0, w, h, fill=P.HINOKI, stroke=None)
    for x in range(0, w, 90):
        s.line(x, 0, x, h, stroke=P.HINOKI_DARK, sw=2, opacity=0.5)
    s.rect(0, 420, w, 200, fill=P.WASHI, stroke=None)
    s.rect(0, 420, w, 8, fill=P.GOLD, stroke=None)
    for y in (0, h):
        s.rect(0, y - 8, w, 16, fill=P.BEAM, stroke=None)
        s.line(0, y - 8, w, y - 8, stroke=P.OUTLINE, sw=3)
        s.line(0, y + 8, w, y + 8, stroke=P.OUTLINE, sw=3)
    return s


def money_plate() -> Svg:
    w, h = 360, 110
    s = Svg(w, h)
    s.path(rrect_d(4, 10, w - 8, h - 12, 40), fill=P.GOLD_DARK, stroke=P.OUTLINE, sw=4)
    s.path(rrect_d(4, 4, w - 8, h - 14, 40), fill=P.WASHI, stroke=P.OUTLINE, sw=4)
    coin(s, 62, (h - 10) / 2 + 2, 34)
    return s


def fan(w=220, h=140, color=P.VERMILION) -> Svg:
    """A folding fan, open: decoration of the results screens."""
    s = Svg(w, h)
    cx, cy = w / 2, h - 10
    r = h - 20
    import math
    pts = [(cx + r * math.cos(math.radians(a)), cy - r * math.sin(math.radians(a))) for a in range(10, 171, 10)]
    d = f"M{fmt(cx)},{fmt(cy)} " + " ".join(f"L{fmt(x)},{fmt(y)}" for x, y in pts) + " Z"
    s.path(d, fill=color, stroke=P.OUTLINE, sw=4)
    s.path(f"M{fmt(cx - r * 0.98)},{fmt(cy - r * 0.17)} A{fmt(r)},{fmt(r)} 0 0 1 {fmt(cx + r * 0.98)},{fmt(cy - r * 0.17)}",
           fill=None, stroke=P.GOLD, sw=10)
    for a in range(10, 171, 20):
        x, y = cx + r * math.cos(math.radians(a)), cy - r * math.sin(math.radians(a))
        s.line(cx, cy, x, y, stroke=P.OUTLINE, sw=1.6, opacity=0.6)
    s.circle(cx - r * 0.25, cy - r * 0.5, r * 0.18, fill=P.GOLD_LIGHT, stroke=P.OUTLINE, sw=2)
    s.circle(cx, cy, 8, fill=P.GOLD, stroke=P.OUTLINE, sw=2)
    return s


def cloth(w, h) -> Svg:
    """Purple silk behind a Noh mask, as a mask is shown on its bag."""
    s = Svg(w, h)
    s.path(rrect_d(6, 12, w - 12, h - 16, 40), fill=P.SHADOW, stroke=None, opacity=0.25)
    s.path(rrect_d(6, 6, w - 12, h - 16, 40), fill=P.MURASAKI, stroke=P.OUTLINE, sw=4)
    s.path(rrect_d(22, 22, w - 44, h - 48, 28), fill=None, stroke=P.GOLD, sw=4)
    s.rect(22, 22, w - 44, h - 48, fill=asanoha(s, P.MURASAKI_DARK, 36, 0.7), stroke=None, rx=28)
    for x, y in ((36, 36), (w - 36, 36), (36, h - 50), (w - 36, h - 50)):
        s.circle(x, y, 7, fill=P.GOLD, stroke=P.OUTLINE, sw=2)
    return s


def mirror(w, h) -> Svg:
    """The make-up mirror of a Kabuki dressing room, in whose glass the face is painted."""
    s = Svg(w, h)
    k = w / 480
    s.path(rrect_d(4, 4, w - 8, h - 8, 60 * k), fill=P.BEAM, stroke=P.OUTLINE, sw=5)
    s.path(rrect_d(4 + 18 * k, 4 + 18 * k, w - 8 - 36 * k, h - 8 - 36 * k, 46 * k), fill="#dfe8e6",
           stroke=P.OUTLINE, sw=4)
    s.path(f"M{fmt(60 * k)},{fmt(80 * k)} L{fmt(140 * k)},{fmt(30 * k)} L{fmt(170 * k)},{fmt(30 * k)} "
           f"L{fmt(60 * k)},{fmt(110 * k)} Z", fill=P.WHITE, stroke=None, opacity=0.6)
    for x in (24 * k, w - 24 * k):
        for y in (h * 0.3, h * 0.7):
            s.circle(x, y, 7 * k, fill=P.GOLD, stroke=P.OUTLINE, sw=2)
    return s


def caption() -> Svg:
    w, h = 330, 56
    s = Svg(w, h)
    pill_button(s, 3, 3, w - 6, h - 5, P.BEAM, r=24, lip=6, highlight=False)
    return s


def pictures() -> dict[str, Svg]:
    out = {
        "bg-noh": bg_noh(),
        "bg-kabuki": bg_kabuki(),
        "bg-bunraku": bg_bunraku(),
        "bg-names-game": bg_names_game(),
        "list-shelf": list_shelf(),
        "title-noh": title_plate(P.PINE_DARK),
        "title-kabuki": title_plate(P.KAKI),
        "title-bunraku": title_plate(P.MURASAKI),
        "back": back_button(),
        "start": start_button(),
        "ok": ok_button(),
        "name-plate": name_plate(),
        "money": money_plate(),
        "fan-red": fan(),
        "fan-gold": fan(color=P.GOLD),
    }
    for part, color in (("b", P.PINE), ("e", P.INDIGO), ("n", P.KAKI), ("m", P.VERMILION)):
        out[f"arrow-{part}l"] = arrow_button(-1, part, color)
        out[f"arrow-{part}r"] = arrow_button(1, part, color)
    out["cloth"] = cloth(480, 660)
    out["cloth-small"] = cloth(360, 496)
    out["mirror"] = mirror(480, 640)
    out["mirror-small"] = mirror(360, 480)
    out["caption"] = caption()
    out["name-caption"] = panel(640, 76, edge=P.GOLD)
    for key, (w, h) in {"desc-tall": (690, 420), "card": (690, 300), "kuma": (700, 250),
                        "verdict": (690, 180)}.items():
        out[f"panel-{key}"] = panel(w, h)
    return out
