// The tsuke game's scene on the built resources: the whole timeline of both choreographies,
// the dots against the performer's strikes, the opponent, the boards, and back at any moment.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "minigames/kabukigameTsuke.h"
#include "minigames/tsukeFrames.h"
#include "tests/minigames/minigamesFixture.h"
#include "toolkit/timer2.h"

namespace {

using game::tsuke::Beat;
using minitest::json;
using minitest::SceneCall;

constexpr double kFrameMs = 1000.0 / 60;

struct Moment {
  int64_t frame;
  Beat kind;
};

// What one game did, frame by frame.
struct Played {
  int64_t shownMs = 0;
  std::vector<std::pair<int64_t, std::string>> visibleSteps;  ///< ms, the performer's animation
  std::vector<Moment> strikes;                                ///< the performer reaches a beat
  std::vector<Moment> arrivals;                               ///< a dot reaches the zone's centre
  struct Enemy {
    int64_t ms;
    float x, alpha;
    bool flipX;
  };
  std::vector<Enemy> enemy;
  std::vector<std::pair<int64_t, float>> curtain;
  int64_t resultsMs = -1;
};

class Tsuke : public minitest::Screens {
 protected:
  std::shared_ptr<game::tsuke::Game> g() { return game::tsuke::running(app()); }
  void start(const game::tsukeFrames::Choreography* choreography = nullptr) {
    screen = std::make_unique<game::kabukigameTsuke>(app());
    screen->create(view);
    ASSERT_TRUE(g());
    if (choreography) g()->steps.choreography = choreography;
    screen->show("will");
    screen->show("did");
  }
  bool resultsCalled() const {
    return std::any_of(calls.begin(), calls.end(), [](const SceneCall& c) { return c.id == "tsukeResults"; });
  }
  /// The event times of a kind in the event clock's twin of a performer's animation.
  std::vector<float> beatsOf(const std::string& animation, Beat kind) {
    const auto& data = *g()->cast.performer->skeletonData;
    const auto* twin = data.findAnimation("e" + animation);
    std::vector<float> times;
    if (!twin) return times;
    for (const auto& e : twin->events)
      if (data.events[static_cast<size_t>(e.event)].name == (kind == Beat::tsu ? "tsu" : "ki")) times.push_back(e.time);
    return times;
  }
  /// Steps the game to its results, recording what it shows.
  Played play() {
    Played run;
    run.shownMs = app().nowMs();
    const auto performer = g()->cast.performer;
    const pf::skeleton::TrackEntry* entry = performer->animationState->getCurrent(0);
    double lastTime = 0;
    const float zoneX = g()->board.zone->display().x;
    std::map<game::tsuke::BeatDots::DotPtr, bool> arrived;  // held, so that no two dots share a key
    for (int i = 0; i < 6000 && !resultsCalled(); ++i) {
      app().step();
      const int64_t frame = app().frame();
      const auto* now = performer->isRemoved() ? nullptr : performer->animationState->getCurrent(0);
      if (now && now != entry) {
        run.visibleSteps.emplace_back(app().nowMs(), now->name());
        lastTime = -1;
      }
      if (now && now->trackTime <= now->animation->duration)
        for (Beat kind : {Beat::tsu, Beat::ki})
          for (float t : beatsOf(now->name(), kind))
            if (t > lastTime && t <= now->trackTime) run.strikes.push_back({frame, kind});
      if (now) {
        entry = now;
        lastTime = now->trackTime;
      }
      auto& dots = *g()->dots;
      auto note = [&](const game::tsuke::BeatDots::DotPtr& d) {
        if (!arrived[d] && d->image->x <= zoneX + 0.01f) {
          arrived[d] = true;
          run.arrivals.push_back({frame, d->kind});
        }
      };
      for (const auto& d : dots.flight()) note(d);
      for (Beat kind : {Beat::tsu, Beat::ki})
        for (const auto& d : dots.window(kind)) note(d);
      const auto& enemy = *g()->cast.enemy;
      run.enemy.push_back({app().nowMs(), enemy.x, enemy.alpha, enemy.flipX});
      run.curtain.emplace_back(app().nowMs(), g()->board.maku->display().x);
      if (resultsCalled()) run.resultsMs = app().nowMs();
    }
    return run;
  }
  Played::Enemy enemyAt(const Played& run, int64_t ms) {
    for (const auto& e : run.enemy)
      if (e.ms >= ms) return e;
    return run.enemy.back();
  }
  float curtainAt(const Played& run, int64_t ms) {
    for (const auto& [t, x] : run.curtain)
      if (t >= ms) return x;
    return run.curtain.back().second;
  }

