#pragma once
// Timers on game time, and the seam through which a later layer (the game's tagged timers)
// takes over every timer call of the App.
//
// A timer made at game time t with delay d fires in the first step whose time reaches t + d,
// then every d ms after that, `iterations` times in all (0 or less: forever). A timer
// created during the timer pass is first looked at in the next step. Pausing keeps the time
// left; resuming counts it down again from the current time.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/base/Handle.h"
#include "platform/clock/FrameClock.h"

namespace pf {

struct TimerTag;
/// A timer: alive until it is cancelled or its last iteration has fired (see base/Handle.h).
using TimerHandle = Handle<TimerTag>;

/// Further arguments of a delayed call; the platform uses only `iterations`, the tags and the
/// exclude flag are for the tagged-timer layer.
struct TimerArgs {
  int iterations = 1;
  std::optional<std::string> tag;
  bool exclude = false;
};

/// A timer, a tag, or nothing (all).
using TimerSelector = std::variant<std::monostate, TimerHandle, std::string>;

/// A layer that stands in for the timer operations of the whole App.
class TimerLayer {
 public:
  virtual ~TimerLayer() = default;
  virtual TimerHandle performWithDelay(int delayMs, std::function<void()> fn, const TimerArgs& args) = 0;
  virtual void pause(const TimerSelector& sel) = 0;
  virtual void resume(const TimerSelector& sel) = 0;
  virtual void cancel(const TimerSelector& sel) = 0;
};

class Timers {
 public:
  explicit Timers(const FrameClock& clock) : clock_(clock) {}

  // --- The operations every module calls (routed through an installed layer, if any) ---
  TimerHandle performWithDelay(int delayMs, std::function<void()> fn, const TimerArgs& args = {});
  void pause(const TimerSelector& sel = {});
  void resume(const TimerSelector& sel = {});
  void cancel(const TimerSelector& sel = {});

  /// Installs a layer over the platform's own operations; it stays for the App's life.
  void install(std::unique_ptr<TimerLayer> layer) { layer_ = std::move(layer); }
  TimerLayer* layer() const { return layer_.get(); }

  // --- The platform's own operations (selectors other than a handle do nothing) ---
  TimerHandle baseStart(int delayMs, std::function<void()> fn, int iterations);
  void basePause(TimerHandle h);
  void baseResume(TimerHandle h);
  /// Ends the timer; its listener (and what it holds) is let go at once.
  void baseCancel(TimerHandle h);

  /// True until the timer is cancelled or its last iteration has fired (false for a stale
  /// or empty handle). A timer firing its last iteration is no longer alive in its listener.
  bool isAlive(TimerHandle h) const { return slots_.contains(h); }
  /// Fires due timers (the App's timer pass; not from inside a listener).
  void step();
  /// Ends every timer at once, without firing (the App's teardown).
  void clear();
  /// Timers alive.
  size_t active() const { return slots_.size(); }

 private:
  struct Timer {
    int delayMs = 0;
    int iterations = 1;  // 0 or less: forever
    int count = 0;       // times fired so far
    int64_t nextMs = 0;  // game time of the next firing
    int64_t leftMs = 0;  // time left when paused
    bool paused = false;
    std::function<void()> listener;
  };

  const FrameClock& clock_;
  SlotPool<Timer, TimerTag> slots_;
  std::vector<TimerHandle> order_;  ///< Creation order: the order timers due in one step fire.
  std::vector<TimerHandle> added_;  ///< Created during a pass; joined after it.
  bool stepping_ = false;
  std::unique_ptr<TimerLayer> layer_;
};

}  // namespace pf
