// The shared characters and sounds hold what the game asks of them, read and posed by the
// skeleton runtime the game uses, measured by sox.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/skeleton/AnimationState.h"
#include "platform/skeletondraw/Loader.h"
#include "platform/skeletondraw/SkeletonDrawable.h"
#include "skeletonFolder.h"
#include "tests/harness/Harness.h"

namespace {

namespace fs = std::filesystem;
using namespace pf::skeleton;
using namespace arttest;
using pf::Rect;

const std::vector<std::string> kHeroSkins = {"yukata",   "montsuki", "karaori",  "renjishi",
                                             "sukeroku", "kurogo",   "kamishimo"};
const std::vector<std::string> kHeroAnimations = {"idle",  "walk",       "sitting",    "jump",          "troubled",
                                                  "happy", "hungryidle", "hungrywalk", "hungrysitting", "talk"};
const std::vector<std::string> kGhostSkins = {"yorimo", "sakoni", "ririmo"};
const std::vector<std::string> kGhostAnimations = {"idle",  "invisible", "appear", "disappear",
                                                   "happy", "angry",     "talk"};

struct Figure {
  std::string folder;
  std::vector<std::string> skins;
  std::vector<std::string> animations;
};

void PrintTo(const Figure& f, std::ostream* os) { *os << f.folder; }

const std::vector<Figure> kFigures = {
    {"char-f", kHeroSkins, kHeroAnimations},
    {"char-l", kHeroSkins, kHeroAnimations},
    {"char-r", kHeroSkins, kHeroAnimations},
    {"ghosts", kGhostSkins, kGhostAnimations},
};

class Figures : public ::testing::TestWithParam<Figure> {};

TEST_P(Figures, HaveTheirSkinsAndAnimationsAndFireNoReservedEvent) {
  Folder f(GetParam().folder);
  ASSERT_TRUE(f.error().empty()) << f.error();
  std::set<std::string> skins, animations;
  for (const auto& s : f.data().skins) skins.insert(s.name);
  for (const auto& a : f.data().animations) animations.insert(a.name);
  for (const auto& s : GetParam().skins) EXPECT_TRUE(skins.count(s)) << "skin " << s;
  for (const auto& a : GetParam().animations) EXPECT_TRUE(animations.count(a)) << "animation " << a;
  // The first skin is what a character wears before it is dressed: a whole costume.
  EXPECT_EQ(f.data().skins.front().name, GetParam().skins.front());
  // Every playing character forwards "end", "ki" and "tsu" to the beat game.
  for (const auto& a : f.data().animations)
    for (const auto& k : a.events) {
      const std::string& name = f.data().events[k.event].name;
      EXPECT_TRUE(name != "end" && name != "ki" && name != "tsu") << a.name << " fires " << name;
    }
}

TEST_P(Figures, TalkKeysOnlyTheMouth) {
  Folder f(GetParam().folder);
  ASSERT_TRUE(f.error().empty()) << f.error();
  const Animation* talk = f.animation("talk");
  ASSERT_NE(talk, nullptr);
  EXPECT_TRUE(talk->curves.empty()) << "talk moves bones or tints slots";
  EXPECT_TRUE(talk->events.empty());
  EXPECT_TRUE(talk->drawOrder.times.empty());
  ASSERT_FALSE(talk->attachments.empty());
  for (const auto& tl : talk->attachments) EXPECT_EQ(f.data().slots[tl.slot].name, "mouth");
  EXPECT_GT(talk->duration, 0.2f);
}

// A base animation replaces another at once in the game (no mix), so each must state every
// pose property that any other one changes, or a limb or an expression is left behind.
TEST_P(Figures, SwitchingBaseAnimationsLeavesNothingBehind) {
  Folder f(GetParam().folder);
  ASSERT_TRUE(f.error().empty()) << f.error();
  std::vector<std::string> bases;
  for (const auto& a : GetParam().animations)
    if (a != "talk") bases.push_back(a);
  expectSwitchesLeaveNothingBehind(f, GetParam().skins.front(), bases);
}

TEST_P(Figures, AtlasRegionsLieOnTheirPagesApart) {
  Folder f(GetParam().folder);
  ASSERT_TRUE(f.error().empty()) << f.error();
  expectRegionsOnTheirPagesApart(f);
}

TEST_P(Figures, EveryPoseStaysInOnePiece) {
  Folder f(GetParam().folder);
  ASSERT_TRUE(f.error().empty()) << f.error();
  expectPosesWithin(f, GetParam().skins, GetParam().animations, Rect{-200, -15, 200, 400});
}

std::string figureName(const ::testing::TestParamInfo<Figure>& p) {
  const std::string& f = p.param.folder;
  return f == "char-f" ? "front" : f == "char-l" ? "left" : f == "char-r" ? "right" : "ghosts";
}

INSTANTIATE_TEST_SUITE_P(Shared, Figures, ::testing::ValuesIn(kFigures), figureName);

class HeroViews : public ::testing::TestWithParam<std::string> {};

TEST_P(HeroViews, EveryCostumeFindsHairOneToTwelveAndStartsInHairSix) {
  Folder f(GetParam());
  ASSERT_TRUE(f.error().empty()) << f.error();
  const int hair = f.data().findSlot("hair");
  ASSERT_GE(hair, 0);
  for (const auto& skin : kHeroSkins) {
    Skeleton sk(f.dataPtr());
    ASSERT_TRUE(sk.setSkin(skin));
    sk.setSlotsToSetupPose();
    ASSERT_NE(sk.slots()[hair].attachment, nullptr) << skin;
    EXPECT_EQ(sk.slots()[hair].attachment->name, "hair6") << skin;
    for (int n = 1; n <= 12; ++n)
      EXPECT_NE(sk.getAttachment("hair", "hair" + std::to_string(n)), nullptr) << skin << " hair" << n;
  }
  // The game owns the hair: no animation may change it.
  for (const auto& a : f.data().animations)
    for (const auto& tl : a.attachments) EXPECT_NE(tl.slot, hair) << a.name << " keys the hair";
}

TEST_P(HeroViews, StandsAbout260UnitsTallWithTheRootAtHisFeet) {
  Folder f(GetParam());
  ASSERT_TRUE(f.error().empty()) << f.error();
  for (const auto& skin : kHeroSkins) {
    const Rect b = boundsOf(f.pose(skin, "idle", 0));
    EXPECT_NEAR(b.yMin, -5.f, 6.f) << skin;  // soles (and the shadow) on the floor
    EXPECT_GT(b.yMax, 250.f) << skin;        // the head, hair included
    EXPECT_LT(b.yMax, 310.f) << skin;
    EXPECT_LT(b.width(), 180.f) << skin;
  }
}

std::string viewName(const ::testing::TestParamInfo<std::string>& p) { return p.param.substr(5); }

INSTANTIATE_TEST_SUITE_P(Shared, HeroViews, ::testing::Values("char-f", "char-l", "char-r"), viewName);

float maxAlpha(const Skeleton& sk) {
  float a = 0;
  for (const auto& s : sk.slots()) a = std::max(a, s.color.a);
  return a;
}

float minAlpha(const Skeleton& sk) {
  float a = 1;
  for (const auto& s : sk.slots()) a = std::min(a, s.color.a);
  return a;
}

TEST(Ghosts, InvisibleIsFullyTransparentAndAppearAndDisappearEndShownAndHidden) {
  Folder f("ghosts");
  ASSERT_TRUE(f.error().empty()) << f.error();
  for (const auto& skin : kGhostSkins) {
    for (float t : {0.f, 0.4f, 2.f}) EXPECT_EQ(maxAlpha(*f.pose(skin, "invisible", t)), 0.f) << skin << " at " << t;
    EXPECT_EQ(maxAlpha(*f.pose(skin, "appear", 0)), 0.f) << skin;
    EXPECT_EQ(minAlpha(*f.pose(skin, "appear", 1.2f)), 1.f) << skin;
    EXPECT_EQ(maxAlpha(*f.pose(skin, "disappear", 1.2f)), 0.f) << skin;
    for (const char* a : {"idle", "happy", "angry"})
      EXPECT_EQ(minAlpha(*f.pose(skin, a, 0.3f)), 1.f) << skin << " " << a;
  }
  // The walks that bring a ghost in last up to 1.8 s: "appear" must not start over in them.
  const Animation* appear = f.animation("appear");
  ASSERT_NE(appear, nullptr);
  EXPECT_GE(appear->duration, 2.f);
}

// --- Sounds -------------------------------------------------------------------------------

struct Sound {
  std::string path;   // below SFX/
  double maxSeconds;  // as sox measures the MP3 (encoder delay included)
};

void PrintTo(const Sound& s, std::ostream* os) { *os << s.path; }

std::vector<Sound> sounds() {
  std::vector<Sound> v;
  for (const char* l : {"g", "k", "s", "c", "n", "j", "a", "i", "u", "e", "o"})
    v.push_back({std::string(l) + ".mp3", 0.15});
  v.push_back({"system/maru.mp3", 1.5});
  v.push_back({"system/batsu.mp3", 1.2});
  for (int i = 1; i <= 3; ++i) v.push_back({"system/applause" + std::to_string(i) + ".mp3", 3.5});
  for (int i = 1; i <= 3; ++i) v.push_back({"system/shock" + std::to_string(i) + ".mp3", 2.0});
  // the Kabuki lessons' clapper roll: one clap of the ki, and its closing stroke with the drum
  v.push_back({"games/ki.mp3", 0.6});
  v.push_back({"instoodai.mp3", 1.5});
  return v;
}

class Sounds : public ::testing::TestWithParam<Sound> {};

TEST_P(Sounds, AreShortAudibleAndNotClipped) {
  const fs::path file = fs::path(GAME_TEST_RESOURCES) / "SFX" / GetParam().path;
  ASSERT_TRUE(fs::exists(file)) << file;
  const Stat s = soxStat(file);
  ASSERT_GT(s.length, 0) << "sox could not read " << file << " (is sox with MP3 support installed?)";
  EXPECT_LE(s.length, GetParam().maxSeconds);
  EXPECT_LT(s.peak(), 0.999) << "clipped";
  EXPECT_GT(s.rms, 0.02) << "nearly silent";
}

std::string soundName(const ::testing::TestParamInfo<Sound>& p) {
  std::string n = p.param.path.substr(0, p.param.path.size() - 4);
  for (char& c : n)
    if (c == '/') c = '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(Shared, Sounds, ::testing::ValuesIn(sounds()), soundName);

TEST(Font, IsTheJapaneseBoldFace) {
  const fs::path file = fs::path(GAME_TEST_RESOURCES) / "NotoSans-Bold.ttf";
  ASSERT_TRUE(fs::exists(file));
  std::ifstream in(file, std::ios::binary);
  std::string data(fs::file_size(file), '\0');
  in.read(data.data(), static_cast<std::streamsize>(data.size()));
  // A single face (an OpenType font, not a collection) that names itself Noto Sans CJK JP Bold
  // in its name table (UTF-16 big-endian there).
  EXPECT_EQ(data.substr(0, 4), "OTTO");
  std::string wanted;
  for (char c : std::string("Noto Sans CJK JP Bold")) wanted += std::string{'\0', c};
  EXPECT_NE(data.find(wanted), std::string::npos);
}

}  // namespace
