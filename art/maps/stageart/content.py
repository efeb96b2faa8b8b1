"""The words on the lists and the results screens, in both languages.

The chapter titles name each chapter's topic; a hard word gives its reading in full-width
parentheses, as every Japanese text of the game does the first time the word appears."""

from __future__ import annotations

CHAPTERS = {  # art: [(text, text-en)] for chapters 1 to 5, the module of chapter i is data-<art>i
    "noh": [
        ("能（のう）と能楽（のうがく）", "What are Noh and nohgaku?"),
        ("能舞台（のうぶたい）", "The Noh stage"),
        ("能の役（やく）", "The roles of Noh"),
        ("面（おもて）と装束（しょうぞく）", "Masks and costumes"),
        ("囃子（はやし）と謡（うたい）", "Music and chant"),
    ],
    "kabuki": [
        ("歌舞伎（かぶき）ってなに？", "What is Kabuki?"),
        ("演目（えんもく）と\n役柄（やくがら）", "Plays and roles"),
        ("舞台（ぶたい）のしくみ", "How the stage works"),
        ("衣裳（いしょう）と\n化粧（けしょう）", "Costumes and make-up"),
        ("音と音楽", "Sound and music"),
    ],
    "bunraku": [
        ("文楽（ぶんらく）ってなに？", "What is Bunraku?"),
        ("太夫（たゆう）と\n三味線（しゃみせん）", "Narration and music"),
        ("人形遣い（にんぎょうづかい）", "The puppeteers"),
        ("舞台（ぶたい）のしくみ", "How the stage works"),
        ("人形のひみつ", "The puppets"),
    ],
}

START = "はじめる Start"
OK = "OK"
LESSON_REWARD = ("ごほうびをゲット！", "You got a reward!")
SHOW_REWARD = ("おへやにかざれるよ！", "A new piece for your room!")
LESSON_PAY = "+200"
