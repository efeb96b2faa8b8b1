"""The hub's controls: bars, balloon, name plate, meter, coin, tabs, buttons, indicators."""

from __future__ import annotations

from . import layout as L
from . import palette as P
from .svg import LW, LW_FINE, LW_IN, Svg, darker, fmt, lighter, rrect_d, smooth_d, star_points


# --- shared pieces -----------------------------------------------------------------------

def wood_bar(s: Svg, x, y, w, h, base=P.BEAM, grain=P.BEAM_DARK, edge=True):
    """A plank of dark wood with a few grain lines and a lighter top edge."""
    s.rect(x, y, w, h, fill=base, stroke=None)
    for i, gy in enumerate((0.28, 0.55, 0.8)):
        yy = y + h * gy
        d = smooth_d([(x, yy), (x + w * 0.3, yy - 3 + i), (x + w * 0.62, yy + 2), (x + w, yy - 1)], closed=False)
        s.path(d, fill=None, stroke=grain, sw=LW_FINE, opacity=0.55)
    if edge:
        s.rect(x, y, w, 5, fill=lighter(base, 0.25), stroke=None)
        s.rect(x, y + h - 6, w, 6, fill=P.OUTLINE, stroke=None)


def coin(s: Svg, cx, cy, r):
    """A gold coin with a square hole, like an old mon coin."""
    s.circle(cx, cy + r * 0.1, r, fill=P.GOLD_DARK, stroke=None)
    s.circle(cx, cy, r, fill=P.GOLD, stroke=P.OUTLINE, sw=max(2.0, r * 0.12))
    s.circle(cx, cy, r * 0.72, fill=None, stroke=P.GOLD_DARK, sw=max(1.2, r * 0.07))
    q = r * 0.26
    s.rect(cx - q, cy - q, 2 * q, 2 * q, fill=P.WASHI_SHADE, stroke=P.OUTLINE, sw=max(1.5, r * 0.08))
    s.path(f"M{fmt(cx - r * 0.55)},{fmt(cy - r * 0.45)} Q{fmt(cx - r * 0.35)},{fmt(cy - r * 0.75)} "
           f"{fmt(cx)},{fmt(cy - r * 0.78)}", fill=None, stroke=P.GOLD_LIGHT, sw=max(1.5, r * 0.1))


def onigiri(s: Svg, cx, cy, r):
    """A rice ball with its nori band: the energy icon."""
    d = smooth_d([(cx, cy - r), (cx + r * 0.95, cy + r * 0.62), (cx, cy + r * 0.85), (cx - r * 0.95, cy + r * 0.62)],
                 tension=0.9)
    s.path(d, fill=P.WHITE, stroke=P.OUTLINE, sw=max(2.0, r * 0.12))
    s.rect(cx - r * 0.42, cy + r * 0.15, r * 0.84, r * 0.7, fill=P.SUMI, stroke=P.OUTLINE, sw=max(1.5, r * 0.08), rx=r * 0.08)
    s.circle(cx - r * 0.38, cy - r * 0.05, r * 0.1, fill=P.BLUSH, stroke=None)
    s.circle(cx + r * 0.38, cy - r * 0.05, r * 0.1, fill=P.BLUSH, stroke=None)


def pill_button(s: Svg, x, y, w, h, fill, r=None, lip=6, sw=LW, highlight=True):
    """A rounded button with a darker lip under it, outlined in dark brown."""
    r = h * 0.42 if r is None else r
    s.path(rrect_d(x, y + lip, w, h - lip, r), fill=darker(fill, 0.72), stroke=P.OUTLINE, sw=sw)
    s.path(rrect_d(x, y, w, h - lip, r), fill=fill, stroke=P.OUTLINE, sw=sw)
    if highlight:
        s.path(rrect_d(x + r * 0.5, y + 5, w - r, (h - lip) * 0.22, (h - lip) * 0.11),
               fill=P.WHITE, stroke=None, opacity=0.35)


def tick_stamp(s: Svg, cx, cy, r):
    """The owned mark: a vermilion seal with a white check."""
    s.circle(cx, cy, r, fill=P.VERMILION, stroke=P.OUTLINE, sw=3)
    s.circle(cx, cy, r * 0.78, fill=None, stroke=P.WHITE, sw=2, opacity=0.8)
    s.path(f"M{fmt(cx - r * 0.45)},{fmt(cy + r * 0.02)} L{fmt(cx - r * 0.1)},{fmt(cy + r * 0.38)} "
           f"L{fmt(cx + r * 0.5)},{fmt(cy - r * 0.36)}", fill=None, stroke=P.WHITE, sw=r * 0.22)


