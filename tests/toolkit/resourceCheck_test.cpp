// Every name the code needs is in the built resources, and every shipped map loads cleanly.
// The names are the rows of each module's required-resources.json.

#include <gtest/gtest.h>

#include <fstream>

#include "tests/harness/Harness.h"
#include "toolkit/resourceCheck.h"
#include "toolkit/tessaloom.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Puts each problem on its own line, so a failed test prints the complete list.
std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

TEST(ShippedResources, HoldEveryRequiredName) {
  const fs::path res = GAME_TEST_RESOURCES;
  ASSERT_TRUE(fs::is_directory(res)) << res;
  const auto files = game::rescheck::findRequirementFiles(GAME_SOURCE_DIR);
  // With no requirement files there would be no problems either, and the test would pass without
  // having checked a name.
  ASSERT_FALSE(files.empty());
  const auto problems = game::rescheck::checkFiles(res, files);
  EXPECT_TRUE(problems.empty()) << joined(problems);
}

// Uses expectations rather than assertions inside the loop, so one bad map does not hide the
// problems of the next.
TEST(ShippedResources, EveryMapLoadsWithoutErrorsOrWarnings) {
  harness::Harness h;
  for (const auto& e : fs::directory_iterator(GAME_TEST_RESOURCES)) {
    const std::string file = e.path().filename().string();
    if (file.rfind("map-", 0) != 0 || e.path().extension() != ".json") continue;
    // The log grows over the whole loop. Starting from its present length limits the check to
    // lines written while this map loads.
    const size_t before = h.app().logLines().size();
    auto r = game::tessaloom::loadMap(h.app(), file);
    EXPECT_TRUE(r) << r.error();
    const auto& log = h.app().logLines();
    for (size_t i = before; i < log.size(); ++i)
      EXPECT_TRUE(log[i].rfind("ERROR", 0) != 0 && log[i].rfind("WARNING", 0) != 0 &&
                  log[i].rfind("image not found", 0) != 0)
          << file << ": " << log[i];
  }
}

// --- The check itself, on a small folder ---

class Check : public ::testing::Test {
 protected:
  // Builds a small resource folder with gaps left on purpose: the map names GFX/sheet.png and
  // GFX/gone.png and the atlas names skeleton2.png, and none of these is written. A change here
  // alters the problem lists expected below.
  Check() {
    // The folders come first, since an output stream does not create missing ones.
    fs::create_directories(dir_.path() / "GFX/SKELVO/ghosts");
    fs::create_directories(dir_.path() / "SFX");
    write("SFX/a.mp3", "x");
    write("GFX/glow.png", "x");
    // The property "link" is set on the layer and not on the object "ok". The first case below
    // requires it of "ok" and expects no complaint, so an object also counts the properties of its
    // layer.
    write("map-menu.json", json{{"layers",
                                 {{{"type", "objectgroup"},
                                   {"name", "ui"},
                                   {"properties", {{{"name", "link"}, {"type", "string"}, {"value", "x"}}}},
                                   {"objects",
                                    {{{"name", "ok"}, {"type", "button"}, {"properties", {{"sel", "glow"}}}},
                                     {{"name", "sel2"}, {"type", "button"}, {"properties", {{"sel", "gone"}}}}}}}}},
                                {"tilesets", {{{"firstgid", 1}, {"image", "GFX/sheet.png"}}}}}
                               .dump());
    // Attachments are looked up through a skin and a slot: hair6 belongs to the slot hair in the
    // skin yorimo.
    write("GFX/SKELVO/ghosts/skeleton.json",
          json{{"skins", {{{"name", "yorimo"}, {"attachments", {{"hair", {{"hair6", json::object()}}}}}}}},
               {"slots", {{{"name", "hair"}}}},
               {"animations", {{"idle", json::object()}}},
               {"events", {{"end", json::object()}}}}
              .dump());
    // A blank line ends a page, so the atlas has two, and the image of the second is missing.
    write("GFX/SKELVO/ghosts/skeleton.atlas",
          "\nskeleton.png\nsize: 64,64\nhead\n  rotate: false\n\nskeleton2.png\nsize: 8,8\n");
    write("GFX/SKELVO/ghosts/skeleton.png", "x");
  }
  void write(const std::string& rel, const std::string& text) { std::ofstream(dir_.path() / rel) << text; }
  // "req.json" is just the label that starts each problem. The requirements are passed in directly
  // and no such file is read.
  std::vector<std::string> run(const json& req) { return game::rescheck::check(dir_.path(), req, "req.json"); }

  // Members are built before the constructor's body runs, so the folder is there when the body
  // writes into it.
  harness::TempDir dir_{"rescheck"};
};

