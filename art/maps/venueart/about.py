"""What the about screen says: seven short sections on the game and the three arts, and the
labels of its two replay buttons.

The facts follow the content brief (Noh 1, Kabuki 1, Bunraku 1 and 3) and what the game does;
each text keeps to three lines in both languages, so that all seven fit one screen.
"""

from __future__ import annotations

from dataclasses import dataclass


@dataclass(frozen=True)
class Section:
    icon: str        # the picture beside it: "hero", "noh", "kabuki", "bunraku", "play", "room", "map"
    title: str
    title_en: str
    text: str
    text_en: str


SECTIONS = [
    Section("hero", "このゲームについて", "About this game",
            "みれるかぽんといっしょに、能（のう）・歌舞伎（かぶき）・文楽（ぶんらく）をまなぶゲーム。"
            "おばけの先生、ヨリ・サコニ・リリモが教えてくれるよ。",
            "Learn Noh, Kabuki and Bunraku with Mirelkapon! Three ghost teachers, Yori, Sakoni and Ririmo, "
            "guide him through Japan's stage arts."),
    Section("noh", "能楽（のうがく）", "Nohgaku",
            "面（おもて）をつけて舞い謡（うたい）をうたう能と、笑いの劇の狂言（きょうげん）。"
            "室町時代（むろまちじだい）に観阿弥（かんあみ）と世阿弥（ぜあみ）の親子が大成した。",
            "Noh is masked drama of chant, music and dance; Kyogen is its comic partner. Kan'ami and "
            "his son Zeami perfected Noh in the Muromachi period."),
    Section("kabuki", "歌舞伎（かぶき）", "Kabuki",
            "江戸時代の町人（ちょうにん）が楽しんだ、歌とおどりと芝居の舞台。1603年、京都で出雲阿国"
            "（いずものおくに）がおどったのがはじまり。今は男性だけで演じる。",
            "Song, dance and drama loved by the townspeople of the Edo period. It began with Izumo no Okuni's "
            "dances in Kyoto in 1603; today every role is played by men."),
    Section("bunraku", "文楽（ぶんらく）", "Bunraku",
            "太夫（たゆう）の語りと三味線（しゃみせん）に合わせ、3人で1体の人形を遣う人形浄瑠璃"
            "（にんぎょうじょうるり）。大阪で育ち、国立文楽劇場が本拠地。",
            "Puppet theatre: three puppeteers work each main puppet to a tayu's chanting and the shamisen. "
            "It grew up in Osaka, home of the National Bunraku Theatre."),
    Section("play", "あそびかた", "How to play",
            "「まなぶ」で舞台のレッスンを見て、「ショー」でクイズにこたえよう。ミニゲームもあるよ。"
            "どれもお金がもらえて、レッスンとショーではごほうびも手に入るよ。",
            "Watch the lessons in Learn, then answer their quizzes on stage in Show. There are minigames "
            "too. All of them earn money, and lessons and shows unlock rewards."),
    Section("room", "みれるかぽんのおへや", "Mirelkapon's rooms",
            "お金で食べものや衣装（いしょう）、家具が買えるよ。おなかがすいたら食べさせて、エネルギーを"
            "回復しよう。3つの部屋は能・歌舞伎・文楽の楽屋（がくや）になるよ。",
            "Spend money on food, costumes and furniture, and feed him when he is hungry to restore his "
            "energy. Three rooms become dressing rooms for the three arts."),
    Section("map", "本物の舞台を見に行こう", "See it live",
            "メニューの「劇場マップ」で、能・歌舞伎・文楽を上演する劇場がわかるよ。公演の予定は、"
            "それぞれの劇場のサイトでたしかめてね。",
            "The Theatre Map in the menu shows where Noh, Kabuki and Bunraku are staged. Check each "
            "theatre's own website for what is on."),
]

HOWTO = ("あそびかたのお話", "How to play")      # replays the second introduction
INTRO = ("はじまりのお話", "Opening story")   # replays the first introduction
