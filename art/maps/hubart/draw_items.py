"""The upper strip's goods: the hair draw, three foods and seven costumes.

The pictures are 200 x 200; the strip shows them scaled into its item box, and the lesson
results screens show the same files at their own size ("GFX/rm-item-" + picture word), so
each is drawn to read well both large and small. Costumes match the hero's skins.
"""

from __future__ import annotations

import math

from . import palette as P
from .draw_furniture import kimono_shape
from .svg import LW, Svg, darker, fmt, lighter, rrect_d, smooth_d, star_points

S = 200


def plate(s: Svg, cx, cy, rx, ry, fill=P.WASHI, rim=P.INDIGO):
    s.ellipse(cx, cy + 6, rx, ry, fill=P.SHADOW, stroke=None, opacity=0.15)
    s.ellipse(cx, cy, rx, ry, fill=fill, stroke=P.OUTLINE, sw=3.2)
    s.ellipse(cx, cy, rx * 0.82, ry * 0.72, fill=None, stroke=rim, sw=3)


def backdrop(s: Svg, color):
    s.circle(S / 2, S / 2, 92, fill=color, stroke=None, opacity=0.22)


# --- goods -------------------------------------------------------------------------------

def kamigacha() -> Svg:
    """A capsule machine full of hair styles."""
    s = Svg(S, S)
    backdrop(s, P.SAKURA)
    cx = 100
    s.path(rrect_d(50, 108, 100, 80, 14), fill=P.VERMILION, stroke=P.OUTLINE, sw=3.5)
    s.circle(cx, 72, 58, fill="#e8f4fb", stroke=P.OUTLINE, sw=3.5)
    cid = s.clip('<circle cx="100" cy="72" r="56"/>')
    s.open(clip=cid)
    caps = [(72, 96, P.GOLD), (104, 102, P.MOEGI), (134, 94, P.INDIGO_LIGHT), (86, 70, P.BENI), (120, 70, P.GOLD),
            (100, 44, P.MURASAKI), (66, 54, P.KAKI), (138, 50, P.SAKURA)]
    for x, y, c in caps:
        s.circle(x, y, 15, fill=c, stroke=P.OUTLINE, sw=2.4)
        s.path(f"M{x - 15},{y} A15,15 0 0 0 {x + 15},{y} Z", fill=P.WHITE, stroke=P.OUTLINE, sw=2)
    s.close()
    s.path("M62,40 Q72,24 92,20", fill=None, stroke=P.WHITE, sw=6, opacity=0.8)
    s.rect(42, 100, 116, 16, fill=P.VERMILION_DARK, stroke=P.OUTLINE, sw=3, rx=6)
    s.circle(78, 148, 16, fill=P.GOLD, stroke=P.OUTLINE, sw=3)
    s.rect(66, 144, 24, 8, fill=P.GOLD_DARK, stroke=P.OUTLINE, sw=2, rx=3)
    s.path(rrect_d(108, 138, 34, 30, 6), fill=P.SUMI, stroke=P.OUTLINE, sw=2.6)
    # a comb hanging on the chute
    s.path("M112,168 L142,168 L140,178 L114,178 Z", fill=P.GOLD_LIGHT, stroke=P.OUTLINE, sw=2)
    for i in range(6):
        s.line(116 + i * 4.5, 178, 116 + i * 4.5, 186, stroke=P.OUTLINE, sw=2)
    return s


def dengaku() -> Svg:
    """Grilled tofu on skewers, spread with miso."""
    s = Svg(S, S)
    backdrop(s, P.GOLD_LIGHT)
    plate(s, 100, 150, 84, 26, rim=P.MOEGI)
    for i, (x, rot) in enumerate(((62, -8), (100, 0), (138, 8))):
        s.open(transform=f"rotate({rot} {x} 110)")
        s.rect(x - 3, 18, 6, 40, fill=P.HINOKI, stroke=P.OUTLINE, sw=2)
        s.path(rrect_d(x - 22, 48, 44, 104, 10), fill="#f6efdc", stroke=P.OUTLINE, sw=3)
        s.path(rrect_d(x - 22, 48, 44, 56, 10), fill="#b8692e", stroke=P.OUTLINE, sw=3)
        s.path(f"M{x - 20},{96} Q{x - 10},{108} {x},{98} Q{x + 10},{108} {x + 20},{96} L{x + 20},{90} L{x - 20},{90} Z",
               fill="#b8692e", stroke=None)
        for k in range(3):
            s.circle(x - 10 + k * 10, 62 + (k % 2) * 8, 2.6, fill=P.WASHI, stroke=None)
        s.path(f"M{x - 14},{60} Q{x - 6},{54} {x + 4},{58}", fill=None, stroke="#d98a4c", sw=3)
        s.close()
    return s