def arrow_back(s: Svg, cx, cy, size, color=P.WHITE):
    k = size
    d = (f"M{fmt(cx - k * 0.55)},{fmt(cy)} L{fmt(cx - k * 0.05)},{fmt(cy - k * 0.45)} "
         f"L{fmt(cx - k * 0.05)},{fmt(cy - k * 0.18)} L{fmt(cx + k * 0.5)},{fmt(cy - k * 0.18)} "
         f"L{fmt(cx + k * 0.5)},{fmt(cy + k * 0.18)} L{fmt(cx - k * 0.05)},{fmt(cy + k * 0.18)} "
         f"L{fmt(cx - k * 0.05)},{fmt(cy + k * 0.45)} Z")
    s.path(d, fill=color, stroke=P.OUTLINE, sw=3.2)


# --- pictures ----------------------------------------------------------------------------

def topbar() -> Svg:
    """The wooden bar along the top, from the top of the tallest screen down to TOPBAR_H,
    drawn in content coordinates."""
    x0, y0, w, h = L.TOPBAR_BOX
    s = Svg(w, h, x0, y0)
    wood_bar(s, x0, y0, w, h)
    # a strip of vermilion with a wave pattern along the bottom
    s.rect(x0, L.TOPBAR_H - 20, w, 14, fill=P.VERMILION, stroke=None)
    for i in range(-150, x0 + w, 30):
        s.path(f"M{i},{L.TOPBAR_H - 13} q7.5,-6 15,0 q7.5,6 15,0", fill=None, stroke=P.GOLD_LIGHT, sw=2, opacity=0.8)
    s.rect(x0, L.TOPBAR_H - 6, w, 6, fill=P.OUTLINE, stroke=None)
    return s


def meter_plate() -> Svg:
    x, y, w, h = L.METER_PLATE
    s = Svg(w, h)
    s.path(rrect_d(2, 2, w - 4, h - 4, 18), fill=P.WASHI, stroke=P.OUTLINE, sw=3.5)
    pw, ph = L.METER_PIECE
    for i in range(15):
        cx = L.METER_X0 + i * L.METER_PITCH - x
        cy = L.METER_Y - y
        s.path(rrect_d(cx - pw / 2, cy - ph / 2, pw, ph, 6), fill=P.WASHI_SHADE, stroke=P.GREY_LIGHT, sw=2)
    onigiri(s, L.METER_ICON[0] - x, L.METER_ICON[1] - y, 20)
    return s


def meter_piece() -> Svg:
    pw, ph = L.METER_PIECE
    s = Svg(pw, ph)
    s.path(rrect_d(1.5, 1.5, pw - 3, ph - 3, 6), fill=P.VERMILION, stroke=P.OUTLINE, sw=2.4)
    s.path(rrect_d(5, 5, pw - 10, ph * 0.3, 3), fill=P.WHITE, stroke=None, opacity=0.45)
    return s


def money_plate() -> Svg:
    x, y, w, h = L.MONEY_PLATE
    s = Svg(w, h)
    s.path(rrect_d(2, 2, w - 4, h - 4, 18), fill=P.WASHI, stroke=P.OUTLINE, sw=3.5)
    return s


def coin_pic() -> Svg:
    n = L.MONEY_COIN[2]
    s = Svg(n, n)
    coin(s, n / 2, n / 2 - 1, n / 2 - 3)
    return s


def shelf(box, strip_h: int) -> Svg:
    """The backdrop of a shop strip: a shelf of light cypress, as wide as the screen can be
    (its compartments are the strip's own cells, which scroll with the items); `strip_h` of
    it lies behind the strip, and below that (the lower shelf) it reaches the screen's
    bottom edge."""
    x0, _, w, h = box
    s = Svg(w, h, x0, 0)
    s.rect(x0, 0, w, h, fill=P.HINOKI, stroke=None)
    for gy in (0.33, 0.66):
        s.line(x0, strip_h * gy, x0 + w, strip_h * gy, stroke=P.HINOKI_DARK, sw=1.2)
    s.rect(x0, strip_h - 44, w, 10, fill=P.HINOKI_DARK, stroke=None, opacity=0.6)
    s.rect(x0, 0, w, 6, fill=P.OUTLINE, stroke=None)
    if h > strip_h:
        for gy in range(strip_h + 30, h, 46):
            s.line(x0, gy, x0 + w, gy, stroke=P.HINOKI_DARK, sw=1.2)
    else:
        s.rect(x0, h - 6, w, 6, fill=P.OUTLINE, stroke=None)
    return s


