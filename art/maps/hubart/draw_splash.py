"""The splash: a festive backdrop, the app's title, the hero dropping in, one figure and one
title plate for each art, and a small seal."""

from __future__ import annotations

import math

from . import layout as L
from . import palette as P
from .draw_furniture import _karaori_pattern, kashira, noh_mask
from .svg import LW, Svg, darker, fmt, lighter, rrect_d, smooth_d, star_points

APP_JP = ("みれるかぽんの", "伝統芸能")
APP_EN = "Mirelkapon's Stage Arts"


# --- the chibi figure ------------------------------------------------------------------

def chibi_head(s: Svg, cx, cy, r=66, hair=True, face=True):
    for sx in (-1, 1):
        s.ellipse(cx + sx * r * 0.95, cy + 8, r * 0.15, r * 0.2, fill=P.SKIN, stroke=P.OUTLINE, sw=3)
    d = smooth_d([(cx, cy - r * 0.95), (cx + r * 0.9, cy - r * 0.55), (cx + r, cy + r * 0.05), (cx + r * 0.7, cy + r * 0.8),
                  (cx, cy + r * 0.98), (cx - r * 0.7, cy + r * 0.8), (cx - r, cy + r * 0.05), (cx - r * 0.9, cy - r * 0.55)],
                 tension=0.85)
    s.path(d, fill=P.SKIN, stroke=P.OUTLINE, sw=3.5)
    if hair:
        tufts = []
        for i in range(8):
            t = i / 7
            x = cx + r * (0.95 - 1.9 * t)
            tufts.append((x, cy - r * 0.28 + (6 if i % 2 else -2)))
        top = [(cx - r * 1.02, cy + r * 0.1), (cx - r * 0.98, cy - r * 0.6), (cx - r * 0.5, cy - r * 1.05),
               (cx + r * 0.1, cy - r * 1.12), (cx + r * 0.7, cy - r * 0.95), (cx + r * 1.02, cy - r * 0.5),
               (cx + r * 1.02, cy + r * 0.1)]
        d = smooth_d(top + tufts, tension=0.55)
        s.path(d, fill=P.HAIR_BLACK, stroke=P.OUTLINE, sw=3.5)
        s.path(f"M{fmt(cx - r * 0.45)},{fmt(cy - r * 0.78)} Q{fmt(cx - r * 0.1)},{fmt(cy - r * 0.96)} {fmt(cx + r * 0.3)},{fmt(cy - r * 0.85)}",
               fill=None, stroke=P.HAIR_BLACK_LIGHT, sw=5)
        sprig = f"M{fmt(cx + 2)},{fmt(cy - r * 1.08)} Q{fmt(cx + 4)},{fmt(cy - r * 1.4)} {fmt(cx + 24)},{fmt(cy - r * 1.42)}"
        s.path(sprig, fill=None, stroke=P.OUTLINE, sw=8)
        s.path(sprig, fill=None, stroke=P.HAIR_BLACK, sw=4)
    if face:
        for sx in (-1, 1):
            s.ellipse(cx + sx * r * 0.36, cy + r * 0.2, r * 0.11, r * 0.15, fill=P.EYE, stroke=None)
            s.circle(cx + sx * r * 0.36 + 2, cy + r * 0.14, r * 0.04, fill=P.WHITE, stroke=None)
            s.ellipse(cx + sx * r * 0.6, cy + r * 0.45, r * 0.15, r * 0.09, fill=P.BLUSH, stroke=None, opacity=0.6)
        s.path(f"M{fmt(cx - r * 0.14)},{fmt(cy + r * 0.5)} Q{fmt(cx)},{fmt(cy + r * 0.66)} {fmt(cx + r * 0.14)},{fmt(cy + r * 0.5)}",
               fill=P.BENI, stroke=P.OUTLINE, sw=2.4)


