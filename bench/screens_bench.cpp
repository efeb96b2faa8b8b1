// The about screen's and the venue map's costs on the real game and its built resources:
// building each screen (its maps loaded and decorated, its pictures decoded: the App keeps no
// picture of a screen that is gone; the first build of the process apart, as cold_ms); one
// step of a drag of the big map; one drawn frame of the venue map with its info sheet up.

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>

#include "app/Game.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "shell/about.h"
#include "shell/mainmap.h"
#include "tests/harness/Harness.h"

namespace {

// The game booted on a documents folder whose first run is done, in the main menu.
struct InMainMenu {
  InMainMenu() {
    std::ofstream(docs.path() / "intro.json") << R"({"intro": true, "introlecture": true})";
    harness::Options o;
    o.documentsDir = docs.path();
    h = std::make_unique<harness::Harness>(o);
    game::bootGame(h->app());
    h->advance(9000);
  }
  harness::TempDir docs{"stagearts-bench"};
  std::unique_ptr<harness::Harness> h;
};

template <class Screen>
void buildScreen(benchmark::State& state) {
  InMainMenu m;
  pf::App& app = m.h->app();
  bool first = true;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    auto view = app.newGroup(app.stage());
    Screen screen(app);
    screen.create(view);
    screen.show("will");
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (first) state.counters["cold_ms"] = ms;
    first = false;
    state.PauseTiming();
    view->removeSelf();
    state.ResumeTiming();
  }
}

void BM_BuildAboutScreen(benchmark::State& state) { buildScreen<game::about>(state); }
BENCHMARK(BM_BuildAboutScreen)->Unit(benchmark::kMillisecond);

void BM_BuildVenueMap(benchmark::State& state) { buildScreen<game::mainmap>(state); }
BENCHMARK(BM_BuildVenueMap)->Unit(benchmark::kMillisecond);

// The venue map, shown from the main menu.
std::unique_ptr<InMainMenu> onTheVenueMap() {
  auto m = std::make_unique<InMainMenu>();
  m->h->app().scenes().gotoScene("mainmap", "", 0);
  m->h->advance(100);
  return m;
}

// One step in which the finger moves and the map follows, held to the screen's edges.
void BM_DragStep(benchmark::State& state) {
  auto m = onTheVenueMap();
  pf::App& app = m->h->app();
  app.input().queueTouch(pf::TouchPhase::Began, 1, 200, 500);
  app.step();
  float x = 200;
  for (auto _ : state) {
    x = x > 600 ? 200 : x + 7;
    app.input().queueTouch(pf::TouchPhase::Moved, 1, x, 500);
    app.step();
  }
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond);

void BM_VenueMapDrawnFrameWithTheSheetUp(benchmark::State& state) {
  auto m = onTheVenueMap();
  pf::App& app = m->h->app();
  m->h->tap("nb1");
  m->h->advance(500);
  app.draw();  // the first frame waits for pictures still being decoded: not timed
  for (auto _ : state) {
    app.step();
    app.draw();
  }
  state.counters["calls"] = app.renderer().lastCalls();
}
BENCHMARK(BM_VenueMapDrawnFrameWithTheSheetUp)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
