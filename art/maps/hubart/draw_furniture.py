"""The furniture of the four rooms. Each piece is one picture, drawn at the size it stands in
its room; the lower shop strips show the same pictures scaled down, and the show results
screens show the art rooms' pieces as rewards ("GFX/rmn-item-", "rmk-item-", "rmb-item-")."""

from __future__ import annotations

import math

from . import layout as L
from . import palette as P
from .svg import LW, LW_FINE, LW_IN, Svg, darker, fmt, lighter, rrect_d, smooth_d, star_points


def floor_shadow(s: Svg, cx, cy, rx, ry=None, op=0.18):
    s.ellipse(cx, cy, rx, ry or rx * 0.16, fill=P.SHADOW, stroke=None, opacity=op)


def wood_grain(s: Svg, x, y, w, h, color, n=3, op=0.5):
    for i in range(n):
        yy = y + h * (i + 1) / (n + 1)
        s.path(smooth_d([(x + 4, yy), (x + w * 0.4, yy - 2), (x + w * 0.7, yy + 2), (x + w - 4, yy)], closed=False),
               fill=None, stroke=color, sw=1.4, opacity=op)


# --- home room ---------------------------------------------------------------------------

def kakejiku() -> Svg:
    w, h = 100, 274
    s = Svg(w, h)
    cx = w / 2
    s.line(cx, 2, cx - 22, 20, stroke=P.OUTLINE, sw=2)
    s.line(cx, 2, cx + 22, 20, stroke=P.OUTLINE, sw=2)
    s.circle(cx, 4, 3, fill=P.GOLD, stroke=P.OUTLINE, sw=1.5)
    s.rect(12, 18, w - 24, 10, fill=P.BEAM_DARK, stroke=P.OUTLINE, sw=2.4, rx=3)
    s.rect(16, 26, w - 32, h - 56, fill="#6f7d4a", stroke=P.OUTLINE, sw=3)            # mounting silk
    s.rect(16, 26, w - 32, 22, fill="#8a6b3e", stroke=P.OUTLINE, sw=2)
    s.rect(16, h - 64, w - 32, 20, fill="#8a6b3e", stroke=P.OUTLINE, sw=2)
    px, py, pw, ph = 24, 54, w - 48, h - 124
    s.rect(px, py, pw, ph, fill="#f6eedb", stroke=P.OUTLINE, sw=2)                      # the painting
    s.circle(px + pw * 0.7, py + 30, 9, fill=P.VERMILION, stroke=None)
    s.path(f"M{px + 2},{py + ph * 0.62} L{px + pw * 0.38},{py + ph * 0.34} L{px + pw * 0.55},{py + ph * 0.48} "
           f"L{px + pw * 0.72},{py + ph * 0.4} L{px + pw - 2},{py + ph * 0.6}", fill=None, stroke=P.SUMI, sw=2.6)
    s.path(f"M{px + pw * 0.3},{py + ph * 0.4} L{px + pw * 0.38},{py + ph * 0.34} L{px + pw * 0.46},{py + ph * 0.41}",
           fill=None, stroke=P.WHITE, sw=3)
    for i in range(3):
        yy = py + ph * (0.72 + i * 0.08)
        s.line(px + 6 + i * 3, yy, px + pw - 8 - i * 4, yy + 1, stroke=P.SUMI, sw=1.6, opacity=0.5)
    s.rect(px + pw - 12, py + ph - 16, 8, 8, fill=P.VERMILION, stroke=None)          # seal
    s.rect(8, h - 40, w - 16, 14, fill=P.BEAM_DARK, stroke=P.OUTLINE, sw=2.4, rx=5)   # roller
    for ex in (4, w - 12):
        s.rect(ex, h - 42, 8, 18, fill=P.SUMI, stroke=P.OUTLINE, sw=2, rx=3)
    return s


def bonsai() -> Svg:
    w, h = 124, 134
    s = Svg(w, h)
    cx = w / 2
    floor_shadow(s, cx, h - 6, 50)
    s.rect(20, h - 22, w - 40, 14, fill=P.BEAM_DARK, stroke=P.OUTLINE, sw=3, rx=3)     # stand
    s.path(f"M26,{h - 46} L{w - 26},{h - 46} L{w - 34},{h - 22} L34,{h - 22} Z", fill=P.INDIGO, stroke=P.OUTLINE, sw=3)
    s.rect(22, h - 52, w - 44, 8, fill=P.INDIGO_DARK, stroke=P.OUTLINE, sw=2.4, rx=2)
    s.path(f"M{cx - 4},{h - 50} Q{cx - 16},{h - 72} {cx + 6},{h - 84} Q{cx + 22},{h - 94} {cx - 4},{h - 108}",
           fill=None, stroke="#7a4e2e", sw=9)
    s.path(f"M{cx - 4},{h - 50} Q{cx - 16},{h - 72} {cx + 6},{h - 84} Q{cx + 22},{h - 94} {cx - 4},{h - 108}",
           fill=None, stroke=P.OUTLINE, sw=1.6, opacity=0.6)
    for (x0, y0, r) in ((cx - 28, h - 88, 20), (cx + 26, h - 98, 18), (cx - 6, h - 116, 20)):
        s.path(smooth_d([(x0 - r, y0), (x0 - r * 0.4, y0 - r * 0.55), (x0 + r * 0.5, y0 - r * 0.5),
                         (x0 + r, y0), (x0, y0 + r * 0.3)], tension=0.8), fill=P.PINE, stroke=P.OUTLINE, sw=3)
        s.path(f"M{fmt(x0 - r * 0.5)},{fmt(y0 - r * 0.2)} Q{fmt(x0)},{fmt(y0 - r * 0.45)} {fmt(x0 + r * 0.5)},{fmt(y0 - r * 0.2)}",
               fill=None, stroke=P.PINE_LIGHT, sw=2.6)
    s.ellipse(cx, h - 50, 36, 4, fill="#5b4636", stroke=None)
    return s


