// The room frame player on its own: plain characters stand in for the hub's character
// objects (they record what is asked of them), markers and a stage are display objects.

#include <gtest/gtest.h>

#include "shell/roomFrameEngine.h"
#include "shell/roomFrames.h"
#include "tests/harness/Harness.h"
#include "tests/toolkit/StageFigure.h"
#include "toolkit/globals.h"

namespace {

using nlohmann::json;
namespace rfe = game::roomFrameEngine;

using game::test::Figure;

// The three figures named "hero" are the center, left and right views of one character, while
// ghost1 is a character of its own. A test calls play(), moves the clock with h.advance() and then
// reads the figures and the engine's counters.
struct EngineTest : ::testing::Test {
  // Must stay the first member: app, the stage and its groups are initialised from it in
  // declaration order, and it is destroyed after them.
  harness::Harness h;
  pf::App& app = h.app();
  std::shared_ptr<Figure> c = std::make_shared<Figure>("hero"), l = std::make_shared<Figure>("hero"),
                          r = std::make_shared<Figure>("hero");
  pf::GroupPtr stage = app.newGroup(app.stage());
  pf::GroupPtr back = app.newGroup(stage), front = app.newGroup(stage);
  rfe::Chain chain;

  EngineTest() {
    // Marker i stands at x = 100 + 60 * i, so b4 (i = 1) is at 160 and f8 (i = 8) at 580. The
    // first six go to the back layer, the last three to the front.
    for (int i = 0; i < 9; ++i) {
      const std::string names[] = {"b1", "b4", "b7", "m1", "m4", "m8", "f2", "f5", "f8"};
      auto m = app.newRect(i < 6 ? back : front, 100.f + 60 * i, 500, 5, 5);
      m->name = names[i];
      if (names[i] == "f8") m->setProperty("charscaling", 1.5);
    }
    // The cast holds because the stage contains nothing but the two groups at this point; a plain
    // object put on it earlier would break it.
    for (const auto& ch : stage->children())
      for (const auto& m : static_cast<pf::Group&>(*ch).children()) chain.markers.push_back(m);
    chain.characters = {c, l, r, std::make_shared<Figure>("ghost1")};
    chain.stage = stage;
    chain.center = c;
    chain.left = l;
    chain.right = r;
    c->x = l->x = r->x = 400;
  }

