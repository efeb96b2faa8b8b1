"""The lessons' two props, drawn at the scale of the hero (about 262 units tall) and the ghosts:

- "easel": a standing easel with a board; its slot "image" shows one picture at a time, the
  attachment "empty" none. Every SVG in art/easel/ (300 x 220) becomes an attachment named
  by its file stem, shown at its own size in the middle of the board.
- "hina": a tiered doll stand for the Doll Festival: the imperial couple before a gold screen
  between two lamps, and below them the five musicians (gonin-bayashi), who play as a Noh
  ensemble in the order of a Noh stage, from the viewer's right: the singer with his fan,
  the flute, the shoulder drum (kotsuzumi), the hip drum (otsuzumi) and the stick drum
  (taiko).

Both stand still: the easel's "off" and "idle", the stand's "idle" (its lamps unlit) and "on"
(its lamps glowing). No animation keys the easel's picture, so a picture stays up while the
animation changes.
"""

from __future__ import annotations

import base64
import glob
import math
import os
import subprocess
import tempfile

import _palette as P
from _rig import complete_keys
from _style import LW, LW_FINE, LW_IN, Drawing, blob, circle, cloth, ellipse, flower, line, part, pat_dots, \
    pat_lattice, pat_stripes, poly, rrect, shape, stroke
from skelkit.model import EASE, LINEAR, Skeleton, loop

HERE = os.path.dirname(os.path.abspath(__file__))
EASEL_DIR = os.path.join(HERE, "..", "easel")
PICTURE = (300, 220)
EASEL_DENSITY = 1.5          # atlas pixels per unit: a board full of pictures stays on one or two pages

BOARD = (0, -214)            # the middle of the board, where the picture's middle goes
BOARD_W, BOARD_H = 324, 244
WOOD = "#b07a48"
WOOD_DARK = "#8a5a34"


# --- the easel -------------------------------------------------------------------------------

def easel_pictures() -> dict[str, str]:
    """The easel's pictures: file stem -> path, in name order."""
    return {os.path.splitext(os.path.basename(p))[0]: p for p in sorted(glob.glob(os.path.join(EASEL_DIR, "*.svg")))}


def _picture(path: str) -> Drawing:
    """A picture on the board: the SVG rasterised at the atlas's density and placed as an
    image (a raster keeps each SVG's own ids and styles from meeting another's on a page)."""
    w, h = PICTURE
    with tempfile.TemporaryDirectory() as tmp:
        png = os.path.join(tmp, "p.png")
        subprocess.run(["rsvg-convert", "-w", str(round(w * EASEL_DENSITY)), "-h", str(round(h * EASEL_DENSITY)),
                        "-o", png, path], check=True)
        data = base64.b64encode(open(png, "rb").read()).decode("ascii")
    d = part(BOARD)
    x0, y0 = d._pt(BOARD[0] - w / 2, BOARD[1] - h / 2)
    d.items.append(f'<image x="{x0:g}" y="{y0:g}" width="{w}" height="{h}" preserveAspectRatio="none" '
                   f'href="data:image/png;base64,{data}"/>')
    d.bounds.add(x0, y0)
    d.bounds.add(x0 + w, y0 + h)
    return d


def _empty() -> Drawing:
    """Nothing to see: a speck of transparency, so that "empty" is a real attachment."""
    d = part(BOARD)
    d.path(rrect(BOARD[0] - 1, BOARD[1] - 1, 2, 2, 0), fill=None)
    return d


def _legs() -> Drawing:
    d = part((0, 0))
    # the back leg, then the two front legs spread wide, a crossbar between them
    top = BOARD[1] - BOARD_H / 2 - 20
    shape(d, poly([(-7, top + 16), (7, top + 16), (22, -6), (8, -6)]), WOOD_DARK)
    for sx in (-1, 1):
        shape(d, poly([(sx * 4, top), (sx * 18, top), (sx * 124, 0), (sx * 108, 0)]), WOOD)
        stroke(d, line([(sx * 12, top + 8), (sx * 112, -8)], smooth=False), "#d49a62", LW_FINE)
        shape(d, rrect(sx * 120 - 10, -6, 22, 8, 3), WOOD_DARK, sw=LW_IN)
    shape(d, rrect(-92, -50, 184, 12, 5), WOOD_DARK)
    shape(d, circle(0, top - 6, 12), P.GOLD)
    return d