def portrait() -> Svg:
    """A framed picture of the hero with his three ghost friends."""
    w, h = 156, 170
    s = Svg(w, h)
    s.line(w / 2, 0, 30, 18, stroke=P.OUTLINE, sw=2)
    s.line(w / 2, 0, w - 30, 18, stroke=P.OUTLINE, sw=2)
    s.rect(6, 14, w - 12, h - 20, fill=P.BEAM, stroke=P.OUTLINE, sw=3.5, rx=4)
    s.rect(18, 26, w - 36, h - 44, fill="#cfe3e8", stroke=P.OUTLINE, sw=2.4)
    s.rect(18, h - 60, w - 36, 42, fill="#e7d9a8", stroke=None)
    s.line(18, h - 60, w - 18, h - 60, stroke=P.OUTLINE, sw=1.4, opacity=0.4)
    # the three ghost teachers behind: Yori's mask face, Sakoni's kumadori, Ririmo's puppet head
    for gx, gy in ((42, 72), (78, 60), (114, 72)):
        d = smooth_d([(gx, gy - 19), (gx + 15, gy - 4), (gx + 13, gy + 18), (gx + 4, gy + 13), (gx - 4, gy + 20),
                      (gx - 13, gy + 14), (gx - 15, gy - 4)], tension=0.8)
        s.path(d, fill=P.SPIRIT, stroke=P.OUTLINE, sw=2)
    noh_mask(s, 42, 70, 10, "ko-omote")
    s.ellipse(78, 58, 10, 12, fill=P.WHITE, stroke=P.OUTLINE, sw=1.6)
    for sx in (-1, 1):
        s.path(f"M{78 + sx * 2},{58} Q{78 + sx * 6},{52} {78 + sx * 10},{48}", fill=None, stroke=P.BENI, sw=2)
        s.circle(78 + sx * 4, 58, 1.4, fill=P.SUMI, stroke=None)
    s.path("M66,52 Q68,40 78,40 Q88,40 90,52 Q84,46 78,46 Q72,46 66,52 Z", fill=P.HAIR_BLACK, stroke=P.OUTLINE, sw=1.4)
    kashira(s, 114, 68, 9, "musume")
    # the hero in front
    hx, hy = 78, 104
    s.path(f"M{hx - 24},{h - 20} Q{hx - 22},{hy + 10} {hx},{hy + 8} Q{hx + 22},{hy + 10} {hx + 24},{h - 20} Z",
           fill=P.INDIGO, stroke=P.OUTLINE, sw=2.4)
    s.path(f"M{hx - 8},{hy + 10} L{hx},{hy + 26} L{hx + 8},{hy + 10}", fill=None, stroke=P.WHITE, sw=2)
    s.circle(hx, hy - 8, 20, fill=P.SKIN, stroke=P.OUTLINE, sw=2.4)
    s.path(f"M{hx - 21},{hy - 8} Q{hx - 20},{hy - 32} {hx},{hy - 30} Q{hx + 22},{hy - 32} {hx + 21},{hy - 8} "
           f"Q{hx + 10},{hy - 22} {hx - 4},{hy - 18} Q{hx - 14},{hy - 16} {hx - 21},{hy - 8} Z", fill=P.HAIR_BLACK, stroke=P.OUTLINE, sw=2)
    s.circle(hx - 7, hy - 6, 2.2, fill=P.EYE, stroke=None)
    s.circle(hx + 7, hy - 6, 2.2, fill=P.EYE, stroke=None)
    s.path(f"M{hx - 5},{hy + 2} Q{hx},{hy + 6} {hx + 5},{hy + 2}", fill=None, stroke=P.OUTLINE, sw=1.6)
    s.circle(hx - 12, hy, 3, fill=P.BLUSH, stroke=None, opacity=0.8)
    s.circle(hx + 12, hy, 3, fill=P.BLUSH, stroke=None, opacity=0.8)
    return s


def chabudai() -> Svg:
    """A round low table with a teapot and two cups."""
    w, h = 262, 136
    s = Svg(w, h)
    cx = w / 2
    floor_shadow(s, cx, h - 8, 110, 14)
    for lx in (46, w - 46):
        s.rect(lx - 8, 62, 16, h - 76, fill=P.BEAM_DARK, stroke=P.OUTLINE, sw=3)
    s.rect(cx - 8, 66, 16, h - 78, fill=P.BEAM_DARK, stroke=P.OUTLINE, sw=3)
    s.ellipse(cx, 62, cx - 8, 24, fill=P.BEAM, stroke=P.OUTLINE, sw=3.5)
    s.ellipse(cx, 54, cx - 8, 24, fill="#a8713f", stroke=P.OUTLINE, sw=3.5)
    s.ellipse(cx - 20, 50, 70, 10, fill=P.WHITE, stroke=None, opacity=0.18)
    # teapot
    tx, ty = cx - 30, 40
    s.ellipse(tx, ty, 22, 18, fill=P.MOEGI, stroke=P.OUTLINE, sw=2.6)
    s.path(f"M{tx + 18},{ty - 2} L{tx + 34},{ty - 12}", fill=None, stroke=P.OUTLINE, sw=6)
    s.path(f"M{tx + 18},{ty - 2} L{tx + 34},{ty - 12}", fill=None, stroke=P.MOEGI, sw=3)
    s.rect(tx - 8, ty - 22, 16, 6, fill=P.MOEGI_DARK, stroke=P.OUTLINE, sw=2, rx=3)
    s.path(f"M{tx - 16},{ty - 12} Q{tx},{ty - 40} {tx + 16},{ty - 12}", fill=None, stroke=P.BEAM_DARK, sw=3)
    # cups
    for ux in (cx + 30, cx + 66):
        s.path(f"M{ux - 11},{44} L{ux + 11},{44} L{ux + 8},{62} L{ux - 8},{62} Z", fill=P.WASHI, stroke=P.OUTLINE, sw=2.4)
        s.ellipse(ux, 44, 11, 3.5, fill="#8aa65a", stroke=P.OUTLINE, sw=1.6)
    return s


def zabuton(fill=P.MURASAKI, edge=P.MURASAKI_DARK) -> Svg:
    w, h = 144, 74
    s = Svg(w, h)
    floor_shadow(s, w / 2, h - 10, 64, 10)
    d = smooth_d([(8, 30), (w / 2, 10), (w - 8, 30), (w - 6, 50), (w / 2, 66), (6, 50)], tension=0.45)
    s.path(d, fill=edge, stroke=P.OUTLINE, sw=3.2)
    d2 = smooth_d([(10, 28), (w / 2, 8), (w - 10, 28), (w - 10, 44), (w / 2, 60), (10, 44)], tension=0.45)
    s.path(d2, fill=fill, stroke=P.OUTLINE, sw=3)
    s.path(f"M{w / 2 - 30},{34} Q{w / 2},{26} {w / 2 + 30},{34}", fill=None, stroke=lighter(fill, 0.35), sw=2.4)
    s.circle(w / 2, 35, 4, fill=P.GOLD, stroke=P.OUTLINE, sw=1.6)
    for tx, ty in ((8, 30), (w - 8, 30), (6, 48), (w - 6, 48)):
        s.circle(tx, ty, 4, fill=P.GOLD, stroke=P.OUTLINE, sw=1.4)
    return s


def tatami_floor(w, h, rows=4, mat=P.TATAMI, edge=P.TATAMI_EDGE, border=True) -> Svg:
    """Tatami mats laid in rows in front of the viewer, with dark cloth borders (heri)."""
    s = Svg(w, h)
    s.rect(0, 0, w, h, fill=mat, stroke=P.OUTLINE if border else None, sw=3)
    heights = [h * (0.8 + 0.12 * i) for i in range(rows)]
    k = h / sum(heights)
    y = 0.0
    for r in range(rows):
        rh = heights[r] * k
        # weave lines
        for i in range(1, int(rh / 7)):
            s.line(0, y + i * 7, w, y + i * 7, stroke=darker(mat, 0.9), sw=1, opacity=0.55)
        mat_w = rh * 2.0 if r % 2 == 0 else rh * 1.0
        x = -mat_w * 0.5 if r % 2 else 0.0
        while x < w:
            s.rect(x, y, mat_w, 9, fill=edge, stroke=None)
            s.rect(x, y + rh - 9, mat_w, 9, fill=edge, stroke=None)
            s.line(x, y, x, y + rh, stroke=darker(mat, 0.7), sw=2.4)
            x += mat_w
        s.line(0, y, w, y, stroke=P.OUTLINE, sw=1.6, opacity=0.6)
        y += rh
    if border:
        s.rect(0, 0, w, h, fill=None, stroke=P.OUTLINE, sw=3)
    return s


def hanagoza() -> Svg:
    """A striped rush rug, spread on the floor."""
    w, h = 340, 150
    s = Svg(w, h)
    d = f"M30,6 L{w - 30},6 L{w - 4},{h - 6} L4,{h - 6} Z"
    s.path(d, fill="#e9d79a", stroke=P.OUTLINE, sw=3)
    cid = s.clip(f'<path d="{d}"/>')
    s.open(clip=cid)
    for i, c in enumerate([P.VERMILION, P.MOEGI, P.GOLD, P.INDIGO, P.VERMILION]):
        y = 20 + i * 26
        s.rect(0, y, w, 8, fill=c, stroke=None, opacity=0.85)
    s.close()
    return s


# --- Noh room ----------------------------------------------------------------------------

