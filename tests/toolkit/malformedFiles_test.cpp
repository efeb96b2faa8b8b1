// The loaders of outside data on broken files, each through the entry point the game uses
// (a file in the resource folder or the documents): every one gives a clear error naming the
// file and what is wrong, never an exception or an abort. The CI runs these under ASan and
// UBSan too.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/skeleton/Atlas.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/store/Store.h"
#include "tests/platform/skeleton/TestFigure.h"
#include "tests/toolkit/ToolkitFixture.h"
#include "toolkit/tessaloom.h"

namespace {

namespace fs = std::filesystem;

// One broken input and the failure it must cause. The text is a std::string because some cases are
// put together from shared pieces, and what is printed when the case fails.
struct Broken {
  const char* what;
  std::string text;
  const char* error;  ///< the failure starts with the file's name, ": " and then holds this
};

// Binary mode keeps bytes such as \r\n as they are on each platform. The stream is a temporary, so
// it is flushed and closed at the end of the statement and the loader then finds the complete
// file.
void write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

::testing::AssertionResult names(const std::string& error, const std::string& file, const char* part) {
  // rfind with position 0 can match at the start alone, so this asks whether the error begins with
  // the file name and a colon. The part may stand anywhere in it.
  if (error.rfind(file + ":", 0) == 0 && error.find(part) != std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << error << "\" does not name " << file << " and \"" << part << "\"";
}

// Five thousand lists, each inside the last and all closed again. This is well-formed JSON, so it
// has to be refused for its depth and not for a syntax error.
const std::string kDeep = std::string(5000, '[') + std::string(5000, ']');

// Googletest builds a new fixture for each test, so files written by one test are not left in the
// app object of another.
class MalformedFiles : public tk::AppTest {};

// The cases go from text that does not parse, through JSON of the wrong shape, to single values
// out of range. Positions count from 1: in the first text the number 1e927 begins at character 22,
// which is the column expected. Data entries count from 1 as well, and 4294967296 is one more than
// the largest unsigned 32-bit value.
TEST_F(MalformedFiles, MapsGiveAClearError) {
  // Valid sizes for the cases whose mistake lies in the layers or tilesets. Without them a missing
  // size could be reported first and hide the error under test.
  const std::string size = R"("width": 4, "height": 4, "tilewidth": 32, "tileheight": 32)";
  const Broken cases[] = {
      {"a number beyond a double", R"({"layers":[],"width":1e927})",
       "not valid JSON (number overflow parsing '1e927' at line 1, column 22)"},
      {"one in a tile layer", "{" + size + R"(, "layers": [{"type": "tilelayer", "data": [1, -1e999]}]})",
       "number overflow parsing '-1e999'"},
      {"cut short", R"({"layers": [{"type": "tilelayer", "data": [1, 2)", "not valid JSON (parse error at line 1"},
      {"empty", "", "not valid JSON (parse error at line 1, column 1"},
      {"a picture, not a map", "\x89PNG\r\n\x1a\n", "not valid JSON"},
      {"not UTF-8",
       R"({"layers": [{"name": "b)"
       "\xc3\x28"
       R"("}]})",
       "not valid JSON"},
      {"nested beyond reason", "{\"layers\": " + kDeep + "}", "nested more than 256 levels deep"},
      {"a list, not a map", "[1, 2, 3]", "not a map"},
      {"a size beyond any screen", R"({"width": 1e12, "layers": []})", "\"width\" is not a whole number"},
      {"layers of the wrong type", "{" + size + R"(, "layers": {"a": 1}})", "\"layers\" is not a list"},
      {"a tile id beyond 32 bits", "{" + size + R"(, "layers": [{"type": "tilelayer", "data": [4294967296]}]})",
       "data entry 1 is not a tile id"},
      {"a tile id with a fraction", "{" + size + R"(, "layers": [{"type": "tilelayer", "data": [1.5]}]})",
       "data entry 1 is not a tile id"},
      {"objects of the wrong type", "{" + size + R"(, "layers": [{"type": "objectgroup", "objects": 3}]})",
       "\"objects\" is not a list"},
      {"a tileset without a first id", "{" + size + R"(, "layers": [], "tilesets": [{"firstgid": -4}]})",
       "\"firstgid\" is not a whole number"},
  };
  // Each case overwrites the same file, so loadMap has to read it again each time. A failure
  // remembered from the case before would bring the wrong message.
  const fs::path root = app().resources().root();
  for (const auto& c : cases) {
    write(root / "map-broken.json", c.text);
    auto r = game::tessaloom::loadMap(app(), "map-broken.json");
    ASSERT_FALSE(r) << c.what;
    EXPECT_TRUE(names(r.error(), "map-broken.json", c.error)) << c.what;
  }
}

