// The maps of the lesson and quiz stages, their controls, the chapter lists and the results
// screens in the built resource folder, and the props the lessons cast: every object the
// scenes look up, of the kind they expect; markers in the stages' order where a camera can
// show them, in layers that give the depth; the curtains, frames and spectators where the
// scenes' moves need them; the props' skeletons with the animations and pictures the scripts
// name.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "skeletonFolder.h"
#include "tiledMap.h"

namespace {

using namespace arttest;

// What the cameras can show of a stage map (its x shows at x + 400, x, x - 400), with the
// bleed of a 4:3 window at both sides.
constexpr double kViewX0 = -530, kViewX1 = 1280;
constexpr double kCentreX = 375, kCentreY = 667;

std::vector<std::string> rows(const std::string& letters, int from, int to) {
  std::vector<std::string> out;
  for (char r : letters)
    for (auto& n : numbered(std::string(1, r), from, to)) out.push_back(n);
  return out;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Stage {
  std::string file;
  std::vector<std::string> markers;  // in the order the scene collects them
  std::string start;
  bool curtain, quiz;
};

void PrintTo(const Stage& s, std::ostream* os) { *os << s.file; }

const std::vector<Stage> kStages = {
    {"map-nohstage.json", rows("zhabc", 1, 6) + numbered("x", 1, 4) + numbered("d", 1, 5) + numbered("f", 1, 5), "h1",
     false, false},
    {"map-kabukistage.json", rows("zabcd", 1, 7) + std::vector<std::string>{"f1", "f2"}, "d1", true, false},
    {"map-bunrakustage.json", rows("zabc", 1, 7), "c1", true, false},
    {"map-nohstageqa.json", rows("zhabc", 1, 6) + numbered("x", 1, 4) + numbered("d", 1, 5), "h1", false, true},
    {"map-kabukistageqa.json", rows("zabcd", 1, 7), "d1", false, true},
    {"map-bunrakustageqa.json", rows("zabc", 1, 7), "c1", false, true},
};

struct Box {
  double x0, y0, x1, y1;
};

Box boxOf(const Object& o) { return {o.cx() - o.w() / 2, o.cy() - o.h() / 2, o.cx() + o.w() / 2, o.cy() + o.h() / 2}; }

int layerIndex(const Map& m, const Object& o) {
  int i = 0;
  for (const auto& layer : m.data["layers"]) {
    if (&layer == o.layer) return i;
    ++i;
  }
  return -1;
}

class Stages : public ::testing::TestWithParam<Stage> {};

TEST_P(Stages, HoldEveryMarkerWhereACameraShowsItAtItsOwnPlace) {
  const Stage& s = GetParam();
  const Map m = load(s.file);
  expectTiledMap(m, true);
  expectBuiltPictures(m);
  expectNeeds(m, {{s.markers, "", {"charscaling"}}});
  std::set<std::pair<long, long>> places;
  for (const auto& name : s.markers) {
    const Object* o = m.find(name);
    ASSERT_NE(o, nullptr) << name;
    // the scene hides it and reads only its place, scale and layer
    EXPECT_TRUE(o->hidden() || !o->picture()) << name << " is a picture";
    EXPECT_GT(o->prop("charscaling")->get<double>(), 0.5) << name;
    EXPECT_TRUE(kViewX0 < o->cx() && o->cx() < kViewX1 && 0 < o->cy() && o->cy() < 1334)
        << name << " at " << o->cx() << ", " << o->cy() << " lies where no camera shows it";
    EXPECT_TRUE(places.insert({std::lround(o->cx()), std::lround(o->cy())}).second) << name << " shares its place";
  }
  // every character starts at the start marker, in the layer of the second one collected
  EXPECT_NE(m.find(s.start), nullptr);
  EXPECT_EQ(s.markers[1], "z2");
}

TEST_P(Stages, PutTheirRowsInLayersFromTheBackToTheFront) {
  // A character sent to a marker joins the marker's layer: a layer further back must hold
  // the markers further back, or a character would stand in front of one nearer the seats.
  const Map m = load(GetParam().file);
  std::map<int, std::pair<double, int>> sums;  // layer -> sum of feet y, count
  for (const auto& name : GetParam().markers) {
    const Object* o = m.find(name);
    ASSERT_NE(o, nullptr) << name;
    auto& [sum, n] = sums[layerIndex(m, *o)];
    sum += o->cy();
    ++n;
  }
  ASSERT_GE(sums.size(), 4u) << "the markers give no depth";
  double last = -1e9;
  for (const auto& [layer, v] : sums) {
    const double mean = v.first / v.second;
    EXPECT_GT(mean, last) << GetParam().file << ": layer " << layer << " lies in front of the next one";
    last = mean;
  }
}

TEST_P(Stages, KeepTheirContentBoxCentredWhateverMovesInside) {
  // The scene anchors the map at the centre of its content box; the invisible "frame" fixes
  // that box, so neither the curtain's way nor the spectators' walk out moves the stage.
  const Stage& s = GetParam();
  const Map m = load(s.file);
  const Object* frame = m.find("frame");
  ASSERT_NE(frame, nullptr);
  const Box f = boxOf(*frame);
  EXPECT_NEAR((f.x0 + f.x1) / 2, kCentreX, 1e-6);
  EXPECT_NEAR((f.y0 + f.y1) / 2, kCentreY, 1e-6);
  for (const auto& o : m.objects) {
    if (!o.rec->value("visible", true)) continue;
    const Box b = boxOf(o);
    EXPECT_TRUE(b.x0 >= f.x0 && b.x1 <= f.x1 && b.y0 >= f.y0 && b.y1 <= f.y1)
        << o.name() << " reaches out of the frame";
  }
  const Object* back = m.find("stage");
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(boxOf(*back).x0 <= kViewX0 && boxOf(*back).x1 >= kViewX1) << "the backdrop leaves part of a view empty";
  const Object* maku = m.find("maku");
  if (!s.curtain) {
    EXPECT_EQ(maku, nullptr) << "no scene works a curtain here";
    return;
  }
  ASSERT_NE(maku, nullptr);
  ASSERT_TRUE(maku->picture());
  // closed where makuClose puts it (x 0, xScale 1): over every x a camera shows
  EXPECT_EQ(maku->cx(), 0);
  EXPECT_TRUE(boxOf(*maku).x0 <= kViewX0 && boxOf(*maku).x1 >= kViewX1);
  // open where makuOpen puts it (x 2000, xScale 0.5): beyond the right edge of every view
  const double half = maku->w() / 2;
  EXPECT_GT(2000 - half * 0.5, kViewX1);
  EXPECT_GE(2000 + half * 0.5, f.x0);
  EXPECT_LE(2000 + half * 0.5, f.x1);
  EXPECT_GE(-half, f.x0);
}

TEST_P(Stages, SeatTheSpectatorsOnTheirHomes) {
  const Stage& s = GetParam();
  const Map m = load(s.file);
  const std::map<std::string, std::pair<double, double>> homes = {
      {"al", {161.5, 905.5}}, {"am", {387, 887.5}}, {"ar", {612, 907.5}}};
  for (const auto& [name, home] : homes) {
    const Object* o = m.find(name);
    if (!s.quiz) {
      EXPECT_EQ(o, nullptr) << name;
      continue;
    }
    ASSERT_NE(o, nullptr) << name;
    EXPECT_TRUE(o->picture()) << name;
    EXPECT_EQ(o->cx(), home.first) << name;
    EXPECT_EQ(o->cy(), home.second) << name;
    // leaving, it walks to x -1200 inside the map
    EXPECT_GE(-1200 - o->w() / 2, boxOf(*m.find("frame")).x0) << name;
  }
}

std::string stageName(const testing::TestParamInfo<Stage>& p) {
  std::string n = p.param.file.substr(4, p.param.file.size() - 9);
  return n;
}

INSTANTIATE_TEST_SUITE_P(Stage, Stages, ::testing::ValuesIn(kStages), stageName);

// --- the controls, the lists and the results --------------------------------------------

const std::vector<MapNeeds> kScreens = {
    {"map-stageui.json",
     {{{"balloon", "point", "nametag"}, "", {}},
      {{"lines", "name"}, "text", {}},
      {{"touchreg"}, "", {}},
      {{"back"}, "button", {"text"}}}},
    {"map-introui.json",
     {{{"balloon", "point", "nametag"}, "", {}},
      {{"lines", "name"}, "text", {}},
      {{"touchreg"}, "", {}},
      {{"start"}, "button", {"text"}}}},
    {"map-stageuiqa.json",
     {{{"balloon", "point"}, "", {}}, {{"lines"}, "text", {}}, {{"a1", "a2", "a3", "back"}, "button", {"text"}}}},
    {"map-res-les.json",
     {{{"title", "itemname"}, "text", {}},
      {{"iteminfo"}, "text", {"text", "texten"}},
      {{"itemreg"}, "", {}},
      {{"ok"}, "button", {"text"}}}},
    {"map-res-quiz.json",
     {{{"body", "money", "itemname"}, "text", {}},
      {{"iteminfo"}, "text", {"text", "texten"}},
      {{"ponpos", "ghostpos", "itemreg"}, "", {}},
      {{"ok"}, "button", {"text"}}}},
};

class Screens : public ::testing::TestWithParam<MapNeeds> {};

TEST_P(Screens, HoldWhatTheirScenesLookUp) {
  const Map m = load(GetParam().file);
  expectTiledMap(m, true);
  expectNeeds(m, GetParam().needs);
  expectBuiltPictures(m);
  // every button here runs the scene's own action: a `goto` would change scene instead
  for (const auto& o : m.objects) {
    if (o.type() == "button") {
      EXPECT_FALSE(o.prop("goto")) << o.name();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Stage, Screens, ::testing::ValuesIn(kScreens), mapTestName);

TEST(StageControls, PlaceTheTapAreaOverTheWholeScreenBehindTheButtons) {
  for (const char* file : {"map-stageui.json", "map-introui.json"}) {
    const Map m = load(file);
    const Object* touch = m.find("touchreg");
    ASSERT_NE(touch, nullptr) << file;
    EXPECT_TRUE(touch->hidden()) << file << ": the tap area is invisible";
    const Box b = boxOf(*touch);
    EXPECT_TRUE(b.x0 <= 0 && b.y0 <= 0 && b.x1 >= 750 && b.y1 >= 1334) << file;
    const char* button = std::string(file) == "map-stageui.json" ? "back" : "start";
    EXPECT_LT(layerIndex(m, *touch), layerIndex(m, *m.find(button))) << file << ": the tap area covers the button";
  }
  // the quiz is moved on by its answers alone
  const Map qa = load("map-stageuiqa.json");
  EXPECT_EQ(qa.find("touchreg"), nullptr);
  EXPECT_EQ(qa.find("nametag"), nullptr);
  // the answers sit where the engine slides them in, top to bottom, over one column
  const Object* a2 = qa.find("a2");
  ASSERT_NE(a2, nullptr);
  EXPECT_EQ(qa.find("a1")->cy(), 967);
  EXPECT_EQ(a2->cy(), 1112);
  EXPECT_EQ(qa.find("a3")->cy(), 1257);
}

struct List {
  std::string file, art;
};

void PrintTo(const List& l, std::ostream* os) { *os << l.file; }

class Lists : public ::testing::TestWithParam<List> {};

TEST_P(Lists, LinkEachChapterToItsScriptInBothLanguages) {
  const Map m = load(GetParam().file);
  expectTiledMap(m, false);
  expectBuiltPictures(m);
  expectNeeds(m, {{numbered("ch", 1, 5), "button", {"link", "text", "text-en"}}, {numbered("cb", 1, 5), "", {}}});
  for (int i = 1; i <= 5; ++i) {
    const Object* ch = m.find("ch" + std::to_string(i));
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->text("link"), "data-" + GetParam().art + std::to_string(i));
    EXPECT_FALSE(ch->text("text").empty());
    EXPECT_FALSE(ch->text("text-en").empty());
    EXPECT_FALSE(ch->prop("goto")) << "the list opens the chapter itself";
  }
  // entries run down the list, each with its tick beside it; all lie inside the 750 wide view
  for (int i = 2; i <= 5; ++i)
    EXPECT_GT(m.find("ch" + std::to_string(i))->cy(), m.find("ch" + std::to_string(i - 1))->cy());
  for (const auto& o : m.objects) EXPECT_TRUE(boxOf(o).x0 >= 0 && boxOf(o).x1 <= 750) << o.name();
}

INSTANTIATE_TEST_SUITE_P(Stage, Lists,
                         ::testing::Values(List{"map-menu-noh.json", "noh"}, List{"map-menu-kabuki.json", "kabuki"},
                                           List{"map-menu-bunraku.json", "bunraku"}),
                         [](const testing::TestParamInfo<List>& p) { return p.param.art; });

TEST(StagePictures, TheMarksAndEveryRewardPictureTheResultsBuild) {
  std::vector<std::string> files = {"GFX/maru.png", "GFX/batsu.png"};
  for (const char* w : {"dengaku", "montsuki", "karaori", "kamigacha", "sukeroku", "renjishi", "sukerokuc", "takoyaki",
                        "kurogo", "kamishimo"})
    files.push_back(std::string("GFX/rm-item-") + w + ".png");
  for (const char* k : {"karaori", "sugatami", "kendai", "tansu", "tana"})
    files.push_back(std::string("GFX/rmn-item-") + k + ".png");
  for (const char* w : {"shibaraku", "kesho", "wig", "kocho", "fan"})
    files.push_back(std::string("GFX/rmk-item-") + w + ".png");
  for (const char* w : {"kendai", "kuwari", "reganzo", "tana", "shamisen"})
    files.push_back(std::string("GFX/rmb-item-") + w + ".png");
  for (const auto& f : files) EXPECT_TRUE(fs::exists(kRes / f)) << f;
}

// --- the props ------------------------------------------------------------------------------

// The pictures the lesson scripts put on the easel.
std::set<std::string> easelPictures() {
  std::set<std::string> out;
  for (const auto& entry : fs::directory_iterator(fs::path(GAME_SOURCE_DIR) / "lessons/scripts")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded()) continue;
    for (const char* section : {"normalFrames", "quizFrames"}) {
      if (!doc.contains(section)) continue;
      for (const char* list : {"lf", "qf"})
        if (doc[section].contains(list))
          for (const auto& r : doc[section][list])
            if (r.value("hero", "") == "easel" && r.value("slot", "") == "image" && r.contains("item"))
              out.insert(r["item"].get<std::string>());
    }
  }
  return out;
}

std::set<std::string> attachmentsOf(const Folder& f, const std::string& slotName) {
  std::set<std::string> out;
  const int slot = f.data().findSlot(slotName);
  if (slot < 0) return out;
  for (const auto& skin : f.data().skins)
    for (const auto& [key, index] : skin.attachments)
      if (static_cast<int>(key >> 32) == slot) out.insert(f.data().attachments[index].name);
  return out;
}

TEST(Props, TheEaselShowsEveryPictureOfTheScriptsAndNoneWhenEmpty) {
  Folder f("easel");
  ASSERT_TRUE(f.error().empty()) << f.error();
  for (const char* a : {"idle", "off"}) EXPECT_NE(f.animation(a), nullptr) << a;
  const auto images = attachmentsOf(f, "image");
  EXPECT_TRUE(images.count("empty"));
  for (const auto& p : easelPictures()) EXPECT_TRUE(images.count(p)) << "the easel has no picture " << p;
  // one picture for each drawing in art/easel/, named by its file
  for (const auto& entry : fs::directory_iterator(fs::path(GAME_SOURCE_DIR) / "art/easel")) {
    if (entry.path().extension() == ".svg") {
      EXPECT_TRUE(images.count(entry.path().stem().string())) << entry.path();
    }
  }
  // the board shows the picture up: no animation keys the slot, so a picture stays while
  // the easel changes animation
  const int image = f.data().findSlot("image");
  for (const auto& a : f.data().animations)
    for (const auto& tl : a.attachments) EXPECT_NE(tl.slot, image) << a.name << " keys the picture";
}

TEST(Props, TheDollStandStandsAndLightsUp) {
  Folder f("hina");
  ASSERT_TRUE(f.error().empty()) << f.error();
  for (const char* a : {"idle", "on"}) EXPECT_NE(f.animation(a), nullptr) << a;
}

TEST(Props, StandAsTallAsTheCastAndFireNoReservedEvent) {
  for (const char* folder : {"easel", "hina"}) {
    Folder f(folder);
    ASSERT_TRUE(f.error().empty()) << f.error();
    for (const auto& a : f.data().animations) {
      for (const auto& k : a.events) {
        const std::string& name = f.data().events[k.event].name;
        EXPECT_TRUE(name != "end" && name != "ki" && name != "tsu") << folder << " " << a.name << " fires " << name;
      }
      EXPECT_GT(a.duration, 0) << folder << " " << a.name << " has no length to loop over";
    }
    // between the height of the hero (about 262) and half again: they stand among him
    const double h = f.data().height;
    EXPECT_GT(h, 200) << folder;
    EXPECT_LT(h, 450) << folder;
  }
}

}  // namespace
