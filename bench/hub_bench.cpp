// The hub's costs on the real game and its built resources: start-up to the first drawn
// frame (hub build included), cold (first App of the process) and warm; one step of a room
// switch; one step and one drawn frame of the hub room with its six characters.

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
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

}  // namespace

BENCHMARK_MAIN();
