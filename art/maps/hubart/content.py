"""What the hub says and sells: the furniture explanations, the shop's names, prices and the
energy that food restores. The reasoning behind the numbers is in art/maps/ECONOMY.md.

Explanations follow the checked facts of the content brief; each line fits the balloon in
both languages (the map generator checks it). The pieces are bought in any order, so every
line stands alone: it gives the reading of its hard words in full-width parentheses the first
time they appear in it (能舞台（のうぶたい）), kanji beyond the elementary-school grades have a
reading or are written in kana, one spelling serves each word (えがく, 衣装), and the English
glosses its terms (the lead actor, the shite).
"""

from __future__ import annotations

from dataclasses import dataclass


@dataclass(frozen=True)
class Explain:
    text: str            # the hero's line, Japanese
    texten: str          # the hero's line, English
    heropos: str         # marker where the hero stands
    heroface: str        # "left", "right" or "front"
    ghosttext: str = ""  # the guide ghost's line (art rooms)
    ghosttexten: str = ""
    ghostpos: str = ""
    ghostface: str = ""


# --- furniture explanations ------------------------------------------------------------

HOME = {
    "zabuton": Explain(
        "ぼくのざぶとん！たたみの上にすわるときは、これをしくんだ。ふかふかだよ。",
        "My zabuton, a floor cushion! I put it down when I sit on the tatami. So fluffy!",
        "f8", "left"),
    "table": Explain(
        "ちゃぶ台だよ。お茶を飲みながら、今日ならったことをおさらいするんだ。",
        "My low chabudai table. I go over the day's lesson here with a cup of tea.",
        "f8", "left"),
    "bonsai": Explain(
        "ぼんさいの松。能舞台（のうぶたい）のうしろのかべ、鏡板（かがみいた）にも、大きな老松（おいまつ）が"
        "えがかれているんだって。",
        "A little bonsai pine. The back wall of a Noh stage has a big old pine painted on it, too!",
        "f1", "right"),
    "portrait": Explain(
        "ヨリ、サコニ、リリモといっしょの写真！みんな、ぼくの先生なんだ。",
        "A photo of me with Yori, Sakoni and Ririmo. They're all my teachers!",
        "f6", "right"),
    "kakejiku": Explain(
        "かけじくは床の間（とこのま）にかざるんだ。季節に合わせて、かけかえるよ。",
        "A hanging scroll for the tokonoma alcove. I change it to suit the season.",
        "f3", "left"),
}

NOH = {
    "karaori": Explain(
        "唐織（からおり）は、もようが浮（う）き出るように織りこんだ、ごうかな装束（しょうぞく）。おもに女の役が着るんだ。",
        "Karaori is a brocade robe with raised woven patterns. It's worn mainly for women's roles.",
        "f4", "left",
        "赤の入った唐織（からおり）は若い女の役。赤のないものは、年をとった女の役に使うのよ。",
        "Red in the robe marks youth. Robes without red are for older women.",
        "f6", "left"),
    "sugatami": Explain(
        "大きな鏡！能楽堂（のうがくどう）の鏡の間（かがみのま）では、主役（しゅやく）のシテが、鏡の前で"
        "面（おもて）をつけるんだ。",
        "A big mirror! In a Noh theatre's mirror room, the lead actor, the shite, puts on his mask before a mirror.",
        "f2", "right",
        "鏡の間（かがみのま）を出たら、五色の揚幕（あげまく）をくぐって、橋掛り（はしがかり）から舞台（ぶたい）へ"
        "向かうのよ。",
        "From the mirror room the actor goes through the five-coloured curtain and takes the bridge, the "
        "hashigakari, to the stage.",
        "f5", "left"),
    "kendai": Explain(
        "見台（けんだい）に本をのせて、謡（うたい）のおけいこ。謡は能の歌で、役者と地謡（じうたい）がうたうんだ。",
        "A reading stand for my chant book. Utai is the chant of Noh, sung by the actors and the chorus.",
        "f8", "left",
        "やわらかな弱吟（よわぎん）は優美（ゆうび）な場面や悲しい場面に、力強い強吟（つよぎん）ははげしい場面に"
        "合うの。",
        "Soft, melodic yowagin suits elegant or sad scenes; strong tsuyogin suits forceful ones.",
        "f4", "right"),
    "tansu": Explain(
        "たんすには扇（おうぎ）がしまってあるよ。主役（しゅやく）のシテと、相手役（あいてやく）のワキは、"
        "とじていても半分ひらいて見える中啓（ちゅうけい）を持つんだ。",
        "This chest holds my fans. The lead actor, the shite, and the supporting actor, the waki, carry a "
        "chukei, which looks half-open even when closed.",
        "f6", "right",
        "地謡（じうたい）やお囃子（おはやし）の人は、もっとひかえめな扇（おうぎ）を持つのよ。",
        "The chorus and the musicians carry a plainer fan.",
        "f4", "right"),
    "tana": Explain(
        "能面（のうめん）は「面（おもて）」ともいうよ。上の段は小面（こおもて）、下の段は般若（はんにゃ）。",
        "Noh masks are also called omote. On top is Ko-omote, a calm young woman; below is Hannya.",
        "f3", "right",
        "面（おもて）はヒノキをほって、胡粉（ごふん）をぬってから色をつけるの。般若（はんにゃ）は、しっとで"
        "鬼（おに）になった女の面よ。",
        "Masks are carved from cypress, coated with gofun, a white made from shells, and painted. Hannya is a "
        "woman turned demon by jealousy.",
        "f7", "left"),
}

