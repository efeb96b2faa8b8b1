// The about screen, played through the real game on the built resources: opened from the main
// menu over the hub, whose idle loop stands still while it is shown, its texts in either
// language on phones and a tablet, and the way back to the same main menu.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/SceneManager.h"
#include "shell/hubState.h"
#include "tests/flows/flowGame.h"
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

}  // namespace
