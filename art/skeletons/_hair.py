"""The hero's twelve hair styles, front ("f") and side ("s", facing right).

1 to 6 are everyday cuts (6 is the one he starts in); 7 afro, 8 punk, 9 the red lion mane of
Renjishi, 10 Sukeroku's black hair with the purple headband, 11 the kurogo hood, 12 the
ko-omote mask with its wig. All are drawn over the head and leave the face free (or cover
it on purpose: the hood's veil and the mask).
"""

from __future__ import annotations

import math

import _palette as P
from _herobody import BONES, HEAD_C, darker
from _style import LW, LW_FINE, LW_IN, blob, circle, cloth, ellipse, line, part, poly, rrect, shape, stroke

FRINGE_Y = -222


def _cap_front(v: float, fringe, side_y: float, top_pts=()):
    """Outline of hair over the front head: outer arc (head radius + v), sideburns down to
    side_y, then the fringe points from right to left."""
    outer_l = [(-64 - v * 0.3, side_y, 0), (-71 - v * 0.6, -202), (-64 - v, -236), (-40 - v * 0.5, -258 - v)]
    top = list(top_pts) or [(0, -264 - v)]
    outer_r = [(40 + v * 0.5, -258 - v), (64 + v, -236), (71 + v * 0.6, -202), (64 + v * 0.3, side_y, 0)]
    return outer_l + top + outer_r + list(fringe)


def _cap_side(v: float, fringe, nape_y: float = -150, top_pts=()):
    """Outline over the 3/4 head: nape, back, top, the forehead fringe from front (right) to
    back, then around above and behind the ear."""
    back = [(-40, nape_y, 0), (-62 - v * 0.6, nape_y - 10), (-70 - v, -196), (-62 - v, -236), (-36 - v * 0.4, -258 - v)]
    top = list(top_pts) or [(6, -265 - v)]
    front = [(46 + v * 0.4, -256 - v * 0.6), (68 + v * 0.5, -234), (75, -214, 0)]
    ear = [(-8, -212), (-32, -204), (-38, -178)]
    return back + top + front + list(fringe) + ear


def _shine(d, outline, view, color, y=-238, width=12):
    hx = HEAD_C[view][0]
    inner = d.sub()
    arc = line([(hx - 40, y + 10), (hx - 14, y - 6), (hx + 14, y - 8), (hx + 34, y + 2)])
    inner.path(arc, fill=None, stroke=color, sw=width, opacity=0.55)
    d.clipped(outline, inner)


def _tufts(x0, x1, y, n, depth, sharp=True, jitter=()):
    """A fringe from x0 (right) to x1 (left): n tufts whose tips hang `depth` below y."""
    pts = []
    for i in range(n + 1):
        t = i / n
        x = x0 + (x1 - x0) * t
        up = y - depth * 0.2
        if i < n:
            tip_x = x + (x1 - x0) / n * 0.55
            j = jitter[i % len(jitter)] if jitter else 0
            pts.append((x, up))
            pts.append((tip_x, y + depth * 0.8 + j, 0) if sharp else (tip_x, y + depth * 0.8 + j))
    return pts


def _simple(view, color, light, v, fringe_f, fringe_s, side_y=-176, nape=-150, top_f=(), top_s=(),
            extra=None, shine_y=-238):
    d = part(BONES[view]["head"])
    pts = _cap_front(v, fringe_f, side_y, top_f) if view == "f" else _cap_side(v, fringe_s, nape, top_s)
    p = blob(pts)
    d.path(p, fill=color)
    _shine(d, p, view, light, shine_y)
    stroke(d, p, P.OUTLINE, LW)
    if extra:
        extra(d)
    return d


def hair1(view):
    """A neat bowl cut with a straight fringe."""
    ff = [(56, -214), (40, -220), (20, -223), (0, -224), (-20, -223), (-40, -220), (-56, -214)]
    fs = [(72, -216), (56, -222), (36, -224), (16, -223), (0, -219)]
    return _simple(view, "#3b2a22", "#6a4e42", 5, ff, fs, side_y=-184)


