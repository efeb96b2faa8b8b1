#pragma once
// timer2, the tagged timers: a layer over the platform's timers that gives every delayed call
// an optional string tag and an exclude flag, so that a scene can pause, resume or cancel the
// timers of one tag, or every timer at once but the excluded ones, without keeping handles.
//
// Once installed (the minigames that need it install it when first loaded; it stays for the
// App's life) it stands in for the timer operations of the whole App: every
// app.timer().performWithDelay(...) is recorded in its registry, and app.timer().pause /
// resume / cancel take a selector: a handle, a tag, or nothing (every registered timer that is
// not excluded). A handle or a tag also reaches an excluded timer. A handle that is not in the
// registry (a timer made before the install) goes to the platform's own operation, so it
// works as before; a tag or nothing never reaches such a timer.
//
// The registry keeps only what may still fire: pause, resume and cancel drop the timers that
// have run out (their last iteration has fired) as they walk, and a new timer makes the
// registry drop them too once it has doubled in size. So the registry stays as large as the
// timers alive, however long the App runs.

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/app/App.h"
#include "platform/timer/Timer.h"

namespace game::timer2 {

class TaggedTimers final : public pf::TimerLayer {
 public:
  explicit TaggedTimers(pf::Timers& base) : base_(base) {}

  /// A registered timer with its tag and exclude flag.
  struct Registered {
    pf::TimerHandle handle;
    std::optional<std::string> tag;
    bool exclude = false;
  };

  /// Starts the timer with the platform (delay, listener, iterations) and registers it with
  /// its tag and exclude flag.
  pf::TimerHandle performWithDelay(int delayMs, std::function<void()> fn, const pf::TimerArgs& args) override;
  void pause(const pf::TimerSelector& sel) override;
  void resume(const pf::TimerSelector& sel) override;
  void cancel(const pf::TimerSelector& sel) override;

  /// The registry, oldest first.
  const std::vector<Registered>& timer2timers() const { return registry_; }

 private:
  enum class Op { Pause, Resume, Cancel };
  void apply(Op op, const pf::TimerSelector& sel);
  void applyToOne(Op op, pf::TimerHandle h);

  pf::Timers& base_;
  std::vector<Registered> registry_;
  size_t pruneAt_ = kMinPrune;
  static constexpr size_t kMinPrune = 64;
};

/// Installs the tagged timers over the App's timers, once: a later call returns the layer
/// installed first.
TaggedTimers& install(pf::App& app);
/// The installed layer, or nullptr before install().
TaggedTimers* installed(pf::App& app);

namespace detail {
template <class>
inline constexpr bool kUnsupported = false;

template <class T>
void applyArg(pf::TimerArgs& args, const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    args.exclude = v;
  } else if constexpr (std::is_arithmetic_v<T>) {
    // A count of iterations; 0 or less repeats forever.
    const long double n = static_cast<long double>(v);
    args.iterations = n >= INT_MAX ? INT_MAX : n <= INT_MIN ? INT_MIN : static_cast<int>(n);
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    args.tag = std::string(std::string_view(v));
  } else {
    static_assert(kUnsupported<T>, "timer arguments are numbers (iterations), strings (tag) or booleans (exclude)");
  }
}
}  // namespace detail

/// The further arguments of a delayed call, each recognised by its type in any order: a number
/// is the count of iterations (default 1), a string the tag, a boolean the exclude flag
/// (default false); of two arguments of one type the later counts.
///   timerArgs(3, "timers", true) == {iterations 3, tag "timers", exclude}
template <class... A>
pf::TimerArgs timerArgs(const A&... a) {
  pf::TimerArgs args;
  (detail::applyArg(args, a), ...);
  return args;
}

/// startTimer: a delayed call through the App's timers with the further arguments above.
template <class... A>
pf::TimerHandle startTimer(pf::App& app, int delayMs, std::function<void()> fn, const A&... a) {
  return app.timer().performWithDelay(delayMs, std::move(fn), timerArgs(a...));
}

}  // namespace game::timer2
