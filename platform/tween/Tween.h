#pragma once
// Time-based tweens of named numeric fields.
//
// A tween starts at the game time of its creation plus its delay, reads its start values
// then, and ends in the step whose game time reaches start + delay + time; it then sets
// the end values exactly and runs its completion once. Targets are held weakly: a tween
// whose target is gone (or removed) ends silently without its completion, in the next
// pass, paused or not.
// Tweens created, cancelled or paused during the tween pass take effect in that pass's
// wake: new tweens are first advanced in the next step.
// A field the target does not have is logged, once per target type and field, and left out.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/base/Handle.h"
#include "platform/base/Log.h"
#include "platform/clock/FrameClock.h"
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

struct TweenTag;
/// A tween: alive until it ends, is cancelled or its target goes (see base/Handle.h).
using TweenHandle = Handle<TweenTag>;

class Tweens {
 public:
  static constexpr int kDefaultTimeMs = 500;

  /// `log` takes the lines about fields a target lacks.
  Tweens(const FrameClock& clock, LogSink log) : clock_(clock), log_(orDropped(std::move(log))) {}

  /// Starts a tween of `target` towards params.to.
  TweenHandle to(const std::shared_ptr<Tweenable>& target, TweenParams params);

  /// Ends a tween where it stands, without its completion. Stale: nothing.
  void cancel(TweenHandle h);
  /// Ends every tween of that tag (the tags are constants of the module that owns them).
  void cancel(std::string_view tag);
  void cancelAll();
  /// Ends every tween of `target`, and those whose target is gone.
  void cancelTarget(const Tweenable* target);
  void pause(TweenHandle h);
  /// Goes on from where the tween stood when paused.
  void resume(TweenHandle h);

  /// True until the tween ends, is cancelled or finds its target gone (false for a stale or
  /// empty handle). A tween is no longer alive in its own completion.
  bool isAlive(TweenHandle h) const { return slots_.contains(h); }
  /// Advances every running tween to the current game time (the App's tween pass; not from
  /// inside a completion).
  void step();
  /// Tweens alive (for tests and leak checks).
  size_t active() const { return slots_.size(); }
  /// What each tween alive is a tween of, with its tag (a null target: it is gone, and the
  /// tween ends in the next pass), for leak checks.
  struct Alive {
    std::shared_ptr<Tweenable> target;
    std::string tag;
    bool paused = false;
  };
  std::vector<Alive> alive() const;

  /// Logs, once per target type and field, that `target` has no field of that name: what a
  /// tween does with such a field, and what others that set fields by name do too.
  void reportUnknownField(const Tweenable& target, std::string_view field);

 private:
  struct Tween {
    std::weak_ptr<Tweenable> target;
    TweenParams params;
    int64_t startMs = 0;
    bool started = false;
    bool paused = false;
    int64_t pausedAt = 0;
    std::vector<double> from;
  };
  void setPaused(Tween& t, bool paused);

  const FrameClock& clock_;
  LogSink log_;
  std::set<std::pair<std::type_index, std::string>> unknownFields_;  ///< Already logged.
  SlotPool<Tween, TweenTag> slots_;
  std::vector<TweenHandle> order_;  ///< Creation order: the order of completions in one step.
  std::vector<TweenHandle> added_;  ///< Created during a pass; joined after it.
  bool stepping_ = false;
};

}  // namespace pf