def hair2(view):
    """Short brown spikes."""
    col, light = "#7b4a2b", "#a8714a"
    if view == "f":
        top = [(-52, -262, 0), (-34, -262), (-22, -282, 0), (-8, -266), (8, -286, 0), (20, -266), (34, -280, 0),
               (46, -258)]
        ff = _tufts(58, -58, FRINGE_Y, 6, 10, jitter=(0, 4, -2, 3, 0, 2))
        return _simple(view, col, light, 4, ff, None, side_y=-180, top_f=top)
    top = [(-44, -266, 0), (-28, -264), (-18, -284, 0), (-2, -268), (12, -288, 0), (24, -268), (40, -282, 0)]
    fs = _tufts(74, -4, FRINGE_Y, 4, 10, jitter=(0, 4, 1, 3))
    return _simple(view, col, light, 4, None, fs, top_s=top)


def hair3(view):
    """A high ponytail tied with a red cord."""
    col, light = "#2f2421", "#574640"
    ff = [(58, -212), (46, -222, 0), (34, -216), (20, -226, 0), (6, -220), (-8, -228, 0), (-22, -220),
          (-36, -226, 0), (-50, -216), (-58, -208)]
    fs = [(72, -212), (60, -224, 0), (48, -218), (34, -228, 0), (20, -220), (4, -226, 0), (-2, -216)]

    def extra(d):
        if view == "f":
            shape(d, blob([(-14, -262), (-20, -280), (-10, -296), (10, -296), (20, -280), (14, -262)]), col)
            stroke(d, line([(-6, -290), (0, -272)]), light, 3, 0.6)
            shape(d, rrect(-13, -268, 26, 8, 3), P.VERMILION, sw=LW_IN)
        else:
            tail = blob([(-24, -254), (-40, -262), (-70, -246), (-86, -214), (-90, -176), (-82, -150, 0), (-74, -176),
                         (-66, -210), (-48, -236), (-26, -240)])
            shape(d, tail, col)
            stroke(d, line([(-50, -248), (-74, -224), (-82, -186)]), light, 3, 0.6)
            shape(d, blob([(-30, -262), (-20, -250), (-28, -238), (-38, -250)]), P.VERMILION, sw=LW_IN)
    return _simple(view, col, light, 5, ff, fs, extra=extra)


def hair4(view):
    """A chestnut side-swept fringe."""
    col, light = "#9b5a34", "#c88456"
    ff = [(60, -204), (52, -218), (36, -226), (12, -226), (-14, -220), (-34, -210), (-48, -198, 0), (-44, -214),
          (-54, -212, 0), (-58, -206)]
    fs = [(74, -206, 0), (64, -216), (44, -226), (20, -228), (4, -220, 0)]
    return _simple(view, col, light, 7, ff, fs, side_y=-172)


def hair5(view):
    """A tall blond quiff."""
    col, light = "#d8a13f", "#f3cf7c"
    if view == "f":
        top = [(-30, -270), (-6, -292), (22, -298), (40, -284), (46, -262)]
        ff = [(60, -212), (46, -230), (30, -238), (18, -232), (4, -236), (-14, -232), (-32, -230), (-50, -220), (-60, -210)]
        return _simple(view, col, light, 4, ff, None, side_y=-180, top_f=top, shine_y=-260)
    top = [(-10, -270), (20, -288), (52, -300), (74, -286), (76, -266)]
    fs = [(74, -240, 0), (62, -236), (46, -232), (30, -234), (10, -228), (0, -220)]
    d = part(BONES[view]["head"])
    pts = [(-40, -150, 0), (-64, -162), (-72, -196), (-64, -236), (-38, -258)] + top + fs + \
          [(-8, -212), (-32, -204), (-38, -178)]
    p = blob(pts)
    d.path(p, fill=col)
    _shine(d, p, view, light, -262)
    stroke(d, p, P.OUTLINE, LW)
    return d


