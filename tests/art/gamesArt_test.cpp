// The games menus, the tsuke beat game and the ningyozukai puppet game in the built resource
// folder: every object their screens look up, the geometry the games' code relies on, the
// skeletons' skins, animations and beat events, and the sounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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
using namespace pf::skeleton;
using pf::Rect;

constexpr double kW = 750, kH = 1334;
// How far a background must reach past the content area: 4:3 and 19.5:9 phones.
constexpr double kBleedX = 130, kBleedY = 150;

// --- the maps -----------------------------------------------------------------------------

const std::vector<Need> kStart = {{{"title", "desc"}, "text", {"text", "texten"}},
                                  {{"start", "back"}, "button", {"text"}}};
std::vector<Need> results(const std::string& button) {
  return {{{"name"}, "text", {"text", "texten"}},
          {{"title", "text", "money"}, "text", {"text"}},
          {{button}, "button", {"text"}}};
}
const std::vector<std::string> kParts = {"head", "rarm", "torso", "larm", "lfoot", "rfoot"};

const std::vector<MapNeeds> kMaps = {
    {"map-menu-gamesnoh.json", {{{"game1", "game2"}, "button", {"text", "text-en"}}}},
    {"map-menu-gameskabuki.json", {{{"game1", "game2"}, "button", {"text", "text-en"}}}},
    {"map-menu-gamesbunraku.json", {{{"game1", "game2"}, "button", {"text", "text-en"}}}},
    {"map-game5-start.json", kStart},
    {"map-game5-ui.json",
     {{{"back"}, "button", {"text"}},
      {{"maku", "dot", "ki1l", "ki1r", "ki2l", "ki2r", "ki3lr", "hitl", "hitr", "hitc"}, "", {}},
      {{"left", "right", "center"}, "", {}}}},
    {"map-game5-res.json", results("ok")},
    {"map-game6-start.json", kStart},
    {"map-game6-ui.json",
     {{{"back"}, "button", {"text"}},
      {{"maku", "hitbox"}, "", {}},
      {{"omopos", "hidaripos", "ashipos", "puppetpos", "origin", "target"}, "", {}},
      {kParts, "button", {"text"}}}},
    {"map-game6-res.json", results("start")},
};

class GamesMap : public testing::TestWithParam<MapNeeds> {};

TEST_P(GamesMap, IsATiledMapOfTheScreenWithEveryObjectItLooksUp) {
  const Map m = load(GetParam().file);
  expectTiledMap(m, true);
  expectNeeds(m, GetParam().needs);
  for (const auto& o : m.objects) {
    if (o.type() != "button" && o.type() != "text") continue;
    // decorated: without a text the label would read "no text entered..."
    EXPECT_TRUE(o.prop("text")) << m.file << ": " << o.name();
    // every button gets its action from its scene, which a `goto` would replace
    EXPECT_FALSE(o.prop("goto")) << m.file << ": " << o.name();
    // what is read or touched lies inside the content area, big enough to read
    EXPECT_TRUE(o.cx() - o.w() / 2 >= 0 && o.cx() + o.w() / 2 <= kW && o.cy() - o.h() / 2 >= 0 &&
                o.cy() + o.h() / 2 <= kH)
        << m.file << ": " << o.name() << " leaves the screen";
    for (const char* size : {"fsize", "textsize"})
      if (auto v = o.prop(size)) {
        EXPECT_GE(v->get<double>(), 22) << m.file << ": " << o.name();
      }
  }
}

TEST_P(GamesMap, ShowsOnlyPicturesThatWereBuilt) { expectBuiltPictures(load(GetParam().file)); }

INSTANTIATE_TEST_SUITE_P(Games, GamesMap, testing::ValuesIn(kMaps), mapTestName);

// The full-screen maps: a background covers the widest and the tallest phone.
TEST(GamesScreens, BackgroundsBleedPastTheContentArea) {
  for (const char* file : {"map-game5-start.json", "map-game5-ui.json", "map-game5-res.json", "map-game6-start.json",
                           "map-game6-ui.json", "map-game6-res.json"}) {
    const Map m = load(file);
    bool covered = false;
    for (const auto& o : m.objects)
      covered = covered || (o.picture() && o.cx() - o.w() / 2 <= -kBleedX && o.cx() + o.w() / 2 >= kW + kBleedX &&
                            o.cy() - o.h() / 2 <= -kBleedY && o.cy() + o.h() / 2 >= kH + kBleedY);
    EXPECT_TRUE(covered) << file;
  }
}