def chibi_body(s: Svg, cx, top, fill, collar=P.INDIGO_DARK, obi=P.KAKI, w=92, h=96, feet=P.SKIN, geta=True):
    """A kimono body from the neck down to the feet at top + h + 30, arms out a little."""
    d = (f"M{fmt(cx - w * 0.3)},{fmt(top)} L{fmt(cx + w * 0.3)},{fmt(top)} L{fmt(cx + w * 0.5)},{fmt(top + h)} "
         f"L{fmt(cx - w * 0.5)},{fmt(top + h)} Z")
    # legs and feet
    for sx in (-1, 1):
        s.rect(cx + sx * 16 - 8, top + h - 6, 16, 26, fill=feet, stroke=P.OUTLINE, sw=3)
        if geta:
            s.rect(cx + sx * 16 - 14, top + h + 18, 28, 8, fill=P.HINOKI_DARK, stroke=P.OUTLINE, sw=2.6, rx=2)
            s.line(cx + sx * 16, top + h + 18, cx + sx * 16, top + h + 12, stroke=P.VERMILION, sw=3)
        else:
            s.ellipse(cx + sx * 16, top + h + 22, 14, 6, fill=P.WHITE, stroke=P.OUTLINE, sw=2.6)
    s.path(d, fill=fill, stroke=P.OUTLINE, sw=3.5)
    s.path(f"M{fmt(cx - w * 0.2)},{fmt(top)} L{fmt(cx + w * 0.08)},{fmt(top + h * 0.5)}", fill=None, stroke=collar, sw=8)
    s.path(f"M{fmt(cx + w * 0.2)},{fmt(top)} L{fmt(cx - w * 0.12)},{fmt(top + h * 0.56)}", fill=None, stroke=collar, sw=8)
    s.rect(cx - w * 0.42, top + h * 0.45, w * 0.84, h * 0.16, fill=obi, stroke=P.OUTLINE, sw=3)


def chibi_arm(s: Svg, x0, y0, x1, y1, sleeve, hand=P.SKIN, width=26):
    s.path(f"M{fmt(x0)},{fmt(y0)} L{fmt(x1)},{fmt(y1)}", fill=None, stroke=P.OUTLINE, sw=width + 7)
    s.path(f"M{fmt(x0)},{fmt(y0)} L{fmt(x1)},{fmt(y1)}", fill=None, stroke=sleeve, sw=width)
    s.circle(x1, y1, 11, fill=hand, stroke=P.OUTLINE, sw=3)


def igeta(s: Svg) -> str:
    return s.pattern(22, 22, f'<rect width="22" height="22" fill="{P.INDIGO}"/><g fill="{P.WHITE}">'
                             f'<rect x="7" y="4" width="2.6" height="13" rx="1.3"/><rect x="13" y="4" width="2.6" height="13" rx="1.3"/>'
                             f'<rect x="4" y="7" width="13" height="2.6" rx="1.3"/><rect x="4" y="13" width="13" height="2.6" rx="1.3"/></g>')


# --- pictures --------------------------------------------------------------------------

