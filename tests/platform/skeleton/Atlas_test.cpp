/*
 * Checks the parser that turns atlas text into pages and regions. Each test hands parseAtlas a
 * text and a file name, and gets back either an atlas or an error message. Two constants hold much
 * the same atlas in the older and the newer layout, so one set of expectations can run over both.
 * The other tests cover several pages, frame indices, malformed texts and stray line endings.
 * Nothing is read from disk: the file name only labels results and messages.
 */
#include <gtest/gtest.h>

#include "platform/skeleton/Atlas.h"

namespace {

using pf::skeleton::parseAtlas;

// As older packers write it: a leading blank line, two-space indents, every field in order.
constexpr const char* kOlder = R"(
page1.png
size: 128,64
format: RGBA8888
filter: Linear,Linear
repeat: none
head
  rotate: false
  xy: 2, 4
  size: 30, 20
  orig: 32, 24
  offset: 1, 3
  index: -1
leg
  rotate: true
  xy: 40, 2
  size: 10, 50
  split: 1, 1, 1, 1
  pad: 0, 0, 0, 0
  orig: 10, 50
  offset: 0, 0
  index: -1
blink
  rotate: false
  xy: 60, 2
  size: 8, 8
  orig: 8, 8
  offset: 0, 0
  index: 2

page2.png
size: 32,32
format: RGBA8888
filter: Nearest,Nearest
repeat: xy
mouth
  rotate: false
  xy: 0, 0
  size: 16, 8
  orig: 16, 8
  offset: 0, 0
  index: -1
)";

// As newer packers write it: tabs, defaults left out, bounds/offsets, rotate in degrees.
constexpr const char* kNewer =
    "page1.png\n"
    "\tsize: 128, 64\n"
    "\tfilter: Linear, Linear\n"
    "\tpma: true\n"
    "\tscale: 0.5\n"
    "head\n"
    "\tbounds: 2, 4, 30, 20\n"
    "\toffsets: 1, 3, 32, 24\n"
    "leg\n"
    "\tbounds:40,2,10,50\n"
    "\trotate: 90\n"
    "\tsomeFutureKey: 7\n";

