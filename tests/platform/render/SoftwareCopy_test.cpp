/*
 * Compares the unscaled copies of pf::softcopy, and the renderer that uses them, with SDL's
 * software renderer byte for byte. The lowest level sets copy against SDL_RenderCopy over swept
 * channel values, and the SIMD rows against the scalar ones. Above it, whole draws run twice
 * through a headless renderer, once with its own copies switched off and once on, and the two
 * outputs must match. Two more tests pin what those copies depend on: that a streaming texture's
 * lock gives lasting access to its real pixels, and that the renderer's pictures are such
 * textures.
 */
#include "platform/render/SoftwareCopy.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"

namespace {

using pf::softcopy::CopyMode;

// Pixels with many fully clear and fully opaque ones among the rest, as pictures have them.
uint32_t randomPixel(std::mt19937& rng) {
  const uint32_t colour = rng() & 0x00FFFFFFu;
  const uint32_t pick = rng() % 8;
  // Of eight picks, three give a clear pixel, three an opaque one, one any alpha from 1 to 254,
  // and one exactly 1 or 254, the values right beside the two ends.
  const uint32_t alpha = pick < 3 ? 0u : pick < 6 ? 255u : pick == 6 ? 1u + rng() % 254 : (rng() % 2 ? 1u : 254u);
  return alpha << 24 | colour;
}

void fillRandom(SDL_Surface* s, std::mt19937& rng) {
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x) row[x] = randomPixel(rng);
  }
}

// Packs the rows without their padding, so pixel x, y is at y * w + x whatever the surface's
// pitch.
std::vector<uint32_t> pixelsOf(const SDL_Surface* s) {
  std::vector<uint32_t> px(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
  for (int y = 0; y < s->h; ++y)
    std::memcpy(px.data() + static_cast<size_t>(y) * static_cast<size_t>(s->w),
                static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch,
                static_cast<size_t>(s->w) * 4);
  return px;
}

// SDL's software renderer drawing into a surface of its own, as the headless renderer does.
struct SdlTarget {
  // Members are initialised in the order they are declared, and the renderer is made from the
  // surface, so the surface has to stay first.
  SDL_Surface* surface;
  SDL_Renderer* renderer;
  SdlTarget(int w, int h)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer(SDL_CreateSoftwareRenderer(surface)) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  }
  ~SdlTarget() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  SdlTarget(const SdlTarget&) = delete;
  SdlTarget& operator=(const SdlTarget&) = delete;
  // The caller destroys the texture, and has to do so before this target goes, since destroying a
  // renderer takes its textures with it.
  SDL_Texture* streaming(int w, int h) const {
    return SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  }
};

// The renderer's copies read a texture's pixels through its lock: that must hand out the very
// pixels SDL draws from, not a copy that an unlock would send back.
TEST(SoftwareCopy, AStreamingTextureOfTheSoftwareRendererHandsOutItsOwnPixels) {
  SdlTarget target(8, 8);
  SDL_Texture* t = target.streaming(4, 4);
  ASSERT_NE(t, nullptr);
  std::vector<uint32_t> given(16, 0xFF102030u);
  ASSERT_EQ(SDL_UpdateTexture(t, nullptr, given.data(), 16), 0);
  void* first = nullptr;
  void* second = nullptr;
  int pitch = 0;
  ASSERT_EQ(SDL_LockTexture(t, nullptr, &first, &pitch), 0);
  EXPECT_EQ(static_cast<uint32_t*>(first)[5], 0xFF102030u) << "the lock shows the pixels uploaded";
  SDL_UnlockTexture(t);
  // Written after the unlock, so only the texture's own pixels can carry it to the drawing.
  static_cast<uint32_t*>(first)[0] = 0xFFAABBCCu;
  // Without blending the pixel written arrives unchanged; the 4 x 4 texture is stretched over 8 x
  // 8, so the output's first pixel still shows texel 0.
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(target.renderer, t, nullptr, nullptr);
  SDL_RenderFlush(target.renderer);
  EXPECT_EQ(static_cast<uint32_t*>(target.surface->pixels)[0], 0xFFAABBCCu);
  ASSERT_EQ(SDL_LockTexture(t, nullptr, &second, &pitch), 0);
  EXPECT_EQ(first, second) << "the same pixels each lock";
  SDL_UnlockTexture(t);
  SDL_DestroyTexture(t);
}