def backdrop() -> Svg:
    """The festive ground, bleeding past the content area on every side: a sunburst behind
    the title, gold clouds (suyari-gasumi) in the sky where the figures pass, pines on the
    horizon and waves at the bottom."""
    x0, y0, w, h = L.BLEED_BOX
    x1, y1 = x0 + w, y0 + h
    s = Svg(w, h, x0, y0)
    s.rect(x0, y0, w, h, fill="#f7d9a2", stroke=None)
    s.circle(375, 300, 1000, fill=s.radial([(0, "#fff3d6", 1), (0.5, "#fbe6bd", 0.8), (1, "#f7d9a2", 0)]), stroke=None)
    # rays from behind the title
    for i in range(18):
        a0 = math.radians(i * 20)
        a1 = math.radians(i * 20 + 9)
        cx, cy, r = 375, 300, 1400
        s.poly([(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)), (cx + r * math.cos(a1), cy + r * math.sin(a1))],
               fill=P.WHITE, stroke=None, opacity=0.18)
    s.circle(375, 300, 190, fill=P.VERMILION, stroke=None, opacity=0.9)
    s.circle(375, 300, 190, fill=None, stroke=P.GOLD, sw=8, opacity=0.8)
    # long gold clouds with rounded ends, as on a painted screen, and a few blossoms drifting
    for y, x, cw in ((430, -190, 420), (505, 330, 560), (590, -60, 470), (675, 420, 470), (760, -170, 360)):
        s.path(rrect_d(x, y, cw, 50, 25), fill=P.GOLD_LIGHT, stroke=P.GOLD_DARK, sw=2.4, opacity=0.75)
        s.path(rrect_d(x + 24, y + 10, cw - 48, 12, 6), fill=P.WHITE, stroke=None, opacity=0.35)
    for k, (px, py) in enumerate(((120, 470), (610, 455), (250, 650), (540, 610), (90, 720), (690, 760), (400, 790))):
        for j in range(5):
            a = math.radians(j * 72 - 90 + k * 17)
            s.circle(px + 9 * math.cos(a), py + 9 * math.sin(a), 7, fill=P.SAKURA, stroke=P.OUTLINE, sw=1.2)
        s.circle(px, py, 3.6, fill=P.GOLD, stroke=None)
    # bands of mist (kasumi)
    for y, mw, x in ((560, 420, -160), (640, 360, 420), (1150, 480, 300)):
        s.path(rrect_d(x, y, mw, 44, 22), fill=P.WHITE, stroke=None, opacity=0.5)
    # waves (seigaiha) along the bottom, down to the screen's edge
    row = 0
    while 1190 + row * 26 < y1:
        y = 1190 + row * 26
        for i in range(-3, 15):
            cx = i * 72 + (36 if row % 2 else 0)
            for k, col in enumerate((P.INDIGO, P.WHITE, P.INDIGO_LIGHT, P.WHITE)):
                s.circle(cx, y + 30, 40 - k * 9, fill=col, stroke=P.OUTLINE if k == 0 else None, sw=2)
        row += 1
    # a row of pines on the horizon
    for x in (-70, 60, 690, 820):
        s.rect(x - 8, 840, 16, 120, fill="#8b5a3b", stroke=P.OUTLINE, sw=3)
        for dy, r in ((-10, 60), (-50, 48), (-84, 34)):
            s.ellipse(x, 850 + dy, r, r * 0.42, fill=P.PINE, stroke=P.OUTLINE, sw=3)
    return s


def title() -> Svg:
    w, h = 660, 270
    s = Svg(w, h)
    s.path(rrect_d(10, 16, w - 20, h - 24, 34), fill=P.SHADOW, stroke=None, opacity=0.25)
    s.path(rrect_d(10, 8, w - 20, h - 24, 34), fill=P.WASHI, stroke=P.OUTLINE, sw=6)
    s.path(rrect_d(24, 22, w - 48, h - 52, 24), fill=None, stroke=P.VERMILION, sw=5)
    s.text(w / 2, 84, APP_JP[0], 44, fill=P.BEAM)
    s.text(w / 2, 172, APP_JP[1], 96, fill=P.VERMILION, stroke=P.OUTLINE, sw=5, spacing=8)
    s.text(w / 2, 222, APP_EN, 34, fill=P.OUTLINE)
    for x in (52, w - 52):
        s.poly(star_points(x, 60, 16, 6, 4), fill=P.GOLD, stroke=P.OUTLINE, sw=2)
    return s


def hero() -> Svg:
    """The hero as the game draws him: his front view in the yukata, posed from the same
    skeleton description the game's character is built from, arms up as he drops in."""
    w, h = 300, 400
    s = Svg(w, h)
    s.ellipse(w / 2, h - 12, 70, 10, fill=P.SHADOW, stroke=None, opacity=0.2)
    s.raw(_posed_hero("yukata", "jump", 0.35, w / 2, h - 14))
    return s


