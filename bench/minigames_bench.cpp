// The tsuke game at its busiest, on the real game and its built resources: the moment of a
// game with the most beat dots on their way (the opponent on stage, the three characters
// animating, the window check over the dots in flight), one step, and one step with its frame
// drawn.

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>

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

}  // namespace

BENCHMARK_MAIN();
