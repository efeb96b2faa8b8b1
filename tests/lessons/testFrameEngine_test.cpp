// The frame engine on a small stage: plain figures stand in for the characters (they record
// what is asked of them), the markers, the balloon and the answer buttons are display objects,
// and a recorder takes the changes of scene.

#include <gtest/gtest.h>

#include <fstream>

#include "lessons/testFrameEngine.h"
#include "tests/harness/Harness.h"
#include "tests/toolkit/StageFigure.h"
#include "toolkit/globals.h"
#include "toolkit/sceneChanges.h"

namespace {

using nlohmann::json;
namespace tfe = game::testFrameEngine;

using game::test::Figure;
using Shape = game::MapShape<pf::RectShape>;

// What the recorder keeps of a change of scene: the target and its parameters. The two arguments
// between them are dropped.
struct Scene {
  std::string id;
  json params;
};

// The stage each test gets anew. Members are initialised in the order they are declared, so the
// harness has to come before the app reference, and both before the groups created from it.
struct EngineTest : ::testing::Test {
  harness::Harness h;
  pf::App& app = h.app();
  // The hero is three figures under one name, of which one view is shown at a time; the ghost is a
  // single figure that is mirrored instead.
  std::shared_ptr<Figure> front = std::make_shared<Figure>("hero"), left = std::make_shared<Figure>("hero"),
                          right = std::make_shared<Figure>("hero"), ghost = std::make_shared<Figure>("ghost1");
  pf::GroupPtr stage = app.newGroup(app.stage());
  pf::GroupPtr back = app.newGroup(stage), fore = app.newGroup(stage);
  // A sibling of the stage and not its child, so panning the stage leaves the balloon, the labels
  // and the buttons where they are.
  pf::GroupPtr ui = app.newGroup(app.stage());
  std::vector<Scene> scenes;
  tfe::Run run;

  // Puts a named rectangle, 100 high, into the interface group. Only with `label` set does it get
  // a text, so myText may be used just on objects made that way.
  std::shared_ptr<Shape> object(const char* name, float x, float y, float w, bool label = false) {
    auto o = std::make_shared<Shape>(w, 100.f);
    o->name = name;
    o->x = x;
    o->y = y;
    ui->insert(o);
    if (label) o->myText = app.newText(ui, "", x, y, 24);
    return o;
  }

  EngineTest() {
    struct M {
      const char* name;
      float x;
      pf::GroupPtr layer;
      double scale;
    };
    for (const M& m : {M{"h1", 100, back, 0}, M{"c3", 300, back, 0.8}, M{"c5", 500, fore, 1.2}}) {
      auto d = app.newRect(m.layer, m.x, 600, 5, 5);
      d->name = m.name;
      // A scale of 0 means the marker gets no "charscaling" at all, as with h1; the walk test
      // relies on this to see a figure fall back to scale 1.
      if (m.scale) d->setProperty("charscaling", m.scale);
      run.positionHolder.push_back(d);
    }
    stage->x = 375;
    // `heroes` is the whole cast, `hero` only the three views of the hero, which also belong to
    // the cast.
    run.heroes = {front, left, right, ghost};
    run.hero = {front, left, right};
    run.stage = stage;
    run.balloon = object("balloon", 375, 1100, 600);
    run.point = object("point", 375, 1000, 20);
    run.lines = object("lines", 375, 1100, 560, true);
    run.lines->myText->setProperty("originalY", 1100);
    run.nametag = object("nametag", 150, 1000, 200);
    run.nametext = object("name", 150, 1000, 200, true);
    run.doneNumber = 3;
    run.results = json{{"title", "t"}};
    run.nameHolder = {{"hero", {"Mirelkapon", "みれるかぽん"}}, {"ghost1", {"Yori", "より"}}};
    // Takes the place of the real change of scene, so a test can read where the engine wanted to
    // go while the stage stays as it is.
    game::sceneServices(app).gotoScene = [this](const std::string& id, const std::string&, int, const json& p) {
      scenes.push_back({id, p});
    };
  }

