"""The hero's head, face and costumes, for the front view ("f") and the side view ("s", facing
right). Figure space: y down, feet at the origin, about 260 units tall.

A costume is a small record (Costume) read by generic garment shapes, so seven costumes in
two views stay consistent; what makes each costume recognisable is in its record and in a
few extras (crests, haori ties, kataginu wings, the flute in Sukeroku's sash).
"""

from __future__ import annotations

from dataclasses import dataclass, field

import _palette as P
from _style import (LW, LW_FINE, LW_IN, blob, circle, cloth, ellipse, flower, line, mirror, mon,
                    part, pat_dots, pat_igeta, pat_lattice, pat_stripes, peony, poly, rrect, shape,
                    stroke)

# Bone positions in figure space (x, y down), per view.
BONES = {
    "f": {"hip": (0, -50), "legA": (-15, -42), "legB": (15, -42), "torso": (0, -96), "skirt": (0, -96),
          "armA": (-33, -133), "armB": (33, -133), "head": (0, -138), "shadow": (0, 0)},
    "s": {"hip": (0, -50), "legA": (-5, -44), "legB": (3, -44), "torso": (0, -96), "skirt": (0, -96),
          "armA": (-6, -134), "armB": (3, -134), "head": (0, -138), "shadow": (0, 0)},
}
HEAD_C = {"f": (0, -196), "s": (5, -196)}
SIT_DROP = 56  # how far the hip sinks in seiza


