"""The theatres of the venue map: where Noh, Kabuki and Bunraku can be seen.

Names, addresses, coordinates and notes follow the checked venue list of the content brief.
What the brief marks unverified stays out: a postcode it doubts is left off the address, and
a venue whose own web address it could not confirm links to a web search for its name
instead (a page that always leads to the venue's current site). Notes on venues that are
closed or closing are written as dated facts ("reported in August 2025 to close in May
2026"), so they stay true as time passes.

Japanese texts give the reading of a hard word in full-width parentheses the first time it
appears in that text.
"""

from __future__ import annotations

from dataclasses import dataclass
from urllib.parse import quote, quote_plus

MAP_SERVICE = "https://www.google.com/maps/search/?api=1&query="
SEARCH = "https://google.com/search?q="


@dataclass(frozen=True)
class Venue:
    marker: str        # "nb1", "kb3", ...: the category prefix and its number
    namejp: str        # shown as the sheet's title in Japanese (with readings)
    nameen: str
    plain: str         # the name as the venue writes it, for the map-service search
    descjp: str
    descen: str
    addrjp: str
    addren: str
    lat: float
    lon: float
    inset: str         # the inset map it stands on ("" for the big map itself)
    site: str = ""     # its own https address, when confirmed
    search: str = ""   # words for the web search used when it has none

    @property
    def art(self) -> str:
        return {"nb": "noh", "kb": "kabuki", "bb": "bunraku"}[self.marker[:2]]

    @property
    def gmaps(self) -> str:
        """The venue's place on a map service, found by its name and address."""
        address = self.addrjp
        if address.startswith("〒"):
            address = address.split(" ", 1)[1]
        return MAP_SERVICE + quote(f"{self.plain} {address}", safe="")

    @property
    def link(self) -> str:
        return self.site or SEARCH + quote_plus(self.search)


