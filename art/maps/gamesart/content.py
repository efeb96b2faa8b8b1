"""The words of the games menus and of the two games' start and results screens, in both
languages, following the checked facts of the content brief. Japanese gives the reading of
a hard word in full-width parentheses the first time it appears in a text.
"""

from __future__ import annotations

from dataclasses import dataclass


@dataclass(frozen=True)
class Game:
    button: str          # game1 or game2 on its games menu
    card: str            # the card picture's kind
    jp: str
    en: str


@dataclass(frozen=True)
class Menu:
    file: str
    banner_jp: str
    banner_en: str
    games: tuple


MENUS = [
    Menu("map-menu-gamesnoh.json", "能楽（のうがく）のゲーム", "Noh Games",
         (Game("game1", "masknames", "のうめんの名前", "Mask Names"),
          Game("game2", "maskmaker", "のうめんづくり", "Mask Maker"))),
    Menu("map-menu-gameskabuki.json", "歌舞伎（かぶき）のゲーム", "Kabuki Games",
         (Game("game1", "kumadori", "くまどり", "Kumadori"),
          Game("game2", "tsuke", "ツケうち", "Tsuke Beats"))),
    Menu("map-menu-gamesbunraku.json", "文楽（ぶんらく）のゲーム", "Bunraku Games",
         (Game("game1", "ningyo", "にんぎょうづかい", "Puppeteers"),
          Game("game2", "shamisen", "しゃみせん", "Shamisen"))),
]


@dataclass(frozen=True)
class Screens:
    title: tuple         # (jp, en)
    desc: tuple          # (jp, en)


TSUKE = Screens(
    ("ツケうち", "Tsuke Beats"),
    ("歌舞伎（かぶき）では、舞台（ぶたい）のはしにすわった付け打ち（つけうち）が、二本の木で板を打ちます。"
     "この「ツケ」の音が、足ぶみや立ち回り（たちまわり）、見得（みえ）をもり上げるのです。\n"
     "オレンジの玉が輪に入ったら、左か右をタップ。緑の玉は、幕（まく）の開け閉めの合図の柝（き）。"
     "まん中をタップしよう！",
     "In Kabuki, the tsuke player kneels at the side of the stage and strikes a board with two "
     "wooden clappers. The beats make every stamp, fight and mie pose hit harder.\n"
     "When an orange dot is in the ring, tap left or right. Green dots are the ki clappers that "
     "signal the curtain: tap the middle!"),
)

NINGYO = Screens(
    ("にんぎょうづかい", "Puppeteers"),
    ("文楽（ぶんらく）の人形は、三人で動かします。主遣い（おもづかい）が首（かしら）と体と右手、"
     "左遣い（ひだりづかい）が左手、足遣い（あしづかい）が足の係です。はじめは主遣いだけ。あとの二人も加わります。\n"
     "玉が輪に入ったら、同じ絵のボタンをタップしよう。人形がその部分を動かすよ！",
     "A Bunraku puppet is worked by three puppeteers: the omozukai moves its head, body and right "
     "hand, the hidarizukai its left hand, and the ashizukai its feet. The main puppeteer starts "
     "alone; the other two join in.\n"
     "When a dot is in the ring, tap the button with the same picture, and the puppet moves that part!"),
)

OK = "OK"
# What the results screens show before the game fills them in.
RESULT_TITLE = "大変よくできました"
RESULT_TEXT = "当たった数: 0\n 外れた数: 0"
RESULT_MONEY = "0"

# The puppet game's part buttons: caption in the picture (the game labels them with nothing,
# since it hides three of them before they come in).
PARTS = {
    "head": ("あたま", "Head"), "rarm": ("右手", "R. hand"), "torso": ("からだ", "Body"),
    "larm": ("左手", "L. hand"), "rfoot": ("右足", "R. foot"), "lfoot": ("左足", "L. foot"),
}
