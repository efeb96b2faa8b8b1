"""The Bunraku stage: a house interior on its raised platform at the back, the partitions
(tesuri) across the stage, the second of them the "ground" the puppets walk on, the pit
(funazoko) in front of it where the puppeteers work, the small curtains (komaku) at both
sides with blind-screened rooms (misu) above them, the yuka jutting into the hall at
audience right with its revolving dais, the narrator's lectern and the shamisen player's
cushion, and its own draw curtain.

In front of characters: the small curtains (in front of the "ground" row, so that the
markers inside them hide whoever stands there), the front partition (in front of the pit's
last row), and the lectern on the yuka (in front of the narrator's place)."""

from __future__ import annotations

from hubart import palette as P
from hubart.svg import LW, LW_FINE, LW_IN, Svg, darker, fmt, lighter, rrect_d, smooth_d

from . import geometry as G
from .draw_common import (HALL, HALL_DARK, HALL_LIGHT, SKY, StagePic, beam, coffered_ceiling, full_backdrop,
                          hall_floor, planks_h, planks_toward, post, spot)

GROUND = G.BR_GROUND                  # the top of the second partition
TESURI2_H = 52
PIT_BACK = GROUND + TESURI2_H
TESURI1_TOP = G.BR_TESURI1_TOP
TESURI1_H = 58
STAGE_FRONT = TESURI1_TOP + TESURI1_H
HOUSE_FLOOR = 562                     # the raised platform's floor (the third partition)
STAGE_L, STAGE_R = -174, 1094         # the outer edges of the two small curtains
HEADER_Y = 150
LACQUER = "#2b2321"
RIM = "#8a5a34"
YUKA = [(888, 858), (1280, 842), (1330, 1010), (930, 1046)]   # its top surface


def backdrop() -> StagePic:
    s = full_backdrop()
    x0, y0, x1, y1 = s.box
    _scenery(s)
    _house(s)
    # between the house and the ground partition, the stage floor in shadow
    s.rect(x0, HOUSE_FLOOR + 40, x1 - x0, GROUND - HOUSE_FLOOR - 40, fill="#6b4a33", stroke=None)
    _tesuri(s, STAGE_L, STAGE_R, GROUND, TESURI2_H)
    # the pit, darker, where the puppeteers stand
    planks_h(s, STAGE_L, PIT_BACK, STAGE_R, STAGE_FRONT, "#7a563b", "#5e412c", pitch=16, grow=1.1, sw=1.6, seed=13)
    spot(s, 480, 780, 520, 70, opacity=0.3)
    _misu_rooms(s)
    _sides(s, x0, x1)
    hall_floor(s, x0, x1, STAGE_FRONT, y1, seats_top=940, seed=15)
    return s


def _scenery(s: Svg):
    """A painted backdrop behind the house: a dusk sky, a willow and far roofs."""
    s.rect(STAGE_L, HEADER_Y, STAGE_R - STAGE_L, HOUSE_FLOOR - HEADER_Y + 40, fill="#e9d9b6", stroke=None)
    s.rect(STAGE_L, HEADER_Y, STAGE_R - STAGE_L, 180, fill=SKY, stroke=None, opacity=0.8)
    s.circle(-30, 270, 36, fill="#fbf3d6", stroke=P.OUTLINE, sw=LW_IN)
    for x in (-120, 40, 880, 1020):
        s.poly([(x - 70, 470), (x, 430), (x + 70, 470)], fill=P.BEAM_DARK, stroke=P.OUTLINE, sw=LW_IN)
        s.rect(x - 56, 470, 112, 70, fill=P.PLASTER_SHADE, stroke=P.OUTLINE, sw=LW_IN)
    # a willow at audience left
    s.path(smooth_d([(60, HOUSE_FLOOR + 10), (52, 420), (80, 300), (60, 220)], closed=False), fill=None, stroke="#7a4e32",
           sw=16)
    for i in range(9):
        x = -40 + i * 26
        s.path(f"M{fmt(x + 60)},{fmt(230 + (i % 3) * 14)} q{fmt(-20 + i * 2)},80 {fmt(-8 + i)},{fmt(200 - (i % 4) * 20)}",
               fill=None, stroke=P.PINE_LIGHT, sw=4)


