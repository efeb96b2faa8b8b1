// The start of the game and its menus, played through the real boot, the real scene manager
// and real taps.
//
// Two kinds of run: on a small resource folder of the shell's own maps (always), and on the
// built resources with the hub (once the content is built; until then those flows say what
// is missing and are skipped).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Store.h"
#include "shell/hub.h"
#include "shell/hubState.h"
#include "shell/main.h"
#include "shell/startup.h"
#include "tests/flows/flowGame.h"
#include "tests/harness/Harness.h"
#include "tests/shell/menusFixture.h"
#include "toolkit/globals.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

using flows::findIn;
using flows::Game;
using flows::logged;

// --- On the shell's own maps ---

class ShellFlow : public ::testing::Test {
 protected:
  void SetUp() override { shelltest::writeMenuResources(res.path()); }
  harness::Options options(const char* locale = "en") {
    harness::Options o;
    o.resourceDir = res.path();
    o.documentsDir = docs.path();
    o.locale = locale;
    return o;
  }
  harness::TempDir res{"flow-res"}, docs{"flow-docs"};
};

TEST_F(ShellFlow, FreshStartWaitsForTheIntroductionUnderTheSplash) {
  Game g(options("ja"));
  EXPECT_EQ(g.file("intro.json"), (json{{"intro", false}, {"introlecture", false}}));
  EXPECT_EQ(g.file("upperItemsSaved.json"), (json{{"yukata", true}}));
  EXPECT_EQ(game::globals(g.app()).language, "jp");
  EXPECT_EQ(game::globals(g.app()).lecture, "intro");
  // The introduction stage opens at once, without an effect (these maps lack its room, so its
  // build stops with one line).
  EXPECT_EQ(g.scene(), "roomIntro");
  EXPECT_TRUE(logged(g.app(), "(while building roomIntro)")) << g.h.tree();
  EXPECT_FALSE(game::hubBuilt(g.app()));
  EXPECT_EQ(game::startup::phase(g.app()), game::startup::Phase::Waiting);
  g.h.advance(8780);
  EXPECT_EQ(game::startup::phase(g.app()), game::startup::Phase::Fading);
  g.h.advance(20);
  EXPECT_EQ(game::startup::phase(g.app()), game::startup::Phase::Gone);
}

TEST_F(ShellFlow, MenusThroughTheSceneManager) {
  // These maps hold no hub, so the start-up must not build it: with `intro` false it stops at
  // the introduction stage's missing scene, and the menus are reached directly from there.
  // `introlecture` true gives the arts menu its normal mode.
  const json intro{{"intro", false}, {"introlecture", true}};
  Game g(options(), &intro);
  game::sceneServices(g.app()).gotoScene("mainmenu", "", 0, json::object());
  g.h.advance(2000);
  g.h.tap("bg");
  g.h.advance(700);  // the splash is gone
  ASSERT_EQ(g.scene(), "mainmenu");

  struct Step {
    const char* tap;
    const char* scene;
  };
  const Step steps[] = {
      {"arts", "artsmenu"}, {"kabuki", "kabukimenu"},   {"back", "artsmenu"}, {"bunraku", "bunrakumenu"},
      {"back", "artsmenu"}, {"nohgaku", "nohgakumenu"}, {"back", "artsmenu"}, {"back", "mainmenu"},
  };
  for (const Step& s : steps) {
    ASSERT_TRUE(g.h.tap(s.tap)) << s.tap << " on " << g.scene();
    g.h.advance(350);
    EXPECT_EQ(g.scene(), s.scene) << "after " << s.tap;
  }
  // Each menu drops the hidden ones when shown: only the main menu is left.
  EXPECT_EQ(g.app().scenes().builtScenes(), std::vector<std::string>{"mainmenu"});

  // The art menu leads on to its lesson list (whose maps these resources lack: one line).
  ASSERT_TRUE(g.h.tap("arts"));
  g.h.advance(350);
  ASSERT_TRUE(g.h.tap("nohgaku"));
  g.h.advance(350);
  ASSERT_TRUE(g.h.tap("learn"));
  g.h.advance(350);
  EXPECT_EQ(g.scene(), "nohlearn");
  EXPECT_TRUE(logged(g.app(), "(while building nohlearn)"));
}

