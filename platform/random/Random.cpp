#include "platform/random/Random.h"

#include <chrono>
#include <limits>
#include <string>

namespace pf {

namespace {
/// splitmix64: spreads clock readings that differ in a few low bits over the whole seed.
uint64_t mix(uint64_t z) {
  z += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

Random::Random(std::optional<uint64_t> seed, LogSink log) : log_(orDropped(std::move(log))) {
  if (seed)
    this->seed(*seed);
  else
    seedFromClock();
}

void Random::seed(uint64_t s) {
  seed_ = s;
  engine_.seed(s);
}

uint64_t Random::seedFromClock() {
  const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
  const auto mono = std::chrono::steady_clock::now().time_since_epoch().count();
  const uint64_t s = mix(static_cast<uint64_t>(wall) ^ mix(static_cast<uint64_t>(mono)));
  seed(s);
  return s;
}

uint64_t Random::below(uint64_t bound) {
  // Rejection: draws from the largest multiple of `bound` that fits, so each residue is
  // equally likely. At most half the draws are rejected, on average far fewer.
  const uint64_t limit = std::numeric_limits<uint64_t>::max() - std::numeric_limits<uint64_t>::max() % bound;
  uint64_t r;
  do r = engine_();
  while (r >= limit);
  return r % bound;
}

int64_t Random::range(int64_t lo, int64_t hi) {
  if (lo > hi) {
    log_("Random: empty interval [" + std::to_string(lo) + ", " + std::to_string(hi) + "]; using " +
         std::to_string(lo));
    return lo;
  }
  const uint64_t span = static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo);
  const uint64_t offset = span == std::numeric_limits<uint64_t>::max() ? engine_() : below(span + 1);
  return static_cast<int64_t>(static_cast<uint64_t>(lo) + offset);
}

double Random::unit() {
  // The top 53 bits as a fraction: exactly representable, never 1.
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

}  // namespace pf
