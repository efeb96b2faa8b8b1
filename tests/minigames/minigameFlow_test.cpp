// What the minigames share: the overlap test, the payment, the marks, the verdicts of the two
// beat games and their counts.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "minigames/hitsResults.h"
#include "minigames/minigameFlow.h"
#include "platform/store/Store.h"
#include "tests/harness/Harness.h"
#include "toolkit/globals.h"

namespace {

using game::minigames::Judgement;
using game::minigames::Verdict;
using nlohmann::json;

std::shared_ptr<pf::RectShape> box(pf::App& app, const pf::GroupPtr& parent, float x, float y, float w, float h) {
  // Passes the position and size through unchanged, so the numbers in the cases are those the
  // overlap test works with.
  return app.newRect(parent, x, y, w, h);
}

TEST(Overlap, IsADistanceBelowHalfTheWidthsTogether) {
  harness::Harness h;
  auto layer = h.app().newGroup(h.app().stage());
  auto zone = box(h.app(), layer, 150, 738, 164, 10);
  struct Case {
    float x, y, w;
    bool overlaps;
  };
  // Half of 84 + 164 is 124.
  const Case cases[] = {
      {150 + 124, 738, 84, false},       // exactly half the sum apart
      {150 + 123.9f, 738, 84, true},     //
      {150 - 124, 738, 84, false},       // on either side
      {150, 738, 84, true},              // at the centre
      {150 + 100, 738 + 80, 84, false},  // the distance counts, not the x alone
      {150 + 100, 738 + 60, 84, true},   //
      {150, 738 + 100, 84, true},        // heights play no part (the zone is 10 high)
  };
  for (const Case& c : cases) {
    // The dot is as high as it is wide. Each one is removed after its check, so the layer holds
    // just the zone and the dot under test.
    auto dot = box(h.app(), layer, c.x, c.y, c.w, c.w);
    EXPECT_EQ(game::minigames::overlap(dot.get(), zone.get()), c.overlaps) << c.x << ", " << c.y;
    dot->removeSelf();
  }
  EXPECT_FALSE(game::minigames::overlap(nullptr, zone.get()));
  EXPECT_FALSE(game::minigames::overlap(zone.get(), nullptr));
  // On the screen: a zone scaled to twice its width reaches twice as far.
  zone->xScale = 2;
  // Scaled, the zone is 328 wide and the limit becomes (84 + 328) / 2 = 206, so 200 apart
  // overlaps. With the unscaled limit of 124 it would not.
  auto far = box(h.app(), layer, 150 + 200, 738, 84, 84);
  EXPECT_TRUE(game::minigames::overlap(far.get(), zone.get()));
}

TEST(Payment, AddsTheRewardToTheSavedMoneyAndRefreshesTheHub) {
  struct Case {
    const char* what;
    const char* file;  ///< What "monney.json" holds before; nullptr: no file.
    int reward;
    int money;
  };
  const Case cases[] = {
      {"a first payment", nullptr, 150, 150},
      {"a reward of 0 on a fresh device", nullptr, 0, 0},
      {"money already saved", R"({"money": 40})", 10, 50},
      {"a reward of 0", R"({"money": 40})", 0, 40},
      {"a damaged file counts from 0", "{money", 100, 100},
  };
  for (const Case& c : cases) {
    harness::Harness h;
    // The stream is a temporary, closed at the end of this statement, so the content is on disk
    // before the payment reads it. The text "{money" does not parse as JSON, and the sum then
    // starts from 0: 0 + 100 = 100.
    if (c.file) std::ofstream(h.documents() / "monney.json") << c.file;
    int refreshes = 0;
    game::globals(h.app()).updateMoney = [&] {
      // the hub re-reads the file: it is written by then
      EXPECT_EQ(h.app().store().load("monney.json").value_or(json()), (json{{"money", c.money}})) << c.what;
      ++refreshes;
    };
    game::minigames::payReward(h.app(), c.reward);
    // Checked again after the return, as the check in the callback would not notice a later write,
    // nor would it run at all if the callback were never called.
    EXPECT_EQ(h.app().store().load("monney.json").value_or(json()), (json{{"money", c.money}})) << c.what;
    // A reward of 0 refreshes the hub as well, once like the others.
    EXPECT_EQ(refreshes, 1) << c.what;
  }
}

TEST(Marks, RiseAndFadeOverTheZoneInFrontOfEverything) {
  harness::Harness h;
  pf::App& app = h.app();
  auto over = app.newGroup(app.stage());
  // The zone sits in a group inside `over`, and the mark is added to `over` itself. The inner
  // group is at the origin, so the mark's expected position is simply the zone's.
  auto zone = box(app, app.newGroup(over), 150, 738, 164, 164);
  auto before = box(app, over, 0, 0, 10, 10);
  game::minigames::showMark(app, over, *zone, true);
  auto mark = std::dynamic_pointer_cast<pf::Image>(over->children().back());
  ASSERT_TRUE(mark);  // in front of what was there
  // The inner group has index 0 and this rectangle 1. That it keeps its index shows the mark was
  // appended at the end, which is the front.
  EXPECT_EQ(over->indexOf(before.get()), 1);
  EXPECT_EQ(mark->source.path, "GFX/Game5/maru.png");
  EXPECT_FLOAT_EQ(mark->x, 150);
  EXPECT_FLOAT_EQ(mark->y, 738);
  // Halfway the mark has risen by about 100 and lost half its alpha. After 420 ms in all it has
  // removed itself; the test's own pointer keeps the object alive so that it can still be asked.
  h.advance(200);
  EXPECT_NEAR(mark->y, 738 - 100, 6);
  EXPECT_NEAR(mark->alpha, 0.5, 0.05);
  h.advance(220);
  EXPECT_TRUE(mark->isRemoved());

  game::minigames::showMark(app, over, *zone, false);
  auto wrong = std::dynamic_pointer_cast<pf::Image>(over->children().back());
  ASSERT_TRUE(wrong);
  EXPECT_EQ(wrong->source.path, "GFX/Game5/batsu.png");
}

TEST(Verdicts, OfTheTsukeGameByHitsAndWrongTaps) {
  struct Case {
    int corr, wrong;
    Judgement judged;
  };
  // The pairs stand on both sides of each limit. Three wrong taps with 4 hits are still good, four
  // are so-so even with 20 hits, and as many wrong taps as hits are bad. No taps at all also count
  // as bad.
  const Case cases[] = {
      {0, 0, {Verdict::bad, 0}},   {1, 0, {Verdict::good, 150}}, {4, 3, {Verdict::good, 150}},
      {5, 4, {Verdict::soso, 10}}, {20, 4, {Verdict::soso, 10}}, {5, 5, {Verdict::bad, 0}},
      {3, 9, {Verdict::bad, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::minigames::judgeTsuke(c.corr, c.wrong), c.judged) << c.corr << " / " << c.wrong;
}

TEST(Verdicts, OfTheNingyozukaiGameByHitsAndMisses) {
  struct Case {
    int rights, wrongs;
    Judgement judged;
  };
  // A single miss already costs the best verdict. 9 against 8 is so-so and 8 against 9 is bad,
  // while 0 against 0 is bad although nothing was missed.
  const Case cases[] = {
      {17, 0, {Verdict::good, 100}}, {16, 1, {Verdict::soso, 10}}, {9, 8, {Verdict::soso, 10}},
      {8, 9, {Verdict::bad, 0}},     {0, 17, {Verdict::bad, 0}},   {0, 0, {Verdict::bad, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::minigames::judgeNingyozukai(c.rights, c.wrongs), c.judged) << c.rights << " / " << c.wrongs;
}

TEST(Verdicts, CountsReadInBothLanguages) {
  // The space after the line break belongs to the expected text in both languages.
  EXPECT_EQ(game::minigames::countsText(12, 3, "en"), "Hits: 12\n Misses: 3");
  EXPECT_EQ(game::minigames::countsText(0, 17, "jp"), "当たった数: 0\n 外れた数: 17");
}

}  // namespace
