// The shamisen game through the real game: from the Bunraku games menu to the results with
// real taps on the note zones, paid once, the hub's idle loop still behind the game and idling
// again afterwards; and the screens on three window shapes in both languages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/bunrakugameShamisen.h"
#include "shell/hubState.h"
#include "tests/flows/flowGame.h"
#include "tests/flows/gamesFlow.h"

namespace {

using flows::Game;
using flows::json;
using flows::play;
using game::shamisen::Note;

std::shared_ptr<game::shamisen::Game> shamisenOf(Game& g) { return game::shamisen::running(g.app()); }

void toShamisen(Game& g) {
  flows::inMainMenu(g);
  play(g, {{"arts", "artsmenu"},
           {"bunraku", "bunrakumenu"},
           {"game", "bunrakugame"},
           {"game2", "shamisenStart"},
           {"start", "bunrakugameShamisen"}});
}

// Steps until the player may repeat the turn; false when the game left its scene first.
bool untilInputOpens(Game& g) {
  for (int i = 0; i < 2000 && g.scene() == "bunrakugameShamisen"; ++i) {
    if (auto s = shamisenOf(g); s && s->turns.inputOpen) return true;
    g.app().step();
  }
  return false;
}

// The zone on the same string one row further: a wrong tap.
std::string wrongZone(const Note& n) { return Note{n.row % 3 + 1, n.string}.zone(); }

// Repeats the turns up to `lastTurn` through real taps; in turn `faultTurn` (1 to 10, 0 for
// none) the note `faultNote` is tapped on the wrong row. Returns the turns that were played.
int playShamisen(Game& g, int faultTurn, int faultNote = 1, int lastTurn = game::shamisen::kNotes) {
  int turns = 0;
  while (untilInputOpens(g)) {
    auto s = shamisenOf(g);
    const int k = s->turns.length;
    ++turns;
    for (int j = 1; j <= k; ++j) {
      const Note& n = s->turns.melody[static_cast<size_t>(j - 1)];
      const bool fault = k == faultTurn && j == faultNote;
      EXPECT_TRUE(flows::tapInScene(g, fault ? wrongZone(n) : n.zone()));
      if (fault) return turns;
    }
    if (k == lastTurn) break;
  }
  return turns;
}

int notesPlayed(Game& g) {
  int n = 0;
  for (const auto& p : g.h.sounds())
    if (p.path.find("SFX/shamisen/r") != std::string::npos) ++n;
  return n;
}

TEST(ShamisenFlow, RepeatedTurnsArePaidOnceAndTheHubIdlesAgain) {
  NEED_GAMES_RESOURCES();
  struct Case {
    int faultTurn, faultNote;
    const char* locale;
    int turns;
    const char* text;
    int reward;
  };
  const Case cases[] = {
      {1, 1, "en", 1, "Correct repeats: 0", 0},     // a wrong tap in turn 1
      {5, 3, "ja", 5, "正しい回数：4", 60},         // a fault in turn 5
      {0, 0, "en", 10, "Correct repeats: 9", 135},  // flawless
      {10, 10, "ja", 10, "正しい回数：9", 135},     // a fault in the final turn
  };
  for (const Case& c : cases) {
    harness::Options o;
    o.platform = "Android";
    o.locale = c.locale;
    Game g(o, &flows::kIntroDone);
    toShamisen(g);
    EXPECT_EQ(game::idleChains(g.app()), 0);
    EXPECT_EQ(playShamisen(g, c.faultTurn, c.faultNote), c.turns) << c.text;
    g.h.advance(c.faultTurn ? 400 : 1900);
    ASSERT_EQ(g.scene(), "shamisenResults") << c.text;
    EXPECT_EQ(game::idleChains(g.app()), 0);
    EXPECT_EQ(flows::labelInScene(g, "title"), std::string(c.locale) == "en" ? "Results" : "成績");
    EXPECT_EQ(flows::labelInScene(g, "text"), c.text);
    EXPECT_EQ(flows::labelInScene(g, "money"), std::to_string(c.reward));
    EXPECT_EQ(g.file("monney.json"), (json{{"money", c.reward}})) << c.text;
    // its button, or the back key on the two odd cases, leads to the games menu; the hub
    // idles again and nothing is paid twice
    play(g, {{c.faultTurn % 2 ? "key:back" : "start", "bunrakugame"}});
    EXPECT_EQ(game::idleChains(g.app()), 1);
    EXPECT_EQ(g.file("monney.json"), (json{{"money", c.reward}})) << c.text;
    EXPECT_EQ(g.app().scenes().builtScenes(), std::vector<std::string>{"bunrakugame"});
  }
}

TEST(ShamisenFlow, BackDuringAPlaybackSilencesTheGame) {
  NEED_GAMES_RESOURCES();
  harness::Options o;
  o.platform = "Android";
  Game g(o, &flows::kIntroDone);
  toShamisen(g);
  // three turns repeated, then back while the fourth plays its notes
  EXPECT_EQ(playShamisen(g, 0, 0, 3), 3);
  for (int i = 0; i < 3000 && shamisenOf(g)->turns.length < 4; ++i) g.app().step();
  ASSERT_EQ(shamisenOf(g)->turns.length, 4);
  g.h.advance(250);
  ASSERT_FALSE(shamisenOf(g)->turns.inputOpen);
  const int before = notesPlayed(g);
  play(g, {{"back", "bunrakugame"}});
  EXPECT_EQ(game::idleChains(g.app()), 1);
  g.h.advance(20000);
  EXPECT_EQ(notesPlayed(g), before);
  EXPECT_EQ(g.scene(), "bunrakugame");
  EXPECT_EQ(g.file("monney.json"), (json{{"money", 0}}));
}

TEST(ShamisenFlow, ScreensOnThreeShapesInBothLanguages) {
  NEED_GAMES_RESOURCES();
  for (const char* locale : {"ja", "en"}) {
    for (const flows::Shape& shape : {flows::kPhone, flows::kNotched, flows::kTablet}) {
      const std::string tail = std::string("-") + locale + "-" + shape.name + ".png";
      SCOPED_TRACE(tail);
      harness::Options o = flows::options(shape, locale);
      Game g(o, &flows::kIntroDone);
      flows::inMainMenu(g);
      play(g, {{"arts", "artsmenu"}, {"bunraku", "bunrakumenu"}, {"game", "bunrakugame"}, {"game2", "shamisenStart"}});
      g.shot("shamisen-start" + tail);
      play(g, {{"start", "bunrakugameShamisen"}});
      g.h.advance(1100);
      g.shot("shamisen-pan-head" + tail);
      g.h.advance(1600);
      g.shot("shamisen-pan-body" + tail);
      g.h.advance(3000);
      g.shot("shamisen-rest" + tail);
      // the first note: its highlight and its string's blur at their height
      auto s = shamisenOf(g);
      while (s->instrument.glow->display().alpha < 0.5f) g.app().step();
      g.h.advance(100);
      g.shot("shamisen-note" + tail);
      ASSERT_TRUE(untilInputOpens(g));
      const Note first = s->turns.melody[0];
      ASSERT_TRUE(flows::tapInScene(g, first.zone()));
      ASSERT_TRUE(untilInputOpens(g));
      ASSERT_TRUE(flows::tapInScene(g, wrongZone(first)));
      g.h.advance(400);
      ASSERT_EQ(g.scene(), "shamisenResults");
      g.shot("shamisen-results" + tail);
    }
  }
}

}  // namespace
