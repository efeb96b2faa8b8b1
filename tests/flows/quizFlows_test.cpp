// The shows played through the real game on the built resources, by real taps on the answer
// buttons: every tier of the results with what each grants, the jump to the closing records
// after a third wrong answer, a double tap, the back button while an answer is judged, the
// new tick on the show list that waited hidden and the unlocked room item bought in its room;
// and how the quiz stages, a judged answer and the results look on phones and a tablet.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "lessons/quizResult.h"
#include "lessons/quizScene.h"
#include "lessons/spectators.h"
#include "lessons/testFrameEngine.h"
#include "platform/scene/SceneManager.h"
#include "shell/hubState.h"
#include "tests/flows/flowGame.h"
#include "toolkit/SkelvoHelper.h"
#include "toolkit/globals.h"
#include "toolkit/mapObject.h"

namespace {

using flows::Game;
using flows::kIntroDone;
using nlohmann::json;
namespace tfe = game::testFrameEngine;

bool builtResources() {
  return std::filesystem::exists(std::filesystem::path(GAME_TEST_RESOURCES) / "map-stageuiqa.json");
}
#define NEED_QUIZZES()                                                                 \
  do {                                                                                 \
    if (!builtResources()) GTEST_SKIP() << "the built resources lack the quiz stages"; \
  } while (0)

const char* languageOf(const char* locale) { return std::string(locale) == "ja" ? "jp" : "en"; }

// Every map object of that name under a group, depth first.
void collect(const pf::GroupPtr& group, const std::string& name, std::vector<game::MapObjectPtr>& out) {
  for (const auto& child : group->children()) {
    if (auto o = game::asMapObject(child); o && child->name == name) out.push_back(o);
    if (auto g = std::dynamic_pointer_cast<pf::Group>(child)) collect(g, name, out);
  }
}

// A map object of a scene: with `labelled`, the one that carries a label (the UI's answer
// button "a1" rather than the stage's marker "a1").
game::MapObjectPtr objectOf(const pf::ScenePtr& scene, const std::string& name, bool labelled = false) {
  std::vector<game::MapObjectPtr> found;
  if (scene) collect(scene->view(), name, found);
  for (const auto& o : found)
    if (!labelled || o->myText) return o;
  return nullptr;
}
game::MapObjectPtr inScene(Game& g, const std::string& name, bool labelled = false) {
  return objectOf(g.app().scenes().current(), name, labelled);
}
std::string label(Game& g, const std::string& name) {
  auto o = inScene(g, name, true);
  return o ? o->myText->text() : "(no label " + name + ")";
}

bool isRight(const game::MapObjectPtr& button) {
  const json* f = button->display().property("right");
  return f && f->is_boolean() && f->get<bool>();
}

// All three answer buttons stand where the engine slides them in.
bool answersIn(Game& g) {
  for (size_t i = 0; i < 3; ++i) {
    auto b = inScene(g, "a" + std::to_string(i + 1), true);
    if (!b || std::abs(b->display().y - tfe::kAnswerShownY[i]) > 0.5f) return false;
  }
  return true;
}

// The buttons are still well away from where they slide in: a tap takes two frames, and in
// two frames of their 200 ms slide they move about 120 units.
bool answersFarAway(Game& g) {
  auto b = inScene(g, "a1", true);
  return b && b->display().y > tfe::kAnswerShownY[0] + 150;
}

// Plays on until a question stands with its answers in; false when `limitMs` ran out first.
bool untilAQuestion(Game& g, int limitMs = 60000) {
  for (int t = 0; t < limitMs; t += 50) {
    if (answersIn(g)) return true;
    g.h.advance(50);
  }
  return false;
}

// The name of an answer button that is right (or wrong) for the question shown.
std::string buttonFor(Game& g, bool right) {
  for (const char* b : {"a1", "a2", "a3"})
    if (isRight(inScene(g, b, true)) == right) return b;
  ADD_FAILURE() << "no " << (right ? "right" : "wrong") << " answer on the buttons";
  return "a1";
}

// The calls of nohQuizFrames from now on (the engine's step, wrapped where it is published),
// each with the record it went on to.
struct StepCounter {
  explicit StepCounter(pf::App& app) {
    auto& slot = game::globals(app).nohQuizFrames;
    auto engine = slot;
    slot = [&app, engine, to = records] {
      if (engine) engine();
      to->push_back(tfe::currentFrame(app));
    };
  }
  int calls() const { return static_cast<int>(records->size()); }
  std::shared_ptr<std::vector<int>> records = std::make_shared<std::vector<int>>();
};

int played(Game& g, const std::string& path) {
  int n = 0;
  for (const auto& s : g.h.sounds())
    if (s.path == path) ++n;
  return n;
}

// Main menu -> arts -> the art's menu -> show: the art's show list.
void openShowList(Game& g, const char* artButton, const char* list) { flows::openArtList(g, artButton, "show", list); }

struct Art {
  const char* button;
  const char* list;
  const char* quiz;
  const char* results;
  const char* ticks;
  const char* group;
  const char* ghostSkin;
};
const Art kNoh{"nohgaku", "nohshow", "quiz", "quizResult", "nohTicksShow.json", "nohRoom", "yorimo"};
const Art kKabuki{"kabuki",     "kabukishow", "quizKabuki", "quizResultKabuki", "kabukiTicksShow.json",
                  "kabukiRoom", "sakoni"};
const Art kBunraku{"bunraku",     "bunrakushow", "quizBunraku", "quizResultBunraku", "bunrakuTicksShow.json",
                   "bunrakuRoom", "ririmo"};

struct Show {
  const Art& art;
  int chapter;
  std::vector<bool> answers;  ///< right or wrong, question by question, as the player answers
  int records;                ///< of the show's list
  const char* item;           ///< the room item it unlocks
  int pay;                    ///< for the answers given
};

// The script's show, as the test reads it from the built resources.
json showOf(const Show& s) {
  const std::string module = std::string("data-") + (s.art.button == std::string("nohgaku") ? "noh" : s.art.button) +
                             std::to_string(s.chapter);
  std::ifstream in(std::filesystem::path(GAME_TEST_RESOURCES) / "scripts" / (module + ".json"));
  return json::parse(in)["quizFrames"];
}

struct Played {
  int wrong = 0;
  pf::ScenePtr quiz;
  std::vector<int> recordAfterJudgement;  ///< the record the engine played next, per answer
};

// Plays a show from its list entry to its results screen, answering as `s` says; checks the
// question and the answers on the buttons against the script in the game's language.
Played playShow(Game& g, const Show& s, const std::string& lang) {
  Played p;
  const json show = showOf(s);
  std::vector<json> questions;
  for (const auto& r : show["qf"])
    if (r.contains("text")) questions.push_back(r);
  EXPECT_EQ(show["qf"].size(), static_cast<size_t>(s.records));

  EXPECT_TRUE(g.h.tap("ch" + std::to_string(s.chapter)));
  EXPECT_TRUE(g.h.advanceUntil(s.art.quiz, 1000));
  p.quiz = g.app().scenes().current();
  StepCounter steps(g.app());
  for (size_t q = 0; q < s.answers.size(); ++q) {
    SCOPED_TRACE("question " + std::to_string(q + 1));
    if (!untilAQuestion(g)) {
      ADD_FAILURE() << "the show ended before this question";
      return p;
    }
    const json& rec = questions.at(q);
    const std::string en = lang == "en" ? "en" : "";
    EXPECT_EQ(label(g, "lines"), rec["text" + en].get<std::string>());
    const std::string right = buttonFor(g, true);
    EXPECT_EQ(label(g, right), rec["answer" + en].get<std::string>());
    const std::string tapped = buttonFor(g, s.answers[q]);
    const int before = tfe::currentFrame(g.app());
    const size_t heard = g.h.sounds().size();
    EXPECT_TRUE(g.h.tap(tapped));
    // The mark's sound and the crowd's, at the same moment.
    const auto& sounds = g.h.sounds();
    EXPECT_EQ(sounds.size(), heard + 2);
    if (sounds.size() == heard + 2) {
      const bool judgedRight = s.answers[q];
      EXPECT_EQ(sounds[heard].path, judgedRight ? "SFX/system/maru.mp3" : "SFX/system/batsu.mp3");
      EXPECT_TRUE(sounds[heard + 1].path.starts_with(judgedRight ? "SFX/system/applause" : "SFX/system/shock"));
      EXPECT_EQ(sounds[heard].startMs, sounds[heard + 1].startMs);
    }
    if (!s.answers[q]) ++p.wrong;
    EXPECT_EQ(game::globals(g.app()).wrong, p.wrong);
    g.h.advance(780);
    EXPECT_EQ(steps.calls(), static_cast<int>(q)) << "the engine waits while the answer is judged";
    if (p.wrong < game::kWrongToClose) {
      EXPECT_EQ(tfe::currentFrame(g.app()), before);
    }
    g.h.advance(40);
    EXPECT_EQ(steps.calls(), static_cast<int>(q + 1)) << "one step per judged answer";
  }
  p.recordAfterJudgement = *steps.records;
  EXPECT_TRUE(g.h.advanceUntil(s.art.results, 60000));
  g.h.advance(400);
  return p;
}

std::string animationOf(const std::shared_ptr<game::SkelvoHelper>& c) {
  auto* entry = c ? c->animationState->getCurrent(0) : nullptr;
  return entry ? entry->name() : "(none)";
}
std::string skinOf(const std::shared_ptr<game::SkelvoHelper>& c) {
  const auto* skin = c ? c->skeleton->skin() : nullptr;
  return skin ? skin->name : "(none)";
}

// The hero's and the ghost's animations on the results screen shown.
std::pair<std::string, std::string> reactions(Game& g) {
  auto results = std::dynamic_pointer_cast<game::QuizResult>(g.app().scenes().current());
  if (!results) return {"(no results)", ""};
  const auto [hero, ghost] = results->figures();
  return {animationOf(hero), animationOf(ghost)};
}

}  // namespace

