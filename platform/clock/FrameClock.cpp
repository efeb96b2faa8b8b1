/*
 * Counts fixed steps, derives game time from the count, and runs two kinds of callback: listeners
 * kept until their subscription ends, and posted tasks that run once. Ending a subscription only
 * marks the shared entry dead; the next listener pass skips it and then frees it. The posted queue
 * is the one part guarded by a mutex.
 */
#include "platform/clock/FrameClock.h"

#include <utility>
#include "platform/base/Assert.h"

namespace pf {

void FrameClock::tick() {
  ++frame_;
  // Multiplying before dividing keeps the precision: frame 1 gives 16 ms, frame 2 gives 33 and
  // frame 60 exactly 1000.
  nowMs_ = frame_ * 1000 / kStepsPerSecond;
}

Subscription FrameClock::onFrame(std::function<void()> fn) {
  PF_ASSERT(fn);
  auto entry = std::make_shared<FrameListener>(FrameListener{std::move(fn), true});
  frameListeners_.push_back(entry);
  std::weak_ptr<FrameListener> weak = entry;
  return Subscription([weak] {
    if (auto e = weak.lock()) e->alive = false;
  });
}

void FrameClock::runFrameListeners() {
  PF_ASSERT(!runningListeners_);  // a listener that runs the pass again would run itself
  runningListeners_ = true;
  const size_t n = frameListeners_.size();
  for (size_t i = 0; i < n; ++i) {
    std::shared_ptr<FrameListener> entry = frameListeners_[i];  // the vector may grow while it runs
    if (entry->alive) entry->fn();
  }
  std::erase_if(frameListeners_, [](const std::shared_ptr<FrameListener>& f) { return !f->alive; });
  runningListeners_ = false;
}

void FrameClock::post(std::function<void()> fn) {
  PF_ASSERT(fn);
  std::lock_guard<std::mutex> lock(postMutex_);
  posted_.push_back(std::move(fn));
}

void FrameClock::runPosted() {
  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard<std::mutex> lock(postMutex_);
    // Tasks run after the lock is released, so a task may post again; what it posts waits for the
    // next call.
    tasks.swap(posted_);
  }
  for (auto& t : tasks) t();
}

void FrameClock::clear() {
  frameListeners_.clear();
  std::vector<std::function<void()>> dropped;  // freed outside the lock: they may post
  std::lock_guard<std::mutex> lock(postMutex_);
  dropped.swap(posted_);
}

}  // namespace pf