def hair6(view):
    """Tousled black hair with one stubborn strand on top: the hero's own."""
    col, light = P.HAIR_BLACK, P.HAIR_BLACK_LIGHT
    if view == "f":
        ff = _tufts(62, -62, FRINGE_Y, 7, 9, jitter=(0, 3, -1, 4, 0, 2, 1))
        d = _simple(view, col, light, 6, ff, None, side_y=-178)
        sprig = line([(2, -268), (6, -288), (20, -294), (22, -282), (12, -280)])
    else:
        fs = _tufts(76, -6, FRINGE_Y, 5, 9, jitter=(0, 3, 1, 4, 0))
        d = _simple(view, col, light, 6, None, fs)
        sprig = line([(6, -269), (10, -290), (24, -296), (26, -284), (16, -282)])
    stroke(d, sprig, P.OUTLINE, 7.4)
    stroke(d, sprig, col, 3.6)
    return d


def hair7(view):
    """A big round afro."""
    col, light = "#3a2418", "#5e3c2a"
    d = part(BONES[view]["head"])
    cx = HEAD_C[view][0]
    if view == "f":
        bumps = []
        for i in range(18):
            a = math.radians(-90 + i * 20)
            r = 94 + (6 if i % 2 else 0)
            bumps.append((cx + math.cos(a) * r * 1.02, -214 + math.sin(a) * r * 0.86))
        ring = blob(bumps)
        face = blob([(-56, -206), (-40, -224), (0, -230), (40, -224), (56, -206), (62, -150), (0, -120), (-62, -150)])
        # the ring of hair, with a hole where the face shows
        ring_face = ring.copy().extend(face.reversed())
    else:
        # seen turned, the hair puffs over the top and the back of the head, from the nape
        # round to the forehead; the hairline runs back above the ear, and the face and the
        # jaw stay clear
        bumps = []
        n = 16
        for i in range(n + 1):
            a = math.radians(150 + i * 190 / n)
            r = 94 + (6 if i % 2 else 0)
            bumps.append((cx - 12 + math.cos(a) * r, -216 + math.sin(a) * r * 0.86))
        hairline = [(74, -228), (46, -236), (18, -232), (-4, -220), (-18, -206, 0), (-34, -200), (-46, -178),
                    (-62, -160)]
        ring_face = blob(bumps + hairline)
    d.path(ring_face, fill=col, extra='fill-rule="evenodd"')
    inner = d.sub()
    for i in range(40):
        a = i * 2.4
        r = 30 + (i * 37) % 60
        x, y = cx + math.cos(a) * r, -230 + math.sin(a) * r * 0.7
        inner.path(circle(x, y, 7), fill=None, stroke=light, sw=2.2, opacity=0.6)
    d.clipped(ring_face, inner)
    d.path(ring_face, fill=None, stroke=P.OUTLINE, sw=LW, extra='fill-rule="evenodd"')
    return d


def hair8(view):
    """Punk: shaved sides and a tall magenta crest."""
    pink, pink_l, tips = "#e2407f", "#f486b0", "#7fd14b"
    d = part(BONES[view]["head"])
    if view == "f":
        # stubble over the shaved sides
        side = blob([(-66, -200), (-60, -236), (-30, -256), (0, -260), (30, -256), (60, -236), (66, -200),
                     (56, -214), (30, -226), (0, -230), (-30, -226), (-56, -214)])
        d.path(side, fill="#6b5148", opacity=0.45)
        crest = [(-14, -250, 0), (-22, -282, 0), (-8, -270), (-6, -306, 0), (4, -276), (10, -310, 0), (14, -272),
                 (26, -290, 0), (18, -254, 0), (8, -226), (-6, -226)]
    else:
        side = blob([(-40, -150), (-64, -170), (-68, -206), (-58, -238), (-30, -258), (10, -262), (46, -252),
                     (68, -230), (64, -222), (30, -236), (-10, -232), (-30, -214), (-40, -176)])
        d.path(side, fill="#6b5148", opacity=0.45)
        crest = [(70, -226, 0), (84, -254, 0), (60, -254), (62, -290, 0), (38, -266), (26, -304, 0), (10, -270),
                 (-12, -298, 0), (-20, -262), (-46, -280, 0), (-40, -246), (-60, -250, 0), (-52, -228),
                 (-30, -246), (10, -256), (46, -246)]
    p = blob(crest)
    d.path(p, fill=pink)
    inner = d.sub()
    inner.path(rrect(-100, -330, 200, 40, 0), fill=tips)
    inner.path(line([(-30, -250), (0, -270), (40, -262)]), stroke=pink_l, sw=6, opacity=0.7)
    d.clipped(p, inner)
    stroke(d, p, P.OUTLINE, LW)
    # a little gold ring in the ear
    ex, ey = (64, -172) if view == "f" else (-22, -172)
    stroke(d, circle(ex, ey, 4.5), P.GOLD, 2.4)
    return d


