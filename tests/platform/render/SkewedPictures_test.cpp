// Large skewed pictures on the software renderer: every pixel shows the texel the picture's
// mapping puts under it, and nothing is read from outside the texture's pixels.

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/SoftwareTriangles.h"

namespace {

// While it lives, SDL's large blocks (a texture's pixels among them) lie between wide unmapped
// gaps, each block's end flush against the gap after it: a read outside a texture's pixels
// faults at once, where the usual heap would hand back whatever lies beside them. Smaller
// blocks, and those made before, stay with SDL's own functions.
class GuardedLargeBlocks {
 public:
  GuardedLargeBlocks() {
    old();  // SDL's own functions, taken before ours replace them
    SDL_SetMemoryFunctions(guardedMalloc, guardedCalloc, guardedRealloc, guardedFree);
  }
  ~GuardedLargeBlocks() {
    SDL_SetMemoryFunctions(old().malloc, old().calloc, old().realloc, old().free);
    EXPECT_TRUE(blocks().empty()) << "a guarded block outlived the guard";
  }
  GuardedLargeBlocks(const GuardedLargeBlocks&) = delete;
  GuardedLargeBlocks& operator=(const GuardedLargeBlocks&) = delete;

 private:
  static constexpr size_t kLeastGuarded = size_t{64} << 10;
  static constexpr size_t kGap = size_t{256} << 20;
  struct Functions {
    SDL_malloc_func malloc = nullptr;
    SDL_calloc_func calloc = nullptr;
    SDL_realloc_func realloc = nullptr;
    SDL_free_func free = nullptr;
  };
  struct Mapping {
    void* base;
    size_t length;
    size_t size;
  };
  static const Functions& old() {
    static const Functions f = [] {
      Functions own;
      SDL_GetMemoryFunctions(&own.malloc, &own.calloc, &own.realloc, &own.free);
      return own;
    }();
    return f;
  }
  static std::map<void*, Mapping>& blocks() {
    static std::map<void*, Mapping> b;
    return b;
  }
  static std::mutex& lock() {
    static std::mutex m;
    return m;
  }
  static void* mapGuarded(size_t size) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t rounded = (size + 15) / 16 * 16;
    const size_t pages = (rounded + page - 1) / page * page;
    const size_t length = kGap + pages + kGap;
    void* base = mmap(nullptr, length, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (base == MAP_FAILED) return nullptr;
    char* usable = static_cast<char*>(base) + kGap;
    if (mprotect(usable, pages, PROT_READ | PROT_WRITE) != 0) {
      munmap(base, length);
      return nullptr;
    }
    void* p = usable + pages - rounded;
    const std::lock_guard<std::mutex> g(lock());
    blocks()[p] = {base, length, size};
    return p;
  }
  // The block's mapping, taken out of the list; null for a block of SDL's own functions.
  static bool takeOut(void* p, Mapping& m) {
    const std::lock_guard<std::mutex> g(lock());
    const auto it = blocks().find(p);
    if (it == blocks().end()) return false;
    m = it->second;
    blocks().erase(it);
    return true;
  }
  static void* guardedMalloc(size_t size) { return size >= kLeastGuarded ? mapGuarded(size) : old().malloc(size); }
  static void* guardedCalloc(size_t n, size_t size) {
    if (n == 0 || size == 0 || n * size / n != size || n * size < kLeastGuarded) return old().calloc(n, size);
    return mapGuarded(n * size);  // fresh pages are zero
  }
  static void* guardedRealloc(void* p, size_t size) {
    if (!p) return guardedMalloc(size);
    Mapping m{};
    {
      const std::lock_guard<std::mutex> g(lock());
      const auto it = blocks().find(p);
      if (it == blocks().end()) return old().realloc(p, size);
      m = it->second;
    }
    void* q = guardedMalloc(size);
    if (!q) return nullptr;
    std::memcpy(q, p, std::min(size, m.size));
    guardedFree(p);
    return q;
  }
  static void guardedFree(void* p) {
    if (!p) return;
    Mapping m{};
    if (takeOut(p, m))
      munmap(m.base, m.length);
    else
      old().free(p);
  }
};

// Each texel's own coordinates, x in the low twelve bits and y in the next twelve.
Uint32 texelAt(int x, int y) { return 0xFF000000u | (Uint32(y) << 12) | Uint32(x); }

SDL_Surface* coordinateTexture(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<char*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < w; ++x) row[x] = texelAt(x, y);
  }
  return s;
}

