// The two assembly games on the built resources: the arrows' wrapping, the count of matching
// parts and its verdicts, the start screen's target, the game's arrows and its outcome, and
// the results with both faces and the payment.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "minigames/assemblyGames.h"
#include "tests/minigames/minigamesFixture.h"

namespace {

namespace as = game::assembly;
using minitest::json;
using minitest::SceneCall;

// The tests that loop over this table run the same checks on both games, so an expectation added
// there must hold for either row or depend on one of its fields, as the checks on reading and
// headAndEyes do.
const as::Row* const kRows[] = {&as::kMasks, &as::kKumadori};

TEST(AssemblyRules, ArrowsStepThroughTheVariantsAndWrapAtBothEnds) {
  struct Case {
    int variant, by, n, next;
  };
  // Variants count from 1, so a step below 1 gives n and a step above n gives 1, never 0. The
  // pairs 2 down to 1 and 10 up to 11 land on an end without wrapping, which a wrap made one step
  // early would fail.
  const Case cases[] = {{1, -1, 12, 12}, {12, 1, 12, 1}, {1, -1, 11, 11}, {11, 1, 11, 1},
                        {5, 1, 12, 6},   {5, -1, 12, 4}, {2, -1, 11, 1},  {10, 1, 11, 11}};
  for (const Case& c : cases) EXPECT_EQ(as::stepVariant(c.variant, c.by, c.n), c.next) << c.variant << " " << c.by;
}

TEST(AssemblyRules, PartsMatchByTheirVariantNumberAlone) {
  EXPECT_EQ(as::matching(std::vector<int>{3, 3, 3, 3}, 3), 4);
  EXPECT_EQ(as::matching(std::vector<int>{3, 4, 3, 3}, 3), 3);
  EXPECT_EQ(as::matching(std::vector<int>{1, 2, 4, 5}, 3), 0);
  // Numbers are compared whole: 1 does not match 11, so two of the three parts count.
  EXPECT_EQ(as::matching(std::vector<int>{11, 11, 1}, 11), 2);
}

TEST(AssemblyRules, AllPartsPayAHundredOneLessTenFewerNothing) {
  struct Case {
    const as::Row* row;
    int matching;
    int reward;
    const char* jp;
  };
  // The verdict depends on the row as well as the count: three matching is one short for the
  // masks, with four parts, and complete for the kumadori, with three. The Japanese text for a
  // failure also differs, as only the masks' has a line break.
  const Case cases[] = {
      {&as::kMasks, 4, 100, "大変よくできました。"},
      {&as::kMasks, 3, 10, "もう少しです。"},
      {&as::kMasks, 2, 0, "残念でした。\n もっと頑張りましょう"},
      {&as::kMasks, 0, 0, "残念でした。\n もっと頑張りましょう"},
      {&as::kKumadori, 3, 100, "大変よくできました。"},
      {&as::kKumadori, 2, 10, "もう少しです。"},
      {&as::kKumadori, 1, 0, "残念でした。もっと頑張りましょう"},
      {&as::kKumadori, 0, 0, "残念でした。もっと頑張りましょう"},
  };
  for (const Case& c : cases) {
    const as::Verdict v = as::verdict(*c.row, c.matching);
    EXPECT_EQ(v.reward, c.reward) << c.row->start.id << " " << c.matching;
    EXPECT_EQ(v.jp, c.jp) << c.row->start.id << " " << c.matching;
  }
  EXPECT_EQ(as::verdict(as::kKumadori, 0).en, "Not very good. \n Try again.");
  EXPECT_EQ(as::verdict(as::kMasks, 3).en, "Just a bit more...");
}

class Assembly : public minitest::Screens {
 protected:
  // The variants of each part of `face` that are visible, by part.
  static std::vector<std::vector<int>> visible(const as::Face& face) {
    // One entry for each part, left empty when none of its variants shows, so a missing image
    // fails a comparison just as a surplus one does.
    std::vector<std::vector<int>> out(face.variants.size());
    for (size_t part = 0; part < face.variants.size(); ++part)
      for (size_t k = 0; k < face.variants[part].size(); ++k)
        if (face.variants[part][k]->display().isVisible) out[part].push_back(static_cast<int>(k + 1));
    return out;
  }
  // Builds what visible() returns when each part shows exactly one variant. Entries beyond the
  // row's parts are ignored, which lets callers pass four for either game; a shorter list than the
  // row's parts would be read out of range.
  static std::vector<std::vector<int>> only(const as::Row& row, std::vector<int> variants) {
    std::vector<std::vector<int>> out;
    for (size_t part = 0; part < row.parts.size(); ++part) out.push_back({variants[part]});
    return out;
  }
  static pf::Vec2 centre(const pf::Rect& r) { return {(r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2}; }
  // Lets one test go through several screens. The old view goes first so that lookups and taps
  // meet only the new one, and the cleared back, calls and events make later checks speak of the
  // current screen alone.
  void newView(const char* language) {
    if (view) view->removeSelf();
    game::globals(app()).language = language;
    game::globals(app()).back = nullptr;
    view = app().newGroup(app().stage());
    calls.clear();
    events.clear();
  }
};

TEST_F(Assembly, TheStartScreenShowsAndNamesItsTargetAndPassesItOn) {
  for (const as::Row* row : kRows) {
    for (const char* language : {"jp", "en"}) {
      SCOPED_TRACE(std::string(row->start.id) + " " + language);
      newView(language);
      game::AssemblyStart start(app(), *row);
      start.create(view);
      start.show("will");
      // The target is not set by the test, so it is read from the screen and everything below is
      // checked against it.
      const int k = start.maskNumber();
      ASSERT_GE(k, 1);
      ASSERT_LE(k, row->faces);
      // The same number in each part means one complete face, with no other variant left visible.
      EXPECT_EQ(visible(start.face()), only(*row, std::vector<int>(4, k)));
      const as::Names names = as::namesOf(*row, start.face(), k);
      // The language is a char pointer, so one side has to be a std::string for the text to be
      // compared and not the address.
      const bool en = language == std::string("en");
      EXPECT_EQ(minitest::labelOf(view, "desc"), en ? names.en : names.jp);
      if (row->reading) {
        EXPECT_EQ(minitest::labelOf(view, "furi"), names.reading);  // in English too
      }
      // The expected wording comes from the object's own properties, so the test need not repeat
      // it.
      EXPECT_EQ(minitest::labelOf(view, "descr"),
                minitest::findIn(view, "descr")->display().stringProperty(en ? "texten" : "text"));
      EXPECT_EQ(start.face().map->x, row->onStart.origin.x);
      EXPECT_EQ(start.face().map->y, row->onStart.origin.y);
      EXPECT_EQ(start.face().map->xScale, row->onStart.scale);
      for (const char* always : {"head", "eyes"}) {
        auto obj = minitest::findIn(start.face().map, always);
        // Checked both ways: a row without the flag must not have these objects at all.
        EXPECT_EQ(obj != nullptr, row->headAndEyes);
        if (obj) {
          EXPECT_TRUE(obj->display().isVisible);
        }
      }
      ASSERT_TRUE(h->tap("start"));
      // The number handed to the game must be the one whose face was shown.
      EXPECT_EQ(last(), (SceneCall{row->start.game, "slideUp", 300, json{{"maskNumber", k}}}));
      runBack();
      EXPECT_EQ(last(), (SceneCall{row->start.menu, "slideDown", 300, json::object()}));
    }
  }
}

TEST_F(Assembly, TheArrowsStepOnePartEachAndWrapAndOkPassesTheFace) {
  for (const as::Row* row : kRows) {
    SCOPED_TRACE(row->start.id);
    newView("jp");
    game::AssemblyGame screen(app(), *row);
    screen.create(view, json{{"maskNumber", 5}});
    auto g = as::running(app());
    ASSERT_TRUE(g);
    EXPECT_EQ(g->maskNumber, 5);
    EXPECT_EQ(g->face.map->x, row->inGame.origin.x);
    EXPECT_EQ(g->face.map->y, row->inGame.origin.y);
    // a random start face, one variant of each part
    for (const auto& shown : visible(g->face)) EXPECT_EQ(shown.size(), 1u);
    // Each part ends on a different variant, part + 2, so the outcome below would reveal two parts
    // swapped. Part 0 ends on 2, part 1 on 3 and so on.
    for (size_t part = 0; part < row->parts.size(); ++part) {
      const std::string letter(1, row->parts[part].letter);
      // down to variant 1, then once more: the last
      while (g->face.shown[part] != 1) ASSERT_TRUE(tapObject(letter + "l"));
      ASSERT_TRUE(tapObject(letter + "l"));
      EXPECT_EQ(g->face.shown[part], row->faces);
      ASSERT_TRUE(tapObject(letter + "r"));
      EXPECT_EQ(g->face.shown[part], 1);
      // Starting from variant 1, part + 1 taps to the right reach part + 2; for part 2, three taps
      // lead to 4.
      for (int k = 0; k < static_cast<int>(part) + 1; ++k) ASSERT_TRUE(tapObject(letter + "r"));
      // The images must agree with the number kept in shown, which the checks above read.
      EXPECT_EQ(visible(g->face)[part], std::vector<int>{static_cast<int>(part) + 2});
    }
    ASSERT_TRUE(tapObject("ok"));
    json outcome{{"maskNumber", 5}};
    for (size_t part = 0; part < row->parts.size(); ++part)
      outcome[row->parts[part].param] = static_cast<int>(part) + 2;
    EXPECT_EQ(last(), (SceneCall{row->results, "slideDown", 300, outcome}));
    runBack();
    EXPECT_EQ(last(), (SceneCall{row->start.menu, "slideDown", 300, json::object()}));
    // The events were last cleared in newView, so this covers the screen's whole run: going back
    // to this menu sends no resume.
    EXPECT_TRUE(std::find(events.begin(), events.end(), "resume") == events.end());
  }
}

TEST_F(Assembly, ResultsShowBothFacesAndPayByTheMatchingParts) {
  struct Case {
    const as::Row* row;
    const char* language;
    json params;
    const char* text;
    int reward;
  };
  const Case cases[] = {
      {&as::kMasks,
       "jp",
       {{"maskNumber", 12}, {"randomNose", 12}, {"randomMouths", 12}, {"randomEyes", 12}, {"randomBase", 12}},
       "大変よくできました。",
       100},
      {&as::kMasks,
       "en",
       {{"maskNumber", 2}, {"randomNose", 2}, {"randomMouths", 3}, {"randomEyes", 2}, {"randomBase", 2}},
       "Just a bit more...",
       10},
      {&as::kMasks,
       "jp",
       {{"maskNumber", 1}, {"randomNose", 1}, {"randomMouths", 1}, {"randomEyes", 7}, {"randomBase", 8}},
       "残念でした。\n もっと頑張りましょう",
       0},
      {&as::kKumadori,
       "en",
       {{"maskNumber", 11}, {"randomKuma1", 11}, {"randomKuma2", 11}, {"randomKuma3", 11}},
       "Very well done!",
       100},
      {&as::kKumadori,
       "jp",
       {{"maskNumber", 4}, {"randomKuma1", 4}, {"randomKuma2", 5}, {"randomKuma3", 4}},
       "もう少しです。",
       10},
      {&as::kKumadori,
       "en",
       {{"maskNumber", 6}, {"randomKuma1", 6}, {"randomKuma2", 1}, {"randomKuma3", 2}},
       "Not very good. \n Try again.",
       0},
  };
  // The store carries over from case to case, so the expected sum runs on: 100, 110, 110, 210,
  // 220, 220.
  int money = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.row->results) + " " + c.params.dump());
    newView(c.language);
    game::AssemblyResults results(app(), *c.row);
    results.create(view, c.params);
    results.show("will");
    money += c.reward;
    EXPECT_EQ(app().store().load("monney.json").value_or(json()), (json{{"money", money}}));
    // One money event for create and show together, even when the reward is 0.
    EXPECT_EQ(events, std::vector<std::string>{"money"});
    EXPECT_EQ(minitest::labelOf(view, "text"), c.text);
    EXPECT_EQ(minitest::labelOf(view, "money"), std::to_string(c.reward));
    const bool en = c.language == std::string("en");
    for (const char* title : {"title", "title2"})
      EXPECT_EQ(minitest::labelOf(view, title),
                minitest::findIn(view, title)->display().stringProperty(en ? "texten" : "text"));
    const int target = c.params["maskNumber"].get<int>();
    std::vector<int> chosen;
    // Taken in the order of the row's parts, the order in which visible() lists them.
    for (const as::Part& part : c.row->parts) chosen.push_back(c.params[part.param].get<int>());
    const auto& faces = results.faces();
    // The first face is the target and the second the player's choice.
    EXPECT_EQ(visible(faces[0]), only(*c.row, std::vector<int>(4, target)));
    EXPECT_EQ(visible(faces[1]), only(*c.row, chosen));
    for (size_t which = 0; which < 2; ++which) {
      EXPECT_EQ(faces[which].map->xScale, 0.75f);
      if (c.row->headAndEyes) {
        EXPECT_TRUE(minitest::findIn(faces[which].map, "head")->display().isVisible);
      }
      // A row places each face either on a named marker or, where that is null, at a fixed origin.
      if (c.row->resultsMarkers[which]) {
        // the face's middle on its marker
        const pf::Vec2 marker = centre(minitest::findIn(view, c.row->resultsMarkers[which])->display().contentBounds());
        // The first variant of the first part stands for the whole face here, whether or not it is
        // the one shown.
        const pf::Vec2 middle = centre(faces[which].variants[0][0]->display().contentBounds());
        EXPECT_NEAR(middle.x, marker.x, 0.5f);
        EXPECT_NEAR(middle.y, marker.y, 0.5f);
      } else {
        EXPECT_EQ(faces[which].map->x, c.row->resultsOrigins[which].x);
        EXPECT_EQ(faces[which].map->y, c.row->resultsOrigins[which].y);
      }
    }
    // newView cleared back, so this shows that the results screen sets none of its own.
    EXPECT_FALSE(game::globals(app()).back);
    ASSERT_TRUE(h->tap("ok"));
    EXPECT_EQ(last(), (SceneCall{c.row->start.menu, "slideDown", 300, json::object()}));
  }
}

}  // namespace
