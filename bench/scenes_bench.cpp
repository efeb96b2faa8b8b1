// Every scene of the real game, built on its built resources: cold (its first visit in a
// fresh game, nothing of it loaded yet) and warm (a visit after it was dropped, its pictures
// still cached). The time is the build (the change of scene and its first step), against the
// 8.3 ms of one frame at 120 Hz (frameShare); first_frame_ms is the frame drawn after it,
// where pictures still being decoded are waited for.

#include <benchmark/benchmark.h>

#include <algorithm>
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

// One visit: the build (the change of scene and its first step) and its first drawn frame.
struct Visit {
  double buildMs = 0, frameMs = 0;
};

struct Booted : bench::BootedGame {
  Visit visit(const SceneCase& c) {
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point from, Clock::time_point to) {
      return std::chrono::duration<double, std::milli>(to - from).count();
    };
    // What the game saved before is on the disk, as the seconds of play between two scenes leave it.
    h->app().store().waitForWrites();
    const auto t0 = Clock::now();
    h->app().scenes().gotoScene(c.id, "", 0, c.params);
    h->app().step();
    const auto t1 = Clock::now();
    h->app().draw();
    return {ms(t0, t1), ms(t1, Clock::now())};
  }
  // To another scene (the main menu, or the about screen from the main menu), every other
  // scene dropped.
  void leave(const SceneCase& c) {
    auto& scenes = h->app().scenes();
    scenes.gotoScene(c.id == std::string("mainmenu") ? "about" : "mainmenu", "", 0);
    h->app().step();
    h->app().draw();
    scenes.removeHidden();
    h->app().step();
  }
};

struct Totals {
  Visit sum;
  int64_t runs = 0;
  void add(benchmark::State& state, const Visit& v) {
    state.SetIterationTime(v.buildMs / 1000.0);
    sum.buildMs += v.buildMs;
    sum.frameMs += v.frameMs;
    ++runs;
  }
  void report(benchmark::State& state) const {
    const double n = double(std::max<int64_t>(1, runs));
    state.counters["build_ms"] = sum.buildMs / n;
    state.counters["frameShare"] = sum.buildMs / n / kFrameBudgetMs;
    state.counters["first_frame_ms"] = sum.frameMs / n;
  }
};

void BM_ColdBuild(benchmark::State& state, const SceneCase& c) {
  Totals totals;
  for (auto _ : state) {
    state.PauseTiming();
    auto b = std::make_unique<Booted>();
    if (c.id == std::string("mainmenu")) b->leave(c);
    state.ResumeTiming();
    totals.add(state, b->visit(c));
    state.PauseTiming();
    b.reset();
    state.ResumeTiming();
  }
  totals.report(state);
}

void BM_WarmBuild(benchmark::State& state, const SceneCase& c) {
  Booted b;
  b.visit(c);
  b.leave(c);
  Totals totals;
  for (auto _ : state) {
    totals.add(state, b.visit(c));
    state.PauseTiming();
    b.leave(c);
    state.ResumeTiming();
  }
  totals.report(state);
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
