// The seventeen shipped script modules against the built resources and the fixed parts of the
// content: each loads and keeps the data rules; every `goTo` is a marker of the stage that
// plays it; every animation, skin, slot and picture is offered by the character's skeleton and
// every sound exists; the casts, shown names and rewards of the chapter table; the fixed
// openings of the lessons and introductions; the shows' openings, idle groups, closing records
// and counts; and every cast member placed before it could be seen.
// (The writing rules, the readings of hard kanji and the line lengths, are the writers'
// check: tools/scripts/check_scripts.py.)

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "lessons/scriptModules.h"
#include "tests/art/skeletonFolder.h"
#include "tests/harness/Harness.h"
#include "toolkit/tessaloom.h"

namespace {

namespace sc = game::scripts;
using game::FrameRecord;
using Facing = FrameRecord::Facing;
using Position = FrameRecord::Position;

// These strings are joined into module names such as "data-noh1" and map names such as
// "map-nohstage.json", and they are the keys of kRoomGroups, so a spelling changed here has to
// change in those places too.
const char* const kArts[] = {"noh", "kabuki", "bunraku"};

// Gives fifteen names, art by art: "data-noh1" to "data-noh5", then the same for kabuki and
// bunraku.
std::vector<std::string> chapters() {
  std::vector<std::string> out;
  for (const char* art : kArts)
    for (int n = 1; n <= 5; ++n) out.push_back(std::string("data-") + art + std::to_string(n));
  return out;
}
// The fifteen chapters and the two introductions. Both the loading in Resources and the parameters
// of the Modules suite come from this list, so a module added here is loaded and run through every
// TEST_P at once.
std::vector<std::string> allModules() {
  auto out = chapters();
  out.push_back("dataintro");
  out.push_back("dataintro2");
  return out;
}
bool isIntro(const std::string& m) { return m == "dataintro" || m == "dataintro2"; }
// Matches on the prefix with its hyphen: "data-noh3" starts with "data-noh" and gives "noh". The
// introductions have no hyphen, match no art and fall through to "room", which lessonMarkers() and
// lessonMap() take as the introductions' stage.
std::string artOf(const std::string& m) {
  for (const char* art : kArts)
    if (m.starts_with(std::string("data-") + art)) return art;
  return "room";
}
// Reads the last character as one digit, so "data-noh4" gives 4. It holds only for chapters 1 to
// 9, and "dataintro" would give a meaningless number; its one caller returns early for the
// introductions.
int chapterOf(const std::string& m) { return m.back() - '0'; }
// Sets how many question groups the expected show is built from, and how many line records the
// show must hold. quizTotal() has totals that depend on these numbers, so the two change together.
int questionsOf(const std::string& m) { return m == "data-kabuki3" ? 8 : m == "data-bunraku1" ? 6 : 7; }

// --- the built resources ------------------------------------------------------------------

struct Resources {
  // Stays the first member: members are built in the order they are declared and destroyed in
  // reverse, so the app exists before the constructor loads modules through it and outlives what
  // was loaded.
  harness::Harness h;
  std::map<std::string, sc::ModulePtr> modules;
  // Holds the loader's error text under the module's name. After construction each name is in
  // either modules or failures, not both.
  std::map<std::string, std::string> failures;
  std::map<std::string, std::set<std::string>> markers;  // map file -> marker names