// The renderer's own copies read only streaming textures: every picture of the headless
// renderer, its effects' copies too, must be one, or each copy would quietly be SDL's.
TEST(SoftwareCopy, TheHeadlessRenderersPicturesAreStreamingTextures) {
  auto r = pf::Renderer::headless(64, 64);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, 0x80FF8040u);
  pf::Texture tex(r->sdl(), s, r->aliveToken(), [] {
    SDL_Surface* again = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(again, nullptr, 0x80FF8040u);
    return again;
  });
  SDL_Texture* grey = tex.withEffect({pf::FillEffect::Kind::Saturate, 0.5f});
  // Were both the same texture, the loop below would check one picture twice and say nothing of
  // the effect's copy.
  ASSERT_NE(grey, tex.sdl());
  for (SDL_Texture* t : {tex.sdl(), grey}) {
    // Set to a value that is none of SDL's access modes, so only a real answer can match.
    int access = -1;
    Uint32 format = 0;
    ASSERT_EQ(SDL_QueryTexture(t, &format, &access, nullptr, nullptr), 0);
    EXPECT_EQ(access, SDL_TEXTUREACCESS_STREAMING);
    EXPECT_EQ(format, Uint32{SDL_PIXELFORMAT_ARGB8888});
  }
}

struct ModCase {
  const char* what;
  CopyMode mode;
};

// Shared by the channel sweep and the row test, so a mode added here is tried by both. The values
// are red, green, blue, alpha and whether to blend; the empty braces take CopyMode's own defaults.
const ModCase kModes[] = {
    {"blended, no modulation", {}},
    {"not blended, no modulation", {255, 255, 255, 255, false}},
    {"alpha mod 0", {255, 255, 255, 0, true}},
    {"alpha mod 1", {255, 255, 255, 1, true}},
    {"alpha mod 254", {255, 255, 255, 254, true}},
    {"alpha mod 128", {255, 255, 255, 128, true}},
    {"colour mod 0, 1, 254", {0, 1, 254, 255, true}},
    {"colour and alpha mods", {200, 100, 50, 77, true}},
    {"colour mod, not blended", {200, 1, 254, 255, false}},
    {"colour and alpha mods, not blended", {0, 128, 255, 254, false}},
};

