// The about screen, played through the real game on the built resources: opened from the main
// menu over the hub, whose idle loop stands still while it is shown, its texts in either
// language on phones and a tablet, the way back to the same main menu, and the replays of
// both introductions on the introduction stage, each back to the same about screen.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/SceneManager.h"
#include "shell/hubState.h"
#include "tests/flows/flowGame.h"
#include "toolkit/globals.h"
#include "toolkit/mapObject.h"

namespace {

using flows::findIn;
using flows::Game;
using flows::kIntroDone;

std::string label(Game& g, const std::string& name) {
  auto obj = game::asMapObject(findIn(g.app().scenes().current()->view(), name));
  return obj && obj->myText ? obj->myText->text() : "(no label " + name + ")";
}

TEST(AboutFlow, ShownOverAStillHubInEitherLanguageAndBackToTheSameMainMenu) {
  for (const char* locale : {"ja", "en"}) {
    const std::string lang = std::string(locale) == "ja" ? "jp" : "en";
    for (const flows::Shape& shape : {flows::kPhone, flows::kNotched, flows::kTablet}) {
      SCOPED_TRACE(lang + " " + shape.name);
      harness::Options o = flows::options(shape, locale);
      o.platform = "Android";
      Game g(o, &kIntroDone);
      g.h.advance(9000);
      ASSERT_EQ(g.scene(), "mainmenu");
      ASSERT_EQ(game::idleChains(g.app()), 1);
      const auto menu = g.app().scenes().find("mainmenu");
      ASSERT_TRUE(g.h.tap("about"));
      g.h.advance(400);
      ASSERT_EQ(g.scene(), "about");
      EXPECT_EQ(game::idleChains(g.app()), 0);
      g.h.advance(3000);
      EXPECT_EQ(game::idleChains(g.app()), 0);
      EXPECT_EQ(label(g, "ttl1"), lang == "jp" ? "このゲームについて" : "About this game");
      EXPECT_EQ(label(g, "howto"), lang == "jp" ? "あそびかたのお話" : "How to play");
      g.shot("about-" + lang + "-" + shape.name + ".png");
      // The device's back key finds no action of it; its back button answers a touch.
      g.h.press("back");
      g.h.advance(400);
      EXPECT_EQ(g.scene(), "about");
      ASSERT_TRUE(g.h.tap("back"));
      g.h.advance(400);
      EXPECT_EQ(g.scene(), "mainmenu");
      EXPECT_EQ(g.app().scenes().current(), menu) << "the main menu waited, hidden, behind it";
      EXPECT_EQ(game::idleChains(g.app()), 1);
      EXPECT_EQ(g.app().scenes().builtScenes(), std::vector<std::string>{"mainmenu"});
    }
  }
}

// Plays the introduction shown to its end: taps on the stage advance its lines. Returns the
// game time it took, in ms.
int playIntroduction(Game& g) {
  const int64_t start = g.app().nowMs();
  for (int i = 0; i < 2000 && g.scene() == "roomIntro"; ++i) {
    g.h.advance(250);
    g.h.tapAt(375, 900);
  }
  return static_cast<int>(g.app().nowMs() - start);
}

TEST(AboutFlow, ReplaysOfBothIntroductionsComeBackToTheSameAboutScreen) {
  for (const char* locale : {"ja", "en"}) {
    SCOPED_TRACE(locale);
    const bool jp = std::string(locale) == "ja";
    Game g(flows::options(flows::kPhone, locale), &kIntroDone);
    g.h.advance(9000);
    ASSERT_EQ(g.scene(), "mainmenu");
    const auto menu = g.app().scenes().find("mainmenu");
    ASSERT_TRUE(g.h.tap("about"));
    g.h.advance(400);
    ASSERT_EQ(g.scene(), "about");
    const auto about = g.app().scenes().current();
    const auto saves = std::vector<flows::json>{g.file("intro.json"), g.file("monney.json"), g.file("energy.json")};
    // Each replay, any number of times, one after the other.
    int replays = 0;
    for (const char* button : {"howto", "intro", "howto", "intro"}) {
      SCOPED_TRACE(button);
      ASSERT_TRUE(g.h.tap(button));
      g.h.advance(100);
      if (replays++ < 2) {
        g.h.advance(1500);
        g.shot(std::string("about-replay-") + button + "-" + (jp ? "jp" : "en") + ".png");
      }
      ASSERT_EQ(g.scene(), "roomIntro");
      EXPECT_EQ(game::globals(g.app()).lecture, "aboutintro");
      EXPECT_EQ(game::idleChains(g.app()), 0);
      // No start button to wait for: the script plays at once.
      auto start = game::asMapObject(findIn(g.app().scenes().current()->view(), "start"));
      ASSERT_TRUE(start);
      EXPECT_FALSE(start->display().alpha > 0 && start->display().isVisible);
      const size_t sounds = g.h.sounds().size();
      const int ms = playIntroduction(g);
      EXPECT_GT(g.h.sounds().size(), sounds) << "its lines babbled";
      ASSERT_EQ(g.scene(), "about") << "after " << ms << " ms";
      g.h.advance(400);  // the fade back
      EXPECT_EQ(g.app().scenes().current(), about) << "shown again, not built anew";
      EXPECT_EQ(game::idleChains(g.app()), 0) << "the loop that backToMe restarted stands still again";
      g.h.advance(3000);
      EXPECT_EQ(game::idleChains(g.app()), 0);
      EXPECT_EQ(label(g, "ttl1"), jp ? "このゲームについて" : "About this game");
      // The stage dropped itself and the main menu behind the about screen once it was hidden.
      EXPECT_EQ(g.app().scenes().builtScenes(), std::vector<std::string>{"about"});
    }
    g.shot(std::string("about-after-replays-") + (jp ? "jp" : "en") + ".png");
    // A replay changes no save file.
    EXPECT_EQ((std::vector<flows::json>{g.file("intro.json"), g.file("monney.json"), g.file("energy.json")}), saves);
    ASSERT_TRUE(g.h.tap("back"));
    g.h.advance(400);
    EXPECT_EQ(g.scene(), "mainmenu");
    EXPECT_NE(g.app().scenes().current(), menu) << "the main menu is built afresh";
    EXPECT_EQ(game::idleChains(g.app()), 1);
  }
}

}  // namespace