def _board() -> Drawing:
    d = part(BOARD)
    x, y = BOARD[0] - BOARD_W / 2, BOARD[1] - BOARD_H / 2
    shape(d, rrect(x, y + 6, BOARD_W, BOARD_H, 16), P.OUTLINE, opacity=0.25)
    shape(d, rrect(x, y, BOARD_W, BOARD_H, 16), WOOD)
    shape(d, rrect(x + 10, y + 10, BOARD_W - 20, BOARD_H - 20, 10), P.WASHI, sw=LW_IN)
    # empty, the board shows its paper's faint grain and a border; a picture covers both
    d.clipped(rrect(x + 12, y + 12, BOARD_W - 24, BOARD_H - 24, 9), _grain(x, y))
    shape(d, rrect(x + 24, y + 24, BOARD_W - 48, BOARD_H - 48, 6), None, P.WASHI_SHADE, LW_IN)
    stroke(d, line([(x + 14, y + 5), (x + BOARD_W - 14, y + 5)], smooth=False), "#d49a62", LW_IN)
    return d


def _grain(x, y) -> Drawing:
    g = part(BOARD)
    for i in range(9):
        yy = y + 30 + i * 24
        g.path(line([(x + 20, yy), (x + BOARD_W * 0.5, yy + 3), (x + BOARD_W - 20, yy - 2)]), fill=None,
               stroke=P.WASHI_SHADE, sw=2, opacity=0.7)
    return g


def _front() -> Drawing:
    """The tray under the board and the two clips at its top, in front of the picture."""
    d = part(BOARD)
    y = BOARD[1] + BOARD_H / 2
    shape(d, rrect(-176, y - 4, 352, 16, 6), WOOD_DARK)
    for sx in (-1, 1):
        shape(d, rrect(sx * 110 - 14, BOARD[1] - BOARD_H / 2 - 6, 28, 22, 5), P.GREY_LIGHT, sw=LW_IN)
        d.path(circle(sx * 110, BOARD[1] - BOARD_H / 2 + 4, 3.5), fill=P.GREY_DARK)
    return d


def _shadow(rx) -> Drawing:
    d = part((0, 0))
    d.path(ellipse(0, -2, rx, 9), fill=P.OUTLINE, opacity=0.14)
    return d


def build_easel() -> Skeleton:
    sk = Skeleton("easel", density=EASEL_DENSITY)
    sk.bone("root")
    sk.bone("shadow", "root")
    sk.bone("stand", "root")
    sk.bone("board", "stand", BOARD[0], -BOARD[1])
    for name, bone, att in (("shadow", "shadow", "shadow"), ("legs", "stand", "legs"), ("board", "board", "board"),
                            ("image", "board", "empty"), ("front", "board", "front")):
        sk.slot(name, bone, att)
    sk.attach("default", "shadow", "shadow", _shadow(130))
    sk.attach("default", "legs", "legs", _legs())
    sk.attach("default", "board", "board", _board())
    sk.attach("default", "front", "front", _front())
    sk.attach("default", "image", "empty", _empty())
    for name, path in easel_pictures().items():
        sk.attach("default", "image", name, _picture(path))
    # placed: standing quite still; at rest: a breath of a sway, as if the floor were alive
    sk.animation("off").rotate("stand", [(0, 0), (1.0, 0)], LINEAR)
    sk.animation("idle").rotate("stand", loop(4.0, [0, 0.5, 0, -0.5]))
    complete_keys(sk, ["off", "idle"])
    return sk


