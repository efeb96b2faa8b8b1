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
