#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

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

}  // namespace