KABUKI = {
    "wig": Explain(
        "歌舞伎（かぶき）のかつら。役者ひとりひとりの頭に合わせた、銅の台で作るんだって。",
        "A Kabuki wig. Each one is built on a copper base fitted to its actor's head.",
        "f4", "left",
        "かつらをととのえるのは、床山（とこやま）という職人さんなんだ。",
        "The craftsmen who dress the wigs are called tokoyama.",
        "f1", "right"),
    "byobu": Explain(
        "ちょうちょのびょうぶ！金色で、部屋がぱっと明るくなるね。",
        "A folding screen with butterflies! All that gold makes the room so bright.",
        "f2", "right",
        "歌舞伎（かぶき）には、さむらいやお公家（くげ）さんの時代物（じだいもの）と、江戸時代（えどじだい）の"
        "町人（ちょうにん）をえがく世話物（せわもの）があるんだ。",
        "Kabuki has history plays about samurai and nobles, jidaimono, and plays about townspeople of the Edo "
        "period, sewamono.",
        "f7", "left"),
    "fan": Explain(
        "おどりの扇（おうぎ）だよ。歌舞伎（かぶき）の所作事（しょさごと）は、おどりのお芝居（しばい）なんだ。",
        "A dance fan! Shosagoto are Kabuki's dance plays.",
        "f4", "right",
        "おどりの音楽の中心は長唄（ながうた）。細棹（ほそざお）の三味線（しゃみせん）と、能のような鼓（つづみ）や"
        "太鼓（たいこ）を使うよ。",
        "Nagauta, the main dance music, uses the thin-necked shamisen and Noh-style drums.",
        "f9", "left"),
    "mirror": Explain(
        "お化粧（けしょう）の鏡台。歌舞伎（かぶき）のお化粧は、まず白粉（おしろい）で顔を白くするところから"
        "始まるんだ。",
        "My make-up mirror. Kabuki make-up begins with a white base called oshiroi.",
        "f3", "left",
        "隈取（くまどり）の赤は正義や強さ、青は悪や冷たさ、茶色は鬼（おに）や人でないものを表すんだ。",
        "In kumadori, red means justice and strength, blue evil or coldness, and brown demons and spirits.",
        "f5", "left"),
    "costume": Explain(
        "荒事（あらごと）の衣装！荒事は、人間ばなれした強いヒーローのお芝居（しばい）なんだ。",
        "An aragoto costume! Aragoto plays show bold, superhuman heroes.",
        "f6", "right",
        "荒事（あらごと）は、初代の市川團十郎（いちかわだんじゅうろう）が始めたんだ。見得（みえ）では、"
        "ピタッと止まってにらむんだよ。",
        "Aragoto began with Ichikawa Danjuro I. In a mie, the actor freezes in a pose and glares!",
        "f4", "right"),
}

BUNRAKU = {
    "tana": Explain(
        "人形の首（かしら）がならんでいるよ。ヒノキでできていて、胡粉（ごふん）でまっ白なんだ。",
        "Puppet heads, called kashira! They're made of cypress and coated with gofun, a white made from shells.",
        "f5", "left",
        "首（かしら）は40種類くらいあるの。文七（ぶんしち）は、強くて悲しい運命のヒーローの首よ。",
        "There are about forty head types. Bunshichi is the head for strong, tragic heroes.",
        "f7", "left"),
    "puppet1": Explain(
        "娘（むすめ）の人形。女の人形には、ふつう足がないんだって！",
        "A young woman puppet. Female puppets usually have no feet!",
        "f8", "left",
        "足遣い（あしづかい）が着物のすそを動かして、歩いているように見せるのよ。",
        "The foot puppeteer moves her kimono hem to make her seem to walk.",
        "f4", "right"),
    "puppet2": Explain(
        "大きな人形は三人で遣（つか）うんだ。主遣い（おもづかい）、左遣い（ひだりづかい）、足遣い（あしづかい）！",
        "Main puppets are worked by three people: the main, left and foot puppeteers!",
        "f6", "right",
        "主遣い（おもづかい）は左手で首（かしら）の胴串（どぐし）をにぎって、右手で人形の右手を動かすの。",
        "The main puppeteer holds the head grip with his left hand and works the puppet's right hand.",
        "f9", "left"),
    "kendai": Explain(
        "太夫（たゆう）の見台（けんだい）。ぬりものの台に、手で写した床本（ゆかほん）をのせて語るんだ。",
        "The narrator's lacquered lectern. The tayu reads his hand-copied script, the yukahon, from it.",
        "f2", "right",
        "太夫（たゆう）はひとりで、男も女も子どもも、ぜんぶの声を語り分けるのよ。",
        "One tayu voices every character: men, women and children!",
        "f7", "left"),
    "shamisen": Explain(
        "太棹（ふとざお）の三味線（しゃみせん）。イチョウの葉の形をした大きな撥（ばち）でひくんだ。",
        "A thick-necked futozao shamisen. It's played with a big ginkgo-leaf plectrum.",
        "f7", "right",
        "三味線（しゃみせん）はただの伴奏（ばんそう）じゃないの。場面の気持ちを音でえがくのよ。",
        "The shamisen does more than accompany: it paints moods and feelings.",
        "f5", "right"),
}