std::vector<Uint32> outputPixels(pf::Renderer& r) {
  const pf::Viewport& vp = r.viewport();
  std::vector<Uint32> px(static_cast<size_t>(vp.outW) * static_cast<size_t>(vp.outH));
  SDL_RenderReadPixels(r.sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), vp.outW * 4);
  return px;
}

// A picture of a texture region, `w` x `h` content units, whose right edge is lowered by `skew`
// (a parent's non-uniform scale under a rotation makes such parallelograms).
struct SkewedCase {
  const char* what;
  int outW, outH;  ///< the output
  int texW, texH;
  pf::Rect src;  ///< texels
  float x, y, w, h, skew;
  bool mirrored;
};

pf::Affine worldOf(const SkewedCase& c) {
  const pf::Affine skewed{1, c.skew / c.w, 0, 1, c.x, c.y};
  return c.mirrored ? skewed * pf::Affine{-1, 0, 0, 1, c.w, 0} : skewed;
}

// Every output pixel well inside the picture shows a texel the mapping puts within about a pixel
// of it; the drawing reads no texel outside the texture (it would fault under the guard, or
// show a texel from elsewhere).
TEST(SkewedPictures, LargeOnesShowTheirOwnTexels) {
  const SkewedCase cases[] = {
      {"a small picture", 750, 1334, 256, 256, {0, 0, 256, 256}, 100, 100, 200, 300, 20, false},
      {"as tall as the screen, of a large atlas", 750, 1334, 2048, 2048, {0, 0, 2048, 2048}, 0, 0, 500, 850, 50, false},
      {"of a wide, short texture", 750, 1334, 2048, 64, {0, 0, 2048, 64}, 0, 0, 500, 850, 50, false},
      {"of a narrow, tall texture", 750, 1334, 300, 1334, {0, 0, 300, 1334}, 0, 0, 500, 850, 50, false},
      {"a little past where the sampling breaks", 750, 1334, 2048, 2048, {0, 0, 2048, 2048}, 0, 0, 400, 680, 40, false},
      {"of a region far into its atlas", 750, 1334, 2048, 2048, {1024, 1024, 2048, 2048}, 60, 80, 600, 900, 120, false},
      {"mirrored", 750, 1334, 2048, 2048, {0, 0, 2048, 2048}, 100, 50, 550, 900, 90, true},
      {"reaching off the output", 750, 1334, 2048, 2048, {0, 0, 2048, 2048}, -200, -150, 1000, 1500, 300, false},
      {"on a tablet", 1536, 2048, 2048, 1288, {0, 200, 1600, 1288}, 40, 60, 500, 900, 60, false},
      {"on a notched phone", 1125, 2436, 2048, 1168, {0, 0, 2048, 1168}, 10, -100, 700, 1400, 150, false},
  };
  for (const SkewedCase& c : cases) {
    SCOPED_TRACE(c.what);
    const GuardedLargeBlocks guard;
    std::unique_ptr<pf::Renderer> r = pf::Renderer::headless(c.outW, c.outH);
    ASSERT_TRUE(r);
    {
      pf::Texture tex(r->sdl(), coordinateTexture(c.texW, c.texH), r->aliveToken());
      const pf::Rect local{0, 0, c.w, c.h};
      const pf::Affine world = worldOf(c);
      r->beginFrame({1, 1, 1, 1});  // white: no texel's coordinates
      pf::RenderContext rc(*r);
      rc.drawImage(tex, c.src, local, world, {1, 1, 1, 1});
      SDL_RenderFlush(r->sdl());
      const std::vector<Uint32> px = outputPixels(*r);
      const pf::Affine toOutput = rc.toOutput() * world;
      const pf::Affine toLocal = toOutput.inverse();
      const float texelsPerUnitX = c.src.width() / c.w, texelsPerUnitY = c.src.height() / c.h;
      // The renderer's sampling is off by up to three pixels, and by up to a texel where it
      // rounds the texel coordinates at the corners of a piece; a texel's centre lies half its
      // size from its edge.
      const float scale = std::sqrt(std::fabs(toOutput.determinant()));
      const float tolerance = 4 + 1.5f * scale / std::min(texelsPerUnitX, texelsPerUnitY);
      const float margin = 2 / scale;  // content units within two output pixels of an edge
      int checked = 0, wrong = 0;
      std::string firstWrong;
      for (int y = 0; y < c.outH; ++y)
        for (int x = 0; x < c.outW; ++x) {
          const pf::Vec2 at{float(x) + 0.5f, float(y) + 0.5f};
          const pf::Vec2 p = toLocal.apply(at);
          if (p.x < margin || p.y < margin || p.x > c.w - margin || p.y > c.h - margin) continue;
          ++checked;
          const Uint32 got = px[static_cast<size_t>(y) * static_cast<size_t>(c.outW) + static_cast<size_t>(x)];
          const float tx = float(got & 4095u), ty = float((got >> 12) & 4095u);
          // Where that texel's centre lies on the output.
          const pf::Vec2 shown =
              toOutput.apply({(tx + 0.5f - c.src.xMin) / texelsPerUnitX, (ty + 0.5f - c.src.yMin) / texelsPerUnitY});
          if (std::hypot(shown.x - at.x, shown.y - at.y) <= tolerance) continue;
          if (wrong++ == 0)
            firstWrong = "pixel " + std::to_string(x) + "," + std::to_string(y) + " shows texel " +
                         std::to_string(int(tx)) + "," + std::to_string(int(ty));
        }
      EXPECT_GT(checked, 0);
      EXPECT_EQ(wrong, 0) << "of " << checked << " pixels; the first: " << firstWrong;
    }
  }
}