  void play(game::Frames seq) {
    game::globals(app).currentRandomFrames = std::move(seq);
    rfe::currentFrame(app) = 0;
    rfe::goTroughFrames(app, chain);
  }
  /// Plays records written as a script would hold them.
  void play(const json& records) {
    auto frames = game::readFrames(records, "test");
    // A fatal assertion leaves this helper but not the calling test, which would go on with
    // nothing played.
    ASSERT_TRUE(frames) << frames.error();
    play(*frames);
  }
};

TEST_F(EngineTest, TheTableHasElevenSequencesAndHungryTwins) {
  const auto& t = game::roomFrames::randomMovement();
  ASSERT_EQ(t.movements.size(), 11u);
  ASSERT_EQ(t.movementsHungry.size(), 11u);
  EXPECT_EQ(t.heroes, (std::vector<std::string>{"hero", "ghost1", "ghost2", "ghost3"}));
  game::FrameRecord walk;
  walk.hero = "hero";
  walk.time = 1000;
  walk.goTo = "f5";
  walk.animation = "walk";
  EXPECT_EQ((*t.movements[7])[0], walk);
  EXPECT_EQ((*t.movements[7])[1].time, 6000);
  EXPECT_EQ((*t.movementsHungry[10])[0].animation, "hungrysitting");
  EXPECT_EQ(t.movements[9]->size(), 2u);
}

TEST_F(EngineTest, AWalkShowsTheViewFacingTheMarkerAndTakesItsLayerAndScale) {
  play(game::roomFrames::randomMovement().movements[8]);  // f8, right of the hero
  EXPECT_EQ(r->alpha, 1);
  EXPECT_EQ(c->alpha, 0);
  EXPECT_EQ(c->layer, front);
  EXPECT_EQ(c->animation, "walk");
  h.advance(1000);
  EXPECT_NEAR(c->x, 100 + 60 * 8, 0.01);
  // The view on show is the right one, yet the left one has the marker's scale too: the change
  // also reaches views that are not shown.
  EXPECT_NEAR(l->sx, 1.5, 0.01);
  EXPECT_EQ(c->animation, "idle");
  // The index is one past the record being played: the walk has ended and the second record is
  // running.
  EXPECT_EQ(rfe::currentFrame(app), 2);
  EXPECT_EQ(rfe::runningChains(app), 1);
}

TEST_F(EngineTest, RestartDuringAWalkEndsIt) {
  play(game::roomFrames::randomMovement().movements[0]);
  h.advance(500);
  const double stoppedAt = c->x;
  rfe::stopChain(app, chain);
  EXPECT_FALSE(c->playing);
  EXPECT_EQ(rfe::runningChains(app), 0);
  rfe::stopChain(app, chain);  // twice is as once
  h.advance(2000);
  EXPECT_EQ(c->x, stoppedAt);
  rfe::pickRandomMovement(app, false);
  rfe::goTroughFrames(app, chain);
  rfe::goTroughFrames(app, chain);  // a second start ends the first chain
  EXPECT_EQ(rfe::runningChains(app), 1);
  // After a long run the count must still be 1: a sequence that follows another takes over the
  // chain instead of adding one.
  h.advance(30000);
  EXPECT_EQ(rfe::runningChains(app), 1);
}

TEST_F(EngineTest, AnEmptyRecordIsOneDefaultPanThatDoesNotMoveTheStage) {
  stage->x = 33;
  // As the first element is an empty object, the braces make an array of two records. The second
  // lasts 100000 ms so that it cannot end during the test.
  play(json{json::object(), {{"hero", "hero"}, {"time", 100000}}});
  h.advance(pf::Tweens::kDefaultTimeMs - 20);
  EXPECT_EQ(rfe::currentFrame(app), 1);
  h.advance(40);
  EXPECT_EQ(rfe::currentFrame(app), 2);
  EXPECT_EQ(stage->x, 33);
}

TEST_F(EngineTest, TheEndOfASequencePicksByHunger) {
  game::globals(app).hungry = true;
  play(json::array({{{"hero", "hero"}, {"time", 10}}}));
  h.advance(100);
  for (const auto& rec : *game::globals(app).currentRandomFrames)
    if (rec.animation) {
      EXPECT_EQ(rec.animation->rfind("hungry", 0), 0u);
    }
  EXPECT_EQ(rfe::runningChains(app), 1);
}

TEST_F(EngineTest, ATextRecordRestsTheChain) {
  auto balloon = app.newRect(app.stage(), 375, 200, 300, 100);
  auto pointer = app.newRect(app.stage(), 0, 300, 10, 10);
  auto label = app.newText(app.stage(), "", 375, 200, 20);
  std::vector<std::string> said;
  chain.balloon = balloon;
  chain.pointer = pointer;
  chain.label = label;
  chain.writer = [&said](const std::shared_ptr<pf::Text>&, const std::string& line, bool, auto, auto) {
    said.push_back(line);
  };
  play(json{{{"hero", "hero"}, {"text", "こんにちは"}, {"texten", "Hello"}}, {{"hero", "hero"}, {"time", 10}}});
  EXPECT_EQ(game::globals(app).block, true);
  EXPECT_EQ(c->talkTracks, 1);
  EXPECT_EQ(pointer->x, 400);
  h.advance(250);
  EXPECT_EQ(said, (std::vector<std::string>{"こんにちは"}));
  // The 10 ms record after the text has not started although 250 ms went by: the chain waits here
  // instead of running on time.
  EXPECT_EQ(rfe::currentFrame(app), 1);
  EXPECT_EQ(rfe::runningChains(app), 0);
  EXPECT_TRUE(rfe::restingOnText(app));
  game::globals(app).stopTalkingHero();
  EXPECT_EQ(c->talkTracks, 0);
}

TEST_F(EngineTest, OtherCharactersMoveAlone) {
  auto ghost = std::static_pointer_cast<Figure>(chain.characters[3]);
  // b4 is at 160. The ghost starts at the figure's default x of 0, since the fixture moves just
  // the three hero views to 400.
  play(json::array({{{"hero", "ghost1"}, {"goTo", "b4"}, {"time", 200}, {"facing", "l"}}}));
  EXPECT_TRUE(ghost->flip);
  h.advance(200);
  EXPECT_NEAR(ghost->x, 160, 0.01);
  EXPECT_EQ(c->x, 400);
}

}  // namespace