  // Starts a run from its first record. That record begins within the call, so currentFrame
  // normally reads 1 right afterwards: it counts the records begun, not those finished. A failed
  // ASSERT in here leaves only this helper, not the test that called it.
  void play(const json& records) {
    auto frames = game::readFrames(records, "test");
    ASSERT_TRUE(frames) << frames.error();
    run.lf = *frames;
    // Several tests play more than once on the same app, and the counter belongs to the app, so it
    // has to be set back by hand.
    tfe::currentFrame(app) = 0;
    tfe::goTroughFrames(app, run);
  }
  game::Globals& g() { return game::globals(app); }
};

// The records begin at about 0, 300, 800, 1100 and 1600 ms. The checks fall at 250, 350, 600, 900
// and 1800 ms, clear of those moments, so the length of a single tick does not matter. The pans
// end 400 to either side of the resting place 375, at 775 and -25, wherever the stage was before.
TEST_F(EngineTest, APauseWaitsAndACameraRecordPansThenGoesOn) {
  play(json::array({{{"time", 300}},
                    {{"position", "left"}, {"time", 500}},
                    {{"hero", "ghost1"}, {"time", 300}},
                    {{"position", "right"}, {"time", 500}},
                    {{"hero", "ghost1"}, {"time", 10000}}}));
  EXPECT_EQ(tfe::currentFrame(app), 1);
  h.advance(250);
  EXPECT_EQ(tfe::currentFrame(app), 1);
  h.advance(100);
  EXPECT_EQ(tfe::currentFrame(app), 2);
  h.advance(250);
  EXPECT_GT(stage->x, 375);
  EXPECT_LT(stage->x, 775);
  h.advance(300);
  EXPECT_FLOAT_EQ(stage->x, 775);
  EXPECT_EQ(tfe::currentFrame(app), 3);
  h.advance(900);
  EXPECT_FLOAT_EQ(stage->x, -25);
  EXPECT_EQ(tfe::currentFrame(app), 5);
}

TEST_F(EngineTest, AWalkTakesTheMarkersPlaceScaleAndLayerAndOnlyTheFrontViewGoesOn) {
  play(json::array({{{"hero", "hero"}, {"goTo", "c5"}, {"time", 1000}, {"animation", "walk"}, {"facing", "r"}},
                    {{"hero", "ghost1"}, {"goTo", "h1"}},
                    {{"hero", "ghost1"}, {"time", 10000}}}));
  for (const auto& v : {front, left, right}) {
    EXPECT_EQ(v->layer, fore);  // drawn at the marker's depth from the first moment
    EXPECT_EQ(v->animation, "walk");
  }
  EXPECT_EQ(right->alpha, 1);
  EXPECT_EQ(front->alpha, 0);
  EXPECT_EQ(left->alpha, 0);
  h.advance(500);
  // Half of 1000 ms on the way from 0 to 500 gives 250; the tolerance leaves room for the last
  // tick.
  EXPECT_NEAR(front->x, 250, 20);  // linear
  h.advance(520);
  for (const auto& v : {front, left, right}) {
    EXPECT_DOUBLE_EQ(v->x, 500);
    EXPECT_DOUBLE_EQ(v->sx, 1.2);
  }
  // the ghost's walk without time sets it on a marker without charscaling at once
  h.advance(50);
  // The ghost's record takes no time, so the third is already running. All three views walked, but
  // a step for each of them would have carried the counter past this record.
  EXPECT_EQ(tfe::currentFrame(app), 3);
  EXPECT_DOUBLE_EQ(ghost->x, 100);
  EXPECT_DOUBLE_EQ(ghost->sx, 1);
  EXPECT_EQ(ghost->layer, back);
}

TEST_F(EngineTest, AWalkTowardsALayerFurtherBackEntersItOnArrival) {
  // Set by hand in the front layer, since the marker c3 lies in the back one. A walk to the front
  // changes layer at its start, a walk to the back at its end, so the figure is not drawn behind
  // things it has yet to pass.
  ghost->changeGroup(fore);
  play(json::array({{{"hero", "ghost1"}, {"goTo", "c3"}, {"time", 500}}, {{"hero", "ghost1"}, {"time", 10000}}}));
  EXPECT_EQ(ghost->layer, fore);  // still in front while it walks back
  h.advance(250);
  EXPECT_EQ(ghost->layer, fore);
  h.advance(300);
  EXPECT_EQ(ghost->layer, back);
  EXPECT_EQ(tfe::currentFrame(app), 2);
}

// Each record lasts 100 ms, so each advance below brings in exactly the next one and the checks
// follow the records in order.
TEST_F(EngineTest, FacingShowsAHeroViewAndMirrorsTheOthers) {
  play(json::array({{{"hero", "hero"}, {"time", 100}, {"facing", "f"}},
                    {{"hero", "ghost1"}, {"time", 100}, {"facing", "f"}},
                    {{"hero", "ghost1"}, {"time", 100}, {"facing", "l"}},
                    {{"hero", "ghost1"}, {"time", 100}, {"flip", true}},
                    {{"hero", "hero"}, {"time", 100}, {"flip", true}},
                    {{"hero", "hero"}, {"time", 10000}}}));
  EXPECT_EQ(front->alpha, 1);
  EXPECT_EQ(left->alpha + right->alpha, 0);
  h.advance(100);
  EXPECT_FALSE(ghost->flip);  // "f" changes nothing
  h.advance(100);
  EXPECT_TRUE(ghost->flip);
  h.advance(100);
  // "flip" turns the figure round from where it stands and does not set a fixed side: the "l"
  // before had mirrored it, so it is now unmirrored.
  EXPECT_FALSE(ghost->flip);
  left->flip = true;  // the left view is drawn mirrored; all take the opposite of the front
  h.advance(100);
  // The front view was unmirrored, so all three become mirrored. Had each view been turned on its
  // own, the left one would have gone back to false.
  EXPECT_TRUE(front->flip && left->flip && right->flip);
}

TEST_F(EngineTest, TheHerosSkinKeepsTheSavedHairAndASlotWithoutAnItemChangesNothing) {
  for (const bool saved : {true, false}) {
    if (saved) app.store().save("heroLook.json", json{{"skin", "yukata"}, {"hair", 7}});
    // The figures outlive the loop, so what the saved look put on in the first round must not be
    // seen in the second.
    front->items.clear();
    play(json::array({{{"hero", "hero"}, {"time", 10}, {"slot", "hair"}},
                      {{"hero", "hero"}, {"time", 10}, {"skin", "montsuki"}},
                      {{"hero", "hero"}, {"time", 10000}}}));
    EXPECT_TRUE(front->items.empty());
    h.advance(20);
    EXPECT_EQ(front->skin, "montsuki");
    // count() is asked first because operator[] on the map would add an empty entry. Looking at
    // the right view shows that the skin and the hair reach more than the front one.
    EXPECT_EQ(right->items.count("hair") ? right->items["hair"] : "", saved ? "hair7" : "") << saved;
    // Leaves the second round without a saved look, the case in which no hair is to be put on.
    app.store().remove("heroLook.json");
  }
}

// A line in time: the balloon starts at 0.8 of its size with input blocked, has its full size and
// the name by 60 ms, and is released at 250 ms. After that only a tap moves the run on.
TEST_F(EngineTest, ALineGrowsTheBalloonShowsTheNameAndWaitsForTheTap) {
  for (const char* lang : {"jp", "en"}) {
    g().language = lang;
    play(json::array({{{"hero", "ghost1"}, {"text", "こんにちは"}, {"texten", "Hello"}}, {{"time", 10000}}}));
    // The fallback is the opposite of what is expected, here and at the release below, so a flag
    // that was never set fails the check.
    EXPECT_TRUE(g().block.value_or(false));
    EXPECT_TRUE(ghost->talking);
    EXPECT_FLOAT_EQ(run.balloon->display().xScale, 0.8f);
    EXPECT_EQ(run.nametext->myText->alpha, 1) << "hidden by the host, shown only at 50 ms";
    h.advance(60);
    EXPECT_EQ(run.nametag->display().alpha, 1);
    EXPECT_EQ(run.nametext->myText->text(), std::string(lang) == "en" ? "Yori" : "より");
    EXPECT_EQ(run.lines->myText->text(), std::string(lang) == "en" ? "Hello" : "こんにちは");
    EXPECT_FLOAT_EQ(run.balloon->display().xScale, 1);
    h.advance(250);
    EXPECT_FALSE(g().block.value_or(true));
    EXPECT_FALSE(ghost->talking);  // the writer's release ends the talk
    EXPECT_EQ(tfe::currentFrame(app), 1);
    h.advance(2000);
    EXPECT_EQ(tfe::currentFrame(app), 1);  // a line never ends by itself
    // These two calls stand in for the tap: first the speaker is silenced, then the run steps to
    // the next record.
    tfe::stopTalkingHero(app);
    tfe::nextFrame(app);
    EXPECT_EQ(tfe::currentFrame(app), 2);
  }
}

TEST_F(EngineTest, TheHerosLinePutsTheSavedHairBackWhenHeStopsTalking) {
  app.store().save("heroLook.json", json{{"skin", "yukata"}, {"hair", 4}});
  play(json::array({{{"hero", "hero"}, {"time", 10}, {"slot", "hair"}, {"item", "hair12"}},
                    {{"hero", "hero"}, {"text", "あ"}, {"texten", "Ah"}}}));
  EXPECT_EQ(front->items["hair"], "hair12");
  // Gets past the 10 ms record into the line; the 300 ms after it cover the writer's release at
  // 250 ms, which ends the talk and brings back the saved hair 4 in place of hair12.
  h.advance(20);
  h.advance(300);
  EXPECT_EQ(front->items["hair"], "hair4");
}

// For a balloon 600 wide the bounds are 375 - (300 - 118) = 193 and 375 + (300 - 118) = 557. At
// 200 wide they cross: the left one is 393, the right one 357, and the right one is applied last,
// so the pointer ends at 357.
TEST_F(EngineTest, ThePointerStandsUnderTheSpeakerWithinTheBalloon) {
  struct Case {
    double speakerX;
    float stageX, balloonW, want;
  };
  // balloon at x 375: its width less 118 on each side bounds the pointer; the last bound wins
  for (const Case& c : {Case{300, 375, 600, 300}, Case{300, 775, 600, 557}, Case{-200, 375, 600, 193},
                        Case{900, 375, 600, 557}, Case{100, 375, 200, 357}}) {
    ghost->x = c.speakerX;
    stage->x = c.stageX;
    run.balloon->display().setWidth(c.balloonW);
    play(json::array({{{"hero", "ghost1"}, {"text", "あ"}, {"texten", "Ah"}}}));
    EXPECT_FLOAT_EQ(run.point->display().x, c.want) << c.speakerX << " " << c.stageX << " " << c.balloonW;
    h.advance(300);
  }
}

TEST_F(EngineTest, QuizModeDealsTheAnswersByARowOfTheTableAndSlidesThem) {
  // the table: the right answer lies on the button of the row's last column
  for (const auto& row : tfe::kAnswerOrder) EXPECT_EQ(row.buttons[static_cast<size_t>(row.right)], tfe::Answer::Right);
  // With the second wrong answer on the first button and the first wrong one on the third, the
  // right answer of this row lies in the middle.
  EXPECT_EQ(tfe::kAnswerOrder[2].buttons[0], tfe::Answer::Wrong2);
  EXPECT_EQ(tfe::kAnswerOrder[2].buttons[2], tfe::Answer::Wrong1);

  for (int i = 0; i < 3; ++i) {
    auto b = object(("a" + std::to_string(i + 1)).c_str(), 375, tfe::kAnswerHiddenY[i], 500, true);
    // Filling run.answers is what makes the run a quiz; the fixture leaves it empty, so the other
    // tests play lessons.
    run.answers[static_cast<size_t>(i)] = b;
  }
  g().language = "en";
  const json q = {{"hero", "hero"}, {"text", "能は…"},     {"texten", "Noh is..."}, {"answer", "あ"},  {"wrong1", "い"},
                  {"wrong2", "う"}, {"answeren", "right"}, {"wrong1en", "w1"},      {"wrong2en", "w2"}};
  // Collects what the first button showed over 40 deals. If the rows come up evenly, the chance
  // that one of the three answers never appears there is below one in a million.
  std::set<std::string> firstButton;
  for (int n = 0; n < 40; ++n) {
    play(json::array({q}));
    ASSERT_TRUE(tfe::quizMode(app));
    int rights = 0;
    for (const auto& b : run.answers) {
      const bool isRight = b->display().property("right")->get<bool>();
      rights += isRight;
      EXPECT_EQ(b->myText->text() == "right", isRight);
    }
    EXPECT_EQ(rights, 1);
    firstButton.insert(run.answers[0]->myText->text());
    h.advance(500);  // the writer's release at 250 ms slides them in over 200 ms
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_FLOAT_EQ(run.answers[i]->display().y, tfe::kAnswerShownY[i]);
      // The text of a button is a separate object that slides along with it and rests 2 above the
      // button's own position.
      EXPECT_FLOAT_EQ(run.answers[i]->myText->y, tfe::kAnswerShownY[i] - 2);
    }
    auto hide = g().nohQuizhideAnswers;
    hide();
    h.advance(250);
    EXPECT_FLOAT_EQ(run.answers[2]->display().y, tfe::kAnswerHiddenY[2]);
  }
  EXPECT_EQ(firstButton.size(), 3u);  // every answer comes first now and then
}