def _house(s: Svg):
    """The set of a townhouse on its raised platform: posts, a beam, shoji and a noren."""
    x0, x1 = 180, 880
    top = 250
    s.rect(x0, top, x1 - x0, HOUSE_FLOOR - top, fill=P.PLASTER, stroke=P.OUTLINE, sw=LW)
    # the eave of its roof
    s.poly([(x0 - 40, top + 10), (x1 + 40, top + 10), (x1 + 10, top - 40), (x0 - 10, top - 40)], fill="#5f4a3e",
           stroke=P.OUTLINE, sw=LW)
    for k in range(1, 4):
        s.line(x0 - 40 + 10 * k, top + 10 - 12.5 * k, x1 + 40 - 10 * k, top + 10 - 12.5 * k, stroke="#4a3a30", sw=2)
    # shoji on the left, an opening with a noren in the middle, a lattice on the right
    for i in range(4):
        sx = x0 + 20 + i * 70
        s.rect(sx, top + 40, 66, HOUSE_FLOOR - top - 60, fill="#fbf3de", stroke=P.OUTLINE, sw=LW_IN)
        for k in range(1, 5):
            s.line(sx, top + 40 + k * (HOUSE_FLOOR - top - 60) / 5, sx + 66, top + 40 + k * (HOUSE_FLOOR - top - 60) / 5,
                   stroke=P.HINOKI_DARK, sw=2)
        s.line(sx + 33, top + 40, sx + 33, HOUSE_FLOOR - 20, stroke=P.HINOKI_DARK, sw=2)
    nx0, nx1 = 480, 640
    s.rect(nx0, top + 30, nx1 - nx0, HOUSE_FLOOR - top - 30, fill="#3a2a22", stroke=P.OUTLINE, sw=LW_IN)
    for i in range(3):
        s.path(rrect_d(nx0 + i * (nx1 - nx0) / 3 + 2, top + 30, (nx1 - nx0) / 3 - 4, 120, 6), fill=P.INDIGO,
               stroke=P.OUTLINE, sw=LW_IN)
    s.circle((nx0 + nx1) / 2, top + 96, 22, fill=None, stroke=P.WHITE, sw=4)
    s.rect(670, top + 40, 190, HOUSE_FLOOR - top - 60, fill=P.BEAM, stroke=P.OUTLINE, sw=LW_IN)
    for k in range(1, 12):
        s.line(670 + k * 190 / 12, top + 40, 670 + k * 190 / 12, HOUSE_FLOOR - 20, stroke=P.BEAM_DARK, sw=3)
    for x in (x0, nx0, nx1, x1):
        post(s, x, top, HOUSE_FLOOR, 18, color=P.BEAM, shade=P.BEAM_DARK)
    beam(s, x0 - 10, x1 + 10, top + 10, 20, color=P.BEAM)
    # its floor, the top of the third partition
    _tesuri(s, x0 - 60, x1 + 60, HOUSE_FLOOR, 40, rim=P.HINOKI_DARK, face="#4a3426")


def _tesuri(s: Svg, x0, x1, top, h, rim=RIM, face=LACQUER):
    """A partition across the stage: a lacquered board with a wooden rim along its top."""
    s.rect(x0, top, x1 - x0, h, fill=face, stroke=P.OUTLINE, sw=LW)
    s.rect(x0, top, x1 - x0, 9, fill=rim, stroke=P.OUTLINE, sw=LW_IN)
    s.line(x0 + 4, top + 16, x1 - 4, top + 16, stroke=lighter(face, 0.18), sw=2)


def _misu_rooms(s: Svg):
    """Above each small curtain, a room screened by a bamboo blind (misu)."""
    for side, (cx, top, w) in G.BR_KOMAKU.items():
        x0 = cx - w / 2 - 10
        s.rect(x0, HEADER_Y + 20, w + 20, top - HEADER_Y - 40, fill=P.BEAM_DARK, stroke=P.OUTLINE, sw=LW)
        bx, by, bw, bh = x0 + 14, HEADER_Y + 40, w - 8, top - HEADER_Y - 84
        s.rect(bx, by, bw, bh, fill="#d9c48f", stroke=P.OUTLINE, sw=LW_IN)
        for y in range(int(by) + 5, int(by + bh), 7):
            s.line(bx + 2, y, bx + bw - 2, y, stroke="#b39a5f", sw=1.6)
        s.rect(bx - 4, by - 8, bw + 8, 12, fill=P.MURASAKI, stroke=P.OUTLINE, sw=LW_IN)


