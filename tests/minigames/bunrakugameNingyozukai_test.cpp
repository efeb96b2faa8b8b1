// The ningyozukai game's scene on the built resources: the three schedules and the operators'
// entrances, the part buttons against the beat window, the end at 26000 ms, and back.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "minigames/bunrakugameNingyozukai.h"
#include "tests/minigames/minigamesFixture.h"
#include "toolkit/timer2.h"

namespace {

using game::ningyozukai::Part;
using minitest::json;
using minitest::SceneCall;

class Ningyozukai : public minitest::Screens {
 protected:
  std::shared_ptr<game::ningyozukai::Game> g() { return game::ningyozukai::running(app()); }
  void start() {
    builtMs = app().nowMs();
    screen = std::make_unique<game::bunrakugameNingyozukai>(app());
    screen->create(view);
    ASSERT_TRUE(g());
    screen->show("will");
    screen->show("did");
  }
  /// Steps to `ms` after the build.
  void at(int ms) { h->advance(static_cast<int>(builtMs + ms - app().nowMs())); }
  bool resultsCalled() const {
    return std::any_of(calls.begin(), calls.end(), [](const SceneCall& c) { return c.id == "ningyozukaiResults"; });
  }
  /// A dot of that part in the window, not hit yet.
  bool inWindow(Part part) {
    const auto& w = g()->beats.window;
    return std::any_of(w.begin(), w.end(), [&](const auto& d) { return d->part == part && !d->onTime; });
  }
  /// Steps until a dot of one of `parts` is in the window.
  void untilInWindow(std::initializer_list<Part> parts) {
    for (int i = 0; i < 2000; ++i) {
      for (Part p : parts)
        if (inWindow(p)) return;
      app().step();
    }
    FAIL() << "no such dot came";
  }
  const char* button(Part part) { return game::ningyozukai::info(part).button; }