// Every source value of each channel against every alpha, over destination values `stride`
// apart, for each way of copying: the channels' values and the target's alpha vary apart.
void compareEachChannelWithSdl(uint32_t stride) {
  // Texture and target are the same size, so a copy without rectangles puts pixel i of the source
  // on pixel i of the target.
  SdlTarget target(256, 256);
  SDL_Texture* t = target.streaming(256, 256);
  std::vector<uint32_t> src(256 * 256);
  // Alpha follows the row and red the column, so each pair of the two occurs once. Green runs
  // backwards, and blue steps by 7, which is odd, so it too takes all 256 values in each row.
  for (uint32_t y = 0; y < 256; ++y)
    for (uint32_t x = 0; x < 256; ++x) src[y * 256 + x] = y << 24 | x << 16 | (255 - x) << 8 | ((x * 7 + y) & 255);
  SDL_UpdateTexture(t, nullptr, src.data(), 256 * 4);
  std::vector<uint32_t> before(256 * 256), ours(256 * 256);
  for (const ModCase& c : kModes) {
    SDL_SetTextureBlendMode(t, c.mode.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(t, c.mode.r, c.mode.g, c.mode.b);
    SDL_SetTextureAlphaMod(t, c.mode.a);
    int mismatches = 0;
    for (uint32_t d = 0; d < 256; d += stride) {
      for (uint32_t i = 0; i < 256 * 256; ++i) {
        // Red and blue stay at d and 255 - d over the whole target while green and alpha change
        // with the pixel. For d = 15 and i = 2, green is 15 + 26 = 41 and alpha is 467 & 255 =
        // 211, which gives 0xD30F29F0.
        const uint32_t other = (d + i * 13) & 255;
        before[i] = ((d * 31 + i) & 255) << 24 | d << 16 | other << 8 | (255 - d);
      }
      // One block copy is enough because 256 pixels of 4 bytes fill the 1024-byte rows with no
      // padding. SDL's last result is overwritten, so each round begins from the same pixels as
      // ours.
      std::memcpy(target.surface->pixels, before.data(), before.size() * 4);
      SDL_RenderCopy(target.renderer, t, nullptr, nullptr);
      SDL_RenderFlush(target.renderer);
      ours = before;
      pf::softcopy::copy({src.data(), 256 * 4, 256, 256}, {0, 0, 256, 256}, {ours.data(), 256 * 4, 256, 256}, 0, 0,
                         {0, 0, 256, 256}, c.mode);
      const auto* sdl = static_cast<const uint32_t*>(target.surface->pixels);
      // The count goes up for each differing pixel but only the first three of a mode are printed;
      // the check after the loops still gives the full number.
      for (size_t i = 0; i < ours.size(); ++i)
        if (ours[i] != sdl[i] && mismatches++ < 3)
          ADD_FAILURE() << c.what << ": source " << std::hex << src[i] << " over " << before[i] << " gives " << sdl[i]
                        << " in SDL, " << ours[i] << " here";
    }
    EXPECT_EQ(mismatches, 0) << c.what;
  }
  SDL_DestroyTexture(t);
}

// A stride of 15 gives 0, 15 and so on to 255, 18 values with both ends among them, because 255 is
// 17 * 15.
TEST(SoftwareCopy, EachChannelAsSdlComputesItForEverySourceAndAlpha) { compareEachChannelWithSdl(15); }

// The whole cube, every destination value too (some seconds; run by hand with
// --gtest_also_run_disabled_tests when the arithmetic changes).
TEST(SoftwareCopy, DISABLED_EachChannelAsSdlComputesItForEveryTriple) { compareEachChannelWithSdl(1); }

// The SIMD rows and the scalar ones agree on every length and start, so the tail of a row
// (past the last whole group of pixels) is computed alike.
TEST(SoftwareCopy, TheSimdRowsAndTheScalarRowsAgree) {
  std::mt19937 rng(7);
  for (const ModCase& c : kModes)
    for (int n = 0; n < 23; ++n)
      for (int start = 0; start < 3; ++start) {
        // Shifting the start by 0 to 2 pixels moves both pointers in steps of 4 bytes, while n
        // from 0 to 22 changes how many pixels are left over. With n and start both 0 the vectors
        // are empty, and the row functions are called for no pixels.
        std::vector<uint32_t> s(static_cast<size_t>(n + start)), d(s.size());
        for (auto& p : s) p = randomPixel(rng);
        for (auto& p : d) p = randomPixel(rng);
        std::vector<uint32_t> simd = d, scalar = d;
        pf::softcopy::copyRow(s.data() + start, simd.data() + start, n, c.mode);
        pf::softcopy::copyRowScalar(s.data() + start, scalar.data() + start, n, c.mode);
        // Whole vectors are compared, so a write to the pixels ahead of start shows up too.
        EXPECT_EQ(simd, scalar) << c.what << ", " << n << " pixels from " << start;
      }
}

struct DrawCase {
  const char* what;
  int texW, texH;
  SDL_Rect src;
  SDL_FRect dst;  ///< content units, which are the output's pixels at 750 x 1334
  SDL_Color tint;
  std::optional<SDL_Rect> clip;
  // From the first row up to but not including the second, so 0 and 0 changes no row and 30, 100
  // makes rows 30 to 99 opaque.
  int opaqueFrom = 0, opaqueTo = 0;  ///< rows made opaque
  bool linear = false;
};

// A picture drawn by the renderer, its copies its own, gives the very bytes SDL's copy of the
// same call gives (the other renderer leaves every copy to SDL), whether the copy is one the
// renderer makes itself or one it leaves to SDL (scaled).
TEST(SoftwareCopy, DrawnPicturesHaveTheBytesOfSdlsCopies) {
  const SDL_Color plain{255, 255, 255, 255};
  const DrawCase cases[] = {
      {"at the origin", 64, 48, {0, 0, 64, 48}, {0, 0, 64, 48}, plain, {}},
      {"an odd width", 37, 5, {0, 0, 37, 5}, {101, 7, 37, 5}, plain, {}},
      {"one pixel", 1, 1, {0, 0, 1, 1}, {3, 3, 1, 1}, plain, {}},
      {"a sub-rectangle", 90, 70, {13, 9, 41, 33}, {200, 300, 41, 33}, plain, {}},
      {"fractional coordinates", 50, 40, {0, 0, 50, 40}, {10.7f, 20.3f, 50, 40}, plain, {}},
      {"fractional and a fraction wider", 50, 40, {0, 0, 50, 40}, {10.5f, 20.5f, 50.4f, 40.9f}, plain, {}},
      {"negative coordinates", 50, 40, {0, 0, 50, 40}, {-20, -15, 50, 40}, plain, {}},
      {"negative fractional coordinates", 50, 40, {0, 0, 50, 40}, {-20.6f, -0.4f, 50, 40}, plain, {}},
      {"across the right and bottom edges", 80, 90, {0, 0, 80, 90}, {700.5f, 1290, 80, 90}, plain, {}},
      {"wholly outside", 30, 30, {0, 0, 30, 30}, {-40, 100, 30, 30}, plain, {}},
      {"larger than the output", 800, 1400, {0, 0, 800, 1400}, {-25, -33, 800, 1400}, plain, {}},
      {"alpha mod 1", 45, 30, {0, 0, 45, 30}, {5, 5, 45, 30}, {255, 255, 255, 1}, {}},
      {"alpha mod 254", 45, 30, {0, 0, 45, 30}, {5, 5, 45, 30}, {255, 255, 255, 254}, {}},
      {"colour mod 0, 1, 254", 45, 30, {0, 0, 45, 30}, {5, 5, 45, 30}, {0, 1, 254, 255}, {}},
      {"colour and alpha mods, partly outside", 45, 30, {0, 0, 45, 30}, {-7.5f, 3, 45, 30}, {200, 90, 30, 128}, {}},
      {"a clip rect", 120, 100, {0, 0, 120, 100}, {40, 40, 120, 100}, plain, SDL_Rect{60, 50, 53, 71}},
      {"an empty clip rect", 40, 40, {0, 0, 40, 40}, {10, 10, 40, 40}, plain, SDL_Rect{20, 20, 0, 30}},
      {"clipped past the corner", 90, 90, {0, 0, 90, 90}, {690, 1280, 90, 90}, plain, SDL_Rect{700, 1300, 90, 60}},
      {"a clip rect beside the copy", 40, 40, {0, 0, 40, 40}, {10, 10, 40, 40}, plain, SDL_Rect{100, 100, 50, 50}},
      {"mods, clipped", 120, 100, {5, 5, 110, 90}, {-30, 40, 110, 90}, {10, 250, 128, 200}, SDL_Rect{0, 60, 70, 21}},
      {"an opaque picture, not blended", 64, 80, {0, 0, 64, 80}, {33, 44, 64, 80}, plain, {}, 0, 80},
      {"opaque, colour mod, not blended", 64, 80, {0, 0, 64, 80}, {33, 44, 64, 80}, {90, 180, 250, 255}, {}, 0, 80},
      {"opaque in a clip rect", 64, 80, {0, 0, 64, 80}, {-3, 44, 64, 80}, plain, SDL_Rect{0, 0, 40, 100}, 0, 80},
      {"an opaque band of rows copied apart", 70, 120, {0, 0, 70, 120}, {12, 9, 70, 120}, plain, {}, 30, 100},
      {"opaque band, clipped", 70, 120, {0, 0, 70, 120}, {-12, -40, 70, 120}, plain, SDL_Rect{0, 0, 49, 300}, 30, 100},
      {"sampled linearly", 50, 40, {0, 0, 50, 40}, {10, 20, 50, 40}, {255, 255, 255, 200}, {}, 0, 0, true},
      {"scaled up", 20, 16, {0, 0, 20, 16}, {10, 10, 47, 35}, plain, {}},
      {"scaled down", 64, 64, {0, 0, 64, 64}, {10, 10, 31, 17}, {255, 255, 255, 100}, {}},
      {"a fraction narrower, so scaled", 50, 40, {0, 0, 50, 40}, {10, 20, 49.9f, 40}, plain, {}},
      {"scaled across the left and top edges", 60, 50, {0, 0, 60, 50}, {-30.5f, -20.25f, 130, 91}, plain, {}},
      {"scaled across the edges with mods", 60, 50, {3, 2, 50, 41}, {700, 1300, 130, 91}, {200, 90, 30, 128}, {}},
      {"scaled larger than the output", 400, 700, {0, 0, 400, 700}, {-20, -40, 790, 1414}, plain, {}},
      {"scaled, clipped", 90, 80, {0, 0, 90, 80}, {40, 40, 170, 130}, {255, 255, 255, 254}, SDL_Rect{60, 50, 53, 71}},
      {"scaled over an edge, clipped", 90, 80, {0, 0, 90, 80}, {-40, 40, 170, 130}, plain, SDL_Rect{0, 50, 53, 71}},
      {"an opaque picture scaled, not blended", 64, 80, {0, 0, 64, 80}, {33, 44, 100, 81}, plain, {}, 0, 80},
      {"opaque, scaled, over an edge, modded", 64, 8, {0, 0, 64, 8}, {-3, 1330, 99, 9}, {90, 18, 25, 255}, {}, 0, 8},
      {"scaled and sampled linearly (left to SDL)", 50, 40, {0, 0, 50, 40}, {10, 20, 75, 60}, plain, {}, 0, 0, true},
  };
  // One generator runs through all the cases, so putting a row in or moving one changes the pixels
  // of those after it.
  std::mt19937 rng(11);
  for (const DrawCase& c : cases) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, c.texW, c.texH, 32, SDL_PIXELFORMAT_ARGB8888);
    fillRandom(picture, rng);
    // Counts pixels across row ends, which works as the rows have no padding. The band of rows 30
    // to 99 in a 70 wide picture is pixels 2100 to 6999.
    for (int i = c.opaqueFrom * c.texW; i < c.opaqueTo * c.texW; ++i)
      static_cast<uint32_t*>(picture->pixels)[i] |= 0xFF000000u;
    std::vector<uint32_t> outputs[2];
    SDL_Surface* under = SDL_CreateRGBSurfaceWithFormat(0, 750, 1334, 32, SDL_PIXELFORMAT_ARGB8888);
    fillRandom(under, rng);
    for (int own = 0; own < 2; ++own) {
      // A new renderer for each pass, so neither clip nor filtering carries over. It is declared
      // ahead of tex, and so outlives it.
      auto r = pf::Renderer::headless(750, 1334);
      ASSERT_NE(r, nullptr);
      r->setOwnCopies(own == 1);
      r->setLinearFiltering(c.linear);
      // The same busy output under the picture each time.
      SDL_Texture* back = SDL_CreateTextureFromSurface(r->sdl(), under);
      SDL_SetTextureBlendMode(back, SDL_BLENDMODE_NONE);
      SDL_RenderCopy(r->sdl(), back, nullptr, nullptr);
      SDL_DestroyTexture(back);
      // Each pass hands over a duplicate, so picture is still there for the next pass and is freed
      // here after both.
      pf::Texture tex(r->sdl(), SDL_DuplicateSurface(picture), r->aliveToken());
      // Set after the background is drawn, otherwise that would be clipped as well and the pixels
      // outside would not be busy.
      if (c.clip) SDL_RenderSetClipRect(r->sdl(), &*c.clip);
      pf::RenderContext rc(*r);
      // Turns origin and size into two corners: 13, 9 with size 41 x 33 becomes 13, 9, 54, 42.
      const pf::Rect src{float(c.src.x), float(c.src.y), float(c.src.x + c.src.w), float(c.src.y + c.src.h)};
      rc.drawImage(tex, src, {0, 0, c.dst.w, c.dst.h}, pf::Affine::translate(c.dst.x, c.dst.y),
                   pf::Color::rgb255(c.tint.r, c.tint.g, c.tint.b, c.tint.a));
      SDL_RenderFlush(r->sdl());
      SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 750, 1334, 32, SDL_PIXELFORMAT_ARGB8888);
      SDL_RenderReadPixels(r->sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch);
      outputs[own] = pixelsOf(out);
      SDL_FreeSurface(out);
    }
    SDL_FreeSurface(under);
    SDL_FreeSurface(picture);
    size_t differing = 0, first = 0;
    // Walking from the end makes first finish on the lowest differing index: 1503 would be
    // reported as (3, 2). With no difference it stays 0, a valid index for the message.
    for (size_t i = outputs[0].size(); i-- > 0;)
      if (outputs[0][i] != outputs[1][i]) ++differing, first = i;
    EXPECT_EQ(differing, 0u) << c.what << ": first at (" << first % 750 << ", " << first / 750 << "), SDL " << std::hex
                             << outputs[0][first] << ", own " << outputs[1][first];
  }
}