def _karaori_pattern(s: Svg) -> str:
    body = (f'<rect width="30" height="30" fill="{P.VERMILION}"/>'
            f'<path d="M0 15 L15 0 L30 15 L15 30 Z" fill="none" stroke="{P.GOLD}" stroke-width="1.6"/>'
            f'<circle cx="15" cy="15" r="6" fill="{P.WHITE}"/><circle cx="15" cy="15" r="2.4" fill="{P.GOLD}"/>'
            f'<circle cx="0" cy="0" r="4" fill="{P.GOLD_LIGHT}"/><circle cx="30" cy="0" r="4" fill="{P.GOLD_LIGHT}"/>'
            f'<circle cx="0" cy="30" r="4" fill="{P.GOLD_LIGHT}"/><circle cx="30" cy="30" r="4" fill="{P.GOLD_LIGHT}"/>')
    return s.pattern(30, 30, body)


def kimono_shape(s: Svg, cx, top, w, h, fill, collar=P.WHITE, lining=None, obi=None, stroke=P.OUTLINE,
                 sleeve_drop=0.5, hem=None):
    """A kimono spread flat: sleeves straight out, collar crossing left over right."""
    sl = w / 2
    body = w * 0.26
    d = (f"M{fmt(cx - body)},{fmt(top + 8)} L{fmt(cx - sl)},{fmt(top + 4)} L{fmt(cx - sl)},{fmt(top + h * sleeve_drop)} "
         f"L{fmt(cx - body)},{fmt(top + h * sleeve_drop)} L{fmt(cx - body - 4)},{fmt(top + h)} L{fmt(cx + body + 4)},{fmt(top + h)} "
         f"L{fmt(cx + body)},{fmt(top + h * sleeve_drop)} L{fmt(cx + sl)},{fmt(top + h * sleeve_drop)} "
         f"L{fmt(cx + sl)},{fmt(top + 4)} L{fmt(cx + body)},{fmt(top + 8)} Z")
    if lining:
        for sx in (-1, 1):
            s.rect(cx + sx * sl - (8 if sx > 0 else 0), top + 6, 8, h * sleeve_drop - 6, fill=lining, stroke=None)
    s.path(d, fill=fill, stroke=stroke, sw=3.2)
    if hem:
        s.rect(cx - body - 4, top + h - 10, 2 * body + 8, 10, fill=hem, stroke=P.OUTLINE, sw=2)
    if lining:
        for sx in (-1, 1):
            x = cx + sx * sl
            s.line(x, top + 8, x, top + h * sleeve_drop - 2, stroke=lining, sw=6)
            s.line(x, top + 4, x, top + h * sleeve_drop, stroke=P.OUTLINE, sw=2)
    # collar: the wearer's left side lies over the right, so the front reads like a "y"
    under = (f"M{fmt(cx - body * 0.5)},{fmt(top + 6)} L{fmt(cx + body * 0.05)},{fmt(top + h * 0.36)}")
    over = (f"M{fmt(cx + body * 0.5)},{fmt(top + 6)} L{fmt(cx - body * 0.35)},{fmt(top + h * 0.58)}")
    for d in (under, over):
        s.path(d, fill=None, stroke=collar, sw=9)
        s.path(d, fill=None, stroke=P.OUTLINE, sw=1.6)
    if obi:
        s.rect(cx - body - 2, top + h * 0.5, 2 * body + 4, h * 0.13, fill=obi, stroke=P.OUTLINE, sw=2.6)


def iko_stand(s: Svg, x0, x1, top, bottom, color=P.SUMI):
    """A clothes rack: two posts on feet and a rail with its ends turned up."""
    for x in (x0, x1):
        s.rect(x - 6, top, 12, bottom - top - 8, fill=color, stroke=P.OUTLINE, sw=2.6)
        s.rect(x - 22, bottom - 12, 44, 10, fill=color, stroke=P.OUTLINE, sw=2.6, rx=4)
    s.path(f"M{fmt(x0 - 30)},{fmt(top - 6)} Q{fmt((x0 + x1) / 2)},{fmt(top + 2)} {fmt(x1 + 30)},{fmt(top - 6)} "
           f"L{fmt(x1 + 30)},{fmt(top + 6)} Q{fmt((x0 + x1) / 2)},{fmt(top + 14)} {fmt(x0 - 30)},{fmt(top + 6)} Z",
           fill=color, stroke=P.OUTLINE, sw=2.6)
    s.rect(x0, top + (bottom - top) * 0.55, x1 - x0, 8, fill=color, stroke=P.OUTLINE, sw=2.4)


def karaori_stand() -> Svg:
    w, h = 264, 276
    s = Svg(w, h)
    floor_shadow(s, w / 2, h - 8, 120)
    iko_stand(s, 40, w - 40, 20, h - 2)
    kimono_shape(s, w / 2, 22, w - 28, 200, _karaori_pattern(s), collar=P.WHITE, lining=P.WHITE, sleeve_drop=0.62)
    return s


def sugatami() -> Svg:
    """A tall standing mirror with its cloth cover lifted over the top."""
    w, h = 140, 292
    s = Svg(w, h)
    floor_shadow(s, w / 2, h - 8, 60)
    s.rect(14, h - 26, w - 28, 18, fill=P.BEAM_DARK, stroke=P.OUTLINE, sw=3, rx=4)
    s.rect(w / 2 - 8, h - 60, 16, 40, fill=P.BEAM_DARK, stroke=P.OUTLINE, sw=3)
    d = rrect_d(18, 14, w - 36, h - 72, 46)
    s.path(d, fill=P.BEAM, stroke=P.OUTLINE, sw=3.5)
    s.path(rrect_d(28, 24, w - 56, h - 92, 38), fill="#c3d7e0",
           stroke=P.OUTLINE, sw=2.4)
    s.path(rrect_d(28, h * 0.5, w - 56, h * 0.5 - 68, 0), fill="#a9c1cd", stroke=None)   # the far floor in the glass
    s.path(rrect_d(28, 24, w - 56, h - 92, 38), fill=None, stroke=P.OUTLINE, sw=2.4)
    s.path(f"M44,70 L64,46 M44,104 L86,54", fill=None, stroke=P.WHITE, sw=5, opacity=0.7)
    # the cloth cover thrown back over the top
    s.path(f"M22,40 Q{w / 2},-4 {w - 22},40 L{w - 14},96 Q{w - 26},86 {w - 34},104 Q{w - 40},70 {w - 52},88 "
           f"Q{w / 2},50 52,86 Q40,70 34,102 Q26,84 14,96 Z", fill=P.MURASAKI, stroke=P.OUTLINE, sw=3)
    s.path(f"M40,46 Q{w / 2},20 {w - 40},46", fill=None, stroke=P.GOLD, sw=2.4)
    return s


def utai_book(s: Svg, cx, cy, w, h, lines_col=P.SUMI, marks=True):
    s.path(f"M{fmt(cx - w / 2)},{fmt(cy - h / 2 + 6)} Q{fmt(cx - w / 4)},{fmt(cy - h / 2)} {fmt(cx)},{fmt(cy - h / 2 + 6)} "
           f"Q{fmt(cx + w / 4)},{fmt(cy - h / 2)} {fmt(cx + w / 2)},{fmt(cy - h / 2 + 6)} L{fmt(cx + w / 2)},{fmt(cy + h / 2)} "
           f"Q{fmt(cx + w / 4)},{fmt(cy + h / 2 - 6)} {fmt(cx)},{fmt(cy + h / 2)} Q{fmt(cx - w / 4)},{fmt(cy + h / 2 - 6)} "
           f"{fmt(cx - w / 2)},{fmt(cy + h / 2)} Z", fill="#f8f0dc", stroke=P.OUTLINE, sw=2.6)
    s.line(cx, cy - h / 2 + 6, cx, cy + h / 2, stroke=P.OUTLINE, sw=1.6)
    n = 4
    for side in (-1, 1):
        for i in range(n):
            x = cx + side * (w / 2) * (i + 0.7) / (n + 0.4)
            s.line(x, cy - h / 2 + 12, x, cy + h / 2 - 8, stroke=lines_col, sw=2, opacity=0.75)
            if marks:
                s.line(x + 4, cy - h / 4 + i * 4, x + 7, cy - h / 4 + i * 4 + 4, stroke=P.VERMILION, sw=1.4)