// A translucent picture cut into pieces is blended once everywhere: no seam is blended twice
// or left out.
TEST(SkewedPictures, PiecesOfATranslucentOneLeaveNoSeam) {
  struct SeamCase {
    const char* what;
    int outW, outH;
    float w, h, skew;
  };
  const SeamCase cases[] = {
      {"a phone", 750, 1334, 600, 1000, 80},
      {"a tablet", 1536, 2048, 700, 1200, 200},
  };
  for (const SeamCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<pf::Renderer> r = pf::Renderer::headless(c.outW, c.outH);
    ASSERT_TRUE(r);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2048, 2048, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF2060C0u);
    pf::Texture tex(r->sdl(), s, r->aliveToken());
    r->beginFrame({0, 0, 0, 1});
    pf::RenderContext rc(*r);
    const pf::Affine world{1, c.skew / c.w, 0, 1, 40, 60};
    const pf::Rect local{0, 0, c.w, c.h};
    const SDL_Vertex corners[3] = {{{0, 0}, {255, 255, 255, 255}, {0, 0}},
                                   {{c.w, c.skew}, {255, 255, 255, 255}, {1, 0}},
                                   {{c.w, c.h + c.skew}, {255, 255, 255, 255}, {1, 1}}};
    ASSERT_GT(pf::areaTimesTexel(corners[0], corners[1], corners[2], 2048, 2048), pf::kMostAreaTimesTexel)
        << "the picture is drawn whole";
    rc.drawImage(tex, {0, 0, 2048, 2048}, local, world, {1, 1, 1, 0.5f});
    SDL_RenderFlush(r->sdl());
    const std::vector<Uint32> px = outputPixels(*r);
    const pf::Affine toOutput = rc.toOutput() * world;
    const pf::Affine toLocal = toOutput.inverse();
    const float margin = 2 / std::sqrt(std::fabs(toOutput.determinant()));
    Uint32 first = 0;
    int odd = 0;
    for (int y = 0; y < c.outH; ++y)
      for (int x = 0; x < c.outW; ++x) {
        const pf::Vec2 p = toLocal.apply({float(x) + 0.5f, float(y) + 0.5f});
        if (p.x < margin || p.y < margin || p.x > c.w - margin || p.y > c.h - margin) continue;
        const Uint32 got = px[static_cast<size_t>(y) * static_cast<size_t>(c.outW) + static_cast<size_t>(x)];
        if (first == 0) first = got;
        if (got != first) ++odd;
      }
    EXPECT_NE(first, 0xFF000000u) << "nothing drawn";
    EXPECT_EQ(odd, 0) << "pixels unlike the rest of the picture";
  }
}

}  // namespace