# --- the doll stand ----------------------------------------------------------------------------

TIER_LOW = (-178, 178, -100)         # x0, x1, top y of the lower tier
TIER_HIGH = (-116, 116, -202)
HIMOSEN = "#d23a32"                  # the red felt over the tiers
HIMOSEN_DARK = "#a82a26"
LAMPS = (-92, 92)


def _tier(d: Drawing, x0, x1, top, bottom):
    cloth(d, rrect(x0, top, x1 - x0, bottom - top, 4), HIMOSEN, shades=[(rrect(x0, top, x1 - x0, 10, 3), P.WHITE, 0.15)])
    stroke(d, line([(x0 + 4, top + 1), (x1 - 4, top + 1)], smooth=False), HIMOSEN_DARK, LW_IN)


def _stand() -> Drawing:
    d = part((0, 0))
    x0, x1, top = TIER_LOW
    # the lacquered base, then the upper tier behind the lower
    shape(d, rrect(x0 - 10, -14, x1 - x0 + 20, 16, 4), P.SUMI)
    hx0, hx1, htop = TIER_HIGH
    _tier(d, hx0, hx1, htop, top)
    _tier(d, x0, x1, top, -12)
    # a little gold screen behind the imperial couple
    for i in range(4):
        x = -84 + i * 42
        shape(d, poly([(x, htop - 88), (x + 42, htop - 92 + (i % 2) * 8), (x + 42, htop - 2), (x, htop - 4 + (i % 2) * 4)]),
              P.GOLD if i % 2 == 0 else P.GOLD_LIGHT, sw=LW_IN)
    stroke(d, line([(-70, htop - 40), (-40, htop - 62), (-6, htop - 54)]), "#4f7a3a", 5)
    return d


def _doll_base(d: Drawing, x, seat, robe, sleeve, hakama=None, wide=30):
    """A seated doll: hakama or skirts spread on the tier, a robe with wide sleeves, the
    gofun-white face and black hair."""
    if hakama:
        cloth(d, blob([(x - wide, seat), (x - wide * 0.8, seat - 30), (x + wide * 0.8, seat - 30), (x + wide, seat)]),
              hakama, pat_stripes(P.OUTLINE, 1.2, 5, 90), sw=LW_IN)
    cloth(d, blob([(x - wide * 0.62, seat - 22), (x - wide * 0.5, seat - 54), (x, seat - 62), (x + wide * 0.5, seat - 54),
                   (x + wide * 0.62, seat - 22), (x, seat - 16)]), robe, sw=LW_IN)
    stroke(d, line([(x - 7, seat - 56), (x, seat - 44), (x + 7, seat - 56)], smooth=False), P.WHITE, 2.4)
    for sx in (-1, 1):
        cloth(d, blob([(x + sx * wide * 0.45, seat - 52), (x + sx * wide * 0.95, seat - 40), (x + sx * wide, seat - 22),
                       (x + sx * wide * 0.55, seat - 22)]), sleeve, sw=LW_IN)


def _face(d: Drawing, x, y, r=13, hair=P.HAIR_BLACK, bun=True):
    d.path(circle(x, y, r), fill=P.GOFUN, stroke=P.OUTLINE, sw=LW_IN)
    d.path(blob([(x - r * 1.05, y - 1), (x - r * 0.9, y - r * 0.9), (x, y - r * 1.25), (x + r * 0.9, y - r * 0.9),
                 (x + r * 1.05, y - 1), (x + r * 0.7, y - r * 0.55), (x, y - r * 0.7), (x - r * 0.7, y - r * 0.55)]),
           fill=hair, stroke=P.OUTLINE, sw=LW_IN)
    if bun:
        d.path(circle(x, y - r * 1.3, r * 0.34), fill=hair, stroke=P.OUTLINE, sw=LW_FINE)
    for sx in (-1, 1):
        stroke(d, line([(x + sx * r * 0.5 - 2, y + 1), (x + sx * r * 0.5 + 2, y + 1)], smooth=False), P.SUMI, 1.8)
    d.path(circle(x, y + r * 0.5, 1.6), fill=P.BENI)


