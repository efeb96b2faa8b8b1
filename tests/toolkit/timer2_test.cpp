/*
 * Tests the timer extension that adds tags and an exclude flag to the platform's timers. Once
 * installed on an app, it keeps a registry of delayed calls, and the platform's cancel, pause and
 * resume then select through that registry. Timers made before the install are not in it, which
 * several cases rely on. The tests count firings per name while a simulated clock is advanced.
 */
#include "toolkit/timer2.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "tests/toolkit/ToolkitFixture.h"

namespace {

using game::timer2::startTimer;
using game::timer2::timerArgs;

TEST(Timer2Args, EachFurtherArgumentIsKnownByItsType) {
  // The defaults are one iteration, no tag and not excluded. Order matters only within one type:
  // in (2, "a", 5, "b", true, false) the later values 5, "b" and false win.
  struct Case {
    const char* what;
    pf::TimerArgs args;
    int iterations;
    std::optional<std::string> tag;
    bool exclude;
  } cases[] = {
      {"none", timerArgs(), 1, std::nullopt, false},
      {"3, \"timers\", true", timerArgs(3, "timers", true), 3, "timers", true},
      {"any order", timerArgs(true, std::string("t"), 0), 0, "t", true},
      {"the later of one type counts", timerArgs(2, "a", 5, "b", true, false), 5, "b", false},
      {"a whole double", timerArgs(4.0), 4, std::nullopt, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.args.iterations, c.iterations) << c.what;
    EXPECT_EQ(c.args.tag, c.tag) << c.what;
    EXPECT_EQ(c.args.exclude, c.exclude) << c.what;
  }
}

class Timer2 : public tk::AppTest {
 protected:
  /// A timer that counts its firings under `name`.
  template <class... A>
  pf::TimerHandle counting(const std::string& name, int delayMs, const A&... a) {
    return startTimer(
        app(), delayMs, [this, name] { ++fired[name]; }, a...);
  }
  std::map<std::string, int> fired;
};

TEST_F(Timer2, InstalledOnceItRegistersEveryDelayedCall) {
  auto& t2 = game::timer2::install(app());
  EXPECT_EQ(&game::timer2::install(app()), &t2);  // a second load installs nothing again
  auto tagged = counting("tagged", 100, 3, "timers", true);
  auto plain = app().timer().performWithDelay(100, [this] { ++fired["plain"]; });
  // An ASSERT, because the lines below index both entries and would read past the end of a shorter
  // list.
  ASSERT_EQ(t2.timer2timers().size(), 2u);
  const auto& first = t2.timer2timers()[0];
  const auto& second = t2.timer2timers()[1];
  EXPECT_EQ(first.handle, tagged);
  EXPECT_EQ(first.tag, "timers");
  EXPECT_TRUE(first.exclude);
  EXPECT_EQ(second.handle, plain);
  EXPECT_FALSE(second.tag);
  EXPECT_FALSE(second.exclude);
  app().advance(500);
  EXPECT_EQ(fired["tagged"], 3);
  EXPECT_EQ(fired["plain"], 1);
}

// Each case lists the timers that must stay silent; the others must fire exactly once.
TEST(Timer2Selectors, ReachExactlyTheirTimers) {
  enum class Sel { Tag, Nothing, HandleOfExcluded, HandleFromBefore, UnknownTag };
  struct Case {
    const char* what;
    Sel sel;
    std::set<std::string> cancelled;
  } cases[] = {
      {"a tag, excluded timers included", Sel::Tag, {"tagged", "taggedExcluded"}},
      {"nothing: every registered timer that is not excluded", Sel::Nothing, {"tagged", "plain"}},
      {"a handle, also of an excluded timer", Sel::HandleOfExcluded, {"taggedExcluded"}},
      {"a handle from before the install still reaches the platform", Sel::HandleFromBefore, {"before"}},
      {"a tag that no timer carries", Sel::UnknownTag, {}},
  };
  tk::ToolkitResources res;
  for (const auto& c : cases) {
    harness::Options o;
    o.resourceDir = res.path();
    // A fresh app per case keeps the install and the registry of one case out of the next.
    harness::Harness h(o);
    pf::App& app = h.app();
    std::map<std::string, int> fired;
    std::map<std::string, pf::TimerHandle> t;
    auto make = [&](const std::string& name, auto... a) {
      t[name] = startTimer(
          app, 100, [&fired, name] { ++fired[name]; }, a...);
    };
    // The order of these calls is the point: the first timer is made before the install and so
    // stays unregistered. A cancel without a selector therefore misses it, while its own handle
    // still stops it.
    make("before");  // the hub's idle wait, made before any minigame loaded
    game::timer2::install(app);
    make("tagged", "timers");
    make("taggedExcluded", "timers", true);
    make("plain");
    make("excluded", true);
    switch (c.sel) {
      case Sel::Tag:
        app.timer().cancel(std::string("timers"));
        break;
      case Sel::Nothing:
        app.timer().cancel();
        break;
      case Sel::HandleOfExcluded:
        app.timer().cancel(t["taggedExcluded"]);
        break;
      case Sel::HandleFromBefore:
        app.timer().cancel(t["before"]);
        break;
      case Sel::UnknownTag:
        app.timer().cancel(std::string("nope"));
        break;
    }
    // All five timers are due at 100 ms, so any that was not cancelled has fired by now.
    app.advance(150);
    for (const auto& [name, handle] : t)
      EXPECT_EQ(fired[name], c.cancelled.count(name) ? 0 : 1) << c.what << ": " << name;
  }
}

TEST_F(Timer2, PauseAndResumeWithoutASelectorLeaveExcludedTimersRunning) {
  auto& t2 = game::timer2::install(app());
  counting("plain", 100, 0);  // forever, every 100 ms
  counting("excluded", 100, 0, true);
  counting("short", 50);  // runs out before the pause walks
  // At 67 ms the 50 ms timer is spent, and the repeating ones have 33 ms to go to their first
  // firing.
  app().advance(67);
  EXPECT_EQ(fired["short"], 1);
  app().timer().pause();
  EXPECT_EQ(t2.timer2timers().size(), 2u);  // the run-out timer is dropped
  // The clock reaches 1067 ms, so the excluded timer has fired at 100, 200 and so on up to 1000:
  // ten times. The paused one has not moved.
  app().advance(1000);
  EXPECT_EQ(fired["plain"], 0);
  EXPECT_EQ(fired["excluded"], 10);
  app().timer().resume();
  // 50 ms is more than the remaining 33 but less than 33 + 100, so exactly one firing is expected.
  app().advance(50);
  EXPECT_EQ(fired["plain"], 1);  // went on from where it stood (33 ms left at the pause)
}

TEST_F(Timer2, TheRegistryKeepsOnlyWhatMayStillFire) {
  auto& t2 = game::timer2::install(app());
  for (int round = 0; round < 50; ++round) {
    for (int i = 0; i < 40; ++i) counting("once", 10);
    // Each round outlasts the 10 ms delay, so its 40 timers are spent before the next round adds
    // more; 50 rounds give the 2000 firings below.
    app().advance(17);
  }
  EXPECT_EQ(fired["once"], 2000);
  EXPECT_LT(t2.timer2timers().size(), 200u);  // new timers dropped the spent ones
  counting("later", 1000);
  // The tag matches nothing, so the walk cancels no timer but still clears out the spent ones,
  // leaving the pending "later".
  app().timer().cancel(std::string("absent"));
  EXPECT_EQ(t2.timer2timers().size(), 1u);  // cancel drops every spent timer it walks past
}

TEST_F(Timer2, WithoutTheInstallTagsChangeNothing) {
  counting("a", 100, "timers");
  app().timer().cancel(std::string("timers"));  // the platform's own cancel selects by handle only
  app().advance(120);
  EXPECT_EQ(fired["a"], 1);
  // Passing a tag to startTimer does not install the extension by itself.
  EXPECT_FALSE(game::timer2::installed(app()));
}

}  // namespace
