// Where the venue map's big map is held when it is dragged: no edge of it comes inside the
// screen, and the four rules run in their order, so the later ones win for a map smaller
// than the screen.

#include <gtest/gtest.h>

#include "shell/mainmap.h"

namespace {

struct Case {
  const char* what;
  pf::Vec2 centre;
  float w, h;
  pf::Rect screen;
  pf::Vec2 held;
};

constexpr pf::Rect kContent{0, 0, 750, 1334};
constexpr pf::Rect kTallPhone{0, -150, 750, 1484};  // 19.5:9: more above and below
constexpr pf::Rect kTablet{-125, 0, 875, 1334};     // 4:3: more left and right

TEST(HoldToScreen, NoEdgeOfTheMapComesInside) {
  const Case cases[] = {
      {"inside: unchanged", {375, 667}, 2400, 1840, kContent, {375, 667}},
      {"exactly on the edges: unchanged", {1200, 920}, 2400, 1840, kContent, {1200, 920}},
      {"far right: the left edge 1 beyond the screen's left", {5000, 667}, 2400, 1840, kContent, {1199, 667}},
      {"far left: the right edge 1 beyond the screen's right", {-5000, 667}, 2400, 1840, kContent, {-449, 667}},
      {"far down: the top 1 above the screen's top", {375, 5000}, 2400, 1840, kContent, {375, 919}},
      {"far up: the bottom on the screen's bottom", {375, -5000}, 2400, 1840, kContent, {375, 414}},
      {"a corner: both rules", {5000, -5000}, 2400, 1840, kContent, {1199, 414}},
      {"tall phone, far down", {375, 5000}, 2400, 1840, kTallPhone, {375, 769}},
      {"tall phone, far up", {375, -5000}, 2400, 1840, kTallPhone, {375, 564}},
      {"tablet, far right", {5000, 667}, 2400, 1840, kTablet, {1074, 667}},
      {"tablet, far left", {-5000, 667}, 2400, 1840, kTablet, {-324, 667}},
      {"smaller than the screen: the right and bottom rules win", {375, 667}, 500, 1000, kContent, {501, 834}},
  };
  for (const Case& c : cases) {
    const pf::Vec2 held = game::holdToScreen(c.centre, c.w, c.h, c.screen);
    EXPECT_FLOAT_EQ(held.x, c.held.x) << c.what;
    EXPECT_FLOAT_EQ(held.y, c.held.y) << c.what;
  }
}

}  // namespace