def hair9(view):
    """The red mane of the lion in Renjishi, falling long behind."""
    red, red_l, red_d = "#d8352a", "#f06a45", "#a52519"
    d = part(BONES[view]["head"])
    if view == "f":
        mane = [(-60, -210), (-70, -240), (-48, -266), (-20, -278), (0, -282), (20, -278), (48, -266), (70, -240),
                (62, -210), (72, -170), (80, -120), (84, -70), (78, -40, 0), (64, -58), (58, -96), (54, -140),
                (56, -196), (40, -222), (20, -230, 0), (10, -216), (0, -228, 0), (-10, -216), (-20, -230, 0),
                (-40, -222), (-56, -196), (-54, -140), (-58, -96), (-64, -58), (-78, -40, 0), (-84, -70), (-80, -120),
                (-72, -170)]
        strands = [[(-66, -200), (-72, -130), (-76, -60)], [(66, -200), (72, -130), (76, -60)],
                   [(-40, -262), (-62, -220)], [(40, -262), (62, -220)], [(0, -276), (0, -240)]]
    else:
        mane = [(-10, -212), (-30, -200, 0), (-38, -176), (-50, -150), (-58, -110), (-54, -70), (-44, -30, 0),
                (-64, -48), (-80, -90), (-88, -140), (-84, -196), (-70, -240), (-40, -266), (0, -282), (40, -270),
                (66, -248), (80, -222), (72, -214, 0), (62, -226), (50, -218, 0), (40, -230), (26, -220, 0), (14, -232),
                (0, -222, 0)]
        strands = [[(-60, -230), (-76, -170), (-70, -90), (-56, -50)], [(-30, -262), (-62, -200), (-66, -120)],
                   [(20, -272), (50, -246)]]
    p = blob(mane)
    d.path(p, fill=red)
    inner = d.sub()
    for s in strands:
        inner.path(line(s), stroke=red_l, sw=5, opacity=0.7)
        inner.path(line([(x + 7, y + 4) for x, y in s]), stroke=red_d, sw=2.4, opacity=0.7)
    d.clipped(p, inner)
    stroke(d, p, P.OUTLINE, LW)
    return d


