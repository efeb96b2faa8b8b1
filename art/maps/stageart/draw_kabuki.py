"""The Kabuki stage: a wide stage under a row of lanterns, a painted backdrop of cherry trees,
the seam of the revolving stage and two lift traps in the floor, the geza's black bamboo
blind at audience left, the tsuke board at audience right, the hanamichi running from the
stage through the stalls toward the back of the hall with the trap (suppon) at the
shichisan, and the joshiki-maku: black, persimmon and green from audience left, as at the
Kabuki-za."""

from __future__ import annotations

import math

from hubart import palette as P
from hubart.svg import LW, LW_FINE, LW_IN, Svg, darker, fmt, lighter, rrect_d, smooth_d

from . import geometry as G
from .draw_common import (HALL, HALL_DARK, HALL_LIGHT, SKY, StagePic, beam, coffered_ceiling, full_backdrop,
                          hall_floor, planks_h, post, spot)

BACK, FRONT = G.KB_FLOOR_BACK, G.KB_FLOOR_FRONT
HEADER_Y = 96              # the foot of the proscenium's header
FACE_H = 30
HANA_W = (156, 300)        # the hanamichi's width where it meets the stage and at the picture's foot


def hanamichi_edges(y: float) -> tuple[float, float]:
    """The hanamichi's left and right edges at y (it runs down to the lower left)."""
    (x7, y7, _), (x1, y1, _) = G.KB_HANAMICHI
    slope = (x1 - x7) / (y1 - y7)
    cx = x7 + (y - y7) * slope
    t = max(0.0, (y - FRONT) / (G.PIC_Y1 - FRONT))
    w = HANA_W[0] + (HANA_W[1] - HANA_W[0]) * t
    return cx - w / 2, cx + w / 2


def backdrop() -> StagePic:
    s = full_backdrop()
    x0, y0, x1, y1 = s.box
    _scenery(s, x0, x1)
    _floor(s, x0, x1)
    _geza(s)
    _kamite_house(s)
    hall_floor(s, x0, x1, FRONT + FACE_H, y1, seats_top=FRONT + 110, gaps=_hanamichi_gap, seed=9)
    _hanamichi(s)
    return s


def _hanamichi_gap(y):
    a, b = hanamichi_edges(y)
    return [(a - 20, b + 40)]


def _scenery(s: Svg, x0, x1):
    """A painted backdrop: a spring sky, far hills and a row of cherry trees in bloom."""
    s.rect(x0, HEADER_Y, x1 - x0, BACK - HEADER_Y + 4, fill=SKY, stroke=None)
    for cx, cy, rx, ry in ((-300, 250, 130, 26), (240, 200, 160, 30), (820, 240, 150, 28), (1180, 190, 120, 22)):
        s.ellipse(cx, cy, rx, ry, fill=P.WHITE, stroke=None, opacity=0.8)
    s.path(smooth_d([(x0, 520), (-250, 440), (60, 500), (380, 430), (700, 495), (1000, 440), (x1, 500), (x1, BACK),
                     (x0, BACK)], tension=0.8), fill="#9fc3a0", stroke=P.OUTLINE, sw=LW_IN)
    s.path(smooth_d([(x0, 580), (-150, 540), (200, 575), (560, 535), (900, 570), (x1, 540), (x1, BACK), (x0, BACK)],
                    tension=0.8), fill="#7fae7e", stroke=P.OUTLINE, sw=LW_IN)
    # a low fence of bamboo along the foot of the backdrop
    s.rect(x0, BACK - 46, x1 - x0, 46, fill="#c9b16b", stroke=P.OUTLINE, sw=LW_IN)
    for x in range(int(x0), int(x1), 22):
        s.line(x, BACK - 44, x, BACK - 2, stroke="#a08a4a", sw=2)
    s.line(x0, BACK - 30, x1, BACK - 30, stroke=P.BEAM_DARK, sw=4)
    for i, x in enumerate((-470, -180, 120, 420, 720, 1010, 1260)):
        _cherry(s, x, BACK - 30, 1.0 - 0.08 * (i % 2), i)