def darker(hex_: str, k: float = 0.82) -> str:
    r, g, b = (int(hex_[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % (round(r * k), round(g * k), round(b * k))


# --- head and face ----------------------------------------------------------------------

def head(view: str):
    d = part(BONES[view]["head"])
    if view == "f":
        shape(d, rrect(-10, -146, 20, 14, 5), P.SKIN_SHADE, sw=LW_IN)
        for s in (-1, 1):
            shape(d, ellipse(s * 64, -186, 10, 13), P.SKIN)
            stroke(d, line([(s * 66, -193), (s * 61, -186), (s * 65, -179)]), P.SKIN_SHADE, LW_IN)
        outline = [(0, -258), (38, -253), (61, -232), (68, -200), (64, -166), (46, -142), (20, -133),
                   (0, -132), (-20, -133), (-46, -142), (-64, -166), (-68, -200), (-61, -232), (-38, -253)]
        cloth(d, blob(outline), P.SKIN, shades=[(ellipse(0, -128, 58, 14), P.SKIN_SHADE, 0.55)])
        for s in (-1, 1):
            d.path(ellipse(s * 40, -168, 10, 6), fill=P.BLUSH, opacity=0.45)
    else:
        shape(d, rrect(-8, -146, 20, 14, 5), P.SKIN_SHADE, sw=LW_IN)
        outline = [(2, -258), (42, -252), (65, -230), (72, -198), (70, -170), (58, -148), (34, -134),
                   (8, -131), (-22, -134), (-48, -148), (-62, -172), (-65, -202), (-56, -234), (-32, -253)]
        cloth(d, blob(outline), P.SKIN, shades=[(ellipse(10, -126, 56, 13), P.SKIN_SHADE, 0.55)])
        shape(d, ellipse(-22, -186, 10, 13), P.SKIN)
        stroke(d, line([(-21, -193), (-26, -186), (-22, -179)]), P.SKIN_SHADE, LW_IN)
        for x in (4, 56):
            d.path(ellipse(x, -168, 9, 6), fill=P.BLUSH, opacity=0.45)
        # a hint of a nose on the facing side
        stroke(d, line([(69, -182), (73, -178), (69, -175)]), P.SKIN_SHADE, LW_IN)
    return d


def _eye_xs(view):
    return ((-24, 1.0), (24, 1.0)) if view == "f" else ((14, 1.0), (46, 0.82))


EYE_Y = -186


def eyes(view: str, kind: str):
    d = part(BONES[view]["head"])
    for x, w in _eye_xs(view):
        rx, ry = 8.5 * w, 11.5
        if kind == "open":
            d.path(ellipse(x, EYE_Y, rx, ry), fill=P.EYE)
            d.path(circle(x + 3 * w, EYE_Y - 5, 3.3 * w), fill=P.WHITE)
            d.path(circle(x - 2.6 * w, EYE_Y + 5, 1.6 * w), fill=P.WHITE, opacity=0.8)
        elif kind == "blink":
            stroke(d, line([(x - 9 * w, EYE_Y + 1), (x, EYE_Y + 5), (x + 9 * w, EYE_Y + 1)]), P.EYE, 3.2)
        elif kind == "happy":
            stroke(d, line([(x - 9 * w, EYE_Y + 4), (x, EYE_Y - 6), (x + 9 * w, EYE_Y + 4)]), P.EYE, 3.6)
        elif kind == "tired":
            # heavy upper lids over half-open eyes
            lower = blob([(x - rx, EYE_Y, 0), (x + rx, EYE_Y, 0), (x + rx * 0.8, EYE_Y + 7), (x, EYE_Y + ry),
                          (x - rx * 0.8, EYE_Y + 7)])
            d.path(lower, fill=P.EYE)
            d.path(circle(x + 2.5 * w, EYE_Y + 3, 2 * w), fill=P.WHITE, opacity=0.8)
            stroke(d, line([(x - 10 * w, EYE_Y + 1), (x, EYE_Y - 1), (x + 10 * w, EYE_Y + 2)]), P.EYE, 3.0)
            stroke(d, line([(x - 6 * w, EYE_Y + 15), (x, EYE_Y + 16), (x + 6 * w, EYE_Y + 15)]),
                   P.SKIN_SHADE, 2.0)
        elif kind == "wide":
            d.path(ellipse(x, EYE_Y, rx, ry), fill=P.WHITE, stroke=P.EYE, sw=2.4)
            d.path(ellipse(x, EYE_Y + 1, rx * 0.55, ry * 0.55), fill=P.EYE)
            d.path(circle(x + 1.5 * w, EYE_Y - 1.5, 1.6), fill=P.WHITE)
    return d


def brows(view: str, kind: str):
    d = part(BONES[view]["head"])
    y = EYE_Y - 22
    for i, (x, w) in enumerate(_eye_xs(view)):
        inner = 1 if (x < (0 if view == "f" else 30)) else -1  # direction toward the face's middle
        o, n = x - inner * 8 * w, x + inner * 8 * w             # outer and inner ends
        if kind == "normal":
            pts = [(o, y + 2), (x, y - 1.5), (n, y + 1)]
        elif kind == "troubled":
            pts = [(o, y + 4), (x, y), (n, y - 5)]
        elif kind == "happy":
            pts = [(o, y), (x, y - 5), (n, y - 1)]
        else:  # "down": tired, heavy
            pts = [(o, y + 5), (x, y + 2.5), (n, y + 1)]
        stroke(d, line(pts), P.HAIR_BLACK, 3.4)
    return d


def mouth(view: str, kind: str):
    d = part(BONES[view]["head"])
    x, y = (0, -160) if view == "f" else (32, -160)
    dark, tongue = "#8e2f2c", "#f07a78"
    if kind == "smile":
        stroke(d, line([(x - 7, y - 2), (x, y + 3), (x + 7, y - 2)]), P.OUTLINE, 2.8)
    elif kind == "open":
        p = blob([(x - 8, y - 3, 0), (x + 8, y - 3, 0), (x + 6, y + 5), (x, y + 8), (x - 6, y + 5)])
        d.path(p, fill=dark)
        d.clipped(p, d.sub().path(ellipse(x, y + 8, 6, 4), fill=tongue))
        stroke(d, p, P.OUTLINE, 2.4)
    elif kind == "o":
        shape(d, ellipse(x, y + 1, 4.2, 5.2), dark, sw=2.4)
    elif kind == "wide":
        p = blob([(x - 12, y - 4, 0), (x + 12, y - 4, 0), (x + 9, y + 6), (x, y + 11), (x - 9, y + 6)])
        d.path(p, fill=dark)
        d.clipped(p, d.sub().path(ellipse(x, y + 11, 8, 5), fill=tongue))
        stroke(d, p, P.OUTLINE, 2.4)
    elif kind == "wavy":
        stroke(d, line([(x - 9, y), (x - 4.5, y - 3), (x, y + 1), (x + 4.5, y - 3), (x + 9, y)], smooth=True),
               P.OUTLINE, 2.6)
    elif kind == "tired":
        stroke(d, line([(x - 6, y + 2), (x, y - 1), (x + 6, y + 2)]), P.OUTLINE, 2.6)
    return d


def fx(view: str, kind: str):
    """Little signs over the head: sweat (troubled), gloom (hungry), sparkles (joy)."""
    d = part(BONES[view]["head"])
    hx = HEAD_C[view][0]
    if kind == "sweat":
        x, y = hx + 54, -232
        shape(d, blob([(x, y - 12, 0), (x + 7, y + 1), (x, y + 7), (x - 7, y + 1)]), "#bfe3f5", sw=2.2)
        d.path(ellipse(x - 2, y, 1.8, 3), fill=P.WHITE)
    elif kind == "gloom":
        for i, x in enumerate((-30, -12, 6, 24)):
            stroke(d, line([(hx + x, -290 + (i % 2) * 4), (hx + x, -268 + (i % 2) * 4)], smooth=False),
                   "#6b7fb3", 3.0, 0.85)
        shape(d, blob([(hx - 52, -250), (hx - 44, -262), (hx - 36, -250), (hx - 44, -244)]), "#9fb3d9",
              sw=2.0, opacity=0.9)
    elif kind == "joy":
        from _style import sparkle
        sparkle(d, hx - 62, -252, 10)
        sparkle(d, hx + 64, -262, 13)
        sparkle(d, hx + 50, -226, 6, P.VERMILION)
    return d


def shadow():
    d = part((0, 0))
    d.path(ellipse(0, -1, 46, 8), fill="#3e2418", opacity=0.2)
    return d


# --- costumes ---------------------------------------------------------------------------

@dataclass
class Costume:
    name: str
    kind: str                    # "kimono": robe to the ankles; "hakama": divided skirt
    cloth: str                   # robe colour
    pattern: object = None       # pattern maker for the robe
    collar: str | None = None    # collar band colour (default: a darker robe)
    under: str = P.SKIN          # what shows in the V of the collar
    juban: str | None = None     # white (or red) under-collar inside the V
    obi: str = P.KAKI
    obi_pattern: object = None
    sleeve: str = "tamoto"       # tamoto (long), kosode (short), tsutsu (narrow)
    sleeve_lining: str | None = None
    hem: str | None = None       # lining colour showing at the hem
    skirt_cloth: str | None = None   # hakama colour (or robe below the sash if different)
    skirt_pattern: object = None
    ankle: str = P.SKIN          # ankle: skin or tabi
    foot: str = "geta"           # geta, zori, tabi
    tabi: str = P.WHITE
    hanao: str = P.VERMILION
    extras: list = field(default_factory=list)

    @property
    def collar_col(self):
        return self.collar or darker(self.cloth, 0.78)

    @property
    def skirt_col(self):
        return self.skirt_cloth or self.cloth

    @property
    def skirt_pat(self):
        return self.skirt_pattern if self.skirt_cloth else (self.skirt_pattern or self.pattern)


def hakama_stripes(base, stripe):
    return pat_stripes(stripe, 1.6, 4.4, 0, bg=base)


def _karaori_pattern(d):
    body = (f'<rect width="24" height="24" fill="{P.VERMILION}"/>'
            f'<path d="M0 12 L12 0 L24 12 L12 24 Z" fill="none" stroke="{P.GOLD}" stroke-width="1.3"/>'
            f'<circle cx="12" cy="12" r="4.6" fill="{P.WHITE}"/><circle cx="12" cy="12" r="1.8" fill="{P.GOLD}"/>'
            f'<circle cx="0" cy="0" r="3" fill="{P.GOLD_LIGHT}"/><circle cx="24" cy="0" r="3" fill="{P.GOLD_LIGHT}"/>'
            f'<circle cx="0" cy="24" r="3" fill="{P.GOLD_LIGHT}"/><circle cx="24" cy="24" r="3" fill="{P.GOLD_LIGHT}"/>')
    return d.pattern(24, 24, body)


def _renjishi_top(d):
    body = (f'<rect width="22" height="22" fill="{P.WHITE}"/>'
            f'<path d="M0 11 Q5.5 4 11 11 T22 11" fill="none" stroke="{P.GOLD}" stroke-width="1.6"/>'
            f'<circle cx="5.5" cy="16" r="2.2" fill="{P.GOLD}"/><circle cx="16.5" cy="5" r="2.2" fill="{P.GOLD}"/>')
    return d.pattern(22, 22, body)


def _renjishi_hakama(d):
    body = (f'<rect width="26" height="26" fill="{P.VERMILION}"/>'
            f'<path d="M3 20 q5 -9 10 0 q5 -9 10 0" fill="none" stroke="{P.GOLD}" stroke-width="2"/>'
            f'<path d="M-10 7 q5 -9 10 0 q5 -9 10 0 M16 7 q5 -9 10 0" fill="none" stroke="{P.GOLD_LIGHT}" '
            f'stroke-width="1.6"/>')
    return d.pattern(26, 26, body)


COSTUMES = [
    Costume("yukata", "kimono", P.INDIGO, pattern=pat_igeta(P.WHITE, 14, bg=P.INDIGO),
            collar=P.INDIGO_DARK, obi=P.KAKI, obi_pattern=pat_stripes(P.KAKI_DARK, 1.4, 3.2, 90, bg=P.KAKI),
            sleeve_lining=P.INDIGO_DARK, foot="geta", ankle=P.SKIN),
    Costume("montsuki", "hakama", P.SUMI, collar="#3a302d", under=P.WHITE, juban=P.WHITE, obi=P.GREY,
            sleeve_lining="#1d1816", skirt_cloth=P.GREY, skirt_pattern=hakama_stripes(P.GREY, P.GREY_DARK),
            foot="zori", ankle=P.WHITE, tabi=P.WHITE, hanao=P.WHITE, extras=["haori"]),
    Costume("karaori", "kimono", P.VERMILION, pattern=_karaori_pattern, collar=P.WHITE, under=P.WHITE,
            juban=P.VERMILION_DARK, obi=P.GOLD, obi_pattern=pat_lattice(P.GOLD_DARK, 6, 1.2, bg=P.GOLD),
            sleeve="kosode", sleeve_lining=P.WHITE, foot="tabi", ankle=P.WHITE, extras=["karaori"]),
    Costume("renjishi", "hakama", P.WHITE, pattern=_renjishi_top, collar=P.GOLD, under=P.WHITE,
            juban=P.VERMILION, obi=P.GOLD, obi_pattern=pat_lattice(P.GOLD_DARK, 6, 1.2, bg=P.GOLD),
            sleeve_lining=P.VERMILION, skirt_cloth=P.VERMILION, skirt_pattern=_renjishi_hakama,
            foot="tabi", ankle=P.WHITE, extras=["peony"]),
    Costume("sukeroku", "kimono", P.SUMI, pattern=pat_dots("#362c29", 1.2, 9, bg=P.SUMI), collar="#3a302d",
            under=P.BENI, juban=P.BENI, obi="#e8d6a8", obi_pattern=pat_stripes(P.BENI, 1.4, 3.6, 90, bg="#e8d6a8"),
            sleeve_lining=P.BENI, hem=P.BENI, foot="geta", ankle="#f1cf3a", tabi="#f1cf3a", hanao=P.MURASAKI,
            extras=["flute"]),
    Costume("kurogo", "hakama", P.CHARCOAL, collar="#2a2321", under=P.CHARCOAL, obi="#2a2321",
            sleeve="tsutsu", sleeve_lining="#211b19", skirt_cloth=P.CHARCOAL, foot="tabi", ankle=P.CHARCOAL,
            tabi="#2a2321", extras=["tattsuke"]),
    Costume("kamishimo", "hakama", "#6a4a35", collar="#4e3526", under=P.WHITE, juban=P.WHITE, obi="#6a4a35",
            sleeve_lining="#4e3526", skirt_cloth=P.ASAGI, skirt_pattern=pat_dots("#8ccbc9", 0.9, 5, bg=P.ASAGI),
            foot="tabi", ankle=P.WHITE, extras=["kataginu"]),
]


# --- torso ------------------------------------------------------------------------------

def torso(view: str, c: Costume):
    d = part(BONES[view]["torso"])
    if view == "f":
        out = [(-13, -143), (-29, -140), (-37, -133), (-41, -118), (-42, -100), (-42, -86, 0), (42, -86, 0),
               (42, -100), (41, -118), (37, -133), (29, -140), (13, -143)]
        body = blob(out)
        cloth(d, body, c.cloth, c.pattern,
              shades=[(rrect(-44, -130, 10, 46, 4), "#000000", 0.12), (rrect(34, -130, 10, 46, 4), "#000000", 0.12)])
        # the V of the collar (left over right: the outer edge runs from his left shoulder
        # down to his right hip, a "y" as the viewer sees it)
        shape(d, poly([(-13, -143), (13, -143), (1.5, -121)]), c.under, sw=LW_IN)
        if c.juban:
            shape(d, poly([(-13, -143), (-8.5, -143), (0.2, -128), (8.5, -143), (13, -143), (1.5, -121)]),
                  c.juban, sw=LW_IN)
        shape(d, poly([(-13, -143), (-21, -142), (-5, -116), (1.5, -121)]), c.collar_col, sw=LW_IN)
        shape(d, poly([(13, -143), (21, -142), (-1, -98), (-9, -98)]), c.collar_col, sw=LW_IN)
        if "haori" in c.extras:
            _haori_front(d)
        if "kataginu" in c.extras:
            _kataginu_front_body(d)
            _kataginu_wings_front(d)
        obi = rrect(-43, -104, 86, 15, 4)
        cloth(d, obi, c.obi, c.obi_pattern, sw=LW_IN)
        if c.kind == "hakama" and "haori" not in c.extras:
            # the hakama's front ties over the sash
            shape(d, rrect(-42, -93, 84, 7, 3), c.skirt_col, sw=LW_IN)
            shape(d, poly([(-6, -98), (6, -98), (3, -88), (-3, -88)]), c.skirt_col, sw=LW_IN)
        if "flute" in c.extras:
            shape(d, rrect(-32, -124, 7, 40, 3), "#d7b56a", sw=LW_IN)
            for y in (-116, -106, -96):
                stroke(d, line([(-32, y), (-25, y)], smooth=False), P.GOLD_DARK, 1.4)
        if "peony" in c.extras:
            peony(d, 24, -124, 8, P.BENI, P.SAKURA)
        if "karaori" in c.extras:
            flower(d, -24, -126, 9, P.WHITE, P.GOLD)
    else:
        out = [(-6, -145), (-22, -141), (-31, -130), (-33, -112), (-33, -86, 0), (34, -86, 0), (35, -108),
               (33, -126), (25, -139), (10, -145)]
        body = blob(out)
        cloth(d, body, c.cloth, c.pattern, shades=[(rrect(-37, -130, 12, 48, 5), "#000000", 0.14)])
        # collar seen from the side: the band sweeps from the nape down across the chest
        shape(d, poly([(12, -145), (34, -124), (35, -114), (26, -116), (4, -140)]), c.under, sw=LW_IN)
        if c.juban:
            shape(d, poly([(12, -145), (33, -122), (31, -118), (9, -142)]), c.juban, sw=LW_IN)
        shape(d, poly([(-8, -146), (4, -146), (35, -113), (35, -104), (28, -104), (-8, -139)]), c.collar_col,
              sw=LW_IN)
        if "haori" in c.extras:
            _haori_side(d)
        if "kataginu" in c.extras:
            # the far wing, standing out behind his back
            cloth(d, blob([(-8, -150, 0), (-58, -156, 0), (-58, -146, 0), (-34, -136), (-10, -132, 0)]), P.ASAGI,
                  pat_dots("#8ccbc9", 0.9, 5, bg=P.ASAGI), sw=LW_IN)
        obi = rrect(-35, -104, 71, 15, 4)
        cloth(d, obi, c.obi, c.obi_pattern, sw=LW_IN)
        if c.kind == "hakama":
            # the stiff back board of the hakama over the sash
            shape(d, poly([(-34, -108), (-21, -108), (-19, -88), (-36, -88)]), c.skirt_col, sw=LW_IN)
            shape(d, rrect(-17, -93, 52, 7, 3), c.skirt_col, sw=LW_IN)
        else:
            # the sash's knot at the back
            shape(d, rrect(-43, -106, 14, 19, 5), darker(c.obi, 0.9), sw=LW_IN)
        if "flute" in c.extras:
            shape(d, poly([(-46, -132), (-40, -135), (-20, -86), (-26, -83)]), "#d7b56a", sw=LW_IN)
        if "peony" in c.extras:
            peony(d, 14, -124, 8, P.BENI, P.SAKURA)
        if "karaori" in c.extras:
            flower(d, -10, -124, 9, P.WHITE, P.GOLD)
    return d


def _haori_front(d):
    """A black crested haori over the kimono, open in front, tied with white cords."""
    for s in (-1, 1):
        pts = [(s * 13, -143), (s * 30, -140), (s * 39, -132), (s * 43, -116), (s * 44, -80, 0), (s * 16, -80, 0),
               (s * 12, -118), (s * 9, -141)]
        if s > 0:
            pts = list(reversed(pts))
        cloth(d, blob(pts), P.SUMI, shades=[(rrect(s * 44 - 6, -130, 12, 50, 4), "#000000", 0.15)], sw=LW_IN)
        shape(d, poly([(s * 9, -141), (s * 14, -142), (s * 17, -80), (s * 12, -80)]), "#3a302d", sw=LW_FINE)
        mon(d, s * 27, -124, 6.5)
    # haori-himo: two white cords knotted into a tassel
    shape(d, ellipse(-6, -112, 6, 3.5), P.WHITE, sw=LW_FINE)
    shape(d, ellipse(6, -112, 6, 3.5), P.WHITE, sw=LW_FINE)
    shape(d, blob([(-4, -111), (4, -111), (6, -98), (0, -94), (-6, -98)]), P.WHITE, sw=LW_FINE)


def _haori_side(d):
    pts = [(-8, -146), (-24, -141), (-34, -128), (-37, -80, 0), (24, -80, 0), (28, -116), (16, -139)]
    cloth(d, blob(pts), P.SUMI, shades=[(rrect(-38, -130, 14, 52, 5), "#000000", 0.15)], sw=LW_IN)
    shape(d, poly([(16, -139), (21, -138), (30, -80), (24, -80)]), "#3a302d", sw=LW_FINE)
    mon(d, -22, -128, 6)
    shape(d, ellipse(28, -110, 5, 3.5), P.WHITE, sw=LW_FINE)
    shape(d, blob([(26, -109), (32, -109), (34, -98), (29, -95), (25, -98)]), P.WHITE, sw=LW_FINE)


def _kataginu_front_body(d):
    """The kataginu's front panels: pleated, crested, gathered into the hakama."""
    for s in (-1, 1):
        pts = [(s * 14, -143), (s * 36, -140), (s * 34, -120), (s * 22, -95), (s * 8, -95), (s * 10, -128)]
        if s > 0:
            pts = list(reversed(pts))
        cloth(d, poly(pts), P.ASAGI, pat_dots("#8ccbc9", 0.9, 5, bg=P.ASAGI), sw=LW_IN)
        mon(d, s * 22, -128, 5.5, ground=P.WHITE, ink=P.ASAGI_DARK)


def _kataginu_wings_front(d):
    """The kataginu's stiff wings, standing out level with the shoulders, above the sleeves."""
    pat = pat_dots("#8ccbc9", 0.9, 5, bg=P.ASAGI)
    for s in (-1, 1):
        pts = [(s * 12, -151, 0), (s * 74, -157, 0), (s * 73, -146, 0), (s * 46, -137), (s * 28, -133, 0),
               (s * 18, -142, 0)]
        if s > 0:
            pts = list(reversed(pts))
        cloth(d, blob(pts), P.ASAGI, pat,
              lines=[(line([(s * 34, -152), (s * 33, -135)], smooth=False), P.ASAGI_DARK, 1.2),
                     (line([(s * 52, -155), (s * 47, -138)], smooth=False), P.ASAGI_DARK, 1.2),
                     (line([(s * 66, -156), (s * 62, -144)], smooth=False), P.ASAGI_DARK, 1.2)],
              sw=LW_IN)


def overlay(view: str, c: Costume):
    """Side view, drawn above the near arm: the kataginu's wing over the shoulder."""
    if "kataginu" not in c.extras or view == "f":
        return None
    d = part(BONES[view]["torso"])
    pat = pat_dots("#8ccbc9", 0.9, 5, bg=P.ASAGI)
    # turned three-quarters, the near wing stands out over the shoulder toward us and its
    # front panel runs down into the hakama
    pts = [(-22, -147, 0), (24, -143, 0), (22, -134, 0), (10, -128), (8, -104, 0), (-6, -104, 0), (-10, -128),
           (-22, -138, 0)]
    cloth(d, blob(pts), P.ASAGI, pat,
          lines=[(line([(-10, -144), (-2, -108)], smooth=False), P.ASAGI_DARK, 1.2),
                 (line([(10, -142), (4, -108)], smooth=False), P.ASAGI_DARK, 1.2)], sw=LW_IN)
    mon(d, 1, -120, 5, ground=P.WHITE, ink=P.ASAGI_DARK)
    return d


# --- lower body -------------------------------------------------------------------------

def skirt(view: str, c: Costume):
    d = part(BONES[view]["skirt"])
    if view == "f":
        if c.kind == "kimono":
            out = [(-39, -98, 0), (39, -98, 0), (42, -62), (46, -16), (45, -11, 0), (24, -9), (0, -8.5), (-24, -9),
                   (-45, -11, 0), (-46, -16), (-42, -62)]
            p = blob(out)
            shades = [(rrect(-50, -100, 12, 92, 5), "#000000", 0.1), (rrect(38, -100, 12, 92, 5), "#000000", 0.1)]
            if c.hem:
                shades.append((rrect(-50, -17, 100, 12, 0), c.hem, 1.0))
            cloth(d, p, c.skirt_col, c.skirt_pat, shades=shades,
                  lines=[(line([(-4, -97), (-10, -40), (-13, -9)]), P.OUTLINE, LW_IN)])
        else:
            out = [(-40, -99, 0), (40, -99, 0), (45, -60), (50, -12), (49, -8, 0), (27, -7), (6, -9, 0), (0, -26, 0),
                   (-6, -9, 0), (-27, -7), (-49, -8, 0), (-50, -12), (-45, -60)]
            p = blob(out)
            pleats = [(line([(x * 0.92, -97), (x, -9)], smooth=False), darker(c.skirt_col, 0.7), 1.6)
                      for x in (-34, -22, -12, 12, 22, 34)]
            if "tattsuke" in c.extras:
                out = [(-40, -99, 0), (40, -99, 0), (46, -64), (42, -34), (30, -26, 0), (5, -27, 0), (0, -40, 0),
                       (-5, -27, 0), (-30, -26, 0), (-42, -34), (-46, -64)]
                p = blob(out)
                pleats = [(line([(x * 0.92, -97), (x * 0.8, -30)], smooth=False), darker(c.skirt_col, 0.7), 1.6)
                          for x in (-30, -16, 16, 30)]
            cloth(d, p, c.skirt_col, c.skirt_pat,
                  shades=[(rrect(-54, -100, 14, 94, 5), "#000000", 0.12),
                          (rrect(40, -100, 14, 94, 5), "#000000", 0.12)],
                  lines=pleats)
    else:
        if c.kind == "kimono":
            out = [(-32, -98, 0), (33, -98, 0), (36, -66), (41, -24), (43, -13, 0), (10, -11.5), (-20, -12),
                   (-39, -13, 0), (-37, -40), (-34, -76)]
            p = blob(out)
            shades = [(rrect(-40, -100, 14, 94, 5), "#000000", 0.12)]
            if c.hem:
                shades.append((rrect(-50, -20, 100, 12, 0), c.hem, 1.0))
            cloth(d, p, c.skirt_col, c.skirt_pat, shades=shades,
                  lines=[(line([(28, -96), (34, -50), (37, -12)]), P.OUTLINE, LW_IN)])
        else:
            # the hakama above the knee; its legs below are the leg parts
            out = [(-34, -99, 0), (34, -99, 0), (38, -72), (41, -48, 0), (-39, -48, 0), (-37, -76)]
            p = blob(out)
            d.path(p, fill=c.skirt_col)
            inner = d.sub()
            if c.skirt_pat:
                inner.path(p, fill=c.skirt_pat(inner))
            inner.path(rrect(-40, -100, 14, 52, 5), fill="#000000", opacity=0.12)
            for x in (-20, -6, 8, 22):
                inner.path(line([(x, -97), (x * 1.1, -50)], smooth=False), stroke=darker(c.skirt_col, 0.7), sw=1.6)
            d.clipped(p, inner)
            stroke(d, line([(-39, -48), (-37, -76), (-34, -99)]), P.OUTLINE, LW)
            stroke(d, line([(34, -99), (38, -72), (41, -48)]), P.OUTLINE, LW)
    return d


def skirt_sit(view: str, c: Costume):
    """The lap in seiza (the hip sinks by SIT_DROP, so its bottom reaches the floor)."""
    d = part(BONES[view]["skirt"])
    base = -SIT_DROP
    col, pat = c.skirt_col, c.skirt_pat
    if view == "f":
        out = [(-39, -98, 0), (39, -98, 0), (50, -86), (60, base - 12), (57, base - 1), (30, base), (4, base - 2),
               (0, base - 6, 0), (-4, base - 2), (-30, base), (-57, base - 1), (-60, base - 12), (-50, -86)]
        p = blob(out)
        shades = [(ellipse(-30, base - 6, 26, 8), "#000000", 0.1), (ellipse(30, base - 6, 26, 8), "#000000", 0.1)]
        if c.hem:
            shades.append((rrect(-70, base - 9, 140, 12, 0), c.hem, 1.0))
        lines = []
        if c.kind == "hakama":
            lines = [(line([(x * 0.7, -96), (x, base - 2)], smooth=False), darker(col, 0.7), 1.6)
                     for x in (-40, -24, 24, 40)]
        cloth(d, p, col, pat, shades=shades, lines=lines)
    else:
        out = [(-32, -98, 0), (33, -98, 0), (46, -88), (56, base - 14), (54, base - 2), (44, base, 0), (-33, base, 0),
               (-40, base - 8), (-38, -80)]
        p = blob(out)
        shades = [(rrect(-40, -100, 14, 50, 5), "#000000", 0.12)]
        if c.hem:
            shades.append((rrect(-50, base - 9, 110, 12, 0), c.hem, 1.0))
        lines = [(line([(0, base - 18), (28, base - 14), (48, base - 8)]), darker(col, 0.6), 1.6)]
        cloth(d, p, col, pat, shades=shades, lines=lines)
    return d


def _foot_front(d, x, c: Costume, sole_y=0.0):
    if c.foot == "geta":
        shape(d, rrect(x - 13, sole_y - 7, 26, 7, 2.5), P.HINOKI, sw=LW_IN)
        stroke(d, line([(x - 11, sole_y - 3), (x + 11, sole_y - 3)], smooth=False), P.HINOKI_DARK, 1.4)
    elif c.foot == "zori":
        shape(d, rrect(x - 12, sole_y - 5, 24, 5, 2.5), P.WASHI, sw=LW_IN)
    top = sole_y - (7 if c.foot == "geta" else 5 if c.foot == "zori" else 0)
    shape(d, blob([(x - 10, top), (x - 10, top - 9), (x - 4, top - 14), (x + 4, top - 14), (x + 10, top - 9),
                   (x + 10, top)]), c.ankle if c.ankle != P.SKIN else P.SKIN, sw=LW_IN)
    if c.foot in ("geta", "zori"):
        stroke(d, line([(x - 8, top - 5), (x, top - 12), (x + 8, top - 5)]), c.hanao, 2.6)


def _foot_side(d, x, c: Costume, shade=False):
    """A foot in profile, toes to the right, sole at y = 0."""
    if c.foot == "geta":
        shape(d, rrect(x - 11, -9, 29, 5, 2), P.HINOKI, sw=LW_IN)
        for tx in (x - 6, x + 10):
            shape(d, rrect(tx - 2.5, -5, 5, 5, 1), P.HINOKI_DARK, sw=LW_FINE)
        top = -9
    elif c.foot == "zori":
        shape(d, rrect(x - 10, -5, 28, 5, 2.5), P.WASHI, sw=LW_IN)
        top = -5
    else:
        top = 0
    col = c.ankle
    shape(d, blob([(x - 8, top, 0), (x + 16, top, 0), (x + 18, top - 5), (x + 12, top - 10), (x + 2, top - 13),
                   (x - 8, top - 12)]), col, sw=LW_IN)
    if c.foot in ("geta", "zori"):
        stroke(d, line([(x + 12, top - 8), (x + 6, top - 12), (x, top - 12)]), c.hanao, 2.6)


def leg(view: str, c: Costume, which: str):
    """A leg (A: screen-left / far; B: screen-right / near)."""
    bx, by = BONES[view]["leg" + which]
    d = part((bx, by))
    if view == "f":
        if "tattsuke" in c.extras:
            # shins bound in black leggings, their ties showing
            shape(d, rrect(bx - 10, -40, 20, 32, 5), c.skirt_col, sw=LW_IN)
            for y in (-30, -22, -14):
                stroke(d, line([(bx - 10, y), (bx + 10, y + 2)], smooth=False), "#1b1614", 1.6)
        else:
            shape(d, rrect(bx - 7, -40, 14, 30, 5), c.ankle, sw=LW_IN)
        _foot_front(d, bx, c)
    else:
        if c.kind == "hakama":
            tight = "tattsuke" in c.extras
            col = c.skirt_col
            if tight:
                pts = [(bx - 21, -76), (bx + 20, -76), (bx + 18, -44), (bx + 10, -24, 0), (bx - 10, -24, 0), (bx - 18, -46)]
            else:
                pts = [(bx - 21, -76), (bx + 20, -76), (bx + 26, -40), (bx + 31, -12, 0), (bx - 27, -12, 0),
                       (bx - 24, -44)]
            p = blob(pts)
            pl = [(line([(bx + k * 0.5, -72), (bx + k, -12)], smooth=False), darker(col, 0.7), 1.5) for k in (-14, -2, 10, 20)]
            cloth(d, p, col, c.skirt_pat, lines=[] if tight else pl)
            if tight:
                shape(d, rrect(bx - 8, -30, 16, 18, 3), c.tabi, sw=LW_IN)
                for y in (-27, -21):
                    stroke(d, line([(bx - 8, y), (bx + 8, y + 2)], smooth=False), "#1b1614", 1.6)
            else:
                shape(d, rrect(bx - 6, -16, 12, 8, 3), c.ankle, sw=LW_IN)
        else:
            shape(d, rrect(bx - 6, -40, 12, 32, 5), c.ankle, sw=LW_IN)
        _foot_side(d, bx, c)
    return d


def leg_sit(view: str, c: Costume, which: str):
    """Seiza: from the side, the soles show at the back under the seat; from the front the
    feet are hidden under the lap."""
    if view == "f":
        return None
    bx, by = BONES[view]["leg" + which]
    d = part((bx, by))
    base = -SIT_DROP
    x = -30 + (4 if which == "B" else 0)
    shape(d, blob([(x - 12, base + 1, 0), (x + 4, base + 1, 0), (x + 6, base - 6), (x - 2, base - 12),
                   (x - 12, base - 8)]), c.ankle if c.ankle != P.SKIN else P.SKIN, sw=LW_IN)
    return d


def arm(view: str, c: Costume, which: str):
    """A sleeve with its hand; the arm hangs from its shoulder bone."""
    bx, by = BONES[view]["arm" + which]
    d = part((bx, by))
    lining = c.sleeve_lining or darker(c.cloth, 0.7)
    if view == "f":
        s = -1 if which == "A" else 1
        hand_x, hand_y = s * 40, -84
        if c.sleeve == "tsutsu":
            hand_x, hand_y = s * 42, -88
        shape(d, circle(hand_x, hand_y, 8.5), P.SKIN, sw=LW_IN)
        if c.sleeve == "tamoto":
            pts = [(s * 32, -137), (s * 43, -136), (s * 51, -126), (s * 54, -104), (s * 53, -88, 0), (s * 44, -86),
                   (s * 35, -88), (s * 31, -100), (s * 30, -124)]
        elif c.sleeve == "kosode":
            pts = [(s * 32, -137), (s * 43, -136), (s * 50, -125), (s * 52, -108), (s * 49, -92), (s * 42, -89),
                   (s * 35, -92), (s * 31, -104), (s * 30, -126)]
        else:
            pts = [(s * 32, -137), (s * 42, -136), (s * 48, -125), (s * 50, -104), (s * 49, -94, 0), (s * 36, -94, 0),
                   (s * 33, -110), (s * 31, -128)]
        if s > 0:
            pts = list(reversed(pts))
        p = blob(pts)
        cloth(d, p, c.cloth, c.pattern, shades=[(ellipse(s * 36, -96, 10, 12), "#000000", 0.12)])
        # the cuff the hand comes out of
        shape(d, ellipse(s * 41, -91, 6, 3), lining, sw=LW_FINE)
        if c.hem and c.sleeve == "tamoto":
            stroke(d, line([(s * 52, -96), (s * 47, -87), (s * 37, -88)]), c.hem, 2.6)
        if "haori" in c.extras:
            mon(d, s * 45, -126, 4.5)
    else:
        tight = c.sleeve == "tsutsu"
        hand = (bx + 10, -92) if tight else (bx + 18, -95)
        if c.sleeve == "tamoto":
            pts = [(bx - 9, -144), (bx + 8, -144), (bx + 15, -134), (bx + 19, -116), (bx + 20, -102), (bx + 15, -91),
                   (bx + 6, -84), (bx - 17, -80, 0), (bx - 23, -88), (bx - 22, -110), (bx - 17, -132)]
        elif c.sleeve == "kosode":
            pts = [(bx - 9, -144), (bx + 8, -144), (bx + 15, -134), (bx + 18, -116), (bx + 19, -104), (bx + 14, -95),
                   (bx + 2, -90), (bx - 12, -92), (bx - 18, -104), (bx - 18, -122), (bx - 15, -136)]
        else:
            pts = [(bx - 8, -144), (bx + 8, -144), (bx + 13, -132), (bx + 14, -100, 0), (bx + 2, -97, 0),
                   (bx - 9, -112), (bx - 11, -134)]
        p = blob(pts)
        shades = [(ellipse(bx - 22, -104, 10, 28), "#000000", 0.12)]
        cloth(d, p, c.cloth, c.pattern, shades=shades)
        if not tight:
            shape(d, ellipse(hand[0] - 4, hand[1] - 2, 4, 7), lining, sw=LW_FINE)
        if c.hem and c.sleeve == "tamoto":
            stroke(d, line([(bx + 10, -86), (bx - 16, -81)]), c.hem, 2.6)
        if "haori" in c.extras and which == "B":
            mon(d, bx - 4, -126, 5)
        shape(d, circle(hand[0], hand[1], 8.5), P.SKIN, sw=LW_IN)
    return d
