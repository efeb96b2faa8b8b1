#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/text/TextEngine.h"
#include "tests/harness/ResourceFixture.h"

namespace {

// No line may start with these (closing punctuation and small kana).
bool startsBadly(const std::string& line) {
  for (const char* bad : {"。", "、", "」", "）", "ゃ", "ゅ", "ょ", "っ", "ッ", "ー"})
    if (line.rfind(bad, 0) == 0) return true;
  return false;
}

TEST(Text, JapaneseLinesNeverStartWithClosingPunctuationOrSmallKana) {
  fixture::Resources res;
  harness::Harness h(fixture::options(res));
  auto& te = h.app().text();
  const std::string line =
      "能は、六百年以上つづく日本の舞台芸術です。きゃっきゃっと笑う子どもも、しずかに見ます。「面」をつけて舞います。";
  // Try many widths so that breaks fall on every character in turn.
  for (float wrap = 110; wrap <= 400; wrap += 7) {
    const pf::TextLayout l = te.layout("NotoSans-Bold.ttf", line, 24, wrap);
    ASSERT_GT(l.lines.size(), 1u) << wrap;
    std::string joined;
    for (const auto& s : l.lines) {
      EXPECT_FALSE(startsBadly(s)) << "wrap " << wrap << ": \"" << s << "\"";
      EXPECT_LE(te.measure("NotoSans-Bold.ttf", s, 24), wrap + 0.5f) << s;
      joined += s;
    }
    EXPECT_EQ(joined, line) << wrap;
  }
}

TEST(Text, AReadingInParenthesesIsNeverSplitAcrossLines) {
  fixture::Resources res;
  harness::Harness h(fixture::options(res));
  auto& te = h.app().text();
  const std::string line = "シテとワキが持つ中啓（ちゅうけい）は、とじても半分ひらいて見える扇（おうぎ）です。";
  // From the width of the widest reading with its parentheses (eight characters) up.
  for (float wrap = 200; wrap <= 420; wrap += 6) {
    const pf::TextLayout l = te.layout("NotoSans-Bold.ttf", line, 24, wrap);
    std::string joined;
    for (const auto& s : l.lines) {
      // A line that opens a reading also closes it.
      const size_t open = s.rfind("（");
      if (open != std::string::npos) {
        EXPECT_NE(s.find("）", open), std::string::npos) << "wrap " << wrap << ": " << s;
      }
      joined += s;
    }
    EXPECT_EQ(joined, line) << wrap;
  }
}

TEST(Text, EnglishBreaksBetweenWordsAndSplitsOverlongWords) {
  fixture::Resources res;
  harness::Harness h(fixture::options(res));
  auto& te = h.app().text();
  const pf::TextLayout l = te.layout("NotoSans-Bold.ttf", "Kabuki actors hold a pose called a mie.", 24, 160);
  for (const auto& s : l.lines) {
    EXPECT_NE(s.front(), ' ');
    EXPECT_NE(s.back(), ' ');
  }
  EXPECT_EQ(l.lines.front(), "Kabuki actors");
  const pf::TextLayout w = te.layout("NotoSans-Bold.ttf", "Supercalifragilistic", 24, 80);
  EXPECT_GT(w.lines.size(), 1u);
  for (const auto& s : w.lines) EXPECT_LE(te.measure("NotoSans-Bold.ttf", s, 24), 80.5f);
  const pf::TextLayout nl = te.layout("NotoSans-Bold.ttf", "one\ntwo", 24, 0);
  EXPECT_EQ(nl.lines, (std::vector<std::string>{"one", "two"}));
  EXPECT_FLOAT_EQ(nl.height, 2 * nl.lineHeight);
}

TEST(Text, MeasuredBoxFollowsWrapAndAnchors) {
  fixture::Resources res;
  harness::Harness h(fixture::options(res));
  auto t = h.app().newText(h.app().stage(), "みれるかぽん", 375, 100, 40, 0, pf::TextAlign::Center);
  EXPECT_GT(t->width(), 200);
  EXPECT_GT(t->height(), 40);
  t->anchorY = 0;
  EXPECT_NEAR(t->contentBounds().yMin, 100, 1e-3);
  t->setWrapWidth(100);
  EXPECT_FLOAT_EQ(t->width(), 100);
  EXPECT_GT(t->lines().size(), 1u);
}

TEST(Text, RastersOfTextsNoLongerShownAreReleased) {
  fixture::Resources res;
  harness::Harness h(fixture::options(res));
  auto& app = h.app();
  auto shown = app.newText(app.stage(), "能舞台", 200, 200, 30);
  auto gone = app.newText(app.stage(), "歌舞伎", 200, 300, 30);
  app.draw();
  EXPECT_EQ(app.text().rasterCount(), 2u);
  gone->isVisible = false;
  for (int i = 1; i < pf::TextEngine::kRasterIdleFrames; ++i) app.draw();
  EXPECT_EQ(app.text().rasterCount(), 2u);  // not yet: it may come back at once
  app.draw();                               // the idle frames' last
  EXPECT_EQ(app.text().rasterCount(), 1u);
  gone->isVisible = true;
  app.draw();
  EXPECT_EQ(app.text().rasterCount(), 2u);
}

// The frame's pixels as a PNG file's bytes.
std::string shot(harness::Harness& h, const std::string& name) {
  const auto png = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()) + ".png");
  EXPECT_TRUE(h.screenshot(png));
  std::ostringstream bytes;
  bytes << std::ifstream(png, std::ios::binary).rdbuf();
  std::filesystem::remove(png);
  return bytes.str();
}