// Seventeen waits of 50 ms, the pause of 5 and the shortened walk of 50 make 905 ms, so record 20
// is running at 1000. It keeps its full 1000 ms: still on its way at 1800, over at 2050.
TEST_F(EngineTest, SpeedRunShortensTheRecordsBeforeTheFinalFrame) {
  g().speedRun = true;
  json list = json::array();
  for (int i = 1; i <= 17; ++i) list.push_back({{"hero", "ghost1"}, {"time", 5}});
  list.push_back({{"time", 5}});  // record 18, a pause of the camera: not shortened
  list.push_back({{"hero", "ghost1"}, {"goTo", "c5"}, {"time", 1000}});  // record 19
  list.push_back({{"hero", "ghost1"}, {"goTo", "h1"}, {"time", 1000}});  // record 20
  list.push_back({{"hero", "ghost1"}, {"time", 10000}});
  play(list);
  h.advance(18 * 50 + 100);  // the waits and walks before the 20th last 50 ms, the 5 ms ones too
  EXPECT_EQ(tfe::currentFrame(app), 20);
  h.advance(800);
  EXPECT_EQ(tfe::currentFrame(app), 20);
  h.advance(250);
  EXPECT_EQ(tfe::currentFrame(app), 21);
}

TEST_F(EngineTest, TheEndRemovesTheCastAndLeadsOnByLectureOrQuiz) {
  struct Case {
    const char* lecture;
    // An empty string marks a lecture that leads to no scene; the check below tests its first
    // character to tell the two kinds of row apart.
    const char* scene;  ///< or the callback called
  };
  int mainMenu = 0, unlock = 0, backToMe = 0;
  g().goToMainMenu = [&] { ++mainMenu; };
  g().unlockEverythingFN = [&] { ++unlock; };
  g().backToMe = [&] { ++backToMe; };
  for (const Case& c :
       {Case{"noh", "lectureResult"}, Case{"kabuki", "kabukilectureResult"}, Case{"bunraku", "bunrakulectureResult"},
        Case{"intro", ""}, Case{"intro2", ""}, Case{"aboutintro", ""}, Case{"elsewhere", ""}}) {
    scenes.clear();
    // The same ghost plays in every row, so the mark of the previous removal has to be cleared.
    ghost->removed = false;
    g().lecture = c.lecture;
    g().currentQuiz = "kabuki";  // left from a show: a lesson does not look at it
    play(json::array({{{"hero", "ghost1"}, {"time", 100}}}));
    h.advance(120);
    EXPECT_TRUE(ghost->removed && front->removed);
    EXPECT_EQ(tfe::currentFrame(app), 0);
    if (*c.scene) {
      ASSERT_EQ(scenes.size(), 1u) << c.lecture;
      EXPECT_EQ(scenes[0].id, c.scene);
      // The parameters are the results and the number given to the run in the fixture, passed on
      // under these two names.
      EXPECT_EQ(scenes[0].params, (json{{"results", {{"title", "t"}}}, {"doneNumber", 3}}));
    } else {
      EXPECT_TRUE(scenes.empty());
    }
  }
  // Four rows expect no scene but only three callbacks are called, once each: a lecture the engine
  // does not know ends without leading anywhere.
  EXPECT_EQ(mainMenu, 1);
  EXPECT_EQ(unlock, 1);
  EXPECT_EQ(backToMe, 1);

  // From here the run has answer buttons and so counts as a show. The lecture is still "elsewhere"
  // from the last row, which shows that currentQuiz alone now picks the scene.
  for (int i = 0; i < 3; ++i) run.answers[static_cast<size_t>(i)] = object("a", 375, 1700, 500, true);
  for (auto [quiz, scene] : {std::pair{"noh", "quizResult"}, std::pair{"kabuki", "quizResultKabuki"},
                             std::pair{"bunraku", "quizResultBunraku"}}) {
    scenes.clear();
    g().currentQuiz = quiz;
    play(json::array({{{"hero", "ghost1"}, {"time", 100}}}));
    h.advance(120);
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].id, scene);
  }
}

