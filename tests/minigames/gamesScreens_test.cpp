// The games menus, the start screens and the beat games' results screens on the built maps:
// where their buttons lead, the language of their labels, the back key, the hub's idle loop
// around the Bunraku games and the payment.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/bunrakugameShamisen.h"
#include "minigames/gamesMenu.h"
#include "minigames/hitsResults.h"
#include "minigames/startScreen.h"
#include "tests/minigames/minigamesFixture.h"

namespace {

using minitest::json;
using minitest::labelOf;
using minitest::SceneCall;

// What leaving a minigame's screen does, in order: the hub's idle loop starts again for a
// Bunraku game, then the slide to the games menu.
std::vector<std::string> leaving(bool resumes, const std::string& menu) {
  std::vector<std::string> e;
  if (resumes) e.push_back("resume");
  e.push_back("goto " + menu);
  return e;
}

class GamesScreens : public minitest::Screens {
 protected:
  // The expected label is read from the map object itself, so the tests follow the built maps and
  // hold no copy of the wording. A missing object and a missing property both give "?", which is
  // also what labelOf gives for a missing label.
  std::string mapText(const std::string& name, const char* key) {
    auto obj = minitest::findIn(view, name);
    return obj ? obj->display().stringProperty(key, "?") : "?";
  }
};

TEST_F(GamesScreens, GamesMenusLeadToTheirStartScreensAndBackToTheArtMenu) {
  // Three menus in two languages make six rounds on one App. The call list is cleared in each
  // round, while the event list and the removal count run on to the checks after the loops.
  for (const game::GamesMenuRow* row : {&game::kNohGames, &game::kKabukiGames, &game::kBunrakuGames}) {
    for (const char* language : {"jp", "en"}) {
      const std::string what = std::string(row->id) + " " + language;
      game::globals(app()).language = language;
      // findIn takes the first object of a name in the view, so each round needs a group of its
      // own. With the former round's group, the labels read would be the old ones.
      view = app().newGroup(app().stage());
      calls.clear();
      game::GamesMenu menu(app(), *row);
      menu.create(view);
      menu.show("will");
      // The games menus keep their English under "text-en", whereas the start screens and the
      // results use "texten". The labels are compared before show("did"), so they must be set by
      // then.
      for (const char* button : {"game1", "game2"})
        EXPECT_EQ(labelOf(view, button), mapText(button, language == std::string("en") ? "text-en" : "text")) << what;
      menu.show("did");
      ASSERT_TRUE(h->tap("game1"));
      EXPECT_EQ(last(), (SceneCall{row->game1, "slideLeft", 300, json::object()})) << what;
      ASSERT_TRUE(h->tap("game2"));
      EXPECT_EQ(last(), (SceneCall{row->game2, "slideLeft", 300, json::object()})) << what;
      // back does not wait for the hub's room switch
      game::globals(app()).roomChanger = true;
      ASSERT_TRUE(h->tap("back"));
      EXPECT_EQ(last(), (SceneCall{row->artMenu, "slideRight", 300, json::object()})) << what;
      // Emptied so that the comparison of the whole list proves the back action makes exactly one
      // scene change, the same one as the button.
      calls.clear();
      runBack();
      EXPECT_EQ(calls, (std::vector<SceneCall>{{row->artMenu, "slideRight", 300, json::object()}})) << what;
      game::globals(app()).roomChanger = false;
      view->removeSelf();
    }
  }
  EXPECT_EQ(removed, 6);  // each show "did"
  // The events are not cleared anywhere in this test, so this covers all six rounds: a games menu
  // leaves the hub's idle loop running, even the Bunraku one.
  EXPECT_TRUE(std::find(events.begin(), events.end(), "stop") == events.end());
}

// Coming back from a minigame shows the games menu again without building it anew: the back
// key is the menu's again, not the minigame's that was published last.
TEST_F(GamesScreens, AGamesMenuShownAgainTakesTheBackKeyBack) {
  game::GamesMenu menu(app(), game::kBunrakuGames);
  menu.create(view);
  menu.show("will");
  menu.show("did");
  {
    // The start screen lives only inside this block. Its create() alone publishes its back action,
    // and the menu has to take the key back while that screen still exists, as when one scene
    // slides over another.
    game::StartScreen start(app(), game::kNingyozukaiStart);
    start.create(app().newGroup(app().stage()));
    calls.clear();
    runBack();
    // Going to "bunrakugame" shows that the key really was the start screen's at this point.
    // Without this check the last comparison would also pass if the key had never changed hands.
    EXPECT_EQ(last().id, "bunrakugame");
    menu.show("will");
  }
  calls.clear();
  runBack();
  EXPECT_EQ(calls, (std::vector<SceneCall>{{"bunrakumenu", "slideRight", 300, json::object()}}));
}

TEST_F(GamesScreens, StartScreensExplainTheGameAndPauseTheHubForBunraku) {
  for (const game::StartRow* row : {&game::kTsukeStart, &game::kNingyozukaiStart, &game::kShamisenStart}) {
    for (const char* language : {"jp", "en"}) {
      const std::string what = std::string(row->id) + " " + language;
      game::globals(app()).language = language;
      view = app().newGroup(app().stage());
      events.clear();
      calls.clear();
      game::StartScreen start(app(), *row);
      start.create(view);
      // Creating the screen must leave the hub alone, as the idle loop may only stop once the
      // screen is shown.
      EXPECT_TRUE(events.empty()) << what;
      start.show("will");
      for (const char* text : {"title", row->descName}) {
        EXPECT_EQ(labelOf(view, text), mapText(text, language == std::string("en") ? "texten" : "text")) << what;
        // If both the label and the map property were missing, the comparison above would hold as
        // "?" against "?". This rules that out.
        EXPECT_NE(labelOf(view, text), "?") << what;
      }
      start.show("did");
      // The whole list is compared, so a Bunraku game stops the loop exactly once over both show
      // phases, and the tsuke game adds no event at all.
      EXPECT_EQ(events, row->pausesIdle ? std::vector<std::string>{"stop"} : std::vector<std::string>{}) << what;
      ASSERT_TRUE(h->tap("start"));
      EXPECT_EQ(last(), (SceneCall{row->game, "slideUp", 300, json::object()})) << what;
      // The tap on "start" has recorded a "goto" event, which would otherwise stand before those
      // of leaving.
      events.clear();
      ASSERT_TRUE(h->tap("back"));
      EXPECT_EQ(events, leaving(row->pausesIdle, row->menu)) << what;
      EXPECT_EQ(last(), (SceneCall{row->menu, "slideDown", 300, json::object()})) << what;
      events.clear();
      runBack();
      EXPECT_EQ(events, leaving(row->pausesIdle, row->menu)) << what;
      view->removeSelf();
    }
  }
  EXPECT_EQ(removed, 0);  // start screens drop nothing
}

TEST_F(GamesScreens, ResultsJudgeShowAndPayOnce) {
  struct Case {
    const game::HitsResultsRow* row;
    const char* language;
    int hits, misses;
    const char* title;
    const char* counts;
    int reward;
  };
  // All cases pay into the same saved file, so the money adds up from row to row: 150, 160, 160,
  // 260, 270, 270. The rows with a reward of 0 still have to leave the file with the unchanged
  // sum.
  const Case cases[] = {
      {&game::kTsukeResults, "en", 1, 0, "Excellent!", "Hits: 1\n Misses: 0", 150},
      {&game::kTsukeResults, "jp", 20, 4, "もう少しです。", "当たった数: 20\n 外れた数: 4", 10},
      {&game::kTsukeResults, "en", 0, 0, "Try again", "Hits: 0\n Misses: 0", 0},
      {&game::kNingyozukaiResults, "jp", 17, 0, "大変よくできました", "当たった数: 17\n 外れた数: 0", 100},
      {&game::kNingyozukaiResults, "en", 16, 1, "You did so-so...", "Hits: 16\n Misses: 1", 10},
      {&game::kNingyozukaiResults, "jp", 8, 9, "もっと頑張りましょう", "当たった数: 8\n 外れた数: 9", 0},
  };
  int money = 0;
  for (const Case& c : cases) {
    const std::string what = std::string(c.row->id) + " " + std::to_string(c.hits) + "/" + std::to_string(c.misses);
    game::globals(app()).language = c.language;
    view = app().newGroup(app().stage());
    events.clear();
    // Earlier screens or rounds could have left an action here. Starting from null is what gives
    // the later check for no back action its meaning.
    game::globals(app()).back = nullptr;
    game::HitsResults results(app(), *c.row);
    // The parameter names come from the row, since the two games pass their counts under keys of
    // their own.
    results.create(view, json{{c.row->hits, c.hits}, {c.row->misses, c.misses}});
    results.show("will");
    results.show("did");
    money += c.reward;
    // Creation and both show phases are over here, so a payment repeated in one of them would show
    // as a higher sum, and a second refresh as a second "money" event.
    EXPECT_EQ(app().store().load("monney.json").value_or(json()), (json{{"money", money}})) << what;
    EXPECT_EQ(events, std::vector<std::string>{"money"}) << what;
    EXPECT_EQ(labelOf(view, "title"), c.title) << what;
    EXPECT_EQ(labelOf(view, "text"), c.counts) << what;
    EXPECT_EQ(labelOf(view, "money"), std::to_string(c.reward)) << what;
    EXPECT_EQ(labelOf(view, "name"), mapText("name", c.language == std::string("en") ? "texten" : "text")) << what;
    EXPECT_FALSE(game::globals(app()).back) << what;  // the results publish no back action
    events.clear();
    ASSERT_TRUE(h->tap(c.row->button)) << what;
    EXPECT_EQ(events, leaving(c.row->resumesIdle, c.row->menu)) << what;
    EXPECT_EQ(last(), (SceneCall{c.row->menu, "slideDown", 300, json::object()})) << what;
    // the button does not pay again
    EXPECT_EQ(app().store().load("monney.json").value_or(json()), (json{{"money", money}})) << what;
    view->removeSelf();
  }
}

}  // namespace
