"""Where everything stands on the three stages, their quiz twins and their controls.

Stage coordinates. A stage map is anchored at the centre of its content box and placed at
y 667 and at x 775, 375 or -25 (the camera's "left", "center" and "right"). Every stage map
holds an invisible object "frame" that pins its content box to a rectangle centred on
(375, 667), whatever the characters and the curtain do inside it; so a point (x, y) of the
map shows on the screen at (x + dx, y), dx being +400, 0 or -400 for the three cameras.
With the camera in the centre the map's coordinates are the screen's.

The pictures cover every x that a camera can show, with the bleed of a 4:3 screen on both
sides (-530 to 1280), and the bleed of a 19.5:9 screen above and below.

The pictures, the maps, the checks and the previews all read these numbers.
"""

from __future__ import annotations

from dataclasses import dataclass

W, H = 750, 1334
BLEED_X, BLEED_Y = 130, 150
CENTRE_X, CENTRE_Y = W / 2, H / 2
PAN = 400                                    # how far "left" and "right" move the camera
CAMERAS = {"left": PAN, "center": 0, "right": -PAN}   # screen x = stage x + this
VIEW_X = (-PAN - BLEED_X, W + PAN + BLEED_X)  # every stage x that can be seen: -530 .. 1280
VIEW_Y = (-BLEED_Y, H + BLEED_Y)

# The stage pictures: a little beyond the view on every side.
PIC_X0, PIC_X1 = -560, 1310
PIC_Y0, PIC_Y1 = -170, 1504
PIC_W, PIC_H = PIC_X1 - PIC_X0, PIC_Y1 - PIC_Y0


def frame_box(half_width: float) -> tuple[float, float, float, float]:
    """x, y, w, h of a content box centred on the screen's centre."""
    return (CENTRE_X - half_width, PIC_Y0, 2 * half_width, PIC_H)


# --- the curtains of the Kabuki and Bunraku stages ---------------------------------------
# makuClose puts the curtain at x 0, xScale 1 (its map position); makuOpen at x 2000, xScale
# 0.5. Closed it covers every x a camera shows; open it lies beyond the right edge of the
# view. Its top is above the view, its foot on the stage's front edge.
CURTAIN_W = 2640
CURTAIN_OPEN_X, CURTAIN_OPEN_SCALE = 2000, 0.5
CURTAIN_TOP = 40          # behind the stage's header


def curtain_reach() -> tuple[float, float]:
    """The leftmost and rightmost x the curtain covers anywhere on its way."""
    half = CURTAIN_W / 2
    return -half, CURTAIN_OPEN_X + half * CURTAIN_OPEN_SCALE


# A stage with a curtain keeps its content box over the curtain's whole way; the quiz
# stages over the spectators' walk out of the hall to x -1200.
CURTAIN_FRAME_HALF = max(CENTRE_X - curtain_reach()[0], curtain_reach()[1] - CENTRE_X)
SPECTATOR_EXIT_X = -1200
PLAIN_FRAME_HALF = CENTRE_X - PIC_X0


# --- markers ------------------------------------------------------------------------------

@dataclass(frozen=True)
class Marker:
    name: str
    x: float
    y: float              # the feet of a character standing there
    scale: float          # its `charscaling`
    layer: str


def _row(prefix: str, xs, y: float, scale: float, layer: str, start: int = 1) -> list[Marker]:
    return [Marker(f"{prefix}{i}", round(x, 1), y, scale, layer) for i, x in enumerate(xs, start)]


def _spread(x0: float, x1: float, n: int) -> list[float]:
    return [x0 + (x1 - x0) * i / (n - 1) for i in range(n)]


def _line(name: str, n: int, a, b, layer: str) -> list[Marker]:
    """n markers from a = (x, y, scale) to b, named name1 .. nameN."""
    out = []
    for i in range(n):
        t = i / (n - 1)
        x, y, s = (a[k] + (b[k] - a[k]) * t for k in range(3))
        out.append(Marker(f"{name}{i + 1}", round(x, 1), round(y, 1), round(s, 3), layer))
    return out


# The Noh stage, seen from the front seats. The main stage (honbutai) is a square floor of
# cypress between four pillars; the back row "z" is the atoza under the painted pine, where
# the musicians sit; "a", "b", "c" are rows of the main stage from the back, "d" its front
# edge; the bridge (hashigakari) runs from the back left corner to the curtain at the far
# left, its markers "h1" (at the curtain) to "h6" (where it meets the stage); "x1" to "x4"
# are the chorus seats (jiutai-za) at audience right; "f1" to "f5" stand in the white gravel
# in front of the stage, numbered from the right (lesson stage only).
NOH_FLOOR_BACK, NOH_FLOOR_FRONT = 640, 850
NOH_PILLARS = {  # name: x of its centre, foot y, width
    "shite": (104, NOH_FLOOR_BACK + 44, 22), "fue": (646, NOH_FLOOR_BACK + 44, 22),
    "metsuke": (58, NOH_FLOOR_FRONT + 4, 28), "waki": (692, NOH_FLOOR_FRONT + 4, 28),
}
NOH_LAYERS = ["backdrop", "bridge", "bridge-front", "atoza", "row-a", "row-b", "row-c", "row-d", "pillars",
              "gravel"]
