// The splash: its starting positions, its timeline and its tap, on a small map of rectangles.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "shell/startup.h"
#include "tests/harness/Harness.h"
#include "tests/shell/menusFixture.h"
#include "toolkit/tessaloom.h"

namespace {

using game::startup::Phase;
using nlohmann::json;

using shelltest::splashMap;

// Starts the splash from a map file in a temporary folder. The view is kept in map, so a test can
// still ask about it after the splash has left the stage.
class Splash : public ::testing::Test {
 protected:
  void SetUp() override {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the harness can read it.
    std::ofstream(resources.path() / "map-startupscreen.json") << splashMap().dump();
    harness::Options o;
    o.resourceDir = resources.path();
    h = std::make_unique<harness::Harness>(o);
    game::startup::start(app());
    map = game::startup::view(app());
    ASSERT_TRUE(map);
  }
  pf::App& app() { return h->app(); }
  pf::DisplayObject& obj(const std::string& name) {
    auto m = std::dynamic_pointer_cast<game::MapGroup>(map);
    return m->findObject(name)->display();
  }
  /// Game time now.
  int64_t now() { return app().nowMs(); }
  // Takes an absolute game time and steps by the difference, so the times passed within one test
  // must not go backwards.
  void advanceTo(int64_t ms) { h->advance(static_cast<int>(ms - now())); }