def sukeroku_sushi() -> Svg:
    """Sukeroku-zushi: inari pouches and maki rolls in one box."""
    s = Svg(S, S)
    backdrop(s, P.KAKI)
    s.path("M20,96 L180,96 L172,176 L28,176 Z", fill="#a8713f", stroke=P.OUTLINE, sw=3.5)
    s.path("M20,96 L180,96 L176,112 L24,112 Z", fill="#8a5a34", stroke=P.OUTLINE, sw=3)
    for x in (52, 96):
        d = smooth_d([(x - 26, 104), (x, 60), (x + 26, 104), (x + 22, 130), (x - 22, 130)], tension=0.6)
        s.path(d, fill="#c98a3a", stroke=P.OUTLINE, sw=3)
        s.path(f"M{x - 16},{96} Q{x},{80} {x + 16},{96}", fill=None, stroke="#e2a955", sw=3)
    for x, y in ((130, 92), (160, 96), (146, 124)):
        s.circle(x, y, 19, fill=P.SUMI, stroke=P.OUTLINE, sw=3)
        s.circle(x, y, 13, fill=P.WHITE, stroke=None)
        s.circle(x, y, 6, fill=P.MOEGI if x != 146 else "#e9a93a", stroke=None)
    s.path("M36,152 Q70,140 100,150 Q130,160 164,146", fill=None, stroke="#d9e6a0", sw=6)
    return s


def takoyaki() -> Svg:
    """Six octopus balls on a little boat tray, with sauce, mayonnaise and bonito flakes."""
    s = Svg(S, S)
    backdrop(s, P.GOLD)
    s.path("M14,118 L186,118 L164,168 L36,168 Z", fill="#e3c48d", stroke=P.OUTLINE, sw=3.5)
    s.path("M14,118 L186,118 L182,128 L18,128 Z", fill="#cda56a", stroke=P.OUTLINE, sw=2.6)
    balls = [(52, 108), (100, 108), (148, 108), (76, 82), (124, 82), (100, 60)]
    for x, y in balls:
        s.circle(x, y, 25, fill="#c98a3a", stroke=P.OUTLINE, sw=3)
        s.path(f"M{x - 20},{y - 4} Q{x},{y - 26} {x + 20},{y - 4} Q{x},{y + 2} {x - 20},{y - 4} Z", fill="#6b3b1c", stroke=None)
        s.path(f"M{x - 14},{y - 8} q7,-7 14,0 q7,7 14,0", fill=None, stroke=P.WHITE, sw=2.6)
        s.circle(x + 6, y - 14, 2.2, fill="#5f9f45", stroke=None)
        s.path(f"M{x - 6},{y - 16} l6,-4 l3,5 Z", fill="#e7b3a0", stroke=None)
    s.line(150, 40, 176, 128, stroke=P.HINOKI, sw=5)
    s.line(150, 40, 176, 128, stroke=P.OUTLINE, sw=1.2)
    return s


def hanger(s: Svg):
    s.path("M20,34 Q100,18 180,34 L180,42 Q100,28 20,42 Z", fill=P.BEAM, stroke=P.OUTLINE, sw=3)
    s.line(100, 8, 100, 28, stroke=P.OUTLINE, sw=2.6)
    s.circle(100, 8, 4, fill=None, stroke=P.OUTLINE, sw=2.4)