def noh_kendai() -> Svg:
    """A low reading stand with an open chant book."""
    w, h = 124, 122
    s = Svg(w, h)
    floor_shadow(s, w / 2, h - 6, 48)
    cx = w / 2
    s.path(f"M{cx - 30},{h - 8} L{cx},{h - 58} L{cx + 30},{h - 8}", fill=None, stroke=P.OUTLINE, sw=10)
    s.path(f"M{cx - 30},{h - 8} L{cx},{h - 58} L{cx + 30},{h - 8}", fill=None, stroke=P.HINOKI_DARK, sw=6)
    s.rect(cx - 40, h - 14, 80, 10, fill=P.HINOKI_DARK, stroke=P.OUTLINE, sw=2.4, rx=3)
    s.path(f"M{cx - 50},{h - 60} L{cx + 50},{h - 60} L{cx + 44},{h - 50} L{cx - 44},{h - 50} Z", fill=P.HINOKI_DARK,
           stroke=P.OUTLINE, sw=2.6)
    utai_book(s, cx, h - 84, 96, 50)
    return s


def tansu(wood=P.HINOKI, metal=P.SUMI, w=192, h=172) -> Svg:
    s = Svg(w, h)
    floor_shadow(s, w / 2, h - 6, w * 0.45)
    s.rect(6, 6, w - 12, h - 16, fill=wood, stroke=P.OUTLINE, sw=3.5, rx=4)
    wood_grain(s, 10, 10, w - 20, h - 24, darker(wood, 0.85), n=4, op=0.4)
    rows = [(18, 40), (64, 40), (110, 44)]
    for y, rh in rows:
        if y + rh > h - 14:
            break
        s.rect(18, y, w - 36, rh, fill=lighter(wood, 0.12), stroke=P.OUTLINE, sw=2.4, rx=2)
        for hx in (w * 0.3, w * 0.7):
            s.path(f"M{fmt(hx - 14)},{fmt(y + rh / 2 - 2)} Q{fmt(hx)},{fmt(y + rh / 2 + 12)} {fmt(hx + 14)},{fmt(y + rh / 2 - 2)}",
                   fill=None, stroke=metal, sw=3.4)
            s.circle(hx - 14, y + rh / 2 - 3, 3, fill=metal, stroke=None)
            s.circle(hx + 14, y + rh / 2 - 3, 3, fill=metal, stroke=None)
    for cx_, cy_ in ((10, 10), (w - 10, 10)):
        s.rect(cx_ - 6, cy_ - 4, 12, 12, fill=metal, stroke=None)
    s.rect(2, h - 14, w - 4, 8, fill=darker(wood, 0.7), stroke=P.OUTLINE, sw=2.4)
    return s


def noh_mask(s: Svg, cx, cy, r, kind="ko-omote"):
    d = smooth_d([(cx, cy - r * 1.25), (cx + r * 0.9, cy - r * 0.7), (cx + r * 0.85, cy + r * 0.5), (cx, cy + r * 1.2),
                  (cx - r * 0.85, cy + r * 0.5), (cx - r * 0.9, cy - r * 0.7)], tension=0.85)
    if kind == "hannya":
        s.path(f"M{fmt(cx - r * 0.6)},{fmt(cy - r * 0.9)} L{fmt(cx - r * 0.95)},{fmt(cy - r * 1.6)} L{fmt(cx - r * 0.3)},{fmt(cy - r * 1.05)} Z",
               fill=P.GOLD, stroke=P.OUTLINE, sw=2)
        s.path(f"M{fmt(cx + r * 0.6)},{fmt(cy - r * 0.9)} L{fmt(cx + r * 0.95)},{fmt(cy - r * 1.6)} L{fmt(cx + r * 0.3)},{fmt(cy - r * 1.05)} Z",
               fill=P.GOLD, stroke=P.OUTLINE, sw=2)
    s.path(d, fill=P.GOFUN, stroke=P.OUTLINE, sw=2.6)
    if kind == "ko-omote":
        s.path(f"M{fmt(cx - r * 0.85)},{fmt(cy - r * 0.55)} Q{fmt(cx)},{fmt(cy - r * 1.5)} {fmt(cx + r * 0.85)},{fmt(cy - r * 0.55)} "
               f"Q{fmt(cx + r * 0.3)},{fmt(cy - r * 0.95)} {fmt(cx)},{fmt(cy - r * 0.75)} Q{fmt(cx - r * 0.3)},{fmt(cy - r * 0.95)} "
               f"{fmt(cx - r * 0.85)},{fmt(cy - r * 0.55)} Z", fill=P.HAIR_BLACK, stroke=P.OUTLINE, sw=1.6)
        for sx in (-1, 1):
            s.ellipse(cx + sx * r * 0.38, cy - r * 0.62, r * 0.14, r * 0.06, fill=P.SUMI, stroke=None)
            s.path(f"M{fmt(cx + sx * r * 0.52)},{fmt(cy - r * 0.12)} Q{fmt(cx + sx * r * 0.35)},{fmt(cy - r * 0.2)} "
                   f"{fmt(cx + sx * r * 0.2)},{fmt(cy - r * 0.12)}", fill=None, stroke=P.SUMI, sw=2)
        s.ellipse(cx, cy + r * 0.55, r * 0.2, r * 0.1, fill=P.BENI, stroke=None)
        s.rect(cx - r * 0.1, cy + r * 0.52, r * 0.2, r * 0.05, fill=P.SUMI, stroke=None)
    else:
        for sx in (-1, 1):
            s.path(f"M{fmt(cx + sx * r * 0.15)},{fmt(cy - r * 0.2)} L{fmt(cx + sx * r * 0.6)},{fmt(cy - r * 0.45)} "
                   f"L{fmt(cx + sx * r * 0.55)},{fmt(cy - r * 0.1)} Z", fill=P.GOLD, stroke=P.OUTLINE, sw=1.6)
            s.path(f"M{fmt(cx + sx * r * 0.1)},{fmt(cy - r * 0.5)} Q{fmt(cx + sx * r * 0.4)},{fmt(cy - r * 0.85)} "
                   f"{fmt(cx + sx * r * 0.7)},{fmt(cy - r * 0.6)}", fill=None, stroke=P.SUMI, sw=2.2)
        s.path(f"M{fmt(cx - r * 0.7)},{fmt(cy + r * 0.35)} Q{fmt(cx)},{fmt(cy + r * 1.05)} {fmt(cx + r * 0.7)},{fmt(cy + r * 0.35)} "
               f"Q{fmt(cx)},{fmt(cy + r * 0.6)} {fmt(cx - r * 0.7)},{fmt(cy + r * 0.35)} Z", fill=P.BENI_DARK, stroke=P.OUTLINE, sw=2)
        for sx in (-1, 1):
            s.poly([(cx + sx * r * 0.5, cy + r * 0.42), (cx + sx * r * 0.38, cy + r * 0.7), (cx + sx * r * 0.3, cy + r * 0.48)],
                   fill=P.GOLD_LIGHT, stroke=P.OUTLINE, sw=1.2)