// Four shows, each to its results: every tier, both languages, and the jump to the closing
// records after a third wrong answer at the third question and at the last one.
TEST(QuizFlow, EachTierGrantsWhatItEarnsAndTheListLightsItsNewTickWhileItWaits) {
  NEED_QUIZZES();
  struct Case {
    const char* locale;
    Show show;
    const char* message;  ///< the reward record's field for the message
    const char* hero;     ///< the figures' reactions
    const char* ghost;
  };
  const std::vector<Case> cases{
      {"ja", {kNoh, 1, {true, true, true, true, true, true, true}, 45, "tana", 300}, "goodJp", "jump", "idle"},
      {"en", {kKabuki, 3, {true, false, true, true, true, true, true, true}, 40, "wig", 200}, "okEn", "idle", "idle"},
      {"ja",
       {kBunraku, 5, {true, false, true, false, true, true, true}, 37, "tana", 100},
       "badJp",
       "hungryidle",
       "angry"},
      {"en", {kBunraku, 1, {false, false, false}, 33, "shamisen", 20}, "badEn", "hungryidle", "angry"},
      {"ja", {kNoh, 1, {true, true, true, true, false, false, false}, 45, "tana", 20}, "badJp", "hungryidle", "angry"},
      {"en",
       {kKabuki, 2, {false, true, false, true, true, true, true}, 36, "costume", 100},
       "badEn",
       "hungryidle",
       "angry"},
  };
  for (const Case& c : cases) {
    const Show& s = c.show;
    SCOPED_TRACE(std::string(s.art.quiz) + " " + std::to_string(s.chapter) + " " + c.locale);
    const std::string lang = languageOf(c.locale);
    Game g(harness::Options{.locale = c.locale}, &kIntroDone);
    g.h.advance(9000);
    ASSERT_EQ(g.scene(), "mainmenu");
    openShowList(g, s.art.button, s.art.list);
    const auto list = g.app().scenes().current();
    const std::string tick = "cb" + std::to_string(s.chapter);
    EXPECT_EQ(inScene(g, tick)->display().alpha, 0);

    const Played p = playShow(g, s, lang);
    ASSERT_EQ(g.scene(), s.art.results);
    const bool passed = p.wrong < 3;
    const json reward = showOf(s)["rewards"];
    EXPECT_EQ(reward["item"], s.item);

    // The closing records follow the third wrong answer, whatever question it came at.
    if (!passed) {
      EXPECT_EQ(p.recordAfterJudgement.back(), s.records - 5);
    }

    // What the screen shows and grants.
    EXPECT_EQ(label(g, "body"), reward[c.message].get<std::string>());
    EXPECT_EQ(label(g, "money"), std::to_string(s.pay));
    EXPECT_EQ(g.file("monney.json"), (json{{"money", s.pay}}));
    EXPECT_EQ(game::hub(g.app()).meters.money, s.pay);
    EXPECT_EQ(g.file("energy.json"), (json{{"num", 14}})) << "energy is taken, passed or not";
    EXPECT_EQ(game::hub(g.app()).meters.energy, 14);
    json ticks = json::array({false, false, false, false, false});
    if (passed) ticks[static_cast<size_t>(s.chapter - 1)] = true;
    EXPECT_EQ(g.file(s.art.ticks), ticks);
    EXPECT_EQ(g.file("rewards.json")[s.art.group][s.item].get<bool>(), passed);
    EXPECT_EQ(inScene(g, "itemname", true)->myText->alpha, passed ? 1 : 0);
    EXPECT_EQ(inScene(g, "iteminfo", true)->myText->alpha, passed ? 1 : 0);
    if (passed) {
      EXPECT_EQ(label(g, "itemname"), reward[lang == "en" ? "itemNameen" : "itemName"].get<std::string>());
      EXPECT_EQ(label(g, "iteminfo"), lang == "en" ? "A new piece for your room!" : "おへやにかざれるよ！");
    }

    EXPECT_EQ(reactions(g), std::make_pair(std::string(c.hero), std::string(c.ghost)));
    auto results = std::dynamic_pointer_cast<game::QuizResult>(g.app().scenes().current());
    ASSERT_TRUE(results);
    EXPECT_EQ(skinOf(results->figures().second), s.art.ghostSkin);

    // The spectators who walked out are out; the others still sit near their seats.
    for (int k = 1; k <= 3; ++k) {
      auto figure = objectOf(p.quiz, game::spectators::kNames[static_cast<size_t>(k - 1)]);
      ASSERT_TRUE(figure);
      const auto& home = game::spectators::kHomes[static_cast<size_t>(k - 1)];
      if (k <= p.wrong) {
        EXPECT_LT(figure->display().x, home.x) << "spectator " << k << " is on the way out";
      } else {
        EXPECT_GE(figure->display().x, home.x);
        EXPECT_LE(figure->display().x, home.x + 30);
      }
    }

    // OK: the same list again, its new tick already lit; the idle loop plays again.
    ASSERT_TRUE(g.h.tap("ok"));
    ASSERT_TRUE(g.h.advanceUntil(s.art.list, 1000));
    g.h.advance(400);
    EXPECT_EQ(g.app().scenes().current(), list) << "the list was not built again";
    EXPECT_EQ(inScene(g, tick)->display().alpha, passed ? 1 : 0);
    EXPECT_EQ(game::idleChains(g.app()), 1);
  }
}

