// The spectators of a show on plain rectangles: where they drift while they wait, and how
// each walks out on its own tags while the others go on.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "lessons/spectators.h"
#include "tests/harness/Harness.h"

namespace {

namespace sp = game::spectators;

// The three spectators in a hall of their own.
struct Hall {
  harness::Harness h;
  pf::App& app = h.app();
  std::array<pf::DisplayPtr, sp::kCount> figures;

  Hall() {
    for (size_t i = 0; i < figures.size(); ++i)
      figures[i] = app.newRect(app.stage(), sp::kHomes[i].x, sp::kHomes[i].y, 240, 400);
  }
  void wanderAll() {
    for (int k = 1; k <= sp::kCount; ++k) sp::wander(app, figures[static_cast<size_t>(k - 1)], k);
  }
  // Expects spectator k within its drift box, right of and below its home by 30 at most.
  void expectNearHome(int k) {
    const auto& home = sp::kHomes[static_cast<size_t>(k - 1)];
    const auto& f = *figures[static_cast<size_t>(k - 1)];
    EXPECT_GE(f.x, home.x) << "spectator " << k;
    EXPECT_LE(f.x, home.x + sp::kMaxDrift) << "spectator " << k;
    EXPECT_GE(f.y, home.y) << "spectator " << k;
    EXPECT_LE(f.y, home.y + sp::kMaxDrift) << "spectator " << k;
  }
};

TEST(Spectators, TheyDriftOnlyRightAndDownOfTheirHomesAndKeepMoving) {
  Hall hall;
  auto& [h, app, figures] = hall;
  hall.wanderAll();
  EXPECT_EQ(figures[1]->numberProperty("basicX"), 387);
  EXPECT_EQ(figures[1]->numberProperty("basicY"), 887.5);
  std::array<bool, sp::kCount> moved{};
  for (int t = 0; t < 120000; t += 100) {
    h.advance(100);
    for (int k = 1; k <= sp::kCount; ++k) {
      hall.expectNearHome(k);
      const size_t i = static_cast<size_t>(k - 1);
      if (figures[i]->x != sp::kHomes[i].x || figures[i]->y != sp::kHomes[i].y) moved[i] = true;
    }
    if (::testing::Test::HasFailure()) return;
  }
  for (bool m : moved) EXPECT_TRUE(m);
}

TEST(Spectators, EachWalksOutOnItsOwnAndTheOthersGoOnWandering) {
  struct Case {
    int k;
    int riseMs;
  };
  for (const Case c : {Case{1, 1000}, Case{2, 1500}, Case{3, 2000}}) {
    SCOPED_TRACE(c.k);
    Hall fresh;
    auto& f = *fresh.figures[static_cast<size_t>(c.k - 1)];
    fresh.wanderAll();
    fresh.h.advance(3000);
    const float x = f.x;
    sp::leave(fresh.app, fresh.figures[static_cast<size_t>(c.k - 1)], c.k);
    fresh.h.advance(c.riseMs - 50);
    EXPECT_GT(f.y, sp::kRiseY) << "still rising";
    EXPECT_EQ(f.x, x) << "it rises where its wandering stopped";
    fresh.h.advance(50);
    EXPECT_FLOAT_EQ(f.y, sp::kRiseY);
    // Out to the left, bobbing on the way.
    float deepest = f.y, highest = f.y, lastX = f.x;
    for (int t = 0; t < sp::kWalkOutMs - 100; t += 50) {
      fresh.h.advance(50);
      EXPECT_LT(f.x, lastX);
      lastX = f.x;
      deepest = std::max(deepest, f.y);
      highest = std::min(highest, f.y);
      for (int other = 1; other <= sp::kCount; ++other)
        if (other != c.k) fresh.expectNearHome(other);
    }
    EXPECT_GT(deepest, sp::kBobY - 1) << "it bobs down to " << sp::kBobY;
    EXPECT_LE(deepest, sp::kBobY);
    EXPECT_GE(highest, sp::kRiseY);
    fresh.h.advance(200);
    EXPECT_FLOAT_EQ(f.x, sp::kDoorX);
    // At the door it stands still: the bobbing has stopped.
    const float y = f.y;
    fresh.h.advance(3000);
    EXPECT_EQ(f.y, y);
    EXPECT_FLOAT_EQ(f.x, sp::kDoorX);
  }
}

// Two wrong answers a second apart: the second leaves while the first is still walking out.
TEST(Spectators, TwoLeavingAtOnceDoNotDisturbEachOther) {
  Hall hall;
  auto& [h, app, figures] = hall;
  hall.wanderAll();
  h.advance(500);
  sp::leave(app, figures[0], 1);
  h.advance(1000);
  sp::leave(app, figures[1], 2);
  h.advance(1500);
  EXPECT_FLOAT_EQ(figures[1]->y, sp::kRiseY);
  hall.expectNearHome(3);
  h.advance(sp::kWalkOutMs);
  EXPECT_FLOAT_EQ(figures[0]->x, sp::kDoorX);
  EXPECT_FLOAT_EQ(figures[1]->x, sp::kDoorX);
  hall.expectNearHome(3);
}

TEST(Spectators, AFigureThatIsGoneEndsItsLoop) {
  Hall hall;
  auto& [h, app, figures] = hall;
  hall.wanderAll();
  figures[0]->removeSelf();
  figures[0].reset();
  h.advance(60000);
  EXPECT_LE(app.tweens().active(), 2u) << "only the two others wander";
}

}  // namespace
