// Costs of the platform services on the game thread, to hold against the 16.7 ms frame:
// an atomic save (write, fsync, rename, folder fsync) waited for, the same save only queued
// for the store's writer (what the game thread pays), and a load; a drawn frame of a list of
// 40 entries in a clipping scroll view against the same entries in a plain group (the clip's
// overhead); and a step of a cross-fade between two scenes.

#include <benchmark/benchmark.h>

#include "platform/scene/SceneManager.h"
#include "platform/scroll/ScrollView.h"
#include "platform/store/Store.h"
#include "tests/harness/ResourceFixture.h"

namespace {

/// A save waited for (arg 1), or only queued for the writer (arg 0), the wait then untimed.
void BM_StoreSave(benchmark::State& state) {
  harness::Harness h;
  auto& store = h.app().store();
  const bool waited = state.range(0) == 1;
  nlohmann::json money = {{"monney", 0}};
  int i = 0;
  for (auto _ : state) {
    money["monney"] = ++i;
    if (!store.save("monney.json", money)) state.SkipWithError("save refused");
    if (!waited) state.PauseTiming();
    store.waitForWrites();
    if (!waited) state.ResumeTiming();
  }
}
BENCHMARK(BM_StoreSave)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_StoreLoad(benchmark::State& state) {
  harness::Harness h;
  auto& store = h.app().store();
  store.save("rewards.json", nlohmann::json::array({true, false, true, true, false, false, true}));
  store.waitForWrites();  // read from the disk
  for (auto _ : state) benchmark::DoNotOptimize(store.load("rewards.json"));
}
BENCHMARK(BM_StoreLoad)->Unit(benchmark::kMicrosecond);

/// A chapter list: 40 entries with a label each, in a scroll view (arg 1) or a plain group (arg 0).
void BM_DrawList(benchmark::State& state) {
  fixture::Resources res;
  harness::Harness h(fixture::options(res));
  auto& app = h.app();
  pf::GroupPtr holder;
  if (state.range(0)) {
    auto view =
        pf::ScrollView::create(app, app.stage(), {.top = 300, .width = 750, .height = 767, .horizontal = false});
    holder = view->content();
  } else {
    holder = app.newGroup(app.stage());
    holder->y = 300;
  }
  for (int i = 0; i < 40; ++i) {
    app.newRect(holder, 375, 60 + 120.f * float(i), 600, 100)->setFillColor(pf::Color::rgb255(246, 238, 218));
    app.newText(holder, "第" + std::to_string(i + 1) + "章 Chapter", 375, 60 + 120.f * float(i), 32);
  }
  app.draw();
  for (auto _ : state) app.draw();
}
BENCHMARK(BM_DrawList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

struct Plain : pf::Scene {
  void create(const nlohmann::json&) override {
    for (int i = 0; i < 50; ++i) app().newRect(view(), float(i * 15), float(i * 26), 100, 100);
  }
};

void BM_CrossFadeStep(benchmark::State& state) {
  harness::Harness h;
  auto& scenes = h.app().scenes();
  scenes.registerScene<Plain>("a");
  scenes.registerScene<Plain>("b");
  scenes.gotoScene("a");
  bool toB = true;
  for (auto _ : state) {
    if (!scenes.changing()) {
      scenes.gotoScene(toB ? "b" : "a", "crossFade", 300);
      toB = !toB;
    }
    h.app().step();
  }
}
BENCHMARK(BM_CrossFadeStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
