"""The words of the three games' screens, in Japanese and English.

What they teach keeps to the checked facts: the futozao shamisen of Bunraku with its large
bachi and the buzz called sawari; Noh masks (omote) carved from cypress and coated with shell
white; the colours of kumadori (red for heroes, indigo for villains and ghosts, brown for
demons and spirits). Japanese texts give the reading of a hard word the first time it appears.
"""

# Buttons whose labels the games do not switch by language carry both.
START = "はじめる Start"
OK = "OK"

SHAMISEN_TITLE = ("三味線（しゃみせん）で遊ぼう", "Play the Shamisen")
SHAMISEN_DESC = (
    "文楽（ぶんらく）の三味線は、棹（さお）の太い太棹（ふとざお）。大きな撥（ばち）ではじくと、"
    "「さわり」というビーンという響（ひび）きがします。三味線が弾くメロディーをよく聞いて、同じ順に糸をタップしよう。"
    "一回ごとに音がひとつふえます。まちがえたらおしまい！",
    "Bunraku's shamisen is the thick-necked futozao, struck with a big bachi plectrum; its buzzing "
    "tone is called sawari. Listen to the tune the shamisen plays, then tap the strings in the same "
    "order. Each turn adds one more note. One wrong note ends the game!",
)
SHAMISEN_RESULTS_TITLE = ("成績", "Results")      # the code shows the title of its own table
SHAMISEN_RESULTS_TEXT = ("正しい回数：", "Correct repeats: ")

MASKS_TITLE = ("能面（のうめん）の名前", "Names of Noh Masks")
MASKS_DESC = (
    "能（のう）の面（おもて）は、役がどんな人物かを表します。下の二十の面と名前をおぼえたら、スタート！"
    "ゲームでは、出てくる面を正しい名前の札（ふだ）までドラッグしよう。面は七つ出ます。",
    "In Noh, the mask (omote) shows who a role is. Learn the twenty masks and their names below, "
    "then start! In the game, drag each mask onto the plate that bears its name. Seven masks will come.",
)

ASSEMBLY_TITLE = ("能面（のうめん）をつくろう", "Build a Noh Mask")
ASSEMBLY_DESC = (
    "能面は檜（ひのき）を彫り、胡粉（ごふん）という貝の白をぬって描きます。この面をよく見てね。"
    "ゲームでは矢印（やじるし）で顔・目・鼻・口をえらんで、同じ面をつくろう。できたらOK！",
    "Noh masks are carved from cypress, coated with gofun, a white made from shells, and painted. "
    "Look closely at this mask. In the game, use the arrows to choose its face, eyes, nose and mouth "
    "and build the same mask. Press OK when it is done!",
)
ASSEMBLY_RESULTS = (("お手本", "The mask"), ("あなたの面（おもて）", "Your mask"))

KUMA_TITLE = ("隈取（くまどり）をしよう", "Paint Kumadori")
KUMA_DESC = (
    "隈取は歌舞伎（かぶき）の化粧（けしょう）。赤は正義（せいぎ）と強さのヒーロー、藍（あい）は悪役（あくやく）や亡霊（ぼうれい）、"
    "茶色は鬼や人でない精霊（せいれい）を表します。この顔をおぼえて、ゲームで線・目・口をえらんで同じ顔にしよう。",
    "Kumadori is Kabuki's bold painted make-up. Red stands for justice and strength (heroes), "
    "indigo for evil or coldness (villains, ghosts), brown for demons and spirits. Remember this "
    "face, then choose its lines, eyes and mouth in the game to paint the same face.",
)
KUMA_RESULTS = (("お手本", "The pattern"), ("あなたの隈取", "Your make-up"))

# The results' verdicts, which the code writes; the maps carry the longest for the layout.
NAMES_VERDICTS = [
    ("素晴らしい！大変よくできました！", "Excellent！Very good!"),
    ("お疲れ様でした！もう少しで完璧！", "Well done！Just a little more and you'll be perfect!"),
    ("もう少しです。今度も頑張りましょう。", "You can do better! Try again next time!"),
    ("残念です。もう少し勉強しましょう！", "You should study more!"),
]
ASSEMBLY_VERDICTS = [
    ("大変よくできました。", "Very well done!"),
    ("もう少しです。", "Just a bit more..."),
    ("残念でした。\n もっと頑張りましょう", "Not very good. \n Try again."),
    ("残念でした。もっと頑張りましょう", "Not very good. \n Try again."),
]
