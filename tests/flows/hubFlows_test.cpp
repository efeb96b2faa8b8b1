// The hub and its saves through the real game on the built resources: touches while the hub
// room slides in and out and while the splash covers the screen, what the hub shows of its
// saves (the money readout, the explanations, the save-failure alert), and the pictures it
// holds in each scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "shell/hubState.h"
#include "shell/saveAlerts.h"
#include "shell/startup.h"
#include "tests/flows/flowGame.h"
#include "toolkit/globals.h"
#include "toolkit/stageCast.h"

namespace {

using flows::Game;
using flows::kIntroDone;
using nlohmann::json;

pf::Vec2 centreOf(const pf::DisplayObject& o) {
  const auto b = o.contentBounds();
  return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// The hub's controls are drawn over the scenes: they must show (and take touches) exactly
// while the hub room is the scene, and the hub must be covered everywhere else.
void expectHubControlsMatchTheScene(Game& g) {
  auto& pv = game::process(g.app());
  if (g.scene() == "mainRoom") {
    EXPECT_EQ(pv.roomInterfaceGroup->alpha, 1);
    EXPECT_EQ(pv.BackPanel->alpha, 0);
  } else {
    EXPECT_EQ(pv.roomInterfaceGroup->alpha, 0) << "the hub's controls float over " << g.scene();
    EXPECT_EQ(pv.BackPanel->alpha, 1) << "the hub lies open under " << g.scene();
  }
}

// The images of an object and under it that hold their textures, and those that have a
// picture to hold.
void countImages(const pf::DisplayObject& object, int& held, int& all) {
  if (object.kind() == pf::DisplayObject::Kind::Group) {
    for (const auto& child : static_cast<const pf::Group&>(object).children()) countImages(*child, held, all);
    return;
  }
  if (object.kind() != pf::DisplayObject::Kind::Image) return;
  const auto& image = static_cast<const pf::Image&>(object);
  if (image.source.path.empty()) return;
  ++all;
  if (image.texture) ++held;
}

// Everything of the hub's that is neither a room nor a character: what lies in its group beside
// the rooms, the parked strips, and the tabs and back bar above the scenes.
std::vector<pf::DisplayPtr> hubControls(pf::App& app) {
  auto& h = game::hub(app);
  std::vector<pf::DisplayPtr> controls;
  for (const auto& child : h.hubGroup->children())
    if (std::none_of(h.rooms.all.begin(), h.rooms.all.end(), [&](const auto& r) { return r.map == child; }))
      controls.push_back(child);
  controls.push_back(h.shop.stripParking);
  controls.push_back(game::process(app).roomInterfaceGroup);
  return controls;
}

// The textures the hub's controls hold now, by their paths.
using PathsAndTextures = std::vector<std::pair<std::string, std::weak_ptr<pf::Texture>>>;
void collectTextures(const pf::DisplayObject& o, PathsAndTextures& textures) {
  if (o.kind() == pf::DisplayObject::Kind::Group)
    for (const auto& child : static_cast<const pf::Group&>(o).children()) collectTextures(*child, textures);
  if (o.kind() == pf::DisplayObject::Kind::Image)
    if (const auto& image = static_cast<const pf::Image&>(o); image.texture)
      textures.emplace_back(image.source.path, image.texture);
}

PathsAndTextures controlTextures(pf::App& app) {
  PathsAndTextures textures;
  for (const auto& c : hubControls(app)) collectTextures(*c, textures);
  return textures;
}

// The paths of the pictures a scene shows itself.
std::set<std::string> picturesOf(const pf::DisplayObject& view) {
  PathsAndTextures textures;
  collectTextures(view, textures);
  std::set<std::string> paths;
  for (const auto& [path, t] : textures) paths.insert(path);
  return paths;
}

std::vector<std::shared_ptr<pf::Texture>> castPages(pf::App& app) {
  std::vector<std::shared_ptr<pf::Texture>> pages;
  for (const auto& c : game::hub(app).cast.everyone()) {
    auto character = std::dynamic_pointer_cast<game::SkelvoCharacter>(c);
    if (!character) continue;
    for (const auto& page : character->character()->skeletonData->atlas->pages) pages.push_back(page.texture);
  }
  return pages;
}

// What of its pictures the hub holds: the ids of the rooms whose images all hold their
// textures, then "cast" when every atlas page of the characters does, then "controls" when all
// the images of its controls and strips do. A room, a cast or controls that hold only some of
// them are a fault of their own.
std::string heldPictures(pf::App& app) {
  std::string held;
  auto add = [&held](const std::string& word) { held += (held.empty() ? "" : " ") + word; };
  for (game::Room room : game::kRooms) {
    int textured = 0, all = 0;
    countImages(*game::hub(app).rooms[room].map, textured, all);
    EXPECT_GT(all, 0);
    if (textured == all) add(game::roomId(room));
    if (textured != all && textured != 0) add(std::string("part of ") + game::roomId(room));
  }
  const auto pages = castPages(app);
  const auto heldPages = std::count_if(pages.begin(), pages.end(), [](const auto& t) { return t != nullptr; });
  if (heldPages == static_cast<long>(pages.size())) add("cast");
  if (heldPages != static_cast<long>(pages.size()) && heldPages != 0) add("part of the cast");
  int textured = 0, all = 0;
  for (const auto& c : hubControls(app)) countImages(*c, textured, all);
  EXPECT_GT(all, 0);
  if (textured == all) add("controls");
  if (textured != all && textured != 0) add("part of the controls");
  return held;
}

Game mainMenu(const char* locale = "en") {
  harness::Options o;
  o.locale = locale;
  return Game(o, &kIntroDone);
}

TEST(HubFlow, TheBackArrowDuringTheSlideIntoTheHubRoomLeavesNoControlsOverTheMenus) {
  for (int ms : {20, 100, 250}) {
    SCOPED_TRACE(std::to_string(ms) + " ms into the slide");
    Game g = mainMenu();
    g.h.advance(9000);
    ASSERT_EQ(g.scene(), "mainmenu");
    ASSERT_TRUE(g.h.tap("room"));
    g.h.advance(ms);
    g.h.tap("back");  // drawn already, but the hub room is not shown yet
    g.h.advance(1000);
    expectHubControlsMatchTheScene(g);
    // However it ended, the way out leaves the menus free of the hub's controls.
    if (g.scene() == "mainRoom") {
      ASSERT_TRUE(g.h.tap("back"));
      g.h.advance(1000);
    }
    ASSERT_EQ(g.scene(), "mainmenu");
    expectHubControlsMatchTheScene(g);
    const auto arts = g.h.find("arts");
    ASSERT_TRUE(arts);
    const auto at = centreOf(*arts);
    g.h.tapAt(at.x, at.y);
    g.h.advance(3000);
    EXPECT_EQ(g.scene(), "artsmenu");
    EXPECT_EQ(game::hub(g.app()).rooms.shown, game::Room::Home);
    expectHubControlsMatchTheScene(g);
    EXPECT_EQ(game::idleChains(g.app()), 1);
  }
}

TEST(HubFlow, ATabTappedWhileTheBackArrowFadesLeavesTheHubAtHome) {
  for (const char* tab : {"noh", "kabuki", "bunraku"}) {
    SCOPED_TRACE(tab);
    Game g = mainMenu();
    g.h.advance(9000);
    ASSERT_TRUE(g.h.tap("room"));
    g.h.advance(600);
    ASSERT_EQ(g.scene(), "mainRoom");
    ASSERT_TRUE(g.h.tap("back"));
    g.h.advance(50);
    g.h.tap(tab);  // still fading out
    g.h.advance(3000);
    EXPECT_EQ(g.scene(), "mainmenu");
    EXPECT_EQ(game::hub(g.app()).rooms.shown, game::Room::Home);
    EXPECT_FALSE(game::globals(g.app()).roomChanger.value_or(false));
    expectHubControlsMatchTheScene(g);
    // The menus find the hub at home: the arts menu's back goes straight to the main menu.
    ASSERT_TRUE(g.h.tap("arts"));
    g.h.advance(400);
    ASSERT_TRUE(g.h.tap("back"));
    g.h.advance(400);
    EXPECT_EQ(g.scene(), "mainmenu");
    EXPECT_EQ(game::idleChains(g.app()), 1);
  }
}

// The hub holds the pictures of the room it shows, and the characters', wherever it can be
// seen (the hub room, the menus that show it through a window); a switch holds both of its
// rooms until it ends. Under a scene that covers it all it holds none, so that the cache can
// let them go, and they come back as soon as that scene begins to leave.
TEST(HubFlow, TheHubHoldsOnlyThePicturesItCanShow) {
  Game g = mainMenu();
  g.h.advance(9000);
  ASSERT_EQ(g.scene(), "mainmenu");
  EXPECT_EQ(heldPictures(g.app()), "home cast controls");

  std::vector<std::weak_ptr<pf::Texture>> pages;
  for (const auto& page : castPages(g.app())) pages.push_back(page);
  const auto controls = controlTextures(g.app());
  ASSERT_FALSE(controls.empty());
  g.app().renderer().setTextureBudget(0);  // nothing idle is kept
  ASSERT_TRUE(g.h.tap("about"));
  g.h.advance(1000);
  ASSERT_EQ(g.scene(), "about");
  // The hub counts the about screen as covering it once its pictures have arrived, which a
  // shown frame ensures (headless, frames are drawn only when asked).
  g.app().draw();
  g.h.advance(20);
  EXPECT_EQ(heldPictures(g.app()), "");
  for (const auto& page : pages) EXPECT_TRUE(page.expired()) << "an atlas page is still in memory";
  // Those the about screen shows itself stay in memory (its back button's).
  const auto shown = picturesOf(*g.app().scenes().current()->view());
  for (const auto& [path, t] : controls) {
    const bool expected = shown.count(path) > 0 || t.expired();
    EXPECT_TRUE(expected) << path << ", of the hub's controls, is still in memory";
  }
  ASSERT_TRUE(g.h.tap("back"));
  g.h.advance(20);  // the slide back has begun
  EXPECT_EQ(heldPictures(g.app()), "home cast controls");

  g.h.advance(1000);
  ASSERT_EQ(g.scene(), "mainmenu");
  ASSERT_TRUE(g.h.tap("arts"));
  g.h.advance(1000);
  ASSERT_EQ(g.scene(), "artsmenu");
  EXPECT_EQ(heldPictures(g.app()), "home cast controls");
  ASSERT_TRUE(g.h.tap("back"));
  g.h.advance(1000);

  ASSERT_TRUE(g.h.tap("room"));
  g.h.advance(1000);
  ASSERT_EQ(g.scene(), "mainRoom");
  EXPECT_EQ(heldPictures(g.app()), "home cast controls");
  ASSERT_TRUE(g.h.tap("noh"));
  g.h.advance(700);  // the walk to the door is over, the rooms slide
  EXPECT_EQ(heldPictures(g.app()), "home noh cast controls");
  g.h.advance(3000);
  EXPECT_EQ(game::hub(g.app()).rooms.shown, game::Room::Noh);
  EXPECT_EQ(heldPictures(g.app()), "noh cast controls");

  ASSERT_TRUE(g.h.tap("back"));
  g.h.advance(3000);  // the main menu sends the hub home
  ASSERT_EQ(g.scene(), "mainmenu");
  EXPECT_EQ(game::hub(g.app()).rooms.shown, game::Room::Home);
  EXPECT_EQ(heldPictures(g.app()), "home cast controls");
  EXPECT_EQ(game::idleChains(g.app()), 1);
}

// A change of scene from a scene that covers the hub: the hub takes its pictures back exactly
// where it may be seen during the change or once it has ended, and no sooner; a scene that
// covers it has it let go of them at its first step, before any frame is drawn.
TEST(HubFlow, AChangeOfSceneTakesTheHubsPicturesBackOnlyWhereItShowsTheHub) {
  struct Case {
    const char* what;
    const char* from;
    const char* to;
    const char* effect;
    const char* during;  // what the hub holds at every step of the change
    const char* after;   // and once the scene it went to is shown
  };
  const Case cases[] = {
      {"a slide between two scenes that cover the hub", "about", "mainmap", "slideLeft", "", ""},
      {"at once between two scenes that cover the hub", "about", "mainmap", "", "", ""},
      {"a slide back to the main menu, which shows the hub", "about", "mainmenu", "slideUp", "home cast controls",
       "home cast controls"},
      {"a cross-fade between two scenes that cover the hub, which shows it", "about", "mainmap", "crossFade",
       "home cast controls", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g = mainMenu();
    g.h.advance(9000);
    ASSERT_EQ(g.scene(), "mainmenu");
    auto& scenes = g.app().scenes();
    scenes.gotoScene(c.from, "", 0);
    g.h.advance(17);  // one step, no frame drawn
    ASSERT_EQ(heldPictures(g.app()), "") << "under " << c.from << " at its first step";
    g.app().draw();
    g.h.advance(500);
    ASSERT_EQ(heldPictures(g.app()), "");

    scenes.gotoScene(c.to, c.effect, 300);
    for (int ms = 0; ms < 300 && scenes.changing(); ms += 17) {
      g.h.advance(17);
      if (scenes.changing()) {
        EXPECT_EQ(heldPictures(g.app()), c.during) << ms << " ms into the change";
      }
      g.app().draw();
    }
    g.h.advance(600);
    ASSERT_EQ(g.scene(), c.to);
    g.app().draw();
    g.h.advance(17);
    EXPECT_EQ(heldPictures(g.app()), c.after);
  }
}

// A lesson's results cover the hub, but leave only for the lesson list, which shows it (its
// art's room): once they are shown (the stage they came from gone), the hub asks for its
// pictures again, so that they are decoded before the slide back. Under the stage and during
// the slide from it, it holds none. Left for a scene that covers the hub again, they are let
// go; the game ending while they are still decoded is harmless.
TEST(HubFlow, ALessonsResultsHaveTheHubAskForItsPicturesBeforeItShowsAgain) {
  if (!std::filesystem::exists(std::filesystem::path(GAME_TEST_RESOURCES) / "scripts/data-noh1.json"))
    GTEST_SKIP() << "the built resources lack the scripts";
  constexpr int kLongPath = 600000;  // game time a lesson may take to its end
  struct WayOut {
    const char* what;
    std::function<void(Game&)> leave;
    const char* scene;  // the scene it ends on, none when the game ends
    const char* held;   // what the hub then holds
  };
  const WayOut ways[] = {
      {"OK, to the lesson list", [](Game& g) { ASSERT_TRUE(g.h.tap("ok")); }, "nohlearn", "noh cast controls"},
      {"straight to a scene that covers the hub",
       [](Game& g) { g.app().scenes().gotoScene("about", "slideLeft", 300); }, "about", ""},
      {"the game ends at once", nullptr, nullptr, ""},
  };
  for (const WayOut& way : ways) {
    SCOPED_TRACE(way.what);
    auto g = std::make_unique<Game>(harness::Options{.locale = "en"}, &kIntroDone);
    g->h.advance(9000);
    flows::openArtList(*g, "nohgaku", "learn", "nohlearn");
    ASSERT_TRUE(g->h.tap("ch1"));
    ASSERT_TRUE(g->h.advanceUntil("nohstage", 1000));
    g->app().draw();
    g->h.advance(500);
    ASSERT_EQ(heldPictures(g->app()), "") << "under the stage";
    ASSERT_TRUE(g->h.tapUntil("touchreg", "lectureResult", kLongPath));
    auto& scenes = g->app().scenes();
    while (scenes.changing()) {
      EXPECT_EQ(heldPictures(g->app()), "") << "while the stage slides out";
      g->app().draw();
      g->h.advance(17);
    }
    g->h.advance(17);
    EXPECT_EQ(heldPictures(g->app()), "noh cast controls") << "once the results are shown";
    if (!way.leave) {
      g.reset();  // the pictures asked for are still being decoded
      continue;
    }
    g->app().draw();
    g->h.advance(1000);
    way.leave(*g);
    ASSERT_TRUE(g->h.advanceUntil(way.scene, 1000));
    g->app().draw();
    g->h.advance(500);
    EXPECT_EQ(heldPictures(g->app()), way.held);
  }
}

// The splash covers the main menu for its first second too: a tap there opens nothing.
TEST(HubFlow, ATapInTheSplashsFirstSecondDoesNotReachTheMenuBeneath) {
  for (int ms : {400, 900}) {
    SCOPED_TRACE(ms);
    Game g = mainMenu();
    g.h.advance(ms - 1);
    ASSERT_EQ(g.scene(), "mainmenu");
    ASSERT_NE(game::startup::phase(g.app()), game::startup::Phase::Gone);
    const auto room = g.app().scenes().current()->view();
    const auto button = flows::findIn(room, "room");
    ASSERT_TRUE(button);
    const auto at = centreOf(*button);
    g.h.tapAt(at.x, at.y);
    g.h.tapAt(20, 20);  // beside the picture, in the splash's bleed
    g.h.advance(1500);
    EXPECT_EQ(g.scene(), "mainmenu");
    EXPECT_NE(game::startup::phase(g.app()), game::startup::Phase::Gone);  // the tap did not end it early
  }
}

// The money readout with its coin: an everyday amount, a long one that is drawn smaller and
// the largest the file can hold, shortened with its unit, on the phone shapes in both
// languages; the amount stays on one line in its box, never smaller than a player can read.
TEST(HubFlow, TheMoneyReadoutShowsItsCoinAndAnyAmountOnOneLine) {
  struct Case {
    int64_t amount;
    const char* locale;
    std::string shown;
  };
  const Case cases[] = {
      {1250, "ja", "1250"},
      {987654321, "en", "987654321"},
      {9223372036854775807, "ja", "922京"},
      {9223372036854775807, "en", "9223Q"},
  };
  for (const flows::Shape& shape : {flows::kPhone, flows::kNotched, flows::kTablet}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(shape.name) + " " + std::to_string(c.amount) + " " + c.locale);
      Game g(flows::options(shape, c.locale), &kIntroDone);
      g.h.advance(9000);
      g.app().store().save("monney.json", json{{"money", c.amount}});  // as a results screen pays
      game::globals(g.app()).updateMoney();
      ASSERT_TRUE(g.h.tap("room"));
      g.h.advance(600);
      ASSERT_EQ(g.scene(), "mainRoom");
      const auto& meters = game::hub(g.app()).meters;
      const auto label = meters.moneyLabel->myText;
      EXPECT_EQ(label->text(), c.shown);
      EXPECT_EQ(label->lines().size(), 1u);
      EXPECT_LE(label->width() * label->xScale, meters.moneyLabel->display().width() + 1);
      EXPECT_GE(label->fontSize() * label->xScale, 22.f);
      g.shot("hub-money-" + std::to_string(c.amount).substr(0, 4) + "-" + c.locale + "-" + shape.name + ".png");
    }
  }
}

// Each room's explanations in both languages, on the phone shapes: the hero's line, then in
// the art rooms the ghost's, each as the map gives it; the Japanese gives the readings of its
// hard words in full-width parentheses.
TEST(HubFlow, EachRoomExplainsItsPiecesInBothLanguages) {
  struct Case {
    const char* room;
    const char* file;
    const char* piece;
  };
  const Case cases[] = {
      {"home", "room1.json", "kakejiku"},
      {"noh", "room2.json", "tansu"},
      {"kabuki", "room3.json", "byobu"},
      {"bunraku", "room4.json", "kendai"},
  };
  for (const char* locale : {"ja", "en"}) {
    const bool jp = std::string(locale) == "ja";
    for (const flows::Shape& shape : {flows::kPhone, flows::kNotched, flows::kTablet}) {
      harness::TempDir docs{"hub-docs"};
      for (const Case& c : cases) std::ofstream(docs.path() / c.file) << json::array({c.piece}).dump();
      harness::Options o = flows::options(shape, locale);
      o.documentsDir = docs.path();
      Game g(o, &kIntroDone);
      g.h.advance(9000);
      ASSERT_TRUE(g.h.tap("room"));
      g.h.advance(600);
      auto& hub = game::hub(g.app());
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.room) + " " + locale + " " + shape.name);
        if (std::string(c.room) != "home") {
          ASSERT_TRUE(g.h.tap(c.room));
          g.h.advance(1600);
        }
        ASSERT_EQ(game::roomId(hub.rooms.shown), std::string(c.room));
        game::MapObjectPtr piece;
        for (auto& [name, obj] : hub.rooms[hub.rooms.shown].furniture)
          if (name == c.piece) piece = obj;
        ASSERT_TRUE(piece);
        const auto at = centreOf(piece->display());
        g.h.tapAt(at.x, at.y);
        g.h.advance(1400);
        const auto& d = piece->display();
        const std::string heroLine = d.stringProperty(jp ? "text" : "texten");
        EXPECT_EQ(hub.talk.lines->myText->text(), heroLine);
        std::string shown = heroLine;
        g.shot(std::string("hub-explain-") + c.room + "-" + (jp ? "jp" : "en") + "-" + shape.name + ".png");
        ASSERT_TRUE(g.h.tap("balloon"));
        g.h.advance(1000);
        if (std::string(c.room) != "home") {
          EXPECT_EQ(hub.talk.lines->myText->text(), d.stringProperty(jp ? "ghosttext" : "ghosttexten"));
          shown += hub.talk.lines->myText->text();
          g.shot(std::string("hub-explain-") + c.room + "-ghost-" + (jp ? "jp" : "en") + "-" + shape.name + ".png");
          ASSERT_TRUE(g.h.tap("balloon"));
          g.h.advance(500);
        }
        EXPECT_EQ(hub.talk.balloon->display().alpha, 0);
        if (jp) {
          EXPECT_NE(shown.find("（"), std::string::npos) << shown;
        }
      }
      EXPECT_EQ(game::idleChains(g.app()), 1);
    }
  }
}