def yukata() -> Svg:
    s = Svg(S, S)
    backdrop(s, P.INDIGO_LIGHT)
    hanger(s)
    body = 'fill="{0}"'.format(P.WHITE)
    pat = s.pattern(28, 28, f'<rect width="28" height="28" fill="{P.INDIGO}"/>'
                    f'<g fill="{P.WHITE}"><rect x="8" y="5" width="3" height="16" rx="1.5"/>'
                    f'<rect x="16" y="5" width="3" height="16" rx="1.5"/><rect x="5" y="9" width="17" height="3" rx="1.5"/>'
                    f'<rect x="5" y="15" width="17" height="3" rx="1.5"/></g>')
    kimono_shape(s, 100, 30, 176, 160, pat, collar=P.INDIGO_DARK, lining=P.INDIGO_DARK, obi=P.KAKI, sleeve_drop=0.55)
    return s


def montsuki() -> Svg:
    s = Svg(S, S)
    backdrop(s, P.GREY_LIGHT)
    hanger(s)
    kimono_shape(s, 100, 30, 176, 112, P.SUMI, collar=P.WHITE, lining="#1d1816", sleeve_drop=0.8)
    # crests on the chest and the sleeves
    for cx, cy in ((70, 64), (130, 64), (38, 72), (162, 72)):
        s.circle(cx, cy, 7, fill=P.WHITE, stroke=P.OUTLINE, sw=1.4)
        s.circle(cx, cy, 3, fill=P.SUMI, stroke=None)
    # the white cords that tie the haori
    for sx in (-1, 1):
        s.path(f"M{100 + sx * 6},96 q{sx * 4},8 {sx * 1},16", fill=None, stroke=P.WHITE, sw=4)
    s.circle(100, 98, 6, fill=P.WHITE, stroke=P.OUTLINE, sw=1.6)
    # striped hakama below
    s.path("M58,140 L142,140 L156,194 L106,194 L100,170 L94,194 L44,194 Z", fill=P.GREY, stroke=P.OUTLINE, sw=3)
    for x in range(56, 150, 8):
        s.line(x, 142, x + (x - 100) * 0.16, 192, stroke=P.GREY_DARK, sw=1.6)
    s.rect(56, 134, 88, 10, fill=P.GREY_DARK, stroke=P.OUTLINE, sw=2)
    return s


def karaori() -> Svg:
    from .draw_furniture import _karaori_pattern
    s = Svg(S, S)
    backdrop(s, P.GOLD_LIGHT)
    hanger(s)
    kimono_shape(s, 100, 30, 176, 162, _karaori_pattern(s), collar=P.WHITE, lining=P.WHITE, sleeve_drop=0.55)
    return s


def renjishi() -> Svg:
    """The lion dance costume of the hero's Renjishi skin: a white top with gold waves and a
    peony over red hakama with gold waves."""
    s = Svg(S, S)
    backdrop(s, P.VERMILION)
    hanger(s)
    top = s.pattern(22, 22, f'<rect width="22" height="22" fill="{P.WHITE}"/>'
                            f'<path d="M0 11 Q5.5 4 11 11 T22 11" fill="none" stroke="{P.GOLD}" stroke-width="1.8"/>')
    kimono_shape(s, 100, 30, 176, 112, top, collar=P.GOLD, lining=P.VERMILION, sleeve_drop=0.8)
    waves = s.pattern(26, 26, f'<rect width="26" height="26" fill="{P.VERMILION}"/>'
                              f'<path d="M3 20 q5 -9 10 0 q5 -9 10 0" fill="none" stroke="{P.GOLD}" stroke-width="2.2"/>')
    s.path("M58,140 L142,140 L156,194 L106,194 L100,170 L94,194 L44,194 Z", fill=waves, stroke=P.OUTLINE, sw=3)
    s.rect(56, 132, 88, 12, fill=P.GOLD, stroke=P.OUTLINE, sw=2)
    px, py = 132, 92
    for k in range(6):
        a = math.radians(k * 60)
        s.circle(px + 9 * math.cos(a), py + 9 * math.sin(a), 9, fill=P.SAKURA, stroke=P.OUTLINE, sw=1.8)
    s.circle(px, py, 7, fill=P.BENI, stroke=P.OUTLINE, sw=1.8)
    return s


