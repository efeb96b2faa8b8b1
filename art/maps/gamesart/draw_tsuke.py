"""The tsuke beat game: a Kabuki stage set for Sukeroku (the lantern-lit Yoshiwara with its
cherry trees) behind the striped joshiki-maku, the rail the beat dots fly along, and the tsuke
player's place at the side of the stage: the hardwood board and the two wooden clappers."""

from __future__ import annotations

import math

from hubart import palette as P
from hubart.draw_rooms import lantern
from hubart.svg import LW, Svg, darker, fmt, lighter, rrect_d, smooth_d, star_points

from . import layout as L
from .draw_common import ring, token

OAK = "#c9925a"            # the clappers: square blocks of oak
OAK_DARK = "#9a6a3c"
KEYAKI = "#a8703f"         # the board: thick zelkova hardwood
KEYAKI_DARK = "#7d4f2a"
SKY = "#cfe3e6"
BLOSSOM = P.SAKURA
BLOSSOM_DARK = "#e896a3"
TSU = P.KAKI               # the dots' colours: orange for the boards, green for the ki clappers
KI = P.MOEGI


def _y(content_y: float) -> float:
    """A content y inside a full-bleed picture."""
    return content_y - L.FULL[1]


def _x(content_x: float) -> float:
    return content_x - L.FULL[0]


def _cloud(s: Svg, blobs, fill, edge=P.OUTLINE, sw=3.0):
    """Round clumps drawn as one shape: the outlines first, then the fills over their inner
    edges, so only the outer edge shows."""
    for x, y, r in blobs:
        s.circle(x, y, r, fill=edge, stroke=edge, sw=2 * sw)
    for x, y, r in blobs:
        s.circle(x, y, r, fill=fill, stroke=None)


def cherry(s: Svg, x, y, size):
    """A cherry tree in full bloom: a dark trunk with two boughs and clouds of pink blossom
    dotted with single flowers."""
    s.path(smooth_d([(x - 12, y), (x - 8, y - size * 0.45), (x - 30, y - size * 0.8), (x - 18, y - size * 0.84),
                     (x + 2, y - size * 0.55), (x + 22, y - size * 0.86), (x + 32, y - size * 0.8),
                     (x + 10, y - size * 0.45), (x + 14, y)], tension=0.8), fill=P.BEAM_DARK, stroke=P.OUTLINE, sw=3)
    blobs = []
    for k in range(11):
        a = k * 2.3
        blobs.append((x + size * 0.62 * math.cos(a) * (0.55 + 0.45 * (k % 3) / 2),
                      y - size * (1.0 + 0.22 * math.sin(a * 1.7)), size * (0.2 + 0.05 * (k % 3))))
    _cloud(s, blobs, BLOSSOM)
    for bx, by, r in blobs[::2]:
        s.circle(bx - r * 0.3, by - r * 0.35, r * 0.42, fill=lighter(BLOSSOM, 0.45), stroke=None, opacity=0.7)
    for k in range(16):
        a = k * 1.9
        fx = x + size * 0.55 * math.cos(a)
        fy = y - size * (1.02 + 0.25 * math.sin(a * 1.3))
        for j in range(5):
            pa = math.radians(j * 72 - 90)
            s.circle(fx + 4.2 * math.cos(pa), fy + 4.2 * math.sin(pa), 3.2, fill=P.WHITE, stroke=None)
        s.circle(fx, fy, 1.8, fill=BLOSSOM_DARK, stroke=None)