def _posed_hero(skin: str, anim: str, t: float, x: float, y: float) -> str:
    import os
    import sys
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
    for p in (os.path.join(root, "tools", "skel"), os.path.join(root, "art", "skeletons")):
        if p not in sys.path:
            sys.path.insert(0, p)
    import hero as hero_desc
    from skelkit import pose
    sk = hero_desc.FOLDERS["char-f"]()
    body = pose.pose_svg(sk, skin, sk.animations.get(anim), t, "sh_")
    return f'<g transform="translate({fmt(x)} {fmt(y)})">{body}</g>'


def noh_figure() -> Svg:
    """A Noh shite: ko-omote mask, long black wig, karaori robe, a fan held out."""
    w, h = 300, 400
    s = Svg(w, h)
    cx = w / 2
    s.ellipse(cx, h - 12, 90, 12, fill=P.SHADOW, stroke=None, opacity=0.2)
    # long hair behind
    s.path(f"M{cx - 62},130 Q{cx - 80},260 {cx - 50},330 L{cx + 50},330 Q{cx + 80},260 {cx + 62},130 Z",
           fill=P.HAIR_BLACK, stroke=P.OUTLINE, sw=3.5)
    pat = _karaori_pattern(s)
    s.path(f"M{cx - 50},200 L{cx + 50},200 L{cx + 84},{h - 30} L{cx - 84},{h - 30} Z", fill=pat, stroke=P.OUTLINE, sw=3.5)
    s.path(f"M{cx - 28},200 L{cx + 12},280 M{cx + 28},200 L{cx - 20},300", fill=None, stroke=P.WHITE, sw=9)
    s.rect(cx - 56, 276, 112, 22, fill=P.GOLD, stroke=P.OUTLINE, sw=3)
    for sx in (-1, 1):
        s.ellipse(cx + sx * 24, h - 30, 16, 7, fill=P.WHITE, stroke=P.OUTLINE, sw=2.6)
    # sleeves: one arm out with the fan
    s.path(f"M{cx - 50},206 L{cx - 120},250 L{cx - 96},300 L{cx - 46},262 Z", fill=pat, stroke=P.OUTLINE, sw=3.5)
    s.path(f"M{cx + 48},206 L{cx + 118},196 L{cx + 126},246 L{cx + 52},262 Z", fill=pat, stroke=P.OUTLINE, sw=3.5)
    fx, fy = cx + 122, 190
    s.path(f"M{fx},{fy + 30} L{fx - 44},{fy - 28} A62,62 0 0 1 {fx + 22},{fy - 44} Z", fill=P.GOLD, stroke=P.OUTLINE, sw=3)
    s.path(f"M{fx - 30},{fy - 14} A42,42 0 0 1 {fx + 12},{fy - 26}", fill=None, stroke=P.VERMILION, sw=7)
    fy -= 10
    s.circle(fx, fy + 40, 10, fill=P.SKIN, stroke=P.OUTLINE, sw=3)
    # the head: a big mask framed by hair
    s.ellipse(cx, 128, 70, 74, fill=P.HAIR_BLACK, stroke=P.OUTLINE, sw=3.5)
    noh_mask(s, cx, 138, 46, "ko-omote")
    return s


