// The minigames through the real game: the games menus, the start screens, the games and their
// results, reached from the main menu with real taps.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "shell/hubState.h"
#include "tests/flows/flowGame.h"
#include "toolkit/globals.h"

namespace {

using flows::Game;
using flows::json;

#define NEED_GAMES_RESOURCES()                                                           \
  do {                                                                                   \
    if (!std::filesystem::exists(harness::builtResources() / "map-game5-ui.json"))       \
      GTEST_SKIP() << "the built resources lack the games' maps (build game_resources)"; \
  } while (0)

struct Step {
  const char* tap;    ///< A named object to tap, or "key:back" for the back key.
  const char* scene;  ///< The scene after it.
};

// Taps a named object of the current scene where it is drawn, shown or not: a games menu's
// card stays in its selected state (its button hidden under the overlay that a press shows)
// when the player comes back to it, and the touch areas of the beat game are invisible.
bool tapInScene(Game& g, const std::string& name) {
  auto scene = g.app().scenes().current();
  auto obj = scene ? flows::findIn(scene->view(), name) : nullptr;
  if (!obj) return false;
  const pf::Rect b = obj->contentBounds();
  g.h.tapAt((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
  return true;
}

void play(Game& g, const std::vector<Step>& steps) {
  for (const Step& s : steps) {
    if (std::string(s.tap) == "key:back") {
      g.h.press("back");
    } else {
      ASSERT_TRUE(tapInScene(g, s.tap)) << s.tap << " on " << g.scene();
    }
    g.h.advance(s.scene == std::string("kabukimenu") || s.scene == std::string("bunrakumenu") ? 3000 : 400);
    ASSERT_EQ(g.scene(), s.scene) << "after " << s.tap;
  }
}

Game& inMainMenu(Game& g) {
  g.h.advance(9000);
  EXPECT_EQ(g.scene(), "mainmenu");
  return g;
}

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

}  // namespace