TEST(GamesMenus, NameBothGamesInBothLanguages) {
  std::set<std::string> names;
  for (const char* file : {"map-menu-gamesnoh.json", "map-menu-gameskabuki.json", "map-menu-gamesbunraku.json"}) {
    const Map m = load(file);
    for (const char* b : {"game1", "game2"}) {
      const Object* o = m.find(b);
      ASSERT_TRUE(o) << file << " " << b;
      EXPECT_FALSE(o->text("text").empty()) << file << " " << b;
      EXPECT_FALSE(o->text("text-en").empty()) << file << " " << b;
      EXPECT_NE(o->text("text"), o->text("text-en")) << file << " " << b;
      names.insert(o->text("text-en"));
    }
  }
  EXPECT_EQ(names.size(), 6u) << "six games, six names";
}

// A PNG's width, from its header.
int pngWidth(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char b[24] = {};
  in.read(reinterpret_cast<char*>(b), sizeof b);
  if (!in || b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return -1;
  return (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19];
}

// How long a dot flying at `speed` (units a millisecond) overlaps a zone, from the frame it
// first overlaps (centres closer than half the summed widths) to `until` units past the
// zone's centre.
double windowMs(double dotW, double zoneW, double speed, double until) { return ((dotW + zoneW) / 2 + until) / speed; }

TEST(TsukeMap, DotsReachTheZoneWithTimeToTapAndTheAreasShareTheBottom) {
  const Map m = load("map-game5-ui.json");
  const Object* zone = m.find("dot");
  ASSERT_TRUE(zone && zone->picture());
  EXPECT_FALSE(zone->hidden());
  const int dotW = pngWidth(kRes / "GFX/Game5/dotsu.png");
  ASSERT_GT(dotW, 0);
  EXPECT_EQ(pngWidth(kRes / "GFX/Game5/dotki.png"), dotW);
  // Dots are made at x 900 and reach the zone's centre in 4000 ms, where they vanish.
  const double speed = (900 - zone->cx()) / 4000;
  EXPECT_GT(speed, 0);
  EXPECT_GE(windowMs(dotW, zone->w(), speed, 0), 450) << "a dot is in the zone too briefly to tap";
  EXPECT_LE(windowMs(dotW, zone->w(), speed, 0), 900) << "dots of one kind would crowd the zone";
  EXPECT_GT(zone->cx() - zone->w() / 2, 0);
  // The three touch areas lie side by side, left to right, without gaps, inside the screen.
  double x = 0;
  for (const char* name : {"left", "center", "right"}) {
    const Object* a = m.find(name);
    ASSERT_TRUE(a) << name;
    EXPECT_TRUE(a->hidden()) << name << " is an invisible area";
    EXPECT_FALSE(a->picture()) << name;
    EXPECT_NEAR(a->cx() - a->w() / 2, x, 0.5) << name;
    x = a->cx() + a->w() / 2;
    EXPECT_GE(a->cy() - a->h() / 2, zone->cy() + zone->w() / 2) << name << " covers the lane";
    EXPECT_LE(a->cy() + a->h() / 2, kH) << name;
  }
  EXPECT_NEAR(x, kW, 0.5);
  // The sticks at rest show; the strikes and flashes are hidden by the game, not the map.
  for (const char* name : {"ki1l", "ki1r", "ki2l", "ki2r", "ki3lr", "hitl", "hitr", "hitc"})
    EXPECT_FALSE(m.find(name)->hidden()) << name;
}

// The curtain's closed place covers the stage where the performer stands; its open place, 1700,
// is off the widest phone.
TEST(TsukeMap, TheCurtainHidesTheStageClosedAndNothingOpen) {
  const Map m = load("map-game5-ui.json");
  const Object* maku = m.find("maku");
  ASSERT_TRUE(maku && maku->picture());
  const double half = maku->w() / 2;
  EXPECT_LE(maku->cx() - half, -kBleedX);
  EXPECT_GE(maku->cx() + half, kW + kBleedX);
  EXPECT_LE(maku->cy() - maku->h() / 2, -kBleedY);
  EXPECT_GE(maku->cy() + maku->h() / 2, 567 + 20) << "the figures' feet at y 567";
  EXPECT_GE(1700 - half, kW + kBleedX);
  // nothing else shares the curtain's layer: the characters are put there, behind it
  for (const auto& o : m.objects)
    if (o.layer == maku->layer) {
      EXPECT_EQ(o.name(), "maku");
    }
}

TEST(NingyoMap, DotsCrossTheZoneAndThePuppeteersComeInFromOffTheScreen) {
  const Map m = load("map-game6-ui.json");
  for (const char* name : {"omopos", "hidaripos", "ashipos", "puppetpos", "origin", "target"}) {
    ASSERT_TRUE(m.find(name)) << name;
    EXPECT_TRUE(m.find(name)->hidden()) << name << " is a marker";
    EXPECT_FALSE(m.find(name)->picture()) << name;
  }
  const Object* box = m.find("hitbox");
  const Object* origin = m.find("origin");
  const Object* target = m.find("target");
  ASSERT_TRUE(box && box->picture());
  const int dotW = pngWidth(kRes / "GFX/Game6/dot-head.png");
  ASSERT_GT(dotW, 0);
  for (const char* dot : {"dot-rhand", "dot-body", "dot-lhand", "dot-lfoot", "dot-rfoot"})
    EXPECT_EQ(pngWidth(kRes / (std::string("GFX/Game6/") + dot + ".png")), dotW) << dot;
  // The dots fly level from the origin (off the screen) to the target's x in 4000 ms, and can
  // be hit from their first overlap with the zone until they reach the target.
  EXPECT_EQ(origin->cy(), box->cy());
  EXPECT_GE(origin->cx() - dotW / 2.0, kW) << "dots would appear on the screen";
  const double halfSum = (dotW + box->w()) / 2;
  EXPECT_LT(box->cx() - target->cx(), halfSum) << "the target lies past the zone: no dot could be hit";
  EXPECT_GE(box->cx() - target->cx(), 0) << "dots vanish before the zone's centre";
  const double speed = (origin->cx() - target->cx()) / 4000;
  EXPECT_GE(windowMs(dotW, box->w(), speed, box->cx() - target->cx()), 450);
  EXPECT_LE(windowMs(dotW, box->w(), speed, box->cx() - target->cx()), 1000) << "one main dot comes a second";
  // The left-hand puppeteer walks in from 1000 to the right, the foot puppeteer from 1000 to
  // the left: both start out of sight on any phone.
  EXPECT_GE(m.find("hidaripos")->cx() + 1000 - 120, kW + kBleedX);
  EXPECT_LE(m.find("ashipos")->cx() - 1000 + 120, -kBleedX);
  // the figures stand behind the partition that `maku` is, alone in its layer
  const Object* maku = m.find("maku");
  ASSERT_TRUE(maku);
  for (const auto& o : m.objects)
    if (o.layer == maku->layer) {
      EXPECT_EQ(o.name(), "maku");
    }
  // the part buttons take no label: the game hides three of them before they come in
  for (const auto& part : kParts) {
    EXPECT_EQ(m.find(part)->text("text"), "") << part;
  }
}

// --- the performer and his opponent --------------------------------------------------------

// The beats of each step, in seconds from its start: the dots the game makes from them reach
// the hit zone when the performer, 4 s behind his event clock, makes that beat. The same
// table stands in art/README.md.
struct Step {
  std::string name;
  float duration;
  std::vector<float> tsu, ki;
};

const std::vector<Step> kSteps = {
    {"tsuke-open", 7.0f, {6.5f}, {0.8f, 1.8f, 2.7f, 3.5f, 4.2f, 4.8f, 5.3f, 5.7f}},
    {"tsuke-mie", 3.6f, {1.0f, 1.9f, 2.15f}, {}},
    {"tsuke-mie2", 3.8f, {0.9f, 1.5f, 2.3f}, {}},
    {"tsuke-stomp", 3.2f, {0.6f, 1.2f, 1.8f, 2.5f}, {}},
    {"tsuke-fight", 4.8f, {1.0f, 2.0f, 3.2f, 3.7f, 4.3f}, {}},
    {"tsuke-fight2", 4.4f, {0.5f, 1.0f, 1.5f, 2.3f, 3.2f, 3.45f}, {}},
    {"tsuke-run", 4.0f, {0.4f, 0.8f, 1.2f, 1.6f, 2.0f, 2.4f, 2.8f, 3.4f}, {}},
    {"tsuke-close", 8.0f, {1.0f, 1.6f, 1.85f}, {2.6f, 3.4f, 4.1f, 4.7f, 5.2f, 5.6f, 5.95f}},
};

// The two choreographies the game draws from.
const std::vector<std::vector<std::string>> kChoreographies = {
    {"tsuke-open", "tsuke-mie", "tsuke-stomp", "tsuke-fight", "tsuke-fight2", "tsuke-mie", "tsuke-run", "tsuke-mie",
     "tsuke-stomp", "tsuke-fight", "tsuke-fight2", "tsuke-stomp", "tsuke-close"},
    {"tsuke-open", "tsuke-mie", "tsuke-fight", "tsuke-fight2", "tsuke-run", "tsuke-mie2", "tsuke-mie", "tsuke-mie",
     "tsuke-run", "tsuke-fight", "tsuke-fight2", "tsuke-stomp", "tsuke-close"},
};

const Step& step(const std::string& name) {
  for (const auto& s : kSteps)
    if (s.name == name) return s;
  static const Step none{};
  return none;
}

std::vector<float> eventTimes(const Folder& f, const Animation& a, const std::string& name) {
  std::vector<float> out;
  for (const auto& k : a.events)
    if (f.data().events[k.event].name == name) out.push_back(k.time);
  return out;
}

void expectTimes(const std::vector<float>& got, const std::vector<float>& want, const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i], want[i], 1e-3) << what << " " << i;
  }
}

