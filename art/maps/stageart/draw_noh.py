"""The Noh stage in its hall: the square cypress stage under its own roof, the four pillars,
the painted old pine on the back wall, the chorus seats at audience right with the low
door (kirido) behind them, the bridge (hashigakari) with its railings and its three pines
running to the five-coloured curtain (agemaku), the white gravel (shirasu) and the seats.

Pieces that stand in front of characters are pictures of their own: the bridge's front
railing with the three pines (in front of the bridge, behind the stage), and the two front
pillars (in front of everything on the stage)."""

from __future__ import annotations

from hubart import palette as P
from hubart.svg import LW, LW_FINE, LW_IN, Svg, darker, fmt, lighter, smooth_d

from . import geometry as G
from .draw_common import (GRAVEL, HALL, HALL_DARK, HALL_LIGHT, StagePic, beam, coffered_ceiling,
                          full_backdrop, gravel, hall_floor, pine_cloud, pine_tree, planks_h, planks_toward, post,
                          seat_rows, spot)

BACK, FRONT = G.NOH_FLOOR_BACK, G.NOH_FLOOR_FRONT
PILLAR_LINE = BACK + 44          # the back pillars stand where the atoza meets the main square
EAVE = 204                       # the foot of the roof's eave over the main stage
STAGE_BACK_L, STAGE_BACK_R = 93, 657      # the main square's back corners
STAGE_FRONT_L, STAGE_FRONT_R = 44, 706    # and its front corners
JIUTAI_BACK_R, JIUTAI_FRONT_R = 790, 868
FACE_H = 34                      # the stage's front face under its edge
BRIDGE_END_X = -392              # where the bridge meets the curtain
RAIL = "#b88a55"
GRAVEL_END = 1046


def bridge_edges(x: float) -> tuple[float, float]:
    """The bridge's far and near floor edges at x (it rises a little toward the curtain,
    which is further back)."""
    t = (STAGE_BACK_L - x) / (STAGE_BACK_L - BRIDGE_END_X)
    return 648 - 38 * t, 690 - 50 * t


def backdrop() -> StagePic:
    s = full_backdrop()
    x0, y0, x1, y1 = s.box
    # the hall: a coffered ceiling and dark walls, the light gathered on the stage
    coffered_ceiling(s, x0, y0, x1, 150)
    s.rect(x0, 150, x1 - x0, BACK - 150 + 20, fill=HALL, stroke=None)
    for x in range(-520, 1320, 170):
        s.rect(x, 150, 18, BACK - 130, fill=HALL_DARK, stroke=None)
    _right_wall(s)
    s.rect(x0, 620, x1 - x0, 400, fill=GRAVEL, stroke=None)
    gravel(s, x0, 620, x1, GRAVEL_END + 10, seed=11)
    _bridge(s)
    _chorus_seats(s)
    _main_stage(s)
    _roof(s)
    # the hall's floor beyond the gravel, and its seats
    hall_floor(s, x0, x1, GRAVEL_END, y1)
    return s


def _right_wall(s: Svg):
    """Beyond the chorus seats: the hall's side wall with a tall lattice window."""
    s.rect(870, 150, G.PIC_X1 - 870, BACK - 130, fill=HALL_LIGHT, stroke=None)
    for x in (900, 1100):
        s.rect(x, 240, 150, 300, fill="#efe2bf", stroke=P.OUTLINE, sw=LW)
        for i in range(1, 8):
            s.line(x + i * 150 / 8, 240, x + i * 150 / 8, 540, stroke=P.BEAM_DARK, sw=5)
        s.rect(x, 240, 150, 300, fill=None, stroke=P.BEAM_DARK, sw=8)
    post(s, 880, 150, 660, 22, color=P.BEAM, shade=P.BEAM_DARK)
    post(s, 1280, 150, 660, 22, color=P.BEAM, shade=P.BEAM_DARK)


