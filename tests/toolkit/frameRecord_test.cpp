// Frame records read once from a script's JSON: every field typed, every mistake named by the
// file and the record number.

#include "toolkit/frameRecord.h"

#include <gtest/gtest.h>

namespace {

using game::FrameRecord;
using nlohmann::json;

// Covers one record per kind of content: figure moves, a line of speech with its answers, a bare
// position, and an empty object. Fields missing from a record must read as not set.
TEST(FrameRecords, EveryFieldReadsIntoItsType) {
  // In nlohmann braces a list made up of string-first pairs becomes an object, so each inner group
  // is one record. json::array keeps the outer level a list, which is what readFrames accepts.
  const json script = json::array({
      {{"time", 10},
       {"hero", "hero"},
       {"maku", "open"},
       {"goTo", "z1"},
       {"animation", "walk"},
       {"skin", "montsuki"},
       {"facing", "r"},
       {"slot", "hair"},
       {"item", "hair12"},
       {"flip", true},
       {"playsound", "games/ki.mp3"}},
      {{"hero", "ghost1"},
       {"text", "どれ？"},
       {"texten", "Which?"},
       {"answer", "a"},
       {"wrong1", "b"},
       {"wrong2", "c"},
       {"answeren", "A"},
       {"wrong1en", "B"},
       {"wrong2en", "C"}},
      {{"position", "left"}, {"time", 2000}},
      json::object(),
  });
  auto frames = game::readFrames(script, "data-bunraku1");
  // Stops here on failure, because the next line unwraps the result.
  ASSERT_TRUE(frames) << frames.error();
  // The first star unwraps the result, the second reaches the list it holds. f is a reference into
  // it, so frames has to outlive f.
  const game::FrameList& f = **frames;
  ASSERT_EQ(f.size(), 4u);
  EXPECT_EQ(f[0].time, 10);
  EXPECT_EQ(f[0].maku, FrameRecord::Maku::Open);
  EXPECT_EQ(f[0].facing, FrameRecord::Facing::Right);
  EXPECT_EQ(f[0].goTo, "z1");
  EXPECT_EQ(f[0].item, "hair12");
  EXPECT_EQ(f[0].slot, "hair");
  EXPECT_EQ(f[0].playsound, "games/ki.mp3");
  EXPECT_TRUE(f[0].flips());
  EXPECT_FALSE(f[0].isLine());
  EXPECT_TRUE(f[1].isLine());
  EXPECT_EQ(f[1].texten, "Which?");
  EXPECT_EQ(f[1].wrong2en, "C");
  EXPECT_FALSE(f[1].time);
  EXPECT_EQ(f[2].position, FrameRecord::Position::Left);
  EXPECT_FALSE(f[2].hero);
  EXPECT_EQ(f[3], FrameRecord{});  // the empty record: a pause
}

// Records count from 1: in the list of an empty object and 5, the 5 has index 1 and is reported as
// record 2. When the script is no list, there is no record to name and the message has the file
// alone. Field names are case sensitive, so "goto" is unknown although "goTo" is a field.
TEST(FrameRecords, AMistakeNamesTheFileAndTheRecord) {
  const std::pair<json, const char*> cases[] = {
      {json::object(), "data-noh1: the records are not a list"},
      {json::array({json::object(), 5}), "data-noh1: record 2 is not an object"},
      {json::array({{{"time", "1000"}}}), "data-noh1: record 1: \"time\" is not a whole number from 0 to 3600000"},
      {json::array({{{"time", -5}}}), "data-noh1: record 1: \"time\" is not a whole number from 0 to 3600000"},
      {json::array({{{"time", 2.5}}}), "data-noh1: record 1: \"time\" is not a whole number from 0 to 3600000"},
      {json::array({json::object(), {{"goto", "b1"}}}), "data-noh1: record 2: unknown field \"goto\""},
      {json::array({{{"hero", 3}}}), "data-noh1: record 1: \"hero\" is not a string"},
      {json::array({{{"flip", "yes"}}}), "data-noh1: record 1: \"flip\" is not true or false"},
      {json::array({{{"facing", "up"}}}), "data-noh1: record 1: \"facing\" is \"up\", not one of \"f\", \"l\", \"r\""},
      {json::array({{{"maku", "half"}}}), "data-noh1: record 1: \"maku\" is \"half\", not one of \"open\", \"close\""},
      {json::array({{{"position", "top"}}}),
       "data-noh1: record 1: \"position\" is \"top\", not one of \"left\", \"center\", \"right\""},
  };
  for (const auto& [script, message] : cases) {
    auto frames = game::readFrames(script, "data-noh1");
    // The cases carry no title, so a script that loads by mistake is printed in full to tell which
    // one it was.
    ASSERT_FALSE(frames) << script.dump();
    EXPECT_EQ(frames.error(), message);
  }
}

}  // namespace
