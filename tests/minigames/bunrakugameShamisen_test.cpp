// The shamisen game's scene on the built resources: the melody, the opening pan, the turns as
// they are played back and repeated, the taps that count and those that do not, the string
// pulses and the highlight, back at any moment, and the results.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "minigames/bunrakugameShamisen.h"
#include "tests/minigames/minigamesFixture.h"
#include "toolkit/timer2.h"

namespace {

using game::shamisen::Melody;
using game::shamisen::Note;
using minitest::json;
using minitest::SceneCall;

TEST(ShamisenMelody, TenNotesOnTheNineZonesWithTheirPauses) {
  pf::Random random(7, {});
  std::set<std::string> zones;
  std::set<int> pauses;
  std::map<int, int> strings;
  for (int i = 0; i < 300; ++i) {
    const Melody m = game::shamisen::drawMelody(random);
    for (const Note& n : m) {
      ASSERT_TRUE(n.row >= 1 && n.row <= 3 && n.string >= 1 && n.string <= 3) << n.zone();
      zones.insert(n.zone());
      pauses.insert(n.pauseMs);
      ++strings[n.string];
    }
  }
  EXPECT_EQ(zones.size(), 9u);
  EXPECT_EQ(pauses, (std::set<int>{200, 400, 600}));
  for (const auto& [s, count] : strings) EXPECT_GT(count, 800) << s;  // about 1000 of 3000 each
  EXPECT_EQ((Note{3, 1}.zone()), "r3g1");
}

class Shamisen : public minitest::Screens {
 protected:
  std::shared_ptr<game::shamisen::Game> g() { return game::shamisen::running(app()); }
  void build() {
    screen = std::make_unique<game::bunrakugameShamisen>(app());
    screen->create(view);
    ASSERT_TRUE(g());
  }
  void start() {
    build();
    screen->show("will");
    shownMs = app().nowMs();
    screen->show("did");
  }
  /// Steps to `ms` after the scene was shown.
  void at(int64_t ms) { h->advance(static_cast<int>(shownMs + ms - app().nowMs())); }
  /// The notes played so far, by zone name.
  std::vector<std::string> notes() {
    std::vector<std::string> out;
    for (const auto& p : h->sounds())
      if (p.path.starts_with("SFX/shamisen/r")) out.push_back(p.path.substr(13, 4));
    return out;
  }
  void stepUntilOpen() {
    for (int i = 0; i < 2000 && !g()->turns.inputOpen; ++i) app().step();
    ASSERT_TRUE(g()->turns.inputOpen);
  }
  void tapZone(const std::string& zone) { ASSERT_TRUE(tapObject(zone)) << zone; }
  bool resultsCalled() const {
    return std::any_of(calls.begin(), calls.end(), [](const SceneCall& c) { return c.id == "shamisenResults"; });
  }
  float blur(int string) {
    return g()->instrument.strings[static_cast<size_t>(string - 1)].obj->display().effect.blurSize;
  }

