/*
 * Holds the scaled copies of pf::softcopy to the exact pixels of SDL's software renderer. A Copy
 * describes one draw; drawnBySdl and drawnByUs each play it over the same starting target, and
 * firstDifference turns the first unequal pixel into text. expectSameAsSdl ties these together,
 * making the picture and the target from a seed so a failing case can be repeated. The tests feed
 * it a table of edge cases and a run of random copies, a separate sweep covers source, alpha and
 * destination values, and one test asks drawsScaled alone which copies are taken.
 */
#include "platform/render/ScaledCopy.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

// Pixels with many fully transparent and fully opaque ones among the in-between.
struct Pixels {
  uint32_t state;
  // Xorshift never leaves a zero state, so the added 1 keeps seed 0 usable: it starts from state
  // 1.
  explicit Pixels(uint32_t seed) : state(seed * 2654435761u + 1) {}
  uint32_t next() {
    state ^= state << 13, state ^= state >> 17, state ^= state << 5;
    return state;
  }
  // Takes two steps of the generator per pixel, one for the colour and one for the kind. Kinds 0
  // and 1 force alpha to 0 or 255, and the other half of the pixels keep their random top byte.
  uint32_t pixel() {
    const uint32_t p = next();
    const uint32_t kind = next() % 4;
    const uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : p >> 24;
    return (p & 0xffffff) | a << 24;
  }
  std::vector<uint32_t> picture(int w, int h) {
    std::vector<uint32_t> v(size_t(w) * size_t(h));
    for (auto& p : v) p = pixel();
    return v;
  }
};

// Plain aggregate, filled in field order by the tables below, so moving a field changes what their
// rows mean. Rows that stop before the target size get 97 x 83.
struct Copy {
  int texW, texH;
  SDL_Rect src;
  SDL_FRect dst;
  pf::softcopy::CopyMode mod;
  // Empty means no clip is set in SDL, and drawnByUs then passes the whole target as the clip.
  std::optional<SDL_Rect> clip;
  int targetW = 97, targetH = 83;
};

std::string describe(const Copy& c) {
  char buf[256];
  // The clip's text is a temporary whose c_str is good until the whole snprintf statement ends, so
  // it must not be moved to a pointer set beforehand.
  std::snprintf(buf, sizeof buf,
                "texture %dx%d src %d,%d %dx%d dst %g,%g %gx%g mod %d,%d,%d,%d %s clip %s target %dx%d", c.texW, c.texH,
                c.src.x, c.src.y, c.src.w, c.src.h, double(c.dst.x), double(c.dst.y), double(c.dst.w), double(c.dst.h),
                c.mod.r, c.mod.g, c.mod.b, c.mod.a, c.mod.blend ? "blend" : "none",
                c.clip ? (std::to_string(c.clip->x) + "," + std::to_string(c.clip->y) + " " +
                          std::to_string(c.clip->w) + "x" + std::to_string(c.clip->h))
                             .c_str()
                       : "-",
                c.targetW, c.targetH);
  return buf;
}