def mask_shelf() -> Svg:
    """A two-shelf stand showing a ko-omote and a hannya mask."""
    w, h = 184, 204
    s = Svg(w, h)
    floor_shadow(s, w / 2, h - 6, 80)
    s.rect(10, 8, 12, h - 16, fill=P.BEAM_DARK, stroke=P.OUTLINE, sw=2.6)
    s.rect(w - 22, 8, 12, h - 16, fill=P.BEAM_DARK, stroke=P.OUTLINE, sw=2.6)
    for y in (94, h - 18):
        s.rect(4, y, w - 8, 12, fill=P.BEAM, stroke=P.OUTLINE, sw=2.6, rx=2)
    s.rect(4, 2, w - 8, 10, fill=P.BEAM, stroke=P.OUTLINE, sw=2.6, rx=2)
    for cx, cy, kind, cloth in ((w / 2, 52, "ko-omote", P.VERMILION), (w / 2, 144, "hannya", P.INDIGO)):
        s.path(rrect_d(cx - 34, cy - 34, 68, 74, 10), fill=cloth, stroke=P.OUTLINE, sw=2)
        noh_mask(s, cx, cy + 2, 22, kind)
    return s


# --- Kabuki room -------------------------------------------------------------------------

def kyodai() -> Svg:
    """A make-up mirror stand with white base paint, red and brushes."""
    w, h = 176, 244
    s = Svg(w, h)
    floor_shadow(s, w / 2, h - 6, 78)
    s.rect(16, h - 92, w - 32, 82, fill=P.BEAM, stroke=P.OUTLINE, sw=3.2, rx=4)
    for y in (h - 84, h - 52):
        s.rect(26, y, w - 52, 26, fill=lighter(P.BEAM, 0.15), stroke=P.OUTLINE, sw=2.2, rx=2)
        s.circle(w / 2, y + 13, 4, fill=P.GOLD, stroke=P.OUTLINE, sw=1.4)
    s.rect(w / 2 - 7, h - 130, 14, 40, fill=P.BEAM_DARK, stroke=P.OUTLINE, sw=2.6)
    s.path(rrect_d(28, 12, w - 56, 130, 22), fill=P.BEAM_DARK, stroke=P.OUTLINE, sw=3.2)
    s.path(rrect_d(38, 22, w - 76, 110, 16), fill="#c3d7e0", stroke=P.OUTLINE, sw=2.2)
    s.path("M52,50 L74,30 M52,80 L96,36", fill=None, stroke=P.WHITE, sw=5, opacity=0.7)
    # make-up on the top of the stand
    s.ellipse(38, h - 96, 16, 7, fill=P.WHITE, stroke=P.OUTLINE, sw=2)             # oshiroi pot
    s.rect(24, h - 112, 28, 16, fill=P.WHITE, stroke=P.OUTLINE, sw=2)
    s.ellipse(38, h - 112, 14, 5, fill=P.GOFUN_SHADE, stroke=P.OUTLINE, sw=1.6)
    s.ellipse(w - 44, h - 96, 16, 6, fill=P.WASHI, stroke=P.OUTLINE, sw=2)          # red dish
    s.ellipse(w - 44, h - 98, 10, 3.5, fill=P.BENI, stroke=None)
    for bx, col in ((w / 2 + 16, P.SUMI), (w / 2 + 28, P.BENI)):
        s.line(bx, h - 96, bx + 18, h - 114, stroke=P.HINOKI_DARK, sw=4)
        s.line(bx + 16, h - 112, bx + 22, h - 118, stroke=col, sw=5)
    return s


def wig_stand() -> Svg:
    """A Kabuki wig on its stand: oiled black hair, a big topknot, a silk tie."""
    w, h = 126, 176
    s = Svg(w, h)
    cx = w / 2
    floor_shadow(s, cx, h - 6, 44)
    s.rect(cx - 30, h - 18, 60, 12, fill=P.BEAM_DARK, stroke=P.OUTLINE, sw=2.6, rx=4)
    s.rect(cx - 7, h - 70, 14, 56, fill=P.BEAM, stroke=P.OUTLINE, sw=2.6)
    s.ellipse(cx, h - 96, 40, 42, fill="#c99d6e", stroke=P.OUTLINE, sw=3)            # the head form
    d = (f"M{cx - 44},{h - 92} Q{cx - 50},{h - 150} {cx},{h - 146} Q{cx + 50},{h - 150} {cx + 44},{h - 92} "
         f"Q{cx + 46},{h - 70} {cx + 30},{h - 64} Q{cx + 34},{h - 100} {cx + 14},{h - 112} Q{cx},{h - 104} "
         f"{cx - 14},{h - 112} Q{cx - 34},{h - 100} {cx - 30},{h - 64} Q{cx - 46},{h - 70} {cx - 44},{h - 92} Z")
    s.path(d, fill=P.HAIR_BLACK, stroke=P.OUTLINE, sw=3)
    s.path(f"M{cx - 30},{h - 130} Q{cx},{h - 142} {cx + 30},{h - 130}", fill=None, stroke=P.HAIR_BLACK_LIGHT, sw=3)
    # shaved crown (sakayaki) in blue-grey and the topknot
    s.path(f"M{cx - 18},{h - 118} Q{cx},{h - 132} {cx + 18},{h - 118} Q{cx},{h - 110} {cx - 18},{h - 118} Z",
           fill="#8fa3b5", stroke=P.OUTLINE, sw=2)
    s.path(f"M{cx - 6},{h - 140} Q{cx - 8},{h - 168} {cx + 22},{h - 170} Q{cx + 30},{h - 164} {cx + 20},{h - 158} "
           f"Q{cx + 4},{h - 156} {cx + 6},{h - 138} Z", fill=P.HAIR_BLACK, stroke=P.OUTLINE, sw=2.6)
    s.rect(cx - 8, h - 150, 16, 8, fill=P.WHITE, stroke=P.OUTLINE, sw=1.8, rx=2)
    return s


def _mimasu(s: Svg, cx, cy, r, ink=P.SUMI, ground=P.WHITE):
    for i, k in enumerate((1.0, 0.66, 0.33)):
        s.rect(cx - r * k, cy - r * k, 2 * r * k, 2 * r * k, fill=ground if i % 2 == 0 else ink,
               stroke=ink, sw=max(1.4, r * 0.12))


def shibaraku_costume() -> Svg:
    """A grand aragoto costume in persimmon, with huge square sleeves and white crests."""
    w, h = 274, 264
    s = Svg(w, h)
    cx = w / 2
    floor_shadow(s, cx, h - 6, 120)
    iko_stand(s, 48, w - 48, 28, h - 2, color=P.BEAM_DARK)
    # huge square sleeves
    for sx in (-1, 1):
        x = cx + sx * 70
        s.path(f"M{fmt(x)},{36} L{fmt(x + sx * 62)},{30} L{fmt(x + sx * 66)},{176} L{fmt(x)},{170} Z",
               fill=P.KAKI, stroke=P.OUTLINE, sw=3.2)
        _mimasu(s, x + sx * 33, 104, 20)
    s.path(f"M{cx - 72},{34} L{cx + 72},{34} L{cx + 60},{h - 26} L{cx - 60},{h - 26} Z", fill=P.KAKI, stroke=P.OUTLINE, sw=3.2)
    for d in (f"M{cx - 30},{34} L{cx + 4},{96}", f"M{cx + 30},{34} L{cx - 20},{150}"):
        s.path(d, fill=None, stroke=P.WHITE, sw=8)
        s.path(d, fill=None, stroke=P.OUTLINE, sw=1.4)
    _mimasu(s, cx, 190, 22)
    s.path(f"M{cx - 60},{h - 60} L{cx + 60},{h - 60}", fill=None, stroke=P.KAKI_DARK, sw=3)
    return s