def strip_cell() -> Svg:
    """One item's compartment: a divider at each side; two cells side by side share one."""
    w, h = L.STRIP_CELL
    s = Svg(w, h)
    for x in (0, w):
        s.rect(x - 3, 0, 6, h, fill=P.HINOKI_DARK, stroke=None)
        s.line(x - 3, 0, x - 3, h, stroke=P.OUTLINE, sw=1.2, opacity=0.5)
        s.line(x + 3, 0, x + 3, h, stroke=lighter(P.HINOKI, 0.4), sw=1.4)
    return s


def balloon() -> Svg:
    x, y, w, h = L.BALLOON
    s = Svg(w, h)
    s.path(rrect_d(4, 8, w - 8, h - 10, 34), fill=P.SHADOW, stroke=None, opacity=0.18)
    s.path(rrect_d(4, 3, w - 8, h - 10, 34), fill=P.WHITE, stroke=P.OUTLINE, sw=4.5)
    s.path(rrect_d(16, 14, w - 32, h - 32, 26), fill=None, stroke=P.WASHI_SHADE, sw=2.5)
    return s


def baltip() -> Svg:
    w, h = L.BALTIP
    s = Svg(w, h)
    s.path(f"M3,2 L{w - 3},2 L{w * 0.52},{h - 3} Z", fill=P.WHITE, stroke=P.OUTLINE, sw=4)
    s.rect(6, 0, w - 12, 7, fill=P.WHITE, stroke=None)
    return s


def nametag() -> Svg:
    x, y, w, h = L.NAMETAG
    s = Svg(w, h)
    s.path(rrect_d(3, 5, w - 6, h - 7, 20), fill=P.VERMILION_DARK, stroke=P.OUTLINE, sw=3.5)
    s.path(rrect_d(3, 2, w - 6, h - 9, 20), fill=P.VERMILION, stroke=P.OUTLINE, sw=3.5)
    return s


def answer_button(color) -> Svg:
    x, y, w, h = L.BTN_YES
    s = Svg(w, h)
    pill_button(s, 3, 3, w - 6, h - 5, color)
    return s


def tab(jp: str, en: str, lit: bool, icon) -> Svg:
    w, h = L.TAB_W, L.TABS_H
    s = Svg(w, h)
    base = P.VERMILION if lit else P.WASHI
    ink = P.WHITE if lit else P.OUTLINE
    s.path(rrect_d(3, 8, w - 6, h - 10, 20), fill=darker(base, 0.75), stroke=P.OUTLINE, sw=3.5)
    s.path(rrect_d(3, 3, w - 6, h - 12, 20), fill=base, stroke=P.OUTLINE, sw=3.5)
    if lit:
        s.path(rrect_d(12, 8, w - 24, 10, 5), fill=P.WHITE, stroke=None, opacity=0.35)
    icon(s, 34, h / 2 - 4, ink, lit)
    s.text(110, 36, jp, 24, fill=ink)
    s.text(110, 64, en, 22, fill=ink if lit else P.BEAM)
    return s


def _icon_home(s: Svg, cx, cy, ink, lit):
    s.poly([(cx - 22, cy - 2), (cx, cy - 22), (cx + 22, cy - 2)], fill=P.KAKI, stroke=P.OUTLINE, sw=3)
    s.rect(cx - 16, cy - 3, 32, 24, fill=P.WASHI, stroke=P.OUTLINE, sw=3)
    s.rect(cx - 5, cy + 6, 10, 15, fill=P.BEAM, stroke=P.OUTLINE, sw=2)


def _icon_noh(s: Svg, cx, cy, ink, lit):
    d = smooth_d([(cx, cy - 24), (cx + 18, cy - 12), (cx + 16, cy + 12), (cx, cy + 24), (cx - 16, cy + 12), (cx - 18, cy - 12)])
    s.path(d, fill=P.GOFUN, stroke=P.OUTLINE, sw=3)
    s.path(f"M{cx - 16},{cy - 14} Q{cx},{cy - 26} {cx + 16},{cy - 14} Q{cx},{cy - 20} {cx - 16},{cy - 14} Z",
           fill=P.HAIR_BLACK, stroke=P.OUTLINE, sw=2)
    for sx in (-7, 7):
        s.ellipse(cx + sx, cy - 2, 3.5, 2, fill=P.SUMI, stroke=None)
    s.ellipse(cx, cy + 11, 4, 2.5, fill=P.BENI, stroke=None)


