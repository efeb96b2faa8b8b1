// The platform core's costs: one step and one drawn frame of a busy scene (300 images and
// 40 texts, software renderer at 750 x 1334), the very calls that frame issued to SDL replayed
// straight to SDL (so the ratio is our tree's overhead), laying out a 200-character Japanese
// line and the first frame that shows a new one, also once its font face was closed for being
// idle. frameShare is a figure's share of one 120 Hz frame (8.3 ms).

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/text/TextEngine.h"
#include "tests/harness/ResourceFixture.h"

namespace {

struct Scene {
  fixture::Resources res;
  std::unique_ptr<harness::Harness> h;
  std::vector<std::shared_ptr<pf::Image>> images;
  std::vector<std::shared_ptr<pf::Text>> texts;
  std::vector<pf::Subscription> subs;

  Scene() {
    h = std::make_unique<harness::Harness>(fixture::options(res));
    auto& app = h->app();
    auto layer = app.newGroup(app.stage());
    for (int i = 0; i < 300; ++i) {
      auto img = app.newImage(layer, i % 2 ? "GFX/stripes.png" : "red.png");
      img->x = float((i * 37) % 750);
      img->y = float((i * 91) % 1334);
      img->rotation = float(i % 7) * 15.f;
      img->xScale = i % 5 ? 1.f : -1.f;
      images.push_back(img);
    }
    for (int i = 0; i < 40; ++i) {
      auto t =
          app.newText(layer, i % 2 ? "歌舞伎の見得" : "Noh masks", float(60 + (i % 4) * 180), float(30 + i * 32), 24);
      texts.push_back(t);
    }
    // Per-frame work like a busy screen: every image moves a little each step.
    subs.push_back(app.onFrame([this] {
      for (auto& img : images) img->rotation += 0.5f;
    }));
    pf::TweenParams p;
    p.to = {{"alpha", 0.5}};
    p.timeMs = 100000;
    for (int i = 0; i < 40; ++i) app.tweens().to(texts[static_cast<size_t>(i)], p);
    app.draw();  // warm the texture and text caches
  }
};

void BM_StepWithoutDrawing(benchmark::State& state) {
  Scene s;
  for (auto _ : state) s.h->app().step();
}
BENCHMARK(BM_StepWithoutDrawing)->Unit(benchmark::kMicrosecond);

constexpr double kFrameBudgetUs = 1e6 / 120.0;

// The mean time of an iteration as a share of the frame budget (set after the loop).
void frameShare(benchmark::State& state, std::chrono::steady_clock::time_point t0) {
  const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() /
                    double(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["frameShare"] = us / kFrameBudgetUs;
}

void BM_DrawnFrame(benchmark::State& state) {
  Scene s;
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    s.h->app().step();
    s.h->app().draw();
  }
  frameShare(state, t0);
  state.counters["calls"] = s.h->app().renderer().lastCalls();
}
BENCHMARK(BM_DrawnFrame)->Unit(benchmark::kMillisecond);

// The floor our tree is measured against: the calls the tree issued for its latest frame,
// recorded as they went to SDL (textures, rectangles, angles, blending, colour and alpha),
// issued again by hand each frame after the same step.
void BM_SameCallsStraightToSdl(benchmark::State& state) {
  Scene s;
  s.h->app().step();
  std::vector<pf::IssuedCopy> calls;
  s.h->app().draw(calls);
  SDL_Renderer* sdl = s.h->app().renderer().sdl();
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    s.h->app().step();
    SDL_SetRenderDrawColor(sdl, 244, 238, 225, 255);
    SDL_RenderClear(sdl);
    for (const auto& c : calls) {
      SDL_SetTextureBlendMode(c.texture, c.blended ? static_cast<SDL_BlendMode>(c.blendMode) : SDL_BLENDMODE_NONE);
      SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(c.texture, c.a);
      const SDL_Rect src{c.srcX, c.srcY, c.srcW, c.srcH};
      const SDL_FRect dst{c.dstX, c.dstY, c.dstW, c.dstH};
      if (c.rotatedOrMirrored)
        SDL_RenderCopyExF(sdl, c.texture, &src, &dst, c.angle, nullptr, c.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
      else
        SDL_RenderCopyF(sdl, c.texture, &src, &dst);
    }
  }
  frameShare(state, t0);
  state.counters["calls"] = static_cast<double>(calls.size());
}
BENCHMARK(BM_SameCallsStraightToSdl)->Unit(benchmark::kMillisecond);

void BM_LayoutJapaneseLine200(benchmark::State& state) {
  fixture::Resources res;
  harness::Harness h(fixture::options(res));
  std::string line;
  const std::string part = "能は六百年以上つづく舞台芸術で、面をつけた役者が、ゆっくりと舞います。";
  while (line.size() < 200 * 3) line += part;
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(h.app().text().layout("NotoSans-Bold.ttf", line, 32, 600));
  frameShare(state, t0);
}
BENCHMARK(BM_LayoutJapaneseLine200)->Unit(benchmark::kMicrosecond);

// A frame that shows a line of 200 characters it has not shown before: laid out, rastered
// and drawn (a dialogue's new line).
void BM_FrameWithNewLine200(benchmark::State& state) {
  fixture::Resources res;
  harness::Harness h(fixture::options(res));
  const std::string part = "能は六百年以上つづく舞台芸術で、面をつけた役者が、ゆっくりと舞います。";
  auto text = h.app().newText(h.app().stage(), "", 375, 1100, 28, 680);
  h.app().draw();
  int n = 0;
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    std::string line = std::to_string(++n);  // a new text each frame: nothing cached
    while (line.size() < 200 * 3) line += part;
    text->setText(line);
    h.app().step();
    h.app().draw();
  }
  frameShare(state, t0);
}
BENCHMARK(BM_FrameWithNewLine200)->Unit(benchmark::kMillisecond);

