// The software renderer's nearest-scaled copies: ours (copyScaled, and its portable
// arithmetic) against SDL's SDL_RenderCopyF on the same pixels, per case, at 750 x 1334.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/render/ScaledCopy.h"

namespace {

constexpr int kW = 750, kH = 1334;

struct Case {
  SDL_Rect src;
  SDL_FRect dst;
  pf::softcopy::CopyMode mod;
};

// The cases by index: a full-screen picture scaled a little down, blended plain, with an alpha
// mod, with a colour mod, copied opaque; the same crossing the target's edge (with an alpha mod,
// opaque, blended plain); a button-sized picture scaled up.
const Case kCases[] = {
    {{0, 0, kW, kH}, {0, 0, 740, 1300}, {255, 255, 255, 255, true}},
    {{0, 0, kW, kH}, {0, 0, 740, 1300}, {255, 255, 255, 128, true}},
    {{0, 0, kW, kH}, {0, 0, 740, 1300}, {200, 100, 50, 255, true}},
    {{0, 0, kW, kH}, {0, 0, 740, 1300}, {255, 255, 255, 255, false}},
    {{0, 0, kW, kH}, {-10, -20, 770, 1374}, {255, 255, 255, 128, true}},
    {{0, 0, kW, kH}, {-10, -20, 770, 1374}, {255, 255, 255, 255, false}},
    {{0, 0, kW, kH}, {-10, -20, 770, 1374}, {255, 255, 255, 255, true}},
    {{0, 0, 200, 120}, {100, 300, 300.5f, 180.5f}, {255, 255, 255, 255, true}},
};

// A picture as the game's are: runs of transparent, opaque and in-between pixels along each
// row (`runs`), or each pixel of a random kind (the worst case for the shortcuts of runs).
struct Pictures {
  std::vector<uint32_t> picture, target;
  explicit Pictures(bool runs) : picture(size_t(kW) * kH), target(size_t(kW) * kH) {
    uint32_t s = 1, kind = 0;
    int left = 0;
    for (auto& p : picture) {
      s ^= s << 13, s ^= s >> 17, s ^= s << 5;
      if (!runs || left-- <= 0) kind = s % 4, left = 8 + int(s >> 26);
      p = (s & 0xffffff) | (kind == 0 ? 0u : kind == 1 ? 255u : s >> 24) << 24;
    }
    for (auto& p : target) p = 0xff203040;
  }
};

void ScaledCopyOurs(benchmark::State& state, bool portable) {
  const Case& c = kCases[state.range(0)];
  Pictures p(state.range(1) != 0);
  using namespace pf::softcopy;
  const SourcePixels from{p.picture.data(), kW * 4, kW, kH};
  const TargetPixels to{p.target.data(), kW * 4, kW, kH};
  const PixelRect src{c.src.x, c.src.y, c.src.w, c.src.h};
  const PixelRect dst = destinationOf(c.dst.x, c.dst.y, c.dst.w, c.dst.h);
  const PixelRect clip{0, 0, kW, kH};
  for (auto _ : state) {
    const bool drawn =
        portable ? copyScaledPortable(from, src, to, dst, clip, c.mod) : copyScaled(from, src, to, dst, clip, c.mod);
    benchmark::DoNotOptimize(drawn);
    benchmark::ClobberMemory();
  }
}

// SDL's copy of the same pixels, from a streaming texture as the game's pictures are.
void ScaledCopySdl(benchmark::State& state) {
  const Case& c = kCases[state.range(0)];
  Pictures p(state.range(1) != 0);
  SDL_Surface* target =
      SDL_CreateRGBSurfaceWithFormatFrom(p.target.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kW, kH);
  SDL_UpdateTexture(t, nullptr, p.picture.data(), kW * 4);
  const SDL_BlendMode blend = c.mod.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
  if (SDL_SetTextureBlendMode(t, blend) != 0 || SDL_SetTextureColorMod(t, c.mod.r, c.mod.g, c.mod.b) != 0 ||
      SDL_SetTextureAlphaMod(t, c.mod.a) != 0)
    state.SkipWithError(SDL_GetError());
  for (auto _ : state) {
    SDL_RenderCopyF(r, t, &c.src, &c.dst);
    SDL_RenderFlush(r);
  }
  SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}

void ScaledCopy(benchmark::State& state) { ScaledCopyOurs(state, false); }
void ScaledCopyPortable(benchmark::State& state) { ScaledCopyOurs(state, true); }

}  // namespace

// Arguments: the case, and whether the picture is in runs (1) or of random pixels (0).
BENCHMARK(ScaledCopySdl)->ArgsProduct({benchmark::CreateDenseRange(0, 7, 1), {1, 0}})->Unit(benchmark::kMillisecond);
BENCHMARK(ScaledCopy)->ArgsProduct({benchmark::CreateDenseRange(0, 7, 1), {1, 0}})->Unit(benchmark::kMillisecond);
BENCHMARK(ScaledCopyPortable)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 7, 1), {1, 0}})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