  int64_t shownMs = 0;
  std::unique_ptr<game::bunrakugameShamisen> screen;
};

TEST_F(Shamisen, TheOpeningPansTheInstrumentThenPlaysTurnOne) {
  build();
  EXPECT_TRUE(game::timer2::installed(app()));
  const auto& in = g()->instrument;
  EXPECT_EQ(in.body->y, 2800);
  std::vector<std::string> panned;
  for (const auto& layer : in.body->children()) panned.push_back(layer->name);
  EXPECT_EQ(panned, (std::vector<std::string>{"dou", "gen", "overgen", "panel"}));
  EXPECT_EQ(in.map->children().back()->name, "buttons");  // in front of the instrument
  EXPECT_EQ(in.allgen->display().alpha, 1);
  EXPECT_EQ(in.panel->display().alpha, 0);
  EXPECT_EQ(in.glow->display().alpha, 0);
  for (const auto& z : in.zones) {
    EXPECT_FALSE(z.obj->display().isVisible);
    EXPECT_TRUE(z.obj->display().takesTouches());
  }
  screen->show("will");
  EXPECT_EQ(events, std::vector<std::string>{"stop"});
  shownMs = app().nowMs();
  screen->show("did");
  at(1500);
  EXPECT_LT(in.body->y, 2800);
  EXPECT_GT(in.body->y, -1800);
  at(3000);
  EXPECT_NEAR(in.body->y, -1800, 5);
  at(5000);
  EXPECT_EQ(in.body->y, 0);
  at(5100);
  EXPECT_EQ(in.panel->display().alpha, 1);
  EXPECT_EQ(in.allgen->display().alpha, 0);
  at(6980);
  EXPECT_TRUE(notes().empty());
  at(7020);
  EXPECT_EQ(notes(), std::vector<std::string>{g()->turns.melody[0].zone()});
  EXPECT_TRUE(g()->turns.inputOpen);  // a turn of one note opens input at once
}

TEST_F(Shamisen, OnlyTapsWhileInputIsOpenCountOrSound) {
  start();
  Melody& m = g()->turns.melody;
  m[0] = {1, 1, 200};
  m[1] = {1, 1, 400};  // the same zone twice in a row
  m[2] = {2, 3, 600};
  // during the pan and the pause before turn 1
  for (int ms : {500, 4000, 6000}) {
    at(ms);
    tapZone("r1g1");
  }
  EXPECT_TRUE(notes().empty());
  at(7020);
  tapZone("r1g1");  // turn 1 repeated
  EXPECT_EQ(g()->turns.corrects, 1);
  EXPECT_FALSE(g()->turns.inputOpen);
  const size_t before = notes().size();
  h->advance(1000);
  tapZone("r1g1");  // in the pause before turn 2: nothing
  EXPECT_EQ(notes().size(), before);
  // turn 2: both notes, the second 400 ms after the first; a tap during its playback counts nothing
  h->advance(1520);
  EXPECT_EQ(notes().size(), before + 1);
  tapZone("r1g1");
  EXPECT_EQ(notes().size(), before + 1);
  stepUntilOpen();
  EXPECT_EQ(notes().size(), before + 2);
  tapZone("r1g1");
  EXPECT_EQ(g()->turns.input, 2);
  EXPECT_EQ(g()->turns.corrects, 1);
  tapZone("r1g1");
  EXPECT_EQ(g()->turns.corrects, 2);
  EXPECT_FALSE(resultsCalled());
  // turn 3: the notes' pauses, 400 then 600 ms
  h->advance(2500);
  stepUntilOpen();
  const auto& played = h->sounds();
  const int64_t t3 = played[played.size() - 1].startMs, t2 = played[played.size() - 2].startMs,
                t1 = played[played.size() - 3].startMs;
  EXPECT_NEAR(t2 - t1, 400, 17);
  EXPECT_NEAR(t3 - t2, 600, 17);
  // the right string on the wrong row is wrong: the results at once
  tapZone("r1g1");
  tapZone("r2g1");
  EXPECT_FALSE(g()->turns.inputOpen);
  EXPECT_EQ(last(), (SceneCall{"shamisenResults", "slideDown", 300, json{{"corrects", 2}}}));
  const size_t ended = notes().size();
  tapZone("r2g3");  // after the end: input is closed
  EXPECT_EQ(notes().size(), ended);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Shamisen, ATapPulsesItsStringAndLightsItsZone) {
  start();
  at(7020);
  const Note first = g()->turns.melody[0];
  const auto& glow = g()->instrument.glow->display();
  auto centreOf = [](const pf::DisplayObject& d) {
    const pf::Rect r = d.contentBounds();
    return pf::Vec2{(r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2};
  };
  const pf::Vec2 zone = centreOf(minitest::findIn(view, first.zone())->display());
  EXPECT_NEAR(centreOf(glow).x, zone.x, 1);
  EXPECT_NEAR(centreOf(glow).y, zone.y, 1);
  h->advance(100);
  EXPECT_NEAR(blur(first.string), 20, 1);
  EXPECT_GT(glow.alpha, 0);
  h->advance(150);
  EXPECT_EQ(glow.alpha, 0);
  EXPECT_LT(blur(first.string), 20);
  EXPECT_GT(blur(first.string), 0);
  // tapped while still pulsing: the blur starts again from 0
  tapZone(first.zone());
  EXPECT_TRUE(g()->instrument.strings[static_cast<size_t>(first.string - 1)].pulsing);
  app().step();
  EXPECT_LT(blur(first.string), 8);
  h->advance(1800);
  EXPECT_EQ(blur(first.string), 0);
  EXPECT_FALSE(g()->instrument.strings[static_cast<size_t>(first.string - 1)].pulsing);
  for (int s = 1; s <= 3; ++s)
    if (s != first.string) {
      EXPECT_EQ(blur(s), 0) << s;
    }
}

TEST_F(Shamisen, AFlawlessGameEndsWithNineAfterItsLastTurn) {
  start();
  at(7020);
  for (int k = 1; k <= 10; ++k) {
    stepUntilOpen();
    ASSERT_EQ(g()->turns.length, k);
    for (int j = 0; j < k; ++j) tapZone(g()->turns.melody[static_cast<size_t>(j)].zone());
  }
  EXPECT_EQ(g()->turns.corrects, 9);
  EXPECT_FALSE(g()->turns.inputOpen);
  h->advance(1450);
  EXPECT_FALSE(resultsCalled());
  h->advance(100);
  EXPECT_EQ(last(), (SceneCall{"shamisenResults", "slideDown", 300, json{{"corrects", 9}}}));
}

// Back at any moment: the games menu, the hub idles again, and nothing of the game follows.
TEST_F(Shamisen, BackEndsEverythingTheGameRuns) {
  for (int backAtMs : {0, 2000, 6000, 7020, 8000, 9700}) {
    screen.reset();
    calls.clear();
    SetUp();
    start();
    g()->turns.melody[1].pauseMs = 600;
    if (backAtMs > 7020) {
      at(7020);
      tapZone(g()->turns.melody[0].zone());  // turn 2 starts at 9520 and plays its second note at 10120
    }
    at(backAtMs);
    events.clear();
    const size_t played = notes().size();
    runBack();
    EXPECT_EQ(events, (std::vector<std::string>{"resume", "goto bunrakugame"})) << backAtMs;
    EXPECT_EQ(last(), (SceneCall{"bunrakugame", "slideDown", 300, json::object()})) << backAtMs;
    const float y = g()->instrument.body->y;
    at(backAtMs + 20000);
    EXPECT_EQ(notes().size(), played) << backAtMs;
    EXPECT_EQ(calls.size(), 1u) << backAtMs;
    EXPECT_EQ(g()->instrument.body->y, y) << backAtMs;  // the pan stopped where it stood
    EXPECT_FALSE(g()->turns.inputOpen) << backAtMs;
  }
}

TEST_F(Shamisen, ResultsPayFifteenATurnOnce) {
  struct Case {
    const char* language;
    json params;
    const char* title;
    const char* text;
    int reward;
  };
  const Case cases[] = {
      {"en", json{{"corrects", 0}}, "Results", "Correct repeats: 0", 0},
      {"jp", json{{"corrects", 4}}, "成績", "正しい回数：4", 60},
      {"en", json{{"corrects", 9}}, "Results", "Correct repeats: 9", 135},
      {"jp", json::object(), "成績", "正しい回数：0", 0},
  };
  int money = 0;
  for (const Case& c : cases) {
    const std::string what = c.params.dump() + " " + c.language;
    game::globals(app()).language = c.language;
    game::globals(app()).back = nullptr;
    view = app().newGroup(app().stage());
    events.clear();
    game::shamisenResults results(app());
    results.create(view, c.params);
    money += c.reward;
    EXPECT_EQ(app().store().load("monney.json").value_or(json()), (json{{"money", money}})) << what;
    EXPECT_EQ(events, std::vector<std::string>{"money"}) << what;
    EXPECT_EQ(minitest::labelOf(view, "title"), c.title) << what;
    EXPECT_EQ(minitest::labelOf(view, "text"), c.text) << what;
    EXPECT_EQ(minitest::labelOf(view, "money"), std::to_string(c.reward)) << what;
    EXPECT_FALSE(game::globals(app()).back) << what;
    events.clear();
    ASSERT_TRUE(h->tap("start")) << what;
    EXPECT_EQ(events, (std::vector<std::string>{"resume", "goto bunrakugame"})) << what;
    EXPECT_EQ(app().store().load("monney.json").value_or(json()), (json{{"money", money}})) << what;
    view->removeSelf();
  }
}

}  // namespace