// A frame that shows new lines of 200 characters at one, two or three sizes at once (a
// dialogue's line, its speaker's name and a caption, say): every size of the font file shares
// one face, changed to each text's size in turn, so the glyphs of one size are loaded again
// after another's.
void BM_FrameWithNewLinesOfSizes(benchmark::State& state) {
  fixture::Resources res;
  harness::Harness h(fixture::options(res));
  const std::string part = "能は六百年以上つづく舞台芸術で、面をつけた役者が、ゆっくりと舞います。";
  const std::vector<float> sizes = {28, 22, 40};
  std::vector<std::shared_ptr<pf::Text>> texts;
  for (long i = 0; i < state.range(0); ++i)
    texts.push_back(h.app().newText(h.app().stage(), "", 375, 300 + 300 * static_cast<float>(i),
                                    sizes[static_cast<size_t>(i)], 680));
  h.app().draw();
  int n = 0;
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    for (auto& text : texts) {
      std::string line = std::to_string(++n);  // new texts each frame: nothing cached
      while (line.size() < 200 * 3) line += part;
      text->setText(line);
    }
    h.app().step();
    h.app().draw();
  }
  frameShare(state, t0);
  state.counters["faces"] = static_cast<double>(h.app().text().openFaces());
}
BENCHMARK(BM_FrameWithNewLinesOfSizes)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

// The same frame after no text of its size was shown for the idle frames, so that its font
// face was closed and opens again from the mapped file (0), against one where another text of
// that size kept the face open (1): their difference is what reopening a face costs.
void BM_FrameWithNewLine200AfterIdle(benchmark::State& state) {
  const bool faceKept = state.range(0) != 0;
  fixture::Resources res;
  harness::Harness h(fixture::options(res));
  auto& app = h.app();
  const std::string part = "能は六百年以上つづく舞台芸術で、面をつけた役者が、ゆっくりと舞います。";
  auto text = app.newText(app.stage(), "", 375, 1100, 28, 680);
  app.draw();
  int n = 0;
  double reopened = 0, us = 0;
  for (auto _ : state) {
    state.PauseTiming();
    text->isVisible = false;
    for (int i = 0; i <= pf::TextEngine::kRasterIdleFrames; ++i) {
      if (faceKept) benchmark::DoNotOptimize(app.text().measure("NotoSans-Bold.ttf", "能", 28));
      app.text().endFrame();
    }
    if (app.text().openFaces() == 0) ++reopened;
    std::string line = std::to_string(++n);
    while (line.size() < 200 * 3) line += part;
    text->setText(line);
    text->isVisible = true;
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    app.step();
    app.draw();
    us += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["frameShare"] =
      us / double(std::max<benchmark::IterationCount>(1, state.iterations())) / kFrameBudgetUs;
  state.counters["reopened"] = benchmark::Counter(reopened, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameWithNewLine200AfterIdle)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What of that is the face itself: one character measured on a face closed (0) or open (1).
void BM_MeasureOneCharacterAfterIdle(benchmark::State& state) {
  const bool faceKept = state.range(0) != 0;
  fixture::Resources res;
  harness::Harness h(fixture::options(res));
  auto& text = h.app().text();
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i <= pf::TextEngine::kRasterIdleFrames; ++i) {
      if (faceKept) benchmark::DoNotOptimize(text.measure("NotoSans-Bold.ttf", "能", 28));
      text.endFrame();
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(text.measure("NotoSans-Bold.ttf", "能", 28));
  }
}
BENCHMARK(BM_MeasureOneCharacterAfterIdle)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