  // A module that fails to load is noted here and not asserted on, so it fails its own tests with
  // its own message while the other modules are still tested.
  Resources() {
    for (const auto& m : allModules()) {
      auto r = sc::scriptModule(h.app(), m);
      if (r)
        modules[m] = *r;
      else
        failures[m] = r.error();
    }
  }
  // Loads a map on the first request and answers from the cache afterwards. A map that cannot be
  // loaded is reported once and cached as an empty set, so later lookups in it fail without
  // loading again. The returned reference stays valid while other maps are added, because std::map
  // does not move its entries; the walk test holds one set while it asks for another.
  const std::set<std::string>& markersOf(const std::string& file) {
    auto it = markers.find(file);
    if (it != markers.end()) return it->second;
    std::set<std::string> names;
    auto map = game::tessaloom::loadMap(h.app(), file);
    EXPECT_TRUE(map) << map.error();
    // Only the direct children of each layer are looked at. On a stage map a child counts when its
    // type is "marker"; on map-room1.json the name of every child counts, whatever its type.
    if (map)
      for (const auto& layer : (*map)->layers())
        for (const auto& child : layer->children())
          if (child->type == "marker" || file == "map-room1.json") names.insert(child->name);
    return markers[file] = names;
  }
};

// The first call comes from inside a running test. The suite's parameters come from allModules(),
// which needs no resources, so registering the tests loads nothing.
Resources& resources() {
  static Resources r;  // read once for the whole test program
  return r;
}

// The markers of the Parts' tables, which the stages collect by name.
std::set<std::string> grid(const std::string& rows, int n) {
  // Joins every letter of rows with every number from 1 to n: grid("x", 4) gives x1, x2, x3 and
  // x4, and grid("zhabc", 6) gives thirty names.
  std::set<std::string> out;
  for (char r : rows)
    for (int i = 1; i <= n; ++i) out.insert(std::string(1, r) + std::to_string(i));
  return out;
}
// Written out by hand and not read from the map, so that a marker drawn on the map but not in
// these tables still fails the walk test. Noh has 30 + 4 + 5 + 5 = 44 names, kabuki 35 + 2 = 37,
// bunraku 28, and the room 7 + 8 + 9 + 2 = 26.
std::set<std::string> lessonMarkers(const std::string& art) {
  if (art == "noh") {
    auto s = grid("zhabc", 6);
    for (const auto& more : {grid("x", 4), grid("d", 5), grid("f", 5)}) s.insert(more.begin(), more.end());
    return s;
  }
  if (art == "kabuki") {
    auto s = grid("zabcd", 7);
    s.insert({"f1", "f2"});
    return s;
  }
  if (art == "bunraku") return grid("zabc", 7);
  auto s = grid("b", 7);
  for (const auto& more : {grid("m", 8), grid("f", 9)}) s.insert(more.begin(), more.end());
  s.insert({"er", "el"});
  return s;
}
// "noh" gives "map-nohstage.json"; the "room" of the introductions has a file name outside that
// pattern.
std::string lessonMap(const std::string& art) { return art == "room" ? "map-room1.json" : "map-" + art + "stage.json"; }

// Each test runs once per module name and fetches its module through module(). For a module that
// did not load, that call reports the stored error and hands back an empty module, so tests must
// check lf and quizFrames before they follow them.
class Modules : public ::testing::TestWithParam<std::string> {
 protected:
  const sc::ScriptModule& module() {
    auto it = resources().modules.find(GetParam());
    if (it == resources().modules.end()) {
      ADD_FAILURE() << resources().failures[GetParam()];
      // Static because a reference to it is returned and has to stay valid after the call.
      static const sc::ScriptModule empty{};
      return empty;
    }
    return *it->second;
  }
};

// GoogleTest accepts only letters, digits and underscores in a parameter's name, so the hyphen
// goes: "data-noh1" is listed as "datanoh1".
std::string moduleName(const ::testing::TestParamInfo<std::string>& info) {
  std::string n = info.param;
  std::erase(n, '-');
  return n;
}

// The condition uses contains() because operator[] on the map would insert an empty entry for a
// module that loaded well, and that module would then look failed. The operator[] in the message
// runs only when the check fails, when the entry already exists.
TEST_P(Modules, LoadWithEveryRuleKept) {
  EXPECT_FALSE(resources().failures.contains(GetParam())) << resources().failures[GetParam()];
}

TEST_P(Modules, SendEveryWalkToAMarkerOfItsStage) {
  const auto& m = module();
  // An empty module has already been reported by module(), so there is nothing more to check.
  if (!m.normalFrames.lf) return;
  const std::string art = artOf(GetParam());
  const auto& onMap = resources().markersOf(lessonMap(art));
  const auto collected = lessonMarkers(art);
  // A target must be known on both sides: among the names the stage collects and among those on
  // the map. Either one alone is not enough. Messages count records from 1, so index 0 is reported
  // as record 1.
  auto check = [&](const game::FrameList& list, const std::set<std::string>& known, const std::string& what) {
    for (size_t i = 0; i < list.size(); ++i) {
      if (!list[i].goTo) continue;
      EXPECT_TRUE(known.contains(*list[i].goTo) && onMap.contains(*list[i].goTo))
          << what << " record " << i + 1 << ": no marker \"" << *list[i].goTo << "\" on the stage";
    }
  };
  // Both frame lists belong to one module but play on different maps: the lesson on
  // "map-nohstage.json", for example, and the show on "map-nohstageqa.json".
  check(*m.normalFrames.lf, collected, "lf");
  if (m.quizFrames) {
    const auto& quizMap = resources().markersOf("map-" + art + "stageqa.json");
    // For the show the map alone decides; its targets are not compared with a table of collected
    // names.
    for (size_t i = 0; i < m.quizFrames->qf->size(); ++i) {
      const auto& g = (*m.quizFrames->qf)[i].goTo;
      if (g) {
        EXPECT_TRUE(quizMap.contains(*g)) << "qf record " << i + 1 << ": no marker \"" << *g << "\"";
      }
    }
  }
}

// The skeleton folder of a cast member.
std::string folderOf(const std::string& key) {
  // All ghosts share one skeleton folder and differ by skin, so "ghost1" and "ghost3" both give
  // "ghosts". Members such as "easel" and "hina" have folders of their own names.
  if (key == "hero") return "char-f";
  if (key.starts_with("ghost")) return "ghosts";
  return key;
}

// Keeps each folder after its first use, keyed by folder and not by cast member, so ghost1 and
// ghost2 share one entry.
struct Skeletons {
  std::map<std::string, std::unique_ptr<arttest::Folder>> folders;
  const arttest::Folder& of(const std::string& key) {
    // A reference to the map's own pointer: operator[] creates it empty on first use, and the
    // assignment below fills it in place. A copy would lose the loaded folder.
    auto& f = folders[folderOf(key)];
    if (!f) f = std::make_unique<arttest::Folder>(folderOf(key));
    return *f;
  }
};

// True when at least one skin of the skeleton has this item in this slot, whichever skin the
// character wears at that moment. A slot or item name the skeleton does not know gives a negative
// index, and the answer is then false.
bool hasAttachment(const pf::skeleton::SkeletonData& d, const std::string& slot, const std::string& item) {
  const int s = d.findSlot(slot), n = d.findName(item);
  if (s < 0 || n < 0) return false;
  for (const auto& skin : d.skins)
    if (skin.find(s, n) >= 0) return true;
  return false;
}

TEST_P(Modules, AskOnlyWhatTheSkeletonsAndSoundsOffer) {
  // Static so that the folders are read once and shared by the runs for all modules.
  static Skeletons skeletons;
  const auto& m = module();
  auto check = [&](const game::FrameList& list, const std::string& what) {
    for (size_t i = 0; i < list.size(); ++i) {
      const FrameRecord& f = list[i];
      const std::string where = what + " record " + std::to_string(i + 1);
      if (f.playsound) {
        // The name is a path below SFX, so a sound in a subfolder, such as "games/ki.mp3", is
        // found as well.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(GAME_TEST_RESOURCES) / "SFX" / *f.playsound))
            << where << ": no sound " << *f.playsound;
      }
      // Camera records have no character; they leave here, after their sound has been checked.
      if (!f.hero) continue;
      const auto& folder = skeletons.of(*f.hero);
      // Inside a lambda a failed ASSERT leaves only the lambda. The rest of this list is skipped,
      // since there is no skeleton to ask, but the other list is still checked.
      ASSERT_EQ(folder.error(), "") << where;
      const auto& d = folder.data();
      if (f.animation) {
        EXPECT_TRUE(d.findAnimation(*f.animation)) << where << ": " << *f.hero << " has no " << *f.animation;
      }
      if (f.skin) {
        EXPECT_TRUE(d.findSkin(*f.skin)) << where << ": " << *f.hero << " has no skin " << *f.skin;
      }
      if (f.item) {
        // The slot is tested before it is dereferenced, so an item given without a slot fails the
        // check, and the message then shows "?" for the slot.
        EXPECT_TRUE(f.slot && hasAttachment(d, *f.slot, *f.item))
            << where << ": " << *f.hero << " has no " << *f.item << " in slot " << f.slot.value_or("?");
      }
      // The speaker of a line needs a "talk" animation in its skeleton, whether or not the record
      // names an animation itself.
      if (f.isLine()) {
        EXPECT_TRUE(d.findAnimation("talk")) << where << ": " << *f.hero << " cannot talk";
      }
    }
  };
  if (m.normalFrames.lf) check(*m.normalFrames.lf, "lf");
  if (m.quizFrames) check(*m.quizFrames->qf, "qf");
}

// --- the chapter table ----------------------------------------------------------------------

struct Reward {
  const char* item;
  const char* name;
  const char* nameEn;
};
// Read with at(), which throws on an unknown key, so a new chapter needs its row here. The
// introductions have none, because their test returns before the lookup.
const std::map<std::string, Reward> kLessonRewards = {
    {"data-noh1", {"dengaku", "でんがく", "dengaku"}},
    {"data-noh2", {"montsuki", "紋付着物", "montsuki kimono"}},
    {"data-noh3", {"karaori", "からおり装束", "karaori costume"}},
    {"data-noh4", {"hair8", "パンクかみガチャ", "punk kamigacha"}},
    {"data-noh5", {"hair12", "小面かみガチャ", "mask kamigacha"}},
    {"data-kabuki1", {"sushi", "助六寿司", "sukeroku sushi"}},
    {"data-kabuki2", {"renjishi", "れんじし装束", "renjishi costume"}},
    {"data-kabuki3", {"sukeroku", "助六衣装", "Sukeroku costume"}},
    {"data-kabuki4", {"hair10", "助六かみガチャ", "Sukeroku kamigacha"}},
    {"data-kabuki5", {"hair9", "赤頭かみガチャ", "red mane kamigacha"}},
    {"data-bunraku1", {"takoyaki", "たこやき", "takoyaki"}},
    {"data-bunraku2", {"kurogo", "黒衣", "kurogo costume"}},
    {"data-bunraku3", {"kamishimo", "裃衣装", "kamishimo costume"}},
    {"data-bunraku4", {"hair11", "黒衣かみガチャ", "kurogo hood kamigacha"}},
    {"data-bunraku5", {"hair7", "アフロかみガチャ", "afro kamigacha"}},
};
// Five pieces per art, as many as an art has chapters. As every show must unlock a piece of its
// own group and no two shows of an art the same one, the five shows together cover the group.
// "kendai" and "tana" stand in two groups, so a piece is identified only together with its art.
const std::map<std::string, std::set<std::string>> kRoomGroups = {
    {"noh", {"karaori", "sugatami", "kendai", "tansu", "tana"}},
    {"kabuki", {"costume", "mirror", "wig", "byobu", "fan"}},
    {"bunraku", {"kendai", "puppet1", "puppet2", "tana", "shamisen"}},
};

// The map is compared as a whole, so a missing name and an extra one both fail. The same key can
// be a different ghost in another module: ghost1 is Yori in noh, Sakoni in kabuki and Ririmo in
// bunraku. Noh spells Yori in hiragana, the introductions in katakana. A cast member without a
// shown name, such as the easel, is left out.
std::map<std::string, sc::ShownName> shownNames(const std::string& m) {
  const sc::ShownName hero{"Mirelkapon", "みれるかぽん"};
  const sc::ShownName yori{"Yori", "ヨリ"}, sakoni{"Sakoni", "サコニ"}, ririmo{"Ririmo", "リリモ"};
  if (m == "dataintro") return {{"hero", hero}, {"ghost1", yori}, {"ghost2", sakoni}, {"ghost3", ririmo}};
  if (m == "dataintro2") return {{"hero", hero}, {"ghost1", yori}};
  const std::string art = artOf(m);
  if (art == "noh") return {{"hero", hero}, {"ghost1", {"Yori", "より"}}};
  if (art == "bunraku") return {{"hero", hero}, {"ghost1", ririmo}, {"ghost2", sakoni}};
  if (m == "data-kabuki1" || m == "data-kabuki2") return {{"hero", hero}, {"ghost1", sakoni}, {"ghost2", ririmo}};
  return {{"hero", hero}, {"ghost1", sakoni}};
}
// Compared as a vector, so the order counts as well as the members. In "data-noh5" hina stands
// where the other chapters have the easel.
std::vector<std::string> castOf(const std::string& m) {
  if (m == "dataintro") return {"hero", "ghost1", "ghost2", "ghost3"};
  if (m == "dataintro2") return {"hero", "ghost1"};
  if (m == "data-noh5") return {"hero", "hina", "ghost1", "ghost2"};
  return {"hero", "easel", "ghost1", "ghost2"};
}

TEST_P(Modules, NameTheirCastAndSpeakersAsTheTableGivesThem) {
  const auto& m = module();
  EXPECT_EQ(m.normalFrames.heroes, castOf(GetParam()));
  EXPECT_EQ(m.normalFrames.names, shownNames(GetParam()));
  if (m.quizFrames) {
    EXPECT_EQ(m.quizFrames->heroes, std::vector<std::string>{"hero"});
  }
}

TEST_P(Modules, RewardTheirChapterAsTheTableGivesIt) {
  const auto& m = module();
  // An introduction must carry no reward at all; everything below is for chapters, which must have
  // both a lesson reward and a show.
  if (isIntro(GetParam())) {
    EXPECT_TRUE(m.normalFrames.rewards.empty());
    return;
  }
  auto lesson = sc::readLessonReward(m.normalFrames.rewards, GetParam());
  ASSERT_TRUE(lesson) << lesson.error();
  const Reward& want = kLessonRewards.at(GetParam());
  EXPECT_EQ(lesson->item, want.item);
  EXPECT_EQ(lesson->itemName, want.name);
  EXPECT_EQ(lesson->itemNameen, want.nameEn);
  const std::string n = std::to_string(chapterOf(GetParam()));
  // Only asks that the chapter's digit occurs somewhere in the title; the wording around it is
  // free.
  EXPECT_NE(lesson->title.find(n), std::string::npos) << lesson->title;
  EXPECT_NE(lesson->titleen.find(n), std::string::npos) << lesson->titleen;
  ASSERT_TRUE(m.quizFrames);
  auto show = sc::readQuizReward(m.quizFrames->rewards, GetParam());
  ASSERT_TRUE(show) << show.error();
  EXPECT_TRUE(kRoomGroups.at(artOf(GetParam())).contains(show->item)) << show->item;
  // A worse result must never pay more than a better one, but neighbouring tiers may be equal:
  // 300, 200, 200, 20 would pass.
  EXPECT_GE(show->money, show->moneyOK);
  EXPECT_GE(show->moneyOK, show->moneyBad);
  EXPECT_GE(show->moneyBad, show->moneyPoor);
}

// One set per art: insert() reports false in its second value when the piece is already there,
// which is how a repeat is found. The sets are separate, so noh and bunraku may both unlock
// "kendai".
TEST(ScriptContent, EachShowUnlocksADifferentPieceOfItsArtsRoom) {
  std::map<std::string, std::set<std::string>> seen;
  for (const auto& [name, m] : resources().modules) {
    if (!m->quizFrames) continue;
    auto show = sc::readQuizReward(m->quizFrames->rewards, name);
    ASSERT_TRUE(show);
    EXPECT_TRUE(seen[artOf(name)].insert(show->item).second) << name << " repeats " << show->item;
  }
}

// --- the fixed records ------------------------------------------------------------------------

// One expected record: an exact record, or any line (of a speaker), or any question.
struct Want {
  // Exact compares the whole of rec. Line and Question look only at the kind of record and its
  // speaker, so the writers can change the text without touching this test.
  enum Kind { Exact, Line, Question } kind = Exact;
  FrameRecord rec;
  std::string speaker;  ///< a line's, when it matters
};

// Builds an expected record by chained calls on what walk() or pose() returns. Each setter returns
// the same object, and the conversion at the end copies the record into a Want, so chaining on a
// temporary is fine.
struct R {
  FrameRecord f;
  R& anim(const char* a) {
    f.animation = a;
    return *this;
  }
  R& skin(const char* s) {
    f.skin = s;
    return *this;
  }
  // Every letter except 'l' and 'r' gives Front, so a mistyped letter in a string for idles()
  // passes as a front and raises no error here.
  R& face(char c) {
    f.facing = c == 'l' ? Facing::Left : c == 'r' ? Facing::Right : Facing::Front;
    return *this;
  }
  R& maku() {
    f.maku = FrameRecord::Maku::Open;
    return *this;
  }
  R& item(const char* slot, const char* item) {
    f.slot = slot;
    f.item = item;
    return *this;
  }
  R& sound(const char* s) {
    f.playsound = s;
    return *this;
  }
  // Left implicit so that walk() and pose() can stand beside cam() and line() in one braced list
  // of Wants.
  operator Want() const { return {Want::Exact, f, {}}; }
};
// Without an animation the field stays unset, and as records are compared whole, the script's
// record must leave it unset too. The openings use a time of 10 with "invisible" or "off" to put a
// cast member in its place.
R walk(const char* who, const char* marker, int ms, const char* anim = nullptr) {
  R r;
  r.f.hero = who;
  r.f.goTo = marker;
  r.f.time = ms;
  if (anim) r.f.animation = anim;
  return r;
}
// As walk(), but with no goTo: the record matches only a character told to act where it stands.
R pose(const char* who, int ms, const char* anim = nullptr) {
  R r;
  r.f.hero = who;
  r.f.time = ms;
  if (anim) r.f.animation = anim;
  return r;
}
// Sets no hero, so a record that names a character cannot match it.
Want cam(Position p, int ms) {
  Want w;
  w.rec.position = p;
  w.rec.time = ms;
  return w;
}
// An empty name accepts any speaker.
Want line(const char* who = "") { return {Want::Line, {}, who}; }
// The speaker given here is not read: match() itself requires "hero" for a question.
Want question() { return {Want::Question, {}, "hero"}; }

using Wants = std::vector<Want>;
// Takes the first list by value and extends that copy, so neither operand changes. A bare braced
// list cannot be an operand of +, which is why the openings write Wants{...} around their parts.
Wants operator+(Wants a, const Wants& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// One record of the hero per letter: idles("flf") gives front, left, front, each with the same
// time and animation.
Wants idles(const char* facings, int ms = 200, const char* anim = "idle") {
  Wants out;
  for (const char* c = facings; *c; ++c) out.push_back(pose("hero", ms, anim).face(*c));
  return out;
}

// Right is shortened to Rt because R is already the record builder above.
constexpr Position L = Position::Left, C = Position::Center, Rt = Position::Right;

// The skin goes on the first walk only, and only when one is given, as "data-kabuki4" does with
// "renjishi". Without it that record must carry no skin.
Wants kabukiEntrance(const char* skin = nullptr) {
  R toC2 = walk("hero", "c2", 2000, "walk");
  if (skin) toC2.skin(skin);
  return {cam(L, 500),
          toC2,
          cam(C, 500),
          walk("hero", "c5", 1000, "walk"),
          pose("hero", 300, "idle").face('f'),
          pose("hero", 300, "idle").face('l'),
          line("hero")};
}
// The ghost is first put at a7 while invisible and then appears on its way to b5. Both records are
// needed: without the first it would come from wherever it was placed earlier.
Wants bunrakuEntrance() {
  return {cam(C, 5),
          walk("hero", "z2", 2000, "walk"),
          walk("hero", "b2", 1000, "walk").face('r'),
          walk("hero", "b3", 500, "walk"),
          pose("hero", 300, "idle").face('r'),
          walk("ghost1", "a7", 10, "invisible").skin("ririmo"),
          walk("ghost1", "b5", 1000, "appear")};
}
// Seventeen strikes whose times shrink from 800 to 80 and end on a long 1000, followed by two
// records with another sound: nineteen in all. The records belong to the easel, so the hero can
// stay where it was placed.
Wants clapperRoll() {
  Wants out;
  for (int ms : {800, 700, 600, 500, 410, 320, 290, 240, 200, 180, 150, 120, 100, 80, 80, 80, 1000})
    out.push_back(pose("easel", ms).sound("games/ki.mp3"));
  out.push_back(pose("easel", 250).sound("instoodai.mp3"));
  out.push_back(pose("easel", 10).sound("instoodai.mp3"));
  return out;
}

// The placing records and the rest of a lesson's opening (the entrance, the teacher's arrival).
std::pair<Wants, Wants> lessonOpening(const std::string& m) {
  // The result comes in two parts because a script may place further cast members between them;
  // the opening test skips those before it compares the second part. The hero's record here is
  // shared by noh chapters 3 to 5.
  const R noh3Hero = walk("hero", "h1", 10, "walk").skin("montsuki").face('r');
  const Wants nohEntrance = {cam(L, 500),
                             walk("hero", "h4", 1000, "walk"),
                             cam(C, 1000),
                             walk("hero", "z3", 1000, "walk"),
                             walk("hero", "c5", 1000, "walk"),
                             pose("hero", 300, "idle").face('l')};
  // Used by four of the kabuki chapters; the fourth writes its own, since there the hero already
  // wears "renjishi".
  const R kabukiHero = walk("hero", "d1", 10, "walk").face('r').maku();
  const Wants arrive = {walk("ghost1", "c2", 10, "invisible").skin("sakoni"), walk("ghost1", "c3", 500, "appear")};
  // Shared by bunraku chapters 3 to 5. It places the whole cast, so no further placing records are
  // needed after it.
  const Wants bunrakuLate = {walk("hero", "z7", 10, "walk").skin("montsuki").face('l').maku(),
                             walk("ghost1", "a7", 10, "invisible").skin("ririmo").face('l'),
                             walk("ghost2", "z1", 10, "invisible").skin("sakoni"), walk("easel", "z1", 10, "off")};
  if (m == "data-noh1")
    return {{walk("hero", "h1", 10, "walk").face('r'), walk("ghost1", "h1", 10, "invisible").skin("yorimo")},
            Wants{cam(L, 1000), walk("hero", "h4", 1000, "walk"), cam(C, 500), walk("hero", "z3", 1000, "walk"),
                  walk("hero", "c5", 1000, "walk")} +
                idles("flrflf") +
                Wants{walk("ghost1", "a3", 10, "invisible").skin("yorimo"), pose("hero", 500, "jump").face('f'),
                      walk("ghost1", "c3", 1800, "appear"), pose("ghost1", 500, "idle")}};
  if (m == "data-noh2")
    return {{walk("hero", "f1", 10, "walk").face('l'), walk("ghost1", "c6", 10, "invisible").skin("yorimo").face('l')},
            {walk("hero", "f2", 1000, "walk"), walk("hero", "f3", 1000, "walk"), pose("hero", 100, "idle").face('r'),
             walk("ghost1", "c6", 1000, "appear"), pose("ghost1", 500, "idle"), line(), line(), line(), cam(L, 1000),
             cam(L, 300), cam(Rt, 2000), cam(Rt, 300), cam(C, 1000)}};
  if (m == "data-noh3")
    return {{noh3Hero, walk("ghost1", "h1", 10, "invisible").skin("yorimo")},
            nohEntrance + Wants{walk("ghost1", "a3", 10, "invisible").skin("yorimo"),
                                walk("ghost1", "c3", 1000, "appear"), pose("ghost1", 500, "idle")}};
  // The hair item is repeated on each of the hero's four entrance records. The comparison is
  // exact, so a script that gives it only once does not match.
  if (m == "data-noh4")
    return {{noh3Hero, walk("easel", "c3", 10, "off").item("image", "empty"),
             walk("ghost1", "h1", 10, "invisible").skin("yorimo")},
            {cam(L, 500), walk("hero", "h4", 1000, "walk").item("hair", "hair12"), cam(C, 1000),
             walk("hero", "z3", 1000, "walk").item("hair", "hair12"),
             walk("hero", "c5", 1000, "walk").item("hair", "hair12"),
             pose("hero", 300, "idle").face('l').item("hair", "hair12"),
             walk("ghost1", "a3", 10, "invisible").skin("yorimo"), walk("ghost1", "c3", 1000, "appear"),
             pose("ghost1", 500, "angry"), line("ghost1"), pose("hero", 500, "troubled")}};
  if (m == "data-noh5")
    return {
        {noh3Hero, walk("hina", "c6", 10, "on"), walk("ghost1", "h1", 10, "invisible").skin("yorimo").face('r'),
         walk("ghost1", "b1", 10, "invisible")},
        {walk("ghost1", "c4", 1000, "appear"), pose("ghost1", 500, "idle"), line("ghost1"), cam(L, 500),
         walk("hero", "h4", 700, "walk"), cam(C, 500), walk("hero", "z2", 700, "walk"), walk("hero", "b2", 300, "walk"),
         walk("hero", "c2", 300, "walk"), walk("hero", "d2", 300, "walk"), pose("hero", 300, "idle").face('r')}};
  if (m == "data-kabuki1")
    return {{kabukiHero, walk("ghost1", "c1", 10, "invisible").skin("sakoni").face('r'),
             walk("ghost2", "z1", 10, "invisible").skin("ririmo").face('r')},
            kabukiEntrance() + Wants{walk("ghost1", "c1", 10, "invisible").skin("sakoni"),
                                     walk("ghost1", "c3", 500, "appear"), walk("ghost1", "a2", 600, "idle"),
                                     walk("ghost1", "a4", 600), walk("ghost1", "a6", 600), pose("hero", 200).face('r'),
                                     walk("ghost1", "b4", 600, "happy"), pose("hero", 200).face('l'),
                                     walk("ghost1", "b2", 600, "happy")}};
  if (m == "data-kabuki2")
    return {{kabukiHero, walk("ghost1", "a1", 10, "invisible").skin("sakoni").face('r'),
             walk("ghost2", "a1", 10, "invisible").skin("ririmo").face('r')},
            kabukiEntrance() + Wants{walk("ghost1", "a2", 10, "invisible").skin("sakoni"),
                                     walk("ghost1", "c3", 500, "appear"), pose("ghost1", 500, "idle")}};
  if (m == "data-kabuki3")
    return {{kabukiHero, walk("ghost1", "d1", 10, "invisible").skin("sakoni")},
            kabukiEntrance() + arrive + Wants{pose("ghost1", 500, "idle")}};
  if (m == "data-kabuki4")
    return {
        {walk("hero", "d1", 10, "walk").skin("renjishi").face('r').maku(),
         walk("ghost1", "d1", 10, "invisible").skin("sakoni"), walk("easel", "c4", 10, "off").item("image", "empty")},
        kabukiEntrance("renjishi") + arrive +
            Wants{pose("ghost1", 500, "happy"), line("ghost1"), pose("ghost1", 300, "idle")}};
  // The roll comes before the entrance and is played by the easel, which the placing records have
  // already switched off with an empty image.
  if (m == "data-kabuki5")
    return {{kabukiHero, walk("ghost1", "d1", 10, "invisible").skin("sakoni"),
             walk("easel", "z1", 10, "off").item("image", "empty")},
            clapperRoll() + kabukiEntrance() + arrive + Wants{pose("ghost1", 500, "idle")}};
  // The idles are written one by one because their times change between 100, 200 and 400, while
  // idles() gives one time to a whole group.
  if (m == "data-bunraku1")
    return {
        {walk("hero", "z1", 10, "walk").skin("montsuki").face('r').maku(),
         walk("ghost1", "c4", 10, "invisible").skin("ririmo").face('l'),
         walk("ghost2", "z7", 10, "invisible").skin("sakoni").face('l'), walk("easel", "z1", 10, "off")},
        Wants{cam(C, 5), walk("hero", "z2", 1000, "walk"), walk("hero", "b2", 1000, "walk"),
              walk("hero", "b5", 1000, "walk")} +
            Wants{pose("hero", 100, "idle").face('f'), pose("hero", 200, "idle").face('l'),
                  pose("hero", 200, "idle").face('f'), pose("hero", 400, "idle").face('r'),
                  pose("hero", 200, "idle").face('f'), pose("hero", 400, "idle").face('l'),
                  pose("hero", 200, "idle").face('f'), pose("hero", 200, "idle").face('r')} +
            Wants{line("hero"), cam(Rt, 1000), walk("ghost1", "c4", 10, "invisible").skin("ririmo"),
                  walk("ghost1", "c4", 1000, "appear"), pose("ghost1", 10, "idle"), line("ghost1"), line("ghost1")}};
  // Here the hero is placed sitting on the stage from the start, and it is the ghost that makes
  // the entrance.
  if (m == "data-bunraku2")
    return {{walk("hero", "c4", 10, "sitting").skin("montsuki").face('l').maku(),
             walk("ghost1", "z1", 10, "invisible").skin("ririmo").face('r'),
             walk("ghost2", "z1", 10, "invisible").skin("sakoni").face('r'), walk("easel", "z1", 10, "off")},
            {cam(C, 5), walk("ghost1", "z2", 1000, "appear"), walk("ghost1", "b2", 1000), walk("ghost1", "b4", 800),
             pose("ghost1", 500, "idle").face('l'), pose("ghost1", 500).face('r'), pose("ghost1", 500).face('l'),
             pose("ghost1", 500).face('r'), line("ghost1"), cam(Rt, 1000)}};
  if (m == "data-bunraku5")
    return {bunrakuLate, bunrakuEntrance() + Wants{pose("ghost1", 500, "idle"), line("ghost1"),
                                                   pose("ghost1", 300, "happy"), line("ghost1")}};
  return {bunrakuLate, bunrakuEntrance() + Wants{pose("ghost1", 500, "idle")}};  // Bunraku 3 and 4
}

// For "dataintro" only the first 15 records are fixed and the rest is left free. For "dataintro2"
// the list is the whole script: 5 staging records, 22 lines and 3 closing ones make the 30 that
// the test also requires as its size.
Wants introOpening(const std::string& m) {
  if (m == "dataintro") {
    Wants w = {walk("hero", "m2", 1000, "walk").skin("yukata").face('l'),
               walk("ghost1", "m8", 10, "invisible").skin("yorimo").face('l'),
               walk("ghost2", "b7", 10, "invisible").skin("sakoni").face('l'),
               walk("ghost3", "f9", 10, "invisible").skin("ririmo").face('l'),
               walk("hero", "m2", 10, "idle").face('r'),
               line("hero"),
               line("hero"),
               line("hero"),
               walk("hero", "m2", 10, "jump").face('f'),
               line("hero"),
               walk("hero", "m2", 10, "idle").face('r'),
               line("hero"),
               line("hero"),
               line("hero"),
               walk("hero", "m2", 10, "hungryidle").face('r')};
    return w;
  }
  Wants w = {walk("hero", "m2", 1000, "walk").skin("yukata").face('l'),
             walk("ghost1", "m8", 10, "invisible").skin("yorimo").face('l'), walk("hero", "m2", 10, "idle").face('r'),
             walk("ghost1", "m7", 800, "appear"), pose("ghost1", 500, "idle")};
  // The pieces join into one string of 22 letters, one per line of dialogue: G is spoken by
  // ghost1, H by the hero.
  for (char c : std::string("GH"
                            "GGGHGGH"
                            "GGGG"
                            "HGG"
                            "HG"
                            "HHGH"))
    w.push_back(line(c == 'G' ? "ghost1" : "hero"));
  return w + Wants{walk("hero", "m2", 700, "idle").face('r'), walk("ghost1", "m7", 800, "disappear"),
                   pose("ghost1", 10, "invisible")};
}

// Noh opens with eight records, because the hero sits down at the end; kabuki and bunraku open
// with six. quizTotal() counts on these lengths.
Wants quizOpening(const std::string& art) {
  if (art == "noh")
    return {walk("hero", "h1", 10, "walk").skin("montsuki"),
            cam(L, 500),
            walk("hero", "h4", 1000, "walk"),
            cam(C, 500),
            walk("hero", "z3", 1000, "walk"),
            walk("hero", "c4", 1000, "walk"),
            walk("hero", "c4", 500, "idle").face('f'),
            pose("hero", 500, "sitting")};
  if (art == "kabuki")
    return {walk("hero", "d1", 10, "walk").face('r'), cam(L, 500),
            walk("hero", "c2", 2000, "walk"),         cam(C, 500),
            walk("hero", "c4", 1000, "walk"),         pose("hero", 500, "idle").face('f')};
  return {walk("hero", "z2", 10, "idle").face('r'), cam(L, 500),
          walk("hero", "b2", 1000, "walk"),         cam(C, 500),
          walk("hero", "b5", 1000, "walk"),         walk("hero", "b5", 500, "idle").face('f')};
}

// The records after question k; after the last question those before the closing records.
Wants idleGroup(const std::string& m, int k) {
  const std::string art = artOf(m);
  const int n = questionsOf(m);
  const Wants sit = {pose("hero", 200, "sitting")};
  if (art == "noh") {
    if (m == "data-noh1") {
      // k counts from 1, so the first group is groups[0]. There are six groups for seven
      // questions; the test of k against n keeps the index inside the array and leaves nothing
      // after the last question.
      const char* groups[] = {"frflf", "rf", "lrf", "rlf", "lf", "lrf"};
      return k < n ? idles(groups[k - 1]) + sit : Wants{};
    }
    // The other noh shows repeat the same six records after every question, the last one included.
    return idles("frflf") + sit;
  }
  // The last question has a shorter group of its own, as the closing records follow it directly.
  if (k == n) return idles(m == "data-bunraku1" ? "fl" : art == "kabuki" ? "r" : "rf");
  // The groups rotate with the question's number: question 1 gives "rfl", 2 gives "fr", 3 gives
  // "flf", and 4 starts again with "rfl".
  const char* byRest[] = {"flf", "rfl", "fr"};
  return idles(byRest[k % 3]);
}

// Six records for every art. Kabuki and bunraku begin with idles that continue the group after the
// last question; bunraku 1 has one facing front where the others face left.
Wants quizClosing(const std::string& m) {
  const std::string art = artOf(m);
  if (art == "noh")
    return {pose("hero", 10, "idle"),
            pose("hero", 10, "idle"),
            walk("hero", "c4", 500, "idle").face('f'),
            walk("hero", "z2", 1000, "walk").face('l'),
            cam(L, 500),
            walk("hero", "h1", 2000, "walk").face('l')};
  if (art == "kabuki")
    return idles("fl") + Wants{walk("hero", "c4", 500, "idle").face('f'), walk("hero", "c2", 1000, "walk").face('l'),
                               cam(L, 500), walk("hero", "d1", 2000, "walk").face('l')};
  return idles(m == "data-bunraku1" ? "f" : "l") +
         Wants{walk("hero", "b5", 500, "idle").face('f'), walk("hero", "b2", 1000, "walk").face('l'),
               walk("hero", "z2", 1000, "walk"), cam(L, 500), walk("hero", "z1", 2000, "walk")};
}

// Totals kept as plain numbers, apart from the helpers that build the show, so that each checks
// the other. For "data-noh1": 8 opening records, 7 questions, 18 idles, 6 sitting records and 6
// closing ones make 45. For most kabuki shows: 6 + 7 + 16 + 1 + 6 = 36.
size_t quizTotal(const std::string& m) {
  if (m == "data-noh1") return 45;
  if (m == "data-kabuki3") return 40;
  if (m == "data-bunraku1") return 33;
  return artOf(m) == "noh" ? 63 : artOf(m) == "kabuki" ? 36 : 37;
}

// Compares records from `at` on; returns the first mismatch as a message, or "".
std::string match(const game::FrameList& got, size_t at, const Wants& want) {
  // Walks over the expected records only, so surplus records in the script pass unnoticed; a
  // caller that wants the exact length must compare the sizes itself.
  for (size_t k = 0; k < want.size(); ++k) {
    const std::string where = "record " + std::to_string(at + k + 1) + ": ";
    // Comes before the access below, so a script that is too short gives a message and no read
    // past its end.
    if (at + k >= got.size()) return where + "missing";
    const FrameRecord& g = got[at + k];
    const Want& w = want[k];
    if (w.kind == Want::Line) {
      // A question is a line with an answer, so one standing where a plain line belongs is
      // refused.
      if (!g.isLine() || g.answer) return where + "a line stands here";
      if (!w.speaker.empty() && g.hero != w.speaker) return where + "the line here is " + w.speaker + "'s";
    } else if (w.kind == Want::Question) {
      if (!g.isLine() || !g.answer || g.hero != "hero") return where + "a question of the hero stands here";
    } else if (!(g == w.rec)) {
      return where + "not the record the opening fixes";
    }
  }
  return "";
}

TEST_P(Modules, OpenAsTheirChapterOrIntroductionIsStaged) {
  const auto& m = module();
  if (!m.normalFrames.lf) return;
  const auto& lf = *m.normalFrames.lf;
  if (isIntro(GetParam())) {
    EXPECT_EQ(match(lf, 0, introOpening(GetParam())), "");
    if (GetParam() == "dataintro2") {
      EXPECT_EQ(lf.size(), 30u);
    }
    // Only the start of this script is compared record by record, so each ghost is looked for in
    // the whole list: it must appear once and speak once somewhere.
    if (GetParam() == "dataintro")
      for (const char* g : {"ghost1", "ghost2", "ghost3"}) {
        EXPECT_TRUE(std::any_of(lf.begin(), lf.end(), [&](auto& f) { return f.hero == g && f.animation == "appear"; }))
            << g << " never shows itself";
        EXPECT_TRUE(std::any_of(lf.begin(), lf.end(), [&](auto& f) { return f.hero == g && f.isLine(); }))
            << g << " never speaks";
      }
    return;
  }
  const auto [placing, rest] = lessonOpening(GetParam());
  // Stops the test on a mismatch, because the position of everything after it is counted from the
  // end of these records.
  ASSERT_EQ(match(lf, 0, placing), "");
  // cast members that the opening leaves where the stage made them are placed right after
  std::set<std::string> placed;
  // The placing part is made of walk() records only, so the hero is set in each of them.
  for (const auto& w : placing) placed.insert(*w.rec.hero);
  size_t i = placing.size();
  // Steps over records that hide a cast member not yet placed. In "data-kabuki3" the opening
  // places hero and ghost1; the easel and ghost2 may follow in either order, and the second part
  // is then expected from index 4. A record for a member already placed ends the loop, so the
  // teacher's arrival is not swallowed.
  while (i < lf.size() && lf[i].time == 10 && lf[i].goTo && lf[i].hero && !placed.contains(*lf[i].hero) &&
         (lf[i].animation == "invisible" || lf[i].animation == "off"))
    placed.insert(*lf[i++].hero);
  EXPECT_EQ(match(lf, i, rest), "");
  // Every cast member but the hero must have been placed by one of the two ways above.
  for (const auto& key : m.normalFrames.heroes)
    EXPECT_TRUE(key == "hero" || placed.contains(key)) << key << " stands unplaced at the start marker";
}

TEST_P(Modules, PlayTheirShowAsTheArtsShowsGo) {
  const auto& m = module();
  if (!m.quizFrames) return;
  const auto& qf = *m.quizFrames->qf;
  // Builds the whole expected show: the opening, then for each question the question and its idle
  // group, then the closing records.
  Wants want = quizOpening(artOf(GetParam()));
  for (int k = 1; k <= questionsOf(GetParam()); ++k) want = want + Wants{question()} + idleGroup(GetParam(), k);
  want = want + quizClosing(GetParam());
  // Checks the expectation itself against the table before the script is compared, so a mistake in
  // the helpers shows up here and is not blamed on the module.
  ASSERT_EQ(want.size(), quizTotal(GetParam()));
  // Needed beside match(), which does not notice records after the last expected one.
  EXPECT_EQ(qf.size(), quizTotal(GetParam()));
  EXPECT_EQ(match(qf, 0, want), "");
  // Every line in a show must be one of its questions, so the number of lines equals the number of
  // questions.
  EXPECT_EQ(std::count_if(qf.begin(), qf.end(), [](auto& f) { return f.isLine(); }), questionsOf(GetParam()));
}

TEST_P(Modules, LetAGhostSpeakOnlyOnceItHasShownItself) {
  const auto& m = module();
  if (!m.normalFrames.lf) return;
  // A ghost not seen yet gets false from operator[], so one that was never hidden explicitly still
  // has to appear before it acts or speaks.
  std::map<std::string, bool> visible;
  const auto& lf = *m.normalFrames.lf;
  for (size_t i = 0; i < lf.size(); ++i) {
    const FrameRecord& f = lf[i];
    if (!f.hero || !f.hero->starts_with("ghost")) continue;
    // "disappear" counts as hidden from its own record on, so a line in that same record fails.
    if (f.animation == "invisible" || f.animation == "disappear") {
      visible[*f.hero] = false;
    } else if (f.animation) {
      // While hidden, a ghost may only use "appear". It is marked visible afterwards even when
      // this check fails, so one slip is reported once and not again for every record that
      // follows.
      EXPECT_TRUE(visible[*f.hero] || f.animation == "appear")
          << "lf record " << i + 1 << ": " << *f.hero << " shows itself with \"" << *f.animation << "\"";
      visible[*f.hero] = true;
    }
    // Checked after the state is updated, so a record that makes the ghost appear may also carry
    // its line.
    if (f.isLine()) {
      EXPECT_TRUE(visible[*f.hero]) << "lf record " << i + 1 << ": " << *f.hero << " speaks while invisible";
    }
  }
}

// Compares the items the easel shows in all lessons with the drawings in the source folder; a
// drawing's file name without ".svg" must equal the item's name. The opposite direction, that each
// item asked for exists, is covered by the skeleton test.
TEST(ScriptContent, ShowEveryPictureOfTheEaselInSomeLesson) {
  std::set<std::string> shown;
  for (const auto& [name, m] : resources().modules)
    for (const auto& f : *m->normalFrames.lf)
      if (f.hero == "easel" && f.item) shown.insert(*f.item);
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(GAME_SOURCE_DIR) / "art/easel"))
    if (entry.path().extension() == ".svg") {
      EXPECT_TRUE(shown.contains(entry.path().stem().string())) << entry.path().stem() << ": no lesson shows it";
    }
}

// Runs every TEST_P above once for each name of allModules(), so one failing script is reported
// under its own name.
INSTANTIATE_TEST_SUITE_P(Scripts, Modules, ::testing::ValuesIn(allModules()), moduleName);

}  // namespace
