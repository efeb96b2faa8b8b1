#include "platform/utf8/Utf8.h"

#include <gtest/gtest.h>

namespace u = pf::utf8;

namespace {

const std::string kMixed = "能Noh 歌舞伎 Kabuki、文楽!";  // 19 characters

TEST(Utf8, LengthCountsCharactersNotBytes) {
  EXPECT_EQ(u::len(""), 0u);
  EXPECT_EQ(u::len("abc"), 3u);
  EXPECT_EQ(u::len("みれるかぽん"), 6u);
  EXPECT_EQ(u::len(kMixed), 19u);
  EXPECT_EQ(u::len("😀x"), 2u);  // four-byte sequence
}

TEST(Utf8, SubstringOfMixedJapaneseAndEnglish) {
  const struct {
    int64_t i;
    std::optional<int64_t> j;
    const char* want;
  } cases[] = {
      {1, 1, "能"},
      {2, 4, "Noh"},
      {6, 8, "歌舞伎"},
      {5, 15, " 歌舞伎 Kabuki"},
      {16, std::nullopt, "、文楽!"},
      {-3, std::nullopt, "文楽!"},
      {-3, -2, "文楽"},
      {1, -1, "能Noh 歌舞伎 Kabuki、文楽!"},
      {0, 3, "能No"},      // below 1 is 1
      {-100, 2, "能N"},    // far before the start is the start
      {17, 100, "文楽!"},  // past the end is the end
      {5, 4, ""},          // i > j
      {20, 25, ""},        // wholly past the end
      {3, 0, ""},
      {1, -100, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.i << ".." << (c.j ? std::to_string(*c.j) : "end"));
    EXPECT_EQ(u::sub(kMixed, c.i, c.j), c.want);
  }
}

TEST(Utf8, TruncatingALabelKeepsWholeCharacters) {
  // How a label cut to n characters is made: the first n and an ellipsis.
  const std::string title = "小面かみガチャ mask";
  EXPECT_EQ(u::sub(title, 1, 5) + "…", "小面かみガ…");
  EXPECT_EQ(u::len(u::sub(title, 1, 5) + "…"), 6u);
}

TEST(Utf8, IllFormedBytesReadAsReplacementCharacters) {
  const struct {
    std::string bytes;
    std::u32string want;
  } cases[] = {
      {"a\x80"
       "b",
       U"a\uFFFDb"},                                      // stray continuation byte
      {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // overlong '/': two faults
      {"\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},            // overlong three-byte form
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // surrogate D800
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\xE3\x81", U"\uFFFD"},                            // truncated at the end: one fault
      {"\xE3\x81"
       "a",
       U"\uFFFDa"},  // truncated before ASCII
      {"\xF0\x9F\x98"
       "\xE3\x81\x82",
       U"\uFFFD\u3042"},  // cut emoji then あ
      {"\xFF\xFE", U"\uFFFD\uFFFD"},
      {std::string("a\0b", 3), std::u32string(U"a\0b", 3)},  // NUL is a character
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(u::decode(c.bytes), c.want);
    EXPECT_EQ(u::len(c.bytes), c.want.size());
    EXPECT_EQ(u::sanitize(c.bytes), u::encode(c.want));
    EXPECT_TRUE(u::valid(u::sanitize(c.bytes)));
    EXPECT_EQ(u::valid(c.bytes), c.want.find(u::kReplacement) == std::u32string::npos);
  }
  // Substrings of ill-formed text are well-formed and count the faults as characters.
  EXPECT_EQ(u::sub("能\xFFNoh", 2, 3), "\xEF\xBF\xBDN");
}

TEST(Utf8, EncodeRoundTripsAndRefusesNonScalarValues) {
  EXPECT_EQ(u::encode(u::decode(kMixed)), kMixed);
  EXPECT_EQ(u::encode(U"\U0001F600"), "\xF0\x9F\x98\x80");
  EXPECT_EQ(u::encode(std::u32string{char32_t(0xD800), char32_t(0x110000)}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
