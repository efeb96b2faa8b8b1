// The minigames through the real game: the games menus, the start screens, the games and their
// results, reached from the main menu with real taps.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <set>

#include "minigames/bunrakugameNingyozukai.h"
#include "minigames/kabukigameTsuke.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "shell/hubState.h"
#include "tests/flows/flowGame.h"
#include "tests/flows/gamesFlow.h"
#include "toolkit/globals.h"
#include "toolkit/mapObject.h"

namespace {

using flows::Game;
using flows::inMainMenu;
using flows::json;
using flows::labelInScene;
using flows::play;
using flows::tapInScene;

// Each pair given to play is what to press and the scene it must lead to, so the whole path is one
// chain: a step that lands elsewhere spoils those after it. The start screen is entered twice so
// that it can be left once by its own button and once by the back key.
TEST(MinigamesFlow, GamesMenusLeadToTheStartScreensAndBack) {
  NEED_GAMES_RESOURCES();
  harness::Options o;
  o.platform = "Android";
  Game g(o, &flows::kIntroDone);
  inMainMenu(g);
  play(g, {{"arts", "artsmenu"},
           {"kabuki", "kabukimenu"},
           {"game", "kabukigame"},
           {"game2", "tsukeStart"},
           {"back", "kabukigame"},
           {"game2", "tsukeStart"},
           {"key:back", "kabukigame"},
           // shown again without being built anew, the games menu has its back key again
           {"key:back", "kabukimenu"},
           {"game", "kabukigame"},
           {"back", "kabukimenu"},
           {"back", "artsmenu"}});
  // The games menus drop the hidden scenes: the start screens go with them.
  EXPECT_EQ(g.app().scenes().builtScenes(), std::vector<std::string>{"artsmenu"});
}

// The count must come back to exactly 1 after both ways out. Going round twice would expose a
// resume that adds a chain to one still running, since the count would then be 2.
TEST(MinigamesFlow, BunrakuStartScreenPausesTheHubUntilItIsLeft) {
  NEED_GAMES_RESOURCES();
  harness::Options o;
  o.platform = "Android";
  Game g(o, &flows::kIntroDone);
  inMainMenu(g);
  play(g, {{"arts", "artsmenu"}, {"bunraku", "bunrakumenu"}, {"game", "bunrakugame"}});
  EXPECT_EQ(game::idleChains(g.app()), 1);
  play(g, {{"game1", "ningyozukaiStart"}});
  EXPECT_EQ(game::idleChains(g.app()), 0);
  play(g, {{"back", "bunrakugame"}});
  EXPECT_EQ(game::idleChains(g.app()), 1);
  play(g, {{"game1", "ningyozukaiStart"}});
  EXPECT_EQ(game::idleChains(g.app()), 0);
  play(g, {{"key:back", "bunrakugame"}});
  EXPECT_EQ(game::idleChains(g.app()), 1);
}

// --- The tsuke game -------------------------------------------------------------------------

using game::tsuke::Beat;

// How the player plays the boards.
enum class Player {
  idle,        ///< never taps
  // The game counts both kinds of tap separately: a dot hit by this player adds to corr and
  // nothing to wrong.
  everyDot,    ///< taps the right board while a dot is in its window
  wrongFirst,  ///< the first four dots: first the wrong board, then the right one
};

// Both counts start at -1, which no case expects, so a run in which the game was never found
// running cannot pass for an idle player's 0 and 0.
struct TsukeOutcome {
  std::set<game::tsuke::BeatDots::DotPtr> dots;  ///< every dot seen
  int corr = -1, wrong = -1;
};

// Plays pass by pass until the scene changes. Each pass gathers the dots in flight, picks at most
// one board to tap from the dots in the windows, lets time move on, and then copies the counts.
TsukeOutcome playTsuke(Game& g, Player player) {
  TsukeOutcome out;
  std::set<game::tsuke::BeatDots::DotPtr> mistapped;
  bool leftNext = true;
  // The limit on passes ends a game that never finishes; the caller's check of the results scene
  // then fails instead of the test hanging.
  for (int frame = 0; frame < 6000 && g.scene() == "kabukigameTsuke"; ++frame) {
    auto game = game::tsuke::running(g.app());
    if (!game) break;
    const auto& dots = *game->dots;
    // A dot is in flight for many frames, and the set keeps it once, so its size is the number of
    // different dots.
    for (const auto& d : dots.flight()) out.dots.insert(d);
    std::string tap;
    // The first kind with a dot to play ends the search. If both windows hold a dot, tsu is played
    // now and ki waits for a later pass.
    for (Beat kind : {Beat::tsu, Beat::ki}) {
      if (dots.window(kind).empty() || player == Player::idle) continue;
      const auto& oldest = dots.window(kind).front();
      // A dot is mistapped once: after it enters the set, the next pass finds it there and plays
      // the right board. With four dots in the set the size test fails, so the fifth dot is played
      // right at once. This gives 4 wrong taps while every dot can still be hit.
      const bool wrongBoard = player == Player::wrongFirst && mistapped.size() < 4 && !mistapped.contains(oldest);
      if (wrongBoard) mistapped.insert(oldest);
      // The center board answers ki and the two side boards answer tsu, and wrongBoard swaps them.
      // A ki dot gives true != false, so center; the same dot mistapped gives true != true, so a
      // side board.
      if ((kind == Beat::ki) != wrongBoard) {
        tap = "center";
      } else {
        // Either side board serves for tsu, so the taps alternate between them and both get used
        // in one game.
        tap = leftNext ? "left" : "right";
        leftNext = !leftNext;
      }
      break;
    }
    // A tap takes frames of its own, so the app is stepped here just when there is nothing to tap.
    if (tap.empty()) {
      g.h.app().step();
    } else {
      EXPECT_TRUE(tapInScene(g, tap));
    }
    // Copied after the step or tap, so that the last pass counts too and the numbers outlast the
    // game's scene.
    out.corr = dots.corr;
    out.wrong = dots.wrong;
  }
  g.h.advance(400);
  return out;
}

void toTsukeGame(Game& g) {
  inMainMenu(g);
  play(g, {{"arts", "artsmenu"}, {"kabuki", "kabukimenu"}, {"game", "kabukigame"}, {"game2", "tsukeStart"}});
  // Taken on the start screen and compared after the start, so the check holds whatever the count
  // was before.
  const int idle = game::idleChains(g.app());
  play(g, {{"start", "kabukigameTsuke"}});
  EXPECT_EQ(game::idleChains(g.app()), idle);  // the Kabuki games leave the hub's idle loop alone
}

TEST(MinigamesFlow, TsukeGamesJudgedAndPaidOnce) {
  NEED_GAMES_RESOURCES();
  struct Case {
    Player player;
    const char* locale;
    const char* title;
    int reward;
  };
  const Case cases[] = {
      {Player::idle, "en", "Try again", 0},
      {Player::everyDot, "ja", "大変よくできました", 150},
      {Player::wrongFirst, "en", "You did so-so...", 10},
  };
  for (const Case& c : cases) {
    harness::Options o;
    o.platform = "Android";
    o.locale = c.locale;
    // Every case has a new game, so the money file must hold exactly this case's reward and not a
    // sum over the cases.
    Game g(o, &flows::kIntroDone);
    toTsukeGame(g);
    const TsukeOutcome out = playTsuke(g, c.player);
    ASSERT_EQ(g.scene(), "tsukeResults") << c.title;
    // The cases below compare corr with the number of dots seen; this lower bound keeps a game
    // that sent few or no dots from meeting them.
    EXPECT_GE(out.dots.size(), 60u);
    switch (c.player) {
      case Player::idle:
        EXPECT_EQ(out.corr, 0);
        EXPECT_EQ(out.wrong, 0);
        break;
      case Player::everyDot:
        EXPECT_EQ(out.corr, static_cast<int>(out.dots.size()));
        EXPECT_EQ(out.wrong, 0);
        break;
      case Player::wrongFirst:
        // A mistap must not use up its dot: all dots still count as correct, the four mistapped
        // ones included.
        EXPECT_EQ(out.corr, static_cast<int>(out.dots.size()));
        EXPECT_EQ(out.wrong, 4);
        break;
    }
    EXPECT_EQ(labelInScene(g, "title"), c.title);
    EXPECT_EQ(g.file("monney.json"), (json{{"money", c.reward}})) << c.title;
    g.shot(std::string("tsuke-results-") + c.locale + "-" + std::to_string(c.reward) + ".png");
    // The results' back key runs the game's back action: to the games menu, paying nothing more.
    play(g, {{c.player == Player::idle ? "key:back" : "ok", "kabukigame"}});
    EXPECT_EQ(g.file("monney.json"), (json{{"money", c.reward}})) << c.title;
    EXPECT_EQ(g.app().scenes().builtScenes(), std::vector<std::string>{"kabukigame"});
  }
}

TEST(MinigamesFlow, BackLeavesTheTsukeGameAtAnyMoment) {
  NEED_GAMES_RESOURCES();
  // Early, midway and late in the game; the midway one leaves by the back key, the other two by
  // the button.
  for (int ms : {200, 20000, 64000}) {
    harness::Options o;
    o.platform = "Android";
    Game g(o, &flows::kIntroDone);
    toTsukeGame(g);
    g.h.advance(ms);
    ASSERT_EQ(g.scene(), "kabukigameTsuke");
    play(g, {{ms == 20000 ? "key:back" : "back", "kabukigame"}});
    // Long enough for anything the game had still scheduled to fire, which must not bring up the
    // results over the menu.
    g.h.advance(30000);
    EXPECT_EQ(g.scene(), "kabukigame") << ms;
    EXPECT_EQ(g.file("monney.json"), (json{{"money", 0}})) << ms;
    EXPECT_FALSE(game::tsuke::running(g.app())) << ms;  // dropped with the hidden scenes
  }
}

// --- The ningyozukai game -------------------------------------------------------------------

// Plays the part buttons through real taps while their dots are in the window, leaving the
// first `miss` dots alone; returns the dots seen.
size_t playNingyozukai(Game& g, int miss) {
  // `skipped` remembers which dots were given up, so a dot passed over in one frame is not tapped
  // in a later one while it is still in the window.
  std::set<game::ningyozukai::DotPtr> seen, skipped;
  for (int frame = 0; frame < 3000 && g.scene() == "bunrakugameNingyozukai"; ++frame) {
    auto game = game::ningyozukai::running(g.app());
    if (!game) break;
    for (const auto& flight : game->beats.flight) seen.insert(flight.begin(), flight.end());
    const char* button = nullptr;
    for (const auto& dot : game->beats.window) {
      // A dot already onTime can still be in the window; passing over it avoids a second tap for
      // the same dot.
      if (dot->onTime || skipped.contains(dot)) continue;
      // With `miss` at 1 the first dot goes into `skipped`, then 1 < 1 is false and the other 16
      // dots are tapped. With 17 no dot is left to tap. The search goes on after a skip, so
      // another dot in the same window can still be played in this frame.
      if (static_cast<int>(skipped.size()) < miss) {
        skipped.insert(dot);
        continue;
      }
      button = game::ningyozukai::info(dot->part).button;
      break;
    }
    if (button) {
      EXPECT_TRUE(g.h.tap(button)) << button;
    } else {
      g.app().step();
    }
  }
  g.h.advance(400);
  return seen.size();
}

TEST(MinigamesFlow, NingyozukaiGamesJudgedPaidOnceAndTheHubIdlesAgain) {
  NEED_GAMES_RESOURCES();
  struct Case {
    int miss;
    const char* locale;
    const char* title;
    const char* counts;
    int reward;
  };
  // Hits and misses add up to the 17 dots of a game, and a single miss already lowers the reward
  // from 100 to 10.
  const Case cases[] = {
      {0, "ja", "大変よくできました", "当たった数: 17\n 外れた数: 0", 100},
      {1, "en", "You did so-so...", "Hits: 16\n Misses: 1", 10},
      {17, "en", "Try again", "Hits: 0\n Misses: 17", 0},
  };
  for (const Case& c : cases) {
    harness::Options o;
    o.platform = "Android";
    o.locale = c.locale;
    Game g(o, &flows::kIntroDone);
    inMainMenu(g);
    play(g, {{"arts", "artsmenu"},
             {"bunraku", "bunrakumenu"},
             {"game", "bunrakugame"},
             {"game1", "ningyozukaiStart"},
             {"start", "bunrakugameNingyozukai"}});
    // Unlike the Kabuki games, this one keeps the hub's idle loop stopped from the start screen
    // through the results, until the games menu shows again.
    EXPECT_EQ(game::idleChains(g.app()), 0);
    EXPECT_EQ(playNingyozukai(g, c.miss), 17u);
    ASSERT_EQ(g.scene(), "ningyozukaiResults") << c.title;
    EXPECT_EQ(game::idleChains(g.app()), 0);
    EXPECT_EQ(labelInScene(g, "title"), c.title);
    EXPECT_EQ(labelInScene(g, "text"), c.counts);
    EXPECT_EQ(labelInScene(g, "money"), std::to_string(c.reward));
    EXPECT_EQ(g.file("monney.json"), (json{{"money", c.reward}})) << c.title;
    g.shot(std::string("ningyozukai-results-") + c.locale + "-" + std::to_string(c.reward) + ".png");
    // Its button, or the back key (the game's back action), leads to the games menu, and the
    // hub idles again; nothing is paid twice.
    play(g, {{c.miss == 1 ? "key:back" : "start", "bunrakugame"}});
    EXPECT_EQ(game::idleChains(g.app()), 1);
    EXPECT_EQ(g.file("monney.json"), (json{{"money", c.reward}})) << c.title;
    EXPECT_EQ(g.app().scenes().builtScenes(), std::vector<std::string>{"bunrakugame"});
  }
}

TEST(MinigamesFlow, BackLeavesTheNingyozukaiGameAtAnyMoment) {
  NEED_GAMES_RESOURCES();
  for (int ms : {100, 9000, 25500}) {
    harness::Options o;
    o.platform = "Android";
    Game g(o, &flows::kIntroDone);
    inMainMenu(g);
    play(g, {{"arts", "artsmenu"},
             {"bunraku", "bunrakumenu"},
             {"game", "bunrakugame"},
             {"game1", "ningyozukaiStart"},
             {"start", "bunrakugameNingyozukai"}});
    g.h.advance(ms);
    ASSERT_EQ(g.scene(), "bunrakugameNingyozukai");
    play(g, {{ms == 9000 ? "key:back" : "back", "bunrakugame"}});
    // Checked at once and again after the long wait below, so that nothing left over from the game
    // stops the resumed loop or starts a second one.
    EXPECT_EQ(game::idleChains(g.app()), 1) << ms;
    g.h.advance(30000);
    EXPECT_EQ(g.scene(), "bunrakugame") << ms;
    EXPECT_EQ(g.file("monney.json"), (json{{"money", 0}})) << ms;
    EXPECT_EQ(game::idleChains(g.app()), 1) << ms;
  }
}

}  // namespace