def kabuki_figure() -> Svg:
    """A Kabuki hero in red kumadori, striking a mie with a big persimmon costume."""
    w, h = 340, 400
    s = Svg(w, h)
    cx = w / 2
    s.ellipse(cx, h - 12, 96, 12, fill=P.SHADOW, stroke=None, opacity=0.2)
    s.path(f"M{cx - 54},196 L{cx + 54},196 L{cx + 96},{h - 30} L{cx - 96},{h - 30} Z", fill=P.KAKI, stroke=P.OUTLINE, sw=3.5)
    s.rect(cx - 60, 270, 120, 24, fill=P.SUMI, stroke=P.OUTLINE, sw=3)
    for sx in (-1, 1):
        s.rect(cx + sx * 40 - 12, h - 40, 24, 14, fill=P.WHITE, stroke=P.OUTLINE, sw=2.6, rx=4)
        # square sleeves thrown out in the pose
        x = cx + sx * 54
        s.path(f"M{fmt(x)},200 L{fmt(x + sx * 100)},150 L{fmt(x + sx * 108)},244 L{fmt(x)},268 Z", fill=P.KAKI, stroke=P.OUTLINE, sw=3.5)
        s.rect(x + sx * 60 - 14, 196, 28, 28, fill=P.WHITE, stroke=P.SUMI, sw=4)
        s.rect(x + sx * 60 - 6, 204, 12, 12, fill=P.SUMI, stroke=None)
    s.path(f"M{cx - 30},196 L{cx + 8},240 M{cx + 30},196 L{cx - 10},270", fill=None, stroke=P.WHITE, sw=9)
    # head: white face, red lines sweeping up, a big black wig with side wings
    cy = 126
    for sx in (-1, 1):
        s.path(f"M{cx + sx * 50},{cy - 40} Q{cx + sx * 110},{cy - 50} {cx + sx * 120},{cy + 10} Q{cx + sx * 90},{cy - 8} {cx + sx * 56},{cy + 4} Z",
               fill=P.HAIR_BLACK, stroke=P.OUTLINE, sw=3)
    s.ellipse(cx, cy + 6, 62, 68, fill=P.WHITE, stroke=P.OUTLINE, sw=3.5)
    s.path(f"M{cx - 64},{cy - 10} Q{cx - 60},{cy - 80} {cx},{cy - 78} Q{cx + 60},{cy - 80} {cx + 64},{cy - 10} "
           f"Q{cx + 40},{cy - 44} {cx},{cy - 42} Q{cx - 40},{cy - 44} {cx - 64},{cy - 10} Z", fill=P.HAIR_BLACK, stroke=P.OUTLINE, sw=3)
    s.path(f"M{cx - 16},{cy - 60} Q{cx},{cy - 74} {cx + 16},{cy - 60} Q{cx},{cy - 52} {cx - 16},{cy - 60} Z", fill="#8fa3b5", stroke=P.OUTLINE, sw=2)
    for sx in (-1, 1):
        s.path(f"M{cx + sx * 8},{cy + 6} Q{cx + sx * 24},{cy - 18} {cx + sx * 52},{cy - 36}", fill=None, stroke=P.BENI, sw=6)
        s.path(f"M{cx + sx * 10},{cy + 30} Q{cx + sx * 36},{cy + 28} {cx + sx * 50},{cy + 2}", fill=None, stroke=P.BENI, sw=5)
        s.path(f"M{cx + sx * 8},{cy - 14} Q{cx + sx * 22},{cy - 30} {cx + sx * 40},{cy - 24}", fill=None, stroke=P.SUMI, sw=6)
        s.ellipse(cx + sx * 20, cy - 2, 10, 6, fill=P.WHITE, stroke=P.SUMI, sw=2.4)
        s.circle(cx + sx * (20 - 4), cy - 2, 3.4, fill=P.SUMI, stroke=None)      # crossed eyes of the mie
    s.path(f"M{cx - 14},{cy + 46} Q{cx},{cy + 38} {cx + 14},{cy + 46}", fill=None, stroke=P.BENI, sw=6)
    return s


