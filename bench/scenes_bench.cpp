// Every scene of the real game, built on its built resources: cold (its first visit in a
// fresh game, nothing of it loaded yet) and warm (a visit after it was dropped, its pictures
// still cached). A build is the change of scene, its first step and its first drawn frame, so
// that pictures still being decoded when the scene is shown are counted where they are waited
// for. The figures are against the 8.3 ms of one frame at 120 Hz (frameShare).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/game.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"

namespace {

using bench::SceneCase;

constexpr double kFrameBudgetMs = 1000.0 / 120.0;

struct Booted : bench::BootedGame {
  double build(const SceneCase& c) {
    const auto t0 = std::chrono::steady_clock::now();
    h->app().scenes().gotoScene(c.id, "", 0, c.params);
    h->app().step();
    h->app().draw();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
  // To another scene (the main menu, or the about screen from the main menu), every other
  // scene dropped.
  void leave(const SceneCase& c) {
    auto& scenes = h->app().scenes();
    scenes.gotoScene(c.id == std::string("mainmenu") ? "about" : "mainmenu", "", 0);
    h->app().step();
    scenes.removeHidden();
    h->app().step();
  }
};

void report(benchmark::State& state, double totalMs, int64_t runs) {
  const double ms = totalMs / double(runs);
  state.counters["ms"] = ms;
  state.counters["frameShare"] = ms / kFrameBudgetMs;
}

void BM_ColdBuild(benchmark::State& state, const SceneCase& c) {
  double total = 0;
  int64_t runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto b = std::make_unique<Booted>();
    if (c.id == std::string("mainmenu")) b->leave(c);
    state.ResumeTiming();
    const double ms = b->build(c);
    state.SetIterationTime(ms / 1000.0);
    total += ms;
    ++runs;
    state.PauseTiming();
    b.reset();
    state.ResumeTiming();
  }
  report(state, total, runs);
}

void BM_WarmBuild(benchmark::State& state, const SceneCase& c) {
  Booted b;
  b.build(c);
  b.leave(c);
  double total = 0;
  int64_t runs = 0;
  for (auto _ : state) {
    const double ms = b.build(c);
    state.SetIterationTime(ms / 1000.0);
    total += ms;
    ++runs;
    state.PauseTiming();
    b.leave(c);
    state.ResumeTiming();
  }
  report(state, total, runs);
}

const bool kRegistered = [] {
  static const std::vector<SceneCase> cases = bench::everyScene();
  for (const SceneCase& c : cases) {
    benchmark::RegisterBenchmark((std::string("ColdBuild/") + c.id).c_str(), BM_ColdBuild, c)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark((std::string("WarmBuild/") + c.id).c_str(), BM_WarmBuild, c)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