  std::unique_ptr<game::kabukigameTsuke> screen;
};

class TsukeChoreography : public Tsuke, public ::testing::WithParamInterface<int> {};

TEST_P(TsukeChoreography, PlaysItsThirteenStepsWithEveryDotOnItsBeat) {
  const auto& choreography = *game::tsukeFrames::frames[static_cast<size_t>(GetParam())];
  start(&choreography);
  EXPECT_TRUE(game::timer2::installed(app()));
  const Played run = play();
  ASSERT_GE(run.resultsMs, 0) << "the game never ended";

  // The performer shows every step in order, the first 4000 ms after the start.
  ASSERT_EQ(run.visibleSteps.size(), choreography.size());
  for (size_t i = 0; i < choreography.size(); ++i)
    EXPECT_EQ(run.visibleSteps[i].second, choreography[i].animation) << i;
  EXPECT_NEAR(run.visibleSteps[0].first - run.shownMs, 4000, kFrameMs);
  // Each step lasts as long as its twin on the event clock.
  for (size_t i = 1; i < choreography.size(); ++i) {
    const auto* twin =
        g()->cast.eventClock->skeletonData->findAnimation("e" + std::string(choreography[i - 1].animation));
    ASSERT_TRUE(twin);
    EXPECT_NEAR(run.visibleSteps[i].first - run.visibleSteps[i - 1].first, twin->duration * 1000, 2 * kFrameMs) << i;
  }

  // Every beat of the performer brings a dot of its kind to the zone within one frame.
  size_t beats = 0;
  for (const auto& step : choreography)
    beats +=
        beatsOf(std::string(step.animation), Beat::tsu).size() + beatsOf(std::string(step.animation), Beat::ki).size();
  EXPECT_EQ(run.strikes.size(), beats);
  ASSERT_EQ(run.arrivals.size(), run.strikes.size());
  auto byFrame = [](const Moment& a, const Moment& b) { return a.frame < b.frame; };
  auto strikes = run.strikes, arrivals = run.arrivals;
  std::stable_sort(strikes.begin(), strikes.end(), byFrame);
  std::stable_sort(arrivals.begin(), arrivals.end(), byFrame);
  for (size_t i = 0; i < strikes.size(); ++i) {
    EXPECT_LE(std::abs(arrivals[i].frame - strikes[i].frame), 1) << "beat " << i;
    EXPECT_EQ(arrivals[i].kind, strikes[i].kind) << "beat " << i;
  }

  // The curtain opens with the first step and closes 4000 ms after the twelfth.
  const int64_t v1 = run.visibleSteps[0].first, v12 = run.visibleSteps[11].first;
  const float closed = g()->board.makuClosedX;
  EXPECT_FLOAT_EQ(curtainAt(run, v1 - 50), closed);
  EXPECT_NEAR(curtainAt(run, v1 + 5000), (closed + 1700) / 2, 5);
  EXPECT_FLOAT_EQ(curtainAt(run, v1 + 10100), 1700);
  EXPECT_FLOAT_EQ(curtainAt(run, v12 + 3900), 1700);
  EXPECT_NEAR(curtainAt(run, v12 + 9000), (closed + 1700) / 2, 5);
  EXPECT_FLOAT_EQ(curtainAt(run, v12 + 14100), closed);
  EXPECT_NEAR(run.resultsMs - v12, 18000, 2 * kFrameMs);

  // The applause at the start and as the curtain closes; the music loops from the start.
  std::vector<int64_t> applause;
  bool music = false;
  for (const auto& s : h->sounds()) {
    if (s.path == "SFX/games/applause.mp3") applause.push_back(s.startMs);
    if (s.path == "SFX/games/kabukibgm.mp3") music = s.stream && s.loops == -1 && s.startMs == run.shownMs;
  }
  EXPECT_EQ(applause, (std::vector<int64_t>{run.shownMs, applause.size() > 1 ? applause[1] : -1}));
  ASSERT_EQ(applause.size(), 2u);
  EXPECT_NEAR(applause[1] - v12, 4000, kFrameMs);
  EXPECT_TRUE(music);

  // Nobody tapped: nothing counted, and the results slide up.
  EXPECT_EQ(last(), (SceneCall{"tsukeResults", "slideUp", 300, json{{"corr", 0}, {"wrong", 0}}}));
  EXPECT_TRUE(g()->cast.removed);
  EXPECT_TRUE(g()->cast.performer->isRemoved());
}

// The opponent comes in with each "tsuke-fight" step and leaves at the step after a
// "tsuke-fight2"; his second entrance starts nearer the stage.
TEST_P(TsukeChoreography, TheOpponentFightsAndLeaves) {
  const auto& choreography = *game::tsukeFrames::frames[static_cast<size_t>(GetParam())];
  start(&choreography);
  const Played run = play();
  ASSERT_EQ(run.visibleSteps.size(), choreography.size());
  EXPECT_EQ(enemyAt(run, 0).alpha, 0);
  int entrances = 0;
  for (size_t i = 0; i < choreography.size(); ++i) {
    const auto [ms, animation] = run.visibleSteps[i];
    if (animation == "tsuke-fight") {
      const auto from = enemyAt(run, ms);
      EXPECT_FLOAT_EQ(from.x, entrances == 0 ? -825 : -450) << i;
      EXPECT_EQ(from.alpha, 1) << i;
      EXPECT_NEAR(enemyAt(run, ms + 1500).x, (from.x + 175) / 2, 4) << i;
      EXPECT_FLOAT_EQ(enemyAt(run, ms + 3000).x, 175) << i;
      ++entrances;
    }
    if (i > 0 && run.visibleSteps[i - 1].second == "tsuke-fight2") {
      EXPECT_TRUE(enemyAt(run, ms).flipX) << i;
      EXPECT_FLOAT_EQ(enemyAt(run, ms + 520).x, -450) << i;
      EXPECT_EQ(enemyAt(run, ms + 520).alpha, 0) << i;
      EXPECT_FALSE(enemyAt(run, ms + 520).flipX) << i;
    }
  }
  EXPECT_EQ(entrances, 2);
}

std::string versionName(const ::testing::TestParamInfo<int>& param) {
  return "version" + std::to_string(param.param + 1);
}
INSTANTIATE_TEST_SUITE_P(BothVersions, TsukeChoreography, ::testing::Values(0, 1), versionName);

TEST_F(Tsuke, TheBoardsStrikeSoundAndJudge) {
  start();
  h->advance(1000);
  struct Case {
    const char* area;
    std::vector<const char*> rest, strike;
    const char* sound;
  };
  const Case cases[] = {
      {"left", {"ki1l"}, {"ki2l", "hitl"}, "SFX/games/tsuke.mp3"},
      {"right", {"ki1r"}, {"ki2r", "hitr"}, "SFX/games/tsuke.mp3"},
      {"center", {"ki1l", "ki1r"}, {"ki3lr", "hitc"}, "SFX/games/ki.mp3"},
  };
  int wrong = 0;
  auto alpha = [&](const char* name) { return minitest::findIn(view, name)->display().alpha; };
  for (const Case& c : cases) {
    for (const char* name : {"ki2l", "ki2r", "ki3lr", "hitl", "hitr", "hitc"}) EXPECT_EQ(alpha(name), 0) << name;
    const size_t played = h->sounds().size();
    ASSERT_TRUE(tapObject(c.area));  // a press and a release: the strike shows after the 1 ms fade
    for (const char* name : c.rest) EXPECT_EQ(alpha(name), 0) << c.area << " " << name;
    for (const char* name : c.strike) EXPECT_EQ(alpha(name), 1) << c.area << " " << name;
    ASSERT_GT(h->sounds().size(), played);
    EXPECT_EQ(h->sounds().back().path, c.sound);
    EXPECT_EQ(g()->dots->wrong, ++wrong) << c.area;  // no dot yet: a wrong tap
    h->advance(60);
    for (const char* name : c.rest) EXPECT_EQ(alpha(name), 1) << c.area << " " << name;
    for (const char* name : c.strike) EXPECT_EQ(alpha(name), 0) << c.area << " " << name;
  }
  EXPECT_EQ(g()->dots->corr, 0);
}

// Back at any moment, even while the curtain closes: the games menu, and nothing of the game
// afterwards.
TEST_F(Tsuke, BackEndsEverythingTheGameRuns) {
  for (int backAtMs : {0, 100, 9000, 30000, 58000, 64000, 66000}) {
    screen.reset();
    calls.clear();
    SetUp();
    start();
    h->advance(backAtMs);
    ASSERT_FALSE(resultsCalled()) << backAtMs;
    const size_t sounds = h->sounds().size();
    runBack();
    EXPECT_EQ(calls, (std::vector<SceneCall>{{"kabukigame", "slideDown", 300, json::object()}})) << backAtMs;
    EXPECT_TRUE(g()->cast.performer->isRemoved()) << backAtMs;
    EXPECT_TRUE(g()->cast.eventClock->isRemoved()) << backAtMs;
    EXPECT_TRUE(g()->cast.enemy->isRemoved()) << backAtMs;
    screen->hide("will");
    const float curtain = g()->board.maku->display().x;
    const size_t dots = g()->dots->alive();
    h->advance(30000);
    EXPECT_EQ(calls.size(), 1u) << backAtMs;
    EXPECT_EQ(g()->board.maku->display().x, curtain) << backAtMs;
    EXPECT_EQ(g()->dots->alive(), dots) << backAtMs;
    // The music stopped with the hide; nothing more sounds.
    for (size_t i = sounds; i < h->sounds().size(); ++i) ADD_FAILURE() << h->sounds()[i].path << " at " << backAtMs;
    for (const auto& s : h->sounds()) {
      if (s.stream) {
        EXPECT_TRUE(s.stoppedMs.has_value()) << backAtMs;
      }
    }
    // The back action again, as the back key on the results would run it: the menu once more.
    runBack();
    EXPECT_EQ(calls.size(), 2u) << backAtMs;
  }
}

}  // namespace