def _cherry(s: Svg, x, base, k, seed):
    trunk = smooth_d([(x - 12 * k, base), (x - 16 * k, base - 90 * k), (x - 4 * k, base - 170 * k),
                      (x + 10 * k, base - 170 * k), (x + 6 * k, base - 90 * k), (x + 12 * k, base)], tension=0.7)
    s.path(trunk, fill="#7a4e32", stroke=P.OUTLINE, sw=LW)
    for dx, dy in ((-30, -150), (34, -160)):
        s.path(f"M{fmt(x)},{fmt(base - 120 * k)} Q{fmt(x + dx * 0.6 * k)},{fmt(base + dy * k * 0.9)} "
               f"{fmt(x + dx * 1.6 * k)},{fmt(base + dy * k * 1.1)}", fill=None, stroke="#7a4e32", sw=9 * k)
    blossoms = [(-70, -200, 70, 48), (40, -230, 84, 54), (-10, -280, 70, 44), (90, -190, 56, 38), (-110, -170, 46, 30)]
    for i, (dx, dy, rx, ry) in enumerate(blossoms):
        d = smooth_d([(x + (dx - rx) * k, base + dy * k), (x + (dx - rx * 0.5) * k, base + (dy - ry) * k),
                      (x + (dx + rx * 0.4) * k, base + (dy - ry * 0.9) * k), (x + (dx + rx) * k, base + (dy + ry * 0.1) * k),
                      (x + (dx + rx * 0.4) * k, base + (dy + ry * 0.7) * k), (x + (dx - rx * 0.6) * k, base + (dy + ry * 0.6) * k)],
                     tension=0.9)
        s.path(d, fill=P.SAKURA, stroke=P.OUTLINE, sw=LW)
        for j in range(5):
            a = (seed * 37 + i * 71 + j * 53) % 360
            px = x + (dx + math.cos(math.radians(a)) * rx * 0.55) * k
            py = base + (dy + math.sin(math.radians(a)) * ry * 0.5) * k
            s.circle(px, py, 4.5 * k, fill=P.WHITE, stroke=None, opacity=0.9)
            s.circle(px, py, 1.6 * k, fill=P.BENI, stroke=None, opacity=0.7)


def _floor(s: Svg, x0, x1):
    """The stage floor of wide boards, the seam of the revolving stage and two lifts."""
    planks_h(s, x0, BACK, x1, FRONT, "#d9b47c", "#bf9660", pitch=24, grow=1.08, sw=1.8, seed=12)
    spot(s, 375, 760, 520, 90, opacity=0.4)
    # the mawari-butai: a great circle cut into the floor
    s.ellipse(375, 752, 560, 84, fill=None, stroke=P.BEAM_DARK, sw=3, opacity=0.8)
    s.ellipse(375, 752, 560, 84, fill=None, stroke=lighter("#d9b47c", 0.3), sw=1.2, opacity=0.8)
    # two seri (lifts) in front of it
    for cx, cy, w, h in ((120, 812, 220, 26), (640, 812, 220, 26)):
        s.path(f"M{fmt(cx - w / 2)},{fmt(cy - h / 2)} h{fmt(w)} l8,{fmt(h)} h{fmt(-w - 16)} Z", fill=None,
               stroke=P.BEAM_DARK, sw=2.4, opacity=0.85)
    s.line(x0, BACK, x1, BACK, stroke=P.OUTLINE, sw=LW)
    s.rect(x0, FRONT, x1 - x0, FACE_H, fill="#2f2320", stroke=P.OUTLINE, sw=LW)
    s.line(x0, FRONT + 6, x1, FRONT + 6, stroke=HALL_LIGHT, sw=2)


def _geza(s: Svg):
    """The geza room at audience left: a wall of dark wood with its black bamboo blind
    (kuromisu), behind which the musicians play unseen."""
    x0, x1, top = -548, -196, 300
    s.rect(x0, top, x1 - x0, BACK - top, fill=P.BEAM, stroke=P.OUTLINE, sw=LW)
    s.rect(x0, top, x1 - x0, 26, fill=P.BEAM_DARK, stroke=P.OUTLINE, sw=LW)
    bx0, bx1, by0, by1 = x0 + 40, x1 - 36, top + 62, top + 230
    s.rect(bx0, by0, bx1 - bx0, by1 - by0, fill=P.SUMI, stroke=P.OUTLINE, sw=LW)
    for y in range(int(by0) + 6, int(by1), 9):
        s.line(bx0 + 4, y, bx1 - 4, y, stroke=P.SUMI_LIGHT, sw=2.2)
    for x in (bx0 + (bx1 - bx0) * 0.25, bx0 + (bx1 - bx0) * 0.75):
        s.line(x, by0, x, by1, stroke=P.OUTLINE, sw=3)
    s.rect(bx0 - 6, by0 - 10, bx1 - bx0 + 12, 14, fill=P.VERMILION, stroke=P.OUTLINE, sw=LW_IN)
    s.path(f"M{fmt(bx0 + 30)},{fmt(by0 + 4)} q10,22 0,44 M{fmt(bx1 - 30)},{fmt(by0 + 4)} q-10,22 0,44", fill=None,
           stroke=P.VERMILION, sw=4)
    post(s, x1 + 8, top - 10, BACK + 4, 18, color=P.BEAM, shade=P.BEAM_DARK)