def kocho_byobu() -> Svg:
    """A six-panel folding screen of gold leaf with butterflies."""
    w, h = 304, 214
    s = Svg(w, h)
    floor_shadow(s, w / 2, h - 6, 140)
    n = 6
    pw = (w - 12) / n
    for i in range(n):
        x = 6 + i * pw
        up = 0 if i % 2 == 0 else 6
        shade = P.GOLD if i % 2 == 0 else P.GOLD_DARK
        s.rect(x, 8 + up, pw, h - 24 - up, fill=shade, stroke=P.OUTLINE, sw=2.6)
        s.rect(x + 4, 12 + up, pw - 8, h - 32 - up, fill=lighter(shade, 0.18), stroke=None)
        for j in range(3):
            s.line(x + 4, 40 + up + j * 50, x + pw - 4, 40 + up + j * 50, stroke=shade, sw=1.2, opacity=0.8)
    s.rect(4, 4, w - 8, h - 16, fill=None, stroke=P.BEAM_DARK, sw=6)
    s.rect(4, 4, w - 8, h - 16, fill=None, stroke=P.OUTLINE, sw=2)
    # flowers along the bottom and butterflies
    for fx in range(24, w - 10, 46):
        s.path(f"M{fx},{h - 14} Q{fx + 6},{h - 54} {fx + 2},{h - 70}", fill=None, stroke=P.MOEGI, sw=3)
        s.circle(fx + 2, h - 72, 8, fill=P.SAKURA, stroke=P.OUTLINE, sw=1.6)
        s.circle(fx + 2, h - 72, 3, fill=P.GOLD_DARK, stroke=None)
    for bx, by, c, k in ((70, 60, P.VERMILION, 1.0), (160, 90, P.WHITE, 1.1), (240, 50, P.INDIGO_LIGHT, 0.9), (205, 128, P.VERMILION, 0.8)):
        for sx in (-1, 1):
            s.ellipse(bx + sx * 11 * k, by - 6 * k, 11 * k, 9 * k, fill=c, stroke=P.OUTLINE, sw=1.8)
            s.ellipse(bx + sx * 8 * k, by + 8 * k, 7 * k, 6 * k, fill=c, stroke=P.OUTLINE, sw=1.6)
        s.ellipse(bx, by, 2.5 * k, 10 * k, fill=P.SUMI, stroke=None)
        s.path(f"M{bx},{by - 9 * k} q-4,-8 -8,-10 M{bx},{by - 9 * k} q4,-8 8,-10", fill=None, stroke=P.SUMI, sw=1.4)
    return s


def dance_fan() -> Svg:
    """A large opened dance fan on a little stand."""
    w, h = 206, 176
    s = Svg(w, h)
    cx, cy = w / 2, h - 34
    floor_shadow(s, cx, h - 6, 60)
    s.rect(cx - 34, h - 16, 68, 10, fill=P.BEAM_DARK, stroke=P.OUTLINE, sw=2.4, rx=3)
    s.rect(cx - 5, cy - 10, 10, h - 16 - cy + 10, fill=P.BEAM_DARK, stroke=P.OUTLINE, sw=2.2)
    r_out, r_in = 96, 30
    a0, a1 = math.radians(198), math.radians(342)

    def pt(r, a):
        return cx + r * math.cos(a), cy + r * math.sin(a)
    x0, y0 = pt(r_out, a0)
    x1, y1 = pt(r_out, a1)
    x2, y2 = pt(r_in, a1)
    x3, y3 = pt(r_in, a0)
    d = (f"M{fmt(x0)},{fmt(y0)} A{r_out},{r_out} 0 0 1 {fmt(x1)},{fmt(y1)} L{fmt(x2)},{fmt(y2)} "
         f"A{r_in},{r_in} 0 0 0 {fmt(x3)},{fmt(y3)} Z")
    s.path(d, fill=P.VERMILION, stroke=P.OUTLINE, sw=3)
    cid = s.clip(f'<path d="{d}"/>')
    s.open(clip=cid)
    s.circle(cx, cy, 64, fill=P.GOLD, stroke=None)
    s.circle(cx, cy, 52, fill=P.VERMILION, stroke=None)
    for k in range(4):
        r = 70 + k * 7
        s.circle(cx, cy, r, fill=None, stroke=P.GOLD_LIGHT, sw=1.6, opacity=0.8)
    s.close()
    for i in range(13):
        a = a0 + (a1 - a0) * i / 12
        xa, ya = pt(r_in, a)
        xb, yb = pt(r_out, a)
        s.line(xa, ya, xb, yb, stroke=P.OUTLINE, sw=1.2, opacity=0.45)
    for i in range(13):
        a = a0 + (a1 - a0) * i / 12
        xa, ya = pt(6, a)
        xb, yb = pt(r_in, a)
        s.line(xa, ya, xb, yb, stroke=P.BEAM_DARK, sw=3.2)
    s.circle(cx, cy, 5, fill=P.GOLD, stroke=P.OUTLINE, sw=1.6)
    return s


# --- Bunraku room ------------------------------------------------------------------------

