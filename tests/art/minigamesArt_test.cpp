// The maps, pictures and sounds of the shamisen game, the mask names game and the two assembly
// games in the built resource folder: every object the screens look up, of the kind and with
// the properties they read, in the state the code expects; the masks' names; the face parts
// that must stack into one face; and the nine shamisen notes at their own pitches.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "tiledMap.h"

namespace {

using namespace arttest;

// Checks the resource folder as data, without running a game: maps are loaded afresh in each test
// and searched by object name, and sounds are decoded by sox and measured. One table of maps and
// required objects drives the parameterised checks that several screens share, while the later
// tests look at geometry, hidden state and names within single maps. The shamisen's zone names
// link two halves of the file, since each names a touch area in the map and also the MP3 measured
// for it. An object is looked up and asserted before its geometry is compared, so a missing one
// stops that test with its name instead of dereferencing null.
const std::vector<std::string> kZones = {"r1g1", "r1g2", "r1g3", "r2g1", "r2g2", "r2g3", "r3g1", "r3g2", "r3g3"};

// The title and description need both "text" and "texten", but the names in `more` need only
// "text". An empty `more` adds no entry, so no need with an empty name list is made.
std::vector<Need> startScreen(const std::string& description, std::vector<std::string> more = {}) {
  std::vector<Need> v = {{{"title", description}, "text", {"text", "texten"}}, {{"start", "back"}, "button", {"text"}}};
  if (!more.empty()) v.push_back({more, "text", {"text"}});
  return v;
}

// Makes one need per letter, covering variants 1 to n inclusive: "nmeb" with 12 gives four needs
// of twelve names each. The kind and the property list stay empty, because the names on some of
// these parts are checked by FaceParts instead.
std::vector<Need> faceParts(const std::string& letters, int n) {
  std::vector<Need> v;
  for (char c : letters) v.push_back({numbered(std::string(1, c), 1, n), "", {}});
  return v;
}

// Each letter adds a left and a right button beside "back" and "ok". For "meb" the single need
// lists eight names: back, ok, ml, mr, el, er, bl and br.
std::vector<Need> arrows(const std::string& letters) {
  std::vector<std::string> names = {"back", "ok"};
  for (char c : letters) {
    names.push_back(std::string(1, c) + "l");
    names.push_back(std::string(1, c) + "r");
  }
  return {{names, "button", {"text"}}};
}

// Built during static initialisation, which runs from top to bottom within a file, so kZones must
// stay defined above this table that copies it. A map added here gets all the GameMap tests below.
const std::vector<MapNeeds> kMaps = {
    {"map-game7-start.json", startScreen("desc")},
    {"map-game7-ui.json",
     {{{"back"}, "button", {"text"}}, {{"allgen", "panel", "1gen", "2gen", "3gen", "glow"}, "", {}}, {kZones, "", {}}}},
    {"map-game7-res.json", {{{"title", "text", "money"}, "text", {"text"}}, {{"start"}, "button", {"text"}}}},
    {"map-game2-start.json",
     [] {
       auto v = startScreen("desc");
       v.push_back({{"maskpos"}, "", {}});
       return v;
     }()},
    {"map-game2-ui.json",
     {{{"back"}, "button", {"text"}},
      {{"ctl", "ctr", "cbl", "cbr"}, "", {}},
      {{"text-tl", "text-tr", "text-bl", "text-br"}, "text", {"text"}}}},
    {"map-game2-masks.json", {{numbered("m", 1, 20), "", {"name-jp", "name-en", "furigana"}}}},
    {"map-game2-res.json", {{{"text", "money"}, "text", {"text"}}, {{"start"}, "button", {"text"}}}},
    {"map-game1-start.json", startScreen("descr", {"desc", "furi"})},
    {"map-game1-ui.json", arrows("nmeb")},
    {"map-game1-masks.json", faceParts("nmeb", 12)},
    {"map-game1-res.json",
     {{{"text", "money"}, "text", {"text"}},
      {{"title", "title2"}, "text", {"text", "texten"}},
      {{"ok"}, "button", {"text"}},
      {{"maskreg1", "maskreg2"}, "", {}}}},
    {"map-game4-start.json", startScreen("descr", {"desc"})},
    {"map-game4-ui.json", arrows("meb")},
    {"map-game4-kuma.json",
     [] {
       auto v = faceParts("meb", 11);
       v.push_back({{"head", "eyes"}, "", {}});
       return v;
     }()},
    {"map-game4-res.json",
     {{{"text", "money"}, "text", {"text"}},
      {{"title", "title2"}, "text", {"text", "texten"}},
      {{"ok"}, "button", {"text"}}}},
};

class GameMap : public testing::TestWithParam<MapNeeds> {};

TEST_P(GameMap, IsATiledMapOfTheScreen) { expectTiledMap(load(GetParam().file), true); }

TEST_P(GameMap, HoldsEveryObjectTheScreenLooksUp) { expectNeeds(load(GetParam().file), GetParam().needs); }

TEST_P(GameMap, ShowsOnlyPicturesThatWereBuilt) { expectBuiltPictures(load(GetParam().file)); }

TEST_P(GameMap, ButtonsRunTheirScreensActions) {
  // every button of these screens gets an action from its scene, which a `goto` would replace
  for (const auto& o : load(GetParam().file).objects) {
    if (o.type() == "button") {
      // The property must be absent altogether; a `goto` with any value at all is meant to fail
      // here.
      EXPECT_FALSE(o.prop("goto")) << o.name();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Games, GameMap, testing::ValuesIn(kMaps), mapTestName);

// --- the shamisen game ------------------------------------------------------------------

TEST(ShamisenMap, TheInstrumentIsInTheLayersThatMoveTogether) {
  const Map m = load("map-game7-ui.json");
  for (const char* layer : {"dou", "gen", "overgen", "panel", "buttons"}) {
    EXPECT_TRUE(m.hasLayer(layer)) << layer;
  }
  // The "buttons" layer is left out on purpose: the back button belongs there and must not be
  // accepted as part of the instrument.
  const std::set<std::string> group = {"dou", "gen", "overgen", "panel"};
  for (const char* o : {"allgen", "1gen", "2gen", "3gen", "glow", "panel"}) {
    ASSERT_TRUE(m.find(o)) << o;
    EXPECT_TRUE(group.count(m.find(o)->layerName())) << o << " would not pan with the instrument";
    EXPECT_TRUE(m.find(o)->picture()) << o;
  }
  // Stricter than the group check above, which would also accept a string lying in "dou" or
  // "panel".
  for (const char* s : {"1gen", "2gen", "3gen"}) {
    EXPECT_EQ(m.find(s)->layerName(), "gen") << s;
  }
  EXPECT_EQ(m.find("back")->layerName(), "buttons");
  // shown and hidden as the opening expects
  EXPECT_FALSE(m.find("allgen")->hidden());
  EXPECT_TRUE(m.find("panel")->hidden());
  EXPECT_TRUE(m.find("glow")->hidden());
}

TEST(ShamisenMap, EachZoneLiesOnItsStringInItsRow) {
  const Map m = load("map-game7-ui.json");
  for (int row = 1; row <= 3; ++row) {
    for (int string = 1; string <= 3; ++string) {
      const std::string name = "r" + std::to_string(row) + "g" + std::to_string(string);
      const Object* z = m.find(name);
      ASSERT_TRUE(z) << name;
      EXPECT_EQ(z->layerName(), "buttons") << name;
      EXPECT_FALSE(z->picture()) << name << " is a touch area, not a picture";
      // The digit after "g" picks the string, so r2g3 is compared with "3gen". The string's centre
      // must fall within the zone's width: a zone 200 wide allows less than 100 to either side.
      const Object* s = m.find(std::to_string(string) + "gen");
      EXPECT_LT(std::abs(z->cx() - s->cx()), z->w() / 2) << name << " is off its string";
      // on the screen at rest, rows from the top down, zones apart from one another
      EXPECT_GE(z->cy() - z->h() / 2, 0) << name;
      EXPECT_LE(z->cy() + z->h() / 2, 1334) << name;
      // Positions are centres, so edges are half a size away. Comparing with the row directly
      // above is enough, as row 3 below row 2 and row 2 below row 1 also puts 3 below 1. Edges may
      // touch but not overlap.
      if (row > 1) {
        const Object* above = m.find("r" + std::to_string(row - 1) + "g" + std::to_string(string));
        EXPECT_GE(z->cy() - z->h() / 2, above->cy() + above->h() / 2) << name;
      }
      if (string > 1) {
        const Object* left = m.find("r" + std::to_string(row) + "g" + std::to_string(string - 1));
        EXPECT_GE(z->cx() - z->w() / 2, left->cx() + left->w() / 2) << name;
      }
    }
  }
}

// --- the mask names game ----------------------------------------------------------------

bool onlyKana(const std::string& s) {
  // UTF-8 hiragana and katakana (including the long vowel mark) are E3 81..83 xx
  if (s.empty() || s.size() % 3 != 0) return false;
  // Steps through whole three-byte characters; the length check above keeps s[i + 1] inside the
  // string. The casts matter because a plain char may be signed, and 0xE3 would then compare as a
  // negative number. Hiragana こ is E3 81 93 and passes, while the kanji 面 is E9 9D A2 and fails on
  // its first byte.
  for (size_t i = 0; i < s.size(); i += 3) {
    const auto b0 = static_cast<unsigned char>(s[i]), b1 = static_cast<unsigned char>(s[i + 1]);
    if (b0 != 0xE3 || b1 < 0x81 || b1 > 0x83) return false;
  }
  return true;
}

// An empty string fails too, so a missing English name is not taken for a good one.
bool ascii(const std::string& s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return !s.empty();
}

TEST(MaskNames, TwentyHiddenMasksWithTheirNamesAndReadings) {
  const Map m = load("map-game2-masks.json");
  std::set<std::string> jp, en, kana;
  for (const auto& name : numbered("m", 1, 20)) {
    const Object* o = m.find(name);
    ASSERT_TRUE(o) << name;
    EXPECT_TRUE(o->picture()) << name;
    EXPECT_TRUE(o->hidden()) << name << " must start hidden";
    EXPECT_FALSE(o->text("name-jp").empty()) << name;
    EXPECT_TRUE(onlyKana(o->text("furigana"))) << name << ": " << o->text("furigana");
    EXPECT_TRUE(ascii(o->text("name-en"))) << name << ": " << o->text("name-en");
    // A set ignores a repeated value, so two masks sharing a name would leave 19 entries and fail
    // the size checks after the loop.
    jp.insert(o->text("name-jp"));
    en.insert(o->text("name-en"));
    kana.insert(o->text("furigana"));
    // the rest place in the game is the map y plus 830: the whole mask on the screen
    EXPECT_GE(o->cy() + 830 - o->h() / 2, 0) << name;
    // For a mask 300 tall, the two limits together let its map y run from -680 to 354.
    EXPECT_LE(o->cy() + 830 + o->h() / 2, 1334) << name;
  }
  // a drop is judged by the label's text: no two masks may share a name or a reading
  EXPECT_EQ(jp.size(), 20u);
  EXPECT_EQ(en.size(), 20u);
  EXPECT_EQ(kana.size(), 20u);
}

TEST(MaskNames, EachLabelLiesInTheBoxOfItsCorner) {
  const Map m = load("map-game2-ui.json");
  for (const auto& [box, label] : std::vector<std::pair<std::string, std::string>>{
           {"ctl", "text-tl"}, {"ctr", "text-tr"}, {"cbl", "text-bl"}, {"cbr", "text-br"}}) {
    // Only the label's centre has to lie within the box, in both directions; its edges may reach
    // beyond it.
    const Object *b = m.find(box), *l = m.find(label);
    ASSERT_TRUE(b && l) << box;
    EXPECT_LT(std::abs(l->cx() - b->cx()), b->w() / 2) << label;
    EXPECT_LT(std::abs(l->cy() - b->cy()), b->h() / 2) << label;
    EXPECT_FALSE(b->hidden()) << box;
  }
  EXPECT_LT(m.find("ctl")->cx(), m.find("ctr")->cx());
  EXPECT_LT(m.find("ctl")->cy(), m.find("cbl")->cy());
  EXPECT_TRUE(load("map-game2-start.json").find("maskpos")->hidden());
}

// --- the assembly games -----------------------------------------------------------------

struct FaceMap {
  std::string file;
  std::string letters;
  int n;
  // The letter of the part whose variants carry the names: "b" for the masks, "m" for the kuma
  // map.
  std::string namesOn;
  bool furigana;
  // Parts that have no numbered variants but must still stack with the others; may be empty.
  std::vector<std::string> always;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// FaceMap. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const FaceMap& f, std::ostream* os) { *os << f.file; }

class FaceParts : public testing::TestWithParam<FaceMap> {};

TEST_P(FaceParts, EveryVariantIsHiddenAndStacksOnTheSameFace) {
  const FaceMap& f = GetParam();
  const Map m = load(f.file);
  std::vector<std::string> all = f.always;
  for (char c : f.letters)
    for (const auto& v : numbered(std::string(1, c), 1, f.n)) all.push_back(v);
  // Any part can serve as the reference, since all must be equal: "head" for the kuma map, and the
  // first "b" variant for the masks, where `always` is empty.
  const Object* first = m.find(all.front());
  ASSERT_TRUE(first) << all.front();
  for (const auto& name : all) {
    const Object* o = m.find(name);
    ASSERT_TRUE(o) << name;
    EXPECT_TRUE(o->picture()) << name;
    EXPECT_TRUE(o->hidden()) << name << " must start hidden";
    // drawn in one template: every part covers the same box, so any mixture is one face
    EXPECT_EQ(o->cx(), first->cx()) << name;
    EXPECT_EQ(o->cy(), first->cy()) << name;
    EXPECT_EQ(o->w(), first->w()) << name;
    EXPECT_EQ(o->h(), first->h()) << name;
  }
  // With every expected name found above, a larger count means a stray object. The totals are 4 ×
  // 12 = 48 for the masks and 3 × 11 + 2 = 35 for the kuma map.
  EXPECT_EQ(m.objects.size(), all.size()) << "every object of a face map is a part the screens show";
}

TEST_P(FaceParts, EachFaceIsNamedOnce) {
  const FaceMap& f = GetParam();
  const Map m = load(f.file);
  std::set<std::string> jp, en;
  for (const auto& name : numbered(f.namesOn, 1, f.n)) {
    const Object* o = m.find(name);
    ASSERT_TRUE(o) << name;
    jp.insert(o->text("name-jp"));
    en.insert(o->text("name-en"));
    EXPECT_FALSE(o->text("name-jp").empty()) << name;
    EXPECT_TRUE(ascii(o->text("name-en"))) << name;
    if (f.furigana) {
      EXPECT_TRUE(onlyKana(o->text("furigana"))) << name << ": " << o->text("furigana");
    }
  }
  EXPECT_EQ(jp.size(), static_cast<size_t>(f.n));
  EXPECT_EQ(en.size(), static_cast<size_t>(f.n));
}

// The name generator keeps five characters from index 4, so "map-game1-masks.json" becomes
// "game1". GoogleTest does not accept the hyphens and the dot of the full file name in a test
// name.
INSTANTIATE_TEST_SUITE_P(Games, FaceParts,
                         testing::Values(FaceMap{"map-game1-masks.json", "bemn", 12, "b", true, {}},
                                         FaceMap{"map-game4-kuma.json", "bem", 11, "m", false, {"head", "eyes"}}),
                         [](const testing::TestParamInfo<FaceMap>& p) { return p.param.file.substr(4, 5); });

TEST(MaskAssembly, TheResultsPlaceBothFacesOnHiddenMarkers) {
  const Map m = load("map-game1-res.json");
  const Object *a = m.find("maskreg1"), *b = m.find("maskreg2");
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(a->hidden());
  EXPECT_TRUE(b->hidden());
  EXPECT_FALSE(a->picture());
  EXPECT_LT(a->cx(), b->cx()) << "the target on the left, the player's face on the right";
}

// --- the shamisen's notes ---------------------------------------------------------------

// The samples of a sound between two times, decoded by sox, mono at 44.1 kHz.
std::vector<double> decode(const fs::path& file, double from, double length) {
  std::vector<double> out;
  const std::string cmd = "sox '" + file.string() + "' -t raw -r 44100 -e signed -b 16 -c 1 - trim " +
                          std::to_string(from) + " " + std::to_string(length) + " 2>/dev/null";
  // popen starts a shell, so it succeeds even when sox is not installed. In that case nothing is
  // read and the result is empty, just as when popen itself fails; the caller tests for that.
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  int16_t buf[4096];
  size_t n;
  while ((n = fread(buf, sizeof(int16_t), 4096, p)) > 0)
    for (size_t i = 0; i < n; ++i) out.push_back(buf[i] / 32768.0);
  pclose(p);
  return out;
}

// The fundamental by normalised autocorrelation: the shortest period whose correlation comes
// within 10 % of the best, so that a period twice as long is not taken for the note.
double pitch(const std::vector<double>& x) {
  // The lags run from 73 to 490 samples, about 604 down to 90 Hz, which holds every note in kNotes
  // with room on both sides.
  const int rate = 44100, minLag = rate / 600, maxLag = rate / 90;
  // The loop below goes one lag past maxLag, to index 491, so that the peak search can read the
  // right-hand neighbour of maxLag.
  std::vector<double> r(maxLag + 2, 0.0);
  double best = 0;
  for (int lag = minLag; lag <= maxLag + 1; ++lag) {
    double num = 0, e0 = 0, e1 = 0;
    for (size_t i = 0; i + lag < x.size(); ++i) {
      num += x[i] * x[i + lag];
      e0 += x[i] * x[i];
      e1 += x[i + lag] * x[i + lag];
    }
    // Dividing by the energy of both stretches keeps a decaying pluck from lowering the value at
    // longer lags. Zero energy gives 0 instead of a division by zero.
    r[lag] = e0 > 0 && e1 > 0 ? num / std::sqrt(e0 * e1) : 0;
    best = std::max(best, r[lag]);
  }
  for (int lag = minLag + 1; lag <= maxLag; ++lag) {
    // At 261.63 Hz the period is 168.6 samples, so the peak falls at lag 169 and gives 260.9 Hz.
    // Lag 337, two periods, correlates about as well but is never reached. Whole lags cost under
    // half a percent for these notes, well inside the test's tolerance.
    if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) return double(rate) / lag;
  }
  // Reached when no lag is a local peak close enough to the best; a pitch of 0 then fails the
  // caller's ratio check.
  return 0;
}

struct Note {
  std::string zone;
  double hz;  // honchoshi: the strings at C3, F3 and C4, three notes on each
};

// Rows go up in pitch along each string, and `zone` is also the name of the MP3 without its
// extension.
const std::vector<Note> kNotes = {{"r1g1", 130.81}, {"r2g1", 138.59}, {"r3g1", 155.56},
                                  {"r1g2", 174.61}, {"r2g2", 196.00}, {"r3g2", 207.65},
                                  {"r1g3", 261.63}, {"r2g3", 277.18}, {"r3g3", 349.23}};

TEST(ShamisenNotes, NineShortLevelledNotesAtTheirOwnPitches) {
  std::vector<double> found;
  for (const Note& n : kNotes) {
    SCOPED_TRACE(n.zone);
    const fs::path file = kRes / "SFX" / "shamisen" / (n.zone + ".mp3");
    ASSERT_TRUE(fs::exists(file)) << file;
    // Asking for up to 10 s lets an overlong file show its length; a cut at 1.5 s would make the
    // limit below pass every time.
    const std::vector<double> all = decode(file, 0, 10);
    ASSERT_GT(all.size(), 0u) << "sox could not read " << file << " (is sox with MP3 support installed?)";
    EXPECT_LE(all.size() / 44100.0, 1.5) << "a quick pluck, over before the next note of a fast tune";
    double peak = 0, sum = 0;
    for (double v : all) {
      peak = std::max(peak, std::abs(v));
      sum += v * v;
    }
    // An RMS of 0.1 gives -20 dB, which lies inside the window from -23 to -12.
    const double rmsDb = 20 * std::log10(std::sqrt(sum / all.size()));
    EXPECT_LT(20 * std::log10(peak), -1.0) << "peaks stay below -1 dBFS";
    EXPECT_GT(rmsDb, -23.0) << "as loud as the other effects";
    EXPECT_LT(rmsDb, -12.0) << "as loud as the other effects";
    // Measures 0.3 s starting 0.12 s in, after the onset of the pluck. That is 13,230 samples,
    // many times the longest lag.
    const double f = pitch(decode(file, 0.12, 0.3));
    EXPECT_NEAR(f / n.hz, 1.0, 0.02) << "measured " << f << " Hz";
    found.push_back(f);
  }
  // nine different notes: neighbours at least most of a semitone apart
  std::sort(found.begin(), found.end());
  // The 2 % tolerance alone would let two notes drift together: 133.4 Hz and 135.8 Hz each pass
  // for r1g1 and r2g1, yet their ratio is only 1.018. As the list is sorted, comparing neighbours
  // covers every pair.
  for (size_t i = 1; i < found.size(); ++i) {
    EXPECT_GT(found[i] / found[i - 1], 1.04) << found[i - 1] << " and " << found[i] << " Hz";
  }
}

}  // namespace
