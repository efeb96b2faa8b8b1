#pragma once
// Time-based tweens of named numeric fields.
//
// A tween starts at the game time of its creation plus its delay, reads its start values
// then, and ends in the step whose game time reaches start + delay + time; it then sets
// the end values exactly and runs its completion once. Targets are held weakly: a tween
// whose target is gone (or removed) ends silently without its completion.
// Tweens created, cancelled or paused during the tween pass take effect in that pass's
// wake: new tweens are first advanced in the next step.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/tween/Tweenable.h"

namespace pf {

enum class Easing { Linear, InOutSine, InBack, OutBack, InQuad, OutQuad, InOutQuad };

/// Easing function: t in [0, 1] to progress (0 at 0, 1 at 1; back easings overshoot).
double ease(Easing e, double t);

struct TweenParams {
  /// Target values by field name ("x", "alpha", "xScale", ...).
  std::vector<std::pair<std::string, double>> to;
  std::optional<int> timeMs;  ///< Default duration when absent.
  int delayMs = 0;
  Easing easing = Easing::Linear;
  std::function<void()> onComplete;
  std::string tag;
  /// When true, the values in `to` are added to the start values.
  bool delta = false;
};

struct TweenRecord;
using TweenHandle = std::shared_ptr<TweenRecord>;

class Tweens {
 public:
  static constexpr int kDefaultTimeMs = 500;

  explicit Tweens(const int64_t* nowMs) : now_(nowMs) {}

  /// Starts a tween of `target` towards params.to.
  TweenHandle to(const std::shared_ptr<Tweenable>& target, TweenParams params);
  /// Starts a tween from the given values to the target's current values.
  TweenHandle from(const std::shared_ptr<Tweenable>& target, TweenParams params);

  void cancel(const TweenHandle& h);
  void cancel(const std::string& tag);
  void cancelAll();
  void cancelTarget(const Tweenable* target);
  void pause(const TweenHandle& h);
  void pause(const std::string& tag);
  void pauseAll();
  void resume(const TweenHandle& h);
  void resume(const std::string& tag);
  void resumeAll();

  /// Advances every running tween to the current game time (the App's tween pass).
  void step();
  /// Number of tweens not yet ended (for tests and leak checks).
  size_t active() const;

 private:
  const int64_t* now_;
  std::vector<TweenHandle> tweens_;
  std::vector<TweenHandle> added_;  ///< Created during a pass; joined after it.
  bool stepping_ = false;
};

struct TweenRecord {
  std::weak_ptr<Tweenable> target;
  TweenParams params;
  int64_t startMs = 0;
  bool started = false;
  bool done = false;
  bool paused = false;
  int64_t pausedAt = 0;
  std::vector<double> from;
  bool isValid() const { return !done; }
};

}  // namespace pf
