// The start as a window plays it (frames drawn as they come): the hub is built beneath the
// splash a piece a step, whole before anything of it can be seen, and alike to the hub that a
// headless start builds at once.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "shell/hub.h"
#include "shell/main.h"
#include "shell/startup.h"
#include "tests/flows/flowGame.h"
#include "toolkit/globals.h"

namespace {

using flows::Game;

harness::Options asWindow(bool drawsEveryFrame) {
  harness::Options o = flows::options(flows::kPhone);
  o.drawsEveryFrame = drawsEveryFrame;
  return o;
}

// The names in the hub's group, depth first: what the hub is made of, whatever its animation
// is doing.
void collectNames(const pf::GroupPtr& group, std::string& out) {
  for (const auto& child : group->children()) {
    out += child->name + ",";
    if (auto g = std::dynamic_pointer_cast<pf::Group>(child)) collectNames(g, out);
  }
}

std::string hubNames(Game& g) {
  std::string names;
  collectNames(g.app().state<game::StartupValues>().hubGroup, names);
  return names;
}

bool splashOnTop(Game& g) {
  const auto splash = game::startup::view(g.app());
  return splash && g.app().stage()->children().back() == splash;
}

// A step and a drawn frame, as a window plays them.
void frame(Game& g) {
  g.app().step();
  g.app().draw();
}

TEST(StartAsAWindow, TheHubIsBuiltAPieceAStepBeneathTheSplashAndMatchesTheWholeBuild) {
  Game atOnce(asWindow(false), &flows::kIntroDone);
  ASSERT_TRUE(game::hubBuilt(atOnce.app())) << "headless, the hub is built while the game boots";

  Game steps(asWindow(true), &flows::kIntroDone);
  EXPECT_FALSE(game::hubBuilt(steps.app())) << "nothing of the hub is built before the first frame";
  steps.app().draw();
  int stepsToBuild = 0;
  while (!game::hubBuilt(steps.app()) && stepsToBuild < 120) {
    frame(steps);
    ++stepsToBuild;
    ASSERT_TRUE(splashOnTop(steps)) << "the hub's controls came above the splash at step " << stepsToBuild;
  }
  EXPECT_GT(stepsToBuild, 1);
  EXPECT_LT(stepsToBuild, 30) << "the hub should be whole within the splash's first half second";
  EXPECT_NE(game::startup::phase(steps.app()), game::startup::Phase::Fading);

  for (int i = 0; i < 600; ++i) frame(steps);
  atOnce.h.advance(10000);
  EXPECT_EQ(steps.scene(), "mainmenu");
  EXPECT_EQ(atOnce.scene(), "mainmenu");
  EXPECT_EQ(hubNames(steps), hubNames(atOnce));
  EXPECT_TRUE(game::globals(steps.app()).goToRoom);
}

// A first frame so late that the splash takes taps when the hub's build begins: the tap that
// starts the fade finishes the hub in its own step, before the hub can be seen.
TEST(StartAsAWindow, TappingTheSplashAwayFinishesTheHubInThatStep) {
  Game g(asWindow(true), &flows::kIntroDone);
  g.h.advance(1500);  // no frame drawn yet: the hub waits for one
  ASSERT_FALSE(game::hubBuilt(g.app()));
  g.app().draw();
  auto& input = g.app().input();
  input.queueTouch(pf::TouchPhase::Began, 1, 375, 667);
  g.app().step();
  ASSERT_FALSE(game::hubBuilt(g.app())) << "one step builds one piece";
  input.queueTouch(pf::TouchPhase::Ended, 1, 375, 667);
  g.app().step();
  EXPECT_EQ(game::startup::phase(g.app()), game::startup::Phase::Fading);
  EXPECT_TRUE(game::hubBuilt(g.app()));
  EXPECT_TRUE(splashOnTop(g));
  g.h.advance(1000);
  EXPECT_EQ(g.scene(), "mainmenu");
}

// roomsFN called while the build goes on (as the introduction's end calls it) builds the rest
// at once; the steps after it find nothing left to build.
TEST(StartAsAWindow, RoomsCalledMidBuildFinishesIt) {
  Game g(asWindow(true), &flows::kIntroDone);
  g.app().draw();
  frame(g);
  frame(g);
  ASSERT_FALSE(game::hubBuilt(g.app()));
  game::callIfSet(game::globals(g.app()).roomsFN);
  EXPECT_TRUE(game::hubBuilt(g.app()));
  for (int i = 0; i < 30; ++i) frame(g);
  EXPECT_FALSE(g.app().state<game::StartupValues>().hubSteps);
  g.h.advance(10000);
  EXPECT_EQ(g.scene(), "mainmenu");
}

// A first run: what the introduction's stage reads is read a step each beneath the splash,
// then its scene comes; a tap that starts the splash's fade brings it in that step.
TEST(StartAsAWindow, TheIntroductionComesAfterItsReadsOrWithTheSplashsFade) {
  {
    Game g(asWindow(true));
    g.app().draw();
    int steps = 0;
    while (g.app().scenes().currentSceneId() != "roomIntro" && steps < 60) {
      frame(g);
      ++steps;
    }
    EXPECT_GT(steps, 2);
    EXPECT_LT(steps, 30);
    EXPECT_NE(game::startup::phase(g.app()), game::startup::Phase::Fading);
  }
  {
    Game g(asWindow(true));
    g.h.advance(1500);  // no frame drawn yet
    g.app().draw();
    g.h.tapAt(375, 667);
    EXPECT_EQ(game::startup::phase(g.app()), game::startup::Phase::Fading);
    EXPECT_EQ(g.scene(), "roomIntro") << "the reads left were not waited for";
    EXPECT_FALSE(game::hubBuilt(g.app()));
  }
}

// The App goes while the hub is half built: nothing of the build runs on.
TEST(StartAsAWindow, AnAppEndedMidBuildLeavesNothingRunning) {
  for (int steps : {0, 1, 5, 10}) {
    auto g = std::make_unique<Game>(asWindow(true), &flows::kIntroDone);
    g->app().draw();
    for (int i = 0; i < steps; ++i) frame(*g);
    EXPECT_FALSE(game::hubBuilt(g->app())) << steps;
    g.reset();
  }
}

}  // namespace