def kashira(s: Svg, cx, cy, r, kind="musume"):
    """A puppet head of gofun white on its grip stick."""
    s.rect(cx - r * 0.14, cy + r * 0.8, r * 0.28, r * 1.4, fill=P.HINOKI_DARK, stroke=P.OUTLINE, sw=2)
    s.ellipse(cx, cy, r * 0.82, r, fill=P.GOFUN, stroke=P.OUTLINE, sw=2.4)
    if kind == "musume":
        s.path(f"M{fmt(cx - r * 0.9)},{fmt(cy)} Q{fmt(cx - r)},{fmt(cy - r * 1.3)} {fmt(cx)},{fmt(cy - r * 1.15)} "
               f"Q{fmt(cx + r)},{fmt(cy - r * 1.3)} {fmt(cx + r * 0.9)},{fmt(cy)} Q{fmt(cx + r * 0.5)},{fmt(cy - r * 0.7)} "
               f"{fmt(cx)},{fmt(cy - r * 0.62)} Q{fmt(cx - r * 0.5)},{fmt(cy - r * 0.7)} {fmt(cx - r * 0.9)},{fmt(cy)} Z",
               fill=P.HAIR_BLACK, stroke=P.OUTLINE, sw=1.8)
        s.ellipse(cx, cy - r * 1.35, r * 0.7, r * 0.35, fill=P.HAIR_BLACK, stroke=P.OUTLINE, sw=1.8)
        s.rect(cx - r * 0.75, cy - r * 1.2, r * 1.5, r * 0.16, fill=P.VERMILION, stroke=None)
        for sx in (-1, 1):
            s.ellipse(cx + sx * r * 0.32, cy - r * 0.05, r * 0.14, r * 0.11, fill=P.SUMI, stroke=None)
        s.ellipse(cx, cy + r * 0.45, r * 0.16, r * 0.09, fill=P.BENI, stroke=None)
    elif kind == "bunshichi":
        s.path(f"M{fmt(cx - r * 0.86)},{fmt(cy - r * 0.2)} Q{fmt(cx - r)},{fmt(cy - r * 1.2)} {fmt(cx)},{fmt(cy - r * 1.1)} "
               f"Q{fmt(cx + r)},{fmt(cy - r * 1.2)} {fmt(cx + r * 0.86)},{fmt(cy - r * 0.2)} Q{fmt(cx + r * 0.6)},{fmt(cy - r * 0.75)} "
               f"{fmt(cx)},{fmt(cy - r * 0.8)} Q{fmt(cx - r * 0.6)},{fmt(cy - r * 0.75)} {fmt(cx - r * 0.86)},{fmt(cy - r * 0.2)} Z",
               fill=P.HAIR_BLACK, stroke=P.OUTLINE, sw=1.8)
        s.path(f"M{fmt(cx - r * 0.2)},{fmt(cy - r * 1.1)} q{fmt(r * 0.2)},{fmt(-r * 0.6)} {fmt(r * 0.5)},{fmt(-r * 0.5)}",
               fill=None, stroke=P.HAIR_BLACK, sw=r * 0.28)
        for sx in (-1, 1):
            s.path(f"M{fmt(cx + sx * r * 0.1)},{fmt(cy - r * 0.3)} L{fmt(cx + sx * r * 0.6)},{fmt(cy - r * 0.45)}",
                   fill=None, stroke=P.SUMI, sw=r * 0.16)
            s.ellipse(cx + sx * r * 0.34, cy - r * 0.08, r * 0.16, r * 0.1, fill=P.SUMI, stroke=None)
        s.path(f"M{fmt(cx - r * 0.25)},{fmt(cy + r * 0.5)} Q{fmt(cx)},{fmt(cy + r * 0.4)} {fmt(cx + r * 0.25)},{fmt(cy + r * 0.5)}",
               fill=None, stroke=P.SUMI, sw=2)
    else:  # an old man's head with white hair
        s.path(f"M{fmt(cx - r * 0.86)},{fmt(cy - r * 0.1)} Q{fmt(cx - r)},{fmt(cy - r * 1.1)} {fmt(cx)},{fmt(cy - r * 1.05)} "
               f"Q{fmt(cx + r)},{fmt(cy - r * 1.1)} {fmt(cx + r * 0.86)},{fmt(cy - r * 0.1)} Q{fmt(cx)},{fmt(cy - r * 0.8)} "
               f"{fmt(cx - r * 0.86)},{fmt(cy - r * 0.1)} Z", fill=P.GREY_LIGHT, stroke=P.OUTLINE, sw=1.8)
        for sx in (-1, 1):
            s.path(f"M{fmt(cx + sx * r * 0.5)},{fmt(cy - r * 0.1)} q{fmt(sx * -r * 0.15)},{fmt(r * 0.1)} {fmt(sx * -r * 0.3)},0",
                   fill=None, stroke=P.SUMI, sw=2)
        s.path(f"M{fmt(cx - r * 0.3)},{fmt(cy + r * 0.5)} Q{fmt(cx)},{fmt(cy + r * 1.3)} {fmt(cx + r * 0.3)},{fmt(cy + r * 0.5)} Z",
               fill=P.WHITE, stroke=P.OUTLINE, sw=1.6)


def head_shelf() -> Svg:
    w, h = 224, 212
    s = Svg(w, h)
    floor_shadow(s, w / 2, h - 6, 100)
    s.rect(8, 6, w - 16, h - 14, fill="#7a5238", stroke=P.OUTLINE, sw=3.2, rx=3)
    s.rect(18, 14, w - 36, h - 40, fill="#5b3c29", stroke=P.OUTLINE, sw=2)
    s.rect(8, h / 2 - 4, w - 16, 12, fill="#8e6446", stroke=P.OUTLINE, sw=2.4)
    s.rect(4, h - 22, w - 8, 14, fill="#8e6446", stroke=P.OUTLINE, sw=2.6)
    kashira(s, 60, 50, 22, "musume")
    kashira(s, 112, 52, 22, "bunshichi")
    kashira(s, 166, 52, 22, "old")
    # a folded kimono and a fan on the lower shelf
    s.path(rrect_d(28, h / 2 + 30, 90, 40, 6), fill=P.BENI, stroke=P.OUTLINE, sw=2.4)
    s.path(f"M28,{h / 2 + 44} L118,{h / 2 + 44}", fill=None, stroke=P.GOLD, sw=3)
    s.path(rrect_d(130, h / 2 + 46, 66, 24, 4), fill=P.INDIGO, stroke=P.OUTLINE, sw=2.4)
    return s


def puppet_on_stand(kind: str) -> Svg:
    """A three-person puppet hung on its stand: a young woman (no feet) or a hero."""
    w, h = (154, 304) if kind == "musume" else (164, 322)
    s = Svg(w, h)
    cx = w / 2
    floor_shadow(s, cx, h - 6, 60)
    s.rect(cx - 40, h - 16, 80, 10, fill=P.BEAM_DARK, stroke=P.OUTLINE, sw=2.4, rx=3)
    s.rect(cx - 5, 30, 10, h - 40, fill=P.BEAM_DARK, stroke=P.OUTLINE, sw=2.2)
    top = 74
    if kind == "musume":
        body = P.BENI
        d = (f"M{cx - 30},{top} Q{cx},{top - 8} {cx + 30},{top} L{cx + 62},{top + 60} L{cx + 44},{top + 96} "
             f"L{cx + 40},{h - 40} Q{cx},{h - 30} {cx - 40},{h - 40} L{cx - 44},{top + 96} L{cx - 62},{top + 60} Z")
        s.path(d, fill=body, stroke=P.OUTLINE, sw=3)
        for i, (fx, fy) in enumerate(((cx - 24, top + 130), (cx + 18, top + 170), (cx - 10, top + 200), (cx + 24, top + 104))):
            for k in range(5):
                a = math.radians(k * 72 - 90)
                s.circle(fx + 7 * math.cos(a), fy + 7 * math.sin(a), 5, fill=P.SAKURA, stroke=P.OUTLINE, sw=1)
            s.circle(fx, fy, 3, fill=P.GOLD, stroke=None)
        s.rect(cx - 34, top + 70, 68, 26, fill=P.GOLD, stroke=P.OUTLINE, sw=2.4)
        s.path(f"M{cx - 12},{top + 4} L{cx},{top + 34} L{cx + 12},{top + 4}", fill=None, stroke=P.WHITE, sw=5)
        for sx in (-1, 1):
            s.ellipse(cx + sx * 58, top + 70, 8, 6, fill=P.GOFUN, stroke=P.OUTLINE, sw=2)
        kashira(s, cx, top - 28, 26, "musume")
    else:
        d = (f"M{cx - 34},{top} Q{cx},{top - 8} {cx + 34},{top} L{cx + 66},{top + 54} L{cx + 46},{top + 84} "
             f"L{cx + 44},{top + 170} L{cx - 44},{top + 170} L{cx - 46},{top + 84} L{cx - 66},{top + 54} Z")
        s.path(d, fill=P.INDIGO, stroke=P.OUTLINE, sw=3)
        s.path(f"M{cx - 14},{top + 2} L{cx + 2},{top + 40} M{cx + 14},{top + 2} L{cx - 4},{top + 70}", fill=None, stroke=P.WHITE, sw=5)
        s.rect(cx - 44, top + 88, 88, 18, fill=P.SUMI, stroke=P.OUTLINE, sw=2.4)
        # hakama and the feet of a male puppet
        s.path(f"M{cx - 44},{top + 104} L{cx + 44},{top + 104} L{cx + 50},{h - 60} L{cx + 4},{h - 60} L{cx},{top + 150} "
               f"L{cx - 4},{h - 60} L{cx - 50},{h - 60} Z", fill=P.GREY, stroke=P.OUTLINE, sw=3)
        for lx in (cx - 28, cx + 28):
            s.rect(lx - 8, h - 60, 16, 26, fill=P.GOFUN, stroke=P.OUTLINE, sw=2)
            s.ellipse(lx + 2, h - 32, 14, 6, fill=P.WHITE, stroke=P.OUTLINE, sw=2)
        for sx in (-1, 1):
            s.ellipse(cx + sx * 62, top + 64, 8, 7, fill=P.GOFUN, stroke=P.OUTLINE, sw=2)
        kashira(s, cx, top - 30, 28, "bunshichi")
    return s