TEST(Performer, EachStepHasAnEventTwinThatBeatsWhenHeDoesAndEndsWithTheStep) {
  Folder f("hero-l");
  ASSERT_TRUE(f.error().empty()) << f.error();
  ASSERT_NE(f.animation("idle"), nullptr);
  for (const auto& s : kSteps) {
    SCOPED_TRACE(s.name);
    const Animation* shown = f.animation(s.name);
    const Animation* clock = f.animation("e" + s.name);
    ASSERT_TRUE(shown && clock);
    EXPECT_NEAR(shown->duration, s.duration, 1e-3);
    EXPECT_NEAR(clock->duration, s.duration, 1e-3);
    EXPECT_TRUE(shown->events.empty()) << "the performer's own steps fire no event";
    expectTimes(eventTimes(f, *clock, "tsu"), s.tsu, "tsu");
    expectTimes(eventTimes(f, *clock, "ki"), s.ki, "ki");
    // "end" once, when the step is over: every beat before it, none at its very start (a key
    // at 0 would fire twice when the clock's loop comes round)
    expectTimes(eventTimes(f, *clock, "end"), {s.duration}, "end");
    for (const auto& k : clock->events) {
      EXPECT_GT(k.time, 0.05f);
      EXPECT_LE(k.time, s.duration);
    }
    // the clock moves as the performer does, so the twins cannot drift apart
    for (float t : {0.3f, 1.1f, 2.05f, s.duration - 0.2f}) {
      auto a = f.pose("sukeroku", s.name, t);
      auto b = f.pose("sukeroku", "e" + s.name, t);
      for (size_t i = 0; i < a->bones().size(); ++i) {
        EXPECT_NEAR(a->bones()[i].worldX, b->bones()[i].worldX, 0.01f) << t << " " << a->bones()[i].data->name;
        EXPECT_NEAR(a->bones()[i].worldY, b->bones()[i].worldY, 0.01f) << t << " " << a->bones()[i].data->name;
      }
    }
  }
}