def hair10(view):
    """Sukeroku: sleek black hair with a topknot and the purple headband, knotted at the side."""
    col, light = "#221a18", "#4a3b36"
    d = part(BONES[view]["head"])
    if view == "f":
        ff = [(60, -212), (40, -226), (20, -232), (0, -234), (-20, -232), (-40, -226), (-60, -212)]
        p = blob(_cap_front(4, ff, -176))
        d.path(p, fill=col)
        _shine(d, p, view, light)
        stroke(d, p, P.OUTLINE, LW)
        shape(d, blob([(-10, -262), (-14, -276), (-4, -286), (8, -284), (14, -272), (10, -262)]), col)
        band = blob([(-68, -214), (-40, -230), (0, -236), (40, -230), (68, -214), (70, -204), (40, -219), (0, -225),
                     (-40, -219), (-70, -204)])
        cloth(d, band, P.MURASAKI, shades=[(rrect(-80, -222, 160, 6, 0), P.MURASAKI_DARK, 0.5)], sw=LW_IN)
        # the knot on his left, its two ends standing out
        shape(d, ellipse(66, -210, 8, 7), P.MURASAKI, sw=LW_IN)
        shape(d, blob([(70, -214), (94, -232), (98, -222), (74, -206)]), P.MURASAKI, sw=LW_IN)
        shape(d, blob([(70, -206), (96, -198), (92, -188), (68, -200)]), P.MURASAKI_DARK, sw=LW_IN)
    else:
        fs = [(74, -214), (56, -230), (36, -234), (16, -232), (0, -224)]
        p = blob(_cap_side(4, fs))
        d.path(p, fill=col)
        _shine(d, p, view, light)
        stroke(d, p, P.OUTLINE, LW)
        shape(d, blob([(-24, -262), (-30, -276), (-18, -288), (-6, -284), (-4, -270), (-10, -260)]), col)
        band = blob([(-66, -214), (-40, -236), (10, -240), (50, -232), (74, -218), (74, -208), (50, -221),
                     (10, -229), (-40, -225), (-66, -202)])
        cloth(d, band, P.MURASAKI, sw=LW_IN)
        shape(d, blob([(-64, -214), (-92, -226), (-96, -214), (-66, -204)]), P.MURASAKI, sw=LW_IN)
        shape(d, blob([(-64, -206), (-88, -190), (-82, -182), (-60, -200)]), P.MURASAKI_DARK, sw=LW_IN)
    return d


def hair11(view):
    """The kurogo's black hood: an opening for the face, a black gauze veil hanging over it,
    through which his eyes just show."""
    hood, hood_l = "#2b2422", "#453a37"
    d = part(BONES[view]["head"])
    if view == "f":
        outer = blob([(-72, -140, 0), (-76, -200), (-66, -240), (-38, -264), (0, -270), (38, -264), (66, -240),
                      (76, -200), (72, -140, 0), (40, -130), (-40, -130)])
        opening = rrect(-48, -234, 96, 92, 16)
        veil = rrect(-52, -238, 104, 120, 8)
        mesh = [line([(x, -238), (x, -118)], smooth=False) for x in range(-50, 54, 6)]
    else:
        outer = blob([(-64, -140, 0), (-72, -200), (-60, -244), (-30, -266), (10, -272), (48, -260), (70, -236),
                      (76, -200), (72, -150, 0), (30, -132), (-30, -132)])
        opening = blob([(-2, -234, 0), (66, -234, 0), (72, -200), (66, -150, 0), (2, -146, 0), (-4, -190)])
        # seen turned, the gauze hangs from the hood's brow and falls close over the face's
        # profile (over the nose, then in under the chin), its hem slanting back
        veil = blob([(-2, -238, 0), (40, -242), (70, -232), (82, -208), (84, -182), (78, -156), (70, -128),
                     (64, -116, 0), (30, -114), (4, -122, 0), (-2, -160), (-4, -206)])
        mesh = [line([(x, -240), (x + (6 if x > 40 else 2), -180), (x - (4 if x > 50 else 0), -114)])
                for x in range(2, 80, 7)]
    hooded = outer.copy().extend(opening.reversed())
    d.path(hooded, fill=hood, extra='fill-rule="evenodd"')
    d.clipped(hooded, d.sub().path(ellipse(0, -262, 50, 16), fill=hood_l, opacity=0.6))
    d.path(hooded, fill=None, stroke=P.OUTLINE, sw=LW)
    d.path(veil, fill="#1f1a19", opacity=0.62)
    inner = d.sub()
    for m in mesh:
        inner.path(m, stroke="#4d4240", sw=0.9, opacity=0.5)
    d.clipped(veil, inner)
    stroke(d, veil, P.OUTLINE, LW_IN)
    return d


