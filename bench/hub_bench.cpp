// The hub's costs on the real game and its built resources: start-up to the first drawn
// frame (hub build included), cold (first App of the process) and warm; one step of a room
// switch; one step and one drawn frame of the hub room with its six characters; the frames of
// the returns to the hub after a lesson stage, straight and through its results.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "bench/game.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "shell/startup.h"
#include "tests/harness/Harness.h"
#include "toolkit/globals.h"

namespace {

// A documents folder whose first run is done, so the start goes to the main menu.
std::unique_ptr<harness::TempDir> doneFirstRun() {
  auto dir = std::make_unique<harness::TempDir>("stagearts-bench");
  std::ofstream(dir->path() / "intro.json") << R"({"intro": true, "introlecture": true})";
  return dir;
}

std::unique_ptr<harness::Harness> boot(const harness::TempDir& docs) {
  harness::Options o;
  o.documentsDir = docs.path();
  auto h = std::make_unique<harness::Harness>(o);
  game::bootGame(h->app());
  return h;
}

// Start-up to the first drawn frame: boot, wait out the splash's first second (the hub is
// built by then), draw.
void BM_StartToFirstFrame(benchmark::State& state) {
  auto docs = doneFirstRun();
  bool first = true;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    auto h = boot(*docs);
    h->app().step();
    h->app().draw();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (first) state.counters["cold_ms"] = ms;
    first = false;
    state.PauseTiming();
    h.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(6);

// The hub room: splash gone, main menu left for the hub room scene.
std::unique_ptr<harness::Harness> inHubRoom(const harness::TempDir& docs) {
  auto h = boot(docs);
  h->advance(10000);
  h->app().scenes().gotoScene("mainRoom", "", 0);
  h->advance(1000);
  return h;
}

void BM_HubRoomStep(benchmark::State& state) {
  auto docs = doneFirstRun();
  auto h = inHubRoom(*docs);
  for (auto _ : state) h->app().step();
}
BENCHMARK(BM_HubRoomStep)->Unit(benchmark::kMicrosecond);

void BM_HubRoomDrawnFrame(benchmark::State& state) {
  auto docs = doneFirstRun();
  auto h = inHubRoom(*docs);
  for (auto _ : state) {
    h->app().step();
    h->app().draw();
  }
  state.counters["calls"] = h->app().renderer().lastCalls();
}
BENCHMARK(BM_HubRoomDrawnFrame)->Unit(benchmark::kMillisecond);

// Steps while the rooms slide: each iteration asks for the other room and steps through
// the switch (about 1.5 s of game time), so the figure is the mean cost of a switching step.
void BM_RoomSwitchStep(benchmark::State& state) {
  auto docs = doneFirstRun();
  auto h = inHubRoom(*docs);
  auto& g = game::globals(h->app());
  bool noh = true;
  int64_t steps = 0;
  for (auto _ : state) {
    g.goToRoom(noh ? "noh" : "home");
    noh = !noh;
    for (int i = 0; i < 90; ++i) h->app().step();
    steps += 90;
  }
  state.SetItemsProcessed(steps);
}
BENCHMARK(BM_RoomSwitchStep)->Unit(benchmark::kMillisecond);

double msSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// One frame as a window plays it: a step, then the frame drawn.
double drawnFrameMs(harness::Harness& h) {
  const auto t0 = std::chrono::steady_clock::now();
  h.app().step();
  h.app().draw();
  return msSince(t0);
}

// One frame as a window at 60 Hz plays it: a step and the frame drawn, then the rest of its
// sixtieth of a second waited out, so that what decodes in the background meanwhile has the
// time it has in a window. The figure is the step and the draw alone.
double pacedFrameMs(harness::Harness& h) {
  const auto t0 = std::chrono::steady_clock::now();
  const double ms = drawnFrameMs(h);
  std::this_thread::sleep_until(t0 + std::chrono::microseconds(1000000 / 60));
  return ms;
}

using FrameMs = double (*)(harness::Harness&);

// Every frame drawn while a change of scene runs and for half a second after it: the worst.
double worstFrameOfChange(harness::Harness& h, double firstMs, FrameMs frameMs = drawnFrameMs) {
  double worst = firstMs;
  while (h.app().scenes().changing()) worst = std::max(worst, frameMs(h));
  for (int frame = 0; frame < 30; ++frame) worst = std::max(worst, frameMs(h));
  return worst;
}

// The splash's frames as a window plays them, every one a step and a drawn frame, from the
// first drawn frame until the splash is gone: the hub (or, on a first run, the introduction)
// is built beneath it meanwhile. The figure is the worst frame; `playing_ms` is the worst
// before the splash fades (the build beneath it, its animation), `fade_ms` the worst of its
// fade, `over` the frames over one 120 Hz frame (8.3 ms), `worst_at` the worst frame's number
// and `first_ms` the boot and the first frame. Argument 1: a returning player; 0: a first run.
void BM_SplashFrames(benchmark::State& state) {
  const bool returning = state.range(0) == 1;
  double playingSum = 0, fadeSum = 0, firstSum = 0, overSum = 0, worstAt = 0;
  for (auto _ : state) {
    auto docs = returning ? doneFirstRun() : std::make_unique<harness::TempDir>("stagearts-bench");
    harness::Options o;
    o.documentsDir = docs->path();
    o.drawsEveryFrame = true;
    auto t0 = std::chrono::steady_clock::now();
    harness::Harness h(o);
    game::bootGame(h.app());
    h.app().draw();
    firstSum += msSince(t0);
    double playing = 0, fade = 0;
    int over = 0;
    for (int frame = 1; frame < 660 && game::startup::view(h.app()); ++frame) {
      const bool fading = game::startup::phase(h.app()) == game::startup::Phase::Fading;
      const double ms = drawnFrameMs(h);
      if (ms > 8.3) ++over;
      if (ms > std::max(playing, fade)) worstAt = frame;
      double& worst = fading ? fade : playing;
      worst = std::max(worst, ms);
    }
    state.SetIterationTime(std::max(playing, fade) / 1000.0);
    playingSum += playing;
    fadeSum += fade;
    overSum += over;
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["first_ms"] = firstSum / n;
  state.counters["playing_ms"] = playingSum / n;
  state.counters["fade_ms"] = fadeSum / n;
  state.counters["over"] = overSum / n;
  state.counters["worst_at"] = worstAt;
}
BENCHMARK(BM_SplashFrames)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// Taps the object of that name where it is drawn; false when there is none to touch.
bool tapOn(harness::Harness& h, const std::string& name) {
  auto o = h.findTouchable(name);
  if (!o) return false;
  const pf::Rect b = o->contentBounds();
  h.tapAt((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
  return true;
}

// The returns to the hub: from a lesson stage that covers it (played two seconds, so that its
// atlases push idle pictures out of the cache) to the main menu, sliding as a results screen
// leaves; then, a second later, the main menu's room button. Frames are played as a window at
// 60 Hz plays them (pacedFrameMs). The figure is the worst frame of both changes; `stage_ms`
// and `room_ms` are the worst of each (means over the iterations), `worst_ms` the worst slide
// frame of all, `first_ms` the first slide's (the first after the stage's first visit), `held`
// the frames a slide left the main menu where it begins, on average.
void BM_ReturnToHub(benchmark::State& state) {
  bench::BootedGame game(true);
  harness::Harness& h = *game.h;
  auto& scenes = h.app().scenes();
  double stageSum = 0, roomSum = 0, first = -1, held = 0, worst = 0;
  for (auto _ : state) {
    scenes.gotoScene("nohstage", "", 0, bench::json{{"frames", "data-noh1"}, {"doneNumber", 1}});
    for (int frame = 0; frame < 120; ++frame) pacedFrameMs(h);
    auto t0 = std::chrono::steady_clock::now();
    scenes.gotoScene("mainmenu", "slideRight", 300);
    double stage = msSince(t0);
    const pf::DisplayObject& menu = *scenes.current()->view();
    const float startX = menu.x;
    while (scenes.changing()) {
      stage = std::max(stage, pacedFrameMs(h));
      if (menu.x != startX) break;
      ++held;
    }
    stage = worstFrameOfChange(h, stage, pacedFrameMs);
    scenes.removeHidden();
    for (int frame = 0; frame < 30; ++frame) pacedFrameMs(h);
    t0 = std::chrono::steady_clock::now();
    if (!tapOn(h, "room")) {
      state.SkipWithError("the main menu has no room button");
      return;
    }
    h.app().draw();
    const double room = worstFrameOfChange(h, msSince(t0), pacedFrameMs);
    state.SetIterationTime(std::max(stage, room) / 1000.0);
    if (first < 0) first = stage;
    worst = std::max(worst, stage);
    stageSum += stage;
    roomSum += room;
    tapOn(h, "back");
    for (int frame = 0; frame < 60; ++frame) pacedFrameMs(h);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["stage_ms"] = stageSum / n;
  state.counters["room_ms"] = roomSum / n;
  state.counters["first_ms"] = first;
  state.counters["worst_ms"] = worst;
  state.counters["held"] = held / n;
}
BENCHMARK(BM_ReturnToHub)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The return to the hub as a lesson ends: from the lesson list to its stage (played two
// seconds), the stage's slide to its results, two seconds of the results shown, then their OK
// and the slide back to the list, which shows the hub. Each frame is a step and a drawn frame,
// as a window plays them. The figure is the worst frame of the slide back (`return_ms`, and
// `first_ms` the first return's, the first after the stage's first visit);
// `into_ms` is the worst of the slide into the results, `results_ms` the worst while they are
// shown (the hub's pictures asked for again meanwhile are uploaded in those frames).
// Frames are played as a window plays them.
void BM_ReturnThroughResults(benchmark::State& state) {
  bench::BootedGame game(true);
  harness::Harness& h = *game.h;
  auto& scenes = h.app().scenes();
  const bench::json rewards = bench::script("data-noh1")["normalFrames"]["rewards"];
  std::map<std::string, double> sums;
  double first = -1;
  for (auto _ : state) {
    scenes.gotoScene("nohlearn", "", 0);
    for (int frame = 0; frame < 30; ++frame) drawnFrameMs(h);
    scenes.gotoScene("nohstage", "", 0, bench::json{{"frames", "data-noh1"}, {"doneNumber", 1}});
    for (int frame = 0; frame < 120; ++frame) drawnFrameMs(h);
    auto t0 = std::chrono::steady_clock::now();
    scenes.gotoScene("lectureResult", "slideRight", 300, bench::json{{"results", rewards}, {"doneNumber", 1}});
    const double into = worstFrameOfChange(h, msSince(t0));
    double shown = 0;
    for (int frame = 0; frame < 120; ++frame) shown = std::max(shown, drawnFrameMs(h));
    t0 = std::chrono::steady_clock::now();
    if (!tapOn(h, "ok")) {
      state.SkipWithError("the results have no OK button");
      return;
    }
    h.app().draw();
    const double back = worstFrameOfChange(h, msSince(t0));
    state.SetIterationTime(back / 1000.0);
    if (first < 0) first = back;
    sums["into_ms"] += into;
    sums["results_ms"] += shown;
    sums["return_ms"] += back;
  }
  for (const auto& [name, sum] : sums) state.counters[name] = sum / static_cast<double>(state.iterations());
  state.counters["first_ms"] = first;
}
BENCHMARK(BM_ReturnThroughResults)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
