// The maps of the about screen and the venue map in the built resource folder: every object
// and layer the two screens look up, of the kind and with the properties they read; every
// venue with its texts in both languages and links that a browser can open; pins and place
// names inside the big map, which is large enough for any window; the sheet and the panel out
// of sight until they slide up.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tiledMap.h"

namespace {

using namespace arttest;

// The tallest window (a 21:9 phone) and the widest (a 4:3 tablet), in content units, and the
// tallest common phone (20:9), on which everything on the big map must be reachable.
constexpr double kWindowH = 1750;
constexpr double kWindowW = 1000;
constexpr double kTallPhoneH = 1667;
constexpr double kContentH = 1334;

double top(const Object& o) { return o.cy() - o.h() / 2; }
double left(const Object& o) { return o.cx() - o.w() / 2; }

const std::vector<MapNeeds> kMaps = {
    {"map-about.json",
     {{{"back"}, "button", {"text"}},
      {{"howto", "intro"}, "button", {"text", "texten"}},
      {numbered("ttl", 1, 7), "text", {"text", "texten"}},
      {numbered("desc", 1, 7), "text", {"text", "texten"}}}},
    {"map-map-main.json",
     {{{"nohb", "nohs", "kabukib", "kabukis", "bunrakub", "bunrakus", "showlist", "filter", "hide"},
       "button",
       {"text"}},
      {{"tnohb", "tkabukib", "tbunrakub"}, "text", {"text", "texten"}},
      {{"tnohs", "tkabukis", "tbunrakus"}, "text", {"text"}},
      {{"panel"}, "", {}}}},
    {"map-map-info.json", {{{"hide"}, "button", {"text"}}, {{"title", "info", "address", "link"}, "text", {"text"}}}},
    {"map-back2.json", {{{"back"}, "button", {"text"}}}},
    {"map-map-bigmap.json", {}},
};

class VenueMap : public testing::TestWithParam<MapNeeds> {};

TEST_P(VenueMap, IsATiledMap) { expectTiledMap(load(GetParam().file), GetParam().file != "map-map-bigmap.json"); }

TEST_P(VenueMap, HoldsEveryObjectTheScreenLooksUp) { expectNeeds(load(GetParam().file), GetParam().needs); }

TEST_P(VenueMap, ShowsOnlyPicturesThatWereBuilt) { expectBuiltPictures(load(GetParam().file)); }

TEST_P(VenueMap, LabelsHaveTheirTextAndButtonsTheScreensActions) {
  const Map m = load(GetParam().file);
  for (const auto& o : m.objects) {
    // the plugins show "no text entered..." for a button or text object without `text`
    if (o.type() == "button" || o.type() == "text") {
      EXPECT_TRUE(o.prop("text")) << m.file << ": " << o.name();
    }
    // a button with `goto` would change scene instead of running the screen's action
    EXPECT_FALSE(o.prop("goto")) << m.file << ": " << o.name();
  }
}

INSTANTIATE_TEST_SUITE_P(Maps, VenueMap, testing::ValuesIn(kMaps), mapTestName);

TEST(VenueList, HasItsLayersAndStartsOnTheList) {
  const Map m = load("map-map-main.json");
  for (const char* layer : {"info", "list", "filter"}) EXPECT_TRUE(m.hasLayer(layer)) << layer;
  for (const auto& layer : m.data["layers"]) {
    // the legend is shown only on request; the list and its hint are there from the start
    EXPECT_EQ(layer.value("visible", true), layer.value("name", "") != "filter") << layer.value("name", "");
  }
}

TEST(VenueList, TheSheetAndThePanelAreOutOfSightWhenDown) {
  // the screen draws the sheet 900 and the panel 1200 below their places in the map
  const double windowBottom = kContentH / 2 + kWindowH / 2;
  for (const Object& o : load("map-map-info.json").objects) {
    EXPECT_GE(top(o) + 900, windowBottom) << "map-map-info.json: \"" << o.name() << "\" peeks out";
  }
  const std::set<std::string> panelObjects = {"panel", "filter", "hide"}, panelLayers = {"info", "list", "filter"};
  for (const Object& o : load("map-map-main.json").objects) {
    if (panelObjects.count(o.name()) || panelLayers.count(o.layerName())) {
      EXPECT_GE(top(o) + 1200, windowBottom) << "map-map-main.json: \"" << o.name() << "\" peeks out";
    }
  }
}

// --- the venues ---------------------------------------------------------------------------

const std::vector<std::string> kPrefixes = {"nb", "kb", "bb"};
const std::vector<std::string> kVenueProps = {"namejp", "nameen", "descjp", "descen",
                                              "addrjp", "addren", "gmaps",  "link"};

// Markers or labels as the screen collects them: from 1 up to the first number missing.
std::vector<const Object*> collected(const Map& m, const std::string& prefix) {
  std::vector<const Object*> out;
  for (int i = 1; const Object* o = m.find(prefix + std::to_string(i)); ++i) out.push_back(o);
  return out;
}

bool hasJapanese(const std::string& s) {
  // every kana and CJK ideograph is encoded in UTF-8 from a lead byte of 0xE3 to 0xE9
  return std::any_of(s.begin(), s.end(), [](char c) {
    auto b = static_cast<unsigned char>(c);
    return b >= 0xE3 && b <= 0xE9;
  });
}

// A plain https address: the scheme, a host with a dot, and only printable ASCII (anything else
// percent-encoded), so that the system browser opens it as it stands.
bool plainHttps(const std::string& url) {
  const std::string scheme = "https://";
  if (url.rfind(scheme, 0) != 0) return false;
  for (char c : url) {
    auto b = static_cast<unsigned char>(c);
    if (b <= 0x20 || b >= 0x7F || c == '"' || c == '<' || c == '>' || c == '\\') return false;
  }
  const std::string host = url.substr(scheme.size(), url.find('/', scheme.size()) - scheme.size());
  return host.find('.') != std::string::npos && host.front() != '.' && host.back() != '.';
}

TEST(Venues, NoVenueOrNameIsLostToAGapInItsNumbers) {
  const Map m = load("map-map-bigmap.json");
  std::map<std::string, size_t> numberedObjects;
  for (const Object& o : m.objects) {
    const std::string name = o.name();
    const auto digits = name.find_first_of("0123456789");
    if (digits != std::string::npos && digits > 0 && name.find_first_not_of("0123456789", digits) == std::string::npos)
      ++numberedObjects[name.substr(0, digits)];
  }
  for (const std::string prefix : {"nb", "kb", "bb", "label"}) {
    EXPECT_EQ(collected(m, prefix).size(), numberedObjects[prefix]) << prefix;
  }
}

TEST(Venues, EveryVenueHasItsTextsInBothLanguagesAndLinks) {
  const Map m = load("map-map-bigmap.json");
  std::set<std::string> places;
  for (const auto& prefix : kPrefixes) {
    const auto venues = collected(m, prefix);
    EXPECT_FALSE(venues.empty()) << "no venue \"" << prefix << "1\"";
    for (const Object* o : venues) {
      const std::string name = o->name();
      // the properties must be the marker's own, not its layer's, or all venues would share them
      for (const auto& key : kVenueProps) {
        ASSERT_TRUE(o->rec->contains("properties") && (*o->rec)["properties"].contains(key))
            << name << " lacks " << key;
        EXPECT_FALSE(o->text(key).empty()) << name << ": " << key;
      }
      for (const char* jp : {"namejp", "descjp", "addrjp"}) EXPECT_TRUE(hasJapanese(o->text(jp))) << name << ": " << jp;
      for (const char* en : {"nameen", "descen", "addren"})
        EXPECT_FALSE(hasJapanese(o->text(en))) << name << ": " << en;
      for (const char* url : {"gmaps", "link"}) EXPECT_TRUE(plainHttps(o->text(url))) << name << ": " << o->text(url);
      EXPECT_NE(o->text("gmaps").find("query="), std::string::npos) << name << ": the map service gets no search";
      EXPECT_TRUE(places.insert(o->text("gmaps")).second) << name << " shares its map link with another venue";
      // markers take taps themselves: a button or text type would give them a plugin's label
      EXPECT_NE(o->type(), "button") << name;
      EXPECT_NE(o->type(), "text") << name;
    }
  }
}

TEST(Venues, PlaceNamesHaveBothLanguages) {
  const Map m = load("map-map-bigmap.json");
  const auto names = collected(m, "label");
  EXPECT_FALSE(names.empty());
  for (const Object* o : names) {
    EXPECT_EQ(o->type(), "text") << o->name();
    EXPECT_TRUE(hasJapanese(o->text("text"))) << o->name();
    EXPECT_FALSE(o->text("texten").empty()) << o->name();
    EXPECT_FALSE(hasJapanese(o->text("texten"))) << o->name();
  }
}

TEST(Venues, PinsAndNamesLieInsideTheBigMap) {
  const Map m = load("map-map-bigmap.json");
  ASSERT_FALSE(m.objects.empty());
  const double w = m.data["width"].get<double>() * m.data["tilewidth"].get<double>();
  const double h = m.data["height"].get<double>() * m.data["tileheight"].get<double>();
  // dragged to its edges, the map still covers the whole window of any device
  EXPECT_GE(w, kWindowW);
  EXPECT_GE(h, kWindowH);
  // every object lies on the map, so the centre of its contents is the centre of the map
  for (const Object& o : m.objects) {
    EXPECT_GE(left(o), 0) << o.name();
    EXPECT_GE(top(o), 0) << o.name();
    EXPECT_LE(left(o) + o.w(), w) << o.name();
    EXPECT_LE(top(o) + o.h(), h) << o.name();
  }
  // Pins and names stay clear of the bands that the bars cover when the map is dragged to its
  // top or bottom edge, which then lies on the edge of a tall phone's window.
  const Map back = load("map-back2.json"), controls = load("map-map-main.json");
  const Object* topBar = back.find("bar");
  const Object* bottomBar = controls.find("bar");
  ASSERT_TRUE(topBar && bottomBar);
  const double beyond = (kTallPhoneH - kContentH) / 2;
  const double topBand = beyond + top(*topBar) + topBar->h();
  const double bottomBand = beyond + kContentH - top(*bottomBar);
  std::vector<const Object*> shown = collected(m, "label");
  for (const auto& prefix : kPrefixes)
    for (const Object* o : collected(m, prefix)) shown.push_back(o);
  for (const Object* o : shown) {
    EXPECT_GE(top(*o), topBand) << o->name();
    EXPECT_LE(top(*o) + o->h(), h - bottomBand) << o->name();
  }
}

}  // namespace
