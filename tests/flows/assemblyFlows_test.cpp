// The two assembly games through the real game: from their games menus, the target read off
// the start screen, the player's face built with real taps on the arrows (wrapping at both
// ends), "ok", and the results paying by the matching parts, once; and the screens on three
// window shapes in both languages.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "minigames/assemblyGames.h"
#include "shell/hubState.h"
#include "tests/flows/flowGame.h"
#include "tests/flows/gamesFlow.h"

namespace {

using flows::Game;
using flows::json;
using flows::play;
namespace as = game::assembly;

void toStart(Game& g, const as::Row& row) {
  flows::inMainMenu(g);
  if (&row == &as::kMasks) {
    play(g, {{"arts", "artsmenu"}, {"nohgaku", "nohgakumenu"}, {"game", "nohgame"}, {"game2", "masksStart"}});
  } else {
    play(g, {{"arts", "artsmenu"}, {"kabuki", "kabukimenu"}, {"game", "kabukigame"}, {"game1", "kumadoriStart"}});
  }
}

// The visible variants of the current scene, part by part, in the order the faces stand in the
// scene (on the results: the target's first, then the player's).
std::vector<std::vector<int>> shownInScene(Game& g, const as::Row& row) {
  std::vector<std::vector<int>> shown(row.parts.size());
  std::function<void(const pf::GroupPtr&)> walk = [&](const pf::GroupPtr& group) {
    for (const auto& child : group->children()) {
      if (auto sub = std::dynamic_pointer_cast<pf::Group>(child)) walk(sub);
      if (!child->isVisible || child->name.size() < 2) continue;
      for (size_t part = 0; part < row.parts.size(); ++part) {
        if (child->name[0] != row.parts[part].letter) continue;
        const std::string digits = child->name.substr(1);
        if (digits.find_first_not_of("0123456789") == std::string::npos) shown[part].push_back(std::stoi(digits));
      }
    }
  };
  walk(g.app().scenes().current()->view());
  return shown;
}

// The start screen's target: the one face it shows.
int targetOnStart(Game& g, const as::Row& row) {
  const auto shown = shownInScene(g, row);
  for (const auto& part : shown) EXPECT_EQ(part, shown.front());
  return shown.front().empty() ? 0 : shown.front().front();
}

// Taps the arrows of `part` (through the shorter way round) until it shows `variant`.
void stepTo(Game& g, const as::Row& row, size_t part, int variant) {
  const std::string letter(1, row.parts[part].letter);
  for (int guard = 0; guard < row.faces; ++guard) {
    const int now = shownInScene(g, row)[part].at(0);
    if (now == variant) return;
    const int forward = (variant - now + row.faces) % row.faces;
    ASSERT_TRUE(flows::tapInScene(g, letter + (forward <= row.faces / 2 ? "r" : "l")));
    g.h.advance(50);
  }
  FAIL() << "part " << letter << " never showed " << variant;
}

struct Play {
  const as::Row* row;
  const char* locale;
  int matching;  ///< How many parts are made to match the target.
  const char* text;
  int reward;
};

TEST(AssemblyFlow, TheMatchingPartsArePaidOnceInBothGames) {
  NEED_GAMES_RESOURCES();
  const Play plays[] = {
      {&as::kMasks, "ja", 4, "大変よくできました。", 100},
      {&as::kMasks, "en", 3, "Just a bit more...", 10},
      {&as::kMasks, "ja", 2, "残念でした。\n もっと頑張りましょう", 0},
      {&as::kMasks, "en", 0, "Not very good. \n Try again.", 0},
      {&as::kKumadori, "en", 3, "Very well done!", 100},
      {&as::kKumadori, "ja", 2, "もう少しです。", 10},
      {&as::kKumadori, "en", 1, "Not very good. \n Try again.", 0},
      {&as::kKumadori, "ja", 0, "残念でした。もっと頑張りましょう", 0},
  };
  for (const Play& p : plays) {
    SCOPED_TRACE(std::string(p.row->start.id) + " " + p.locale + " " + std::to_string(p.matching));
    harness::Options o;
    o.platform = "Android";
    o.locale = p.locale;
    Game g(o, &flows::kIntroDone);
    toStart(g, *p.row);
    const int target = targetOnStart(g, *p.row);
    ASSERT_GE(target, 1);
    const int idle = game::idleChains(g.app());
    play(g, {{"start", p.row->start.game}});
    EXPECT_EQ(game::idleChains(g.app()), idle);  // the Noh and Kabuki games leave the hub's idle loop alone
    std::vector<int> chosen;
    for (size_t part = 0; part < p.row->parts.size(); ++part) {
      const bool match = static_cast<int>(part) < p.matching;
      chosen.push_back(match ? target : as::stepVariant(target, 1, p.row->faces));
      stepTo(g, *p.row, part, chosen.back());
    }
    play(g, {{"ok", p.row->results}});
    EXPECT_EQ(flows::labelInScene(g, "text"), p.text);
    EXPECT_EQ(flows::labelInScene(g, "money"), std::to_string(p.reward));
    EXPECT_EQ(g.file("monney.json"), (json{{"money", p.reward}}));
    g.shot(std::string(p.row->results) + "-" + std::to_string(p.matching) + "-" + p.locale + ".png");
    // the target on the left, the player's face beside it
    std::vector<std::vector<int>> expected;
    for (size_t part = 0; part < chosen.size(); ++part) expected.push_back({target, chosen[part]});
    EXPECT_EQ(shownInScene(g, *p.row), expected);
    play(g, {{p.matching % 2 ? "key:back" : "ok", p.row->start.menu}});
    EXPECT_EQ(g.file("monney.json"), (json{{"money", p.reward}}));
    EXPECT_EQ(g.app().scenes().builtScenes(), std::vector<std::string>{p.row->start.menu});
  }
}

TEST(AssemblyFlow, ArrowsWrapAtBothEndsAndOkJudgesTheStartFace) {
  NEED_GAMES_RESOURCES();
  for (const as::Row* row : {&as::kMasks, &as::kKumadori}) {
    SCOPED_TRACE(row->start.id);
    harness::Options o;
    o.platform = "Android";
    Game g(o, &flows::kIntroDone);
    toStart(g, *row);
    const int target = targetOnStart(g, *row);
    play(g, {{"start", row->start.game}});
    const auto start = shownInScene(g, *row);
    for (const auto& part : start) ASSERT_EQ(part.size(), 1u);
    // "ok" at once judges the random start face
    int matching = 0;
    for (const auto& part : start) matching += part[0] == target;
    // every part: down to 1, once more to N, then on to 1 again
    const size_t last = row->parts.size() - 1;
    const std::string letter(1, row->parts[last].letter);
    stepTo(g, *row, last, 1);
    ASSERT_TRUE(flows::tapInScene(g, letter + "l"));
    g.h.advance(50);
    EXPECT_EQ(shownInScene(g, *row)[last], std::vector<int>{row->faces});
    ASSERT_TRUE(flows::tapInScene(g, letter + "r"));
    g.h.advance(50);
    EXPECT_EQ(shownInScene(g, *row)[last], std::vector<int>{1});
    stepTo(g, *row, last, start[last][0]);
    play(g, {{"ok", row->results}});
    const int reward = as::verdict(*row, matching).reward;
    EXPECT_EQ(flows::labelInScene(g, "money"), std::to_string(reward));
    EXPECT_EQ(g.file("monney.json"), (json{{"money", reward}}));
    // back from the game pays nothing
    play(g, {{"ok", row->start.menu}, {row == &as::kMasks ? "game2" : "game1", row->start.id}});
    play(g, {{"start", row->start.game}, {"key:back", row->start.menu}});
    EXPECT_EQ(g.file("monney.json"), (json{{"money", reward}}));
  }
}

TEST(AssemblyFlow, ScreensOnThreeShapesInBothLanguages) {
  NEED_GAMES_RESOURCES();
  for (const as::Row* row : {&as::kMasks, &as::kKumadori}) {
    const std::string game = row == &as::kMasks ? "masks" : "kumadori";
    for (const char* locale : {"ja", "en"}) {
      for (const flows::Shape& shape : {flows::kPhone, flows::kNotched, flows::kTablet}) {
        const std::string tail = std::string("-") + locale + "-" + shape.name + ".png";
        SCOPED_TRACE(game + tail);
        Game g(flows::options(shape, locale), &flows::kIntroDone);
        toStart(g, *row);
        g.shot(game + "-start" + tail);
        const int target = targetOnStart(g, *row);
        play(g, {{"start", row->start.game}});
        g.shot(game + "-game" + tail);
        // all but the first part matching: the middle tier, with a face of two faces
        for (size_t part = 0; part < row->parts.size(); ++part)
          stepTo(g, *row, part, part == 0 ? as::stepVariant(target, 1, row->faces) : target);
        play(g, {{"ok", row->results}});
        g.shot(game + "-results" + tail);
      }
    }
  }
}

// Every face of both games as the game draws it, built with the arrows: one picture each, to
// be looked at beside the names.
TEST(AssemblyFlow, EveryFaceBuiltWithTheArrows) {
  NEED_GAMES_RESOURCES();
  for (const as::Row* row : {&as::kMasks, &as::kKumadori}) {
    const std::string game = row == &as::kMasks ? "masks" : "kumadori";
    Game g(flows::options(flows::kPhone, "ja"), &flows::kIntroDone);
    toStart(g, *row);
    play(g, {{"start", row->start.game}});
    for (int k = 1; k <= row->faces; ++k) {
      for (size_t part = 0; part < row->parts.size(); ++part) stepTo(g, *row, part, k);
      std::vector<std::vector<int>> expected(row->parts.size(), std::vector<int>{k});
      EXPECT_EQ(shownInScene(g, *row), expected);
      g.shot(game + "-face-" + std::to_string(k) + ".png");
    }
  }
}

}  // namespace