def stage_bg() -> Svg:
    """The whole screen behind the curtain and the controls."""
    x0, y0, w, h = L.FULL
    s = Svg(w, h)
    floor_top = _y(L.STAGE_FLOOR - 62)
    # the painted backdrop: a spring sky over the Yoshiwara
    s.rect(0, 0, w, floor_top, fill=SKY, stroke=None)
    s.rect(0, 0, w, _y(120), fill="#bcd8dd", stroke=None)
    # a vermilion lattice house front (the Miuraya) with its lanterns
    house_top = _y(250)
    s.rect(0, house_top, w, floor_top - house_top, fill=P.VERMILION_DARK, stroke=P.OUTLINE, sw=4)
    for i in range(0, int(w), 22):
        s.line(i, house_top + 40, i, floor_top, stroke=P.VERMILION, sw=8)
        s.line(i, house_top + 40, i, floor_top, stroke=P.OUTLINE, sw=1.4, opacity=0.5)
    s.rect(0, house_top, w, 40, fill=P.SUMI, stroke=P.OUTLINE, sw=3)
    for i in range(0, int(w), 130):
        s.rect(i + 20, house_top + 40, 90, 70, fill=P.INDIGO, stroke=P.OUTLINE, sw=3)     # noren panels
        s.line(i + 65, house_top + 40, i + 65, house_top + 110, stroke=P.OUTLINE, sw=2)
        s.circle(i + 65, house_top + 74, 14, fill=None, stroke=P.WHITE, sw=3)
    for i in range(-1, int(w / 150) + 2):
        lantern(s, _x(40 + i * 150), house_top - 78, h=70, w=52, color=P.WASHI, band=P.VERMILION)
    # the black valance over the stage hides the lanterns' cords
    s.rect(0, 0, w, house_top - 96, fill=P.SUMI, stroke=P.OUTLINE, sw=4)
    s.rect(0, house_top - 110, w, 14, fill=P.GOLD, stroke=P.OUTLINE, sw=2)
    # cherry trees either side, over the house
    for cx, size in ((_x(40), 150), (_x(330), 118), (_x(700), 160)):
        cherry(s, cx, floor_top + 6, size)
    # the stage floor of cypress boards
    front = _y(L.STAGE_FRONT)
    s.rect(0, floor_top, w, front - floor_top, fill=P.HINOKI, stroke=P.OUTLINE, sw=3)
    for k in range(1, 5):
        yy = floor_top + (front - floor_top) * k / 5
        s.line(0, yy, w, yy, stroke=P.HINOKI_DARK, sw=2)
    s.rect(0, front, w, 26, fill=P.BEAM_DARK, stroke=P.OUTLINE, sw=3)
    s.rect(0, front + 26, w, 8, fill=P.OUTLINE, stroke=None)
    # below the stage's edge: the tsuke player's place, a dark floor
    s.rect(0, front + 34, w, h - front - 34, fill="#5a3a26", stroke=None)
    for k in range(0, int(h - front), 44):
        s.line(0, front + 34 + k, w, front + 34 + k, stroke="#4a2f1f", sw=3)
    # the rail the dots fly along
    ly = _y(L.LANE_Y)
    s.path(rrect_d(-10, ly - 50, w + 20, 100, 0), fill="#3b2518", stroke=P.OUTLINE, sw=4)
    s.rect(0, ly - 40, w, 80, fill="#2a1a12", stroke=None)
    s.line(0, ly - 40, w, ly - 40, stroke=P.GOLD_DARK, sw=3)
    s.line(0, ly + 40, w, ly + 40, stroke=P.GOLD_DARK, sw=3)
    for i in range(-4, 4):   # chevrons pointing the way the dots go
        cx = _x(L.CX + 90 * i + 60)
        s.path(f"M{fmt(cx + 12)},{fmt(ly - 14)} L{fmt(cx)},{fmt(ly)} L{fmt(cx + 12)},{fmt(ly + 14)}", fill=None,
               stroke="#5a3a26", sw=5)
    # a cushion where the player kneels, under the board
    bx, by, bw, bh = L.BOARD
    s.path(rrect_d(_x(bx - bw / 2 - 10), _y(by - bh / 2 - 30), bw + 20, bh + 90, 30), fill=P.MURASAKI_DARK,
           stroke=P.OUTLINE, sw=4)
    return s


