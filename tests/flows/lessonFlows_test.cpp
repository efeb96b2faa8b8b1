// The staged lessons played through the real game on the built resources: the whole first
// run from an empty documents folder, a run stopped after the first lesson, a lesson of each
// art left in the middle and played to its end, the lists' touches and ticks, and how the
// stages, lists and results look on phones and a tablet in both languages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lessons/testFrameEngine.h"
#include "platform/scene/SceneManager.h"
#include "shell/hub.h"
#include "shell/hubState.h"
#include "tests/flows/flowGame.h"
#include "toolkit/globals.h"
#include "toolkit/mapObject.h"

namespace {

using flows::Game;
using flows::kIntroDone;
using nlohmann::json;

constexpr int kLongPath = 600000;  ///< game time a lesson or an introduction may take to its end

bool builtResources() {
  return std::filesystem::exists(std::filesystem::path(GAME_TEST_RESOURCES) / "scripts/dataintro.json");
}
#define NEED_LESSONS()                                                             \
  do {                                                                             \
    if (!builtResources()) GTEST_SKIP() << "the built resources lack the scripts"; \
  } while (0)

// The first map object of that name in a tree (a map's layer may bear the same name).
pf::DisplayPtr findObjectIn(const pf::GroupPtr& group, const std::string& name) {
  for (const auto& child : group->children()) {
    if (child->name == name && game::asMapObject(child)) return child;
    if (auto g = std::dynamic_pointer_cast<pf::Group>(child))
      if (auto found = findObjectIn(g, name)) return found;
  }
  return nullptr;
}

// A map object of the current scene, by name (shown or not).
pf::DisplayPtr inScene(Game& g, const std::string& name) {
  auto scene = g.app().scenes().current();
  return scene ? findObjectIn(scene->view(), name) : nullptr;
}

std::string label(Game& g, const std::string& name) {
  auto obj = game::asMapObject(inScene(g, name));
  return obj && obj->myText ? obj->myText->text() : "(no label " + name + ")";
}

// Plays on until the balloon shows a whole line.
void untilALineShows(Game& g) {
  for (int i = 0; i < 400; ++i) {
    auto balloon = inScene(g, "balloon");
    if (balloon && balloon->alpha == 1 && !game::globals(g.app()).block.value_or(true)) return;
    g.h.advance(50);
  }
  ADD_FAILURE() << "no line showed";
}

TEST(LessonFlow, TheFirstRunPlaysFromTheFirstIntroductionToTheMainMenu) {
  NEED_LESSONS();
  for (const char* locale : {"ja", "en"}) {
    SCOPED_TRACE(locale);
    const std::string lang = std::string(locale) == "ja" ? "jp" : "en";
    harness::TempDir docs("first-run");
    harness::Options o;
    o.locale = locale;
    o.documentsDir = docs.path();
    {
      Game g(o);
      EXPECT_EQ(g.file("intro.json"), (json{{"intro", false}, {"introlecture", false}}));
      g.h.advance(9000);
      ASSERT_EQ(g.scene(), "roomIntro");
      EXPECT_FALSE(game::hubBuilt(g.app()));
      EXPECT_FALSE(g.app().store().exists("heroLook.json"));
      for (const char* piece : {"zabuton", "table", "bonsai", "portrait", "kakejiku", "tatami1", "tatami2"})
        EXPECT_EQ(inScene(g, piece)->alpha, 0) << piece;
      g.h.advance(2000);
      EXPECT_EQ(game::testFrameEngine::currentFrame(g.app()), 0) << "nothing moves before start";
      ASSERT_TRUE(g.h.tap("start"));
      untilALineShows(g);
      EXPECT_EQ(label(g, "name"), lang == "en" ? "Mirelkapon" : "みれるかぽん");
      ASSERT_TRUE(g.h.tapUntil("touchreg", "artsmenu", kLongPath));
      EXPECT_TRUE(game::hubBuilt(g.app()));
      EXPECT_EQ(g.file("intro.json"), (json{{"intro", true}, {"introlecture", false}}));
      EXPECT_EQ(g.file("energy.json"), (json{{"num", 15}}));
      g.h.advance(500);
      EXPECT_FALSE(g.h.find("back")) << "the first-run choice has no way back";

      // The art picked here: Noh in Japanese, Bunraku in English.
      const bool noh = lang == "jp";
      ASSERT_TRUE(g.h.tap(noh ? "nohgaku" : "bunraku"));
      const char* ticks = noh ? "nohTicks.json" : "bunrakuTicks.json";
      EXPECT_EQ(g.file(ticks), json::array({false, false, false, false, false}));
      ASSERT_TRUE(g.h.advanceUntil(noh ? "nohstage" : "bunrakustage", 1000));
      EXPECT_EQ(game::globals(g.app()).lecture, noh ? "noh" : "bunraku");
      g.h.advance(400);
      EXPECT_FALSE(g.h.find("back")) << "the first lesson ends only with its results";
      EXPECT_FALSE(game::globals(g.app()).back);
      ASSERT_TRUE(g.h.tapUntil("touchreg", noh ? "lectureResult" : "bunrakulectureResult", kLongPath));
      g.h.advance(400);
      EXPECT_EQ(g.file("monney.json"), (json{{"money", 200}}));
      EXPECT_EQ(g.file(ticks), json::array({true, false, false, false, false}));
      EXPECT_EQ(g.file("energy.json"), (json{{"num", 14}}));
      EXPECT_TRUE(g.file("rewards.json")["upperItems"][noh ? "dengaku" : "takoyaki"].get<bool>());
      EXPECT_EQ(label(g, "itemname"), noh ? "でんがく" : "takoyaki");
    }
    // Stopped here: the next start resumes at the arts menu's first-run choice, without the
    // first introduction.
    {
      Game g(o);
      g.h.advance(9000);
      ASSERT_EQ(g.scene(), "artsmenu");
      EXPECT_FALSE(g.h.find("back"));
      ASSERT_TRUE(g.h.tap("kabuki"));
      ASSERT_TRUE(g.h.advanceUntil("kabukistage", 1000));
      ASSERT_TRUE(g.h.tapUntil("touchreg", "kabukilectureResult", kLongPath));
      g.h.advance(400);
      EXPECT_EQ(g.file("monney.json"), (json{{"money", 400}}));
      ASSERT_TRUE(g.h.tap("ok"));
      ASSERT_TRUE(g.h.advanceUntil("roomIntro", 1000));
      EXPECT_TRUE(game::globals(g.app()).secondIntro.value_or(false));
      EXPECT_EQ(game::idleChains(g.app()), 0);
      g.h.advance(500);
      EXPECT_FALSE(g.h.find("start")) << "the second introduction starts by itself";
      ASSERT_TRUE(g.h.tapUntil("touchreg", "mainmenu", kLongPath));
      EXPECT_EQ(g.file("intro.json"), (json{{"intro", true}, {"introlecture", true}}));
      g.h.advance(500);
      EXPECT_EQ(game::idleChains(g.app()), 1);
    }
    {
      Game g(o);
      g.h.advance(9000);
      EXPECT_EQ(g.scene(), "mainmenu");
    }
  }
}

// Main menu -> arts -> the art's menu -> learn: the art's lesson list.
void openLessonList(Game& g, const char* artButton, const char* list) {
  flows::openArtList(g, artButton, "learn", list);
}

struct Art {
  const char* button;
  const char* list;
  const char* stage;
  const char* results;
  const char* ticks;
  int chapter;
  const char* item;
};
const Art kArts[] = {
    {"nohgaku", "nohlearn", "nohstage", "lectureResult", "nohTicks.json", 4, "hair8"},
    {"kabuki", "kabukilearn", "kabukistage", "kabukilectureResult", "kabukiTicks.json", 1, "sushi"},
    {"bunraku", "bunrakulearn", "bunrakustage", "bunrakulectureResult", "bunrakuTicks.json", 2, "kurogo"},
};

TEST(LessonFlow, ALessonLeftInTheMiddleGrantsNothingAndOnePlayedToItsEndPaysTicksAndUnlocks) {
  NEED_LESSONS();
  for (const Art& art : kArts) {
    SCOPED_TRACE(art.stage);
    Game g(harness::Options{.locale = "en"}, &kIntroDone);
    g.h.advance(9000);
    ASSERT_EQ(g.scene(), "mainmenu");
    openLessonList(g, art.button, art.list);
    const auto list = g.app().scenes().current();
    const std::string entry = "ch" + std::to_string(art.chapter);

    ASSERT_TRUE(g.h.tap(entry));
    ASSERT_TRUE(g.h.advanceUntil(art.stage, 1000));
    EXPECT_EQ(game::idleChains(g.app()), 0);
    untilALineShows(g);
    g.h.tap("touchreg");
    g.h.advance(1500);  // in the middle of whatever comes next
    ASSERT_TRUE(g.h.tap("back"));
    g.h.advance(400);
    ASSERT_EQ(g.scene(), art.list);
    EXPECT_EQ(g.app().scenes().current(), list) << "the same list, waiting hidden behind the stage";
    EXPECT_EQ(game::idleChains(g.app()), 1);
    g.h.advance(5000);  // nothing of the stage's run comes back
    EXPECT_EQ(game::idleChains(g.app()), 1);
    EXPECT_FALSE(g.app().store().exists("monney.json") && g.file("monney.json")["money"] != 0);
    EXPECT_EQ(g.file(art.ticks), json::array({false, false, false, false, false}));
    EXPECT_EQ(g.file("energy.json"), (json{{"num", 15}}));
    EXPECT_FALSE(g.file("rewards.json")["upperItems"].value(art.item, false));

    // Twice to the end: each pays; the unlock, the tick and the hair stay as the first left them.
    for (int round = 1; round <= 2; ++round) {
      ASSERT_TRUE(g.h.tap(entry));
      ASSERT_TRUE(g.h.advanceUntil(art.stage, 1000));
      ASSERT_TRUE(g.h.tapUntil("touchreg", art.results, kLongPath));
      g.h.advance(400);
      EXPECT_EQ(g.file("monney.json"), (json{{"money", 200 * round}}));
      EXPECT_EQ(g.file("energy.json"), (json{{"num", 15 - round}}));
      EXPECT_EQ(game::hub(g.app()).meters.money, 200 * round);
      json want = json::array({false, false, false, false, false});
      want[static_cast<size_t>(art.chapter - 1)] = true;
      EXPECT_EQ(g.file(art.ticks), want);
      EXPECT_TRUE(g.file("rewards.json")["upperItems"][art.item].get<bool>());
      int forSale = 0;
      for (const auto& item : game::hub(g.app()).shop.upper.items) forSale += item.key == art.item && !item.locked;
      EXPECT_EQ(forSale, std::string(art.item).starts_with("hair") ? 0 : 1) << "for sale in the shop at once";
      const auto hair = g.file("hairInd.json");
      EXPECT_EQ(std::count(hair.begin(), hair.end(), json(8)), std::string(art.item) == "hair8" ? 1 : 0);
      ASSERT_TRUE(g.h.tap("ok"));
      ASSERT_TRUE(g.h.advanceUntil(art.list, 1000));
      g.h.advance(400);
      EXPECT_NE(g.app().scenes().current(), list) << "the list is built afresh";
      EXPECT_EQ(inScene(g, "cb" + std::to_string(art.chapter))->alpha, 1);
      EXPECT_EQ(inScene(g, "cb1")->alpha, art.chapter == 1 ? 1 : 0);
      EXPECT_EQ(game::idleChains(g.app()), 1);
    }
  }
}

TEST(LessonFlow, AListOpensWhatATouchKeptAndLightsTheTicksOfItsFile) {
  NEED_LESSONS();
  Game g(harness::Options{.locale = "ja"}, &kIntroDone);
  g.app().store().save("kabukiTicks.json", json::array({true, false, true, false, false}));
  g.h.advance(9000);
  openLessonList(g, "kabuki", "kabukilearn");
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(inScene(g, "cb" + std::to_string(i))->alpha, i == 1 || i == 3 ? 1 : 0);
  EXPECT_EQ(label(g, "ch2"), "演目（えんもく）と\n役柄（やくがら）");
  // The refresh hook lights new ticks and never hides one.
  g.app().store().save("kabukiTicks.json", json::array({false, true, false, false, false}));
  auto hook = game::globals(g.app()).setKabukuTicksRealFN;
  ASSERT_TRUE(hook);
  hook();
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(inScene(g, "cb" + std::to_string(i))->alpha, 1);

  auto entry = inScene(g, "ch1");
  const pf::Rect b = entry->contentBounds();
  const float x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
  g.h.drag(x, y, x, y + 11, 200);  // a scroll: opens nothing
  g.h.advance(600);
  EXPECT_EQ(g.scene(), "kabukilearn");
  EXPECT_FLOAT_EQ(entry->xScale, 1);
  g.h.drag(x, y, x + 200, y + 10, 200);  // sideways and 10 up or down: still a tap
  g.h.advance(100);
  EXPECT_EQ(g.scene(), "kabukistage");
}

// How the stages, lists and results look, in both languages, on the three window shapes.
TEST(LessonFlow, ScreenshotsOfTheStagesListsAndResults) {
  NEED_LESSONS();
  for (const char* locale : {"ja", "en"}) {
    const std::string lang = std::string(locale) == "ja" ? "jp" : "en";
    for (const flows::Shape& shape : {flows::kPhone, flows::kNotched, flows::kTablet}) {
      SCOPED_TRACE(lang + " " + shape.name);
      const std::string tail = "-" + lang + "-" + shape.name + ".png";
      Game g(flows::options(shape, locale), &kIntroDone);
      g.app().store().save("nohTicks.json", json::array({true, false, true, false, false}));
      g.h.advance(9000);
      for (const Art& art : kArts) {
        openLessonList(g, art.button, art.list);
        if (art.chapter == 4) g.shot(std::string(art.list) + tail);
        ASSERT_TRUE(g.h.tap("ch" + std::to_string(art.chapter)));
        ASSERT_TRUE(g.h.advanceUntil(art.stage, 1000));
        if (std::string(art.stage) == "kabukistage") {
          g.h.advance(1700);  // record 1 opened the curtain: half way
          g.shot("kabukistage-curtain" + tail);
        }
        untilALineShows(g);
        g.h.tap("touchreg");
        untilALineShows(g);
        g.shot(std::string(art.stage) + "-line" + tail);
        ASSERT_TRUE(g.h.tapUntil("touchreg", art.results, kLongPath));
        g.h.advance(400);
        g.shot(std::string(art.results) + tail);
        ASSERT_TRUE(g.h.tap("ok"));
        g.h.advance(400);
        ASSERT_TRUE(g.h.tap("back"));
        g.h.advance(3000);
        ASSERT_TRUE(g.h.tap("back"));
        g.h.advance(3000);
        ASSERT_TRUE(g.h.tap("back"));
        g.h.advance(400);
        ASSERT_EQ(g.scene(), "mainmenu");
      }
    }
  }
}

}  // namespace