TEST(Text, AFaceClosedWhileNoTextOfItsSizeIsShownReopensToTheSameLinesAndPixels) {
  fixture::Resources res;
  harness::Harness h(fixture::options(res));
  auto& app = h.app();
  auto& te = app.text();
  // Long enough to wrap, so that the line breaking's glyph advances are used.
  const std::string line =
      "シテとワキが持つ中啓（ちゅうけい）は、とじても半分ひらいて見える扇（おうぎ）です。Kabuki actors hold a mie.";
  const pf::TextLayout before = te.layout("NotoSans-Bold.ttf", line, 30, 320);
  ASSERT_GT(before.lines.size(), 2u);
  auto text = app.newText(app.stage(), line, 375, 300, 30, 320);
  const std::string shownBefore = shot(h, "face-before");
  ASSERT_GT(te.openFaces(), 0u);

  text->isVisible = false;
  for (int i = 0; i <= pf::TextEngine::kRasterIdleFrames; ++i) app.draw();
  EXPECT_EQ(te.openFaces(), 0u);
  EXPECT_EQ(te.rasterCount(), 0u);

  const pf::TextLayout after = te.layout("NotoSans-Bold.ttf", line, 30, 320);
  EXPECT_EQ(after.lines, before.lines);
  EXPECT_FLOAT_EQ(after.width, before.width);
  EXPECT_FLOAT_EQ(after.height, before.height);
  EXPECT_FLOAT_EQ(after.lineHeight, before.lineHeight);
  text->isVisible = true;
  EXPECT_EQ(shot(h, "face-after"), shownBefore);

  // Another size opened after a face closed (its memory may be the closed one's) lays out as
  // in an engine that never closed a face: what was learnt of one size is not taken for another.
  for (int i = 0; i <= pf::TextEngine::kRasterIdleFrames; ++i) app.draw();
  const pf::TextLayout other = te.layout("NotoSans-Bold.ttf", line, 52, 320);
  fixture::Resources freshRes;
  harness::Harness fresh(fixture::options(freshRes));
  const pf::TextLayout expected = fresh.app().text().layout("NotoSans-Bold.ttf", line, 52, 320);
  EXPECT_EQ(other.lines, expected.lines);
  EXPECT_FLOAT_EQ(other.width, expected.width);
}

