#pragma once
// The App's one random source.
//
// Seeded with the seed it is given (the App's AppOptions::seed: tests and flows are then
// repeatable), else from the clock; seedFromClock() reseeds on request (the game does so when
// the hub is built).
// The engine is std::mt19937_64, whose output the standard fixes, and the draws below are
// our own, so one seed gives the same numbers with every standard library.

#include <cstdint>
#include <optional>
#include <random>

#include "platform/base/Log.h"

namespace pf {

class Random {
 public:
  /// `log` takes the line of an empty interval.
  Random(std::optional<uint64_t> seed, LogSink log);

  void seed(uint64_t s);
  /// Reseeds from the clock; returns the seed used.
  uint64_t seedFromClock();
  /// The latest seed (for logging a run so that it can be repeated).
  uint64_t currentSeed() const { return seed_; }

  /// A whole number in [lo, hi], both included, every value equally likely (no modulo bias).
  /// When lo > hi the interval is empty: the result is lo and a line is logged.
  int64_t range(int64_t lo, int64_t hi);
  /// A whole number in [1, n] (n >= 1), like the game's one-argument draw.
  int64_t upTo(int64_t n) { return range(1, n); }
  /// A number in [0, 1).
  double unit();

 private:
  uint64_t below(uint64_t bound);  // uniform in [0, bound)

  LogSink log_;
  std::mt19937_64 engine_;
  uint64_t seed_ = 0;
};

}  // namespace pf