TEST(Performer, WearsRightFirstAndSukerokuMadeUp) {
  Folder f("hero-l");
  ASSERT_TRUE(f.error().empty()) << f.error();
  EXPECT_EQ(f.data().skins.front().name, "right");
  ASSERT_TRUE(f.data().findSkin("sukeroku"));
  const int hair = f.data().findSlot("hair");
  const int kuma = f.data().findSlot("kuma");
  ASSERT_GE(hair, 0);
  ASSERT_GE(kuma, 0);
  std::set<std::string> pages;
  for (const char* skin : {"right", "sukeroku"}) {
    Skeleton sk(f.dataPtr());
    ASSERT_TRUE(sk.setSkin(skin));
    sk.setSlotsToSetupPose();
    ASSERT_NE(sk.slots()[hair].attachment, nullptr) << skin;
    pages.insert(sk.slots()[hair].attachment->path);
    // the red mukimi lines of Sukeroku's make-up, and none on the hero as he is
    EXPECT_EQ(sk.slots()[kuma].attachment != nullptr, std::string(skin) == "sukeroku") << skin;
  }
  EXPECT_EQ(pages.size(), 2u) << "each skin has its own hair";
}

// With either choreography the opponent first runs in after the curtain has opened (10 s
// after the first visible step), and the closing step's dots all arrive before the game
// removes the characters (18 s after the twelfth visible step).
TEST(Performer, ChoreographiesFitTheCurtainAndTheClosing) {
  for (const auto& ch : kChoreographies) {
    float t = 0;
    bool fought = false;
    for (size_t k = 0; k < ch.size(); ++k) {
      const Step& s = step(ch[k]);
      ASSERT_FALSE(s.name.empty()) << ch[k];
      if (s.name == "tsuke-fight" && !fought) {
        EXPECT_GE(t, 10.0f) << "the opponent would run in behind the curtain";
        fought = true;
      }
      if (k == 11) {
        const Step& close = step(ch[12]);
        for (float b : close.tsu) {
          EXPECT_LT(s.duration + b, 18.0f - 0.5f);
        }
        for (float b : close.ki) {
          EXPECT_LT(s.duration + b, 18.0f - 0.5f);
        }
      }
      t += s.duration;
    }
    // one tap can judge one dot: beats of a kind come at least 0.25 s apart, across steps too
    std::map<std::string, std::vector<float>> beats;
    t = 0;
    for (const auto& name : ch) {
      const Step& s = step(name);
      for (float b : s.tsu) beats["tsu"].push_back(t + b);
      for (float b : s.ki) beats["ki"].push_back(t + b);
      t += s.duration;
    }
    for (auto& [kind, times] : beats)
      for (size_t i = 1; i < times.size(); ++i) {
        EXPECT_GE(times[i] - times[i - 1], 0.25f - 1e-3) << kind << " " << i;
      }
  }
}

