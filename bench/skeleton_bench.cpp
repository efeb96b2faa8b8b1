// The skeleton runtime's cost in a busy scene: twelve characters of twenty bones and twenty
// slots (the test figure with a ribbon of twelve bones), walking with the talk overlay on
// half of them, in a headless App with the software renderer at 750 x 1334.
//   BM_TwelveCharactersStep          one step: every character advances 1/60 s, applies its
//                                     tracks and computes its world transforms
//   BM_TwelveCharactersDraw          one drawn frame of the same scene
//   BM_TwelveCharactersStepAndDraw   both, as the real loop does them
//   BM_FadingCharacterDraw           the same frame with one character half faded, drawn
//                                     as one picture through a layer
// frameShare is the share of a 60 Hz frame (16.7 ms) an iteration takes; allocsPerIter the
// heap allocations it makes (the runtime itself makes none in steady state).
//   BM_RuntimeOnly                   update + apply + world transforms of one skeleton, no App

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/skeleton/AnimationState.h"
#include "tests/harness/Harness.h"
#include "tests/platform/skeleton/TestFigure.h"
#include "toolkit/SkelvoHelper.h"
#include "toolkit/animationManipulation.h"

// Counts heap allocations, so the benchmarks can report how many a frame makes. (GCC cannot
// see that this new and delete are a pair.)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
std::atomic<long> gAllocations{0};

void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

/// Reports allocations and the share of a 60 Hz frame (16.7 ms) per iteration.
class FrameMeter {
 public:
  explicit FrameMeter(benchmark::State& s)
      : s_(s), allocs_(gAllocations.load()), t0_(std::chrono::steady_clock::now()) {}
  ~FrameMeter() {
    const double n = static_cast<double>(s_.iterations());
    if (n <= 0) return;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0_).count() / n;
    s_.counters["frameShare"] = ms / (1000.0 / 60);
    s_.counters["allocsPerIter"] = static_cast<double>(gAllocations.load() - allocs_) / n;
  }

 private:
  benchmark::State& s_;
  long allocs_;
  std::chrono::steady_clock::time_point t0_;
};

constexpr int kCharacters = 12;
constexpr int kRibbon = 12;  // 8 body bones + 12 = 20 bones

struct Scene {
  harness::TempDir res{"skeleton-bench"};
  std::unique_ptr<harness::Harness> h;
  std::vector<std::shared_ptr<game::SkelvoHelper>> characters;

  Scene() {
    skeleton_fixture::FigureOptions fo;
    fo.ribbonBones = kRibbon;
    skeleton_fixture::writeFigure(res.path(), fo);
    harness::Options o;
    o.resourceDir = res.path();
    h = std::make_unique<harness::Harness>(o);
    auto& app = h->app();
    auto layer = app.newGroup(app.stage());
    for (int i = 0; i < kCharacters; ++i) {
      auto c = game::SkelvoHelper::create(app, game::SkelvoHelper::folder(fo.folder));
      c->changeGroup(layer);
      c->changeSkin(i % 2 ? "red" : "blue");
      c->x = float(110 + (i % 4) * 175);
      c->y = float(400 + (i / 4) * 380);
      c->scaleX = c->scaleY = 1.4f;
      c->flipX = i % 3 == 0;
      game::animationManipulation::changeAnim(*c, "walk");
      if (i % 2) game::animationManipulation::combineAnim(*c, "talk");
      characters.push_back(c);
    }
    app.advance(200);  // past the mixes, caches warm
    app.draw();
  }
};

void BM_TwelveCharactersStep(benchmark::State& state) {
  Scene s;
  {
    FrameMeter m(state);
    for (auto _ : state) s.h->app().step();
  }
}
BENCHMARK(BM_TwelveCharactersStep)->Unit(benchmark::kMicrosecond);

void BM_TwelveCharactersDraw(benchmark::State& state) {
  Scene s;
  {
    FrameMeter m(state);
    for (auto _ : state) s.h->app().draw();
  }
  state.counters["drawCalls"] = s.h->app().renderer().lastCalls();
}
BENCHMARK(BM_TwelveCharactersDraw)->Unit(benchmark::kMicrosecond);

void BM_FadingCharacterDraw(benchmark::State& state) {
  Scene s;
  s.characters.front()->alpha = 0.5f;
  s.h->app().step();
  {
    FrameMeter m(state);
    for (auto _ : state) s.h->app().draw();
  }
  state.counters["drawCalls"] = s.h->app().renderer().lastCalls();
}
BENCHMARK(BM_FadingCharacterDraw)->Unit(benchmark::kMicrosecond);

void BM_TwelveCharactersStepAndDraw(benchmark::State& state) {
  Scene s;
  FrameMeter m(state);
  for (auto _ : state) {
    s.h->app().step();
    s.h->app().draw();
  }
}
BENCHMARK(BM_TwelveCharactersStepAndDraw)->Unit(benchmark::kMicrosecond);

void BM_RuntimeOnly(benchmark::State& state) {
  namespace sk = pf::skeleton;
  auto data = skeleton_fixture::readSkeleton(skeleton_fixture::figureJson(kRibbon), skeleton_fixture::figureAtlas());
  sk::Skeleton skeleton(data);
  skeleton.setSkin("red");
  skeleton.setSlotsToSetupPose();
  sk::AnimationState anim(std::make_shared<sk::AnimationStateData>(data));
  anim.setAnimation(0, "walk", true);
  anim.setAnimation(2, "talk", true);
  FrameMeter m(state);
  for (auto _ : state) {
    anim.update(1.f / 60);
    anim.apply(skeleton);
    skeleton.updateWorldTransform();
    benchmark::DoNotOptimize(skeleton.bones().back().worldX);
  }
}
BENCHMARK(BM_RuntimeOnly)->Unit(benchmark::kMicrosecond);

// The App's own step with the same number of per-frame listeners, each holding a weak
// reference like a character's step: what the platform adds around the characters.
void BM_TwelveEmptyListeners(benchmark::State& state) {
  harness::Harness h;
  auto token = std::make_shared<int>(0);
  std::vector<pf::Subscription> subs;
  for (int i = 0; i < kCharacters; ++i) {
    std::weak_ptr<int> weak = token;
    subs.push_back(h.app().onFrame([weak] { benchmark::DoNotOptimize(weak.lock()); }));
  }
  h.app().step();
  FrameMeter m(state);
  for (auto _ : state) h.app().step();
}
BENCHMARK(BM_TwelveEmptyListeners)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
