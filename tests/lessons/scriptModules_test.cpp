// The script modules: the typed sections, the data rules checked on load (a broken script is
// a failure naming the file and the record), and the cache of the run.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "lessons/scriptModules.h"
#include "tests/harness/Harness.h"

namespace {

using nlohmann::json;
namespace sc = game::scripts;

// The five strings of a lesson's reward. The refusal test erases "item" and expects that key to be
// reported missing, so the fixture has to carry it from the start.
json lessonReward() {
  return {{"title", "第1章"},
          {"titleen", "Chapter 1"},
          {"item", "dengaku"},
          {"itemName", "でんがく"},
          {"itemNameen", "dengaku"}};
}
// The reward of a show: four amounts that must be numbers, the rest strings. The typed read below
// checks moneyPoor as 20 and badEn as "Again", so those two values are tied to that test.
json quizReward() {
  return {{"item", "tana"},  {"itemName", "たな"}, {"itemNameen", "shelf"}, {"money", 300},     {"moneyOK", 200},
          {"moneyBad", 100}, {"moneyPoor", 20},    {"goodJp", "よし"},      {"goodEn", "Good"}, {"okJp", "まあ"},
          {"okEn", "OK"},    {"badJp", "また"},    {"badEn", "Again"}};
}
// A line of a show with all six answers, three in each language. It serves as the valid first
// record and, put in the wrong place, as the fault in two of the refusal cases.
json question() {
  return {{"hero", "hero"}, {"text", "能は…"}, {"texten", "Noh is..."}, {"answer", "a"},  {"wrong1", "b"},
          {"wrong2", "c"},  {"answeren", "A"}, {"wrong1en", "B"},       {"wrong2en", "C"}};
}
// A record with no text, so it counts as no question. It carries "time" because a character's
// record that is not a line must have one.
json idle() { return {{"hero", "hero"}, {"time", 200}, {"animation", "idle"}}; }

// A small chapter that keeps every rule.
json chapter() {
  // One record of each kind: a walk, a camera move, a spoken line. The refusal cases reach them by
  // index 0, 1 and 2 while the messages count from 1, so a record put in front would shift both.
  json lf = json::array({{{"hero", "hero"}, {"goTo", "h1"}, {"time", 10}, {"animation", "walk"}},
                         {{"position", "left"}, {"time", 500}},
                         {{"hero", "ghost1"}, {"text", "こんにちは"}, {"texten", "Hello"}}});
  // One question and six closing records make seven, the shortest show that still asks something.
  // json::array is spelled out so that the single record stays inside a list.
  json qf = json::array({question()});
  for (int i = 0; i < 6; ++i) qf.push_back(idle());
  // nlohmann turns a braced list into an object when each element is a pair that starts with a
  // string, and into an array otherwise. So {"hero", "ghost1"} is a list of two names, while the
  // {"en", ...}, {"jp", ...} pairs form an object.
  return {{"normalFrames",
           {{"heroes", {"hero", "ghost1"}},
            {"rewards", lessonReward()},
            {"names",
             {{"hero", {{"en", "Mirelkapon"}, {"jp", "みれるかぽん"}}}, {"ghost1", {{"en", "Yori"}, {"jp", "より"}}}}},
            {"lf", lf}}},
          {"quizFrames", {{"heroes", {"hero"}}, {"rewards", quizReward()}, {"qf", qf}}}};
}

TEST(ScriptModules, ReadTheSectionsIntoTypedRecords) {
  auto m = sc::readModule(chapter(), "data-noh1", "scripts/data-noh1.json");
  ASSERT_TRUE(m) << m.error();
  const auto& nf = (*m)->normalFrames;
  EXPECT_EQ(nf.heroes, (std::vector<std::string>{"hero", "ghost1"}));
  // ShownName takes the English name first and the Japanese second, whatever the order of the keys
  // in the file.
  EXPECT_EQ(nf.names.at("ghost1"), (sc::ShownName{"Yori", "より"}));
  ASSERT_EQ(nf.lf->size(), 3u);
  EXPECT_EQ((*nf.lf)[2].texten, "Hello");
  ASSERT_TRUE((*m)->quizFrames);
  EXPECT_EQ((*m)->quizFrames->qf->size(), 7u);
  // The rewards of a show stay untyped in the module; readQuizReward turns them into a record with
  // numbers and strings as a separate step that can fail on its own.
  auto reward = sc::readQuizReward((*m)->quizFrames->rewards, "results");
  ASSERT_TRUE(reward) << reward.error();
  EXPECT_EQ(reward->moneyPoor, 20);
  EXPECT_EQ(reward->badEn, "Again");
}

TEST(ScriptModules, RefuseABrokenScriptNamingTheFileAndTheRecord) {
  struct Case {
    const char* what;
    // Breaks one rule in the copy it is given and leaves the others kept, so the message can only
    // come from that rule.
    std::function<void(json&)> brk;
    // The name selects the rules as well: "data-noh1" allows no curtain, "dataintro" allows no
    // show.
    const char* module;
    const char* message;
  };
  const Case cases[] = {
      {"a speaker outside the cast", [](json& d) { d["normalFrames"]["lf"][2]["hero"] = "ghost3"; }, "data-noh1",
       "normalFrames: lf: record 3: \"ghost3\" is not in the cast"},
      {"a speaker without a shown name", [](json& d) { d["normalFrames"]["names"].erase("ghost1"); }, "data-noh1",
       "normalFrames: lf: record 3: the speaker \"ghost1\" has no entry in \"names\""},
      {"a line with a time", [](json& d) { d["normalFrames"]["lf"][2]["time"] = 5; }, "data-noh1",
       "normalFrames: lf: record 3: a line carries no \"time\""},
      {"a line without its English", [](json& d) { d["normalFrames"]["lf"][2].erase("texten"); }, "data-noh1",
       "record 3: a line carries no \"texten\""},
      {"a walk without a time", [](json& d) { d["normalFrames"]["lf"][0].erase("time"); }, "data-noh1",
       "normalFrames: lf: record 1: a record of a character that is not a line carries \"time\""},
      {"a camera move without a time", [](json& d) { d["normalFrames"]["lf"][1].erase("time"); }, "data-noh1",
       "record 2: a camera move or pause carries \"time\""},
      {"a curtain on the Noh stage", [](json& d) { d["normalFrames"]["lf"][0]["maku"] = "open"; }, "data-noh1",
       "record 1: \"maku\" on a stage without a curtain"},
      {"a question without an answer", [](json& d) { d["quizFrames"]["qf"][0].erase("wrong2en"); }, "data-noh1",
       "quizFrames: qf: record 1: a line of a show is a question with its six answers"},
      {"a question in the closing records", [](json& d) { d["quizFrames"]["qf"][3] = question(); }, "data-noh1",
       "quizFrames: qf: record 4: the last six records of a show, its closing records, hold no question"},
      {"a show shorter than its closing records",
       [](json& d) {
         // Two records are fewer than the six closing ones, so the length is what gets reported,
         // although both are questions standing where closing records belong.
         d["quizFrames"]["qf"] = json::array({question(), question()});
       },
       "data-noh1", "quizFrames: qf: a show ends with its six closing records, and this one has 2 records"},
      {"a misspelt field", [](json& d) { d["normalFrames"]["lf"][0]["goto"] = "h1"; }, "data-noh1",
       "normalFrames: lf: record 1: unknown field \"goto\""},
      {"a reward without its item", [](json& d) { d["normalFrames"]["rewards"].erase("item"); }, "data-noh1",
       "normalFrames: rewards: \"item\" is missing"},
      {"a show's amount that is not a number", [](json& d) { d["quizFrames"]["rewards"]["money"] = "lots"; },
       "data-noh1", "quizFrames: rewards"},
      {"a cast that does not begin with the hero", [](json& d) { d["normalFrames"]["heroes"] = {"ghost1"}; },
       "data-noh1", "\"heroes\" does not begin with \"hero\""},
      {"an introduction with a show", [](json& d) { d["normalFrames"]["rewards"] = json::object(); }, "dataintro",
       "an introduction has no \"quizFrames\""},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh chapter; a shared one would carry the earlier faults along and
    // the first of them would hide the rest.
    json d = chapter();
    c.brk(d);
    auto m = sc::readModule(d, c.module, "scripts/x.json");
    ASSERT_FALSE(m) << c.what;
    // rfind with position 0 matches only at the start, so the message has to open with the path
    // passed in, which here differs from the module name on purpose of the check.
    EXPECT_EQ(m.error().rfind("scripts/x.json: ", 0), 0u) << m.error();
    EXPECT_NE(m.error().find(c.message), std::string::npos) << c.what << ": " << m.error();
  }
}

// A file that is no JSON at all, read the way the stages read it: a failure naming the file
// and where the text breaks off, never an exception or an abort (CI runs this under ASan and
// UBSan too).
TEST(ScriptModules, AFileThatIsNoJsonIsAFailureNamingTheFileAndThePosition) {
  harness::TempDir res("scripts-broken");
  std::filesystem::create_directories(res.path() / "scripts");
  harness::Options o;
  o.resourceDir = res.path();
  harness::Harness h(o);
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  // The overflow message points at the first character of the number: in that text the 1 of 1e927
  // is the 35th character, counted from 1. The nested text is 3000 brackets deep against a limit
  // of 256.
  const Case cases[] = {
      {"a number beyond a double", R"({"normalFrames": {"lf": [{"time": 1e927}]}})",
       "not valid JSON (number overflow parsing '1e927' at line 1, column 35)"},
      {"cut short", R"({"normalFrames": {"heroes": ["hero")", "not valid JSON (parse error at line 1"},
      {"nested beyond reason", std::string(3000, '[') + std::string(3000, ']'), "nested more than 256 levels deep"},
      {"empty", "", "not valid JSON"},
  };
  int n = 0;
  for (const auto& c : cases) {
    // A name of its own for each case, since modules are kept by name for the run and all cases
    // share one harness.
    const std::string name = "data-broken" + std::to_string(++n);
    // The stream is a temporary, so the file is closed at the end of this statement, before the
    // module is read. With an empty text the file still exists, which makes it invalid JSON and
    // not a missing file.
    std::ofstream(res.path() / ("scripts/" + name + ".json"), std::ios::binary) << c.text;
    auto m = sc::scriptModule(h.app(), name);
    ASSERT_FALSE(m) << c.what;
    EXPECT_EQ(m.error().rfind("scripts/" + name + ".json: ", 0), 0u) << c.what << ": " << m.error();
    EXPECT_NE(m.error().find(c.message), std::string::npos) << c.what << ": " << m.error();
  }
}

TEST(ScriptModules, AreFoundByNameOnceAndSharedForTheRun) {
  harness::TempDir res("scripts-res");
  std::filesystem::create_directories(res.path() / "scripts");
  std::ofstream(res.path() / "scripts/data-noh1.json") << chapter().dump();
  std::ofstream(res.path() / "scripts/data-noh2.json") << "{ not json";
  harness::Options o;
  o.resourceDir = res.path();
  harness::Harness h(o);
  auto a = sc::scriptModule(h.app(), "data-noh1");
  ASSERT_TRUE(a) << a.error();
  // With the file gone, the second lookup can succeed only from what the first one kept.
  std::filesystem::remove(res.path() / "scripts/data-noh1.json");
  auto b = sc::scriptModule(h.app(), "data-noh1");
  ASSERT_TRUE(b);
  EXPECT_EQ(a->get(), b->get());  // the same tables, without reading again

  auto broken = sc::scriptModule(h.app(), "data-noh2");
  ASSERT_FALSE(broken);
  EXPECT_EQ(broken.error().rfind("scripts/data-noh2.json: not valid JSON", 0), 0u) << broken.error();
  auto missing = sc::scriptModule(h.app(), "data-noh9");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), "scripts/data-noh9.json: missing");
  // A name that leads out of the folder is refused as a name: the message quotes it and has no
  // file path in front, unlike the two failures above.
  auto outside = sc::scriptModule(h.app(), "../map-room1");
  ASSERT_FALSE(outside);
  EXPECT_EQ(outside.error(), "\"../map-room1\" is not the name of a script module");
}

}  // namespace
