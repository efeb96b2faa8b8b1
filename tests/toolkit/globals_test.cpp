#include "toolkit/globals.h"

#include <gtest/gtest.h>

#include "tests/toolkit/ToolkitFixture.h"

namespace {

TEST(Globals, EachAppStartsFromTheTwoDefaults) {
  tk::ToolkitResources res;
  harness::Options o;
  o.resourceDir = res.path();
  for (int run = 0; run < 2; ++run) {
    harness::Harness h(o);
    auto& g = game::globals(h.app());
    EXPECT_FALSE(g.speedRun);
    EXPECT_EQ(g.finalFrame, 20);
    EXPECT_FALSE(g.lecture);
    EXPECT_FALSE(g.block);
    EXPECT_FALSE(g.stopAnimation);  // before the hub: absent, and callers test it
    EXPECT_FALSE(g.goToRoom);
    EXPECT_FALSE(g.timers);
    EXPECT_EQ(&game::globals(h.app()), &g);  // one record for the whole run
    const auto& p = game::process(h.app());
    EXPECT_EQ(p.contentW, 750);
    EXPECT_EQ(p.contentH, 1334);
    EXPECT_EQ(p.fontScale, 1);
    // What one run wrote is gone in the next.
    g.lecture = "noh";
    g.speedRun = true;
    g.wrong = 2;
  }
}

}  // namespace

namespace {

TEST(Globals, APublishedCallbackGoesWithItsRegistrationUnlessAnotherTookItsPlace) {
  harness::Harness h;
  pf::App& app = h.app();
  auto& g = game::globals(app);
  std::vector<std::string> ran;
  {
    auto first = game::publish(app, &game::Globals::back, [&] { ran.push_back("first"); });
    g.back();
    auto second = game::publish(app, &game::Globals::back, [&] { ran.push_back("second"); });
    first.reset();  // not its callback any more: the slot keeps the second
    ASSERT_TRUE(g.back);
    g.back();
    auto reg = game::publish(app, &game::Globals::goToRoom, [&](const std::string& r) { ran.push_back(r); });
    g.goToRoom("noh");
  }  // the second and the room callback go with their registrations
  EXPECT_FALSE(g.back);
  EXPECT_FALSE(g.goToRoom);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "noh"}));

  game::Publications kept;
  kept.put(app, &game::Globals::stopAnimation, [&] { ran.push_back("a"); });
  kept.put(app, &game::Globals::stopAnimation, [&] { ran.push_back("b"); });  // replaces its own
  g.stopAnimation();
  EXPECT_EQ(ran.back(), "b");
  kept.clear();
  EXPECT_FALSE(g.stopAnimation);
}

TEST(Globals, ARegistrationThatOutlivesTheBlackboardLeavesItAlone) {
  struct Early {
    pf::Subscription back;
  };
  auto h = std::make_unique<harness::Harness>();
  auto& early = h->app().state<Early>();  // made before the blackboard, so it goes after it
  early.back = game::publish(h->app(), &game::Globals::back, [] {});
  h.reset();  // must not reach into the gone blackboard (the sanitizer build would see it)
}

}  // namespace
