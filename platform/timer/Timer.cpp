#include "platform/timer/Timer.h"

#include <algorithm>

#include "platform/base/Assert.h"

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
  Timer timer;
  timer.delayMs = std::max(0, delayMs);
  timer.iterations = iterations;
  timer.listener = std::move(fn);
  timer.nextMs = clock_.nowMs() + timer.delayMs;
  const TimerHandle h = slots_.add(std::move(timer));
  (stepping_ ? added_ : order_).push_back(h);
  return h;
}

void Timers::basePause(TimerHandle h) {
  Timer* t = slots_.find(h);
  if (!t || t->paused) return;
  t->paused = true;
  t->leftMs = std::max<int64_t>(0, t->nextMs - clock_.nowMs());
}

void Timers::baseResume(TimerHandle h) {
  Timer* t = slots_.find(h);
  if (!t || !t->paused) return;
  t->paused = false;
  t->nextMs = clock_.nowMs() + t->leftMs;
}

void Timers::baseCancel(TimerHandle h) { slots_.remove(h); }

void Timers::step() {
  PF_ASSERT(!stepping_);  // a listener that ran the pass again would fire timers twice
  stepping_ = true;
  const int64_t now = clock_.nowMs();
  // order_ stays as it is during the pass (new timers go to added_); a listener may add or
  // end timers, so each timer is looked up afresh.
  for (const TimerHandle h : order_) {
    Timer* t = slots_.find(h);
    // A timer fires at most once a step; a long stall does not make it fire in a burst.
    if (!t || t->paused || now < t->nextMs) continue;
    ++t->count;
    t->nextMs += std::max(1, t->delayMs);
    if (t->nextMs <= now) t->nextMs = now + std::max(1, t->delayMs);
    std::function<void()> fn;
    if (t->iterations > 0 && t->count >= t->iterations) {
      fn = std::move(t->listener);
      slots_.remove(h);
    } else {
      fn = t->listener;  // the listener may cancel its own timer
    }
    if (fn) fn();
  }
  stepping_ = false;
  std::erase_if(order_, [this](TimerHandle h) { return !slots_.contains(h); });
  for (const TimerHandle h : added_)
    if (slots_.contains(h)) order_.push_back(h);
  added_.clear();
}

void Timers::clear() {
  slots_.forEach([&](TimerHandle h, const Timer&) { slots_.remove(h); });
  order_.clear();
  added_.clear();
}

}  // namespace pf