def bunraku_figure() -> Svg:
    """A girl puppet held up by a puppeteer in a black hood."""
    w, h = 300, 400
    s = Svg(w, h)
    cx = w / 2
    s.ellipse(cx, h - 12, 96, 12, fill=P.SHADOW, stroke=None, opacity=0.2)
    # the puppeteer behind: hood and robe in charcoal
    px = cx + 40
    s.path(f"M{px - 70},170 L{px + 70},170 L{px + 90},{h - 24} L{px - 90},{h - 24} Z", fill=P.CHARCOAL, stroke=P.OUTLINE, sw=3.5)
    d = smooth_d([(px, 40), (px + 58, 80), (px + 56, 178), (px - 56, 178), (px - 58, 80)], tension=0.7)
    s.path(d, fill="#2f2826", stroke=P.OUTLINE, sw=3.5)
    s.path(rrect_d(px - 36, 86, 72, 80, 10), fill="#3b3330", stroke=P.OUTLINE, sw=2.4)
    for i in range(6):
        s.line(px - 30 + i * 12, 92, px - 30 + i * 12, 160, stroke="#4b4240", sw=1.4)
    # the puppet in a red furisode
    top = 190
    s.path(f"M{cx - 40},{top} Q{cx - 4},{top - 8} {cx + 32},{top} L{cx + 70},{top + 80} L{cx + 48},{top + 110} "
           f"L{cx + 40},{h - 40} Q{cx - 4},{h - 28} {cx - 48},{h - 40} L{cx - 52},{top + 110} L{cx - 80},{top + 80} Z",
           fill=P.BENI, stroke=P.OUTLINE, sw=3.5)
    s.rect(cx - 46, top + 76, 92, 30, fill=P.GOLD, stroke=P.OUTLINE, sw=3)
    for fx, fy in ((cx - 24, top + 140), (cx + 20, top + 170), (cx + 26, top + 40), (cx - 34, top + 36)):
        for k in range(5):
            a = math.radians(k * 72 - 90)
            s.circle(fx + 8 * math.cos(a), fy + 8 * math.sin(a), 6, fill=P.SAKURA, stroke=P.OUTLINE, sw=1.2)
        s.circle(fx, fy, 3.6, fill=P.GOLD, stroke=None)
    s.path(f"M{cx - 14},{top + 4} L{cx - 2},{top + 40} L{cx + 10},{top + 4}", fill=None, stroke=P.WHITE, sw=6)
    # the puppeteer's hand at the puppet's back, and the puppet's little hand
    s.ellipse(cx - 78, top + 82, 10, 8, fill=P.GOFUN, stroke=P.OUTLINE, sw=2.4)
    kashira(s, cx - 4, top - 44, 40, "musume")
    s.ellipse(px - 64, top + 40, 12, 10, fill=P.CHARCOAL, stroke=P.OUTLINE, sw=2.6)
    return s


def art_title(jp: str, en: str, color) -> Svg:
    w, h = 540, 118
    s = Svg(w, h)
    s.path(rrect_d(6, 12, w - 12, h - 16, 30), fill=darker(color, 0.7), stroke=P.OUTLINE, sw=5)
    s.path(rrect_d(6, 4, w - 12, h - 18, 30), fill=color, stroke=P.OUTLINE, sw=5)
    s.path(rrect_d(18, 14, w - 36, h - 38, 22), fill=None, stroke=P.GOLD_LIGHT, sw=3, opacity=0.8)
    s.text(190, 76, jp, 60, fill=P.WHITE, stroke=P.OUTLINE, sw=4, spacing=4)
    s.text(400, 74, en, 44, fill=P.WASHI)
    return s


def logo() -> Svg:
    """The studio's seal beside the app's English name, large enough to read on a phone."""
    w, h = 330, 120
    s = Svg(w, h)
    c = h / 2
    s.circle(c, c, 54, fill=P.VERMILION, stroke=P.OUTLINE, sw=5)
    s.circle(c, c, 44, fill=None, stroke=P.WHITE, sw=3)
    s.text(c, c + 22, "芸", 62, fill=P.WHITE)
    s.path(rrect_d(118, 28, w - 122, 64, 30), fill=P.WASHI, stroke=P.OUTLINE, sw=4)
    s.text(118 + (w - 122) / 2, 72, "STAGE ARTS", 30, fill=P.VERMILION, spacing=2)
    return s


def pictures() -> dict[str, Svg]:
    return {
        "splash-bg": backdrop(),
        "splash-title": title(),
        "splash-hero": hero(),
        "splash-noh": noh_figure(),
        "splash-kabuki": kabuki_figure(),
        "splash-bunraku": bunraku_figure(),
        "splash-t-noh": art_title("能楽", "Noh", P.PINE_DARK),
        "splash-t-kabuki": art_title("歌舞伎", "Kabuki", P.KAKI),
        "splash-t-bunraku": art_title("文楽", "Bunraku", P.MURASAKI),
        "splash-logo": logo(),
    }