def _bridge(s: Svg):
    x_stage, x_end = STAGE_BACK_L + 10, BRIDGE_END_X
    far0, near0 = bridge_edges(x_stage)
    far1, near1 = bridge_edges(x_end)
    # its back wall with two lattice windows (renji-mado), under its own roof
    roof0, roof1 = 318, 392
    s.poly([(x_end - 60, roof1), (x_stage, roof0), (x_stage, far0), (x_end - 60, far1)], fill=P.PLASTER, stroke=None)
    for wx in (-280, -60):
        t0 = (STAGE_BACK_L - wx) / (STAGE_BACK_L - x_end)
        top = roof0 + (roof1 - roof0) * t0 + 70
        s.rect(wx, top, 130, 90, fill=HALL_DARK, stroke=P.OUTLINE, sw=LW)
        for i in range(1, 10):
            s.line(wx + i * 13, top, wx + i * 13, top + 90, stroke=P.HINOKI_DARK, sw=4)
    s.poly([(x_end - 60, far1 - 20), (x_stage, far0 - 18), (x_stage, far0), (x_end - 60, far1)],
           fill=P.HINOKI_DARK, stroke=None, opacity=0.6)
    # the floor of cypress boards running along the bridge
    s.poly([(x_stage, far0), (x_end, far1), (x_end, near1), (x_stage, near0)], fill=P.HINOKI, stroke=None)
    for k in range(1, 4):
        t = k / 4
        s.line(x_stage, far0 + (near0 - far0) * t, x_end, far1 + (near1 - far1) * t, stroke=P.HINOKI_DARK, sw=1.6)
    s.poly([(x_stage, far0), (x_end, far1), (x_end, near1), (x_stage, near0)], fill="none", stroke=P.OUTLINE, sw=LW)
    # the front face of the bridge over the gravel
    s.poly([(x_stage, near0), (x_end, near1), (x_end, near1 + 16), (x_stage, near0 + 22)], fill=P.BEAM_DARK,
           stroke=P.OUTLINE, sw=LW)
    # the back railing and the posts of the roof
    railing(s, x_stage, x_end, far=True)
    for px in (x_stage - 8, -150, x_end + 18):
        f, _ = bridge_edges(px)
        t = (STAGE_BACK_L - px) / (STAGE_BACK_L - x_end)
        post(s, px, roof0 + (roof1 - roof0) * t, f + 2, 14 - 4 * t)
    # its roof: a long sloping eave from the stage roof to the curtain
    s.poly([(x_end - 80, roof1 - 4), (x_stage + 40, roof0 - 10), (x_stage + 40, roof0 - 70), (x_end - 80, roof1 - 56)],
           fill="#6f4e37", stroke=P.OUTLINE, sw=LW)
    for k in range(1, 4):
        t = k / 4
        s.line(x_end - 80, roof1 - 56 + 52 * t, x_stage + 40, roof0 - 70 + 60 * t, stroke="#5a3d2a", sw=2)
    s.poly([(x_end - 80, roof1 - 4), (x_stage + 40, roof0 - 10), (x_stage + 40, roof0 + 4), (x_end - 80, roof1 + 8)],
           fill=P.HINOKI_DARK, stroke=P.OUTLINE, sw=LW)
    _curtain(s, x_end, far1, near1)


def railing(s: Svg, x_stage, x_end, far: bool):
    """A low railing along one edge of the bridge: posts with round caps and two rails."""
    def edge(x):
        f, n = bridge_edges(x)
        return f if far else n
    h0, h1 = (40, 30) if far else (52, 40)
    pts_top, pts_mid = [], []
    n = 7
    for i in range(n + 1):
        t = i / n
        x = x_stage + (x_end - x_stage) * t
        y = edge(x)
        h = h0 + (h1 - h0) * t
        pts_top.append((x, y - h))
        pts_mid.append((x, y - h * 0.45))
    for (ax, ay), (bx, by) in ((pts_top[0], pts_top[-1]), (pts_mid[0], pts_mid[-1])):
        s.line(ax, ay, bx, by, stroke=P.OUTLINE, sw=9 if (ay, by) == (pts_top[0][1], pts_top[-1][1]) else 7)
        s.line(ax, ay, bx, by, stroke=RAIL, sw=5 if (ay, by) == (pts_top[0][1], pts_top[-1][1]) else 3.5)
    for i in range(n + 1):
        t = i / n
        x = x_stage + (x_end - x_stage) * t
        y = edge(x)
        h = h0 + (h1 - h0) * t
        w = 9 - 3 * t
        s.rect(x - w / 2, y - h - 4, w, h + 4, fill=RAIL, stroke=P.OUTLINE, sw=2.4)
        s.circle(x, y - h - 6, w * 0.55, fill=P.GOLD, stroke=P.OUTLINE, sw=1.8)


