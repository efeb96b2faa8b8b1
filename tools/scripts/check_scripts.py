#!/usr/bin/env python3
"""The writers' check of the lesson, show and introduction scripts in lessons/scripts/.

    python3 tools/scripts/check_scripts.py

Runs without a build. It checks the writing: every line fits the balloon (and every answer
its button) in both languages, the punctuation of each language, the readings of hard kanji
the first time they appear in a chapter, the form of the questions (a sentence begun and
ended in an ellipsis, three different choices that complete it) and the review table of
lessons/scripts/README.md, whose every row names the lesson line that teaches the answer: the
answer's key terms (its kanji and katakana words, its English words) stand in that line. The
game's own tests check everything else against the built resources
(tests/lessons/scriptContent_test.cpp: the data rules, markers, skeletons, sounds, casts,
names, rewards, the fixed openings and the shows' records; tests/lessons/scriptLayout_test.cpp:
every line laid out in its label by the game's text engine), so run the tests too. Prints every problem and exits 1; exits 0 when there is none. Standard library only.
"""

from __future__ import annotations

import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPTS = os.path.join(ROOT, "lessons", "scripts")

ARTS = ("noh", "kabuki", "bunraku")
CHAPTERS = [f"data-{art}{n}" for art in ARTS for n in range(1, 6)]
INTROS = ["dataintro", "dataintro2"]
MODULES = CHAPTERS + INTROS

TEXTS = ["text", "texten", "answer", "wrong1", "wrong2", "answeren", "wrong1en", "wrong2en"]
ANSWERS = ["answer", "wrong1", "wrong2", "answeren", "wrong1en", "wrong2en"]


# --- writing: the balloon's layout --------------------------------------------------------

# Advance widths of Noto Sans CJK JP Bold, in 1/1000 em, for the printable ASCII characters;
# every other character the scripts use is one em wide.
_ASCII_ADVANCE = [int(w) for w in (
    "227,370,574,590,590,963,740,325,378,378,507,590,325,370,325,387,590,590,590,590,590,590,590,590,"
    "590,590,325,325,590,590,590,514,1007,641,681,656,714,615,585,717,757,330,568,686,578,853,749,770,"
    "667,770,682,624,625,748,619,915,627,580,613,378,387,378,590,567,626,591,644,527,644,581,372,597,"
    "640,304,306,604,315,964,641,626,644,644,436,495,421,637,576,863,562,574,511,378,296,378,590").split(",")]
NO_BREAK_BEFORE = set("、。，．・：；？！ー」』）］｝〉》】ゃゅょっぁぃぅぇぉゎャュョッァィゥェォヮヵヶ…‥々〜ゝゞヽヾ"
                      ",.!?:;)]}'\"%")
NO_BREAK_AFTER = set("「『（［｛〈《【([{")
BALLOON_WIDTHS = (640, 624)   # about the line box, a guide; tests/lessons/scriptLayout_test.cpp measures exactly
BALLOON_SIZE = 28
BALLOON_LINES = 3
ANSWER_WIDTH, ANSWER_SIZE, ANSWER_LINES = 600, 26, 2


def advance(ch: str, size: float) -> float:
    o = ord(ch)
    if 32 <= o < 127:
        return _ASCII_ADVANCE[o - 32] * size / 1000
    return float(size)


def width(s: str, size: float) -> float:
    return sum(advance(c, size) for c in s)


def _wide(ch: str) -> bool:
    return ord(ch) >= 0x2E80


def _breaks(para: str) -> list[int]:
    """Offsets where a line may end, as strict Japanese line breaking allows."""
    out = []
    for i in range(1, len(para)):
        a, b = para[i - 1], para[i]
        if a == " " and b != " ":
            out.append(i)
        elif b == " ":
            continue
        elif a == "-" and i >= 2 and para[i - 2].isalpha() and b.isalpha():
            out.append(i)
        elif (_wide(a) or _wide(b)) and b not in NO_BREAK_BEFORE and a not in NO_BREAK_AFTER:
            out.append(i)
    out.append(len(para))
    return out


