/*
 * Writes a complete small resource folder when a Resources object is built. Objects are first
 * listed as Obj values, grouped into layers, and writeMap turns them into map JSON; writeRoom,
 * writeUi and writeStrip differ in the lists they build. The skeleton folders come from the
 * skeleton tests' writer and are then extended in place by completeFigure. Names tie the output
 * together: furniture refers to markers by name, and the parts of a strip item share a number.
 */
#include "tests/shell/hubFixture.h"

#include <fstream>
#include <vector>

#include "tests/platform/skeleton/TestFigure.h"

namespace hubfixture {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// One map object, with x and y at its centre. Members are filled by position in the lists below,
// so their order matters.
struct Obj {
  std::string name, type;
  float x, y, w, h;
  // Starts as an empty object, since a default json is null and would be written as such for
  // objects without properties.
  json props = json::object();
};

// Turns the centre into the top-left corner that the map format stores: the balloon at (375, 250),
// sized 560 by 220, is written at (95, 140).
json object(int id, const Obj& o) {
  return json{{"id", id},     {"name", o.name}, {"type", o.type}, {"x", o.x - o.w / 2}, {"y", o.y - o.h / 2},
              {"width", o.w}, {"height", o.h},  {"rotation", 0},  {"visible", true},    {"properties", o.props}};
}

void writeMap(const fs::path& dir, const std::string& file, const std::vector<std::vector<Obj>>& layers) {
  json ls = json::array();
  // Runs on across all layers, so object ids are unique in the map and the final value serves as
  // nextobjectid. Layers are numbered separately, from 1.
  int id = 1;
  for (size_t i = 0; i < layers.size(); ++i) {
    // Made an array explicitly so that a layer without objects is written as [] and not null.
    json objs = json::array();
    for (const auto& o : layers[i]) objs.push_back(object(id++, o));
    ls.push_back({{"type", "objectgroup"},
                  {"name", "layer" + std::to_string(i + 1)},
                  {"id", static_cast<int>(i) + 1},
                  {"visible", true},
                  {"opacity", 1},
                  {"x", 0},
                  {"y", 0},
                  {"objects", objs}});
  }
  // Tiles of 1 by 1 make the size in tiles equal the size in pixels, 750 by 1334.
  json map{{"type", "map"},
           {"orientation", "orthogonal"},
           {"width", 750},
           {"height", 1334},
           {"tilewidth", 1},
           {"tileheight", 1},
           {"infinite", false},
           {"tilesets", json::array()},
           {"layers", ls},
           {"nextobjectid", id},
           {"renderorder", "right-down"}};
  // The temporary stream closes at the end of the statement, so the file is complete when the
  // function returns.
  std::ofstream(dir / file) << map.dump(1);
}

// Indexed by room together with kRoomMaps: entry i here fills the map named by entry i there, so
// both must keep the same order and length.
const std::vector<std::vector<std::string>> kFurniture{
    {"zabuton", "table", "bonsai", "portrait", "kakejiku", "tatami1", "tatami2"},
    {"karaori", "tatami", "sugatami", "kendai", "tansu", "tana"},
    {"wig", "byobu", "fan", "mirror", "costume", "tatami"},
    {"tana", "puppet1", "puppet2", "kendai", "shamisen", "tatami"},
};
const char* kRoomMaps[] = {"map-room1.json", "map-room-noh.json", "map-room-kabuki.json", "map-room-bunraku.json"};

void writeRoom(const fs::path& dir, size_t room) {
  std::vector<Obj> markers, furniture;
  const json hidden{{"alpha", 0}};
  for (int i = 1; i <= 7; ++i) markers.push_back({"b" + std::to_string(i), "", 80.f * i, 500, 10, 10, hidden});
  for (int i = 1; i <= 8; ++i) markers.push_back({"m" + std::to_string(i), "", 75.f * i, 700, 10, 10, hidden});
  for (int i = 1; i <= 9; ++i) markers.push_back({"f" + std::to_string(i), "", 70.f * i, 900, 10, 10, hidden});
  markers.push_back({"er", "", 700, 800, 10, 10, hidden});
  markers.push_back({"el", "", 50, 800, 10, 10, hidden});
  // Pieces are 70 wide and 90 apart, which leaves gaps of 20; the seventh piece of the first room
  // is centred at 640, still inside the map.
  float x = 100;
  for (const auto& piece : kFurniture[room]) {
    // The position properties hold names of markers written to the same map: m2 stands at (150,
    // 700) and b3 at (240, 500). Renaming those markers would leave these references pointing at
    // nothing. The ghost faces left at a kendai and front elsewhere, so both values occur in the
    // rooms that have one.
    furniture.push_back({piece,
                         "",
                         x,
                         300,
                         70,
                         70,
                         {{"text", piece + "のせつめい"},
                          {"texten", "About the " + piece},
                          {"heropos", "m2"},
                          {"heroface", "right"},
                          {"ghosttext", "ゆうれい " + piece},
                          {"ghosttexten", "Ghost on " + piece},
                          {"ghostpos", "b3"},
                          {"ghostface", piece == "kendai" ? "left" : "front"}}});
    x += 90;
  }
  writeMap(dir, kRoomMaps[room], {furniture, markers});
}

Obj text(const std::string& name, float x, float y, const std::string& t, const std::string& en = "") {
  json p{{"text", t}, {"fsize", 20}};
  // Without an English text the key is left out altogether. It is spelled text-en here, unlike the
  // texten of the furniture.
  if (!en.empty()) p["text-en"] = en;
  return {name, "text", x, y, 120, 40, p};
}

Obj button(const std::string& name, float x, float y, const std::string& t) {
  return {name, "button", x, y, 100, 60, {{"text", t}}};
}

void writeUi(const fs::path& dir) {
  std::vector<Obj> ui{
      {"balloon", "", 375, 250, 560, 220, {{"alpha", 0}}},
      text("lines", 375, 250, " "),
      {"nametag", "", 200, 140, 160, 40},
      text("name", 200, 140, " "),
      {"baltip", "", 375, 370, 30, 30, {{"alpha", 0}}},
      button("btnyes", 250, 420, "はい"),
      button("btnno", 500, 420, "いいえ"),
      text("money", 620, 40, "0"),
      text("moneyminusreg", 620, 80, " "),
      {"topscroll", "", 375, 1130, 600, 100},
      {"bottomscroll", "", 375, 1250, 600, 100},
  };
  for (int i = 1; i <= 15; ++i) ui.push_back({"m" + std::to_string(i), "", 20.f * i, 40, 16, 16});
  const char* tabs[] = {"home", "noh", "kabuki", "bunraku"};
  // Each tab gets two buttons in the same place, such as home and homeon, centred at x 130, 280,
  // 430 and 580.
  for (int i = 0; i < 4; ++i) {
    ui.push_back(button(tabs[i], 130.f + 150 * i, 1030, tabs[i]));
    ui.push_back(button(std::string(tabs[i]) + "on", 130.f + 150 * i, 1030, tabs[i]));
  }
  writeMap(dir, "map-roomui.json", {ui});
}

const std::vector<std::string> kUpper{"kamigacha", "dengaku",  "sushi",    "takoyaki", "yukata",   "montsuki",
                                      "karaori",   "renjishi", "sukeroku", "kurogo",   "kamishimo"};

// Lays out one item per key, 42 apart, starting at the selection frame's own position. Numbers in
// names count from 1, and items from number firstTick on also get a tick; a firstTick of 1 gives
// every item one.
void writeStrip(const fs::path& dir, const std::string& file, const std::string& select,
                const std::vector<std::string>& keys, size_t firstTick) {
  // Like a real strip, the shelf behind the items reaches past the view's right edge, so
  // that the strip scrolls.
  std::vector<Obj> items{{"shelf", "", 450, 40, 900, 80}, {select, "", 20, 40, 50, 50}};
  for (size_t i = 0; i < keys.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    const float x = 20 + 42.f * static_cast<float>(i);
    json p{{"target", keys[i]}};
    // The same three keys that priceOf prices at 20; a new food key has to be added in both
    // places.
    if (keys[i] == "dengaku" || keys[i] == "sushi" || keys[i] == "takoyaki") p["healing"] = 3;
    items.push_back({"item" + n, "", x, 40, 36, 36, p});
    items.push_back(text("itemprice" + n, x, 70, std::to_string(priceOf(keys[i]))));
    items.push_back(text("itemname" + n, x, 10, keys[i] + "jp", keys[i] + "en"));
    items.push_back({"coin" + n, "", x - 12, 70, 8, 8});
    if (i + 1 >= firstTick) items.push_back({"tick" + n, "", x + 12, 25, 8, 8});
  }
  writeMap(dir, file, {items});
}

// The figure with what the hub asks of the hero: the hair styles hair1..hair9 and the
// hungry and sitting animations (copies of its own), so no alert box covers the screen.
void completeFigure(const fs::path& file) {
  // Ordered JSON keeps the keys in the order they had in the file. The reading stream is gone
  // after this statement, so the same file can be rewritten below.
  nlohmann::ordered_json j = nlohmann::ordered_json::parse(std::ifstream(file));
  for (auto& skin : j["skins"]) {
    if (skin["name"] != "default") continue;
    auto& hair = skin["attachments"]["hair"];
    // A copy and not a reference, because adding keys to an ordered object can move its elements.
    const auto base = hair["hair1"];
    for (int i = 3; i <= 9; ++i) {
      auto a = base;
      // Points each copy at the image of hair1, whatever its own key is.
      a["path"] = "hair1";
      hair["hair" + std::to_string(i)] = a;
    }
  }
  auto& anims = j["animations"];
  for (const char* a : {"sitting", "hungrywalk", "hungryidle", "hungrysitting"}) anims[a] = anims["idle"];
  std::ofstream(file) << j.dump(1);
}

}  // namespace