namespace {

TEST(LessonFlow, TheBackKeyLeavesAStageAndALessonAtNoEnergyStillPays) {
  NEED_LESSONS();
  harness::Options o;
  o.platform = "Android";
  Game g(o, &kIntroDone);
  g.app().store().save("energy.json", json{{"num", 0}});
  g.h.advance(9000);
  openLessonList(g, "bunraku", "bunrakulearn");
  ASSERT_TRUE(g.h.tap("ch3"));
  ASSERT_TRUE(g.h.advanceUntil("bunrakustage", 1000));
  g.h.advance(2000);
  g.h.press("back");  // the stage's own back action
  g.h.advance(400);
  EXPECT_EQ(g.scene(), "bunrakulearn");
  g.h.press("back");  // and the list's again, once it is shown
  g.h.advance(400);
  EXPECT_EQ(g.scene(), "bunrakumenu");
  ASSERT_TRUE(g.h.tap("learn"));
  g.h.advance(400);
  ASSERT_TRUE(g.h.tap("ch3"));
  ASSERT_TRUE(g.h.advanceUntil("bunrakustage", 1000));
  ASSERT_TRUE(g.h.tapUntil("touchreg", "bunrakulectureResult", kLongPath));
  g.h.advance(400);
  EXPECT_EQ(g.file("monney.json"), (json{{"money", 200}}));
  EXPECT_EQ(g.file("energy.json"), (json{{"num", 0}}));
  EXPECT_TRUE(game::globals(g.app()).hungry.value_or(false));
  g.h.press("back");  // the results publish no back: the stage's went with it
  g.h.advance(400);
  EXPECT_EQ(g.scene(), "bunrakulectureResult");
}

}  // namespace
