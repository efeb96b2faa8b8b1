// The headless software renderer's unscaled copies: one 750 x 1334 picture copied onto a
// 750 x 1334 output by the renderer's own copies (softcopy) and by SDL's software renderer
// (SDL_RenderCopy, then SDL_RenderFlush, as the renderer issued it before), for each way of
// copying, over pictures whose pixels are random (a third clear, a third opaque) and over
// pictures whose pixels come in runs of one kind, as drawn pictures have them. frameShare is a
// copy's share of one 120 Hz frame (8.3 ms).

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "platform/render/SoftwareCopy.h"

namespace {

constexpr int kW = 750, kH = 1334;

struct Way {
  const char* name;
  pf::softcopy::CopyMode mode;
};

const Way kWays[] = {
    {"blend", {}},
    {"blend_alphamod", {255, 255, 255, 128, true}},
    {"blend_colourmod", {200, 100, 50, 255, true}},
    {"blend_bothmods", {200, 100, 50, 128, true}},
    {"opaque", {255, 255, 255, 255, false}},
    {"opaque_colourmod", {200, 100, 50, 255, false}},
};

std::vector<uint32_t> picture(bool inRuns) {
  std::mt19937 rng(3);
  std::vector<uint32_t> px(static_cast<size_t>(kW) * kH);
  uint32_t alpha = 0;
  for (size_t i = 0; i < px.size(); ++i) {
    if (!inRuns || i % 64 == 0) {
      const uint32_t pick = rng() % 3;
      alpha = pick == 0 ? 0u : pick == 1 ? 255u : 1u + rng() % 254;
    }
    px[i] = alpha << 24 | (rng() & 0xFFFFFFu);
  }
  return px;
}

struct Output {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  Output() { SDL_FillRect(surface, nullptr, 0xFF406080u); }
  ~Output() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
};

// The mean time of an iteration since t0 as a share of one 120 Hz frame.
void report(benchmark::State& state, std::chrono::steady_clock::time_point t0) {
  const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() /
                    double(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["frameShare"] = us / (1e6 / 120.0);
}

void BM_OwnCopy(benchmark::State& state) {
  const Way& way = kWays[state.range(0)];
  const std::vector<uint32_t> src = picture(state.range(1) != 0);
  Output out;
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    pf::softcopy::copy({src.data(), kW * 4, kW, kH}, {0, 0, kW, kH},
                       {static_cast<uint32_t*>(out.surface->pixels), out.surface->pitch, kW, kH}, 0, 0, {0, 0, kW, kH},
                       way.mode);
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::string(way.name) + (state.range(1) ? " runs" : " random"));
  report(state, t0);
}

void BM_SdlCopy(benchmark::State& state) {
  const Way& way = kWays[state.range(0)];
  const std::vector<uint32_t> src = picture(state.range(1) != 0);
  Output out;
  SDL_Texture* t = SDL_CreateTexture(out.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kW, kH);
  SDL_UpdateTexture(t, nullptr, src.data(), kW * 4);
  SDL_SetTextureBlendMode(t, way.mode.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(t, way.mode.r, way.mode.g, way.mode.b);
  SDL_SetTextureAlphaMod(t, way.mode.a);
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    SDL_RenderCopy(out.renderer, t, nullptr, nullptr);
    SDL_RenderFlush(out.renderer);
    benchmark::ClobberMemory();
  }
  SDL_DestroyTexture(t);
  state.SetLabel(std::string(way.name) + (state.range(1) ? " runs" : " random"));
  report(state, t0);
}

void ways(benchmark::internal::Benchmark* b) {
  for (int64_t w = 0; w < static_cast<int64_t>(std::size(kWays)); ++w)
    for (int64_t runs = 0; runs < 2; ++runs) b->Args({w, runs});
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_OwnCopy)->Apply(ways);
BENCHMARK(BM_SdlCopy)->Apply(ways);

}  // namespace

BENCHMARK_MAIN();