// The strips write this value into their price labels, so tests can work out the expected price
// from the key. Keys not named here, furniture included, cost 100.
int priceOf(const std::string& key) {
  if (key == "kamigacha") return 50;
  if (key == "dengaku" || key == "sushi" || key == "takoyaki") return 20;
  if (key == "yukata") return 0;
  return 100;
}

Resources::Resources() {
  const fs::path d = dir_.path();
  std::error_code ec;
  // The overload with an error code does not throw, so the constructor goes on even when the link
  // cannot be made.
  fs::create_symlink("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", d / "NotoSans-Bold.ttf", ec);
  for (size_t r = 0; r < 4; ++r) writeRoom(d, r);
  writeUi(d);
  writeMap(d, "map-back3.json", {{button("back", 60, 1300, "もどる")}});
  writeMap(d, "map-menu-basepanel.json", {{{"panel", "", 375, 667, 750, 1334}}});
  // With 5 as the first tick, the gacha and the three foods have none and ticks start at yukata,
  // the fifth key.
  writeStrip(d, "map-items-rm1t.json", "select1", kUpper, 5);
  writeStrip(d, "map-items-rm1b.json", "select2", {"zabuton", "table", "bonsai", "portrait", "kakejiku", "tatami1"}, 1);
  writeStrip(d, "map-items-rmnoh.json", "select2", {"karaori", "sugatami", "kendai", "tansu", "tana", "tatami"}, 1);
  writeStrip(d, "map-items-rmkabuki.json", "select2", {"wig", "byobu", "fan", "mirror", "costume", "tatami"}, 1);
  writeStrip(d, "map-items-rmbunraku.json", "select2", {"tana", "puppet1", "puppet2", "kendai", "shamisen", "tatami"},
             1);
  for (const char* f : {"char-f", "char-l", "char-r", "ghosts"}) {
    skeleton_fixture::FigureOptions o;
    o.folder = std::string("GFX/SKELVO/") + f;
    // Must come before completeFigure, which reads the skeleton.json written here and extends it.
    skeleton_fixture::writeFigure(d, o);
    completeFigure(d / o.folder / "skeleton.json");
  }
}

}  // namespace hubfixture
