// A map saved by the real Tiled editor loads with the same objects and properties as the map
// we wrote: our map goes to TMX and back to JSON through Debian's `tiled` (headless), which
// writes properties in its array form and tilesets' tiles as a list.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>

#include "tests/toolkit/ToolkitFixture.h"
#include "toolkit/tessaloom.h"

extern char** environ;

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

const char* kTiled = "/usr/bin/tiled";

/// Runs tiled with the arguments, without a shell; true when it exits with 0.
bool runTiled(const std::vector<std::string>& args) {
  std::vector<std::string> env;
  // An inherited QT_QPA_PLATFORM is dropped so that the value added below is the only one the
  // child sees. rfind from position 0 tests the start of the entry and nothing further on.
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).rfind("QT_QPA_PLATFORM=", 0) != 0) env.emplace_back(*e);
  env.emplace_back("QT_QPA_PLATFORM=offscreen");
  std::vector<char*> argv{const_cast<char*>(kTiled)};
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  // The pointers are taken only once env is complete, since a growing vector would move its
  // strings and leave earlier pointers dangling. The null added after them ends the list.
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  // The child's standard output and standard error go to /dev/null, which keeps the editor's
  // messages out of the test log.
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  // posix_spawn returns its error number rather than setting errno, and pid is meaningful only
  // when that number is 0.
  const int rc = posix_spawn(&pid, kTiled, &fa, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal has no exit code, so WIFEXITED is tested first and such an end
  // counts as failure.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// What a screen reads of a map object.
struct Seen {
  std::string type;
  float x, y, w, h, rotation, xScale, alpha;
  bool visible;
  std::map<std::string, json, std::less<>> properties;
  std::string image;
  bool operator==(const Seen&) const = default;
};

// Keyed by "layer/name", so equal names in different layers stay apart; within one layer a later
// child replaces an earlier one.
std::map<std::string, Seen> seen(const game::MapGroup& map) {
  std::map<std::string, Seen> out;
  for (const auto& layer : map.layers())
    for (const auto& c : layer->children()) {
      // Tile cells carry no name and are left out here; the test compares their number separately.
      if (c->name.empty()) continue;
      std::string image;
      if (c->kind() == pf::DisplayObject::Kind::Image) image = static_cast<const pf::Image&>(*c).source.path;
      out[layer->name + "/" + c->name] = {c->type,   c->x,     c->y,         c->width(),      c->height(), c->rotation,
                                          c->xScale, c->alpha, c->isVisible, c->properties(), image};
    }
  return out;
}

class TiledRoundTrip : public tk::AppTest {};

TEST_F(TiledRoundTrip, AMapSavedByTheEditorLoadsTheSame) {
  if (!fs::exists(kTiled)) GTEST_SKIP() << "the Tiled editor is not installed (tools/dev installs Debian's tiled)";

  const fs::path dir = app().resources().root();
  // Our form: properties as name-to-value objects, collection tiles keyed by id strings.
  json door = {{"name", "door"}, {"type", "picture"}, {"gid", 6 | 0x80000000u}, {"x", 40},        {"y", 300},
               {"width", 60},    {"height", 80},      {"rotation", 30},         {"visible", true}};
  door["properties"] = {{"heropos", "m5"}};
  json zone = {{"name", "zone"}, {"type", "area"}, {"x", 5}, {"y", 6}};
  zone["polygon"] = json::array({{{"x", 0}, {"y", 0}}, {{"x", 40}, {"y", 0}}, {{"x", 20}, {"y", 30}}});
  json objects = json::array({
      tk::rect("ok", 100, 200, 50, 20, {{"text", "はい"}, {"textsize", 30}, {"goto", "mainmenu"}}, "button"),
      tk::rect("title", 10, 10, 300, 60, {{"text", "能"}, {"truncate", 5}, {"alpha", 0.5}}, "text"),
      door,
      zone,
  });
  json ui = tk::objectLayer("ui", objects, {{"link", "data-noh1"}, {"charscaling", 0.8}, {"on", true}});
  // Four ids, one of them 0 and the last mirrored by its top bit, so three cells are drawn.
  json ground = tk::tileLayer("ground", json::array({1, 2, 0, 4u | 0x80000000u}), 2, 2);
  json original = tk::mapOf(json::array({ground, ui}), json::array({tk::sheetTileset(1), tk::collectionTileset(5)}));
  // The editor's own numbering: layer and object ids are unique, and the two "next" ids lie above
  // those in use (layers 1 and 2, objects 1 to 4).
  original["layers"][1]["id"] = 2;
  original["layers"][0]["id"] = 1;
  original["nextlayerid"] = 3;
  original["nextobjectid"] = 10;
  original["version"] = "1.8";
  original["tiledversion"] = "1.8.2";
  original["renderorder"] = "right-down";
  original["infinite"] = false;
  int id = 1;
  for (auto& o : original["layers"][1]["objects"]) o["id"] = id++;
  std::ofstream(dir / "original.json") << original.dump(2);

  // Going through TMX makes the editor parse our map and write it anew in its own forms. The
  // second export reads the file the first one made, so their order matters.
  ASSERT_TRUE(runTiled({"--export-map", "tmx", (dir / "original.json").string(), (dir / "saved.tmx").string()}));
  ASSERT_TRUE(runTiled({"--export-map", "json", (dir / "saved.tmx").string(), (dir / "map-saved.json").string()}));

  auto ours = game::tessaloom::loadMap(app(), "original.json");
  auto theirs = game::tessaloom::loadMap(app(), "map-saved.json");
  ASSERT_TRUE(ours) << ours.error();
  ASSERT_TRUE(theirs) << theirs.error();

  // The editor really wrote the other forms.
  std::ifstream in(dir / "map-saved.json");
  const json saved = json::parse(in);
  // Without these two checks the comparison could pass on two files of the same form and prove
  // nothing about the editor's.
  ASSERT_TRUE(saved["layers"][1]["properties"].is_array());
  ASSERT_TRUE(saved["tilesets"][1]["tiles"].is_array());

  const auto a = seen(*ours.value()), b = seen(*theirs.value());
  // The objects ok, title, door and zone; the fixed count keeps the loop from passing on an empty
  // map.
  ASSERT_EQ(a.size(), 4u);
  for (const auto& [name, s] : a) {
    ASSERT_TRUE(b.count(name)) << name;
    const Seen& t = b.at(name);
    EXPECT_EQ(s.type, t.type) << name;
    // Positions, sizes and angles get a small tolerance because they went through the editor's
    // text and back; scale and alpha are compared exactly.
    EXPECT_NEAR(s.x, t.x, 1e-3) << name;
    EXPECT_NEAR(s.y, t.y, 1e-3) << name;
    EXPECT_NEAR(s.w, t.w, 1e-3) << name;
    EXPECT_NEAR(s.h, t.h, 1e-3) << name;
    EXPECT_NEAR(s.rotation, t.rotation, 1e-3) << name;
    EXPECT_EQ(s.xScale, t.xScale) << name;
    EXPECT_EQ(s.alpha, t.alpha) << name;
    EXPECT_EQ(s.properties, t.properties) << name;
    EXPECT_EQ(s.image, t.image) << name;
  }
  EXPECT_EQ(ours.value()->findLayer("ground")->numChildren(), theirs.value()->findLayer("ground")->numChildren());
  EXPECT_EQ(ours.value()->findLayer("ground")->numChildren(), 3u);
}

}  // namespace