def _curtain(s: Svg, x, far, near):
    """The five-coloured curtain (agemaku) at the end of the bridge, with the mirror room's
    wall beside it."""
    top = far - 178
    s.rect(G.PIC_X0, top - 60, x - 40 - G.PIC_X0, near - top + 80, fill=HALL_LIGHT, stroke=None)
    s.rect(x - 70, top - 24, 96, 20, fill=P.HINOKI_DARK, stroke=P.OUTLINE, sw=LW)
    colors = (P.MOEGI, P.GOLD, P.VERMILION, P.WHITE, P.MURASAKI)
    w = 78
    left = x - 56
    for i, c in enumerate(colors):
        xs = left + i * w / 5
        bottom = near - 4 + (i % 2) * 2
        s.path(f"M{fmt(xs)},{fmt(top)} L{fmt(xs + w / 5)},{fmt(top)} L{fmt(xs + w / 5 + 1)},{fmt(bottom)} "
               f"L{fmt(xs)},{fmt(bottom)} Z", fill=c, stroke=None)
    s.path(f"M{fmt(left)},{fmt(top)} h{fmt(w)} v{fmt(near - 4 - top)} h{fmt(-w)} Z", fill=None, stroke=P.OUTLINE, sw=LW)
    for i in range(1, 5):
        s.line(left + i * w / 5, top + 2, left + i * w / 5, near - 6, stroke=P.OUTLINE, sw=1.4, opacity=0.5)
    # the bamboo poles that lift it
    for dx in (-4, w + 4):
        s.line(left + dx, top - 10, left + dx + (8 if dx > 0 else -8), near + 6, stroke="#c9b16b", sw=6)
        s.line(left + dx, top - 10, left + dx + (8 if dx > 0 else -8), near + 6, stroke=P.OUTLINE, sw=1.4)


def _chorus_seats(s: Svg):
    """The jiutai-za beside the main square at audience right, and behind it a side wall
    painted with young bamboo, with the low door (kirido-guchi)."""
    wall_l, wall_r = STAGE_BACK_R, 872
    s.rect(wall_l, 236, wall_r - wall_l, PILLAR_LINE - 236, fill=P.HINOKI, stroke=P.OUTLINE, sw=LW)
    for bx, top in ((688, 300), (716, 340), (752, 286), (830, 320)):
        s.line(bx, PILLAR_LINE - 6, bx + 4, top, stroke=P.PINE, sw=8)
        s.line(bx, PILLAR_LINE - 6, bx + 4, top, stroke=P.OUTLINE, sw=1.6)
        for k in range(3):
            y = top + 40 + k * 70
            s.line(bx - 4, y, bx + 8, y, stroke=P.PINE_DARK, sw=3)
            s.path(f"M{bx + 2},{y - 4} q22,-18 40,-10 q-20,4 -40,10 Z", fill=P.PINE_LIGHT, stroke=P.OUTLINE, sw=1.4)
            s.path(f"M{bx + 2},{y + 10} q-20,-14 -34,-6 q18,4 34,6 Z", fill=P.PINE, stroke=P.OUTLINE, sw=1.4)
    # the low door the chorus stoops through
    s.rect(796, PILLAR_LINE - 92, 58, 92, fill=HALL_DARK, stroke=P.OUTLINE, sw=LW)
    s.rect(800, PILLAR_LINE - 88, 50, 84, fill=P.BEAM, stroke=P.OUTLINE, sw=LW_IN)
    s.line(825, PILLAR_LINE - 88, 825, PILLAR_LINE - 4, stroke=P.BEAM_DARK, sw=LW_IN)
    beam(s, wall_l, wall_r, 226, 18)
    # its floor, and its front face over the gravel
    planks_toward(s, STAGE_BACK_R, JIUTAI_BACK_R, PILLAR_LINE, STAGE_FRONT_R, JIUTAI_FRONT_R, FRONT, 5,
                  P.HINOKI, P.HINOKI_DARK)
    s.poly([(STAGE_BACK_R, PILLAR_LINE), (JIUTAI_BACK_R, PILLAR_LINE), (JIUTAI_FRONT_R, FRONT), (STAGE_FRONT_R, FRONT)],
           fill="none", stroke=P.OUTLINE, sw=LW)
    s.rect(STAGE_FRONT_R, FRONT, JIUTAI_FRONT_R - STAGE_FRONT_R, FACE_H, fill=P.BEAM_DARK, stroke=P.OUTLINE, sw=LW)
    s.poly([(JIUTAI_BACK_R, PILLAR_LINE), (JIUTAI_FRONT_R, FRONT), (JIUTAI_FRONT_R, FRONT + FACE_H),
            (JIUTAI_BACK_R, PILLAR_LINE + 26)], fill=darker(P.BEAM_DARK, 0.8), stroke=P.OUTLINE, sw=LW)