def yuka_kendai() -> Svg:
    """The narrator's lacquered lectern with its tassels and a script."""
    w, h = 144, 150
    s = Svg(w, h)
    cx = w / 2
    floor_shadow(s, cx, h - 6, 60)
    s.path(f"M{cx - 44},{h - 10} L{cx - 30},{h - 66} L{cx + 30},{h - 66} L{cx + 44},{h - 10} Z", fill=P.SUMI, stroke=P.OUTLINE, sw=3)
    s.path(f"M{cx - 34},{h - 40} Q{cx},{h - 52} {cx + 34},{h - 40}", fill=None, stroke=P.GOLD, sw=3)
    for sx in (-1, 1):
        s.circle(cx + sx * 18, h - 54, 5, fill=P.GOLD, stroke=P.OUTLINE, sw=1.4)
    s.rect(cx - 50, h - 16, 100, 10, fill=P.SUMI, stroke=P.OUTLINE, sw=2.4, rx=3)
    s.path(f"M{cx - 58},{h - 76} L{cx + 58},{h - 76} L{cx + 48},{h - 64} L{cx - 48},{h - 64} Z", fill=P.SUMI, stroke=P.OUTLINE, sw=2.6)
    for sx in (-1, 1):
        x = cx + sx * 52
        s.line(x, h - 70, x + sx * 6, h - 30, stroke=P.VERMILION, sw=3)
        s.path(f"M{fmt(x + sx * 6 - 5)},{h - 32} L{fmt(x + sx * 6 + 5)},{h - 32} L{fmt(x + sx * 6 + 3)},{h - 14} "
               f"L{fmt(x + sx * 6 - 3)},{h - 14} Z", fill=P.VERMILION, stroke=P.OUTLINE, sw=1.6)
    # the script: a stitched book, its big characters in rows
    bx, by, bw, bh = cx - 36, 18, 72, 58
    s.rect(bx, by, bw, bh, fill="#f6ecd2", stroke=P.OUTLINE, sw=2.4)
    for i in range(5):
        x = bx + bw - 10 - i * 13
        s.line(x, by + 8, x, by + bh - 8, stroke=P.SUMI, sw=4, opacity=0.85)
    s.rect(bx, by, 8, bh, fill=P.INDIGO, stroke=P.OUTLINE, sw=1.6)
    return s


def shamisen() -> Svg:
    """A thick-necked shamisen standing on a rest, with its big ginkgo-leaf plectrum."""
    w, h = 128, 300
    s = Svg(w, h)
    cx = 58
    floor_shadow(s, w / 2, h - 6, 52)
    s.rect(16, h - 18, w - 32, 12, fill=P.BEAM_DARK, stroke=P.OUTLINE, sw=2.4, rx=4)
    # neck and pegs
    s.rect(cx - 7, 30, 14, 170, fill="#5a2f1d", stroke=P.OUTLINE, sw=2.6)
    s.path(f"M{cx - 9},{34} L{cx - 6},{4} L{cx + 6},{4} L{cx + 9},{34} Z", fill="#5a2f1d", stroke=P.OUTLINE, sw=2.6)
    for py, side in ((12, -1), (20, 1), (28, -1)):
        s.rect(cx + (side * 6 if side > 0 else -24), py, 18, 5, fill=P.WASHI, stroke=P.OUTLINE, sw=1.6, rx=2)
    # body: a rounded square drum, skin face
    s.path(rrect_d(cx - 40, 190, 80, 84, 16), fill="#5a2f1d", stroke=P.OUTLINE, sw=3)
    s.path(rrect_d(cx - 32, 196, 64, 72, 12), fill="#f2e6cf", stroke=P.OUTLINE, sw=2)
    s.rect(cx - 22, 198, 44, 12, fill=P.VERMILION, stroke=P.OUTLINE, sw=1.6)          # skin guard
    for dx in (-3, 0, 3):
        s.line(cx + dx, 8, cx + dx, 262, stroke=P.WHITE, sw=1.2)
    s.rect(cx - 12, 254, 24, 6, fill=P.WASHI_SHADE, stroke=P.OUTLINE, sw=1.4)          # bridge
    # the plectrum leaning against the body
    bx, by = 100, 230
    s.path(f"M{bx - 6},{by + 40} L{bx + 6},{by + 40} L{bx + 22},{by - 8} Q{bx},{by - 16} {bx - 22},{by - 8} Z",
           fill="#e9dcc0", stroke=P.OUTLINE, sw=2.4)
    return s


def tatami_icon() -> Svg:
    """The strip's picture of a tatami: one mat seen from above, its borders dark green."""
    w, h = L.STRIP_PIC
    s = Svg(w, h)
    s.path(f"M22,14 L{w - 6},24 L{w - 22},{h - 12} L6,{h - 22} Z", fill=P.TATAMI, stroke=P.OUTLINE, sw=3)
    cid = s.clip(f'<path d="M22,14 L{w - 6},24 L{w - 22},{h - 12} L6,{h - 22} Z"/>')
    s.open(clip=cid)
    for i in range(0, 200, 8):
        s.line(i - 60, 0, i, h, stroke=darker(P.TATAMI, 0.88), sw=1.2)
    s.close()
    s.path(f"M22,14 L{w - 6},24 L{w - 12},38 L16,28 Z", fill=P.TATAMI_EDGE, stroke=P.OUTLINE, sw=2)
    s.path(f"M12,{h - 36} L{w - 16},{h - 26} L{w - 22},{h - 12} L6,{h - 22} Z", fill=P.TATAMI_EDGE, stroke=P.OUTLINE, sw=2)
    return s


# Piece pictures by their picture name. Rooms' floor tatami are sized to their floors.
# the mats cover the floor between the posts where the room meets its neighbours
TATAMI_W = L.ROOM_PITCH - 26
TATAMI_ROOM = (TATAMI_W, 420)


def pictures() -> dict[str, Svg]:
    return {
        "rm1-kakejiku": kakejiku(),
        "rm1-bonsai": bonsai(),
        "rm1-portrait": portrait(),
        "rm1-table": chabudai(),
        "rm1-zabuton": zabuton(),
        "rm1-tatami1": tatami_floor(TATAMI_W, L.H + L.BLEED_Y - L.WALL_FLOOR, rows=6),
        "rm1-tatami2": hanagoza(),
        "rmn-item-karaori": karaori_stand(),
        "rmn-item-sugatami": sugatami(),
        "rmn-item-kendai": noh_kendai(),
        "rmn-item-tansu": tansu(),
        "rmn-item-tana": mask_shelf(),
        "rmn-tatami": tatami_floor(*TATAMI_ROOM, rows=3),
        "rmk-item-kesho": kyodai(),
        "rmk-item-wig": wig_stand(),
        "rmk-item-shibaraku": shibaraku_costume(),
        "rmk-item-kocho": kocho_byobu(),
        "rmk-item-fan": dance_fan(),
        "rmk-tatami": tatami_floor(*TATAMI_ROOM, rows=3, mat="#cfc47c"),
        "rmb-item-tana": head_shelf(),
        "rmb-item-kuwari": puppet_on_stand("musume"),
        "rmb-item-reganzo": puppet_on_stand("bunshichi"),
        "rmb-item-kendai": yuka_kendai(),
        "rmb-item-shamisen": shamisen(),
        "rmb-tatami": tatami_floor(*TATAMI_ROOM, rows=3, mat="#c4bd78"),
        "rm-icon-tatami": tatami_icon(),
    }
