// The mask names game on the built resources: the plate a probe is over, the judging, the
// draws of a turn, the start screen's list, the game's turns with their drags, the shake after
// a wrong drop, back, and the results.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "minigames/nohgameBoxes.h"
#include "tests/minigames/minigamesFixture.h"

namespace {

namespace mn = game::maskNames;
using minitest::json;
using minitest::SceneCall;

// The rectangle is made of its edges, not of a size, so this helper lets the cases give width and
// height.
pf::Rect box(float x, float y, float w, float h) { return {x, y, x + w, y + h}; }

TEST(MaskNamesRules, TheLastPlateTheProbeMeetsIsTheOneBelowIt) {
  // Two rows of two plates, each 100 wide and high with gaps of 20 between them. The index runs
  // left to right, then down, and it decides which plate wins when several are met.
  const std::array<pf::Rect, mn::kBoxes> plates{box(0, 0, 100, 100), box(120, 0, 100, 100), box(0, 120, 100, 100),
                                                box(120, 120, 100, 100)};
  struct Case {
    pf::Rect probe;
    std::optional<size_t> over;
  };
  // The second probe spans 85 to 135 across, so it meets plate 0, which ends at 100, and plate 1,
  // which starts at 120. The fifth spans 101 to 119 both ways and fits in the gap without
  // touching. The last spans 99 to 149 down, so it meets plates 0 and 2, and the later one wins.
  const Case cases[] = {
      {box(25, 25, 50, 50), 0},
      {box(85, 25, 50, 50), 1},   // meets the two top plates: the later
      {box(85, 85, 50, 50), 3},   // meets all four
      {box(100, 25, 20, 20), 1},  // edges that only touch count
      {box(101, 101, 18, 18), std::nullopt},
      {box(300, 300, 50, 50), std::nullopt},
      {box(25, 99, 50, 50), 2},
  };
  for (const Case& c : cases) EXPECT_EQ(mn::plateUnder(plates, c.probe), c.over) << c.probe.xMin << "," << c.probe.yMin;
}

TEST(MaskNamesRules, ADropIsJudgedByTheLabelsText) {
  const mn::Mask koomote{nullptr, "小面", "Ko-omote", "こおもて", 250};
  // The judge is not told the language. The reading and the English name are both right for the
  // mask, whichever of them the plates show at the time.
  EXPECT_TRUE(mn::rightDrop("こおもて", koomote));
  EXPECT_TRUE(mn::rightDrop("Ko-omote", koomote));
  EXPECT_FALSE(mn::rightDrop("小面", koomote));  // the plates never show the kanji
  EXPECT_FALSE(mn::rightDrop("ふかい", koomote));
  EXPECT_FALSE(mn::rightDrop("", koomote));
}

TEST(MaskNamesRules, VerdictsByWrongDrops) {
  // The index is the number of wrong drops. From three on, the reward stays 0 and the text stays
  // the same.
  const int rewards[] = {100, 10, 1, 0, 0, 0, 0, 0};
  for (int wrong = 0; wrong <= 7; ++wrong) EXPECT_EQ(mn::verdict(wrong).reward, rewards[wrong]) << wrong;
  EXPECT_STREQ(mn::verdict(0).en, "Excellent！Very good!");
  EXPECT_STREQ(mn::verdict(3).jp, mn::verdict(7).jp);
}

TEST(MaskNamesRules, APicksFourDifferentMasksOfThePool) {
  // The fixed seed makes the draws the same in each run, so the check below that every mask of the
  // pool turns up cannot fail by chance.
  pf::Random random(3, {});
  std::set<int> seen;
  const std::vector<int> pool = {2, 5, 7, 11, 13, 17, 19};
  for (int i = 0; i < 200; ++i) {
    // Four distinct values in the set mean that no mask is drawn twice in one turn, which would
    // put the same name on two plates.
    const auto picks = mn::drawPicks(random, pool);
    EXPECT_EQ(std::set<int>(picks.begin(), picks.end()).size(), 4u);
    for (int p : picks) {
      EXPECT_NE(std::find(pool.begin(), pool.end(), p), pool.end()) << p;
      seen.insert(p);
    }
  }
  EXPECT_EQ(seen.size(), pool.size());
  // With just four masks left, all of them have to be picked. The order is free, hence the
  // comparison as sets.
  const auto all = mn::drawPicks(random, {1, 2, 3, 4});
  EXPECT_EQ(std::set<int>(all.begin(), all.end()), (std::set<int>{1, 2, 3, 4}));
}

class MaskNames : public minitest::Screens {
 protected:
  std::shared_ptr<mn::Game> g() { return mn::running(app()); }
  void start() {
    screen = std::make_unique<game::nohgameBoxes>(app());
    screen->create(view);
    ASSERT_TRUE(g());
    screen->show("will");
    screen->show("did");
    // Gives the first mask time to rise to its rest place, since the drags start from where the
    // mask is at that moment.
    h->advance(250);
  }
  // Masks are numbered from 1 in the turn and the pool, but stored from 0, hence the minus one.
  const mn::Mask& mask() { return g()->board.masks[static_cast<size_t>(g()->turn.mask - 1)]; }
  // Worked out from the bounds, so it does not depend on an object's anchor, and it can be used
  // directly as a touch position.
  pf::Vec2 centre(const pf::DisplayObject& d) {
    const pf::Rect r = d.contentBounds();
    return {(r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2};
  }
  std::string label(size_t plate) { return g()->board.plates[plate].label->myText->text(); }
  /// Drags the mask onto a plate whose label is right for it, or (`wrong`) is not.
  void drop(bool wrong) {
    for (size_t i = 0; i < mn::kBoxes; ++i) {
      // Skips a plate whose rightness equals `wrong`. With `wrong` false, the plates that do not
      // fit are passed over; with `wrong` true, the fitting one is, and the first other plate is
      // taken.
      if (mn::rightDrop(label(i), mask()) == wrong) continue;
      const pf::Vec2 from = centre(mask().obj->display()), to = centre(g()->board.plates[i].box->display());
      h->drag(from.x, from.y, to.x, to.y, 200);
      return;
    }
    FAIL() << "no such plate";
  }
  std::unique_ptr<game::nohgameBoxes> screen;
};

TEST_F(MaskNames, TurnsAskEachMaskOnceAndLabelThePlatesInTheLanguageOfTheTurn) {
  start();
  std::set<int> asked;
  for (int turn = 0; turn < mn::kTurns; ++turn) {
    // The language is switched during each turn, so even turns are Japanese and odd ones English:
    // turn 0 sets "en" for turn 1, which sets "jp" for turn 2.
    const bool en = turn % 2 == 1;
    // The asked mask leaves the pool as its turn begins, not when it is dropped, so one is already
    // gone in turn 0.
    EXPECT_EQ(static_cast<int>(g()->pool.size()), mn::kMasks - turn - 1) << turn;
    EXPECT_TRUE(asked.insert(g()->turn.mask).second) << "asked twice: " << g()->turn.mask;
    const auto& picks = g()->turn.picks;
    // The asked mask has to be among the four picks, or no plate would be right and the turn could
    // not be won.
    EXPECT_NE(std::find(picks.begin(), picks.end(), g()->turn.mask), picks.end());
    EXPECT_EQ(std::set<int>(picks.begin(), picks.end()).size(), 4u);
    for (size_t i = 0; i < mn::kBoxes; ++i) {
      // Plate i carries the name of pick i; the pick is a mask number counted from 1.
      const mn::Mask& named = g()->board.masks[static_cast<size_t>(picks[i] - 1)];
      // the turn before switched the language: this turn's labels follow it
      EXPECT_EQ(label(i), turn == 0 || !en ? named.furigana : named.nameEn) << turn;
    }
    // the mask rose to its rest place, in the middle of the screen
    EXPECT_NEAR(centre(mask().obj->display()).x, 375, 1);
    EXPECT_NEAR(centre(mask().obj->display()).y, mask().mapY + 830, 1);
    // Set before the drop, as the next turn writes its labels while the clock advances after it.
    game::globals(app()).language = en ? "jp" : "en";
    drop(false);
    h->advance(550);  // the glide, then the next mask's rise
  }
  EXPECT_EQ(last(), (SceneCall{"boxesResults", "slideDown", 300, json{{"wrong", 0}}}));
  // One scene change in the whole game: the turns themselves cause none, and the results are
  // called once.
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(MaskNames, AWrongDropBuzzesShakesTheSceneThenCounts) {
  start();
  drop(true);
  h->advance(330);  // the glide onto the plate
  // By the end of the glide the mask has shrunk to 0.7 and is hidden, the sound has played and the
  // scene is already displaced, but the turn is not counted yet.
  ASSERT_EQ(mask().obj->display().alpha, 0);
  EXPECT_NEAR(mask().obj->display().xScale, 0.7f, 0.01f);
  const auto& played = h->sounds();
  ASSERT_FALSE(played.empty());
  EXPECT_EQ(played.back().path, "SFX/system/batsu.mp3");
  EXPECT_GT(view->x, 0);
  EXPECT_EQ(g()->turns, 0);
  h->advance(70);
  EXPECT_LT(view->x, 40);
  h->advance(100);
  // The turn and the wrong drop are counted once the shake is over and the view is back at exactly
  // 0. Any remaining offset would shift the whole screen for the rest of the game.
  EXPECT_EQ(view->x, 0);
  EXPECT_EQ(g()->turns, 1);
  EXPECT_EQ(g()->wrong, 1);
  for (size_t i = 0; i < mn::kBoxes; ++i) EXPECT_EQ(g()->board.plates[i].box->display().alpha, 1);
  // The next mask has to finish rising before it can be dragged from its rest place.
  h->advance(250);
  drop(false);
  h->advance(400);
  EXPECT_EQ(h->sounds().back().path, "SFX/system/maru.mp3");
  // A wrong drop uses up its turn just as a right one does, so this is the second turn, with the
  // wrong count still at 1.
  EXPECT_EQ(g()->turns, 2);
  EXPECT_EQ(g()->wrong, 1);
}

TEST_F(MaskNames, HeldOverAPlateItAndItsLabelTurnTransparent) {
  start();
  const pf::Vec2 from = centre(mask().obj->display());
  const pf::Vec2 to = centre(g()->board.plates[1].box->display());
  auto& input = app().input();
  // The same touch id in all phases makes this one finger. The phases are queued by hand, with a
  // step after each, because the state during the drag is what is checked here.
  input.queueTouch(pf::TouchPhase::Began, 77, from.x, from.y);
  app().step();
  EXPECT_FALSE(g()->turn.over);
  // Deliberately off the plate's middle, so that the check of the mask's centre can tell following
  // the finger from snapping to the plate.
  input.queueTouch(pf::TouchPhase::Moved, 77, to.x + 30, to.y - 10);
  app().step();
  // the mask is lifted above everything, its centre on the finger
  EXPECT_EQ(view->children().back(), mask().obj->displayPtr());
  EXPECT_NEAR(centre(mask().obj->display()).x, to.x + 30, 1);
  EXPECT_EQ(g()->turn.over, 1u);
  EXPECT_EQ(g()->board.plates[1].box->display().alpha, 0);
  EXPECT_EQ(g()->board.plates[1].label->myText->alpha, 0);
  EXPECT_EQ(g()->board.plates[0].box->display().alpha, 1);
  input.queueTouch(pf::TouchPhase::Moved, 77, 375, 800);
  app().step();
  EXPECT_FALSE(g()->turn.over);
  EXPECT_EQ(g()->board.plates[1].box->display().alpha, 1);
  // Let go away from the plates, the mask glides back to its rest place and the turn goes on:
  // nothing is judged or counted.
  input.queueTouch(pf::TouchPhase::Ended, 77, 375, 800);
  h->advance(350);
  EXPECT_NEAR(centre(mask().obj->display()).y, mask().mapY + 830, 1);
  EXPECT_EQ(g()->turns, 0);
}

TEST_F(MaskNames, BackLeavesAtAnyMomentAndNothingFollows) {
  for (int backAtMs : {0, 100, 250, 400}) {  // rising, at rest, gliding, shaking
    // The screen refers to the App of the old harness, which SetUp replaces, so it has to go
    // first.
    screen.reset();
    calls.clear();
    SetUp();
    start();
    drop(true);
    h->advance(backAtMs);
    calls.clear();
    // Taken just before back, then compared 2000 ms later: a glide or shake still pending must not
    // count the turn after the player has left.
    const int turns = g()->turns;
    runBack();
    EXPECT_EQ(calls, (std::vector<SceneCall>{{"nohgame", "slideDown", 300, json::object()}})) << backAtMs;
    h->advance(2000);
    EXPECT_EQ(calls.size(), 1u) << backAtMs;
    EXPECT_EQ(g()->turns, turns) << backAtMs;
    EXPECT_EQ(view->x, 0) << backAtMs;  // a shake under way ends in its place
  }
  // The events are kept over all the rounds, so none of them started the hub's idle loop.
  EXPECT_TRUE(std::find(events.begin(), events.end(), "resume") == events.end());
}

TEST_F(MaskNames, TheStartScreenListsTheTwentyMasksWithTheirNames) {
  for (const char* language : {"jp", "en"}) {
    game::globals(app()).language = language;
    view = app().newGroup(app().stage());
    game::boxesStart start(app());
    start.create(view);
    start.show("will");
    const auto& list = start.list();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->x, -200);
    EXPECT_EQ(list->width(), 1150);
    EXPECT_EQ(list->height(), 680);
    EXPECT_EQ(minitest::findIn(view, "maskpos")->display().isVisible, false);
    std::vector<std::string> texts;
    int masks = 0;
    for (const auto& child : list->content()->children()) {
      if (auto t = std::dynamic_pointer_cast<pf::Text>(child)) {
        texts.push_back(t->text());
      } else if (child->isVisible) {
        // Counted before the checks, so the number matches the name and the place: "m1" stands at
        // 400 and "m20" at 6100. Hidden children are passed over without being counted.
        ++masks;
        EXPECT_EQ(child->x, 100 + 300 * masks) << child->name;
        EXPECT_EQ(child->name, "m" + std::to_string(masks));
      }
    }
    EXPECT_EQ(masks, 20);
    // Two texts for each of the twenty masks, the name first and the reading after it.
    ASSERT_EQ(texts.size(), 40u);
    const bool en = language == std::string("en");
    EXPECT_EQ(texts[0], en ? "Okina" : "翁");
    EXPECT_EQ(texts[1], "おきな");  // the reading in both languages
    EXPECT_EQ(minitest::labelOf(view, "title"),
              minitest::findIn(view, "title")->display().stringProperty(en ? "texten" : "text"));
    ASSERT_TRUE(h->tap("start"));
    EXPECT_EQ(last(), (SceneCall{"nohgameBoxes", "slideUp", 300, json::object()}));
    view->removeSelf();
  }
}

TEST_F(MaskNames, ResultsPayByTheWrongDropsOnce) {
  struct Case {
    const char* language;
    int wrong;
    const char* text;
    int reward;
  };
  // The money adds up over the cases in one saved file: 100, 110, 111, 111, 111.
  const Case cases[] = {
      {"jp", 0, "素晴らしい！大変よくできました！", 100},
      {"en", 1, "Well done！Just a little more and you'll be perfect!", 10},
      {"en", 2, "You can do better! Try again next time!", 1},
      {"jp", 3, "残念です。もう少し勉強しましょう！", 0},
      {"en", 7, "You should study more!", 0},
  };
  int money = 0;
  for (const Case& c : cases) {
    game::globals(app()).language = c.language;
    game::globals(app()).back = nullptr;
    view = app().newGroup(app().stage());
    events.clear();
    game::boxesResults results(app());
    // Creation alone pays and refreshes the hub; no show phase is run here before the sum is
    // checked.
    results.create(view, json{{"wrong", c.wrong}});
    money += c.reward;
    EXPECT_EQ(app().store().load("monney.json").value_or(json()), (json{{"money", money}})) << c.wrong;
    EXPECT_EQ(events, std::vector<std::string>{"money"});
    EXPECT_EQ(minitest::labelOf(view, "text"), c.text);
    EXPECT_EQ(minitest::labelOf(view, "money"), std::to_string(c.reward));
    EXPECT_FALSE(game::globals(app()).back);
    ASSERT_TRUE(h->tap("start"));
    EXPECT_EQ(last(), (SceneCall{"nohgame", "slideDown", 300, json::object()}));
    view->removeSelf();
  }
}

}  // namespace
