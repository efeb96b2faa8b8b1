#pragma once
// What the minigames' flows share: the way to a games menu through real taps, taps on the
// named objects of the current scene, and what its labels show.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "tests/flows/flowGame.h"
#include "toolkit/mapObject.h"

namespace flows {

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
inline bool tapInScene(Game& g, const std::string& name) {
  auto scene = g.app().scenes().current();
  auto obj = scene ? findIn(scene->view(), name) : nullptr;
  if (!obj) return false;
  const pf::Rect b = obj->contentBounds();
  g.h.tapAt((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
  return true;
}

// What the label of a named map object of the current scene shows.
inline std::string labelInScene(Game& g, const std::string& name) {
  auto scene = g.app().scenes().current();
  auto obj = scene ? game::asMapObject(findIn(scene->view(), name)) : nullptr;
  return obj && obj->myText ? obj->myText->text() : "?";
}

inline void play(Game& g, const std::vector<Step>& steps) {
  for (const Step& s : steps) {
    if (std::string(s.tap) == "key:back") {
      g.h.press("back");
    } else {
      ASSERT_TRUE(tapInScene(g, s.tap)) << s.tap << " on " << g.scene();
    }
    g.h.advance(s.scene == std::string("kabukimenu") || s.scene == std::string("bunrakumenu") ||
                        s.scene == std::string("nohgakumenu")
                    ? 3000
                    : 400);
    ASSERT_EQ(g.scene(), s.scene) << "after " << s.tap;
  }
}

inline Game& inMainMenu(Game& g) {
  g.h.advance(9000);
  EXPECT_EQ(g.scene(), "mainmenu");
  return g;
}

}  // namespace flows