def _kamite_house(s: Svg):
    """At audience right, the corner of a teahouse set: its eave, a lattice and a noren."""
    x0, x1, top = 1096, G.PIC_X1, 380
    s.rect(x0, top, x1 - x0, BACK - top, fill=P.PLASTER, stroke=P.OUTLINE, sw=LW)
    s.poly([(x0 - 30, top + 14), (x1, top + 14), (x1, top - 40), (x0 - 6, top - 40)], fill="#5f4a3e", stroke=P.OUTLINE,
           sw=LW)
    s.rect(x0 + 20, top + 50, 90, BACK - top - 60, fill=P.BEAM, stroke=P.OUTLINE, sw=LW_IN)
    for k in range(1, 8):
        s.line(x0 + 20 + k * 90 / 8, top + 50, x0 + 20 + k * 90 / 8, BACK - 10, stroke=P.BEAM_DARK, sw=3)
    for i in range(2):
        s.path(rrect_d(x0 + 128 + i * 44, top + 20, 40, 110, 6), fill=P.INDIGO, stroke=P.OUTLINE, sw=LW_IN)
    s.circle(x0 + 170, top + 70, 14, fill=None, stroke=P.WHITE, sw=3)
    post(s, x0 + 6, top, BACK + 4, 16, color=P.BEAM, shade=P.BEAM_DARK)


def tsuke_board() -> StagePic:
    """The tsuke board at audience right, before the player kneeling at "f1", with the two
    wooden clappers lying on it; in front of him, behind the curtain."""
    x, y = G.KB_TSUKE_X, FRONT - 16
    s = StagePic(x - 80, y - 30, x + 80, y + 22)
    s.poly([(x - 60, y - 10), (x + 60, y - 10), (x + 70, y + 8), (x - 70, y + 8)], fill="#e8cc92", stroke=P.OUTLINE, sw=LW)
    s.poly([(x - 70, y + 8), (x + 70, y + 8), (x + 70, y + 14), (x - 70, y + 14)], fill=P.HINOKI_DARK, stroke=P.OUTLINE,
           sw=LW_IN)
    for dx, ang in ((-22, -8), (14, 10)):
        s.open(transform=f"rotate({ang} {x + dx} {y - 2})")
        s.path(rrect_d(x + dx - 26, y - 8, 52, 12, 3), fill=P.HINOKI, stroke=P.OUTLINE, sw=LW_IN)
        s.close()
    return s


def header() -> StagePic:
    """The top of the stage opening, in front of the curtain: the hall's ceiling, a lacquered
    header and a row of red paper lanterns."""
    s = StagePic(G.PIC_X0, G.PIC_Y0, G.PIC_X1, HEADER_Y + 76)
    x0, y0, x1, _ = s.box
    coffered_ceiling(s, x0, y0, x1, 24)
    s.rect(x0, 20, x1 - x0, HEADER_Y - 20, fill=P.SUMI, stroke=P.OUTLINE, sw=LW)
    s.rect(x0, HEADER_Y - 14, x1 - x0, 8, fill=P.GOLD, stroke=None)
    s.rect(x0, 26, x1 - x0, 6, fill=P.GOLD_DARK, stroke=None)
    for x in range(-540, 1320, 96):
        _lantern(s, x, HEADER_Y + 4)
    return s