# --- shop ------------------------------------------------------------------------------

@dataclass(frozen=True)
class Good:
    key: str             # the item's `target`
    picture: str         # picture name (a PNG under GFX/)
    name: str            # Japanese name
    name_en: str         # English name
    price: int
    healing: int = 0     # foods only


HAIR_DRAW_PRICE = 50     # the hub always charges 50 for a draw

UPPER = [
    Good("kamigacha", "rm-item-kamigacha", "かみガチャ", "Hair draw", HAIR_DRAW_PRICE),
    Good("dengaku", "rm-item-dengaku", "でんがく", "Dengaku", 60, healing=3),
    Good("sushi", "rm-item-sukeroku", "助六ずし", "Sushi set", 100, healing=6),
    Good("takoyaki", "rm-item-takoyaki", "たこやき", "Takoyaki", 150, healing=10),
    Good("yukata", "rm-item-yukata", "ゆかた", "Yukata", 100),
    Good("montsuki", "rm-item-montsuki", "紋付", "Montsuki", 300),
    Good("karaori", "rm-item-karaori", "唐織", "Karaori", 600),
    Good("renjishi", "rm-item-renjishi", "連獅子", "Renjishi", 500),
    Good("sukeroku", "rm-item-sukerokuc", "助六", "Sukeroku", 600),
    Good("kurogo", "rm-item-kurogo", "黒衣", "Kurogo", 300),
    Good("kamishimo", "rm-item-kamishimo", "裃", "Kamishimo", 500),
]

TATAMI_ICON = "rm-icon-tatami"

LOWER = {
    "home": [
        Good("tatami1", TATAMI_ICON, "たたみ", "Tatami", 100),
        Good("zabuton", "rm1-zabuton", "ざぶとん", "Cushion", 80),
        Good("table", "rm1-table", "ちゃぶ台", "Low table", 200),
        Good("bonsai", "rm1-bonsai", "ぼんさい", "Bonsai", 250),
        Good("kakejiku", "rm1-kakejiku", "かけじく", "Hanging scroll", 300),
        Good("portrait", "rm1-portrait", "写真", "Photo", 400),
    ],
    "noh": [
        Good("tatami", TATAMI_ICON, "たたみ", "Tatami", 120),
        Good("kendai", "rmn-item-kendai", "見台", "Book stand", 200),
        Good("tansu", "rmn-item-tansu", "たんす", "Chest", 250),
        Good("tana", "rmn-item-tana", "面のたな", "Mask shelf", 300),
        Good("sugatami", "rmn-item-sugatami", "姿見", "Tall mirror", 350),
        Good("karaori", "rmn-item-karaori", "唐織のかざり", "Karaori robe", 450),
    ],
    "kabuki": [
        Good("tatami", TATAMI_ICON, "たたみ", "Tatami", 120),
        Good("fan", "rmk-item-fan", "舞扇", "Dance fan", 200),
        Good("wig", "rmk-item-wig", "かつら", "Wig", 250),
        Good("byobu", "rmk-item-kocho", "びょうぶ", "Folding screen", 300),
        Good("mirror", "rmk-item-kesho", "鏡台", "Make-up mirror", 350),
        Good("costume", "rmk-item-shibaraku", "荒事の衣装", "Aragoto robe", 450),
    ],
    "bunraku": [
        Good("tatami", TATAMI_ICON, "たたみ", "Tatami", 120),
        Good("kendai", "rmb-item-kendai", "見台", "Lectern", 250),
        Good("tana", "rmb-item-tana", "首のたな", "Head shelf", 300),
        Good("shamisen", "rmb-item-shamisen", "三味線", "Shamisen", 300),
        Good("puppet1", "rmb-item-kuwari", "娘の人形", "Girl puppet", 400),
        Good("puppet2", "rmb-item-reganzo", "文七の人形", "Hero puppet", 400),
    ],
}