def wrap(text: str, size: float, box: float) -> list[str]:
    lines = []
    for para in text.split("\n"):
        start = last = 0
        for b in _breaks(para):
            if width(para[start:b].rstrip(" "), size) <= box:
                last = b
                continue
            if last > start:
                lines.append(para[start:last].rstrip(" "))
                start = last
            # the next piece still may not fit: split it by characters
            while width(para[start:b].rstrip(" "), size) > box:
                cut = b
                while cut > start + 1 and width(para[start:cut], size) > box:
                    cut -= 1
                lines.append(para[start:cut])
                start = cut
            last = b
        lines.append(para[start:].rstrip(" "))
    return lines


# --- writing: readings of hard kanji --------------------------------------------------------

# The kanji of the six elementary-school grades (the 2020 list); any other kanji gets its
# reading in full-width parentheses the first time it appears in a chapter.
ELEMENTARY = set(
    "一丁七万三上下不世両並中丸主久乗九乱乳予争事二五井亡交京人仁今仏仕他付代令以仮仲件任休会伝似位低住佐体何余作使例供価便係"
    "保信修俳俵倉個倍候借値停健側備傷働像億優元兄兆先光児党入全八公六共兵具典内円冊再写冬冷処出刀分切刊列初判別利制刷券刻則前"
    "副割創劇力功加助努労効勇勉動務勝勢勤包化北区医十千午半卒協南単博印危卵厚原厳去参友反収取受口古句可台史右号司各合同名后向"
    "君否吸告周味呼命和品員唱商問善喜営器四回因団困囲図固国園土圧在地坂均垂型城域基埼堂報場塩境墓増士声売変夏夕外多夜夢大天太"
    "夫央失奈奏奮女好妹妻姉始委姿婦媛子字存孝季学孫宅宇守安完宗官宙定宝実客宣室宮害家容宿寄密富寒察寸寺対専射将尊導小少就尺局"
    "居届屋展属層山岐岡岩岸島崎川州巣工左差己巻市布希師席帯帰帳常幕干平年幸幹幼庁広序底店府度座庫庭康延建弁式弓引弟弱張強当形"
    "役往径待律後徒従得復徳心必志忘応忠快念思急性恩息悪悲情想意愛感態慣憲成我戦戸所手才打批承技投折担招拝拡拾持指挙捨授採探接"
    "推提揮損操支改放政故救敗教散敬数整敵文料断新方旅族旗日旧早明易昔星映春昨昭昼時晩景晴暑暖暗暮暴曜曲書最月有服朗望朝期木未"
    "末本札机材村束条来東松板林枚果枝染柱査栃栄校株根格案桜梅梨械棒森植検業極楽構様標模権横樹橋機欠次欲歌止正武歩歯歴死残段殺"
    "母毎毒比毛氏民気水氷永求池決汽沖河油治沿泉法波泣注泳洋洗活派流浅浴海消液深混清済減温測港湖湯満源準滋漁演漢潔潟潮激火灯灰"
    "災炭点無然焼照熊熟熱燃父片版牛牧物特犬犯状独率玉王班現球理生産用田由申男町画界畑留略番異疑病痛発登白百的皇皮皿益盛盟目直"
    "相省看県真眼着矢知短石砂研破確磁示礼社祖祝神票祭禁福私秋科秒秘移程税種穀積穴究空窓立章童競竹笑笛第筆等筋答策算管箱節築簡"
    "米粉精糖糸系紀約紅納純紙級素細終組経結給統絵絶絹続綿総緑線編練縄縦縮績織罪置署羊美群義羽翌習老考者耕耳聖聞職肉肥育肺胃背"
    "胸能脈脳腸腹臓臣臨自至興舌舎航船良色花芸芽若苦英茨茶草荷菜落葉著蒸蔵薬虫蚕血衆行術街衛衣表裁装裏補製複西要見規視覚覧親観"
    "角解言計討訓記訪設許訳証評詞試詩話誌認誕語誠誤説読課調談論諸講謝識警議護谷豆豊象貝負財貧貨責貯貴買貸費貿賀賃資賛賞質赤走"
    "起足路身車軍転軽輪輸辞農辺近返述迷追退送逆通速造連週進遊運過道達遠適選遺郡部郵郷都配酒酸里重野量金針鉄鉱銀銅銭鋼録鏡長門"
    "閉開間関閣阜阪防降限陛院除陸険陽隊階際障集雑難雨雪雲電青静非面革音頂順預領頭題額顔願類風飛食飯飲飼養館首香馬駅験骨高魚鳥"
    "鳴鹿麦黄黒鼻")