pf::Vec2 centreOf(const pf::DisplayObject& o) {
  const auto b = o.contentBounds();
  return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// A room item unlocked by a passed show is for sale: the hero walks to it and buys it.
TEST(QuizFlow, ThePassedShowsRoomItemIsBoughtInItsRoom) {
  NEED_QUIZZES();
  Game g(harness::Options{.locale = "en"}, &kIntroDone);
  g.h.advance(9000);
  openShowList(g, kNoh.button, kNoh.list);
  const Show s{kNoh, 1, {true, true, true, true, true, true, true}, 45, "tana", 300};
  playShow(g, s, "en");
  ASSERT_EQ(g.scene(), "quizResult");
  ASSERT_TRUE(g.h.tap("ok"));
  for (const char* scene : {"nohshow", "nohgakumenu", "artsmenu", "mainmenu"}) {
    ASSERT_TRUE(g.h.advanceUntil(scene, 1000));
    g.h.advance(3000);  // the room switches of the menus end
    if (std::string(scene) != "mainmenu") {
      ASSERT_TRUE(g.h.tap("back"));
    }
  }
  ASSERT_TRUE(g.h.tap("room"));
  ASSERT_TRUE(g.h.advanceUntil("mainRoom", 1000));
  g.h.advance(600);
  ASSERT_TRUE(g.h.tap("noh"));
  g.h.advance(3000);
  auto& strip = game::hub(g.app()).shop.lower[game::indexOf(game::Room::Noh)];
  const auto item = std::find_if(strip.items.begin(), strip.items.end(), [](const auto& i) { return i.key == "tana"; });
  ASSERT_NE(item, strip.items.end());
  EXPECT_FALSE(item->locked);
  const auto at = centreOf(item->item->display());
  g.h.tapAt(at.x, at.y);
  g.h.advance(1500);  // the hero walks there and asks himself
  ASSERT_TRUE(g.h.tap("btnyes"));
  g.h.advance(500);
  EXPECT_EQ(g.file("room2.json"), json::array({"tana"}));
  EXPECT_EQ(g.file("monney.json"), (json{{"money", 0}}));
}

// Taps after an answer is judged and before the next question's buttons are in are refused:
// one judgement, one step of the engine and one mark per question.
TEST(QuizFlow, AnAnswerIsJudgedOnceHoweverOftenTheButtonsAreTapped) {
  NEED_QUIZZES();
  for (const char* locale : {"ja", "en"}) {
    SCOPED_TRACE(locale);
    Game g(harness::Options{.locale = locale}, &kIntroDone);
    g.h.advance(9000);
    openShowList(g, kKabuki.button, kKabuki.list);
    ASSERT_TRUE(g.h.tap("ch1"));
    ASSERT_TRUE(g.h.advanceUntil("quizKabuki", 1000));
    const auto quiz = g.app().scenes().current();
    StepCounter steps(g.app());

    // Before the first question's buttons are in, nothing is taken.
    for (int i = 0; i < 40 && answersFarAway(g); ++i)
      for (const char* b : {"a1", "a2", "a3"}) g.h.tap(b);
    EXPECT_EQ(steps.calls(), 0);
    ASSERT_TRUE(untilAQuestion(g));

    // A wrong answer, tapped again at once, then the right one while the buttons slide out.
    const std::string wrong = buttonFor(g, false), right = buttonFor(g, true);
    ASSERT_TRUE(g.h.tap(wrong));
    ASSERT_TRUE(g.h.tap(wrong));
    g.h.advance(60);
    g.h.tap(right);
    g.h.advance(100);
    g.h.tap(right);
    g.h.advance(1000);
    EXPECT_EQ(steps.calls(), 1);
    EXPECT_EQ(game::globals(g.app()).wrong, 1);
    EXPECT_EQ(played(g, "SFX/system/batsu.mp3"), 1);
    EXPECT_EQ(played(g, "SFX/system/maru.mp3"), 0);
    const auto second = objectOf(quiz, "am");
    EXPECT_GE(second->display().x, game::spectators::kHomes[1].x) << "only the first spectator leaves";

    // While the next question comes up and its buttons slide in, taps are refused too.
    int refused = 0;
    for (int i = 0; i < 400 && answersFarAway(g); ++i) {
      g.h.tap(buttonFor(g, true));
      ++refused;
    }
    EXPECT_GT(refused, 10);

    EXPECT_EQ(steps.calls(), 1);
    EXPECT_EQ(played(g, "SFX/system/maru.mp3"), 0);
    ASSERT_TRUE(untilAQuestion(g, 1000));
    ASSERT_TRUE(g.h.tap(buttonFor(g, true)));
    g.h.advance(900);
    EXPECT_EQ(steps.calls(), 2);
    EXPECT_EQ(game::globals(g.app()).wrong, 1);
    EXPECT_EQ(played(g, "SFX/system/maru.mp3"), 1);

    // Tapping the stage or the balloon moves nothing on.
    ASSERT_TRUE(untilAQuestion(g));
    const int record = tfe::currentFrame(g.app());
    for (const char* where : {"balloon", "lines"}) {
      g.h.tap(where);
    }
    g.h.tapAt(375, 500);
    g.h.advance(3000);
    EXPECT_EQ(tfe::currentFrame(g.app()), record);
    EXPECT_EQ(steps.calls(), 2);
  }
}

// The back button while an answer is judged: no step follows, nothing is granted, and the
// list that waited shows again; the next visit starts a new show. The back key leaves too.
TEST(QuizFlow, BackWhileAnAnswerIsJudgedLeavesWithoutAStep) {
  NEED_QUIZZES();
  for (const char* locale : {"ja", "en"}) {
    SCOPED_TRACE(locale);
    Game g(harness::Options{.locale = locale, .platform = "Android"}, &kIntroDone);
    g.h.advance(9000);
    openShowList(g, kBunraku.button, kBunraku.list);
    const auto list = g.app().scenes().current();
    ASSERT_TRUE(g.h.tap("ch2"));
    ASSERT_TRUE(g.h.advanceUntil("quizBunraku", 1000));
    StepCounter steps(g.app());
    ASSERT_TRUE(untilAQuestion(g));
    const int record = tfe::currentFrame(g.app());
    ASSERT_TRUE(g.h.tap(buttonFor(g, false)));
    g.h.advance(300);
    ASSERT_TRUE(g.h.tap("back"));
    g.h.advance(400);
    EXPECT_EQ(g.scene(), "bunrakushow");
    EXPECT_EQ(g.app().scenes().current(), list);
    g.h.advance(5000);
    EXPECT_EQ(g.scene(), "bunrakushow");
    EXPECT_EQ(steps.calls(), 0);
    EXPECT_EQ(tfe::currentFrame(g.app()), record);
    EXPECT_FALSE(g.app().store().exists("bunrakuTicksShow.json") &&
                 g.file("bunrakuTicksShow.json") != json::array({false, false, false, false, false}));
    EXPECT_EQ(g.file("energy.json"), (json{{"num", 15}}));
    EXPECT_EQ(g.file("monney.json"), (json{{"money", 0}}));

    // A new visit is a new show, from no wrong answer; the back key leaves it as well.
    ASSERT_TRUE(g.h.tap("ch2"));
    ASSERT_TRUE(g.h.advanceUntil("quizBunraku", 1000));
    EXPECT_EQ(game::globals(g.app()).wrong, 0);
    ASSERT_TRUE(untilAQuestion(g));
    g.h.press("back");
    g.h.advance(400);
    EXPECT_EQ(g.scene(), "bunrakushow");
    ASSERT_TRUE(g.h.tap("back"));
    g.h.advance(400);
    EXPECT_EQ(g.scene(), "bunrakumenu");
  }
}

// A finger put down on the back button as the show closes, and lifted once its results show:
// the results stay (the back button of a show that ended does nothing), having paid once.
TEST(QuizFlow, AFingerOnBackAsTheShowEndsLiftedOverTheResultsLeavesThemShown) {
  NEED_QUIZZES();
  Game g(harness::Options{.locale = "ja"}, &kIntroDone);
  g.h.advance(9000);
  openShowList(g, kBunraku.button, kBunraku.list);
  ASSERT_TRUE(g.h.tap("ch2"));
  ASSERT_TRUE(g.h.advanceUntil(kBunraku.quiz, 1000));
  for (int wrong = 0; wrong < game::kWrongToClose; ++wrong) {
    ASSERT_TRUE(untilAQuestion(g));
    ASSERT_TRUE(g.h.tap(buttonFor(g, false)));
    g.h.advance(820);
  }
  auto back = g.h.findTouchable("back");
  ASSERT_TRUE(back);
  const pf::Rect b = back->contentBounds();
  const float x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
  g.app().input().queueTouch(pf::TouchPhase::Began, 77, x, y);
  ASSERT_TRUE(g.h.advanceUntil(kBunraku.results, 60000));
  g.h.advance(400);
  const json paid = g.file("monney.json");
  g.app().input().queueTouch(pf::TouchPhase::Ended, 77, x, y);
  g.h.advance(1000);
  EXPECT_EQ(g.scene(), kBunraku.results);
  EXPECT_EQ(g.file("monney.json"), paid);
  ASSERT_TRUE(g.h.tap("ok"));
  EXPECT_TRUE(g.h.advanceUntil(kBunraku.list, 1000));
}

// How the quiz stages with their spectators, a question, a judged answer, a spectator walking
// out and every results tier look, in both languages, on the three window shapes.
TEST(QuizFlow, ScreenshotsOfTheQuizStagesTheMarksAndEveryTier) {
  NEED_QUIZZES();
  struct Run {
    const Art& art;
    int chapter;
    std::vector<bool> answers;
    const char* tier;
  };
  const std::vector<Run> runs{
      {kNoh, 2, {true, true, true, true, true, true, true}, "0"},
      {kKabuki, 4, {false, true, true, true, true, true, true}, "1"},
      {kBunraku, 3, {true, false, true, false, true, true, true}, "2"},
      {kNoh, 5, {false, true, false, false}, "3"},
  };
  for (const char* locale : {"ja", "en"}) {
    const std::string lang = languageOf(locale);
    for (const flows::Shape& shape : {flows::kPhone, flows::kNotched, flows::kTablet}) {
      SCOPED_TRACE(lang + " " + shape.name);
      const std::string tail = "-" + lang + "-" + shape.name + ".png";
      Game g(flows::options(shape, locale), &kIntroDone);
      g.h.advance(9000);
      for (const Run& r : runs) {
        const std::string name = r.art.quiz;
        openShowList(g, r.art.button, r.art.list);
        ASSERT_TRUE(g.h.tap("ch" + std::to_string(r.chapter)));
        ASSERT_TRUE(g.h.advanceUntil(r.art.quiz, 1000));
        g.h.advance(2000);
        if (std::string(r.tier) != "3") g.shot(name + "-stage" + tail);
        int wrong = 0;
        for (size_t q = 0; q < r.answers.size(); ++q) {
          ASSERT_TRUE(untilAQuestion(g));
          if (q == 0 && std::string(r.tier) != "3") g.shot(name + "-question" + tail);
          ASSERT_TRUE(g.h.tap(buttonFor(g, r.answers[q])));
          if (!r.answers[q]) ++wrong;
          g.h.advance(150);
          if (q == 0 && std::string(r.tier) != "3") g.shot(name + (r.answers[q] ? "-right" : "-wrong") + tail);
          g.h.advance(700);
          if (wrong == 1 && !r.answers[q] && std::string(r.tier) == "1") {
            g.h.advance(1500);
            g.shot(name + "-leaving" + tail);
          }
        }
        ASSERT_TRUE(g.h.advanceUntil(r.art.results, 60000));
        g.h.advance(1200);
        g.shot(std::string("quizresult-tier") + r.tier + "-" + r.art.results + tail);
        ASSERT_TRUE(g.h.tap("ok"));
        ASSERT_TRUE(g.h.advanceUntil(r.art.list, 1000));
        g.h.advance(400);
        if (std::string(r.tier) == "0") g.shot(std::string(r.art.list) + "-ticked" + tail);
        for (int menus = 0; menus < 3; ++menus) {  // to the art menu, the arts menu, the main menu
          ASSERT_TRUE(g.h.tap("back"));
          g.h.advance(3000);
        }
        ASSERT_EQ(g.scene(), "mainmenu");
      }
    }
  }
}