  // Declared before the harness so that the folder outlives it on destruction.
  harness::TempDir resources{"splash-res"};
  std::unique_ptr<harness::Harness> h;
  pf::GroupPtr map;
};

TEST_F(Splash, StartsFromTheMarksAboveTheScreenAndOnTop) {
  EXPECT_FLOAT_EQ(obj("nohc").x, -100);
  EXPECT_FLOAT_EQ(obj("kabc").x, -200);
  EXPECT_FLOAT_EQ(obj("bunc").x, 900);
  // Each title starts at the mark of the figure it comes out with.
  EXPECT_FLOAT_EQ(obj("noht").x, -100);
  EXPECT_FLOAT_EQ(obj("bunt").x, -200);
  EXPECT_FLOAT_EQ(obj("kabt").x, 900);
  EXPECT_FLOAT_EQ(obj("mirepon").y, -300);
  EXPECT_FLOAT_EQ(obj("mirelt").y, -300);
  EXPECT_FLOAT_EQ(obj("zilogo").alpha, 0);
  EXPECT_EQ(app().stage()->children().back(), map);
  EXPECT_EQ(game::startup::phase(app()), Phase::Waiting);
}

TEST_F(Splash, TimelineReachesEachMarkOnTime) {
  struct Check {
    int64_t ms;
    const char* name;
    const char* field;
    float value;
  };
  // Rows are in order of time because the clock moves forward only. Midpoints show the motion to
  // be linear: mirelt goes from -300 at 1000 ms to 200 at 2000 ms, so 1500 ms gives -50.
  const Check checks[] = {
      {1000, "mirelt", "y", -300},  {1500, "mirelt", "y", -50},      {2000, "mirelt", "y", 200},
      {2000, "mirepon", "y", 500},  {2600, "mirepon", "y", 1750},    {3200, "mirepon", "y", 3000},
      {3200, "nohc", "x", -100},    {4200, "nohc", "x", 200},        {4200, "noht", "x", 500},
      {4600, "nohc", "x", 50},      {5000, "nohc", "x", -100},       {5200, "kabc", "x", 300},
      {5200, "bunt", "x", 550},     {6000, "kabc", "x", -200},       {6200, "kabt", "x", 600},
      {6200, "bunc", "x", 400},     {6350, "zilogo", "alpha", 0.5f}, {7200, "bunc", "x", 900},
      {7200, "zilogo", "alpha", 1}, {8200, "splash", "alpha", 1},    {8500, "splash", "alpha", 0.5f},
  };
  for (const Check& c : checks) {
    advanceTo(c.ms);
    const pf::DisplayObject& d = std::string(c.name) == "splash" ? *map : obj(c.name);
    // An unknown field becomes -9999, which matches no expected value and so fails the check.
    const double v = d.getNumber(c.field).value_or(-9999);
    EXPECT_NEAR(v, c.value, 1e-3) << c.name << "." << c.field << " at " << c.ms << " ms";
  }
  EXPECT_EQ(game::startup::phase(app()), Phase::Fading);
  // The fade starts at 8200 ms and lasts 600 ms, so 8780 is just before its end and 8800 is the
  // end itself.
  advanceTo(8780);
  EXPECT_NE(game::startup::phase(app()), Phase::Gone);
  advanceTo(8800);
  EXPECT_EQ(game::startup::phase(app()), Phase::Gone);
  EXPECT_TRUE(map->isRemoved());
  EXPECT_EQ(app().tweens().active(), 0u);
}

TEST_F(Splash, TapBeforeOneSecondIsNotTaken) {
  advanceTo(500);
  // Something does lie at this point so early on, so the tap below is refused because of its time
  // and not for want of a target.
  const auto hits = app().input().hitList({375, 667});
  ASSERT_FALSE(hits.empty());
  h->tap("bg");
  EXPECT_EQ(game::startup::phase(app()), Phase::Waiting);
  advanceTo(3000);
  EXPECT_EQ(game::startup::phase(app()), Phase::Playing);
}

TEST_F(Splash, TapStartsTheFadeAndASecondTapChangesNothing) {
  advanceTo(1500);
  ASSERT_TRUE(h->tap("bg"));
  const int64_t fadeStart = now();  // the release was delivered in the step just run
  EXPECT_EQ(game::startup::phase(app()), Phase::Fading);
  advanceTo(fadeStart + 300);
  h->tapAt(375, 667);  // the splash is half transparent and still takes it
  // The fade takes 600 ms from the first tap. Had the tap at +300 restarted it, it would end near
  // +900 and the check at +620 would fail.
  advanceTo(fadeStart + 580);
  EXPECT_EQ(game::startup::phase(app()), Phase::Fading);
  advanceTo(fadeStart + 620);
  EXPECT_EQ(game::startup::phase(app()), Phase::Gone);
  // The rest of the timeline is cancelled with it.
  EXPECT_EQ(app().tweens().active(), 0u);
  // This is later than 8800 ms, where the untouched timeline ends, so a step left over would have
  // run by now.
  advanceTo(9000);
  EXPECT_FALSE(h->find("bg"));
}

TEST_F(Splash, StartingTwiceMakesOneSplash) {
  const size_t children = app().stage()->numChildren();
  game::startup::start(app());
  EXPECT_EQ(app().stage()->numChildren(), children);
}

TEST(SplashMap, MissingMapOrObjectIsOneLogLineAndNoSplash) {
  // The first text is the file's content, with two exceptions: an empty one writes no file, and
  // "no bg" writes the valid map without its first object.
  const std::pair<const char*, const char*> cases[] = {
      {"", "ERROR: map-startupscreen.json: the map file is missing or unreadable"},
      {"{\"width\": 1", "ERROR: map-startupscreen.json: not valid JSON"},
      {"no bg", "ERROR: map-startupscreen.json: missing object \"bg\""},
  };
  for (auto [content, line] : cases) {
    harness::TempDir dir("splash-bad");
    if (std::string(content) == "no bg") {
      json map = splashMap();
      map["layers"][0]["objects"].erase(0);
      std::ofstream(dir.path() / "map-startupscreen.json") << map.dump();
    } else if (*content) {
      std::ofstream(dir.path() / "map-startupscreen.json") << content;
    }
    harness::Options o;
    o.resourceDir = dir.path();
    harness::Harness h(o);
    EXPECT_FALSE(game::startup::start(h.app()));
    EXPECT_FALSE(game::startup::view(h.app()));
    ASSERT_FALSE(h.app().logLines().empty());
    // A prefix match: the logged line may go on with more detail.
    EXPECT_EQ(h.app().logLines().back().rfind(line, 0), 0u) << h.app().logLines().back();
  }
}

}  // namespace
