#include "platform/timer/Timer.h"

#include <algorithm>

namespace pf {

TimerHandle Timers::performWithDelay(int delayMs, std::function<void()> fn, const TimerArgs& args) {
  if (layer_) return layer_->performWithDelay(delayMs, std::move(fn), args);
  return baseStart(delayMs, std::move(fn), args.iterations);
}

void Timers::pause(const TimerSelector& sel) {
  if (layer_) return layer_->pause(sel);
  if (auto* h = std::get_if<TimerHandle>(&sel)) basePause(*h);
}
void Timers::resume(const TimerSelector& sel) {
  if (layer_) return layer_->resume(sel);
  if (auto* h = std::get_if<TimerHandle>(&sel)) baseResume(*h);
}
void Timers::cancel(const TimerSelector& sel) {
  if (layer_) return layer_->cancel(sel);
  if (auto* h = std::get_if<TimerHandle>(&sel)) baseCancel(*h);
}

TimerHandle Timers::baseStart(int delayMs, std::function<void()> fn, int iterations) {
  auto h = std::make_shared<TimerRecord>();
  h->delayMs = std::max(0, delayMs);
  h->iterations = iterations;
  h->listener = std::move(fn);
  h->nextMs = *now_ + h->delayMs;
  (stepping_ ? added_ : timers_).push_back(h);
  return h;
}

void Timers::basePause(const TimerHandle& h) {
  if (!h || h->expired() || h->paused) return;
  h->paused = true;
  h->leftMs = std::max<int64_t>(0, h->nextMs - *now_);
}

void Timers::baseResume(const TimerHandle& h) {
  if (!h || h->expired() || !h->paused) return;
  h->paused = false;
  h->nextMs = *now_ + h->leftMs;
}

void Timers::baseCancel(const TimerHandle& h) {
  if (!h) return;
  h->cancelled = true;
  h->listener = nullptr;  // let go of what the listener holds at once
}

void Timers::step() {
  stepping_ = true;
  const int64_t now = *now_;
  for (size_t i = 0; i < timers_.size(); ++i) {
    TimerHandle t = timers_[i];
    // A timer fires at most once a step; a long stall does not make it fire in a burst.
    if (t->expired() || t->paused || now < t->nextMs) continue;
    ++t->count;
    t->nextMs += std::max(1, t->delayMs);
    if (t->nextMs <= now) t->nextMs = now + std::max(1, t->delayMs);
    auto fn = t->listener;  // the listener may cancel its own timer
    if (t->iterations > 0 && t->count >= t->iterations) t->listener = nullptr;
    if (fn) fn();
  }
  stepping_ = false;
  std::erase_if(timers_, [](const TimerHandle& t) { return t->expired(); });
  for (auto& t : added_)
    if (!t->expired()) timers_.push_back(std::move(t));
  added_.clear();
}

size_t Timers::active() const {
  size_t n = 0;
  for (auto* list : {&timers_, &added_})
    for (auto& t : *list)
      if (!t->expired()) ++n;
  return n;
}

}  // namespace pf