// Runs the same checks on both atlases, so a difference in how one layout is read shows up as a
// failure under that atlas's file name. Only head and leg are compared, since the newer text has
// no other regions. Its someFutureKey line also shows that an unknown key is skipped instead of
// refused.
TEST(Atlas, BothLayoutsGiveTheSameRegions) {
  auto older = parseAtlas(kOlder, "older.atlas");
  auto newer = parseAtlas(kNewer, "newer.atlas");
  ASSERT_TRUE(older) << older.error();
  ASSERT_TRUE(newer) << newer.error();
  for (const auto* atlas : {&older.value(), &newer.value()}) {
    SCOPED_TRACE(atlas->fileName);
    const auto* head = atlas->findRegion("head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->page, 0);
    EXPECT_EQ(head->x, 2);
    EXPECT_EQ(head->y, 4);
    EXPECT_EQ(head->width, 30);
    EXPECT_EQ(head->height, 20);
    // The newer layout packs these into one line: "offsets: 1, 3, 32, 24" is offset x, offset y,
    // original width, original height.
    EXPECT_EQ(head->originalWidth, 32);
    EXPECT_EQ(head->originalHeight, 24);
    EXPECT_EQ(head->offsetX, 1);
    EXPECT_EQ(head->offsetY, 3);
    EXPECT_FALSE(head->rotate);
    const auto* leg = atlas->findRegion("leg");
    ASSERT_NE(leg, nullptr);
    EXPECT_TRUE(leg->rotate);
    EXPECT_EQ(leg->pageWidth(), 50);  // a rotated region lies on its side
    EXPECT_EQ(leg->pageHeight(), 10);
    EXPECT_EQ(leg->originalWidth, 10);  // offsets default to the packed size
    EXPECT_EQ(leg->originalHeight, 50);
    EXPECT_EQ(atlas->pages[0].file, "page1.png");
    EXPECT_EQ(atlas->pages[0].width, 128);
    EXPECT_EQ(atlas->pages[0].height, 64);
  }
  // The older text has no pma line, so false here is the default.
  EXPECT_FALSE(older->pages[0].pma);
  EXPECT_TRUE(newer->pages[0].pma);
}

TEST(Atlas, PagesAndFrameIndices) {
  auto a = parseAtlas(kOlder, "older.atlas");
  ASSERT_TRUE(a) << a.error();
  ASSERT_EQ(a->pages.size(), 2u);
  EXPECT_EQ(a->pages[1].file, "page2.png");
  const auto* mouth = a->findRegion("mouth");
  ASSERT_NE(mouth, nullptr);
  EXPECT_EQ(mouth->page, 1);
  // blink is stored with index 2, so asking for 3 must find nothing, although the name matches.
  EXPECT_NE(a->findRegion("blink", 2), nullptr);
  EXPECT_EQ(a->findRegion("blink", 3), nullptr);
  EXPECT_EQ(a->findRegion("nothing"), nullptr);
}

TEST(Atlas, MalformedInputIsAnErrorNamingFileAndLine) {
  struct Case {
    const char* text;
    const char* expected;  // part of the message
  };
  // The second "outside" case depends on the turn: at x = 60 a region 2 wide would end at 62 and
  // fit the 64 wide page, but turned it is 8 wide and ends at 68.
  const Case cases[] = {
      {"", "no pages"},
      {"\n\n\n", "no pages"},
      {"size: 10, 10\n", "expected the image file name"},
      {"p.png\nsize: 64, 64\nr\n  rotate: 180\n  xy: 0, 0\n  size: 4, 4\n", "rotate 180"},
      {"p.png\nsize: 64, 64\nr\n  xy: 0, x\n  size: 4, 4\n", "bad value"},
      {"p.png\nsize: 64, 64\nr\n  bounds: 0, 0, 4\n", "needs 4 values"},
      {"p.png\nsize: 64, 64\nr\n  xy: 60, 0\n  size: 8, 8\n", "lies outside its page"},
      {"p.png\nsize: 64, 64\nr\n  rotate: true\n  xy: 60, 0\n  size: 2, 8\n", "lies outside its page"},
      {"p.png\nsize: 64, 64\nr\n  xy: 0, 0\n  size: -4, 4\n", "bad value"},
      {"p.png\nsize: 0, 64\n", "bad value"},
      {"p.png\nsize: 64, 64\nr\n  xy: 0, 0\n  size: 8, 8\n  orig: 4, 4\n", "exceed the original size"},
      {"p.png\nsize: 64, 64\nr\n  xy: 99999999999, 0\n", "bad value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto a = parseAtlas(c.text, "bad.atlas");
    // A text that parses by mistake ends the whole test here, because there would be no message to
    // look into.
    ASSERT_FALSE(a);
    EXPECT_NE(a.error().find("bad.atlas"), std::string::npos) << a.error();
    EXPECT_NE(a.error().find(c.expected), std::string::npos) << a.error();
  }
}

TEST(Atlas, CarriageReturnsAndExtraBlankLinesAreHarmless) {
  // A carriage return left on a line would end up in the names, giving "r\r" instead of "r", and
  // the blank lines at the end must not start another page.
  auto a = parseAtlas("\r\n\r\np.png\r\nsize: 16,16\r\nr\r\n  xy: 1, 2\r\n  size: 3, 4\r\n\r\n\r\n", "crlf.atlas");
  ASSERT_TRUE(a) << a.error();
  ASSERT_EQ(a->regions.size(), 1u);
  EXPECT_EQ(a->pages[0].file, "p.png");
  EXPECT_EQ(a->regions[0].name, "r");
  EXPECT_EQ(a->regions[0].height, 4);
}

}  // namespace