// The opening's board beat comes once the running curtain has uncovered the performer.
TEST(Performer, StandsInFullViewForHisFirstBeat) {
  Folder f("hero-l");
  ASSERT_TRUE(f.error().empty()) << f.error();
  const Map m = load("map-game5-ui.json");
  const Object* maku = m.find("maku");
  ASSERT_TRUE(maku);
  const float beat = step("tsuke-open").tsu.front();
  const Rect body = boundsOf(f.pose("sukeroku", "tsuke-open", beat));
  // mirrored at x 475, his farthest reach to the right is his back's -xMin
  const double right = 475 - body.xMin;
  const double curtainLeft = maku->cx() + (1700 - maku->cx()) * beat / 10.0 - maku->w() / 2;
  EXPECT_GE(curtainLeft, right);
}

TEST(Performer, OnlyTheEventClockFiresTheBeatGamesEvents) {
  const std::set<std::string> reserved = {"end", "ki", "tsu"};
  int folders = 0;
  for (const auto& dir : fs::directory_iterator(kRes / "GFX/SKELVO")) {
    const std::string name = dir.path().filename().string();
    Folder f(name);
    ASSERT_TRUE(f.error().empty()) << f.error();
    ++folders;
    for (const auto& a : f.data().animations)
      for (const auto& k : a.events) {
        const bool clock = name == "hero-l" && a.name.size() > 7 && a.name.rfind("etsuke-", 0) == 0;
        EXPECT_TRUE(clock || !reserved.count(f.data().events[k.event].name))
            << name << " / " << a.name << " fires " << f.data().events[k.event].name;
      }
  }
  EXPECT_GE(folders, 6);
}