KANJI = re.compile(r"[\u3400-\u9fff々〆ヶ]")
READING = re.compile(r"（([ぁ-ゖァ-ヺー・]+)）")


def reading_terms(text: str) -> list[str]:
    """The kanji runs that a reading in parentheses gives: those among the characters right
    before it that the reading can cover."""
    out = []
    for m in READING.finditer(text):
        start = m.start()
        i = start
        while i > 0 and re.match(r"[\u3400-\u9fff々〆ヶぁ-ゖァ-ヺー]", text[i - 1]):
            i -= 1
        window = text[max(i, start - len(m.group(1))):start]
        for run in re.findall(r"[\u3400-\u9fff々〆ヶ]+", window):
            # a read compound also reads its own shorter compounds (狂言方 gives 狂言)
            out += [run] + [run[a:b] for a in range(len(run)) for b in range(a + 2, len(run) + 1)]
    return out


def unread_kanji(text: str, known: set[str]) -> list[str]:
    """Hard kanji of text that no known term covers; known grows by the text's own readings."""
    known.update(reading_terms(text))
    covered = [False] * len(text)
    for term in known:
        for m in re.finditer(re.escape(term), text):
            for k in range(m.start(), m.end()):
                covered[k] = True
    return [c for k, c in enumerate(text) if KANJI.match(c) and c not in ELEMENTARY and c != "々"
            and not covered[k]]


# --- the key terms of an answer ---------------------------------------------------------------

_WORD = re.compile(r"[A-Za-z][A-Za-z'-]*|[0-9]+")
_STOP = set("a an the of and or to by in on at for from with his her its their is are be it as into one".split())


def _unread(s: str) -> str:
    """The text without its readings in parentheses."""
    return re.sub(r"（[^）]*）", "", s)


def _stem(word: str) -> str:
    """A crude stem, so that 'takes' meets 'take' and 'chants' 'chant'."""
    w = re.sub(r"'s$", "", word.lower()).strip("'")
    for suffix in ("ing", "ed", "es", "s", "e"):
        if len(w) > len(suffix) + 2 and w.endswith(suffix):
            return w[:-len(suffix)]
    return w


def japanese_terms(answer: str) -> list[str]:
    """The runs of kanji, of katakana and of digits of an answer, readings left out."""
    return re.findall(r"[\u4e00-\u9fff々]+|[ァ-ヺー]{2,}|[0-9]+", _unread(answer))


def english_terms(answer: str) -> list[str]:
    """The stems of an answer's words, the small ones left out."""
    return [_stem(w) for w in _WORD.findall(answer) if w.lower() not in _STOP]


# --- the checks ------------------------------------------------------------------------------


