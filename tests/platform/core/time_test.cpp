/*
 * Checks tweens, timers, frame listeners and per-app state by running an app through a harness.
 * Game time is derived from the frame count at 60 frames a second, so advancing the harness runs
 * whole frames and the expected times can be worked out by hand. Callbacks write to local
 * variables, which the tests read after advancing. The step test fixes how these parts follow each
 * other within a frame, and the other tests look at each part by itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "tests/platform/core/Fixture.h"

namespace {

using pf::Easing;

// The values follow the usual formulas. InOutSine at 0.25 is (1 - cos(45°)) / 2 = 0.1464466.
// InBack at 0.5 dips below zero to -0.0876975, and OutBack mirrors it as 1 + 0.0876975.
TEST(Tween, Easings) {
  struct Case {
    Easing e;
    double t, want;
  };
  const Case cases[] = {
      {Easing::Linear, 0.25, 0.25},   {Easing::InOutSine, 0.5, 0.5},   {Easing::InOutSine, 0.25, 0.1464466},
      {Easing::InBack, 0.5, -0.0876975}, {Easing::OutBack, 0.5, 1.0876975}, {Easing::InBack, 1, 1},
      {Easing::OutBack, 0, 0},         {Easing::OutQuad, 0.5, 0.75},
  };
  // The enum has no printed form, so it is cast to int for the failure message.
  for (const auto& c : cases) EXPECT_NEAR(pf::ease(c.e, c.t), c.want, 1e-6) << int(c.e) << " at " << c.t;
}

// The times 100, 250 and 400 ms fall exactly on frames 6, 15 and 24. The tween ends at 100 of
// delay + 300 of running = 400, and its completion sees that same time.
TEST(Tween, EndsInTheStepThatReachesItsTimeAfterItsDelay) {
  harness::Harness h;
  auto r = h.app().newRect(h.app().stage(), 0, 0, 10, 10);
  int64_t doneAt = -1;
  pf::TweenParams p;
  p.to = {{"x", 300}};
  p.timeMs = 300;
  p.delayMs = 100;
  p.onComplete = [&] { doneAt = h.app().nowMs(); };
  h.app().tweens().to(r, p);
  h.advance(100);
  EXPECT_FLOAT_EQ(r->x, 0);  // still waiting for its delay
  h.advance(150);             // 150 of 300 ms into the tween
  // Half the time has passed, so x is near half of 300; the tolerance of 6 is less than the tween
  // covers in one frame at its average speed.
  EXPECT_NEAR(r->x, 150, 6);
  h.advance(150);
  EXPECT_FLOAT_EQ(r->x, 300);
  EXPECT_EQ(doneAt, 400);
}

TEST(Tween, DefaultDurationIsHalfASecond) {
  harness::Harness h;
  auto r = h.app().newRect(h.app().stage(), 0, 0, 10, 10);
  bool done = false;
  pf::TweenParams p;
  p.to = {{"alpha", 0}};
  p.onComplete = [&] { done = true; };
  h.app().tweens().to(r, p);
  // 483 ms is reached at frame 29, still short of 500; the next 17 ms bring frame 30, at exactly
  // 500.
  h.advance(483);
  EXPECT_FALSE(done);
  h.advance(17);
  EXPECT_TRUE(done);
}

// Cancelling by tag ends the "room" tweens of both objects but leaves other tweens on those same
// objects running. A cancelled tween does not call its completion.
TEST(Tween, CancelByTagAndAllAndCompletionOrder) {
  harness::Harness h;
  auto a = h.app().newRect(h.app().stage(), 0, 0, 10, 10);
  auto b = h.app().newRect(h.app().stage(), 0, 0, 10, 10);
  std::vector<std::string> order;
  auto start = [&](const pf::DisplayPtr& o, const std::string& name, int ms, const std::string& tag) {
    pf::TweenParams p;
    p.to = {{"y", 100}};
    p.timeMs = ms;
    p.tag = tag;
    // The name is copied because it refers to a temporary that is gone by the time the tween ends;
    // order outlives the tweens' run and is taken by reference.
    p.onComplete = [&order, name] { order.push_back(name); };
    return h.app().tweens().to(o, p);
  };
  start(a, "a-room", 200, "room");
  start(b, "b-room", 100, "room");
  start(a, "a-first", 100, "");
  start(b, "b-indic", 100, "indic");
  h.app().tweens().cancel("room");
  h.advance(300);
  EXPECT_EQ(order, (std::vector<std::string>{"a-first", "b-indic"}));
  // Same end step: completions run in creation order.
  order.clear();
  // b starts first here, so the result shows that creation order decides, not the order in which
  // the objects were made.
  start(b, "second", 100, "");
  start(a, "first-made-later", 100, "");
  h.advance(200);
  EXPECT_EQ(order, (std::vector<std::string>{"second", "first-made-later"}));
  start(a, "x", 100, "");
  h.app().tweens().cancelAll();
  h.advance(200);
  // Still the two entries from before: cancelAll drops "x" without completing it.
  EXPECT_EQ(order.size(), 2u);
}

TEST(Tween, PauseAndResumeGoOnFromWhereItStood) {
  harness::Harness h;
  auto r = h.app().newRect(h.app().stage(), 0, 0, 10, 10);
  pf::TweenParams p;
  p.to = {{"x", 100}};
  p.timeMs = 100;
  auto t = h.app().tweens().to(r, p);
  h.advance(50);
  const float at = r->x;
  h.app().tweens().pause(t);
  h.advance(500);
  EXPECT_FLOAT_EQ(r->x, at);
  h.app().tweens().resume(t);
  // Advancing 20 ms takes two frames, about 33 ms, which brings the tween to some 83 of its 100
  // ms. The next 34 ms carry it past the end, where x stops at exactly 100.
  h.advance(20);
  EXPECT_LT(r->x, 100);
  h.advance(34);
  EXPECT_FLOAT_EQ(r->x, 100);
}

// Covers two ways for a target to go: one is removed from the stage while a handle still holds it,
// the other loses its last handle in the test when the block closes. Both tweens share the
// completed flag, so one check covers both.
TEST(Tween, AGoneTargetEndsSilently) {
  harness::Harness h;
  auto kept = h.app().newRect(h.app().stage(), 0, 0, 10, 10);
  bool completed = false;
  pf::TweenParams p;
  p.to = {{"x", 100}};
  p.timeMs = 100;
  p.onComplete = [&] { completed = true; };
  h.app().tweens().to(kept, p);
  {
    // With no parent group, this local handle is the only one the test keeps.
    auto freed = h.app().newRect(nullptr, 0, 0, 10, 10);
    h.app().tweens().to(freed, p);
  }
  kept->removeSelf();  // removed but still held here
  h.advance(200);
  EXPECT_FALSE(completed);
  // The removal comes before the first step, so the tween never moved the object.
  EXPECT_FLOAT_EQ(kept->x, 0);
  EXPECT_EQ(h.app().tweens().active(), 0u);
}

TEST(Timer, IterationsPauseResumeCancel) {
  harness::Harness h;
  std::vector<int64_t> fired;
  // The first call comes at 100 ms. Pausing at 150 leaves 50 ms, and the pause lasts until 1150,
  // so the remaining calls are due at 1200 and 1300. The tolerance of 17 ms is one frame.
  auto t = h.app().timer().performWithDelay(100, [&] { fired.push_back(h.app().nowMs()); }, pf::TimerArgs{.iterations = 3});
  h.advance(150);
  EXPECT_EQ(fired, (std::vector<int64_t>{100}));
  h.app().timer().pause(t);  // 50 ms left
  h.advance(1000);
  EXPECT_EQ(fired.size(), 1u);
  h.app().timer().resume(t);
  h.advance(1000);
  ASSERT_EQ(fired.size(), 3u);
  EXPECT_NEAR(double(fired[1]), 1150 + 50, 17);
  EXPECT_NEAR(double(fired[2]), 1150 + 150, 17);
  EXPECT_TRUE(t->expired());

  int forever = 0;
  // Zero iterations means repeating until cancelled. 100 ms is six frames, so at least five calls
  // must have come.
  auto f = h.app().timer().performWithDelay(10, [&] { ++forever; }, pf::TimerArgs{.iterations = 0});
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
  // Declared before the timer starts because the listener captures it by reference; the handle is
  // assigned when the call returns, before the listener first runs in a later step.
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
  // The timer started from inside the listener still runs, although the one that started it was
  // cancelled just before.
  EXPECT_EQ(b, 1);
  EXPECT_EQ(h.app().timer().active(), 0u);
}

// A layer that takes over the timer calls and counts them.
struct CountingLayer : pf::TimerLayer {
  explicit CountingLayer(pf::Timers& t) : timers(t) {}
  pf::Timers& timers;
  int starts = 0, cancels = 0;
  pf::TimerHandle performWithDelay(int ms, std::function<void()> fn, const pf::TimerArgs& args) override {
    ++starts;
    // The base call goes past the installed layer; calling performWithDelay on the timers from
    // here would come straight back to this method.
    auto h = timers.baseStart(ms, std::move(fn), args.iterations);
    // baseStart is given no tag, so it is set on the handle afterwards.
    h->tag = args.tag;
    return h;
  }
  void pause(const pf::TimerSelector&) override {}
  void resume(const pf::TimerSelector&) override {}
  void cancel(const pf::TimerSelector& s) override {
    ++cancels;
    // A selector can hold different kinds of value; this layer acts on a handle and merely counts
    // the rest.
    if (auto* h = std::get_if<pf::TimerHandle>(&s)) timers.baseCancel(*h);
  }
};

TEST(Timer, ALayerTakesOverEveryCall) {
  harness::Harness h;
  auto& timers = h.app().timer();
  // Started before the layer is installed, so it is not counted as a start, yet its cancel goes
  // through the layer and must still reach it.
  auto before = timers.performWithDelay(50, [] {});
  auto layer = std::make_unique<CountingLayer>(timers);
  // Ownership moves into the timers on install, so a plain pointer is kept for reading the counts.
  auto* l = layer.get();
  timers.install(std::move(layer));
  auto t = timers.performWithDelay(50, [] {}, {1, "timers", false});
  timers.cancel(before);
  EXPECT_EQ(l->starts, 1);
  EXPECT_EQ(l->cancels, 1);
  EXPECT_EQ(t->tag, "timers");
  EXPECT_TRUE(before->expired());
}

// The work is registered in a different order from the one expected, so the result can come only
// from the order inside step().
TEST(App, TheOrderOfWorkInsideOneStep) {
  harness::Harness h;
  std::vector<std::string> order;
  auto r = h.app().newRect(h.app().stage(), 100, 100, 50, 50);
  r->addTouchListener([&](pf::TouchEvent&) {
    order.push_back("input");
    return true;
  });
  h.app().timer().performWithDelay(0, [&] { order.push_back("timer"); });
  pf::TweenParams p;
  p.to = {{"x", 0}};
  // A tween of zero length completes in the first step that runs it.
  p.timeMs = 0;
  p.onComplete = [&] { order.push_back("tween"); };
  h.app().tweens().to(r, p);
  auto sub = h.app().onFrame([&] { order.push_back("frame"); });
  h.app().post([&] { order.push_back("posted"); });
  h.app().input().queueTouch(pf::TouchPhase::Began, 1, 100, 100);
  h.app().step();
  EXPECT_EQ(order, (std::vector<std::string>{"posted", "input", "timer", "tween", "frame"}));
  // The frame listener is the only repeating work here; once it is dropped, a second step has
  // nothing left to call.
  sub.reset();
  order.clear();
  h.app().step();
  EXPECT_TRUE(order.empty());
}

// Frame 60 is 1000 ms and frame 66 is 1100. A further 10 ms is less than a frame but still runs a
// whole one, giving 67.
TEST(App, GameTimeComesFromTheFrameCount) {
  harness::Harness h;
  h.advance(1000);
  EXPECT_EQ(h.app().frame(), 60);
  EXPECT_EQ(h.app().nowMs(), 1000);
  h.advance(100);  // 6 frames reach 1100
  EXPECT_EQ(h.app().nowMs(), 1100);
  h.advance(10);
  EXPECT_EQ(h.app().frame(), 67);
}

// 100 ms is six steps. The first listener drops its own subscription in its third call. The second
// is added during step 1 and first runs in step 2, so it is called in steps 2 to 6, five times.
TEST(App, FrameListenersAddedOrRemovedWhileDispatching) {
  harness::Harness h;
  int a = 0, b = 0;
  pf::Subscription subB;
  pf::Subscription subA = h.app().onFrame([&] {
    ++a;
    if (a == 1) subB = h.app().onFrame([&] { ++b; });
    if (a == 3) subA.reset();
  });
  h.advance(100);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 5);  // started one step after it was added
}

TEST(App, StateIsPerAppAndDestroyedNewestFirst) {
  // Declared outside the inner block so that it is still there when the harness goes and the
  // destructors write to it.
  std::vector<std::string> gone;
  struct First {
    std::vector<std::string>* log = nullptr;
    ~First() { if (log) log->push_back("first"); }
  };
  struct Second {
    std::vector<std::string>* log = nullptr;
    ~Second() { if (log) log->push_back("second"); }
  };
  {
    harness::Harness h;
    // The first request for a type creates its state, and later ones return the same object, so
    // this order of requests sets the order of destruction.
    h.app().state<First>().log = &gone;
    h.app().state<Second>().log = &gone;
    EXPECT_EQ(&h.app().state<First>(), h.app().findState<First>());
  }
  EXPECT_EQ(gone, (std::vector<std::string>{"second", "first"}));
  harness::Harness fresh;
  // findState only looks and does not create, so a new app gives null for a type that another app
  // had used.
  EXPECT_EQ(fresh.app().findState<First>(), nullptr);
}

}  // namespace