def _main_stage(s: Svg):
    # the back wall (kagami-ita) with the old pine painted on it
    s.rect(STAGE_BACK_L + 8, 226, STAGE_BACK_R - STAGE_BACK_L - 16, BACK - 226, fill=P.HINOKI, stroke=None)
    for x in range(140, 640, 62):
        s.line(x, 230, x, BACK, stroke=P.HINOKI_DARK, sw=1.4, opacity=0.6)
    _old_pine(s)
    s.rect(STAGE_BACK_L + 8, 226, STAGE_BACK_R - STAGE_BACK_L - 16, BACK - 226, fill=None, stroke=P.OUTLINE, sw=LW)
    # the atoza: a strip of boards running sideways, behind the square
    planks_h(s, STAGE_BACK_L + 4, BACK, STAGE_BACK_R - 4, PILLAR_LINE, P.HINOKI, P.HINOKI_DARK, pitch=11, seed=4)
    s.rect(STAGE_BACK_L + 4, BACK, STAGE_BACK_R - STAGE_BACK_L - 8, PILLAR_LINE - BACK, fill=None, stroke=P.OUTLINE, sw=LW_IN)
    # the square itself: boards running toward the audience, pale polished cypress
    planks_toward(s, STAGE_BACK_L, STAGE_BACK_R, PILLAR_LINE, STAGE_FRONT_L, STAGE_FRONT_R, FRONT, 13,
                  lighter(P.HINOKI, 0.15), P.HINOKI_DARK)
    spot(s, 375, 770, 300, 70, opacity=0.45)
    s.poly([(STAGE_BACK_L, PILLAR_LINE), (STAGE_BACK_R, PILLAR_LINE), (STAGE_FRONT_R, FRONT), (STAGE_FRONT_L, FRONT)],
           fill="none", stroke=P.OUTLINE, sw=LW)
    # the front face, its dark boards, and the steps (kizahashi) at the middle
    s.rect(STAGE_FRONT_L, FRONT, STAGE_FRONT_R - STAGE_FRONT_L, FACE_H, fill=P.BEAM_DARK, stroke=P.OUTLINE, sw=LW)
    for x in range(80, 700, 48):
        s.line(x, FRONT + 4, x, FRONT + FACE_H - 4, stroke=P.BEAM, sw=2)
    for i, (w, y) in enumerate(((96, FRONT + 4), (108, FRONT + 26), (120, FRONT + 48))):
        s.rect(375 - w / 2, y, w, 24, fill=P.HINOKI, stroke=P.OUTLINE, sw=LW_IN)
        s.rect(375 - w / 2, y + 18, w, 6, fill=P.HINOKI_DARK, stroke=None)
    # the back pillars (shite-bashira, fue-bashira) and the tie beams under the roof
    for name in ("shite", "fue"):
        x, foot, w = G.NOH_PILLARS[name]
        post(s, x, 222, foot, w)
    beam(s, STAGE_BACK_L, STAGE_BACK_R, 218, 16)


def _old_pine(s: Svg):
    """The oimatsu: an old pine with a twisting trunk and wide flat cushions of needles."""
    pine_tree(s, [(318, BACK + 2), (300, 560), (332, 480), (396, 430), (446, 380), (470, 330)],
              [(250, 470, 118, 40), (470, 312, 132, 42), (560, 420, 92, 34), (370, 372, 84, 30),
               (190, 370, 70, 26), (560, 520, 66, 24)], trunk_w=52, seed=21)
    # a young branch reaching left
    s.path(smooth_d([(330, 470), (270, 446), (214, 452)], closed=False), fill=None, stroke="#8a5a34", sw=14)
    s.path(smooth_d([(330, 470), (270, 446), (214, 452)], closed=False), fill=None, stroke=P.OUTLINE, sw=2)