def sukeroku_costume() -> Svg:
    """Black silk lined in red, the purple headband and the snake-eye umbrella."""
    s = Svg(S, S)
    backdrop(s, P.MURASAKI)
    hanger(s)
    kimono_shape(s, 92, 30, 160, 160, P.SUMI, collar=P.BENI, lining=P.BENI, sleeve_drop=0.55, hem=P.BENI,
                 obi="#e8d6a8")
    # the flute tucked into the sash, and the purple headband draped over the hanger
    s.line(52, 128, 122, 100, stroke=P.OUTLINE, sw=8)
    s.line(52, 128, 122, 100, stroke=P.HINOKI_DARK, sw=4.5)
    s.path("M70,34 Q60,60 64,84 L74,84 Q72,60 80,36 Z", fill=P.MURASAKI, stroke=P.OUTLINE, sw=2.4)
    # the snake-eye umbrella, closed, leaning on the right
    s.line(186, 40, 150, 192, stroke=P.BEAM_DARK, sw=5)
    s.path("M184,44 L198,70 L160,176 L150,170 Z", fill=P.SUMI, stroke=P.OUTLINE, sw=2.6)
    s.path("M182,78 L190,60 L172,116 L164,130 Z", fill=P.WHITE, stroke=P.OUTLINE, sw=1.6)
    return s


def kurogo() -> Svg:
    """All black with the hood and its veil: the stagehand who counts as invisible."""
    s = Svg(S, S)
    backdrop(s, P.GREY_LIGHT)
    hanger(s)
    kimono_shape(s, 100, 30, 170, 160, P.CHARCOAL, collar="#2a2321", lining="#211b19", sleeve_drop=0.55)
    # the hood on the hanger's hook
    d = smooth_d([(100, 10), (128, 30), (126, 92), (74, 92), (72, 30)], tension=0.7)
    s.path(d, fill="#2f2826", stroke=P.OUTLINE, sw=3)
    s.path(rrect_d(80, 44, 40, 44, 6), fill="#3b3330", stroke=P.OUTLINE, sw=2)
    for i in range(5):
        s.line(84 + i * 8, 48, 84 + i * 8, 84, stroke="#4b4240", sw=1.2)
    return s


def kamishimo() -> Svg:
    """The winged shoulder vest and matching hakama of formal samurai dress."""
    s = Svg(S, S)
    backdrop(s, P.ASAGI)
    hanger(s)
    # the under-kimono
    kimono_shape(s, 100, 34, 150, 110, "#6a4a35", collar=P.WHITE, sleeve_drop=0.8)
    # kataginu wings
    pat = s.pattern(8, 8, f'<rect width="8" height="8" fill="{P.ASAGI}"/><circle cx="2" cy="2" r="1" fill="#8ccbc9"/>'
                          f'<circle cx="6" cy="6" r="1" fill="#8ccbc9"/>')
    s.path("M16,34 L90,40 L84,112 L58,112 Z", fill=pat, stroke=P.OUTLINE, sw=3)
    s.path("M184,34 L110,40 L116,112 L142,112 Z", fill=pat, stroke=P.OUTLINE, sw=3)
    for cx, cy in ((62, 70), (138, 70)):
        s.circle(cx, cy, 7, fill=P.WHITE, stroke=P.OUTLINE, sw=1.4)
        s.circle(cx, cy, 3, fill=P.ASAGI_DARK, stroke=None)
    s.path("M58,136 L142,136 L156,194 L106,194 L100,168 L94,194 L44,194 Z", fill=pat, stroke=P.OUTLINE, sw=3)
    s.rect(56, 128, 88, 12, fill=P.ASAGI_DARK, stroke=P.OUTLINE, sw=2)
    return s


def pictures() -> dict[str, Svg]:
    return {
        "rm-item-kamigacha": kamigacha(),
        "rm-item-dengaku": dengaku(),
        "rm-item-sukeroku": sukeroku_sushi(),
        "rm-item-takoyaki": takoyaki(),
        "rm-item-yukata": yukata(),
        "rm-item-montsuki": montsuki(),
        "rm-item-karaori": karaori(),
        "rm-item-renjishi": renjishi(),
        "rm-item-sukerokuc": sukeroku_costume(),
        "rm-item-kurogo": kurogo(),
        "rm-item-kamishimo": kamishimo(),
    }