def curtain() -> Svg:
    """The joshiki-maku, black, persimmon and green from audience left as at the Kabuki-za,
    with soft folds and a weighted hem. Its picture is its closed position."""
    _, _, w, h = L.CURTAIN
    s = Svg(w, h)
    stripes = (P.SUMI, P.KAKI, P.MOEGI)
    n = 9
    sw_ = w / n
    for i in range(n):
        s.rect(i * sw_, 0, sw_ + 0.5, h, fill=stripes[i % 3], stroke=None)
    for i in range(n * 2):
        fx = (i + 0.5) * w / (n * 2)
        s.rect(fx - 7, 0, 14, h, fill=P.SHADOW, stroke=None, opacity=0.16)
        s.line(fx + 7, 10, fx + 7, h - 14, stroke=P.WHITE, sw=2, opacity=0.12)
    s.rect(0, h - 26, w, 26, fill=P.SHADOW, stroke=None, opacity=0.3)
    s.rect(0, 0, w, 30, fill=P.SHADOW, stroke=None, opacity=0.25)
    for i in range(0, int(w), 40):   # the rings it runs on
        s.circle(i + 20, 14, 7, fill=P.GOLD, stroke=P.OUTLINE, sw=2)
    s.line(0, h - 3, w, h - 3, stroke=P.OUTLINE, sw=5)
    s.line(2, 0, 2, h, stroke=P.OUTLINE, sw=4)
    s.line(w - 2, 0, w - 2, h, stroke=P.OUTLINE, sw=4)
    return s


def zone() -> Svg:
    return ring(L.ZONE[2], P.GOLD, inner="#fff3d0")