// Compares complete lists, so both a surplus problem and a changed order fail. For a map, the
// images it names come first, then its layers, then its objects.
TEST_F(Check, ReportsEachMissingName) {
  struct Case {
    const char* what;
    json req;
    std::vector<std::string> problems;
  };
  // Naming a map or skeleton in the requirements also checks the images it uses: "sel2" is not
  // asked for anywhere, yet its missing overlay is reported. A path that leads out of the resource
  // folder is refused as such and not reported as missing.
  const Case cases[] = {
      {"the names are there; the images the map and the atlas name are checked too",
       {{"sounds", {"SFX/a.mp3"}},
        {"maps",
         {{"map-menu.json",
           {{"layers", {"ui"}}, {"objects", {{"ok", {{"type", "button"}, {"properties", {"link", "sel"}}}}}}}}}},
        {"skeletons",
         {{"GFX/SKELVO/ghosts",
           {{"skins", {"yorimo"}},
            {"slots", {"hair"}},
            {"animations", {"idle"}},
            {"events", {"end"}},
            {"attachments", {{"hair", {"hair6"}}}}}}}}},
       {"req.json: \"GFX/sheet.png\" is missing (map-menu.json tileset image)",
        "req.json: \"GFX/gone.png\" is missing (map-menu.json overlay of \"sel2\")",
        "req.json: \"GFX/SKELVO/ghosts/skeleton2.png\" is missing (atlas page of GFX/SKELVO/ghosts)"}},
      {"files",
       {{"fonts", {"NotoSans-Bold.ttf"}}, {"images", {"../x.png"}}},
       {"req.json: \"NotoSans-Bold.ttf\" is missing",
        "req.json: \"../x.png\" is not a path inside the resource folder"}},
      {"map names",
       {{"maps",
         {{"map-menu.json",
           {{"layers", {"z2"}},
            {"objects", {{"back", json::object()}, {"ok", {{"type", "text"}, {"properties", {"goto"}}}}}}}},
          {"map-none.json", {{"objects", {"x"}}}}}}},
       {"req.json: \"GFX/sheet.png\" is missing (map-menu.json tileset image)",
        "req.json: \"GFX/gone.png\" is missing (map-menu.json overlay of \"sel2\")",
        "req.json: map-menu.json: layer \"z2\" is missing", "req.json: map-menu.json: object \"back\" is missing",
        "req.json: map-menu.json: object \"ok\" has type \"button\", not \"text\"",
        "req.json: map-menu.json: object \"ok\" has no property \"goto\"",
        "req.json: \"map-none.json\" is missing (map)"}},
      {"skeleton names",
       {{"skeletons",
         {{"GFX/SKELVO/ghosts",
           {{"skins", {"sakoni"}},
            {"animations", {"talk"}},
            {"slots", {"mouth"}},
            {"events", {"ki"}},
            {"attachments", {{"hair", {"hair1"}}}}}},
          {"GFX/SKELVO/none", json::object()}}}},
       {"req.json: \"GFX/SKELVO/ghosts/skeleton2.png\" is missing (atlas page of GFX/SKELVO/ghosts)",
        "req.json: GFX/SKELVO/ghosts: skin \"sakoni\" is missing",
        "req.json: GFX/SKELVO/ghosts: animation \"talk\" is missing",
        "req.json: GFX/SKELVO/ghosts: slot \"mouth\" is missing",
        "req.json: GFX/SKELVO/ghosts: event \"ki\" is missing",
        "req.json: GFX/SKELVO/ghosts: attachment \"hair1\" of slot \"hair\" is missing",
        "req.json: \"GFX/SKELVO/none/skeleton.json\" is missing (skeleton)",
        "req.json: \"GFX/SKELVO/none/skeleton.atlas\" is missing (skeleton)"}},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.req), c.problems) << c.what;
}

TEST(RequirementFiles, AreFoundPerModuleFolder) {
  const auto files = game::rescheck::findRequirementFiles(GAME_SOURCE_DIR);
  // findRequirementFiles gives full paths below the source folder, so the expected entry is built
  // the same way.
  EXPECT_NE(std::find(files.begin(), files.end(), fs::path(GAME_SOURCE_DIR) / "toolkit/required-resources.json"),
            files.end());
  // Each must be a valid requirements file even where the resources are not built.
  harness::TempDir empty("noresources");
  // Checks one file at a time against an empty folder. Missing names are expected there and pass,
  // and the test fails just for a problem that says "not readable".
  for (const auto& f : files)
    for (const auto& p : game::rescheck::checkFiles(empty.path(), {f}))
      EXPECT_EQ(p.find("not readable"), std::string::npos) << p;
}

}  // namespace