class Checker:
    def __init__(self) -> None:
        self.errors: list[str] = []

    def err(self, where: str, msg: str) -> None:
        self.errors.append(f"{where}: {msg}")

    def load(self, module: str):
        path = os.path.join(SCRIPTS, module + ".json")
        try:
            with open(path, encoding="utf-8") as f:
                return json.load(f)
        except (OSError, ValueError) as e:
            self.err(module, f"cannot load: {e}")
            return None

    def shape(self, r: dict) -> str | None:
        keys = set(r)
        if "text" in keys:
            if keys == {"hero", "text", "texten"}:
                return "line"
            if keys == {"hero", "text", "texten"} | set(ANSWERS):
                return "question"
            return None
        if keys <= {"position", "time"} and keys == {"position", "time"}:
            return "camera"
        if "hero" in keys and "goTo" in keys and "time" in keys:
            if keys <= {"hero", "goTo", "time", "animation", "facing", "skin", "maku", "slot", "item"}:
                return "walk"
            return None
        if "hero" in keys and "time" in keys and "goTo" not in keys:
            if keys <= {"hero", "time", "animation", "facing", "item", "slot", "playsound"}:
                return "pose"
        return None

    def check_text(self, where: str, key: str, s: str) -> None:
        japanese = not key.endswith("en")
        answer = key not in ("text", "texten")
        size, lines = (ANSWER_SIZE, ANSWER_LINES) if answer else (BALLOON_SIZE, BALLOON_LINES)
        boxes = (ANSWER_WIDTH,) if answer else BALLOON_WIDTHS
        for box in boxes:
            wrapped = wrap(s, size, box)
            if len(wrapped) > lines:
                self.err(where, f"{key} takes {len(wrapped)} lines at width {box}: {s!r}")
                break
        if s != s.strip() or "  " in s:
            self.err(where, f"{key} has stray spaces")
        if japanese:
            if re.search(r"[ ?!]", s):
                self.err(where, f"{key}: no ASCII space, '?' or '!' in Japanese: {s!r}")
            if "..." in s:
                self.err(where, f"{key}: Japanese uses '…'")
            if not re.search(r"[ぁ-ゖァ-ヺ\u4e00-\u9fff…]", s):
                self.err(where, f"{key} is not Japanese: {s!r}")
        else:
            if re.search(r"[\u3000-\u30ff\u4e00-\u9fff\uff00-\uffef]", s):
                self.err(where, f"{key}: Japanese characters in English: {s!r}")
            if re.search(r"[āīūēōĀĪŪĒŌâîûêô]", s):
                self.err(where, f"{key}: no macrons: {s!r}")
            if "…" in s:
                self.err(where, f"{key}: English uses '...'")

    def check_writing(self, module: str, data: dict) -> None:
        known: set[str] = set()
        for i, r in enumerate(data["normalFrames"]["lf"], 1):
            if isinstance(r, dict) and isinstance(r.get("text"), str):
                where = f"{module} lf #{i}"
                for k in ("text", "texten"):
                    if isinstance(r.get(k), str):
                        self.check_text(where, k, r[k])
                hard = unread_kanji(r["text"], known)
                if hard:
                    self.err(where, f"kanji without a reading: {''.join(hard)} in {r['text']!r}")
        if "quizFrames" not in data:
            return
        for i, r in enumerate(data["quizFrames"]["qf"], 1):
            if not (isinstance(r, dict) and self.shape(r) == "question"
                    and all(isinstance(r[k], str) for k in TEXTS)):
                continue
            where = f"{module} qf #{i}"
            for k in TEXTS:
                self.check_text(where, k, r[k])
            question_terms: set[str] = set()
            hard = unread_kanji(r["text"], question_terms)
            for k in ("answer", "wrong1", "wrong2"):
                hard += unread_kanji(r[k], set(question_terms))
            if hard:
                self.err(where, f"kanji without a reading: {''.join(hard)}")
        rw = data["normalFrames"]["rewards"]
        qr = data["quizFrames"]["rewards"]
        for k, s in (("title", rw.get("title")), ("itemName", qr.get("itemName")), ("goodJp", qr.get("goodJp")),
                     ("okJp", qr.get("okJp")), ("badJp", qr.get("badJp"))):
            hard = unread_kanji(s, set()) if isinstance(s, str) else []
            if hard:
                self.err(f"{module} rewards {k}", f"kanji without a reading: {''.join(hard)}")
        for k in ("goodJp", "okJp", "badJp"):
            if isinstance(qr.get(k), str):
                self.check_text(f"{module} quiz rewards", "text", qr[k])
        for k in ("goodEn", "okEn", "badEn"):
            if isinstance(qr.get(k), str):
                self.check_text(f"{module} quiz rewards", "texten", qr[k])

    def check_taught(self, where: str, q: dict, lf: list, rec_no: int) -> None:
        """The right answer's key terms stand in the lesson line that the review table names
        (or the line before it, where a sentence runs over two balloons), in both languages."""
        lines = [r for r in lf[max(0, rec_no - 2):rec_no] if isinstance(r, dict) and "text" in r]
        jp = "".join(_unread(str(r["text"])) for r in lines)
        en = {_stem(w) for r in lines for w in _WORD.findall(str(r["texten"]))}
        missing = [t for t in japanese_terms(str(q["answer"])) if t not in jp]
        missing += [t for t in english_terms(str(q["answeren"])) if t not in en]
        if missing:
            self.err(where, f"the answer's terms {missing} are not in the line that teaches it")

    def check_review(self, loaded: dict) -> None:
        path = os.path.join(SCRIPTS, "README.md")
        try:
            text = open(path, encoding="utf-8").read()
        except OSError:
            self.err("README.md", "missing")
            return
        rows = {}
        for m in re.finditer(r"^\| *(data-\w+) *\| *(\d+) *\|(.*)\| *(data-\w+) lf #(\d+) *\|\s*$", text, re.M):
            rows[(m.group(1), int(m.group(2)))] = (m.group(3), m.group(4), int(m.group(5)))
        for module in CHAPTERS:
            data = loaded.get(module)
            if not data:
                continue
            qs = [r for r in data["quizFrames"]["qf"] if isinstance(r, dict) and self.shape(r) == "question"]
            for n, q in enumerate(qs, 1):
                row = rows.get((module, n))
                where = f"README.md {module} question {n}"
                if row is None:
                    self.err(where, "has no row in the review table")
                    continue
                answer, lesson, rec_no = row
                if str(q["answeren"]).replace("\n", " ") not in answer:
                    self.err(where, f"the row names another answer than {q['answeren']!r}")
                lf = data["normalFrames"]["lf"]
                if lesson != module or not 1 <= rec_no <= len(lf) or not isinstance(lf[rec_no - 1], dict) \
                        or "text" not in lf[rec_no - 1]:
                    self.err(where, f"{lesson} lf #{rec_no} is not a line of the chapter's own lesson")
                    continue
                self.check_taught(where, q, lf, rec_no)

    def check_questions(self, module: str, qf: list) -> None:
        for i, r in enumerate(qf, 1):
            if not isinstance(r, dict) or self.shape(r) != "question" or not all(isinstance(r[k], str) for k in TEXTS):
                continue
            where = f"{module} qf #{i}"
            if not r["text"].endswith("…") or not r["texten"].endswith("..."):
                self.err(where, "a question ends in an ellipsis ('…' and '...')")
            if module == "data-noh1" and "\n" not in r["texten"]:
                self.err(where, "the English questions of Noh 1 carry line breaks")
            for a in ANSWERS:
                if r[a].endswith(("…", "...", "。", ".")):
                    self.err(where, f"{a} completes the sentence without closing it")
            if len({r["answer"], r["wrong1"], r["wrong2"]}) < 3 or len({r["answeren"], r["wrong1en"], r["wrong2en"]}) < 3:
                self.err(where, "the three choices differ")

    def run(self) -> int:
        loaded = {}
        for module in MODULES:
            data = self.load(module)
            if not isinstance(data, dict) or not isinstance(data.get("normalFrames"), dict):
                continue
            loaded[module] = data
            if module not in INTROS:
                self.check_questions(module, data["quizFrames"]["qf"])
            self.check_writing(module, data)
        self.check_review(loaded)
        for e in self.errors:
            print(e)
        print(f"{len(loaded)} of {len(MODULES)} modules checked, {len(self.errors)} problems")
        return 1 if self.errors else 0


if __name__ == "__main__":
    sys.exit(Checker().run())