// The text goes straight to parseAtlas, and "skeleton.atlas" is the name its errors must begin
// with. The region at 60 with size 10 ends at 70 on a page of 64. In the offsets case a region 8
// wide, set 4 in from the edge, reaches 12 in an original 10 wide.
TEST_F(MalformedFiles, AtlasesGiveAClearError) {
  const Broken cases[] = {
      {"empty", "", "no pages"},
      {"no page line", "size: 64, 64\n", "expected the image file name of a page"},
      {"a size beyond any texture", "p.png\nsize: 99999999999999999999, 2\n", "size: bad value"},
      {"a negative size", "p.png\nsize: -5, 3\n", "size: bad value"},
      {"a region off its page", "p.png\nsize: 64, 64\nr\n  xy: 60, 60\n  size: 10, 10\n", "lies outside its page"},
      {"bounds short of a value", "p.png\nsize: 64, 64\nr\n  bounds: 1, 2, 3\n", "bounds needs 4 values"},
      {"a turn other than a quarter", "p.png\nsize: 64, 64\nr\n  rotate: 45\n", "rotate 45 is not supported"},
      {"offsets past the original", "p.png\nsize: 64, 64\nr\n  bounds: 0, 0, 8, 8\n  offsets: 4, 0, 10, 8\n",
       "exceed the original size"},
      {"a number with letters", "p.png\nsize: 64, 64\nr\n  xy: 1x, 2\n  size: 4, 4\n", "xy: bad value \"1x\""},
  };
  for (const auto& c : cases) {
    auto r = pf::skeleton::parseAtlas(c.text, "skeleton.atlas");
    ASSERT_FALSE(r) << c.what;
    EXPECT_TRUE(names(r.error(), "skeleton.atlas", c.error)) << c.what;
  }
}

// 1e927 does not fit a double, so the parser refuses it at column 34, where the number begins.
// 1e300 does fit a double and parses, so the reader's own range check has to catch it.
TEST_F(MalformedFiles, SkeletonsGiveAClearError) {
  // The outer object is left open on purpose: each case adds its fields and the closing brace.
  const std::string root = R"({"bones": [{"name": "root"}])";
  const Broken cases[] = {
      {"a number beyond a double", R"({"bones": [{"name": "root", "x": 1e927}]})",
       "not valid JSON (number overflow parsing '1e927' at line 1, column 34)"},
      {"a number beyond any skeleton", R"({"bones": [{"name": "root", "x": 1e300}]})", "x is out of range"},
      {"cut short", R"({"bones": [{"name": "ro)", "not valid JSON (parse error"},
      {"nested beyond reason", "{\"bones\": " + kDeep + "}", "nested more than 256 levels deep"},
      {"no bones", R"({"bones": []})", "the skeleton has no bones"},
      {"an unknown blend mode", root + R"(, "slots": [{"name": "s", "bone": "root", "blend": "overlay"}]})",
       "unknown blend mode \"overlay\""},
      {"a dark colour that is no colour", root + R"(, "slots": [{"name": "s", "bone": "root", "dark": "#000"}]})",
       "dark \"#000\" is not an RRGGBB colour"},
      {"a key time beyond range", root + R"(, "animations": {"a": {"bones": {"root": {"rotate": [{"time": 1e30}]}}}}})",
       "rotate key 0: time is out of range"},
      {"keys out of order",
       root + R"(, "animations": {"a": {"bones": {"root": {"rotate": [{"time": 2}, {"time": 1}]}}}}})",
       "not in time order"},
      {"an event nobody defined", root + R"(, "animations": {"a": {"events": [{"name": "boom"}]}}})",
       "event \"boom\" is not defined"},
      {"a 4.x file", R"({"skeleton": {"spine": "4.2.11"}, "bones": [{"name": "root"}]})",
       "4.x files are not supported"},
  };
  // One atlas serves all the cases, since each mistake is in the skeleton text.
  const auto atlas = skeleton_fixture::figureAtlas();
  for (const auto& c : cases) {
    auto r = pf::skeleton::readSkeletonData(c.text, atlas, 1, "skeleton.json");
    ASSERT_FALSE(r) << c.what;
    EXPECT_TRUE(names(r.error(), "skeleton.json", c.error)) << c.what;
  }
}

TEST_F(MalformedFiles, SaveFilesLoadAsAFailureAndAreSetAside) {
  const fs::path docs = harness().documents();
  // A number too large, a text cut short, and bytes that are not UTF-8.
  for (const char* text : {R"({"monney": 1e927})", "{\"monney\": ", "\xff\xfe{}"}) {
    write(docs / "monney.json", text);
    auto r = app().store().load("monney.json");
    ASSERT_FALSE(r) << text;
    EXPECT_TRUE(names(r.error(), "monney.json", "not valid JSON")) << text;
    // After a failed load the name must be free again. The test checks that the file has left its
    // place, not where it went.
    EXPECT_FALSE(fs::exists(docs / "monney.json")) << "set aside: " << text;
  }
}

}  // namespace
