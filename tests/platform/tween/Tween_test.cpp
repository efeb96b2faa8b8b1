/*
 * Runs tweens on display objects, advancing time by chosen amounts and checking field values,
 * completions and handles. A TweenParams describes the tween, and tweens().to starts it and
 * returns the handle that pause, resume and cancel take. Tweens end here by reaching their time,
 * by being cancelled or by losing their target, and only the first of these runs onComplete.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "tests/harness/ResourceFixture.h"

namespace {

using pf::Easing;

// InOutSine at 0.25 is (1 - cos(pi/4)) / 2 = 0.1464466. OutBack mirrors InBack, so at 0.5 it gives
// 1 + 0.0876975. The Back curves leave the range 0 to 1 on the way but still meet its ends.
TEST(Tween, Easings) {
  struct Case {
    Easing e;
    double t, want;
  };
  const Case cases[] = {
      {Easing::Linear, 0.25, 0.25},      {Easing::InOutSine, 0.5, 0.5},     {Easing::InOutSine, 0.25, 0.1464466},
      {Easing::InBack, 0.5, -0.0876975}, {Easing::OutBack, 0.5, 1.0876975}, {Easing::InBack, 1, 1},
      {Easing::OutBack, 0, 0},           {Easing::OutQuad, 0.5, 0.75},
  };
  for (const auto& c : cases) EXPECT_NEAR(pf::ease(c.e, c.t), c.want, 1e-6) << int(c.e) << " at " << c.t;
}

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
  h.advance(150);            // 150 of 300 ms into the tween
  EXPECT_NEAR(r->x, 150, 6);
  h.advance(150);
  EXPECT_FLOAT_EQ(r->x, 300);
  // 100 ms of delay plus 300 ms of tween: the completion sees the time of the very step that sets
  // the final x.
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
  // With no timeMs set the default applies: 483 ms falls short of 500, and 17 more reach it.
  h.advance(483);
  EXPECT_FALSE(done);
  h.advance(17);
  EXPECT_TRUE(done);
}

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
    // The name is copied because the parameter is gone once start returns, before the completion
    // runs.
    p.onComplete = [&order, name] { order.push_back(name); };
    return h.app().tweens().to(o, p);
  };
  start(a, "a-room", 200, "room");
  start(b, "b-room", 100, "room");
  start(a, "a-first", 100, "");
  start(b, "b-indic", 100, "indic");
  // Takes out both tweens tagged room, though they move different objects; the untagged one on a
  // goes on.
  h.app().tweens().cancel("room");
  h.advance(300);
  EXPECT_EQ(order, (std::vector<std::string>{"a-first", "b-indic"}));
  // Same end step: completions run in creation order.
  order.clear();
  // Started on b before a, the reverse of the order in which the objects were made, so the result
  // follows the tweens' order and not the targets'.
  start(b, "second", 100, "");
  start(a, "first-made-later", 100, "");
  h.advance(200);
  EXPECT_EQ(order, (std::vector<std::string>{"second", "first-made-later"}));
  start(a, "x", 100, "");
  h.app().tweens().cancelAll();
  h.advance(200);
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
  // Paused time does not count: about 50 + 20 = 70 ms of 100 have run here, and 34 more pass the
  // end.
  h.advance(20);
  EXPECT_LT(r->x, 100);
  h.advance(34);
  EXPECT_FLOAT_EQ(r->x, 100);
}

TEST(Tween, AStaleHandleReachesNothingEvenWhenItsSlotIsReused) {
  harness::Harness h;
  auto& tweens = h.app().tweens();
  auto r = h.app().newRect(h.app().stage(), 0, 0, 10, 10);
  pf::TweenParams p;
  p.to = {{"x", 100}};
  p.timeMs = 0;
  const auto ended = tweens.to(r, p);
  // Even a tween of zero length lives until the next step, which ends it and frees its slot.
  EXPECT_TRUE(tweens.isAlive(ended));
  h.app().step();
  EXPECT_FALSE(tweens.isAlive(ended));
  p.to = {{"y", 100}};
  p.timeMs = 100;
  const auto next = tweens.to(r, p);  // takes the freed slot
  EXPECT_EQ(next.index, ended.index);
  tweens.pause(ended);
  tweens.cancel(ended);
  h.advance(100);
  EXPECT_FLOAT_EQ(r->y, 100);
  EXPECT_FALSE(tweens.isAlive(tweens.to(nullptr, p)));  // no target: ended from the start
}

TEST(Tween, AFieldTheTargetLacksIsLoggedOncePerKindOfTargetAndField) {
  harness::Harness h;
  auto count = [&](const std::string& part) {
    return std::count_if(h.app().logLines().begin(), h.app().logLines().end(),
                         [&](const std::string& l) { return l.find(part) != std::string::npos; });
  };
  auto a = h.app().newRect(h.app().stage(), 0, 0, 10, 10);
  auto b = h.app().newRect(h.app().stage(), 0, 0, 10, 10);
  auto g = h.app().newGroup(h.app().stage());
  pf::TweenParams p;
  p.to = {{"scaleX", 2}, {"x", 50}};  // display objects call it xScale
  p.timeMs = 50;
  for (const pf::DisplayPtr& target : std::vector<pf::DisplayPtr>{a, b, g}) h.app().tweens().to(target, p);
  h.advance(100);
  EXPECT_FLOAT_EQ(a->x, 50);  // the fields it has still move
  EXPECT_FLOAT_EQ(a->xScale, 1);
  // Both rectangles lack the field but share one line; the group is another type and gets its own.
  EXPECT_EQ(count("pf::RectShape has no field \"scaleX\""), 1);
  EXPECT_EQ(count("pf::Group has no field \"scaleX\""), 1);
  EXPECT_EQ(count("has no field \"x\""), 0);
}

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
    // Created without a parent, so the local pointer's end at the closing brace is what frees it
    // while its tween is still listed.
    auto freed = h.app().newRect(nullptr, 0, 0, 10, 10);
    h.app().tweens().to(freed, p);
  }
  kept->removeSelf();  // removed but still held here
  h.advance(200);
  EXPECT_FALSE(completed);
  EXPECT_FLOAT_EQ(kept->x, 0);
  EXPECT_EQ(h.app().tweens().active(), 0u);
}

TEST(Tween, APausedTweenEndsWithItsTargetAndLetsGoOfItsCompletion) {
  harness::Harness h;
  auto& tweens = h.app().tweens();
  auto held = std::make_shared<int>(0);  // what a completion keeps alive while its tween is
  pf::TweenParams p;
  p.to = {{"x", 100}};
  p.timeMs = 100;
  p.onComplete = [held] { ++*held; };
  auto removed = h.app().newRect(h.app().stage(), 0, 0, 10, 10);
  const auto onRemoved = tweens.to(removed, p);
  h.advance(20);
  tweens.pause(onRemoved);
  pf::TweenHandle onFreed;
  {
    auto freed = h.app().newRect(h.app().stage(), 0, 0, 10, 10);
    onFreed = tweens.to(freed, p);
    tweens.pause(onFreed);
    freed->removeSelf();
  }
  // The copy in p would otherwise keep the count above 1 even after both tweens had ended.
  p.onComplete = nullptr;  // only the tweens hold it now
  removed->removeSelf();   // removed but still held here
  const float at = removed->x;
  h.advance(20);
  EXPECT_FALSE(tweens.isAlive(onRemoved));
  EXPECT_FALSE(tweens.isAlive(onFreed));
  EXPECT_EQ(held.use_count(), 1);
  // Resuming the handle of an ended tween does nothing: the completion stays unrun and x keeps its
  // value from the removal.
  tweens.resume(onRemoved);
  h.advance(200);
  EXPECT_EQ(*held, 0);
  EXPECT_FLOAT_EQ(removed->x, at);
}

}  // namespace