def _roof(s: Svg):
    """The roof over the main stage, its cypress-bark slopes, the gable facing the seats with
    its gold ornament, and the eave resting on the pillars."""
    bark, bark_dark = "#6f4e37", "#5a3d2a"
    s.poly([(-44, EAVE - 30), (794, EAVE - 30), (660, 30), (90, 30)], fill=bark, stroke=P.OUTLINE, sw=LW)
    for k in range(1, 5):
        t = k / 5
        y = EAVE - 30 - (EAVE - 60) * t
        s.line(-44 + 134 * t, y, 794 - 134 * t, y, stroke=bark_dark, sw=2.4)
    # the gable: white plaster under dark bargeboards, a gold ornament (gegyo) at its peak
    apex, base, half = -46, EAVE - 44, 250
    s.poly([(375, apex), (375 + half, base), (375 - half, base)], fill=P.PLASTER, stroke=P.OUTLINE, sw=LW)
    for x in range(375 - half + 40, 375 + half - 20, 40):
        top = apex + (base - apex) * abs(x - 375) / half
        s.line(x, base - 4, x, top + 6, stroke=P.PLASTER_SHADE, sw=3)
    s.line(375 - half * 0.55, base - 64, 375 + half * 0.55, base - 64, stroke=P.BEAM_DARK, sw=6)
    for sx in (-1, 1):
        s.path(f"M375,{apex - 18} L{375 + sx * (half + 26)},{base + 6} L{375 + sx * (half + 10)},{base + 20} "
               f"L375,{apex + 10} Z", fill=P.BEAM, stroke=P.OUTLINE, sw=LW)
    s.circle(375, apex + 34, 24, fill=P.GOLD, stroke=P.OUTLINE, sw=LW)
    s.circle(375, apex + 34, 10, fill=P.GOLD_LIGHT, stroke=P.OUTLINE, sw=LW_IN)
    for sx in (-1, 1):
        s.path(f"M{375 + sx * 18},{apex + 44} q{sx * 30},10 {sx * 46},40 q{sx * -28},-8 {sx * -42},-26 Z", fill=P.GOLD,
               stroke=P.OUTLINE, sw=LW_IN)
    # the eave and the front tie beam between the front pillars
    s.rect(-44, EAVE - 34, 838, 30, fill=P.HINOKI_DARK, stroke=P.OUTLINE, sw=LW)
    for x in range(-34, 790, 26):
        s.rect(x, EAVE - 8, 14, 10, fill=P.HINOKI, stroke=P.OUTLINE, sw=1.6)
    beam(s, 20, 730, EAVE, 22)


# --- pieces in front of characters ----------------------------------------------------------

def bridge_front() -> StagePic:
    """The bridge's front railing and the three pines planted before it, smaller toward the
    curtain (ichi-no-matsu, ni-no-matsu, san-no-matsu)."""
    s = StagePic(-470, 560, 120, 780)
    railing(s, STAGE_BACK_L + 10, BRIDGE_END_X, far=False)
    for x, base, k in ((10, 752, 1.3), (-160, 736, 1.02), (-304, 720, 0.78)):
        small_pine(s, x, base, k)
    return s


def small_pine(s: Svg, x, base, k):
    """A young pine planted in the gravel: a short leaning trunk under bushy layers."""
    h = 130 * k
    s.ellipse(x, base, 46 * k, 10 * k, fill=P.OUTLINE, stroke=None, opacity=0.15)
    pine_tree(s, [(x, base), (x - 6 * k, base - h * 0.3), (x + 8 * k, base - h * 0.55), (x + 4 * k, base - h * 0.8)],
              [(x - 30 * k, base - h * 0.42, 40 * k, 16 * k), (x + 30 * k, base - h * 0.5, 42 * k, 16 * k),
               (x - 4 * k, base - h * 0.66, 50 * k, 18 * k), (x + 16 * k, base - h * 0.86, 38 * k, 15 * k),
               (x - 14 * k, base - h * 1.0, 28 * k, 12 * k)], trunk_w=20 * k, seed=int(x))


def front_pillar(name: str) -> StagePic:
    x, foot, w = G.NOH_PILLARS[name]
    s = StagePic(x - w / 2 - 4, EAVE + 18, x + w / 2 + 4, foot + 4)
    post(s, x, EAVE + 20, foot, w)
    # a bracket at its head, under the tie beam
    s.rect(x - w / 2 - 2, EAVE + 20, w + 4, 12, fill=P.HINOKI_DARK, stroke=P.OUTLINE, sw=LW_IN)
    return s


def pictures() -> dict[str, StagePic]:
    return {
        "st-noh-stage": backdrop(),
        "st-noh-bridge-front": bridge_front(),
        "st-noh-pillar-metsuke": front_pillar("metsuke"),
        "st-noh-pillar-waki": front_pillar("waki"),
    }
