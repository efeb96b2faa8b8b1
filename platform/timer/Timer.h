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

namespace pf {

struct TimerRecord {
  int delayMs = 0;
  int iterations = 1;  ///< 0 or less: forever.
  int count = 0;       ///< Times fired so far.
  int64_t nextMs = 0;  ///< Game time of the next firing.
  int64_t leftMs = 0;  ///< Time left when paused.
  bool paused = false;
  bool cancelled = false;
  std::function<void()> listener;
  // Carried for the tagged-timer layer; the platform itself ignores them.
  std::optional<std::string> tag;
  bool exclude = false;

  /// True once cancelled or its last iteration has fired.
  bool expired() const { return cancelled || (iterations > 0 && count >= iterations); }
};
using TimerHandle = std::shared_ptr<TimerRecord>;

/// Further arguments of a delayed call; the platform uses only `iterations`.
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
  explicit Timers(const int64_t* nowMs) : now_(nowMs) {}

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
  void basePause(const TimerHandle& h);
  void baseResume(const TimerHandle& h);
  void baseCancel(const TimerHandle& h);

  /// Fires due timers (the App's timer pass).
  void step();
  size_t active() const;

 private:
  const int64_t* now_;
  std::vector<TimerHandle> timers_;
  std::vector<TimerHandle> added_;
  bool stepping_ = false;
  std::unique_ptr<TimerLayer> layer_;
};

}  // namespace pf
