/*
 * Drives the app's timers by advancing the harness clock, then checks how often callbacks ran and
 * which handles are still alive. Each test builds its own Harness, so no timers carry over between
 * tests. The last test installs a layer, after which start and cancel calls pass through it and
 * reach the timers by baseStart and baseCancel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "tests/harness/ResourceFixture.h"

namespace {

TEST(Timer, IterationsPauseResumeCancel) {
  harness::Harness h;
  std::vector<int64_t> fired;
  auto t = h.app().timer().performWithDelay(
      100, [&] { fired.push_back(h.app().nowMs()); }, pf::TimerArgs{.iterations = 3});
  h.advance(150);
  EXPECT_EQ(fired, (std::vector<int64_t>{100}));
  h.app().timer().pause(t);  // 50 ms left
  h.advance(1000);
  EXPECT_EQ(fired.size(), 1u);
  // Resumed at about 1150 with 50 ms left, the second run falls near 1200 and the third a full
  // delay later, near 1300.
  h.app().timer().resume(t);
  h.advance(1000);
  ASSERT_EQ(fired.size(), 3u);
  EXPECT_NEAR(double(fired[1]), 1150 + 50, 17);
  EXPECT_NEAR(double(fired[2]), 1150 + 150, 17);
  EXPECT_FALSE(h.app().timer().isAlive(t));

  int forever = 0;
  // Zero iterations sets no limit: the timer repeats until it is cancelled.
  auto f = h.app().timer().performWithDelay(
      10, [&] { ++forever; }, pf::TimerArgs{.iterations = 0});
  h.advance(100);
  EXPECT_GE(forever, 5);
  h.app().timer().cancel(f);
  const int at = forever;
  h.advance(100);
  EXPECT_EQ(forever, at);
}

TEST(Timer, AListenerMayCancelItselfAndStartOthers) {
  harness::Harness h;
  int a = 0, b = 0;
  // Declared ahead of the call because the callback captures it by reference; it is assigned
  // before advance runs the callback.
  pf::TimerHandle self;
  self = h.app().timer().performWithDelay(
      10,
      [&] {
        ++a;
        h.app().timer().cancel(self);
        h.app().timer().performWithDelay(0, [&] { ++b; });
      },
      pf::TimerArgs{.iterations = 0});
  h.advance(100);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(h.app().timer().active(), 0u);
}

TEST(Timer, AStaleHandleReachesNothingEvenWhenItsSlotIsReused) {
  harness::Harness h;
  auto& timers = h.app().timer();
  int first = 0, second = 0;
  const auto spent = timers.performWithDelay(10, [&] { ++first; });
  h.advance(17);
  ASSERT_EQ(first, 1);
  const auto next = timers.performWithDelay(10, [&] { ++second; });  // takes the freed slot
  // With equal indices, a handle must carry more than its slot number for isAlive to tell the two
  // apart.
  EXPECT_EQ(next.index, spent.index);
  EXPECT_FALSE(timers.isAlive(spent));
  timers.pause(spent);
  timers.cancel(spent);
  EXPECT_TRUE(timers.isAlive(next));
  h.advance(17);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(timers.isAlive(pf::TimerHandle{}));
}

// A layer that takes over the timer calls and counts them.
struct CountingLayer : pf::TimerLayer {
  explicit CountingLayer(pf::Timers& t) : timers(t) {}
  pf::Timers& timers;
  int starts = 0, cancels = 0;
  std::optional<std::string> lastTag;
  pf::TimerHandle performWithDelay(int ms, std::function<void()> fn, const pf::TimerArgs& args) override {
    ++starts;
    lastTag = args.tag;
    // Uses baseStart, since performWithDelay would lead straight back into the installed layer.
    return timers.baseStart(ms, std::move(fn), args.iterations);
  }
  void pause(const pf::TimerSelector&) override {}
  void resume(const pf::TimerSelector&) override {}
  void cancel(const pf::TimerSelector& s) override {
    ++cancels;
    // Selectors other than a handle are counted but cancel nothing.
    if (auto* h = std::get_if<pf::TimerHandle>(&s)) timers.baseCancel(*h);
  }
};

TEST(Timer, ALayerTakesOverEveryCall) {
  harness::Harness h;
  auto& timers = h.app().timer();
  auto before = timers.performWithDelay(50, [] {});
  auto layer = std::make_unique<CountingLayer>(timers);
  // Taken before the move; the layer stays at its address while ownership passes to the timers.
  auto* l = layer.get();
  timers.install(std::move(layer));
  auto t = timers.performWithDelay(50, [] {}, {1, "timers", false});
  timers.cancel(before);
  EXPECT_EQ(l->starts, 1);
  EXPECT_EQ(l->cancels, 1);
  EXPECT_EQ(l->lastTag, "timers");
  EXPECT_TRUE(timers.isAlive(t));
  EXPECT_FALSE(timers.isAlive(before));
}

}  // namespace