  int64_t builtMs = 0;
  std::unique_ptr<game::bunrakugameNingyozukai> screen;
};

TEST_F(Ningyozukai, SchedulesEntrancesAndTheEndWithoutATap) {
  start();
  EXPECT_TRUE(game::timer2::installed(app()));
  EXPECT_EQ(events, std::vector<std::string>{"stop"});  // the hub stands still behind the game
  struct Made {
    int64_t ms;
    Part part;
    std::string move;
  };
  std::vector<Made> made;
  std::set<game::ningyozukai::DotPtr> seen;
  const auto& c = g()->cast;
  const float hidariFrom = c.hidari->x, ashiFrom = c.ashi->x;
  EXPECT_FLOAT_EQ(hidariFrom, g()->board.hidaripos->display().x + 1000);
  EXPECT_FLOAT_EQ(ashiFrom, g()->board.ashipos->display().x - 1000);
  auto alphaOf = [&](Part p) { return minitest::findIn(view, button(p))->display().alpha; };
  std::vector<std::pair<int64_t, float>> larm, lfoot, hidari;
  while (!resultsCalled() && app().nowMs() - builtMs < 30000) {
    app().step();
    const int64_t ms = app().nowMs() - builtMs;
    for (const auto& flight : g()->beats.flight)
      for (const auto& d : flight)
        if (seen.insert(d).second) made.push_back({ms, d->part, d->move});
    larm.emplace_back(ms, alphaOf(Part::larm));
    lfoot.emplace_back(ms, alphaOf(Part::lfoot));
    hidari.emplace_back(ms, g()->cast.hidari->x);
  }
  ASSERT_TRUE(resultsCalled());
  EXPECT_NEAR(app().nowMs() - builtMs, 26000, 20);
  EXPECT_EQ(last(), (SceneCall{"ningyozukaiResults", "slideDown", 300, json{{"rights", 0}, {"wrongs", 17}}}));
  EXPECT_TRUE(g()->cast.doll->isRemoved());
  EXPECT_TRUE(g()->cast.ashi->isRemoved());

  ASSERT_EQ(made.size(), 17u);
  const std::vector<std::pair<int, std::string>> schedule = {
      {1000, "head2"},  {2000, "rarm2"},  {3000, "head3"},  {4000, "body1"},  {5000, "body2"},  {6000, "rarm5"},
      {7000, "rarm3"},  {7333, "larm1"},  {8333, "larm1"},  {9333, "larm2"},  {9666, "legs2"},  {10333, "larm5"},
      {10666, "legs1"}, {11333, "larm4"}, {11666, "legs3"}, {12666, "legs1"}, {13666, "legs2"},
  };
  const Part mainParts[] = {Part::head, Part::rarm, Part::head, Part::body, Part::body, Part::rarm, Part::rarm};
  for (size_t i = 0; i < made.size(); ++i) {
    EXPECT_NEAR(made[i].ms, schedule[i].first, 17) << i;
    EXPECT_EQ(made[i].move, schedule[i].second) << i;
    const Part part = made[i].part;
    const std::string& m = made[i].move;
    const bool right = i < 7                   ? part == mainParts[i]
                       : m.starts_with("larm") ? part == Part::larm
                                               : part == Part::lfoot || part == Part::rfoot;
    EXPECT_TRUE(right) << i << " " << m;
  }
  auto sample = [](const std::vector<std::pair<int64_t, float>>& s, int64_t ms) {
    for (const auto& [t, v] : s)
      if (t >= ms) return v;
    return s.back().second;
  };
  EXPECT_EQ(sample(larm, 6300), 0);
  EXPECT_EQ(sample(larm, 6800), 1);
  EXPECT_EQ(sample(lfoot, 8600), 0);
  EXPECT_EQ(sample(lfoot, 9100), 1);
  EXPECT_FLOAT_EQ(sample(hidari, 6300), hidariFrom);
  EXPECT_NEAR(sample(hidari, 6833), hidariFrom - 500, 10);
  EXPECT_FLOAT_EQ(sample(hidari, 7400), g()->board.hidaripos->display().x);
}

TEST_F(Ningyozukai, PartButtonsHitTheirDotsInTheWindowOnly) {
  start();
  // Before their operators come in, the left-hand and foot buttons take no taps.
  for (Part p : {Part::larm, Part::lfoot, Part::rfoot})
    EXPECT_FALSE(minitest::findIn(view, button(p))->display().takesTouches()) << button(p);
  // No head dot in the window: a tap on head changes nothing.
  at(1500);
  ASSERT_TRUE(h->tap("head"));
  EXPECT_EQ(g()->beats.rights, 0);
  EXPECT_EQ(g()->beats.wrongs, 0);

  untilInWindow({Part::head});
  ASSERT_TRUE(h->tap("head"));
  EXPECT_EQ(g()->beats.rights, 1);
  // The puppet plays the move once over its idle, on the head's track.
  const auto* move = g()->cast.doll->animationState->getCurrent(2);
  ASSERT_TRUE(move);
  EXPECT_EQ(move->name(), "head2");
  EXPECT_FALSE(move->loop);
  EXPECT_EQ(g()->cast.doll->animationState->getCurrent(0)->name(), "idle");
  // The hit dot still flies, unseen: a second tap changes nothing.
  ASSERT_FALSE(g()->beats.window.empty());
  EXPECT_EQ(g()->beats.window.front()->image->alpha, 0);
  ASSERT_TRUE(h->tap("head"));
  EXPECT_EQ(g()->beats.rights, 1);

  // `torso` hits the body dots.
  untilInWindow({Part::body});
  ASSERT_TRUE(h->tap("torso"));
  EXPECT_EQ(g()->beats.rights, 2);

  // A foot dot only by the button of its own foot.
  at(9000);
  EXPECT_TRUE(minitest::findIn(view, button(Part::lfoot))->display().takesTouches());
  untilInWindow({Part::lfoot, Part::rfoot});
  const Part foot = inWindow(Part::lfoot) ? Part::lfoot : Part::rfoot;
  const Part other = foot == Part::lfoot ? Part::rfoot : Part::lfoot;
  const int rights = g()->beats.rights;
  if (!inWindow(other)) {
    ASSERT_TRUE(h->tap(button(other)));
    EXPECT_EQ(g()->beats.rights, rights);
  }
  ASSERT_TRUE(h->tap(button(foot)));
  EXPECT_GT(g()->beats.rights, rights);
}

// Back at any moment, even a few milliseconds before the end: the games menu, the hub idles
// again, and nothing of the game follows.
TEST_F(Ningyozukai, BackEndsEverythingTheGameRuns) {
  for (int backAtMs : {0, 50, 6500, 12000, 25980}) {
    screen.reset();
    calls.clear();
    SetUp();
    start();
    at(backAtMs);
    ASSERT_FALSE(resultsCalled()) << backAtMs;
    events.clear();
    const int counted = g()->beats.rights + g()->beats.wrongs;
    runBack();
    EXPECT_EQ(events, (std::vector<std::string>{"resume", "goto bunrakugame"})) << backAtMs;
    EXPECT_EQ(last(), (SceneCall{"bunrakugame", "slideDown", 300, json::object()})) << backAtMs;
    for (const auto& c : g()->cast.all()) EXPECT_TRUE(c->isRemoved()) << backAtMs;
    screen->hide("will");
    const size_t marks = view->numChildren();
    at(backAtMs + 30000);
    EXPECT_EQ(calls.size(), 1u) << backAtMs;
    EXPECT_EQ(g()->beats.rights + g()->beats.wrongs, counted) << backAtMs;
    EXPECT_LE(view->numChildren(), marks) << backAtMs;  // no new mark
    for (const auto& s : h->sounds()) {
      if (s.stream) {
        EXPECT_TRUE(s.stoppedMs.has_value()) << backAtMs;
      }
    }
  }
}

}  // namespace
