/*
 * Flies beat dots towards the hit zone and judges taps against them. A dot moves from `flight_` to
 * the window of its kind and, if hit, on to `done_`; the timer set at its making ends it from
 * whichever list holds it. `checkWindows` has to run before `judge` can find a newly arrived dot.
 */
#include "minigames/tsukeDots.h"

#include <algorithm>
#include <utility>

#include "minigames/minigameFlow.h"
#include "toolkit/timer2.h"

namespace game::tsuke {

namespace {

const char* picture(Beat kind) { return kind == Beat::ki ? "GFX/Game5/dotki.png" : "GFX/Game5/dotsu.png"; }

template <class List>
bool take(List& list, const BeatDots::DotPtr& dot) {
  const auto it = std::find(list.begin(), list.end(), dot);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

}  // namespace

std::shared_ptr<BeatDots> BeatDots::create(pf::App& app, pf::GroupPtr layer, pf::GroupPtr marks,
                                           std::shared_ptr<pf::DisplayObject> zone, float startX) {
  return std::make_shared<BeatDots>(app, std::move(layer), std::move(marks), std::move(zone), startX);
}

BeatDots::BeatDots(pf::App& app, pf::GroupPtr layer, pf::GroupPtr marks, std::shared_ptr<pf::DisplayObject> zone,
                   float startX)
    : app_(app), layer_(std::move(layer)), marks_(std::move(marks)), zone_(std::move(zone)), startX_(startX) {}

pf::Vec2 BeatDots::zoneCentre() const {
  const pf::Rect b = zone_->contentBounds();
  return layer_->contentToLocal({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
}

void BeatDots::make(Beat kind) {
  auto dot = std::make_shared<Dot>(Dot{kind, app_.newImage(layer_, picture(kind))});
  const pf::Vec2 zone = zoneCentre();
  dot->image->x = startX_;
  dot->image->y = zone.y;
  flight_.push_back(dot);

  // On past the zone's centre at the same speed for as long as it can still be hit.
  const float speed = (startX_ - zone.x) / kFlightMs;
  pf::TweenParams p;
  // With startX 1200 and the zone at 200, speed is 1000 / 4000 = 0.25 per ms, so the target is 200
  // - 37.5 = 162.5, reached after 4150 ms.
  p.to = {{"x", zone.x - speed * kLateMs}};
  p.timeMs = kFlightMs + kLateMs;
  p.tag = minigames::kTweenTag;
  app_.tweens().to(dot->image, std::move(p));

  std::weak_ptr<BeatDots> weakSelf = weak_from_this();
  std::weak_ptr<Dot> weakDot = dot;
  timer2::startTimer(
      app_, kFlightMs + kLateMs,
      [weakSelf, weakDot] {
        auto self = weakSelf.lock();
        auto d = weakDot.lock();
        if (self && d) self->finish(d);
      },
      minigames::kTimerTag);
}

// The dot is in just one of the three lists, so the other calls to `take` find nothing. A missed
// dot shows the wrong mark but leaves `wrong` unchanged.
void BeatDots::finish(const DotPtr& dot) {
  take(flight_, dot);
  take(windows_[index(dot->kind)], dot);
  take(done_, dot);
  if (!dot->hit) minigames::showMark(app_, marks_, *zone_, false);
  dot->image->removeSelf();
}

void BeatDots::checkWindows() {
  // Dots are visited in the order they were made, which keeps the oldest at the front of its
  // window.
  std::erase_if(flight_, [this](const DotPtr& dot) {
    if (!minigames::overlap(dot->image.get(), zone_.get())) return false;
    windows_[index(dot->kind)].push_back(dot);
    return true;
  });
}

bool BeatDots::judge(Beat kind) {
  auto& window = windows_[index(kind)];
  // Only the tapped kind counts: a `ki` tap while only `tsu` dots wait is wrong and leaves them
  // hittable.
  if (window.empty()) {
    ++wrong;
    minigames::showMark(app_, marks_, *zone_, false);
    return false;
  }
  DotPtr dot = window.front();
  window.pop_front();
  // Keeps `finish` from showing a wrong mark for this dot later.
  dot->hit = true;
  dot->image->alpha = 0;
  done_.push_back(dot);
  ++corr;
  minigames::showMark(app_, marks_, *zone_, true);
  return true;
}

}  // namespace game::tsuke