def hair12(view):
    """The ko-omote mask of a young woman, with its centre-parted wig and embroidered band."""
    d = part(BONES[view]["head"])
    wig, wig_l = "#1f1918", "#3f3430"
    if view == "f":
        p = blob([(-70, -150, 0), (-74, -204), (-64, -240), (-36, -262), (0, -268), (36, -262), (64, -240), (74, -204),
                  (70, -150, 0), (56, -170), (50, -220), (0, -238), (-50, -220), (-56, -170)])
        cloth(d, p, wig, lines=[(line([(0, -266), (-40, -250), (-62, -214)]), wig_l, 2.0),
                                (line([(0, -266), (40, -250), (62, -214)]), wig_l, 2.0)])
        mask = blob([(0, -242), (30, -236), (46, -212), (48, -180), (40, -152), (20, -136), (0, -132), (-20, -136),
                     (-40, -152), (-48, -180), (-46, -212), (-30, -236)])
        mx, my, sc = 0, 0, 1.0
    else:
        # seen turned: the wig covers the back of the head and the ear; the mask lies on the
        # whole face, its front edge the profile of brow, nose and chin, its far side narrowed
        p = blob([(-62, -150, 0), (-72, -204), (-62, -240), (-34, -264), (6, -270), (44, -260), (66, -240), (74, -212),
                  (64, -214), (40, -236), (6, -234), (-8, -214), (-14, -180), (-24, -146, 0)])
        cloth(d, p, wig, lines=[(line([(6, -268), (-34, -250), (-58, -210)]), wig_l, 2.0)])
        mask = blob([(24, -246), (52, -240), (70, -222), (78, -200), (76, -178), (80, -170), (74, -160), (66, -142),
                     (48, -130), (26, -128), (6, -136), (-6, -156), (-10, -190), (-4, -224)])
        mx, my, sc = 32, 0, 0.9
    cloth(d, mask, P.GOFUN, shades=[(ellipse(mx, -136, 40, 10), P.GOFUN_SHADE, 0.8)])
    # hair strands painted down the brow from the centre parting: three each side
    for s in (-1, 1):
        for k in range(3):
            stroke(d, line([(mx + s * (2 + k * 3) * sc, -242 + k), (mx + s * (10 + k * 6) * sc, -226 + k * 2),
                            (mx + s * (18 + k * 7) * sc, -216 + k * 3)]), wig, 1.4)
    # high painted eyebrows, narrow eyes, small red lips with blackened teeth; turned, the far
    # eye sits nearer the middle and narrower
    for s in (-1, 1):
        far = view != "f" and s < 0
        ex = mx + s * (12 if far else 17) * sc
        k = sc * (0.7 if far else 1.0)
        d.path(ellipse(ex, -226, 7 * k, 3.5), fill="#6e625c", opacity=0.55)
        d.path(blob([(ex - 7 * k, -190, 0), (ex, -193), (ex + 7 * k, -190, 0), (ex, -188)]), fill=P.EYE)
        stroke(d, line([(ex - 9 * k, -193), (ex, -196), (ex + 9 * k, -193)]), "#8a7b72", 1.2)
    lips = blob([(mx - 9 * sc, -160, 0), (mx, -165), (mx + 9 * sc, -160, 0), (mx, -154)])
    shape(d, lips, P.BENI, sw=LW_FINE)
    d.path(rrect(mx - 5 * sc, -161.5, 10 * sc, 2.6, 1.2), fill=P.SUMI)
    d.path(ellipse(mx - 22 * sc, -168, 8 * sc, 5), fill=P.SAKURA, opacity=0.35)
    d.path(ellipse(mx + 22 * sc, -168, 8 * sc, 5), fill=P.SAKURA, opacity=0.35)
    # the kazura-obi: an embroidered band over the hairline
    if view == "f":
        band = blob([(-60, -236), (-30, -252), (0, -256), (30, -252), (60, -236), (58, -228), (30, -243), (0, -247),
                     (-30, -243), (-58, -228)])
    else:
        band = blob([(-56, -238), (-20, -256), (20, -258), (56, -246), (72, -230), (68, -222), (52, -237), (20, -249),
                     (-20, -247), (-54, -228)])
    cloth(d, band, P.VERMILION, pattern=lambda dd: dd.pattern(8, 8, f'<circle cx="4" cy="4" r="1.6" fill="{P.GOLD}"/>'),
          sw=LW_IN)
    return d


STYLES = [hair1, hair2, hair3, hair4, hair5, hair6, hair7, hair8, hair9, hair10, hair11, hair12]
