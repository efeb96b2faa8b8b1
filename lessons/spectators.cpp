/*
 * Keeps figures moving by chains of tweens, where the completion of one tween starts the next.
 * driftOut and driftHome hand over to each other, both reading the home that wander stores on the
 * figure first. leave breaks that chain by cancelling its tag, then chains rise and walk, with bob
 * running beside the walk on a tag of its own.
 */
#include "lessons/spectators.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Assert.h"
#include "platform/random/Random.h"

namespace game::spectators {

namespace {

using Weak = std::weak_ptr<pf::DisplayObject>;

// Turns the 1-based k into an array index, 1 to 0 and 3 to 2; a k of 0 would wrap round to a huge
// size_t.
size_t index(int k) {
  PF_ASSERT(k >= 1 && k <= kCount);
  return static_cast<size_t>(k - 1);
}

// The App owns the tweens that keep these callbacks, so its reference outlives them.
void moveTo(pf::App& app, const Weak& figure, std::vector<std::pair<std::string, double>> to, int ms,
            std::string tweenTag, std::function<void()> then) {
  auto f = figure.lock();
  if (!f) return;
  pf::TweenParams p;
  p.to = std::move(to);
  p.timeMs = ms;
  p.tag = std::move(tweenTag);
  p.onComplete = std::move(then);
  app.tweens().to(f, std::move(p));
}

int legMs(pf::App& app) { return static_cast<int>(app.random().range(kShortestLegMs, kLongestLegMs)); }

void driftOut(pf::App& app, const Weak& figure, int k);

void driftHome(pf::App& app, const Weak& figure, int k) {
  auto f = figure.lock();
  if (!f) return;
  const double x = f->numberProperty("basicX"), y = f->numberProperty("basicY");
  moveTo(app, figure, {{"x", x}, {"y", y}}, legMs(app), tag(k), [&app, figure, k] { driftOut(app, figure, k); });
}

void driftOut(pf::App& app, const Weak& figure, int k) {
  auto f = figure.lock();
  if (!f) return;
  // Drawn from 30 to 60, minus 30: never left of or above the home.
  auto drift = [&app] {
    const int64_t most = kMaxDrift;
    return static_cast<double>(app.random().range(most, 2 * most) - most);
  };
  const double dx = drift();
  const double dy = drift();
  const double x = f->numberProperty("basicX") + dx, y = f->numberProperty("basicY") + dy;
  moveTo(app, figure, {{"x", x}, {"y", y}}, legMs(app), tag(k), [&app, figure, k] { driftHome(app, figure, k); });
}

// Down to kBobY, then up to kRiseY, and again.
void bob(pf::App& app, const Weak& figure, int k, bool down) {
  // Down and up take 500 ms each, so the 9000 ms walk has room for nine full bobs.
  moveTo(app, figure, {{"y", down ? kBobY : kRiseY}}, kBobMs, bobTag(k),
         [&app, figure, k, down] { bob(app, figure, k, !down); });
}

}  // namespace

std::string tag(int k) { return std::to_string(index(k) + 1); }
std::string bobTag(int k) { return "upd" + tag(k); }

void wander(pf::App& app, const pf::DisplayPtr& figure, int k) {
  const Home& home = kHomes[index(k)];
  figure->setProperty("basicX", home.x);
  figure->setProperty("basicY", home.y);
  // The home must be on the figure by now, since driftOut reads it back.
  driftOut(app, figure, k);
}

void leave(pf::App& app, const pf::DisplayPtr& figure, int k) {
  app.tweens().cancel(tag(k));
  const Weak weak = figure;
  // Walk and bob both start when the rise ends. They move x and y at the same time, and separate
  // tags let the walk's end stop the bobbing alone.
  moveTo(app, weak, {{"y", kRiseY}}, kRiseMs[index(k)], tag(k), [&app, weak, k] {
    moveTo(app, weak, {{"x", kDoorX}}, kWalkOutMs, tag(k), [&app, k] { app.tweens().cancel(bobTag(k)); });
    bob(app, weak, k, true);
  });
}

}  // namespace game::spectators
