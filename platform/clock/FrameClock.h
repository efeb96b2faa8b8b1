#pragma once
// The game clock: fixed steps of 1/60 s counted in frames, game time from the frame count
// (frame × 1000 / 60 ms, an integer, so it never drifts), the per-frame listeners, and the
// tasks posted to the next step. The App owns it and runs it in its step (see App.h); the
// services that run every step or post work take it.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace pf {

/// Owns one registration; unregisters when destroyed or reset.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  Subscription(Subscription&& o) noexcept : cancel_(std::move(o.cancel_)) { o.cancel_ = nullptr; }
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      reset();
      cancel_ = std::move(o.cancel_);
      o.cancel_ = nullptr;
    }
    return *this;
  }
  ~Subscription() { reset(); }
  void reset() {
    if (cancel_) {
      auto c = std::move(cancel_);
      cancel_ = nullptr;
      c();
    }
  }
  explicit operator bool() const { return static_cast<bool>(cancel_); }

 private:
  std::function<void()> cancel_;
};

class FrameClock {
 public:
  static constexpr int kStepsPerSecond = 60;

  int64_t frame() const { return frame_; }
  /// Game time in ms: frame × 1000 / 60.
  int64_t nowMs() const { return nowMs_; }
  /// Moves on to the next frame.
  void tick();

  /// Adds a per-frame listener (not empty), run by runFrameListeners in the order added; the
  /// subscription removes it (it may outlive the clock).
  [[nodiscard]] Subscription onFrame(std::function<void()> fn);
  /// Runs the listeners. Those added while it runs start next time; removed ones are
  /// skipped at once. Not from inside a listener.
  void runFrameListeners();

  /// Queues `fn` (not empty) for the next runPosted. Safe to call from any thread.
  void post(std::function<void()> fn);
  /// Runs the tasks posted so far, in the order posted (on the game thread).
  void runPosted();

  /// Drops every listener and posted task unrun (the App's teardown).
  void clear();

 private:
  struct FrameListener {
    std::function<void()> fn;
    bool alive = true;
  };

  int64_t frame_ = 0;
  int64_t nowMs_ = 0;
  // Entries are shared so a pass can hold one while its listener adds others (no copy of
  // the function, no allocation per step).
  std::vector<std::shared_ptr<FrameListener>> frameListeners_;
  bool runningListeners_ = false;
  std::mutex postMutex_;
  std::vector<std::function<void()>> posted_;
};

}  // namespace pf
