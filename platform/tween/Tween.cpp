#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace pf {

double ease(Easing e, double t) {
  constexpr double kPi = 3.14159265358979323846;
  constexpr double kBack = 1.70158;
  switch (e) {
    case Easing::Linear:
      return t;
    case Easing::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Easing::InBack:
      return t * t * ((kBack + 1) * t - kBack);
    case Easing::OutBack: {
      const double u = t - 1;
      return u * u * ((kBack + 1) * u + kBack) + 1;
    }
    case Easing::InQuad:
      return t * t;
    case Easing::OutQuad:
      return t * (2 - t);
    case Easing::InOutQuad:
      return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
  }
  return t;
}

TweenHandle Tweens::to(const std::shared_ptr<Tweenable>& target, TweenParams params) {
  auto h = std::make_shared<TweenRecord>();
  h->target = target;
  h->params = std::move(params);
  h->startMs = *now_;
  if (!target) h->done = true;
  (stepping_ ? added_ : tweens_).push_back(h);
  return h;
}

TweenHandle Tweens::from(const std::shared_ptr<Tweenable>& target, TweenParams params) {
  // Jump to the given values now and tween back to where the target stood.
  std::vector<std::pair<std::string, double>> back;
  if (target) {
    for (auto& [field, v] : params.to) {
      if (auto cur = target->getNumber(field)) {
        back.emplace_back(field, *cur);
        target->setNumber(field, params.delta ? *cur + v : v);
      }
    }
  }
  params.to = std::move(back);
  params.delta = false;
  return to(target, std::move(params));
}

void Tweens::cancel(const TweenHandle& h) {
  if (h) h->done = true;
}

void Tweens::cancel(const std::string& tag) {
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list)
      if (t->params.tag == tag) t->done = true;
}

void Tweens::cancelAll() {
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list) t->done = true;
}

void Tweens::cancelTarget(const Tweenable* target) {
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list) {
      auto p = t->target.lock();
      if (!p || p.get() == target) t->done = true;
    }
}

namespace {
void setPaused(TweenRecord& t, bool paused, int64_t now) {
  if (t.done || t.paused == paused) return;
  if (paused) {
    t.pausedAt = now;
  } else {
    // Shift the start so the tween goes on from where it stood.
    t.startMs += now - t.pausedAt;
  }
  t.paused = paused;
}
}  // namespace

void Tweens::pause(const TweenHandle& h) {
  if (h) setPaused(*h, true, *now_);
}
void Tweens::resume(const TweenHandle& h) {
  if (h) setPaused(*h, false, *now_);
}
void Tweens::pause(const std::string& tag) {
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list)
      if (t->params.tag == tag) setPaused(*t, true, *now_);
}
void Tweens::resume(const std::string& tag) {
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list)
      if (t->params.tag == tag) setPaused(*t, false, *now_);
}
void Tweens::pauseAll() {
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list) setPaused(*t, true, *now_);
}
void Tweens::resumeAll() {
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list) setPaused(*t, false, *now_);
}

void Tweens::step() {
  stepping_ = true;
  const int64_t now = *now_;
  // Index loop: completions may start tweens (they go to added_) but never touch tweens_.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    TweenHandle t = tweens_[i];
    if (t->done || t->paused) continue;
    auto target = t->target.lock();
    if (!target || !target->tweenAlive()) {
      t->done = true;
      continue;
    }
    const int64_t begin = t->startMs + t->params.delayMs;
    if (now < begin) continue;
    if (!t->started) {
      t->started = true;
      t->from.clear();
      for (auto& [field, v] : t->params.to) t->from.push_back(target->getNumber(field).value_or(0));
    }
    const int duration = t->params.timeMs.value_or(kDefaultTimeMs);
    const bool finished = duration <= 0 || now >= begin + duration;
    const double k = finished ? 1.0 : ease(t->params.easing, double(now - begin) / duration);
    for (size_t f = 0; f < t->params.to.size(); ++f) {
      const double start = t->from[f];
      const double end = t->params.delta ? start + t->params.to[f].second : t->params.to[f].second;
      target->setNumber(t->params.to[f].first, finished ? end : start + (end - start) * k);
    }
    if (finished) {
      t->done = true;
      if (t->params.onComplete) {
        auto fn = std::move(t->params.onComplete);
        t->params.onComplete = nullptr;
        fn();
      }
    }
  }
  stepping_ = false;
  std::erase_if(tweens_, [](const TweenHandle& t) { return t->done; });
  for (auto& t : added_)
    if (!t->done) tweens_.push_back(std::move(t));
  added_.clear();
}

size_t Tweens::active() const {
  size_t n = 0;
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list)
      if (!t->done) ++n;
  return n;
}

}  // namespace pf