TEST_F(ShellFlow, BackKeyOnAndroidRunsTheMenusBackAction) {
  harness::Options o = options();
  o.platform = "Android";
  const json intro{{"intro", false}, {"introlecture", true}};  // no hub on these maps (above)
  Game g(o, &intro);
  game::sceneServices(g.app()).gotoScene("kabukimenu", "", 0, json::object());
  g.h.advance(100);
  ASSERT_EQ(g.scene(), "kabukimenu");
  g.h.press("back");
  g.h.advance(350);
  EXPECT_EQ(g.scene(), "artsmenu");
  g.h.press("back");
  g.h.advance(350);
  EXPECT_EQ(g.scene(), "mainmenu");
  // The main menu publishes no back action, and the arts menu's went with its scene.
  g.h.press("back");
  g.h.advance(350);
  EXPECT_EQ(g.scene(), "mainmenu");
}

// --- On the built resources, with the hub ---

std::vector<std::string> missingResources() {
  std::vector<std::string> missing;
  for (const char* f : {"map-startupscreen.json", "map-menu-main-jp.json", "map-menu-main-en.json", "map-back.json",
                        "map-menu-arts.json", "map-menu-modules.json", "map-menu-basepanel.json", "map-room1.json",
                        "map-roomui.json", "NotoSans-Bold.ttf"})
    if (!fs::exists(harness::builtResources() / f)) missing.push_back(f);
  return missing;
}

#define NEED_BUILT_RESOURCES()                                                                                      \
  do {                                                                                                              \
    const auto missing = missingResources();                                                                        \
    if (!missing.empty())                                                                                           \
      GTEST_SKIP() << "the built resources lack " << missing.front() << " (and " << missing.size() - 1 << " more)"; \
  } while (0)

using flows::kIntroDone;
const json kFirstLessonDue{{"intro", true}, {"introlecture", false}};

TEST(GameFlow, FreshInstallThenTheFirstIntroductionsEnd) {
  NEED_BUILT_RESOURCES();
  harness::Options o;
  o.locale = "en";
  Game g(o);
  EXPECT_FALSE(game::hubBuilt(g.app()));
  for (int ms : {1500, 2600, 3700, 4700, 5700, 6500}) {
    g.h.advance(static_cast<int>(ms - g.app().nowMs()));
    g.shot("splash-" + std::to_string(ms) + "ms.png");
  }
  // What the introduction stage's end does: build the hub.
  game::globals(g.app()).roomsFN();
  EXPECT_EQ(g.app().stage()->children().back(), game::startup::view(g.app()));  // still on top
  g.h.advance(400);
  EXPECT_TRUE(game::hubBuilt(g.app()));
  EXPECT_EQ(g.scene(), "artsmenu");
  EXPECT_EQ(g.file("intro.json"), (json{{"intro", true}, {"introlecture", false}}));
  EXPECT_EQ(g.file("upperItemsSaved.json"), (json{{"yukata", true}}));
  EXPECT_FALSE(fs::exists(g.h.documents() / "room1.json"));
  // The first-run choice has no way back: its back button is hidden.
  auto back = findIn(g.app().scenes().current()->view(), "back");
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->isVisible);
}