// Inside a layer drawn as one, the copies go to SDL (the layer is a render target), and the
// output is the same bytes either way.
TEST(SoftwareCopy, CopiesIntoALayerAreLeftToSdl) {
  std::mt19937 rng(5);
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 60, 50, 32, SDL_PIXELFORMAT_ARGB8888);
  fillRandom(picture, rng);
  std::vector<uint32_t> outputs[2];
  for (int own = 0; own < 2; ++own) {
    auto r = pf::Renderer::headless(750, 1334);
    r->setOwnCopies(own == 1);
    r->beginFrame(pf::Color::rgb255(40, 80, 120));
    pf::Texture tex(r->sdl(), SDL_DuplicateSurface(picture), r->aliveToken());
    pf::RenderContext rc(*r);
    // The two pictures overlap, covering 20 to 80 and 50 to 110 across. They use the alpha handed
    // in, not 0.5 themselves, so drawAsOne decides where the opacity is applied.
    rc.drawAsOne({0, 0, 200, 200}, 0.5f, [&](pf::RenderContext& inner, float alpha) {
      inner.drawImage(tex, {0, 0, 60, 50}, {0, 0, 60, 50}, pf::Affine::translate(20, 30), {1, 1, 1, alpha});
      inner.drawImage(tex, {0, 0, 60, 50}, {0, 0, 60, 50}, pf::Affine::translate(50, 50), {1, 1, 1, alpha});
    });
    // Drawn after the layer and beyond its 200 units, so the comparison also covers a copy made
    // once drawing is back on the output.
    rc.drawImage(tex, {0, 0, 60, 50}, {0, 0, 60, 50}, pf::Affine::translate(300, 30), {1, 1, 1, 1});
    SDL_RenderFlush(r->sdl());
    std::vector<uint32_t> px(750 * 1334);
    SDL_RenderReadPixels(r->sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), 750 * 4);
    outputs[own] = std::move(px);
  }
  SDL_FreeSurface(picture);
  // A failure says just that the outputs differ; comparing through a plain bool keeps the pixels
  // out of the message.
  EXPECT_TRUE(outputs[0] == outputs[1]);
}

}  // namespace
