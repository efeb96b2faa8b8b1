// The tsuke game at its busiest, on the real game and its built resources: the moment of a
// game with the most beat dots on their way (the opponent on stage, the three characters
// animating, the window check over the dots in flight), one step, and one step with its frame
// drawn. And the builds of the assembly games' screens, each of which loads a face map of 36
// to 48 pictures (the results two of them).

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "minigames/kabukigameTsuke.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "tests/harness/Harness.h"

namespace {

struct Busiest {
  std::unique_ptr<harness::TempDir> docs;
  std::unique_ptr<harness::Harness> h;
  size_t dots = 0;
};

// A game of the tsuke beat game, stepped to `frames` frames after its start.
Busiest tsukeGame(int64_t frames) {
  Busiest b;
  b.docs = std::make_unique<harness::TempDir>("stagearts-bench");
  std::ofstream(b.docs->path() / "intro.json") << R"({"intro": true, "introlecture": true})";
  harness::Options o;
  o.documentsDir = b.docs->path();
  b.h = std::make_unique<harness::Harness>(o);
  game::bootGame(b.h->app());
  b.h->advance(10000);
  b.h->app().scenes().gotoScene("kabukigameTsuke", "", 0);
  for (int64_t i = 0; i < frames; ++i) b.h->app().step();
  return b;
}

size_t dotsOnTheirWay(pf::App& app) {
  auto g = game::tsuke::running(app);
  return g ? g->dots->alive() : 0;
}

// The frame of the game (from its start) with the most dots on their way.
int64_t busiestFrame() {
  static const int64_t found = [] {
    Busiest b = tsukeGame(0);
    int64_t best = 0;
    size_t most = 0;
    for (int64_t f = 1; f < 70 * 60 && game::tsuke::running(b.h->app()); ++f) {
      b.h->app().step();
      if (const size_t n = dotsOnTheirWay(b.h->app()); n > most) {
        most = n;
        best = f;
      }
    }
    return best;
  }();
  return found;
}

// The 30 steps around the busiest moment, one an iteration.
void run(benchmark::State& state, bool draw) {
  Busiest b = tsukeGame(busiestFrame() - 15);
  pf::App& app = b.h->app();
  if (draw) app.draw();  // the first frame waits for pictures still being decoded: not timed
  size_t most = 0;
  for (auto _ : state) {
    app.step();
    if (draw) app.draw();
    most = std::max(most, dotsOnTheirWay(app));
  }
  state.counters["dots"] = static_cast<double>(most);
  if (draw) state.counters["calls"] = static_cast<double>(app.renderer().lastCalls());
  state.counters["game_s"] = static_cast<double>(busiestFrame()) / 60;
}

void BM_TsukeBusiestStep(benchmark::State& state) { run(state, false); }
BENCHMARK(BM_TsukeBusiestStep)->Unit(benchmark::kMicrosecond)->Iterations(30)->Repetitions(5);

void BM_TsukeBusiestDrawnFrame(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_TsukeBusiestDrawnFrame)->Unit(benchmark::kMillisecond)->Iterations(30)->Repetitions(5);

// The build of one screen entered straight from the main menu, then dropped again.
void BM_ScreenBuild(benchmark::State& state, const char* scene, const char* params) {
  Busiest b = tsukeGame(0);
  auto& scenes = b.h->app().scenes();
  const nlohmann::json outcome = nlohmann::json::parse(params);
  for (auto _ : state) {
    scenes.gotoScene(scene, "", 0, outcome);
    b.h->app().step();
    state.PauseTiming();
    scenes.gotoScene("mainmenu", "", 0);
    b.h->app().step();
    scenes.removeHidden();
    b.h->app().step();
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(BM_ScreenBuild, tsukeStart, "tsukeStart", "{}")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenBuild, masksStart, "masksStart", "{}")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenBuild, nohgameMasks, "nohgameMasks", R"({"maskNumber": 3})")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenBuild, masksResults, "masksResults",
                  R"({"maskNumber": 3, "randomNose": 3, "randomMouths": 4, "randomEyes": 3, "randomBase": 3})")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenBuild, kumadoriStart, "kumadoriStart", "{}")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenBuild, kabukigameKumadori, "kabukigameKumadori", R"({"maskNumber": 3})")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenBuild, kumadoriResults, "kumadoriResults",
                  R"({"maskNumber": 3, "randomKuma1": 3, "randomKuma2": 3, "randomKuma3": 1})")
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
