// The mask names game through the real game: from the Noh games menu, seven masks dragged with
// real touches onto their plates or onto wrong ones, the results paying by the wrong drops,
// once; a drop between plates; and the screens on three window shapes in both languages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/nohgameBoxes.h"
#include "shell/hubState.h"
#include "tests/flows/flowGame.h"
#include "tests/flows/gamesFlow.h"

namespace {

using flows::Game;
using flows::json;
using flows::play;
namespace mn = game::maskNames;

std::shared_ptr<mn::Game> namesOf(Game& g) { return mn::running(g.app()); }

void toNamesGame(Game& g) {
  flows::inMainMenu(g);
  play(g, {{"arts", "artsmenu"}, {"nohgaku", "nohgakumenu"}, {"game", "nohgame"}, {"game1", "boxesStart"}});
}

pf::Vec2 centreOf(const pf::DisplayObject& d) {
  const pf::Rect r = d.contentBounds();
  return {(r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2};
}

const mn::Mask& currentMask(Game& g) {
  auto s = namesOf(g);
  return s->board.masks[static_cast<size_t>(s->turn.mask - 1)];
}

// The plate whose label names the current mask, or (`wrong`) the first that does not.
size_t plateFor(Game& g, bool wrong) {
  auto s = namesOf(g);
  for (size_t i = 0; i < mn::kBoxes; ++i)
    if (mn::rightDrop(s->board.plates[i].label->myText->text(), currentMask(g)) != wrong) return i;
  ADD_FAILURE() << "no such plate";
  return 0;
}

// Drags the current mask, once it has risen, to the content point `to` and lets it go there.
void dragMaskTo(Game& g, pf::Vec2 to) {
  g.h.advance(250);
  const pf::Vec2 from = centreOf(currentMask(g).obj->display());
  g.h.drag(from.x, from.y, to.x, to.y, 300);
}

// Plays the seven turns, dropping the first `wrong` masks on wrong plates.
void playNames(Game& g, int wrong) {
  for (int turn = 0; turn < mn::kTurns; ++turn) {
    ASSERT_EQ(g.scene(), "nohgameBoxes");
    const size_t plate = plateFor(g, turn < wrong);
    dragMaskTo(g, centreOf(namesOf(g)->board.plates[plate].box->display()));
    g.h.advance(500);  // the glide, the judging and a shake
    EXPECT_EQ(namesOf(g)->turns, turn + 1);
  }
}

TEST(MaskNamesFlow, WrongDropsArePaidByTheirCountOnce) {
  NEED_GAMES_RESOURCES();
  struct Case {
    int wrong;
    const char* locale;
    const char* text;
    int reward;
  };
  const Case cases[] = {
      {0, "ja", "素晴らしい！大変よくできました！", 100},
      {1, "en", "Well done！Just a little more and you'll be perfect!", 10},
      {2, "ja", "もう少しです。今度も頑張りましょう。", 1},
      {3, "en", "You should study more!", 0},
  };
  for (const Case& c : cases) {
    harness::Options o;
    o.platform = "Android";
    o.locale = c.locale;
    Game g(o, &flows::kIntroDone);
    toNamesGame(g);
    const int idle = game::idleChains(g.app());
    play(g, {{"start", "nohgameBoxes"}});
    EXPECT_EQ(game::idleChains(g.app()), idle);  // the Noh games leave the hub's idle loop alone
    playNames(g, c.wrong);
    g.h.advance(400);
    ASSERT_EQ(g.scene(), "boxesResults") << c.text;
    EXPECT_EQ(flows::labelInScene(g, "text"), c.text);
    EXPECT_EQ(flows::labelInScene(g, "money"), std::to_string(c.reward));
    EXPECT_EQ(g.file("monney.json"), (json{{"money", c.reward}})) << c.text;
    play(g, {{c.wrong % 2 ? "key:back" : "start", "nohgame"}});
    EXPECT_EQ(g.file("monney.json"), (json{{"money", c.reward}})) << c.text;
    EXPECT_EQ(g.app().scenes().builtScenes(), std::vector<std::string>{"nohgame"});
  }
}

TEST(MaskNamesFlow, ADropBetweenPlatesGoesToTheLaterAndOneBesideThemReturns) {
  NEED_GAMES_RESOURCES();
  harness::Options o;
  o.platform = "Android";
  Game g(o, &flows::kIntroDone);
  toNamesGame(g);
  play(g, {{"start", "nohgameBoxes"}});
  auto s = namesOf(g);
  g.h.advance(250);
  const pf::Vec2 rest = centreOf(currentMask(g).obj->display());
  EXPECT_NEAR(rest.y, 1080, 1);
  // let go far from every plate: back to its rest place, nothing counted
  dragMaskTo(g, {375, 760});
  g.h.advance(400);
  EXPECT_EQ(s->turns, 0);
  EXPECT_NEAR(centreOf(currentMask(g).obj->display()).x, rest.x, 1);
  EXPECT_NEAR(centreOf(currentMask(g).obj->display()).y, rest.y, 1);
  // a touch without a move leaves it where it is
  g.h.tapAt(rest.x, rest.y);
  g.h.advance(400);
  EXPECT_EQ(s->turns, 0);
  EXPECT_NEAR(centreOf(currentMask(g).obj->display()).y, rest.y, 1);
  // between the top two plates the probe meets both: the drop goes to the right one, "ctr"
  const pf::Rect l = s->board.plates[0].box->display().contentBounds();
  const pf::Rect r = s->board.plates[1].box->display().contentBounds();
  ASSERT_LT(r.xMin - l.xMax, mn::kProbeSize);
  const bool right = mn::rightDrop(s->board.plates[1].label->myText->text(), currentMask(g));
  const mn::Mask& dropped = currentMask(g);
  dragMaskTo(g, {(l.xMax + r.xMin) / 2, (r.yMin + r.yMax) / 2});
  g.h.advance(350);
  EXPECT_NEAR(centreOf(dropped.obj->display()).x, (r.xMin + r.xMax) / 2, 1);
  EXPECT_EQ(dropped.obj->display().alpha, 0);
  g.h.advance(200);
  EXPECT_EQ(s->turns, 1);
  EXPECT_EQ(s->wrong, right ? 0 : 1);
  // back in the middle of a glide: no turn after it and no results
  const int asked = s->turn.mask;
  const pf::Vec2 from = centreOf(currentMask(g).obj->display());
  g.h.advance(250);
  g.h.drag(from.x, from.y, (r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2, 100);
  play(g, {{"back", "nohgame"}});
  g.h.advance(3000);
  EXPECT_EQ(g.scene(), "nohgame");
  EXPECT_EQ(s->turn.mask, asked);
  EXPECT_EQ(s->turns, 1);
  EXPECT_EQ(g.file("monney.json"), (json{{"money", 0}}));
}

TEST(MaskNamesFlow, ScreensOnThreeShapesInBothLanguages) {
  NEED_GAMES_RESOURCES();
  for (const char* locale : {"ja", "en"}) {
    for (const flows::Shape& shape : {flows::kPhone, flows::kNotched, flows::kTablet}) {
      const std::string tail = std::string("-") + locale + "-" + shape.name + ".png";
      SCOPED_TRACE(tail);
      Game g(flows::options(shape, locale), &flows::kIntroDone);
      toNamesGame(g);
      g.shot("names-start" + tail);
      g.h.drag(600, 800, 100, 800, 200);
      g.h.advance(1500);
      g.shot("names-start-scrolled" + tail);
      play(g, {{"start", "nohgameBoxes"}});
      g.h.advance(300);
      g.shot("names-game" + tail);
      // held over a plate: the plate and its label turn transparent
      auto s = namesOf(g);
      const pf::Vec2 from = centreOf(currentMask(g).obj->display());
      const pf::Vec2 to = centreOf(s->board.plates[3].box->display());
      auto& input = g.app().input();
      input.queueTouch(pf::TouchPhase::Began, 900, from.x, from.y);
      g.app().step();
      for (int i = 1; i <= 10; ++i) {
        input.queueTouch(pf::TouchPhase::Moved, 900, from.x + (to.x - from.x) * i / 10,
                         from.y + (to.y - from.y) * i / 10);
        g.app().step();
      }
      EXPECT_EQ(s->board.plates[3].box->display().alpha, 0);
      g.shot("names-drag" + tail);
      input.queueTouch(pf::TouchPhase::Ended, 900, to.x, to.y);
      g.h.advance(600);
      for (int turn = 1; turn < mn::kTurns; ++turn) {
        dragMaskTo(g, centreOf(s->board.plates[plateFor(g, false)].box->display()));
        g.h.advance(500);
      }
      g.h.advance(400);
      ASSERT_EQ(g.scene(), "boxesResults");
      g.shot("names-results" + tail);
    }
  }
}

}  // namespace