TEST(GameFlow, FirstRunDoneLandsInTheMainMenuAndSwitchesLanguage) {
  NEED_BUILT_RESOURCES();
  for (const char* locale : {"ja", "en"}) {
    harness::Options o;
    o.locale = locale;
    Game g(o, &kIntroDone);
    g.h.advance(9000);
    ASSERT_EQ(g.scene(), "mainmenu") << locale;
    const bool jp = std::string(locale) == "ja";
    g.shot(std::string("mainmenu-") + (jp ? "jp" : "en") + ".png");
    ASSERT_TRUE(g.h.tap("lang"));
    g.h.advance(100);
    EXPECT_EQ(game::globals(g.app()).language, jp ? "en" : "jp");
    g.shot(std::string("mainmenu-") + (jp ? "jp" : "en") + "-switched.png");
    ASSERT_TRUE(g.h.tap("arts"));
    g.h.advance(400);
    ASSERT_EQ(g.scene(), "artsmenu");
    g.shot(std::string("artsmenu-") + (jp ? "en" : "jp") + ".png");
  }
}

// The main menu's language button relabels the hub's shop strips at once: what the hub room
// shows next is in the new language, and the hub's idle loop is still one chain.
TEST(GameFlow, LanguageSwitchRelabelsTheShopStrips) {
  NEED_BUILT_RESOURCES();
  Game g(harness::Options{.locale = "ja"}, &kIntroDone);
  g.h.advance(9000);
  ASSERT_EQ(g.scene(), "mainmenu");
  auto& hub = game::hub(g.app());
  auto nameOf = [&](const std::string& key) {
    for (auto& it : hub.shop.upper.items)
      if (it.key == key) return it.nameObject->myText->text();
    return std::string("(no item " + key + ")");
  };
  auto lowerName = [&](size_t room, size_t i) { return hub.shop.lower[room].items.at(i).nameObject->myText->text(); };
  const std::string jpDraw = nameOf("kamigacha"), jpTatami = lowerName(1, 0);
  ASSERT_TRUE(g.h.tap("lang"));
  g.h.advance(100);
  ASSERT_EQ(game::globals(g.app()).language, "en");
  const std::string enDraw = nameOf("kamigacha"), enTatami = lowerName(1, 0);
  EXPECT_NE(enDraw, jpDraw);
  EXPECT_NE(enTatami, jpTatami);
  // The labels come from the maps' two forms: the English ones are plain ASCII here.
  for (const std::string& s : {enDraw, enTatami})
    EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) << s;
  ASSERT_TRUE(g.h.tap("room"));
  g.h.advance(1500);
  EXPECT_EQ(g.scene(), "mainRoom");
  g.shot("hubroom-switched-en.png");
  EXPECT_EQ(game::idleChains(g.app()), 1);
  // And back: the Japanese names return.
  ASSERT_TRUE(g.h.tap("back"));
  g.h.advance(1000);
  ASSERT_EQ(g.scene(), "mainmenu");
  ASSERT_TRUE(g.h.tap("lang"));
  g.h.advance(100);
  EXPECT_EQ(nameOf("kamigacha"), jpDraw);
  EXPECT_EQ(lowerName(1, 0), jpTatami);
  EXPECT_EQ(game::idleChains(g.app()), 1);
}

TEST(GameFlow, ArtMenusMoveTheHubToTheirRooms) {
  NEED_BUILT_RESOURCES();
  for (const char* locale : {"ja", "en"}) {
    const std::string lang = std::string(locale) == "ja" ? "jp" : "en";
    harness::Options o;
    o.locale = locale;
    Game g(o, &kIntroDone);
    g.h.advance(9000);
    ASSERT_EQ(g.scene(), "mainmenu");
    ASSERT_TRUE(g.h.tap("arts"));
    g.h.advance(400);
    for (auto [button, scene, room] :
         {std::tuple{"nohgaku", "nohgakumenu", "noh"}, std::tuple{"kabuki", "kabukimenu", "kabuki"},
          std::tuple{"bunraku", "bunrakumenu", "bunraku"}}) {
      ASSERT_TRUE(g.h.tap(button));
      g.h.advance(3000);
      ASSERT_EQ(g.scene(), scene);
      EXPECT_EQ(game::roomId(game::hub(g.app()).rooms.shown), std::string(room));
      g.shot(std::string(scene) + "-" + lang + ".png");
      ASSERT_TRUE(g.h.tap("back"));
      g.h.advance(3000);
      ASSERT_EQ(g.scene(), "artsmenu");
      EXPECT_EQ(game::hub(g.app()).rooms.shown, game::Room::Home);
    }
  }
}