def _clapper(s: Svg, x0, y0, x1, y1, width=40):
    """One wooden clapper, a long square block of oak, from its grip (x0, y0) to its striking
    end (x1, y1)."""
    ang = math.atan2(y1 - y0, x1 - x0)
    nx, ny = -math.sin(ang) * width / 2, math.cos(ang) * width / 2
    pts = [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]
    s.path("M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in pts) + " Z", fill=OAK, stroke=P.OUTLINE, sw=LW)
    s.line(x0 + nx * 0.4, y0 + ny * 0.4, x1 + nx * 0.4, y1 + ny * 0.4, stroke=lighter(OAK, 0.35), sw=3)
    s.line(x0 - nx * 0.5, y0 - ny * 0.5, x1 - nx * 0.5, y1 - ny * 0.5, stroke=OAK_DARK, sw=3)
    # the cord looped at the grip
    gx, gy = x0 + (x1 - x0) * 0.12, y0 + (y1 - y0) * 0.12
    s.line(gx + nx, gy + ny, gx - nx, gy - ny, stroke=P.VERMILION, sw=5)


def stick(side: str, striking: bool) -> Svg:
    """A clapper at rest (raised) or striking the board, for the left or right hand."""
    w, h = L.STICK
    s = Svg(w, h)
    k = -1 if side == "l" else 1
    if striking:
        x0, y0, x1, y1 = w / 2 - k * 40, 70, w / 2 + k * 28, h - 28
    else:
        x0, y0, x1, y1 = w / 2 + k * 34, 28, w / 2 - k * 16, h - 70
    _clapper(s, x0, y0, x1, y1)
    return s


def both_sticks() -> Svg:
    """The two clappers struck together in the middle: the ki."""
    _, _, w, h = L.BOTH_HIT
    s = Svg(w, h)
    _clapper(s, 40, 40, w / 2 - 6, h - 40)
    _clapper(s, w - 40, 40, w / 2 + 6, h - 40)
    return s


def flash(color, inner) -> Svg:
    """The flash of a beat: a burst of rays with a bright heart."""
    w, h = L.HIT_SIZE
    s = Svg(w, h)
    cx, cy = w / 2, h / 2
    pts = []
    for i in range(24):
        a = math.radians(i * 15)
        r = (h / 2 - 6) * (1.0 if i % 2 == 0 else 0.55)
        pts.append((cx + r * math.cos(a) * w / h, cy + r * math.sin(a)))
    s.poly(pts, fill=color, stroke=P.OUTLINE, sw=3)
    s.ellipse(cx, cy, w * 0.18, h * 0.2, fill=inner, stroke=None)
    for i in range(6):
        a = math.radians(30 + i * 60)
        s.poly(star_points(cx + w * 0.42 * math.cos(a), cy + h * 0.44 * math.sin(a), 8, 3, 4), fill=P.WHITE,
               stroke=P.OUTLINE, sw=1.4)
    return s


def board() -> Svg:
    """The tsuke board lying on its cushion, seen from above at a slant: a thick plank of
    hardwood with its two striking places and the middle where the ki are clapped."""
    _, _, w, h = L.BOARD
    s = Svg(w, h)
    top, bottom = 30, h - 20
    s.path(f"M40,{top} L{w - 40},{top} L{w - 6},{bottom} L6,{bottom} Z", fill=KEYAKI, stroke=P.OUTLINE, sw=5)
    s.path(f"M6,{bottom} L{w - 6},{bottom} L{w - 6},{bottom + 14} L6,{bottom + 14} Z", fill=KEYAKI_DARK,
           stroke=P.OUTLINE, sw=4)
    for k in range(4):
        yy = top + 18 + k * 30
        s.path(smooth_d([(40, yy), (w * 0.3, yy - 4 + k), (w * 0.65, yy + 3), (w - 40, yy - 1)], closed=False),
               fill=None, stroke=KEYAKI_DARK, sw=2, opacity=0.7)
    # the places to strike, a little worn: orange for the boards, green in the middle
    for cx, col in ((L.HIT_AT["l"][0] - (L.BOARD[0] - w / 2), TSU), (L.HIT_AT["r"][0] - (L.BOARD[0] - w / 2), TSU)):
        s.ellipse(cx, h / 2 + 8, 62, 34, fill=col, stroke=P.OUTLINE, sw=3, opacity=0.85)
        s.ellipse(cx, h / 2 + 8, 40, 20, fill=lighter(col, 0.35), stroke=None, opacity=0.8)
    s.ellipse(w / 2, h / 2 + 6, 44, 26, fill=KI, stroke=P.OUTLINE, sw=3, opacity=0.85)
    s.ellipse(w / 2, h / 2 + 6, 26, 14, fill=lighter(KI, 0.4), stroke=None, opacity=0.8)
    return s


def dot(kind: str) -> Svg:
    """A beat dot: orange with one clapper on a board ("tsu"), green with two clappers
    meeting ("ki")."""
    n = L.DOT5
    s = Svg(n, n)
    c, r = n / 2, n / 2 - 4
    token(s, c, r, TSU if kind == "tsu" else KI)
    if kind == "tsu":
        s.path(rrect_d(c - 24, c + 10, 48, 10, 4), fill=KEYAKI, stroke=P.OUTLINE, sw=2.4)
        s.open(transform=f"rotate(-35 {fmt(c)} {fmt(c)})")
        s.path(rrect_d(c - 6, c - 26, 12, 40, 3), fill=OAK, stroke=P.OUTLINE, sw=2.4)
        s.close()
    else:
        for ang in (-28, 28):
            s.open(transform=f"rotate({ang} {fmt(c)} {fmt(c + 18)})")
            s.path(rrect_d(c - 6, c - 24, 12, 40, 3), fill=OAK, stroke=P.OUTLINE, sw=2.4)
            s.close()
    for k in (-1, 1):   # the sound of it
        s.path(f"M{fmt(c + k * 20)},{fmt(c - 22)} l{fmt(k * 6)},-6", fill=None, stroke=P.WHITE, sw=3)
    return s


def pictures() -> dict[str, Svg]:
    return {
        "games/tsuke-stage": stage_bg(),
        "games/tsuke-curtain": curtain(),
        "games/tsuke-zone": zone(),
        "games/tsuke-board": board(),
        "games/tsuke-stick-l": stick("l", False),
        "games/tsuke-stick-r": stick("r", False),
        "games/tsuke-strike-l": stick("l", True),
        "games/tsuke-strike-r": stick("r", True),
        "games/tsuke-strike-both": both_sticks(),
        "games/tsuke-flash": flash(P.GOLD_LIGHT, P.WHITE),
        "games/tsuke-flash-ki": flash("#bfe3a8", P.WHITE),
        "Game5/dotsu": dot("tsu"),
        "Game5/dotki": dot("ki"),
    }