def _icon_kabuki(s: Svg, cx, cy, ink, lit):
    d = smooth_d([(cx, cy - 24), (cx + 18, cy - 12), (cx + 16, cy + 12), (cx, cy + 24), (cx - 16, cy + 12), (cx - 18, cy - 12)])
    s.path(d, fill=P.WHITE, stroke=P.OUTLINE, sw=3)
    for sx in (-1, 1):
        s.path(f"M{cx + sx * 3},{cy - 1} Q{cx + sx * 10},{cy - 12} {cx + sx * 19},{cy - 20}", fill=None, stroke=P.BENI, sw=3.4)
        s.path(f"M{cx + sx * 4},{cy + 6} Q{cx + sx * 12},{cy + 6} {cx + sx * 16},{cy - 2}", fill=None, stroke=P.BENI, sw=2.6)
        s.ellipse(cx + sx * 7, cy - 2, 3.5, 2, fill=P.SUMI, stroke=None)
    s.path(f"M{cx - 5},{cy + 14} Q{cx},{cy + 11} {cx + 5},{cy + 14}", fill=None, stroke=P.BENI, sw=3)


def _icon_bunraku(s: Svg, cx, cy, ink, lit):
    s.circle(cx, cy - 4, 15, fill=P.GOFUN, stroke=P.OUTLINE, sw=3)
    s.path(f"M{cx - 17},{cy - 6} Q{cx - 16},{cy - 24} {cx},{cy - 22} Q{cx + 16},{cy - 24} {cx + 17},{cy - 6} "
           f"Q{cx + 8},{cy - 16} {cx},{cy - 14} Q{cx - 8},{cy - 16} {cx - 17},{cy - 6} Z", fill=P.HAIR_BLACK, stroke=P.OUTLINE, sw=2)
    s.circle(cx, cy - 27, 6, fill=P.HAIR_BLACK, stroke=P.OUTLINE, sw=2)
    s.rect(cx - 3, cy + 11, 6, 14, fill=P.HINOKI_DARK, stroke=P.OUTLINE, sw=2)
    for sx in (-5, 5):
        s.ellipse(cx + sx, cy - 3, 2.2, 2.8, fill=P.SUMI, stroke=None)
    s.ellipse(cx, cy + 5, 2.6, 1.8, fill=P.BENI, stroke=None)


TAB_ICONS = {"home": _icon_home, "noh": _icon_noh, "kabuki": _icon_kabuki, "bunraku": _icon_bunraku}
TAB_WORDS = {"home": ("おうち", "Home"), "noh": ("能楽", "Noh"), "kabuki": ("歌舞伎", "Kabuki"),
             "bunraku": ("文楽", "Bunraku")}


def back_button() -> Svg:
    x, y, w, h = L.BACK_BOX
    s = Svg(w, h)
    pill_button(s, 3, 3, w - 6, h - 5, P.VERMILION, r=26)
    arrow_back(s, w / 2, (h - 8) / 2 + 2, 52)
    return s


def select_indicator(color) -> Svg:
    w, h = L.STRIP_SELECT
    s = Svg(w, h)
    s.path(rrect_d(4, 4, w - 8, h - 8, 22), fill=color, stroke=None, opacity=0.28)
    s.path(rrect_d(4, 4, w - 8, h - 8, 22), fill=None, stroke=color, sw=5)
    for cx, cy in ((14, 14), (w - 14, 14), (14, h - 14), (w - 14, h - 14)):
        s.poly(star_points(cx, cy, 9, 3.5, 4, 0), fill=P.WHITE, stroke=color, sw=1.5)
    return s


def tick() -> Svg:
    s = Svg(56, 56)
    tick_stamp(s, 28, 28, 24)
    return s


def pictures() -> dict[str, Svg]:
    out = {
        "ui-topbar": topbar(),
        "ui-meter": meter_plate(),
        "ui-meter-piece": meter_piece(),
        "ui-moneyplate": money_plate(),
        "ui-coin": coin_pic(),
        "ui-shelf-top": shelf(L.SHELF_TOP, L.SHELF_TOP[3]),
        "ui-shelf-bottom": shelf(L.SHELF_BOTTOM, 238),
        "ui-cell": strip_cell(),
        "ui-balloon": balloon(),
        "ui-baltip": baltip(),
        "ui-nametag": nametag(),
        "ui-btn-yes": answer_button(P.MOEGI),
        "ui-btn-no": answer_button(P.WASHI),
        "ui-back": back_button(),
        "ui-select1": select_indicator(P.GOLD),
        "ui-select2": select_indicator(P.VERMILION),
        "ui-tick": tick(),
    }
    for key, (jp, en) in TAB_WORDS.items():
        out[f"ui-tab-{key}"] = tab(jp, en, False, TAB_ICONS[key])
        out[f"ui-tab-{key}-on"] = tab(jp, en, True, TAB_ICONS[key])
    return out