VENUES: list[Venue] = [
    # --- Noh -----------------------------------------------------------------------------
    Venue("nb1", "国立能楽堂（こくりつのうがくどう）", "National Noh Theatre", "国立能楽堂",
          "国の能楽（のうがく）の劇場。1983年に開場し、客席は591席。",
          "The national theatre of nohgaku, opened in 1983, with 591 seats.",
          "〒151-0051 東京都渋谷区千駄ヶ谷4-18-1", "4-18-1 Sendagaya, Shibuya-ku, Tokyo 151-0051",
          35.6803, 139.7081, "tokyo", site="https://www.ntj.jac.go.jp/nou.html"),
    Venue("nb2", "観世能楽堂（かんぜのうがくどう）", "Kanze Noh Theatre", "観世能楽堂",
          "観世流（かんぜりゅう）の本拠地。2017年、銀座の商業施設GINZA SIXの中で再開した。約480席。",
          "Home of the Kanze school. It reopened in 2017 inside GINZA SIX, a shopping complex in Ginza, "
          "and seats about 480.",
          "〒104-0061 東京都中央区銀座6-10-1 GINZA SIX 地下3階",
          "GINZA SIX B3F, 6-10-1 Ginza, Chuo-ku, Tokyo 104-0061",
          35.6697, 139.7640, "ginza", site="https://kanze.net/"),
    Venue("nb3", "宝生能楽堂（ほうしょうのうがくどう）", "Hosho Noh Theatre", "宝生能楽堂",
          "宝生流（ほうしょうりゅう）の本拠地。今の建物は1978年にでき、約490席。",
          "Home of the Hosho school. The present building dates from 1978 and seats about 490.",
          "〒113-0033 東京都文京区本郷1-5-9", "1-5-9 Hongo, Bunkyo-ku, Tokyo 113-0033",
          35.7034, 139.7561, "tokyo", site="https://www.hosho.or.jp/"),
    Venue("nb4", "セルリアンタワー能楽堂（のうがくどう）", "Cerulean Tower Noh Theatre", "セルリアンタワー能楽堂",
          "渋谷のホテル、セルリアンタワーの地下にある能舞台（のうぶたい）。2001年に開場し、約200席。"
          "ひとつの流派にかぎらず公演がひらかれる。",
          "A Noh stage under the Cerulean Tower hotel in Shibuya, opened in 2001 with about 200 seats. "
          "It is not tied to any one school.",
          "東京都渋谷区桜丘町26-1 セルリアンタワー地下2階",
          "B2F Cerulean Tower, 26-1 Sakuragaoka-cho, Shibuya-ku, Tokyo",
          35.6565, 139.6990, "tokyo", site="https://www.ceruleantower-noh.com/"),
    Venue("nb5", "金剛能楽堂（こんごうのうがくどう）", "Kongo Noh Theatre", "金剛能楽堂",
          "2003年、京都御苑（きょうとぎょえん）の向かいに開場。金剛流（こんごうりゅう）は、"
          "京都に本拠をおくただひとつのシテ方の宗家（そうけ）。",
          "Opened in 2003 across from the Kyoto Imperial Palace park. The Kongo school is the only "
          "head family of shite actors based in Kyoto.",
          "京都市上京区烏丸通中立売上ル龍前町590",
          "590 Tatsumae-cho, Karasuma-dori Nakadachiuri-agaru, Kamigyo-ku, Kyoto",
          35.0285, 135.7594, "kyoto", search="Kongo Nohgakudo"),
    Venue("nb6", "大槻能楽堂（おおつきのうがくどう）", "Otsuki Noh Theatre", "大槻能楽堂",
          "1935年に創設された民間の能楽堂（のうがくどう）。約500席。",
          "A private Noh theatre founded in 1935, with about 500 seats.",
          "〒540-0005 大阪市中央区上町A-7", "A-7 Uemachi, Chuo-ku, Osaka 540-0005",
          34.6797, 135.5230, "osaka", site="https://www.noh-kyogen.com/"),
    Venue("nb7", "名古屋能楽堂（なごやのうがくどう）", "Nagoya Noh Theatre", "名古屋能楽堂",
          "1997年、名古屋城の近くに開場した市の能楽堂で、630席。舞台のうしろの松をえがいた鏡板（かがみいた）が"
          "2枚あり、1年ごとにかけかえる。",
          "The city's Noh theatre, opened in 1997 near Nagoya Castle, with 630 seats. It has two "
          "painted pine boards for the back of the stage and uses them in alternate years.",
          "〒460-0001 愛知県名古屋市中区三の丸1-1-1", "1-1-1 Sannomaru, Naka-ku, Nagoya, Aichi 460-0001",
          35.1824, 136.8965, "nagoya", search="Nagoya Nohgakudo"),
    # --- Kabuki --------------------------------------------------------------------------
    Venue("kb1", "歌舞伎座（かぶきざ）", "Kabuki-za", "歌舞伎座",
          "歌舞伎（かぶき）を代表する劇場。今の建物は隈研吾（くまけんご）の設計で、2013年4月に開場した。",
          "Kabuki's flagship theatre. The present building, designed by Kengo Kuma, opened in April 2013.",
          "〒104-0061 東京都中央区銀座4-12-15", "4-12-15 Ginza, Chuo-ku, Tokyo 104-0061",
          35.6694, 139.7679, "ginza", site="https://www.kabukiweb.net/"),
    Venue("kb2", "新橋演舞場（しんばしえんぶじょう）", "Shinbashi Enbujo", "新橋演舞場",
          "1925年に開場した約1400席の劇場。歌舞伎（かぶき）のほか、さまざまな芝居を上演する。",
          "Opened in 1925, with about 1,400 seats. It stages Kabuki and many other plays.",
          "〒104-0061 東京都中央区銀座6-18-2", "6-18-2 Ginza, Chuo-ku, Tokyo 104-0061",
          35.6672, 139.7689, "ginza", site="https://www.shochiku.co.jp/play/theater/enbujyo/"),
    Venue("kb3", "南座（みなみざ）", "Minamiza", "南座",
          "今の建物は1929年のもの。この地の芝居小屋（しばいごや）の歴史は1600年代のはじめにさかのぼる。"
          "そばの鴨川（かもがわ）の河原は、出雲阿国（いずものおくに）がおどったといわれる場所。",
          "The building dates from 1929, on a site whose theatre history goes back to the early 1600s, "
          "by the Kamo River, where Okuni is said to have danced.",
          "〒605-0075 京都市東山区四条通大和大路西入中之町198",
          "198 Nakanocho, Shijo-dori Yamatooji Nishi-iru, Higashiyama-ku, Kyoto 605-0075",
          35.0037, 135.7722, "kyoto", search="Minamiza Kyoto"),
    Venue("kb4", "大阪松竹座（おおさかしょうちくざ）", "Osaka Shochikuza", "大阪松竹座",
          "道頓堀（どうとんぼり）にある劇場。道頓堀は、むかし竹本座（たけもとざ）などの芝居小屋がならんだ通り。"
          "2025年8月の報道で、2026年5月に閉館する予定と伝えられた。",
          "A theatre on Dotonbori, once a street of playhouses such as the Takemoto-za. News reports in "
          "August 2025 said it would close in May 2026.",
          "大阪市中央区道頓堀1-9-19", "1-9-19 Dotonbori, Chuo-ku, Osaka",
          34.6688, 135.5013, "osaka", search="Osaka Shochikuza"),
    Venue("kb5", "御園座（みそのざ）", "Misonoza", "御園座",
          "名古屋の栄（さかえ）にある劇場。建てかえられ、2018年4月に新しい劇場として開場した。",
          "Nagoya's theatre in Sakae. It was rebuilt and reopened in April 2018.",
          "名古屋市中区栄1-6-14", "1-6-14 Sakae, Naka-ku, Nagoya",
          35.1673, 136.8969, "nagoya", search="Misonoza Nagoya"),
    Venue("kb6", "博多座（はかたざ）", "Hakataza", "博多座",
          "1999年に開場した福岡の劇場。2025年の時点では、2029年6月ごろから2030年9月ごろまで、"
          "改修のため休館する計画とされていた。",
          "Fukuoka's theatre, opened in 1999. As of 2025, a closure for renovation was planned from "
          "about June 2029 to about September 2030.",
          "〒812-8615 福岡市博多区下川端町2-1", "2-1 Shimokawabata-machi, Hakata-ku, Fukuoka 812-8615",
          33.5950, 130.4060, "", search="Hakataza"),
    Venue("kb7", "金丸座（かなまるざ）", "Kanamaruza (Old Konpira Grand Theatre)",
          "旧金毘羅大芝居（金丸座）",
          "正式名は旧金毘羅大芝居（きゅうこんぴらおおしばい）。1835年に建てられ、今に残る日本でいちばん古い芝居小屋（しばいごや）。"
          "すっぽんなど人の力で動かす舞台のしかけがある。耐震工事は2022年に終わった。歌舞伎はおもに春の公演で上演される。",
          "Known as Kanamaruza: Japan's oldest surviving playhouse, built in 1835, with hand-worked stage "
          "machinery such as its suppon trap. Seismic work was finished in 2022. Kabuki plays here mainly "
          "in its spring festival.",
          "〒766-0001 香川県仲多度郡琴平町乙1241", "1241 Otsu, Kotohira-cho, Nakatado-gun, Kagawa 766-0001",
          34.187, 133.819, "", search="Kanamaruza"),
    Venue("kb8", "国立劇場（こくりつげきじょう）", "National Theatre", "国立劇場",
          "2023年10月末から建てかえのため閉場。再開場は2029年秋の予定だったが、2022年と2023年の入札が"
          "うまくいかず、2025年9月の計画では2033年度をめざすとされ、2025年12月には引きわたしが"
          "2036年ごろになるかもしれないと報じられた。建てかえ中、歌舞伎と文楽はほかの劇場で上演されている。",
          "Closed since the end of October 2023 for rebuilding. Reopening was first set for autumn 2029; "
          "after tenders failed in 2022 and 2023, a plan of September 2025 aimed at fiscal 2033, and "
          "reports in December 2025 said the handover might slip to around 2036. During the rebuilding, "
          "its Kabuki and Bunraku are staged in other halls.",
          "〒102-8656 東京都千代田区隼町4-1", "4-1 Hayabusa-cho, Chiyoda-ku, Tokyo 102-8656",
          35.6814, 139.7431, "tokyo", site="https://www.ntj.jac.go.jp/kokuritsu.html"),
    # --- Bunraku -------------------------------------------------------------------------
    Venue("bb1", "国立文楽劇場（こくりつぶんらくげきじょう）", "National Bunraku Theatre", "国立文楽劇場",
          "文楽（ぶんらく）の本拠地。1984年に開場し、設計は黒川紀章（くろかわきしょう）。753席。",
          "The home of Bunraku, opened in 1984 to a design by Kisho Kurokawa, with 753 seats.",
          "〒542-0073 大阪市中央区日本橋1-12-10", "1-12-10 Nipponbashi, Chuo-ku, Osaka 542-0073",
          34.6665, 135.5060, "osaka", site="https://www.ntj.jac.go.jp/bunraku.html"),
    Venue("bb2", "シアター1010（せんじゅ）", "Theatre 1010", "シアター1010",
          "正式名は足立区文化芸術劇場（あだちくぶんかげいじゅつげきじょう）。国立劇場の建てかえ中、"
          "2023年12月から東京での文楽（ぶんらく）公演のおもな会場になっている。",
          "Adachi Ward's theatre in Senju. Since December 2023 it has been the main Tokyo venue for "
          "Bunraku while the National Theatre is rebuilt.",
          "〒120-0034 東京都足立区千住3-92 千住ミルディスI番館10-11階",
          "10-11F Senju Mildis Bldg 1, 3-92 Senju, Adachi-ku, Tokyo 120-0034",
          35.749, 139.803, "tokyo", search="Theatre 1010"),
    Venue("bb3", "内子座（うちこざ）", "Uchiko-za", "内子座",
          "1916年に建てられた木造の芝居小屋（しばいごや）で、文楽（ぶんらく）の巡業公演もひらかれる。"
          "2025年末の時点で、数年がかりの保存修理のため休館していた。",
          "A wooden playhouse built in 1916 that hosts Bunraku tours. As of late 2025 it was closed for a "
          "preservation repair lasting several years.",
          "愛媛県喜多郡内子町内子2102", "2102 Uchiko, Uchiko-cho, Kita-gun, Ehime",
          33.548, 132.660, "", site="https://www.town.uchiko.ehime.jp/site/uchikoza/"),
    Venue("bb4", "淡路人形座（あわじにんぎょうざ）", "Awaji Ningyoza", "淡路人形座",
          "島に伝わる人形芝居、淡路人形浄瑠璃（あわじにんぎょうじょうるり）を毎日上演している。"
          "文楽をはじめた人とゆかりがあるが、文楽そのものではない。",
          "Daily shows of Awaji ningyo joruri, the island's own puppet theatre. It is linked to the "
          "founder of Bunraku but is not Bunraku itself.",
          "兵庫県南あわじ市福良甲1528-1", "1528-1 Fukura-ko, Minamiawaji, Hyogo",
          34.255, 134.718, "", site="https://awajiningyoza.com/"),
]


def by_marker() -> dict[str, Venue]:
    return {v.marker: v for v in VENUES}