def _musicians() -> Drawing:
    """The five musicians, from the viewer's left: stick drum, hip drum, shoulder drum, flute,
    singer (so from the viewer's right: singer, flute, kotsuzumi, otsuzumi, taiko)."""
    d = part((0, 0))
    seat = TIER_LOW[2] + 2
    xs = [-140, -70, 0, 70, 140]
    robes = [("#33684a", P.MOEGI_DARK), (P.INDIGO, P.INDIGO_DARK), (P.KAKI, P.KAKI_DARK), (P.MURASAKI, P.MURASAKI_DARK),
             (P.GOLD, P.GOLD_DARK)]
    for x, (robe, sleeve) in zip(xs, robes):
        _doll_base(d, x, seat, robe, sleeve, hakama=P.WHITE)
    # taiko: the stick drum on its low stand, two sticks raised
    x = xs[0]
    shape(d, poly([(x - 18, seat), (x - 12, seat - 14), (x + 12, seat - 14), (x + 18, seat)]), P.SUMI, sw=LW_IN)
    shape(d, ellipse(x, seat - 22, 18, 8), P.GOFUN_SHADE, sw=LW_IN)
    shape(d, rrect(x - 18, seat - 22, 36, 8, 2), P.BENI, sw=LW_FINE)
    for sx in (-1, 1):
        stroke(d, line([(x + sx * 10, seat - 38), (x + sx * 18, seat - 62)], smooth=False), P.HINOKI_DARK, 3.2)
    _face(d, x, seat - 76)
    # otsuzumi: the hip drum, held at his left hip (the viewer's right), struck from the side
    x = xs[1]
    shape(d, ellipse(x + 22, seat - 34, 6, 12), P.GOFUN_SHADE, sw=LW_IN)
    shape(d, rrect(x + 2, seat - 38, 20, 8, 4), P.VERMILION, sw=LW_FINE)
    shape(d, ellipse(x + 2, seat - 34, 6, 12), P.GOFUN_SHADE, sw=LW_IN)
    _face(d, x, seat - 76)
    # kotsuzumi: the shoulder drum, on his right shoulder (the viewer's left)
    x = xs[2]
    shape(d, ellipse(x - 20, seat - 74, 11, 5), P.GOFUN_SHADE, sw=LW_IN)
    shape(d, rrect(x - 26, seat - 74, 12, 20, 4), P.VERMILION, sw=LW_FINE)
    shape(d, ellipse(x - 20, seat - 54, 11, 5), P.GOFUN_SHADE, sw=LW_IN)
    _face(d, x + 2, seat - 76)
    # fue: the flute held out to his right (the viewer's left) at his lips
    x = xs[3]
    _face(d, x, seat - 76)
    shape(d, rrect(x - 40, seat - 68, 40, 5, 2.5), P.SUMI, sw=LW_FINE)
    for k in range(3):
        d.path(circle(x - 34 + k * 8, seat - 65.5, 1.2), fill=P.GOLD)
    # the singer, his closed fan held upright
    x = xs[4]
    _face(d, x, seat - 76)
    shape(d, poly([(x + 12, seat - 24), (x + 18, seat - 60), (x + 24, seat - 60), (x + 20, seat - 24)]), P.WHITE,
          sw=LW_IN)
    stroke(d, line([(x + 19, seat - 58), (x + 17, seat - 28)], smooth=False), P.VERMILION, 1.6)
    return d