NOH_MARKERS = (
    _row("z", _spread(150, 600, 6), 664, 0.84, "atoza")
    + _line("h", 6, (-330, 628, 0.74), (52, 668, 0.83), "bridge")
    + _row("a", _spread(140, 610, 6), 708, 0.88, "row-a")
    + _row("b", _spread(128, 622, 6), 752, 0.92, "row-b")
    + _row("c", _spread(125, 600, 6), 796, 0.96, "row-c")
    + [Marker("x1", 742, 700, 0.88, "row-a"), Marker("x2", 806, 700, 0.88, "row-a"),
       Marker("x3", 742, 776, 0.94, "row-c"), Marker("x4", 806, 776, 0.94, "row-c")]
    + _row("d", _spread(140, 610, 5), 838, 1.0, "row-d")
)
NOH_GRAVEL = _row("f", [690, 530, 375, 220, 60], 966, 1.06, "gravel")
NOH_ORDER = ([f"{r}{i}" for r in "zhabc" for i in range(1, 7)] + [f"x{i}" for i in range(1, 5)]
             + [f"d{i}" for i in range(1, 6)])
NOH_LESSON_ORDER = NOH_ORDER + [f"f{i}" for i in range(1, 6)]

# The Kabuki stage: a wide stage behind the joshiki-maku; rows "z" (back) to "c" (front) run
# across it, "c4" in the middle; the hanamichi comes from the back of the hall at the lower
# left, "d1" at its far end (the torimaku) to "d7" where it meets the stage, "d5" at the
# shichisan with its trap (suppon). Lesson stage only: "f1" kneels by the tsuke board at
# audience right, "f2" stands before the geza's black blind at audience left.
KB_FLOOR_BACK, KB_FLOOR_FRONT = 636, 850
KB_HANAMICHI = ((-190, 885, 1.0), (-340, 1270, 1.3))   # d7, d1: x, y, scale


def _hanamichi() -> list[Marker]:
    """d1 at the far end, d7 where the walkway meets the stage."""
    (x7, y7, s7), (x1, y1, s1) = KB_HANAMICHI
    out = []
    for i in range(1, 8):
        t = (7 - i) / 6
        out.append(Marker(f"d{i}", round(x7 + (x1 - x7) * t, 1), round(y7 + (y1 - y7) * t, 1),
                          round(s7 + (s1 - s7) * t, 3), "hanamichi"))
    return out


KB_LAYERS = ["backdrop", "row-z", "row-a", "row-b", "row-c", "board", "curtain", "proscenium", "hanamichi"]
KB_MARKERS = (
    _row("z", _spread(-45, 795, 7), 662, 0.84, "row-z")
    + _row("a", _spread(-75, 825, 7), 706, 0.88, "row-a")
    + _row("b", _spread(-105, 855, 7), 752, 0.92, "row-b")
    + _row("c", _spread(-135, 885, 7), 800, 0.97, "row-c")
    + _hanamichi()
)
KB_EXTRA = [Marker("f1", 1040, 820, 0.98, "row-c"), Marker("f2", -330, 790, 0.96, "row-c")]
KB_TSUKE_X = 968            # the middle of the tsuke board, before the player at "f1"
KB_ORDER = [f"{r}{i}" for r in "zabcd" for i in range(1, 8)]
KB_LESSON_ORDER = KB_ORDER + ["f1", "f2"]

# The Bunraku stage: the row "z" runs along the top of the second partition (tesuri), the
# "ground" on which the puppets walk; "z1" and "z7" stand inside the small curtains (komaku)
# at either side, in the layer "wings" behind the backdrop: whatever stands there is out of
# sight (the easel parked there is wider than a small curtain), and a walk out of them comes
# into view at once while a walk into them vanishes on arrival. "a", "b" and "c" are rows in
# front of it, down in the pit where the puppeteers work, "c" behind the front partition;
# "c6" and "c7" are the tayu's and the shamisen player's places on the yuka, which juts out
# at audience right. "c4" lies far enough in for the hero sitting there to be seen whole
# with the camera in the centre, and "b5" far enough left of it that a ghost at "c4" does
# not hide him, with the camera on the right; "b6" stands clear of the easel at "z4", and
# "b3" and "b6" hold it between them.
BR_GROUND = 650
BR_WINGS = BR_GROUND - 4   # a step behind the ground row, as their layer is
BR_TESURI1_TOP = 797
BR_KOMAKU = {"left": (-96, 340, 156), "right": (1016, 340, 156)}   # centre x, top y, width
BR_LAYERS = ["wings", "backdrop", "row-z", "komaku", "row-a", "row-b", "row-c", "tesuri", "curtain", "proscenium",
             "yuka", "yuka-seats", "yuka-front"]
