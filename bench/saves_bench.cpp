// What the hub's saves cost on the game thread, against the 16.7 ms frame: a costume purchase
// saved together (its journal, three files, the journal removed), which the shop waits for,
// against the same three saves one by one, waited for too; the same change queued, as a
// result screen saves it, without waiting for the writer; and the load of a 50 MB file in a
// save's place, which is set aside unread.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "platform/store/Store.h"
#include "shell/hubSave.h"
#include "tests/harness/Harness.h"

namespace {

namespace hs = game::hubSave;

std::vector<hs::FileChange> costumePurchase(int64_t money) {
  return {{"heroLook.json", std::nullopt, hs::lookContent({"kurogo", 3})},
          {"upperItemsSaved.json", std::nullopt, hs::ownedContent({"yukata", "kurogo"})},
          {"monney.json", hs::moneyContent(money), hs::moneyContent(money - 300)}};
}

void BM_PurchaseSavedTogether(benchmark::State& state) {
  harness::Harness h;
  auto& store = h.app().store();
  int64_t money = 1000000;
  for (auto _ : state) {
    if (!store.wait(hs::saveTogether(store, costumePurchase(money)))) state.SkipWithError("save failed");
    money -= 300;
  }
}
BENCHMARK(BM_PurchaseSavedTogether)->Unit(benchmark::kMillisecond);

void BM_ChangeQueued(benchmark::State& state) {
  harness::Harness h;
  auto& store = h.app().store();
  int64_t money = 1000000;
  for (auto _ : state) {
    if (!hs::saveTogether(store, costumePurchase(money))) state.SkipWithError("save refused");
    money -= 300;
    state.PauseTiming();
    store.waitForWrites();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ChangeQueued)->Unit(benchmark::kMillisecond);

void BM_PurchaseSavedOneByOne(benchmark::State& state) {
  harness::Harness h;
  auto& store = h.app().store();
  int64_t money = 1000000;
  for (auto _ : state) {
    for (const auto& c : costumePurchase(money))
      if (!store.save(c.name, c.after)) state.SkipWithError("save refused");
    store.waitForWrites();
    money -= 300;
  }
}
BENCHMARK(BM_PurchaseSavedOneByOne)->Unit(benchmark::kMillisecond);

// A hostile 50 MB hairInd.json: the load sees its size and moves it aside without reading it.
void BM_LoadOfAHugeFile(benchmark::State& state) {
  harness::Harness h;
  auto& store = h.app().store();
  const std::string huge = "[" + std::string(50 << 20, ' ') + "1]";
  for (auto _ : state) {
    state.PauseTiming();
    std::ofstream(h.documents() / "hairInd.json") << huge;
    state.ResumeTiming();
    benchmark::DoNotOptimize(hs::readHairList(store));
  }
}
BENCHMARK(BM_LoadOfAHugeFile)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
