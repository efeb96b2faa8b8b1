"""The start and results screens' own pictures: backgrounds, panel, buttons, the coin, and a
picture of each game with the game's real characters posed in it."""

from __future__ import annotations

from hubart import palette as P
from hubart.svg import Svg, rrect_d, star_points

from . import layout as L
from .draw_common import batsu, maru
from .draw_ningyo import tesuri
from .draw_tsuke import KI, TSU, board
from .figures import embed, figure


def _frame(s: Svg, w, h, ground):
    s.path(rrect_d(4, 4, w - 8, h - 8, 26), fill=ground, stroke=P.OUTLINE, sw=5)


def tsuke_art(results=False) -> Svg:
    """Sukeroku on the stage in a mie, the clappers' board at his feet and the dots flying in
    (the start screen); on the results screen, the final pose under the open umbrella."""
    _, _, w, h = L.RES_ART_BOX if results else L.ART_BOX
    s = Svg(w, h)
    _frame(s, w, h, "#cfe3e6")
    clip = s.clip(f'<path d="{rrect_d(6, 6, w - 12, h - 12, 24)}"/>')
    s.open(clip=clip)
    s.rect(0, h * 0.72, w, h, fill=P.HINOKI, stroke=P.OUTLINE, sw=3)
    for k, col in enumerate((P.SUMI, P.KAKI, P.MOEGI, P.SUMI, P.KAKI, P.MOEGI)):
        # the curtain drawn back at the sides
        x = (k * 26) if k < 3 else (w - (6 - k) * 26)
        s.rect(x - 2, 0, 30, h * 0.8, fill=col, stroke=P.OUTLINE, sw=2)
    feet = h * 0.86
    if results:
        s.raw(figure("hero-l", "sukeroku", "tsuke-close", 2.4, w * 0.5, feet, 0.86, flip=True, uid="r"))
        for x, y, r in ((60, 60, 16), (w - 70, 70, 20), (90, 160, 10), (w - 100, 170, 12)):
            s.poly(star_points(x + 40, y, r, r * 0.42, 5), fill=P.GOLD, stroke=P.OUTLINE, sw=2)
    else:
        s.raw(figure("hero-l", "sukeroku", "tsuke-mie", 2.6, w * 0.62, feet, 0.86, flip=True, uid="s"))
        defs: list = []
        s.raw(embed(defs, board(), w * 0.02, h - 110, 0.4, prefix="b"))
        s.defs.extend(defs)
        for i, (x, col) in enumerate(((90, TSU), (150, KI), (210, TSU))):
            s.circle(x, 60, 22, fill=col, stroke=P.OUTLINE, sw=3)
            s.circle(x, 60, 15, fill=None, stroke=P.WHITE, sw=2.4)
    s.close()
    s.path(rrect_d(4, 4, w - 8, h - 8, 26), fill=None, stroke=P.OUTLINE, sw=5)
    return s


def ningyo_art(results=False) -> Svg:
    """The puppet and its three puppeteers behind the partition."""
    _, _, w, h = L.RES_ART_BOX if results else L.ART_BOX
    s = Svg(w, h)
    _frame(s, w, h, P.PLASTER)
    clip = s.clip(f'<path d="{rrect_d(6, 6, w - 12, h - 12, 24)}"/>')
    s.open(clip=clip)
    s.rect(w * 0.4, 20, w * 0.2, h * 0.6, fill=P.GOLD, stroke=P.OUTLINE, sw=3)
    k = 0.82 if not results else 0.74
    top = h * 0.78                                        # the partition's top edge
    cx = w / 2
    dx = lambda x: cx + (x - L.PUPPET[0]) * k            # noqa: E731 - place as in the game
    dy = lambda y: top + (y - L.TESURI_TOP) * k          # noqa: E731
    s.raw(figure("bunrakuashi", "right", "idle", 0, dx(L.ASHI[0]), dy(L.ASHI[1]), k, uid="a"))
    s.raw(figure("bunrakuhidari", "right", "idle", 0, dx(L.HIDARI[0]), dy(L.HIDARI[1]), k, uid="h"))
    s.raw(figure("bunrakuomo", "right", "idle", 0, dx(L.OMO[0]), dy(L.OMO[1]), k, uid="o"))
    move = "rarm2" if results else "head3"
    s.raw(figure("bunrakudoll", "right", "idle", 0.4, dx(L.PUPPET[0]), dy(L.PUPPET[1]), k, overlay=move, uid="p"))
    defs: list = []
    s.raw(embed(defs, tesuri(), dx(L.TESURI[0] - L.TESURI[2] / 2), top, k, prefix="t"))
    s.defs.extend(defs)
    s.close()
    s.path(rrect_d(4, 4, w - 8, h - 8, 26), fill=None, stroke=P.OUTLINE, sw=5)
    return s


def pictures() -> dict[str, Svg]:
    return {
        "games/tsuke-art": tsuke_art(),
        "games/tsuke-res-art": tsuke_art(True),
        "games/ningyo-art": ningyo_art(),
        "games/ningyo-res-art": ningyo_art(True),
        "Game5/maru": maru(),
        "Game5/batsu": batsu(),
    }