TEST_F(EngineTest, AThirdWrongAnswerPlaysTheSixClosingRecords) {
  json list = json::array();
  for (int i = 1; i <= 45; ++i) list.push_back({{"hero", "ghost1"}, {"time", 100000}});
  play(list);
  // Puts the counter on record 39 of 45, just before the closing records, so the step that follows
  // begins record 40, the first of the last six.
  tfe::currentFrame(app) = 45 - 6;
  auto next = g().nohQuizFrames;
  next();
  EXPECT_EQ(tfe::currentFrame(app), 40);
}

TEST_F(EngineTest, ARunThatIsLeftStepsNoMoreAndItsLateCallsAreHarmless) {
  play(json::array({{{"hero", "ghost1"}, {"text", "あ"}, {"texten", "Ah"}},
                    {{"hero", "ghost1"}, {"time", 100}},
                    {{"hero", "ghost1"}, {"time", 100}}}));
  // Comes before the writer's release at 250 ms, so a call from the first line is still pending
  // when the run is left.
  tfe::nextFrame(app);  // the tap, at once
  EXPECT_EQ(tfe::currentFrame(app), 2);
  // the host's back action
  app.tweens().cancelAll();
  tfe::leaveRun(app);
  for (const auto& c : run.heroes) c->remove();
  // The run and two of the fixture's own pointers are let go, so the late calls meet a run that no
  // longer holds its figures.
  run = {};
  front.reset();
  ghost.reset();
  h.advance(1000);  // the wait is gone, and the writer's release calls the old stop-talking
  EXPECT_EQ(tfe::currentFrame(app), 2);
  tfe::nextFrame(app);
  // The step function stays in the globals after the run is left and can still be called; it must
  // not move the counter or change the scene.
  auto step = g().nohQuizFrames;
  step();
  EXPECT_EQ(tfe::currentFrame(app), 2);
  EXPECT_TRUE(scenes.empty());
}

}  // namespace
