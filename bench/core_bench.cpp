// The platform core's costs: one step and one drawn frame of a busy scene (300 images and
// 40 texts, software renderer at 750 x 1334), the same draw calls issued straight to SDL
// (so the ratio is our tree's overhead), and laying out a 200-character Japanese line.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <memory>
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

void BM_DrawnFrame(benchmark::State& state) {
  Scene s;
  for (auto _ : state) {
    s.h->app().step();
    s.h->app().draw();
  }
  state.counters["calls"] = s.h->app().renderer().lastCalls();
}
BENCHMARK(BM_DrawnFrame)->Unit(benchmark::kMillisecond);

// The same picture drawn with SDL calls made by hand: the floor our tree is measured against.
void BM_SameCallsStraightToSdl(benchmark::State& state) {
  Scene s;
  auto& r = s.h->app().renderer();
  SDL_Renderer* sdl = r.sdl();
  struct Call {
    SDL_Texture* tex;
    SDL_Rect src;
    SDL_FRect dst;
    double angle;
    SDL_RendererFlip flip;
  };
  std::vector<Call> calls;
  for (auto& img : s.images) {
    const int w = img->texture->width(), hgt = img->texture->height();
    calls.push_back({img->texture->sdl(),
                     {0, 0, w, hgt},
                     {img->x - float(w) / 2, img->y - float(hgt) / 2, float(w), float(hgt)},
                     double(img->rotation),
                     img->xScale < 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE});
  }
  for (auto& t : s.texts) {
    auto tex = s.h->app().text().raster(r, t->fontPath, s.h->app().text().layout(t->fontPath, t->text(), 24, 0), 24,
                                        t->width(), pf::TextAlign::Left, 1);
    calls.push_back({tex->sdl(),
                     {0, 0, tex->width(), tex->height()},
                     {t->x - t->width() / 2, t->y - t->height() / 2, float(tex->width()), float(tex->height())},
                     0,
                     SDL_FLIP_NONE});
  }
  for (auto _ : state) {
    s.h->app().step();
    SDL_SetRenderDrawColor(sdl, 244, 238, 225, 255);
    SDL_RenderClear(sdl);
    for (auto& c : calls) {
      SDL_SetTextureAlphaMod(c.tex, 255);
      SDL_RenderCopyExF(sdl, c.tex, &c.src, &c.dst, c.angle, nullptr, c.flip);
    }
  }
}
BENCHMARK(BM_SameCallsStraightToSdl)->Unit(benchmark::kMillisecond);

void BM_LayoutJapaneseLine200(benchmark::State& state) {
  fixture::Resources res;
  harness::Harness h(fixture::options(res));
  std::string line;
  const std::string part = "能は六百年以上つづく舞台芸術で、面をつけた役者が、ゆっくりと舞います。";
  while (line.size() < 200 * 3) line += part;
  for (auto _ : state) benchmark::DoNotOptimize(h.app().text().layout("NotoSans-Bold.ttf", line, 32, 600));
}
BENCHMARK(BM_LayoutJapaneseLine200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
