// The beat dots of the tsuke game on their own: when a dot can be hit, which dot a tap judges,
// and what a dot that nobody hit leaves behind.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "minigames/tsukeDots.h"
#include "tests/minigames/minigamesFixture.h"

namespace {

using game::tsuke::Beat;
using game::tsuke::BeatDots;

// The beat game's geometry: a zone 164 wide at (150, 738), dots made at x 900.
class Dots : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!minitest::builtResourcesThere()) GTEST_SKIP() << "the built resources lack the games' pictures";
    h = std::make_unique<harness::Harness>();
    fresh();
    check = h->app().onFrame([this] { dots->checkWindows(); });
  }
  /// New dots over a new zone.
  void fresh() {
    pf::App& app = h->app();
    if (layer) layer->removeSelf();
    if (marks) marks->removeSelf();
    layer = app.newGroup(app.stage());
    marks = app.newGroup(app.stage());
    zone = app.newRect(layer, 150, 738, 164, 164);
    dots = BeatDots::create(app, layer, marks, zone, 900);
  }
  /// Advances to `ms` after the dot made at `from`.
  void at(int64_t from, int ms) { h->advance(static_cast<int>(from + ms - h->app().nowMs())); }
  /// The picture of the latest mark.
  std::string lastMark() const {
    auto img = marks->numChildren() ? std::dynamic_pointer_cast<pf::Image>(marks->children().back()) : nullptr;
    return img ? img->source.path : "";
  }
  int marksShown(const char* picture) const {
    int n = 0;
    for (const auto& m : marks->children())
      if (auto img = std::dynamic_pointer_cast<pf::Image>(m); img && img->source.path == picture) ++n;
    return n;
  }

  std::unique_ptr<harness::Harness> h;
  pf::GroupPtr layer, marks;
  std::shared_ptr<pf::RectShape> zone;
  std::shared_ptr<BeatDots> dots;
  pf::Subscription check;
};

// A dot overlaps the zone from 3339 ms (its centre 124 from the zone's) and reaches its centre
// at 4000 ms, the beat.
TEST_F(Dots, ATapHitsFromTheFirstOverlapUntilJustAfterTheBeat) {
  struct Case {
    int ms;
    Beat tapped;
    bool hits;
  };
  const Case cases[] = {
      {3300, Beat::tsu, false},                           // before the zone
      {3360, Beat::tsu, true},                            // overlapping
      {4000, Beat::tsu, true},                            // on the beat, as the performer strikes
      {4000 + BeatDots::kLateMs - 20, Beat::tsu, true},   // a little late
      {4000 + BeatDots::kLateMs + 20, Beat::tsu, false},  // gone
      {3800, Beat::ki, false},                            // a tap of the other kind
  };
  for (const Case& c : cases) {
    fresh();
    const int64_t made = h->app().nowMs();
    dots->make(Beat::tsu);
    at(made, c.ms);
    EXPECT_EQ(dots->judge(c.tapped), c.hits) << c.ms;
    EXPECT_EQ(dots->corr, c.hits ? 1 : 0) << c.ms;
    EXPECT_EQ(dots->wrong, c.hits ? 0 : 1) << c.ms;
    EXPECT_EQ(lastMark(), c.hits ? "GFX/Game5/maru.png" : "GFX/Game5/batsu.png") << c.ms;
  }
}

TEST_F(Dots, AHitDotFliesOnUnseenAndGoesWithoutAMark) {
  const int64_t made = h->app().nowMs();
  dots->make(Beat::ki);
  at(made, 3900);
  ASSERT_TRUE(dots->judge(Beat::ki));
  EXPECT_TRUE(dots->window(Beat::ki).empty());
  EXPECT_EQ(dots->alive(), 1u);
  at(made, 4000 + BeatDots::kLateMs + 20);
  EXPECT_EQ(dots->alive(), 0u);
  EXPECT_EQ(marksShown("GFX/Game5/batsu.png"), 0);
  EXPECT_EQ(layer->numChildren(), 1u);  // the zone alone
}

TEST_F(Dots, ADotNobodyHitShowsAWrongMarkAndCountsNothing) {
  const int64_t made = h->app().nowMs();
  dots->make(Beat::tsu);
  at(made, 4000 + BeatDots::kLateMs + 20);
  EXPECT_EQ(dots->alive(), 0u);
  EXPECT_EQ(dots->corr, 0);
  EXPECT_EQ(dots->wrong, 0);
  EXPECT_EQ(marksShown("GFX/Game5/batsu.png"), 1);
}

TEST_F(Dots, OneTapJudgesTheOldestDotOfItsKind) {
  const int64_t first = h->app().nowMs();
  dots->make(Beat::tsu);
  at(first, 250);
  dots->make(Beat::tsu);
  at(first, 3700);
  ASSERT_EQ(dots->window(Beat::tsu).size(), 2u);
  const auto older = dots->window(Beat::tsu).front();
  ASSERT_TRUE(dots->judge(Beat::tsu));
  EXPECT_TRUE(older->hit);
  ASSERT_EQ(dots->window(Beat::tsu).size(), 1u);
  EXPECT_FALSE(dots->window(Beat::tsu).front()->hit);
  ASSERT_TRUE(dots->judge(Beat::tsu));
  EXPECT_EQ(dots->corr, 2);
  EXPECT_FALSE(dots->judge(Beat::tsu));
  EXPECT_EQ(dots->wrong, 1);
}

TEST_F(Dots, ACentreTapLeavesTheTsuDotForTheBoards) {
  const int64_t made = h->app().nowMs();
  dots->make(Beat::tsu);
  at(made, 3600);
  EXPECT_FALSE(dots->judge(Beat::ki));
  EXPECT_EQ(dots->wrong, 1);
  ASSERT_EQ(dots->window(Beat::tsu).size(), 1u);
  EXPECT_TRUE(dots->judge(Beat::tsu));
  EXPECT_EQ(dots->corr, 1);
}

// Only the dots still in flight are tried: a dot leaves the flight for good at the zone.
TEST_F(Dots, DotsLeaveTheFlightOnceInTheirWindow) {
  const int64_t made = h->app().nowMs();
  dots->make(Beat::tsu);
  dots->make(Beat::ki);
  EXPECT_EQ(dots->flight().size(), 2u);
  at(made, 3400);
  EXPECT_TRUE(dots->flight().empty());
  EXPECT_EQ(dots->window(Beat::tsu).size(), 1u);
  EXPECT_EQ(dots->window(Beat::ki).size(), 1u);
}

}  // namespace