def _couple() -> Drawing:
    """The imperial couple on the upper tier: the emperor (viewer's left) in black with his
    tall crown and baton, the empress in layered robes with her fan."""
    d = part((0, 0))
    seat = TIER_HIGH[2] + 2
    x = -42
    _doll_base(d, x, seat, P.SUMI, P.SUMI_LIGHT, wide=38)
    stroke(d, line([(x - 20, seat - 50), (x + 20, seat - 50)], smooth=False), P.GOLD, 2)
    _face(d, x, seat - 80, r=14, bun=False)
    shape(d, rrect(x - 8, seat - 116, 16, 22, 4), P.SUMI, sw=LW_IN)     # the crown
    stroke(d, line([(x, seat - 114), (x + 6, seat - 140)]), P.SUMI, 3.2)
    shape(d, rrect(x + 10, seat - 66, 6, 30, 3), P.HINOKI, sw=LW_FINE)  # the baton (shaku)
    x = 42
    for i, c in enumerate((P.GOLD, P.MOEGI, P.BENI)):
        k = 38 - i * 5
        cloth(d, blob([(x - k, seat), (x - k * 0.8, seat - 40 + i * 3), (x, seat - 56 + i * 4), (x + k * 0.8, seat - 40 + i * 3),
                       (x + k, seat)]), c, sw=LW_IN)
    _face(d, x, seat - 76, r=14, bun=False)
    for sx in (-1, 1):  # long hair down the back
        shape(d, blob([(x + sx * 13, seat - 82), (x + sx * 18, seat - 50), (x + sx * 12, seat - 30)], closed=False),
              P.HAIR_BLACK, sw=LW_FINE)
    shape(d, rrect(x - 6, seat - 100, 12, 8, 3), P.GOLD, sw=LW_FINE)     # a small crown
    shape(d, poly([(x - 16, seat - 44), (x - 30, seat - 66), (x - 6, seat - 66), (x - 8, seat - 44)]), P.VERMILION,
          sw=LW_FINE)                                                    # the fan
    return d


def _lamps() -> Drawing:
    d = part((0, 0))
    top = TIER_HIGH[2]
    for x in LAMPS:
        shape(d, rrect(x - 3, top - 46, 6, 44, 2), P.SUMI, sw=LW_FINE)
        shape(d, rrect(x - 10, top - 6, 20, 6, 2), P.SUMI, sw=LW_FINE)
        cloth(d, blob([(x - 11, top - 48), (x, top - 64), (x + 11, top - 48), (x + 10, top - 36), (x - 10, top - 36)]),
              "#fbeed0", sw=LW_IN)
        flower(d, x, top - 48, 6, P.SAKURA, P.BENI, outline=False)
    return d


def _glow() -> Drawing:
    d = part((0, 0))
    top = TIER_HIGH[2]
    for x in LAMPS:
        g = d.radial([(0, "#ffe9a8", 0.85), (1, "#ffe9a8", 0)], x, top - 50, 34)
        d.path(circle(x, top - 50, 34), fill=g)
    return d


def build_hina() -> Skeleton:
    sk = Skeleton("hina")
    sk.bone("root")
    sk.bone("shadow", "root")
    sk.bone("stand", "root")
    for name, att in (("shadow", "shadow"), ("stand", "stand"), ("couple", "couple"), ("lamps", "lamps"),
                      ("glow", "glow"), ("musicians", "musicians")):
        sk.slot(name, "shadow" if name == "shadow" else "stand", att)
    sk.attach("default", "shadow", "shadow", _shadow(196))
    sk.attach("default", "stand", "stand", _stand())
    sk.attach("default", "couple", "couple", _couple())
    sk.attach("default", "lamps", "lamps", _lamps())
    sk.attach("default", "glow", "glow", _glow())
    sk.attach("default", "musicians", "musicians", _musicians())
    sk.slot_by_name("glow").color = "ffffff00"
    # at rest the lamps are out; set up for the festival they glow, flickering softly
    sk.animation("idle").color("glow", [(0, "ffffff00"), (1.0, "ffffff00")])
    sk.animation("on").color("glow", loop(2.4, ["ffffffcc", "ffffffff", "ffffffb0", "ffffffee"], EASE))
    complete_keys(sk, ["idle", "on"])
    return sk


FOLDERS = {"easel": build_easel, "hina": build_hina}