// A purchase that cannot be saved: the game's own alert tells the player once, in the
// current language, and nothing is bought.
TEST(HubFlow, ASaveThatFailsIsToldOnceInTheGamesAlert) {
  for (const char* locale : {"ja", "en"}) {
    for (const flows::Shape& shape : {flows::kPhone, flows::kNotched, flows::kTablet}) {
      SCOPED_TRACE(std::string(locale) + " " + shape.name);
      Game g(flows::options(shape, locale), &kIntroDone);
      g.h.advance(9000);
      g.app().store().save("monney.json", json{{"money", 500}});
      game::globals(g.app()).updateMoney();
      ASSERT_TRUE(g.h.tap("room"));
      g.h.advance(600);
      // Nothing reaches the disk.
      g.app().store().setHooks({.beforeRename = [](const std::filesystem::path&) { return false; }});
      auto& hub = game::hub(g.app());
      const auto draw = centreOf(hub.shop.upper.items.at(0).item->display());
      g.h.tapAt(draw.x, draw.y);
      g.h.advance(300);
      ASSERT_EQ(g.h.alerts().size(), 1u);
      const auto want = game::saveAlerts::cannotSaveText(std::string(locale) == "ja" ? "jp" : "en");
      EXPECT_EQ(g.h.alerts()[0].title, want.title);
      EXPECT_EQ(hub.meters.money, 500);
      g.shot(std::string("hub-savefailed-") + (std::string(locale) == "ja" ? "jp" : "en") + "-" + shape.name + ".png");
      ASSERT_TRUE(g.h.tap("alertButton"));
      g.h.tapAt(draw.x, draw.y);
      g.h.advance(300);
      EXPECT_EQ(g.h.alerts().size(), 1u);
      EXPECT_EQ(hub.meters.money, 500);
    }
  }
}

}  // namespace
