// The maps of the start-up, the hub and the menus in the built resource folder: every object
// the screens look up, of the kind and with the properties they read, in the state the code
// expects to find it, and every picture they show.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tiledMap.h"

namespace {

using namespace arttest;

const std::vector<std::string> kMarkers = [] {
  auto v = numbered("b", 1, 7);
  for (auto& s : numbered("m", 1, 8)) v.push_back(s);
  for (auto& s : numbered("f", 1, 9)) v.push_back(s);
  v.push_back("er");
  v.push_back("el");
  return v;
}();

const std::vector<std::string> kHome = {"zabuton", "table", "bonsai", "portrait", "kakejiku"};
const std::vector<std::string> kNoh = {"karaori", "sugatami", "kendai", "tansu", "tana"};
const std::vector<std::string> kKabuki = {"wig", "byobu", "fan", "mirror", "costume"};
const std::vector<std::string> kBunraku = {"tana", "puppet1", "puppet2", "kendai", "shamisen"};
const std::vector<std::string> kTalk = {"text", "texten", "heropos", "heroface"};
const std::vector<std::string> kGhostTalk = {"text",      "texten",      "heropos",  "heroface",
                                             "ghosttext", "ghosttexten", "ghostpos", "ghostface"};

std::vector<Need> room(const std::vector<std::string>& pieces, const std::vector<std::string>& tatami, bool ghost) {
  return {{kMarkers, "", {}}, {pieces, "", ghost ? kGhostTalk : kTalk}, {tatami, "", {}}};
}

std::vector<Need> strip(int items, int firstTick, const std::string& select) {
  return {{{select}, "", {}},
          {numbered("item", 1, items), "", {"target"}},
          {numbered("itemprice", 1, items), "text", {"text"}},
          {numbered("itemname", 1, items), "text", {"text", "text-en"}},
          {numbered("coin", 1, items), "", {}},
          {numbered("tick", firstTick, items), "", {}}};
}

const std::vector<MapNeeds> kMaps = {
    {"map-startupscreen.json",
     {{{"bg", "nohst", "kabst", "bunst", "nohc", "kabc", "bunc", "noht", "bunt", "kabt", "mirepon", "mirelt", "zilogo"},
       "",
       {}}}},
    {"map-room1.json", room(kHome, {"tatami1", "tatami2"}, false)},
    {"map-room-noh.json", room(kNoh, {"tatami"}, true)},
    {"map-room-kabuki.json", room(kKabuki, {"tatami"}, true)},
    {"map-room-bunraku.json", room(kBunraku, {"tatami"}, true)},
    {"map-roomui.json",
     {{{"balloon", "nametag", "baltip", "topscroll", "bottomscroll", "homeon", "nohon", "kabukion", "bunrakuon"},
       "",
       {}},
      {{"lines", "name", "money", "moneyminusreg"}, "text", {}},
      {{"btnyes", "btnno", "home", "noh", "kabuki", "bunraku"}, "button", {"text"}},
      {numbered("m", 1, 15), "", {}}}},
    {"map-back3.json", {{{"back"}, "button", {"text"}}}},
    {"map-items-rm1t.json", strip(11, 5, "select1")},
    {"map-items-rm1b.json", strip(6, 1, "select2")},
    {"map-items-rmnoh.json", strip(6, 1, "select2")},
    {"map-items-rmkabuki.json", strip(6, 1, "select2")},
    {"map-items-rmbunraku.json", strip(6, 1, "select2")},
    {"map-menu-basepanel.json", {}},
    {"map-menu-main-jp.json", {{{"room", "arts", "lang", "about", "map"}, "button", {"text"}}}},
    {"map-menu-main-en.json", {{{"room", "arts", "lang", "about", "map"}, "button", {"text"}}}},
    {"map-back.json", {{{"back"}, "button", {"text"}}}},
    {"map-menu-arts.json", {{{"nohgaku", "kabuki", "bunraku"}, "button", {"text", "text-en"}}}},
    {"map-menu-modules.json", {{{"learn", "game", "show"}, "button", {"text", "text-en"}}}},
};

class HubMap : public testing::TestWithParam<MapNeeds> {};

TEST_P(HubMap, IsATiledMapOfTheScreen) {
  const Map m = load(GetParam().file);
  expectTiledMap(m, m.file.find("map-items-") != 0);  // the strips are smaller maps inside their views
}

TEST_P(HubMap, HoldsEveryObjectTheScreenLooksUp) { expectNeeds(load(GetParam().file), GetParam().needs); }

TEST_P(HubMap, ShowsOnlyPicturesThatWereBuilt) { expectBuiltPictures(load(GetParam().file)); }

INSTANTIATE_TEST_SUITE_P(Maps, HubMap, testing::ValuesIn(kMaps), mapTestName);

// --- the rooms ------------------------------------------------------------------------

struct Room {
  std::string file;
  std::vector<std::string> pieces;
  bool ghost;
};

TEST(HubRooms, MarkersAreUnseenAndExplanationsStandOnThem) {
  for (const Room& r : {Room{"map-room1.json", kHome, false}, Room{"map-room-noh.json", kNoh, true},
                        Room{"map-room-kabuki.json", kKabuki, true}, Room{"map-room-bunraku.json", kBunraku, true}}) {
    SCOPED_TRACE(r.file);
    const Map m = load(r.file);
    std::set<std::string> markers(kMarkers.begin(), kMarkers.end());
    for (const auto& name : kMarkers) {
      const Object* o = m.find(name);
      ASSERT_TRUE(o) << name;
      EXPECT_TRUE(o->hidden()) << name << " can be seen";
      EXPECT_FALSE(o->rec->contains("gid")) << name;
    }
    // the doors lie at the sides, the hero enters onto m1 and m8 and starts on f5
    EXPECT_LT(m.find("el")->cx(), m.find("m1")->cx());
    EXPECT_GT(m.find("er")->cx(), m.find("m8")->cx());
    for (const auto& o : m.objects) {
      // the hub decorates the home room: furniture with `text` must not be labelled
      EXPECT_NE(o.type(), "text") << o.name();
      EXPECT_NE(o.type(), "button") << o.name();
    }
    for (const auto& name : r.pieces) {
      const Object* o = m.find(name);
      ASSERT_TRUE(o) << name;
      EXPECT_TRUE(o->rec->contains("gid")) << name << " is no picture";
      EXPECT_FALSE(o->text("text").empty()) << name;
      EXPECT_FALSE(o->text("texten").empty()) << name;
      EXPECT_TRUE(markers.count(o->text("heropos"))) << name << ": heropos " << o->text("heropos");
      EXPECT_TRUE(std::set<std::string>({"left", "right", "front"}).count(o->text("heroface"))) << name;
      if (r.ghost) {
        EXPECT_TRUE(markers.count(o->text("ghostpos"))) << name << ": ghostpos " << o->text("ghostpos");
        EXPECT_NE(o->text("ghostpos"), o->text("heropos")) << name;
        EXPECT_FALSE(o->text("ghosttext").empty()) << name;
        EXPECT_FALSE(o->text("ghosttexten").empty()) << name;
      } else {
        EXPECT_FALSE(o->prop("ghosttext")) << name << ": no ghost takes part in the home room";
      }
    }
  }
}

// --- the shop strips ------------------------------------------------------------------

// The unlock table the hub writes on a fresh install, group by group.
const std::vector<std::string> kUpper = {"kamigacha", "dengaku",  "sushi",    "takoyaki", "yukata",   "montsuki",
                                         "karaori",   "renjishi", "sukeroku", "kurogo",   "kamishimo"};
const std::set<std::string> kCostumes = {"yukata",   "montsuki", "karaori",  "renjishi",
                                         "sukeroku", "kurogo",   "kamishimo"};
const std::set<std::string> kFoods = {"dengaku", "sushi", "takoyaki"};

int price(const Object& o) {
  std::string t = o.text("text");
  if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stoi(t);
}

TEST(HubStrips, TheUpperStripSellsTheDrawFoodsAndCostumes) {
  const Map m = load("map-items-rm1t.json");
  std::multiset<std::string> keys;
  for (int i = 1; i <= 11; ++i) {
    const std::string n = std::to_string(i);
    const Object* item = m.find("item" + n);
    ASSERT_TRUE(item);
    const std::string key = item->text("target");
    keys.insert(key);
    if (i <= 4) {
      EXPECT_TRUE(key == "kamigacha" || kFoods.count(key)) << "item" << n << " " << key;
      EXPECT_FALSE(m.find("tick" + n)) << "item" << n << " has no tick";
    } else {
      EXPECT_TRUE(kCostumes.count(key)) << "item" << n << " " << key;
      ASSERT_TRUE(m.find("tick" + n));
      EXPECT_TRUE(m.find("tick" + n)->hidden()) << "tick" << n << " starts hidden";
    }
    if (kFoods.count(key)) {
      auto heal = item->prop("healing");
      ASSERT_TRUE(heal && heal->is_number_integer()) << key;
      EXPECT_GT(heal->get<int>(), 0) << key;
      EXPECT_LE(heal->get<int>(), 15) << key;
    }
    EXPECT_GT(price(*m.find("itemprice" + n)), 0) << "itemprice" << n;
  }
  EXPECT_EQ(keys, std::multiset<std::string>(kUpper.begin(), kUpper.end()));
  EXPECT_FALSE(m.find("select1")->hidden()) << "select1 is shown at the build";
}

struct Strip {
  std::string strip, room;
  std::vector<std::string> lockable;  // the room's group of the unlock table
  std::vector<std::string> free;      // pieces in no group (tatami)
};

TEST(HubStrips, EachLowerStripSellsItsRoomsFurniture) {
  for (const Strip& s : {Strip{"map-items-rm1b.json", "map-room1.json", kHome, {"tatami1", "tatami2"}},
                         Strip{"map-items-rmnoh.json", "map-room-noh.json", kNoh, {"tatami"}},
                         Strip{"map-items-rmkabuki.json", "map-room-kabuki.json", kKabuki, {"tatami"}},
                         Strip{"map-items-rmbunraku.json", "map-room-bunraku.json", kBunraku, {"tatami"}}}) {
    SCOPED_TRACE(s.strip);
    const Map m = load(s.strip);
    std::set<std::string> pieces(s.lockable.begin(), s.lockable.end());
    pieces.insert(s.free.begin(), s.free.end());
    std::set<std::string> sold;
    for (int i = 1; i <= 6; ++i) {
      const std::string n = std::to_string(i);
      const Object* item = m.find("item" + n);
      ASSERT_TRUE(item);
      const std::string key = item->text("target");
      EXPECT_TRUE(pieces.count(key)) << "item" << n << " sells " << key << ", no piece of " << s.room;
      EXPECT_TRUE(sold.insert(key).second) << key << " is sold twice";
      EXPECT_GT(price(*m.find("itemprice" + n)), 0) << "itemprice" << n;
      EXPECT_TRUE(m.find("tick" + n)->hidden()) << "tick" << n << " starts hidden";
    }
    // every piece that a show or the start unlocks can be bought
    for (const auto& key : s.lockable) {
      EXPECT_TRUE(sold.count(key)) << key << " is never for sale";
    }
    EXPECT_TRUE(m.find("select2")->hidden()) << "select2 is hidden at rest";
  }
}

// --- the hub's controls and the menus -------------------------------------------------

TEST(HubUi, StartsAsTheHubExpects) {
  const Map m = load("map-roomui.json");
  // the build tests the balloon's alpha and does not hide it or its pointer itself
  EXPECT_TRUE(m.find("balloon")->hidden());
  EXPECT_TRUE(m.find("baltip")->hidden());
  // the build leaves these tabs as the map has them, so they must show
  for (const char* tab : {"noh", "kabuki", "bunraku"}) {
    EXPECT_FALSE(m.find(tab)->hidden()) << tab;
  }
  // tabs move above the scenes without their labels: their words are in their pictures
  for (const char* tab : {"home", "noh", "kabuki", "bunraku"}) {
    EXPECT_EQ(m.find(tab)->text("text"), "") << tab;
  }
  // the strip views lie over these boxes, which are never drawn themselves
  for (const char* box : {"topscroll", "bottomscroll"}) {
    EXPECT_TRUE(m.find(box)->hidden()) << box;
    EXPECT_FALSE(m.find(box)->rec->contains("gid")) << box;
  }
  EXPECT_LT(m.find("topscroll")->cy(), m.find("bottomscroll")->cy());
}

TEST(HubMenus, ButtonsRunTheirScreensActions) {
  // every button of these screens gets an action from its scene, which a `goto` would replace
  for (const char* file : {"map-roomui.json", "map-back3.json", "map-menu-main-jp.json", "map-menu-main-en.json",
                           "map-back.json", "map-menu-arts.json", "map-menu-modules.json"}) {
    const Map m = load(file);
    for (const auto& o : m.objects) {
      if (o.type() == "button") {
        EXPECT_FALSE(o.prop("goto")) << file << ": " << o.name();
      }
    }
  }
  // the back buttons are hidden and shown by their scenes: no label is left behind
  EXPECT_EQ(load("map-back.json").find("back")->text("text"), "");
  EXPECT_EQ(load("map-back3.json").find("back")->text("text"), "");
  // each main-menu layout is labelled in its own language
  const Map jp = load("map-menu-main-jp.json"), en = load("map-menu-main-en.json");
  for (const char* b : {"room", "arts", "about", "map"}) {
    EXPECT_NE(jp.find(b)->text("text"), en.find(b)->text("text")) << b;
    for (unsigned char c : en.find(b)->text("text")) {
      EXPECT_LT(c, 0x80) << "the English layout's " << b;
    }
  }
}

TEST(HubSplash, FiguresAndTitlesWaitOffTheScreen) {
  const Map m = load("map-startupscreen.json");
  // each figure and title starts at the x of a start mark and must not be seen there
  const std::vector<std::pair<std::string, std::string>> starts = {
      {"nohc", "nohst"}, {"kabc", "kabst"}, {"bunc", "bunst"}, {"noht", "nohst"}, {"bunt", "kabst"}, {"kabt", "bunst"}};
  for (const auto& [pic, mark] : starts) {
    const Object* o = m.find(pic);
    const double half = (*o->rec)["width"].get<double>() / 2;
    const double x = m.find(mark)->cx();
    EXPECT_TRUE(x + half <= 0 || x - half >= 750) << pic << " would show at " << mark;
    EXPECT_TRUE(o->cx() - half >= 0 && o->cx() + half <= 750) << pic << " slides to a place off the screen";
  }
  for (const char* mark : {"nohst", "kabst", "bunst"}) {
    EXPECT_TRUE(m.find(mark)->hidden()) << mark;
  }
  // the hero and the title drop in from y -300 to their map y, on the screen
  for (const char* pic : {"mirepon", "mirelt"}) {
    EXPECT_GT(m.find(pic)->cy(), 0) << pic;
    EXPECT_LT(m.find(pic)->cy(), 1334) << pic;
  }
}

}  // namespace