TEST(Opponent, FightsInStepWithThePerformer) {
  Folder f("enemy1");
  ASSERT_TRUE(f.error().empty()) << f.error();
  for (const char* a : {"idle", "tsuke-fight", "tsuke-fight2"}) ASSERT_NE(f.animation(a), nullptr) << a;
  // both start on the same visible step: the same length keeps the blows together
  for (const char* a : {"tsuke-fight", "tsuke-fight2"}) {
    EXPECT_NEAR(f.animation(a)->duration, step(a).duration, 1e-3) << a;
  }
}

TEST(BeatGameFigures, SwitchAtOnceAndKeepTheirShape) {
  std::vector<std::string> steps = {"idle"};
  for (const auto& s : kSteps) {
    steps.push_back(s.name);
    steps.push_back("e" + s.name);
  }
  std::vector<float> moments;
  for (float t = 0; t < 8.0f; t += 0.37f) moments.push_back(t);
  {
    Folder f("hero-l");
    ASSERT_TRUE(f.error().empty()) << f.error();
    expectSwitchesLeaveNothingBehind(f, "sukeroku", steps);
    expectRegionsOnTheirPagesApart(f);
    expectPosesWithin(f, {"right", "sukeroku"}, steps, Rect{-220, -15, 220, 420}, moments);
  }
  Folder f("enemy1");
  ASSERT_TRUE(f.error().empty()) << f.error();
  const std::vector<std::string> fights = {"idle", "tsuke-fight", "tsuke-fight2"};
  expectSwitchesLeaveNothingBehind(f, f.data().skins.front().name, fights);
  expectRegionsOnTheirPagesApart(f);
  expectPosesWithin(f, {f.data().skins.front().name}, fights, Rect{-220, -15, 220, 420}, moments);
}

// --- the puppet and its puppeteers ----------------------------------------------------------

const std::map<std::string, int> kMoves = {{"head2", 2}, {"head3", 2}, {"rarm2", 3}, {"rarm5", 3}, {"rarm3", 3},
                                           {"body1", 4}, {"body2", 4}, {"larm1", 5}, {"larm2", 5}, {"larm5", 5},
                                           {"larm4", 5}, {"legs2", 6}, {"legs1", 6}, {"legs3", 6}};

std::set<int> bonesKeyed(const Animation& a) {
  std::set<int> out;
  for (const auto& c : a.curves)
    if (c.kind != CurveTimeline::Kind::Color) out.insert(c.target);
  return out;
}

TEST(Puppeteers, EachIsOneFigureInSkinRightPlayingIdle) {
  for (const char* folder : {"bunrakuashi", "bunrakuhidari", "bunrakuomo", "bunrakudoll"}) {
    Folder f(folder);
    ASSERT_TRUE(f.error().empty()) << f.error();
    ASSERT_TRUE(f.data().findSkin("right")) << folder;
    EXPECT_EQ(f.data().skins.front().name, "right") << folder;
    ASSERT_NE(f.animation("idle"), nullptr) << folder;
    expectRegionsOnTheirPagesApart(f);
    // the left-hand puppeteer's rod reaches far out to the puppet's hand
    expectPosesWithin(f, {"right"}, {"idle"}, Rect{-260, -15, 200, 360});
  }
}