// Whether something beside the texture cache holds the picture (a map loaded ahead, a shown one).
bool pictureHeld(pf::App& app, const std::string& path) {
  const auto texture = app.renderer().texture(app.resources(), path);
  return texture && texture.use_count() > 2;  // the cache's and this one
}

TEST(GameFlow, SettledMenusHoldThePicturesOfTheMenuTheyLeadTo) {
  NEED_BUILT_RESOURCES();
  struct Case {
    std::vector<const char*> taps;  // from the main menu
    const char* scene;
    const char* ahead;  // a picture of the menu its buttons lead to, shown by no screen before
  };
  const Case cases[] = {
      {{}, "mainmenu", "GFX/hub/menu-card-noh.png"},
      {{}, "mainmenu", "GFX/venue/about-bg.png"},
      {{"arts"}, "artsmenu", "GFX/hub/menu-card-learn.png"},
      {{"arts", "nohgaku"}, "nohgakumenu", "GFX/games/card-maskmaker.png"},
      {{"arts", "kabuki"}, "kabukimenu", "GFX/games/card-tsuke.png"},
      {{"arts", "bunraku"}, "bunrakumenu", "GFX/games/card-shamisen.png"},
  };
  for (const Case& c : cases) {
    harness::Options o;
    Game g(o, &kIntroDone);
    g.h.advance(9000);
    ASSERT_EQ(g.scene(), "mainmenu");
    for (const char* button : c.taps) {
      ASSERT_TRUE(g.h.tap(button)) << c.scene;
      g.h.advance(3000);
    }
    ASSERT_EQ(g.scene(), c.scene);
    EXPECT_TRUE(pictureHeld(g.app(), c.ahead)) << c.scene << " does not hold " << c.ahead;
    if (c.taps.empty()) continue;
    // Once the menu is left and dropped, what it loaded ahead goes with it.
    for (size_t i = 0; i < c.taps.size(); ++i) {
      ASSERT_TRUE(g.h.tap("back")) << c.scene;
      g.h.advance(3000);
    }
    ASSERT_EQ(g.scene(), "mainmenu") << c.scene;
    EXPECT_FALSE(pictureHeld(g.app(), c.ahead)) << c.scene << " left " << c.ahead << " held";
  }
}

// The main menu lets go of what it loaded ahead as it begins to hide: the scene it leads to is
// built by then, so that during the slide (or under a scene that keeps the menu beneath it)
// those pictures would only add to what is held. It loads them again when it settles once more.
TEST(GameFlow, TheMainMenuLetsGoOfWhatItLoadedAheadAsItHides) {
  NEED_BUILT_RESOURCES();
  harness::Options o;
  Game g(o, &kIntroDone);
  g.h.advance(9000);
  ASSERT_EQ(g.scene(), "mainmenu");
  const char* const ahead[] = {"GFX/hub/menu-card-noh.png", "GFX/venue/about-bg.png"};
  for (const char* picture : ahead) ASSERT_TRUE(pictureHeld(g.app(), picture)) << picture;
  // Mid-slide, the main menu still stands beneath the venue map; the room's slide leaves it too.
  const std::pair<const char*, const char*> ways[] = {{"map", "mainmap"}, {"room", "mainRoom"}};
  for (const auto& [button, scene] : ways) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(g.h.tap(button));
    g.h.advance(100);
    for (const char* picture : ahead) EXPECT_FALSE(pictureHeld(g.app(), picture)) << picture << " held in the slide";
    g.h.advance(3000);
    ASSERT_EQ(g.scene(), scene);
    ASSERT_TRUE(g.h.tap("back"));
    g.h.advance(3000);
    ASSERT_EQ(g.scene(), "mainmenu");
    for (const char* picture : ahead) EXPECT_TRUE(pictureHeld(g.app(), picture)) << picture << " not loaded again";
  }
}

