#include "platform/random/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/app/App.h"

namespace {

pf::AppOptions seeded(uint64_t s) {
  pf::AppOptions o;
  o.seed = s;
  return o;
}

std::vector<int64_t> draws(pf::Random& r, int n) {
  std::vector<int64_t> out;
  for (int i = 0; i < n; ++i) out.push_back(r.range(1, 1000));
  return out;
}

TEST(Random, OneSeedGivesOneSequence) {
  pf::App a(seeded(42)), b(seeded(42)), c(seeded(43));
  const auto first = draws(a.random(), 50);
  EXPECT_EQ(first, draws(b.random(), 50));
  EXPECT_NE(first, draws(c.random(), 50));
  EXPECT_EQ(a.random().currentSeed(), 42u);

  // Reseeding with the same value replays the sequence.
  auto& r = a.random();
  r.seed(42);
  EXPECT_EQ(draws(r, 50), first);

  // The clock gives a fresh seed each time it is asked.
  const uint64_t s1 = r.seedFromClock();
  const uint64_t s2 = r.seedFromClock();
  EXPECT_NE(s1, s2);
  EXPECT_EQ(r.currentSeed(), s2);
}

TEST(Random, RangesAreInclusiveAndEven) {
  pf::App app(seeded(7));
  auto& r = app.random();
  // Four to eight voice blips, all equally likely.
  std::array<int, 9> counts{};
  const int n = 50000;
  for (int i = 0; i < n; ++i) {
    const int64_t v = r.range(4, 8);
    ASSERT_GE(v, 4);
    ASSERT_LE(v, 8);
    ++counts[static_cast<size_t>(v)];
  }
  double chi2 = 0;
  for (int v = 4; v <= 8; ++v) {
    const double e = n / 5.0;
    chi2 += (counts[v] - e) * (counts[v] - e) / e;
  }
  EXPECT_LT(chi2, 18.5);  // 4 degrees of freedom, p = 0.001

  EXPECT_EQ(r.range(3, 3), 3);
  EXPECT_GE(r.upTo(1), 1);
  const int64_t lo = std::numeric_limits<int64_t>::min(), hi = std::numeric_limits<int64_t>::max();
  (void)r.range(lo, hi);  // the full interval is defined too
  for (int i = 0; i < 100; ++i) {
    const int64_t v = r.range(-2, 1);
    EXPECT_TRUE(v >= -2 && v <= 1);
  }
}

TEST(Random, LargeRangesHaveNoModuloBias) {
  // For 3·2^62 values, a plain modulo of a 64-bit draw gives the lowest 2^62 values half of
  // the draws instead of a third.
  pf::App app(seeded(1));
  auto& r = app.random();
  const int64_t quarter = int64_t{1} << 62;
  const int64_t lo = std::numeric_limits<int64_t>::min();  // -4 quarters
  const int64_t hi = quarter - 1;                          // 3 quarters later
  int low = 0;
  const int n = 6000;
  for (int i = 0; i < n; ++i)
    if (r.range(lo, hi) < lo + quarter) ++low;
  EXPECT_NEAR(low / double(n), 1.0 / 3, 0.03);
}

TEST(Random, UnitIsInTheHalfOpenInterval) {
  pf::App app(seeded(9));
  auto& r = app.random();
  double sum = 0;
  for (int i = 0; i < 20000; ++i) {
    const double u = r.unit();
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
    sum += u;
  }
  EXPECT_NEAR(sum / 20000, 0.5, 0.01);
}

TEST(Random, AnEmptyIntervalIsLoggedNotFatal) {
  pf::App app(seeded(3));
  app.quietLog = true;
  EXPECT_EQ(app.random().range(5, 2), 5);
  ASSERT_EQ(app.logLines().size(), 1u);
  EXPECT_NE(app.logLines()[0].find("empty interval [5, 2]"), std::string::npos);
}

}  // namespace