// Each part move plays once on its part's track over "idle": it keys only bones that no
// other track keys, and it ends where it began, so the part is back at rest afterwards.
TEST(Puppet, PartMovesMoveTheirPartAloneAndComeBackToRest) {
  Folder f("bunrakudoll");
  ASSERT_TRUE(f.error().empty()) << f.error();
  const Animation* idle = f.animation("idle");
  ASSERT_NE(idle, nullptr);
  std::map<int, std::set<int>> byTrack;
  for (const auto& [name, track] : kMoves) {
    SCOPED_TRACE(name);
    const Animation* move = f.animation(name);
    ASSERT_NE(move, nullptr);
    EXPECT_TRUE(move->events.empty());
    EXPECT_TRUE(move->attachments.empty()) << "a move would stop the blinking of idle";
    const std::set<int> bones = bonesKeyed(*move);
    ASSERT_FALSE(bones.empty());
    for (int b : bones) {
      EXPECT_FALSE(bonesKeyed(*idle).count(b)) << "idle keys " << f.data().bones[b].name << " too";
    }
    byTrack[track].insert(bones.begin(), bones.end());
    // visibly moving: a point a little way out along some bone of the part travels at least
    // 6 units from where idle alone holds it
    float most = 0;
    for (float k : {0.2f, 0.35f, 0.5f, 0.65f, 0.8f}) {
      const float t = move->duration * k;
      auto still = f.poseTracks("right", {{0, "idle"}}, t);
      auto moved = f.poseTracks("right", {{0, "idle"}, {track, name}}, t);
      for (int b : bones)
        for (pf::Vec2 p : {pf::Vec2{30, 30}, pf::Vec2{-30, 30}, pf::Vec2{30, -30}, pf::Vec2{-30, -30}}) {
          const pf::Vec2 a = still->bones()[b].worldAffine().apply(p), c = moved->bones()[b].worldAffine().apply(p);
          most = std::max(most, std::hypot(a.x - c.x, a.y - c.y));
        }
    }
    EXPECT_GE(most, 6.f) << "the part hardly moves";
    // and at rest again once played
    auto after = f.poseTracks("right", {{0, "idle"}, {track, name}}, move->duration + 0.4f);
    auto alone = f.poseTracks("right", {{0, "idle"}}, move->duration + 0.4f);
    for (size_t i = 0; i < after->bones().size(); ++i) {
      EXPECT_NEAR(after->bones()[i].worldX, alone->bones()[i].worldX, 0.05f) << after->bones()[i].data->name;
      EXPECT_NEAR(after->bones()[i].worldY, alone->bones()[i].worldY, 0.05f) << after->bones()[i].data->name;
    }
  }
  for (const auto& [t1, b1] : byTrack)
    for (const auto& [t2, b2] : byTrack) {
      if (t1 >= t2) continue;
      for (int b : b1) {
        EXPECT_FALSE(b2.count(b)) << "tracks " << t1 << " and " << t2 << " both key " << f.data().bones[b].name;
      }
    }
}

// --- sounds -----------------------------------------------------------------------------------

struct GameSound {
  std::string path;  // below SFX/
  double minSeconds, maxSeconds;
  double rmsDb;  // the loudness it is levelled to, within 3 dB
};

void PrintTo(const GameSound& s, std::ostream* os) { *os << s.path; }

class GameSounds : public testing::TestWithParam<GameSound> {};

// Short and long, every sound has its loudness, the peaks under -1 dBFS: the games' own, like
// the ki (a single clap shared with the lessons' clapper roll), are levelled to -16 dB RMS.
TEST_P(GameSounds, HaveTheirLengthAndTheSharedLoudness) {
  const fs::path file = kRes / "SFX" / GetParam().path;
  ASSERT_TRUE(fs::exists(file)) << file;
  const Stat s = soxStat(file);
  ASSERT_GT(s.length, 0) << "sox could not read " << file;
  EXPECT_GE(s.length, GetParam().minSeconds);
  EXPECT_LE(s.length, GetParam().maxSeconds);
  EXPECT_LT(20 * std::log10(s.peak()), -1.0);
  EXPECT_NEAR(20 * std::log10(s.rms), GetParam().rmsDb, 3.0);
}

std::string soundName(const testing::TestParamInfo<GameSound>& p) {
  std::string n = p.param.path.substr(0, p.param.path.size() - 4);
  for (char& c : n)
    if (c == '/') c = '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(Games, GameSounds,
                         testing::Values(GameSound{"games/tsuke.mp3", 0.1, 0.6, -16},
                                         GameSound{"games/ki.mp3", 0.2, 1.0, -16},
                                         GameSound{"games/applause.mp3", 1.5, 3.5, -16},
                                         GameSound{"games/kabukibgm.mp3", 10, 40, -16},
                                         GameSound{"shamisen/melody1.mp3", 10, 40, -16}),
                         soundName);

}  // namespace