TEST(GameFlow, MainMenuLeadsToTheAboutScreenTheVenueMapAndTheHubRoom) {
  NEED_BUILT_RESOURCES();
  harness::Options o;
  Game g(o, &kIntroDone);
  g.h.advance(9000);
  ASSERT_EQ(g.scene(), "mainmenu");
  for (const char* button : {"about", "map"}) {
    ASSERT_TRUE(g.h.tap(button));
    g.h.advance(400);
    EXPECT_EQ(g.scene(), button == std::string("about") ? "about" : "mainmap");
    ASSERT_TRUE(g.h.tap("back"));
    g.h.advance(400);
    EXPECT_EQ(g.scene(), "mainmenu") << "back from " << button;
  }
  ASSERT_TRUE(g.h.tap("room"));
  g.h.advance(400);
  EXPECT_EQ(g.scene(), "mainRoom");
}

// Display objects in a tree.
size_t countObjects(const pf::GroupPtr& group) {
  size_t n = group->numChildren();
  for (const auto& child : group->children())
    if (auto g = std::dynamic_pointer_cast<pf::Group>(child)) n += countObjects(g);
  return n;
}

TEST(GameFlow, BackWaitsForTheHubAndTouringTheMenusLeavesNothingBehind) {
  NEED_BUILT_RESOURCES();
  harness::Options o;
  o.platform = "Android";
  Game g(o, &kIntroDone);
  g.h.advance(9000);
  ASSERT_EQ(g.scene(), "mainmenu");
  auto tour = [&] {
    ASSERT_TRUE(g.h.tap("arts"));
    g.h.advance(400);
    ASSERT_TRUE(g.h.tap("bunraku"));
    g.h.advance(3000);
    ASSERT_EQ(g.scene(), "bunrakumenu");
    ASSERT_TRUE(g.h.tap("back"));
    g.h.advance(350);
    ASSERT_EQ(g.scene(), "artsmenu");
    // The hub is still walking home: the arts menu's back, by touch or key, waits for it.
    ASSERT_TRUE(game::globals(g.app()).roomChanger.value_or(false));
    ASSERT_TRUE(g.h.tap("back"));
    g.h.press("back");
    g.h.advance(350);
    EXPECT_EQ(g.scene(), "artsmenu");
    g.h.advance(3000);
    EXPECT_FALSE(game::globals(g.app()).roomChanger.value_or(false));
    g.h.press("back");
    g.h.advance(400);
    ASSERT_EQ(g.scene(), "mainmenu");
  };
  tour();
  const size_t objects = countObjects(g.app().stage());
  const size_t tweens = g.app().tweens().active();
  tour();
  EXPECT_EQ(countObjects(g.app().stage()), objects);
  EXPECT_LE(g.app().tweens().active(), tweens + 2);  // the hub's idle loop may be mid-step
  EXPECT_EQ(g.app().scenes().builtScenes(), std::vector<std::string>{"mainmenu"});
}

TEST(GameFlow, FirstLessonChoiceWritesTheTicksFile) {
  NEED_BUILT_RESOURCES();
  harness::Options o;
  Game g(o, &kFirstLessonDue);
  g.h.advance(9000);
  ASSERT_EQ(g.scene(), "artsmenu");
  g.shot("artsmenu-firstrun-en.png");
  ASSERT_TRUE(g.h.tap("kabuki"));
  g.h.advance(400);
  EXPECT_EQ(g.file("kabukiTicks.json"), json::array({false, false, false, false, false}));
  EXPECT_EQ(g.scene(), "kabukistage");
}

}  // namespace