def _sides(s: Svg, x0, x1):
    """The hall's walls beyond the small curtains, and the header over the whole stage."""
    for a, b in ((x0, STAGE_L), (STAGE_R, x1)):
        s.rect(a, HEADER_Y, b - a, STAGE_FRONT - HEADER_Y, fill=HALL_LIGHT, stroke=None)
        s.line(a if a > x0 else b, HEADER_Y, a if a > x0 else b, STAGE_FRONT, stroke=P.OUTLINE, sw=LW)


def header() -> StagePic:
    """The hall's ceiling and the header over the stage opening, in front of the curtain."""
    s = StagePic(G.PIC_X0, G.PIC_Y0, G.PIC_X1, HEADER_Y + 12)
    x0, y0, x1, _ = s.box
    coffered_ceiling(s, x0, y0, x1, HEADER_Y - 30)
    s.rect(x0, HEADER_Y - 40, x1 - x0, 48, fill=P.BEAM_DARK, stroke=P.OUTLINE, sw=LW)
    s.rect(x0, HEADER_Y - 34, x1 - x0, 6, fill=P.GOLD_DARK, stroke=None)
    for x in range(-520, 1320, 120):
        s.circle(x, HEADER_Y - 14, 9, fill=P.GOLD, stroke=P.OUTLINE, sw=LW_IN)
    return s


def yuka() -> StagePic:
    """The yuka: a platform jutting into the hall at audience right, in front of the curtain,
    its revolving dais (bon) split by a gilded screen, the narrator's cushion and the
    shamisen player's."""
    s = StagePic(870, 690, G.PIC_X1, 1096)
    (ax, ay), (bx, by), (cx, cy), (dx, dy) = YUKA
    # its side face toward the seats, then its top of lacquer and gold
    s.poly([(dx, dy), (cx, cy), (cx, cy + 40), (dx, dy + 44)], fill=LACQUER, stroke=P.OUTLINE, sw=LW)
    s.poly([(ax, ay), (dx, dy), (dx, dy + 44), (ax, ay + 40)], fill=darker(LACQUER, 0.8), stroke=P.OUTLINE, sw=LW)
    s.poly(YUKA, fill="#8c6a4a", stroke=P.OUTLINE, sw=LW)
    s.line(dx, dy - 6, cx, cy - 6, stroke=P.GOLD, sw=4)
    bon = ((ax + bx + cx + dx) / 4, (ay + by + cy + dy) / 4)
    s.ellipse(bon[0], bon[1], 170, 66, fill="#a27c56", stroke=P.OUTLINE, sw=LW_IN)
    s.ellipse(bon[0], bon[1], 160, 60, fill=None, stroke=P.GOLD_DARK, sw=2)
    # the screen across the dais: a gilded panel with a pine painted on it
    sx0, sx1, stop = bon[0] - 160, bon[0] + 150, 700
    s.poly([(sx0, bon[1] - 14), (sx1, bon[1] - 24), (sx1, stop - 10), (sx0, stop)], fill=P.GOLD, stroke=P.OUTLINE, sw=LW)
    for k in range(1, 4):
        x = sx0 + (sx1 - sx0) * k / 4
        s.line(x, stop - 10 * k / 4, x, bon[1] - 14 - 10 * k / 4, stroke=P.GOLD_DARK, sw=2)
    s.path(smooth_d([(sx0 + 40, bon[1] - 30), (sx0 + 70, 760), (sx0 + 130, 730)], closed=False), fill=None,
           stroke=P.BEAM, sw=8)
    for px, py, rx in ((sx0 + 150, 730, 52), (sx0 + 90, 760, 40), (sx0 + 230, 748, 44)):
        s.ellipse(px, py, rx, rx * 0.34, fill=P.PINE, stroke=P.OUTLINE, sw=LW_IN)
    # two cushions: the narrator's (tayu) and the shamisen player's
    for m in ("c6", "c7"):
        mk = G.by_name(G.BR_MARKERS)[m]
        s.path(rrect_d(mk.x - 46, mk.y - 18, 92, 26, 10), fill=P.MURASAKI, stroke=P.OUTLINE, sw=LW_IN)
        s.path(rrect_d(mk.x - 40, mk.y - 16, 80, 8, 4), fill=P.WHITE, stroke=None, opacity=0.2)
    return s


# --- pieces in front of characters ----------------------------------------------------------