TEST(Text, AFaceWhoseTextIsShownStaysOpenWhileOthersClose) {
  fixture::Resources res;
  // A second font file: faces are one per file, whatever the sizes drawn with it.
  std::filesystem::create_symlink(res.path() / "NotoSans-Bold.ttf", res.path() / "Other.ttf");
  harness::Harness h(fixture::options(res));
  auto& app = h.app();
  auto& te = app.text();
  auto shown = app.newText(app.stage(), "能舞台", 200, 200, 30);
  auto sameFileOtherSize = app.newText(app.stage(), "文楽", 200, 250, 44);
  auto gone = app.newText(app.stage(), "歌舞伎", 200, 300, 44, 0, pf::TextAlign::Left, "Other.ttf");
  app.draw();
  ASSERT_EQ(te.openFaces(), 2u);
  ASSERT_EQ(te.rasterCount(), 3u);
  gone->isVisible = false;
  sameFileOtherSize->isVisible = false;
  // The shown text is drawn from its cached raster without asking for its face: drawing it
  // still counts as using the face, for as long as it is shown.
  for (int i = 0; i < 3 * pf::TextEngine::kRasterIdleFrames; ++i) {
    app.draw();
    if (i < pf::TextEngine::kRasterIdleFrames - 1) {
      ASSERT_EQ(te.openFaces(), 2u) << "frame " << i;
    }
  }
  EXPECT_EQ(te.openFaces(), 1u);
  EXPECT_EQ(te.rasterCount(), 1u);
  EXPECT_GT(te.measure("NotoSans-Bold.ttf", "能舞台", 30), 0);
  EXPECT_GT(te.measure("NotoSans-Bold.ttf", "文楽", 44), 0);
  EXPECT_EQ(te.openFaces(), 1u);  // the shown text's face was open all along, for every size
  gone->isVisible = true;
  sameFileOtherSize->isVisible = true;
  app.draw();
  EXPECT_EQ(te.openFaces(), 2u);
  EXPECT_EQ(te.rasterCount(), 3u);
}

// Every size of a font file shares one face, set to each text's size as it is laid out or
// rastered: a text at one size after texts at others lays out and draws as on a face that
// never had another size.
TEST(Text, ASizeUsedAgainAfterOthersLaysOutAndDrawsAsOnAFreshFace) {
  const std::string line =
      "シテとワキが持つ中啓（ちゅうけい）は、とじても半分ひらいて見える扇（おうぎ）です。Kabuki actors hold a mie.";
  struct Case {
    float size;
    std::vector<float> before;  // sizes drawn and laid out first, each in a frame of its own
    float scale;                // the stage's scale: rasters at size × scale
  };
  const std::vector<Case> cases = {
      {30, {52}, 1}, {52, {30, 22}, 1}, {28, {28.4f, 80}, 1}, {30, {44}, 0.5f}, {24, {24, 36}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("size " + std::to_string(c.size) + " scale " + std::to_string(c.scale));
    fixture::Resources freshRes;
    harness::Harness fresh(fixture::options(freshRes));
    fresh.app().stage()->xScale = fresh.app().stage()->yScale = c.scale;
    const pf::TextLayout expected = fresh.app().text().layout("NotoSans-Bold.ttf", line, c.size, 320);
    ASSERT_GT(expected.lines.size(), 2u);
    fresh.app().newText(fresh.app().stage(), line, 300, 300, c.size, 320);
    const std::string expectedShot = shot(fresh, "fresh-face");

    fixture::Resources res;
    harness::Harness h(fixture::options(res));
    auto& app = h.app();
    app.stage()->xScale = app.stage()->yScale = c.scale;
    // The other sizes before and after the size itself (on other words, so that the face's
    // glyphs of it were once loaded): the face opens at another size and changes back.
    auto showOthers = [&] {
      for (float other : c.before) {
        fixture::Resources otherRes;
        harness::Harness alone(fixture::options(otherRes));
        const pf::TextLayout own = alone.app().text().layout("NotoSans-Bold.ttf", line, other, 320);
        auto t = app.newText(app.stage(), line, 300, 300, other, 320);
        EXPECT_EQ(t->lines(), own.lines) << other;
        EXPECT_FLOAT_EQ(app.text().layout("NotoSans-Bold.ttf", line, other, 320).width, own.width) << other;
        app.draw();
        t->isVisible = false;
      }
    };
    showOthers();
    auto first = app.newText(app.stage(), "能舞台 Noh stage", 100, 100, c.size, 320);
    app.draw();
    first->isVisible = false;
    showOthers();
    ASSERT_EQ(app.text().openFaces(), 1u);
    const pf::TextLayout again = app.text().layout("NotoSans-Bold.ttf", line, c.size, 320);
    EXPECT_EQ(again.lines, expected.lines);
    EXPECT_FLOAT_EQ(again.width, expected.width);
    EXPECT_FLOAT_EQ(again.height, expected.height);
    EXPECT_FLOAT_EQ(again.lineHeight, expected.lineHeight);
    app.newText(app.stage(), line, 300, 300, c.size, 320);
    EXPECT_EQ(shot(h, "shared-face"), expectedShot);
  }
}

}  // namespace
