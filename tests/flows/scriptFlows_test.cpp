// Every lesson of every art played to its end through its chapter list, in both languages and
// on the three window shapes: each line of the script is put up and tapped away, the results
// show the chapter's own title and reward in the player's language, and the art's five ticks
// are lit at the end. On the way, a screenshot of each lesson's key moments: the first line of
// every speaker and every picture the easel puts up (build/screenshots/lessons/).
// Every show of every art played to its end in both languages, each question answered right
// on the button that shows the script's answer: the results pay the full amount and the art's
// five show ticks are lit at the end.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "lessons/quizScene.h"
#include "lessons/scriptModules.h"
#include "lessons/testFrameEngine.h"
#include "platform/scene/SceneManager.h"
#include "tests/flows/flowGame.h"
#include "toolkit/globals.h"
#include "toolkit/mapObject.h"

namespace {

using flows::Game;
using nlohmann::json;

struct Art {
  const char* name;
  const char* button;
  const char* list;
  const char* stage;
  const char* results;
  const char* showList;
  const char* quiz;
  const char* quizResults;
};
const Art kArts[] = {
    {"noh", "nohgaku", "nohlearn", "nohstage", "lectureResult", "nohshow", "quiz", "quizResult"},
    {"kabuki", "kabuki", "kabukilearn", "kabukistage", "kabukilectureResult", "kabukishow", "quizKabuki",
     "quizResultKabuki"},
    {"bunraku", "bunraku", "bunrakulearn", "bunrakustage", "bunrakulectureResult", "bunrakushow", "quizBunraku",
     "quizResultBunraku"},
};

struct Case {
  const Art* art;
  flows::Shape shape;
  const char* locale;
};

// What ctest names the case by, instead of its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.art->name << " " << c.locale << " " << c.shape.name; }

std::string lang(const Case& c) { return std::string(c.locale) == "ja" ? "jp" : "en"; }

// The first map object of that name in a tree (a map's layer may bear the same name); with
// `labelled`, the first that carries a label (the interface's answer button "a1" rather than
// the stage's marker "a1").
game::MapObjectPtr mapObjectIn(const pf::GroupPtr& group, const std::string& name, bool labelled) {
  for (const auto& child : group->children()) {
    if (child->name == name)
      if (auto obj = game::asMapObject(child); obj && (!labelled || obj->myText)) return obj;
    if (auto sub = std::dynamic_pointer_cast<pf::Group>(child))
      if (auto found = mapObjectIn(sub, name, labelled)) return found;
  }
  return nullptr;
}

// A map object of the current scene, by name (shown or not).
game::MapObjectPtr inScene(Game& g, const std::string& name, bool labelled = false) {
  auto scene = g.app().scenes().current();
  return scene ? mapObjectIn(scene->view(), name, labelled) : nullptr;
}

std::string label(Game& g, const std::string& name) {
  auto obj = inScene(g, name, true);
  return obj ? obj->myText->text() : "(no label " + name + ")";
}

// Taps the middle of the named object that a touch reaches (the stage's invisible tap area).
bool tapTouchable(Game& g, const std::string& name) {
  auto o = g.h.findTouchable(name);
  if (!o) return false;
  const pf::Rect b = o->contentBounds();
  g.h.tapAt((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
  return true;
}

// Main menu -> arts -> the art's menu -> learn.
void openLessonList(Game& g, const Art& art) {
  ASSERT_TRUE(g.h.tap("arts"));
  g.h.advance(400);
  ASSERT_TRUE(g.h.tap(art.button));
  g.h.advance(3000);
  ASSERT_TRUE(g.h.tap("learn"));
  g.h.advance(400);
  ASSERT_EQ(g.scene(), art.list);
}

// Opens chapter n from its list; the last entries lie below a phone's screen until the list
// is scrolled up.
void openChapter(Game& g, const Art& art, int n) {
  if (n >= 4) {
    g.h.drag(375, 1150, 375, 750, 300);
    g.h.advance(1500);
  }
  ASSERT_TRUE(g.h.tap("ch" + std::to_string(n)));
  ASSERT_TRUE(g.h.advanceUntil(art.stage, 1000));
}

// Which key moment record `at` of a lesson is, having played the records before it: the first
// line of a speaker, or a line while the easel shows a picture it had not shown at a line yet.
struct Moments {
  std::set<std::string> speakers, pictures;
  std::string picture = "empty";
  size_t played = 0;

  std::string at(const game::FrameList& lf, size_t frame) {
    for (; played < frame && played < lf.size(); ++played) {
      const game::FrameRecord& r = lf[played];
      if (r.hero == "easel" && r.item && r.slot == "image") picture = *r.item;
    }
    const game::FrameRecord& line = lf[frame - 1];
    std::string out;
    if (line.hero && speakers.insert(*line.hero).second) out = *line.hero;
    if (picture != "empty" && pictures.insert(picture).second) out += (out.empty() ? "" : "-") + picture;
    return out;
  }
};

// Plays the lesson on the stage line by line until its results show, shooting its key moments.
void playToResults(Game& g, const Case& c, const std::string& module) {
  auto script = game::scripts::scriptModule(g.app(), module);
  ASSERT_TRUE(script) << script.error();
  const auto& lf = *(*script)->normalFrames.lf;
  const std::string dir = std::string(GAME_SCREENSHOT_DIR) + "/lessons";
  std::filesystem::create_directories(dir);
  Moments moments;
  int lines = 0;
  for (int waited = 0; g.scene() != c.art->results; waited += 50) {
    ASSERT_LT(waited, 600000) << module << ": no results after record " << game::testFrameEngine::currentFrame(g.app());
    auto balloon = inScene(g, "balloon");
    const bool lineUp = balloon && balloon->display().alpha == 1 && !game::globals(g.app()).block.value_or(true);
    const int frame = game::testFrameEngine::currentFrame(g.app());
    if (lineUp && frame > 0) {
      ++lines;
      const std::string moment = moments.at(lf, static_cast<size_t>(frame));
      if (!moment.empty()) {
        const std::string n = (frame < 10 ? "0" : "") + std::to_string(frame);
        EXPECT_TRUE(
            g.h.screenshot(dir + "/" + module + "-" + lang(c) + "-" + c.shape.name + "-" + n + "-" + moment + ".png"));
      }
      ASSERT_TRUE(tapTouchable(g, "touchreg"));
    }
    g.h.advance(50);
  }
  int want = 0;
  for (const auto& r : lf) want += r.isLine();
  EXPECT_EQ(lines, want) << module << ": every line put up once";
}

class EveryLesson : public ::testing::TestWithParam<Case> {};

TEST_P(EveryLesson, PlaysToItsEndAndShowsItsOwnResults) {
  const Case& c = GetParam();
  Game g(flows::options(c.shape, c.locale), &flows::kIntroDone);
  g.h.advance(9000);
  ASSERT_EQ(g.scene(), "mainmenu");
  openLessonList(g, *c.art);
  for (int n = 1; n <= 5; ++n) {
    const std::string module = std::string("data-") + c.art->name + std::to_string(n);
    SCOPED_TRACE(module);
    openChapter(g, *c.art, n);
    playToResults(g, c, module);
    g.h.advance(400);
    const auto rewards = (*game::scripts::scriptModule(g.app(), module))->normalFrames.rewards;
    const bool en = lang(c) == "en";
    EXPECT_EQ(label(g, "title"), rewards.value(en ? "titleen" : "title", ""));
    EXPECT_EQ(label(g, "itemname"), rewards.value(en ? "itemNameen" : "itemName", ""));
    ASSERT_TRUE(g.h.tap("ok"));
    ASSERT_TRUE(g.h.advanceUntil(c.art->list, 1000));
    g.h.advance(400);
  }
  EXPECT_EQ(g.file((std::string(c.art->name) + "Ticks.json").c_str()), json::array({true, true, true, true, true}));
}

std::vector<Case> cases() {
  std::vector<Case> out;
  for (const Art& art : kArts)
    for (const auto& [shape, locale] : {std::pair{flows::kPhone, "ja"}, std::pair{flows::kPhone, "en"},
                                        std::pair{flows::kNotched, "en"}, std::pair{flows::kTablet, "ja"}})
      out.push_back({&art, shape, locale});
  return out;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  std::string n = std::string(info.param.art->name) + "_" + info.param.locale + "_" + info.param.shape.name;
  std::erase(n, 'x');
  return n;
}

INSTANTIATE_TEST_SUITE_P(Arts, EveryLesson, ::testing::ValuesIn(cases()), caseName);

// The answer button (of the quiz's interface, which carries a label) that shows `text`, once
// all three stand where they slide in; empty while they do not.
std::string buttonShowing(Game& g, const std::string& text) {
  std::string found;
  for (size_t i = 0; i < 3; ++i) {
    const std::string name = "a" + std::to_string(i + 1);
    auto obj = inScene(g, name, true);
    if (!obj || std::abs(obj->display().y - game::testFrameEngine::kAnswerShownY[i]) > 0.5f) return "";
    if (obj->myText->text() == text) found = name;
  }
  return found;
}

// Plays a show from its list to its results, every question answered right.
void playShowRight(Game& g, const Art& art, int n, bool en) {
  const std::string module = std::string("data-") + art.name + std::to_string(n);
  auto script = game::scripts::scriptModule(g.app(), module);
  ASSERT_TRUE(script) << script.error();
  const auto& quiz = (*script)->quizFrames;
  std::vector<const game::FrameRecord*> questions;
  for (const auto& r : *quiz->qf)
    if (r.answer) questions.push_back(&r);
  ASSERT_TRUE(g.h.tap("ch" + std::to_string(n)));
  ASSERT_TRUE(g.h.advanceUntil(art.quiz, 1000));
  size_t asked = 0;
  for (int waited = 0; g.scene() != art.quizResults; waited += 50) {
    ASSERT_LT(waited, 600000) << module << ": no results after question " << asked;
    if (asked < questions.size()) {
      const game::FrameRecord& q = *questions[asked];
      const std::string right = buttonShowing(g, en ? q.answeren.value_or("") : q.answer.value_or(""));
      if (!right.empty()) {
        EXPECT_EQ(label(g, "lines"), en ? q.texten.value_or("") : q.text.value_or(""));
        ASSERT_TRUE(g.h.tap(right));
        ++asked;
      }
    }
    g.h.advance(50);
  }
  EXPECT_EQ(asked, questions.size()) << module << ": every question asked once";
  EXPECT_EQ(game::globals(g.app()).wrong, 0) << module;
  g.h.advance(400);
  EXPECT_EQ(label(g, "money"), std::to_string(quiz->rewards.value("money", -1))) << module;
  ASSERT_TRUE(g.h.tap("ok"));
  ASSERT_TRUE(g.h.advanceUntil(art.showList, 1000));
  g.h.advance(400);
}

class EveryShow : public ::testing::TestWithParam<const char*> {};

TEST_P(EveryShow, PlaysEachToItsEndAnsweredRight) {
  const char* locale = GetParam();
  for (const Art& art : kArts) {
    SCOPED_TRACE(art.name);
    Game g(flows::options(flows::kPhone, locale), &flows::kIntroDone);
    g.h.advance(9000);
    ASSERT_EQ(g.scene(), "mainmenu");
    flows::openArtList(g, art.button, "show", art.showList);
    for (int n = 1; n <= 5; ++n) playShowRight(g, art, n, std::string(locale) == "en");
    EXPECT_EQ(g.file((std::string(art.name) + "TicksShow.json").c_str()), json::array({true, true, true, true, true}));
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryShow, ::testing::Values("ja", "en"));

}  // namespace