// What SDL's software renderer draws for the copy over `under`.
std::vector<uint32_t> drawnBySdl(const Copy& c, const std::vector<uint32_t>& picture,
                                 const std::vector<uint32_t>& under) {
  // The target surface uses this vector's memory directly, so SDL draws straight into the result;
  // the vector must not be resized while the surface exists.
  std::vector<uint32_t> out = under;
  SDL_Surface* target =
      SDL_CreateRGBSurfaceWithFormatFrom(out.data(), c.targetW, c.targetH, 32, c.targetW * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(picture.data()), c.texW, c.texH, 32,
                                                        c.texW * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, pic);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(t, c.mod.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(t, c.mod.r, c.mod.g, c.mod.b);
  SDL_SetTextureAlphaMod(t, c.mod.a);
  if (c.clip) SDL_RenderSetClipRect(r, &*c.clip);
  SDL_RenderCopyF(r, t, &c.src, &c.dst);
  // SDL may queue the copy, and the flush makes it write into out before the objects it uses are
  // destroyed.
  SDL_RenderFlush(r);
  SDL_DestroyTexture(t);
  SDL_FreeSurface(pic);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
  return out;
}

// What copyScaled (or its portable arithmetic) draws; nullopt when it leaves the copy to SDL.
std::optional<std::vector<uint32_t>> drawnByUs(const Copy& c, const std::vector<uint32_t>& picture,
                                               const std::vector<uint32_t>& under, bool portable) {
  std::vector<uint32_t> out = under;
  using namespace pf::softcopy;
  const SourcePixels from{picture.data(), c.texW * 4, c.texW, c.texH};
  const TargetPixels to{out.data(), c.targetW * 4, c.targetW, c.targetH};
  PixelRect clip{0, 0, c.targetW, c.targetH};
  if (c.clip) clip = {c.clip->x, c.clip->y, c.clip->w, c.clip->h};
  const PixelRect src{c.src.x, c.src.y, c.src.w, c.src.h};
  // The float rectangle SDL gets is turned into whole pixels here, so the comparison covers
  // destinationOf as well as the copying.
  const PixelRect dst = destinationOf(c.dst.x, c.dst.y, c.dst.w, c.dst.h);
  const bool drawn =
      portable ? copyScaledPortable(from, src, to, dst, clip, c.mod) : copyScaled(from, src, to, dst, clip, c.mod);
  // A refusal gives nullopt rather than the target, so the caller can tell a copy left to SDL from
  // one that changed no pixel.
  if (!drawn) return std::nullopt;
  return out;
}

// The first pixel where ours and SDL's differ, as text; empty when they are the same.
std::string firstDifference(const Copy& c, const std::vector<uint32_t>& ours, const std::vector<uint32_t>& sdl) {
  // Both vectors hold rows of targetW pixels without gaps, and must be the same size. In a target
  // 97 wide, index 200 is reported as 6,2, since 200 is 2 * 97 + 6.
  for (size_t i = 0; i < ours.size(); ++i)
    if (ours[i] != sdl[i]) {
      char buf[96];
      std::snprintf(buf, sizeof buf, "at %d,%d ours %08x SDL %08x", int(i % size_t(c.targetW)),
                    int(i / size_t(c.targetW)), ours[i], sdl[i]);
      return buf;
    }
  return {};
}

// Checks both arithmetics against SDL; returns whether the copy was ours to draw.
bool expectSameAsSdl(const Copy& c, uint32_t seed) {
  Pixels random(seed);
  // The order of the two pictures matters: both come from one generator, so swapping them would
  // change the pixels a seed stands for.
  const auto picture = random.picture(c.texW, c.texH);
  const auto under = random.picture(c.targetW, c.targetH);
  const auto sdl = drawnBySdl(c, picture, under);
  bool drawn = false;
  for (bool portable : {false, true}) {
    const auto ours = drawnByUs(c, picture, under, portable);
    // A refused copy is not compared; the caller learns of it from the return value, which is true
    // when at least one of the two drew.
    if (!ours) continue;
    drawn = true;
    EXPECT_EQ(firstDifference(c, *ours, sdl), "") << describe(c) << (portable ? " (portable)" : " (SSE2)");
  }
  return drawn;
}

constexpr pf::softcopy::CopyMode kPlain{255, 255, 255, 255, true};
constexpr pf::softcopy::CopyMode kOpaque{255, 255, 255, 255, false};

pf::softcopy::CopyMode alpha(uint8_t a, bool blend = true) { return {255, 255, 255, a, blend}; }
pf::softcopy::CopyMode colour(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255, bool blend = true) {
  return {r, g, b, a, blend};
}

TEST(ScaledCopy, DrawsWhatSdlDrawsForEachCase) {
  // Each row has to be accepted by our copy, including those wholly outside or clipped away:
  // there, success means the target comes out as SDL leaves it. The row at x -60 with width 50
  // ends at -10, yet it must not be refused.
  const Copy cases[] = {
      // Scaled up and down, inside the target.
      {16, 16, {0, 0, 16, 16}, {10, 10, 40, 40}, kPlain, {}},
      {60, 50, {0, 0, 60, 50}, {5, 7, 23, 19}, kPlain, {}},
      {60, 50, {3, 5, 41, 29}, {1, 2, 90, 70}, kPlain, {}},
      {1, 1, {0, 0, 1, 1}, {0, 0, 97, 83}, kPlain, {}},
      {97, 83, {0, 0, 97, 83}, {0, 0, 1, 1}, kPlain, {}},
      {33, 1, {0, 0, 33, 1}, {2, 2, 77, 5}, kPlain, {}},
      // Only one axis scaled.
      {40, 30, {0, 0, 40, 30}, {3, 3, 40, 61}, kPlain, {}},
      {40, 30, {0, 0, 40, 30}, {3, 3, 81, 30}, kOpaque, {}},
      // Alpha and colour mods at their edges.
      {31, 17, {0, 0, 31, 17}, {4, 4, 63, 35}, alpha(0), {}},
      {31, 17, {0, 0, 31, 17}, {4, 4, 63, 35}, alpha(1), {}},
      {31, 17, {0, 0, 31, 17}, {4, 4, 63, 35}, alpha(254), {}},
      {31, 17, {0, 0, 31, 17}, {4, 4, 63, 35}, alpha(128), {}},
      {31, 17, {0, 0, 31, 17}, {4, 4, 63, 35}, colour(0, 1, 254), {}},
      {31, 17, {0, 0, 31, 17}, {4, 4, 63, 35}, colour(255, 128, 1, 200), {}},
      {31, 17, {0, 0, 31, 17}, {4, 4, 63, 35}, colour(200, 100, 50, 1), {}},
      // Without blending: copied, or modded and copied (alpha too).
      {31, 17, {0, 0, 31, 17}, {4, 4, 63, 35}, kOpaque, {}},
      {31, 17, {0, 0, 31, 17}, {4, 4, 63, 35}, alpha(128, false), {}},
      {31, 17, {0, 0, 31, 17}, {4, 4, 63, 35}, colour(10, 200, 255, 255, false), {}},
      // Fractional and negative coordinates, truncated toward zero.
      {20, 20, {0, 0, 20, 20}, {10.75f, 3.5f, 30.9f, 30.2f}, kPlain, {}},
      {20, 20, {0, 0, 20, 20}, {-0.75f, -0.5f, 30.5f, 30.5f}, alpha(100), {}},
      {20, 20, {0, 0, 20, 20}, {-0.75f, -0.5f, 30.5f, 30.5f}, kOpaque, {}},
      // Partly outside the target: on each side, and on all of them.
      {20, 20, {0, 0, 20, 20}, {-13, 10, 50, 45}, alpha(200), {}},
      {20, 20, {2, 3, 15, 16}, {70, 50, 51, 47}, colour(90, 180, 255), {}},
      {20, 20, {0, 0, 20, 20}, {10, -21.5f, 30, 60}, kOpaque, {}},
      {50, 40, {0, 0, 50, 40}, {-30, -20, 160, 130}, alpha(254), {}},
      {50, 40, {0, 0, 50, 40}, {-30, -20, 160, 130}, kOpaque, {}},
      {50, 40, {0, 0, 50, 40}, {-3, -2, 103, 87}, kOpaque, {}},
      // Wholly outside.
      {20, 20, {0, 0, 20, 20}, {-60, 10, 50, 45}, alpha(200), {}},
      {20, 20, {0, 0, 20, 20}, {100, 90, 10, 10}, kOpaque, {}},
      // Clip rectangles cutting the copy, inside the target and crossing its edge.
      {30, 30, {0, 0, 30, 30}, {5, 5, 70, 70}, kPlain, SDL_Rect{20, 13, 31, 40}},
      {30, 30, {0, 0, 30, 30}, {5, 5, 70, 70}, kOpaque, SDL_Rect{20, 13, 31, 40}},
      {30, 30, {4, 4, 21, 19}, {5, 5, 17, 13}, alpha(77), SDL_Rect{7, 6, 9, 9}},
      {30, 30, {0, 0, 30, 30}, {5, 5, 77, 71}, colour(1, 2, 3, 4), SDL_Rect{0, 40, 97, 43}},
      {30, 30, {0, 0, 30, 30}, {-10, 5, 70, 70}, alpha(128), SDL_Rect{20, 13, 31, 40}},
      {30, 30, {0, 0, 30, 30}, {-10, 5, 70, 70}, kOpaque, SDL_Rect{0, 13, 31, 40}},
      // Clipped away entirely.
      {30, 30, {0, 0, 30, 30}, {5, 5, 20, 20}, kPlain, SDL_Rect{50, 50, 10, 10}},
      // A full screen, scaled down and up.
      {750, 1334, {0, 0, 750, 1334}, {0, 0, 740, 1300}, kPlain, {}, 750, 1334},
      {750, 1334, {0, 0, 750, 1334}, {0, 0, 740, 1300}, alpha(128), {}, 750, 1334},
      {375, 667, {0, 0, 375, 667}, {0.5f, 0, 749.5f, 1334}, colour(200, 100, 50), {}, 750, 1334},
      {750, 1334, {0, 0, 750, 1334}, {-10, -20, 770, 1374}, kOpaque, {}, 750, 1334},
      {750, 1334, {0, 0, 750, 1334}, {-10, -20, 770, 1374}, alpha(254), {}, 750, 1334},
  };
  for (const Copy& c : cases) {
    SCOPED_TRACE(describe(c));
    // The seed depends on the sizes alone, so rows of equal size share their pixels and differ
    // just in position, mods or clip. The 31 x 17 rows all use 31 * 31 + 17 + 31 = 1009.
    EXPECT_TRUE(expectSameAsSdl(c, uint32_t(c.texW * 31 + c.texH + c.src.w)));
  }
}

// Random copies: sizes, sub-rectangles, positions in and out, clips and mods.
TEST(ScaledCopy, DrawsWhatSdlDrawsForRandomCopies) {
  Pixels random(7);
  const uint8_t edges[] = {0, 1, 2, 127, 128, 200, 254, 255};
  int drawn = 0;
  for (int i = 0; i < 1500; ++i) {
    Copy c{1 + int(random.next() % 60), 1 + int(random.next() % 60), {}, {}, kPlain, {}};
    c.src.x = int(random.next() % uint32_t(c.texW)), c.src.y = int(random.next() % uint32_t(c.texH));
    // Bounded by what is left after x, so the rectangle stays inside the texture: with texW 10 and
    // x 7, the width is 1 to 3.
    c.src.w = 1 + int(random.next() % uint32_t(c.texW - c.src.x));
    c.src.h = 1 + int(random.next() % uint32_t(c.texH - c.src.y));
    const float quarter = 0.25f * float(random.next() % 4);
    // Odd rounds place the copy from -40 on, so it may cross an edge or miss the target; even
    // rounds keep it inside.
    if (i % 2) {
      c.dst = {float(int(random.next() % 160) - 40) + quarter, float(int(random.next() % 140) - 40) + quarter,
               float(1 + random.next() % 130) + quarter, float(1 + random.next() % 130) + quarter};
    } else {
      // The size stays below the target's, which keeps the divisors of the position at 1 or more.
      // A width of 96 leaves 97 - 96 = 1, so x is 0 plus the quarter and the right edge is at most
      // 96.75.
      c.dst.w = float(1 + random.next() % uint32_t(c.targetW - 1)),
      c.dst.h = float(1 + random.next() % uint32_t(c.targetH - 1));
      c.dst.x = float(random.next() % uint32_t(c.targetW - int(c.dst.w))) + quarter;
      c.dst.y = float(random.next() % uint32_t(c.targetH - int(c.dst.h)));
    }
    const uint32_t mods = random.next() % 4;
    c.mod.blend = random.next() % 3 != 0;
    if (mods & 1) c.mod.a = edges[random.next() % 8];
    if (mods & 2)
      c.mod.r = edges[random.next() % 8], c.mod.g = edges[random.next() % 8], c.mod.b = uint8_t(random.next());
    if (random.next() % 2) {
      SDL_Rect clip{int(random.next() % 40), int(random.next() % 40), 0, 0};
      clip.w = 1 + int(random.next() % uint32_t(c.targetW - clip.x));
      clip.h = 1 + int(random.next() % uint32_t(c.targetH - clip.y));
      c.clip = clip;
    }
    // Counting the accepted copies keeps the test from passing on refusals, which compare nothing.
    if (expectSameAsSdl(c, uint32_t(i))) ++drawn;
  }
  // Most of these are scaled copies that are ours to draw.
  EXPECT_GT(drawn, 1000);
}

// What is left to SDL: copies of their own size, empty destinations, and crossing copies too
// large for SDL to scale whole.
TEST(ScaledCopy, LeavesToSdlWhatItDoesNotDraw) {
  struct Case {
    pf::softcopy::PixelRect src, dst;
    bool drawn;
  };
  // One differing axis is enough to count as scaled, as 10 x 11 shows. Crossing an edge does not
  // by itself rule a copy out: 30000 x 20 also runs past the target's width of 97 and is still
  // taken, while 30000 x 20000 is not.
  const Case cases[] = {
      {{0, 0, 10, 10}, {5, 5, 10, 10}, false},         {{0, 0, 10, 10}, {-5, 5, 10, 10}, false},
      {{0, 0, 10, 10}, {-5, 5, 20, 20}, true},         {{0, 0, 10, 10}, {90, 5, 20, 20}, true},
      {{0, 0, 10, 10}, {5, 5, 20, 20}, true},          {{0, 0, 10, 10}, {5, 5, 10, 11}, true},
      {{0, 0, 10, 10}, {5, 5, 0, 20}, false},          {{0, 0, 10, 10}, {5, 5, 20, -3}, false},
      {{0, 0, 10, 10}, {-5, -5, 30000, 20000}, false}, {{0, 0, 10, 10}, {5, 5, 30000, 20}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pf::softcopy::drawsScaled(c.src, c.dst, 97, 83), c.drawn)
        << c.dst.x << "," << c.dst.y << " " << c.dst.w << "x" << c.dst.h;
}

// Every source value, destination value and alpha, for one channel at a time, through a copy
// scaled to twice the width: `destinations` lists the destination values tried.
void expectEveryTripleAsSdl(const pf::softcopy::CopyMode& mod, const std::vector<int>& destinations) {
  // Twice the width makes the copy a scaled one, since copies of their own size are refused; each
  // texel then covers two columns, and the rows map one to one.
  Copy c{256, 256, {0, 0, 256, 256}, {0, 0, 512, 256}, mod, {}, 512, 256};
  std::vector<uint32_t> picture(256 * 256);
  // Source value x in red, 255 - x in green, x ^ 0x5a in blue, alpha y.
  for (uint32_t y = 0; y < 256; ++y)
    for (uint32_t x = 0; x < 256; ++x) picture[y * 256 + x] = y << 24 | x << 16 | (255 - x) << 8 | (x ^ 0x5a);
  for (int v : destinations) {
    const uint32_t d = uint32_t(v);
    // The channels get different values so a mix-up between them shows. For v = 200 the pixel has
    // alpha 200, red 200, green 55 and blue 109.
    const uint32_t dp = d << 24 | d << 16 | (255 - d) << 8 | (d ^ 0xa5);
    // One colour fills the target, so all 65536 pairs of source value and alpha meet the same
    // destination value.
    const std::vector<uint32_t> under(size_t(512) * 256, dp);
    const auto sdl = drawnBySdl(c, picture, under);
    for (bool portable : {false, true}) {
      const auto ours = drawnByUs(c, picture, under, portable);
      // Guards the dereference below. A failed ASSERT leaves only this function, so the caller
      // still goes on to its next mode.
      ASSERT_TRUE(ours);
      ASSERT_EQ(firstDifference(c, *ours, sdl), "") << describe(c) << " under " << v;
    }
  }
}

TEST(ScaledCopy, EverySourceAlphaAndDestinationValueAsSdl) {
  const std::vector<int> some = {0, 1, 2, 63, 127, 128, 129, 200, 253, 254, 255};
  for (const pf::softcopy::CopyMode& mod :
       {kPlain, alpha(128), alpha(1), colour(200, 100, 1, 254), colour(7, 255, 128, 255, false)})
    expectEveryTripleAsSdl(mod, some);
}

// The same for every destination value: a few seconds, so run by hand
// (--gtest_also_run_disabled_tests).
TEST(ScaledCopy, DISABLED_EveryTripleForEveryDestinationValue) {
  // All 256 destination values give 256 * 256 * 256 = 16777216 triples per channel for each mode.
  std::vector<int> all(256);
  for (int v = 0; v < 256; ++v) all[size_t(v)] = v;
  for (const pf::softcopy::CopyMode& mod : {kPlain, alpha(128), alpha(1), alpha(254), colour(200, 100, 1, 254),
                                            colour(255, 0, 128, 77), colour(7, 255, 128, 255, false)})
    expectEveryTripleAsSdl(mod, all);
}

}  // namespace