def _lantern(s: Svg, x, top):
    s.line(x, top - 8, x, top + 6, stroke=P.OUTLINE, sw=2.4)
    s.rect(x - 12, top + 2, 24, 7, fill=P.SUMI, stroke=P.OUTLINE, sw=1.6)
    s.path(smooth_d([(x - 20, top + 12), (x, top + 7), (x + 20, top + 12), (x + 22, top + 36), (x + 20, top + 60),
                     (x, top + 66), (x - 20, top + 60), (x - 22, top + 36)], tension=0.8),
           fill=P.VERMILION, stroke=P.OUTLINE, sw=LW_IN)
    for dy in (22, 36, 50):
        s.line(x - 20, top + dy, x + 20, top + dy, stroke=P.VERMILION_DARK, sw=1.4)
    s.ellipse(x - 7, top + 28, 4, 11, fill=P.WHITE, stroke=None, opacity=0.35)
    s.rect(x - 12, top + 62, 24, 7, fill=P.SUMI, stroke=P.OUTLINE, sw=1.6)


def _hanamichi(s: Svg):
    """The walkway from the stage's front left through the stalls, boards running its
    length, its right side in shadow, and the trap at the shichisan."""
    ys = [FRONT + FACE_H * 0.2 + i * (G.PIC_Y1 - FRONT) / 12 for i in range(13)]
    left = [(hanamichi_edges(y)[0], y) for y in ys]
    right = [(hanamichi_edges(y)[1], y) for y in ys]
    # the side face, and the top
    side = right + [(x + 6, y + 40 + (y - FRONT) * 0.06) for x, y in reversed(right)]
    s.poly(side, fill="#5a3a28", stroke=P.OUTLINE, sw=LW)
    top = left + list(reversed(right))
    s.poly(top, fill="#e0bd85", stroke=None)
    for k in range(1, 5):
        t = k / 5
        s.poly([(a[0] + (b[0] - a[0]) * t, a[1]) for a, b in zip(left, right)], fill="none", stroke="#bf9660",
               sw=1.8, closed=False)
    s.poly(top, fill="none", stroke=P.OUTLINE, sw=LW)
    # the suppon at the shichisan, about three-tenths of the way from the stage
    m = G.by_name(G.KB_MARKERS)["d5"]
    a, b = hanamichi_edges(m.y)
    w = (b - a) * 0.6
    s.path(f"M{fmt(m.x - w / 2)},{fmt(m.y - 16)} h{fmt(w)} l-6,34 h{fmt(-w + 12)} Z", fill="#cfa86d", stroke=P.BEAM_DARK,
           sw=2.6)


# --- the curtain ----------------------------------------------------------------------------

def stripe_curtain(colors, stripe=110, bottom=FRONT + 6) -> StagePic:
    """A draw curtain of vertical stripes, repeating `colors` from audience left, with soft
    folds; its map position is the closed one. Its top hangs behind the stage's header."""
    half = G.CURTAIN_W / 2
    top = G.CURTAIN_TOP
    s = StagePic(-half, top, half, bottom)
    n = int(G.CURTAIN_W // stripe)
    for i in range(n):
        x = -half + i * stripe
        c = colors[i % len(colors)]
        s.rect(x, top, stripe + 0.5, bottom - top, fill=c, stroke=None)
        # a fold: a shade down one side of each stripe and a light line down the other
        s.rect(x + stripe * 0.72, top, stripe * 0.28, bottom - top, fill=P.SHADOW, stroke=None, opacity=0.16)
        s.line(x + stripe * 0.12, top, x + stripe * 0.12, bottom - 4, stroke=P.WHITE, sw=3, opacity=0.14)
    for i in range(1, n):
        s.line(-half + i * stripe, top, -half + i * stripe, bottom, stroke=P.OUTLINE, sw=1.4, opacity=0.5)
    # its hem sweeps the floor in gentle scallops
    d = f"M{fmt(-half)},{fmt(bottom - 10)}"
    for i in range(n):
        x = -half + i * stripe
        d += f" Q{fmt(x + stripe / 2)},{fmt(bottom + 2)} {fmt(x + stripe)},{fmt(bottom - 10)}"
    d += f" L{fmt(half)},{fmt(bottom)} L{fmt(-half)},{fmt(bottom)} Z"
    s.path(d, fill=P.SHADOW, stroke=None, opacity=0.25)
    s.rect(-half, bottom - 3, G.CURTAIN_W, 3, fill=P.OUTLINE, stroke=None)
    return s


def pictures() -> dict[str, StagePic]:
    return {
        "st-kabuki-stage": backdrop(),
        "st-kabuki-header": header(),
        "st-kabuki-tsuke": tsuke_board(),
        "st-kabuki-maku": stripe_curtain((P.SUMI, P.KAKI, P.MOEGI)),
    }