BR_MARKERS = (
    [Marker("z1", -96, BR_WINGS, 0.86, "wings")]
    + _row("z", _spread(110, 850, 5), BR_GROUND, 0.86, "row-z", start=2)
    + [Marker("z7", 1016, BR_WINGS, 0.86, "wings")]
    + _row("a", _spread(50, 1000, 7), 706, 0.9, "row-a")
    + _row("b", [150, 260, 370, 480, 520, 650, 810], 760, 0.95, "row-b")
    + _row("c", [290, 430, 570, 650, 850], 816, 1.0, "row-c")
    + [Marker("c6", 1012, 922, 1.04, "yuka-seats"), Marker("c7", 1150, 930, 1.04, "yuka-seats")]
)
BR_ORDER = [f"{r}{i}" for r in "zabc" for i in range(1, 8)]

# --- the quiz stages ----------------------------------------------------------------------
# The same stages seen over three spectators' heads. Only the hero acts; he stands (or sits)
# at the middle of the stage while the questions are asked, so where the lesson stage's
# rows lie off the middle the quiz stage has its own.
SPECTATORS = {"al": (161.5, 905.5), "am": (387, 887.5), "ar": (612, 907.5)}
SPECTATOR_RISE_Y = 855.5
SEATS_TOP = 982          # the backs of the front seats hide the spectators below this line

NOH_QA_MARKERS = NOH_MARKERS
KB_QA_MARKERS = KB_MARKERS
BR_QA_MARKERS = ([m for m in BR_MARKERS if m.name[0] != "b"]
                 + _row("b", _spread(60, 600, 7), 760, 0.95, "row-b"))
QUIZ_LAYERS = ["audience", "seats"]
QUIZ_FRAME_HALF = CENTRE_X - (SPECTATOR_EXIT_X - 160)


def by_name(markers) -> dict[str, Marker]:
    return {m.name: m for m in markers}


# --- controls -----------------------------------------------------------------------------
# The balloon, its name plate, its text box and its pointer are the hub's, placed under the
# back button; a speaker's head is below the pointer's tip on every stage.
BACK_BOX = (14, 12, 110, 88)
BALLOON = (22, 150, 706, 210)
NAMETAG = (36, 126, 236, 54)
LINES = (54, 172, 642, 166)
BALTIP_H = 44
BALTIP_Y = BALLOON[1] + BALLOON[3] - 6
LINE_SIZE = 28
ANSWER_Y = (967, 1112, 1257)          # where the quiz slides the answer buttons in
ANSWER_BOX = (700, 132)
ANSWER_SIZE = 26
START_BOX = (180, 1118, 390, 120)     # the introduction's start button

# --- the chapter lists (the content of a scroll view at top 772, 750 wide) ----------------
LIST_H = 767
LIST_ENTRY = (680, 126)
LIST_PITCH, LIST_TOP = 140, 16
LIST_BADGE_DX, LIST_TICK_DX = -300, 265      # from an entry's centre
LIST_SIZE = 28
LIST_TEXT_W = 500                             # the title stays between the number and the tick


def list_entry_y(i: int) -> float:
    """The centre y of entry i (1 to 5) in the list's own coordinates."""
    return LIST_TOP + LIST_ENTRY[1] / 2 + (i - 1) * LIST_PITCH


# --- the results screens --------------------------------------------------------------------
RES_BANNER_Y = 166
LES_TITLE = (95, 286, 560, 118)
LES_CARD_Y = 660
LES_INFO = (115, 466, 520, 52)
LES_ITEM = (375, 656)
LES_NAME = (115, 768, 520, 60)
LES_COIN_Y = 934
OK_Y = 1150
QZ_STAGE_Y = 530
QZ_HERO, QZ_GHOST, QZ_ITEM = (156, 745), (340, 745), (562, 560)
QZ_INFO = (60, 284, 630, 48)
QZ_NAME = (398, 732, 330, 58)
QZ_BODY = (80, 830, 590, 150)
QZ_COIN_Y = 1052
QZ_MONEY = (380, 1024, 180, 58)
