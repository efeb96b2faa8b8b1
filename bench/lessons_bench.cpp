// The staged lessons on the real game and its built resources: the build of each lesson
// stage (its maps, the hero's views and the cast, the script's first record), and one step
// and one drawn frame of a stage at its busiest: the Kabuki stage early in chapter 1, with the
// curtain opening, the hero walking, the camera panning and four characters on stage.

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "tests/harness/Harness.h"

namespace {

using nlohmann::json;

struct Booted {
  harness::TempDir docs{"stagearts-bench"};
  std::unique_ptr<harness::Harness> h;
  Booted() {
    std::ofstream(docs.path() / "intro.json") << R"({"intro": true, "introlecture": true})";
    harness::Options o;
    o.documentsDir = docs.path();
    h = std::make_unique<harness::Harness>(o);
    game::bootGame(h->app());
    h->advance(10000);  // the splash is gone, the main menu is shown
  }
  void enter(const char* stage, const char* frames) {
    h->app().scenes().gotoScene(stage, "", 0, json{{"frames", frames}, {"doneNumber", 1}});
    h->app().step();
  }
};

void BM_StageBuild(benchmark::State& state, const char* stage, const char* frames) {
  Booted b;
  auto& scenes = b.h->app().scenes();
  for (auto _ : state) {
    b.enter(stage, frames);
    state.PauseTiming();
    scenes.gotoScene("mainmenu", "", 0);
    b.h->app().step();
    scenes.removeHidden();
    b.h->app().step();
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(BM_StageBuild, noh, "nohstage", "data-noh1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StageBuild, kabuki, "kabukistage", "data-kabuki1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StageBuild, bunraku, "bunrakustage", "data-bunraku1")->Unit(benchmark::kMillisecond);

// Kabuki chapter 1, 1.2 s in: the curtain opens, the hero walks the hanamichi, the camera pans.
std::unique_ptr<Booted> busiest() {
  auto b = std::make_unique<Booted>();
  b->enter("kabukistage", "data-kabuki1");
  b->h->advance(1200);
  return b;
}

void BM_LessonStageStep(benchmark::State& state) {
  auto b = busiest();
  for (auto _ : state) b->h->app().step();
}
BENCHMARK(BM_LessonStageStep)->Unit(benchmark::kMicrosecond)->Iterations(60);

void BM_LessonStageDrawnFrame(benchmark::State& state) {
  auto b = busiest();
  for (auto _ : state) {
    b->h->app().step();
    b->h->app().draw();
  }
  state.counters["calls"] = b->h->app().renderer().lastCalls();
}
BENCHMARK(BM_LessonStageDrawnFrame)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace

BENCHMARK_MAIN();