def komaku(side: str) -> StagePic:
    """A small curtain at one side of the stage, dark with a white crest."""
    cx, top, w = G.BR_KOMAKU[side]
    bottom = PIT_BACK + 6
    s = StagePic(cx - w / 2 - 6, top - 20, cx + w / 2 + 6, bottom + 4)
    s.rect(cx - w / 2 - 6, top - 20, w + 12, 18, fill=P.BEAM_DARK, stroke=P.OUTLINE, sw=LW_IN)
    d = (f"M{fmt(cx - w / 2)},{fmt(top)} H{fmt(cx + w / 2)} V{fmt(bottom - 8)} "
         f"Q{fmt(cx + w / 4)},{fmt(bottom + 2)} {fmt(cx)},{fmt(bottom - 6)} Q{fmt(cx - w / 4)},{fmt(bottom + 2)} "
         f"{fmt(cx - w / 2)},{fmt(bottom - 8)} Z")
    s.path(d, fill=P.INDIGO_DARK, stroke=P.OUTLINE, sw=LW)
    for k in (0.28, 0.55, 0.8):
        s.line(cx - w / 2 + w * k, top + 6, cx - w / 2 + w * k, bottom - 10, stroke=P.SUMI, sw=3, opacity=0.4)
    s.circle(cx, top + 90, 34, fill=None, stroke=P.WHITE, sw=5)
    for a in range(4):
        import math
        r = math.radians(a * 90 + 45)
        x, y = cx + math.cos(r) * 12, top + 90 + math.sin(r) * 12
        s.poly([(x, y - 9), (x + 7, y), (x, y + 9), (x - 7, y)], fill=P.WHITE, stroke=None)
    return s


def front_tesuri() -> StagePic:
    s = StagePic(STAGE_L - 4, TESURI1_TOP - 4, STAGE_R + 4, STAGE_FRONT + 4)
    _tesuri(s, STAGE_L, STAGE_R, TESURI1_TOP, TESURI1_H)
    # its lacquer catches the light in two long gleams
    s.line(STAGE_L + 60, TESURI1_TOP + 32, 340, TESURI1_TOP + 32, stroke=P.WHITE, sw=3, opacity=0.12)
    s.line(520, TESURI1_TOP + 40, STAGE_R - 80, TESURI1_TOP + 40, stroke=P.WHITE, sw=3, opacity=0.12)
    return s


def lectern() -> StagePic:
    """The narrator's lacquered lectern (kendai) with its red tassels, before his cushion."""
    m = G.by_name(G.BR_MARKERS)["c6"]
    x, y = m.x, m.y + 34
    s = StagePic(x - 70, y - 96, x + 70, y + 8)
    s.poly([(x - 44, y - 70), (x + 44, y - 70), (x + 52, y - 58), (x - 52, y - 58)], fill=P.SUMI, stroke=P.OUTLINE, sw=LW)
    s.line(x - 40, y - 67, x + 40, y - 67, stroke=P.GOLD, sw=3)
    for sx in (-1, 1):
        s.poly([(x + sx * 34, y - 58), (x + sx * 24, y - 58), (x + sx * 40, y), (x + sx * 52, y)], fill=P.SUMI,
               stroke=P.OUTLINE, sw=LW_IN)
        s.line(x + sx * 46, y - 64, x + sx * 52, y - 30, stroke=P.BENI, sw=5)
        s.ellipse(x + sx * 53, y - 24, 6, 10, fill=P.BENI, stroke=P.OUTLINE, sw=1.6)
    s.circle(x, y - 62, 5, fill=P.GOLD, stroke=P.OUTLINE, sw=1.6)
    # the script (yukahon) on it
    s.poly([(x - 30, y - 80), (x + 30, y - 80), (x + 34, y - 70), (x - 34, y - 70)], fill=P.WHITE, stroke=P.OUTLINE,
           sw=LW_IN)
    return s


def pictures() -> dict[str, StagePic]:
    from .draw_kabuki import stripe_curtain
    return {
        "st-bunraku-stage": backdrop(),
        "st-bunraku-header": header(),
        "st-bunraku-komaku-left": komaku("left"),
        "st-bunraku-komaku-right": komaku("right"),
        "st-bunraku-tesuri": front_tesuri(),
        "st-bunraku-yuka": yuka(),
        "st-bunraku-lectern": lectern(),
        # the draw curtain in the order of the National Theatre's: black, green, persimmon
        "st-bunraku-maku": stripe_curtain((P.SUMI, P.MOEGI, P.KAKI), stripe=96, bottom=STAGE_FRONT + 6),
    }
