/*
 * Combines rows of 32-bit pixels, copied plainly, blended or modulated, in integer arithmetic that
 * the SSE2 and scalar paths must match to the last bit. copy cuts the rectangle to the clip and
 * the target, then hands each remaining row to copyRow. Where SSE2 is compiled in, copyRow sends
 * blended and modulated rows through four-pixel steps first, and copyRowScalar finishes whatever
 * they leave. A change to the rounding in one path needs the same change in the other.
 */
#include "platform/render/SoftwareCopy.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace pf::softcopy {

namespace {

inline uint32_t channel(uint32_t p, int shift) { return (p >> shift) & 255u; }

// Blended at the pixel's own alpha, no modulation.
uint32_t blendPixel(uint32_t s, uint32_t d) {
  // With a = 128, a channel of 200 over 100 gives (200 * 128 >> 8) + (100 * 127 >> 8) = 100 + 49 =
  // 149. The two terms together stay below 255, so no channel carries into its neighbour.
  const uint32_t a = s >> 24;
  if (a == 0) return d;
  // The shifts divide by 256, so 255 * 255 >> 8 would be 254: an opaque pixel has to be returned
  // whole.
  if (a == 255) return s;
  const uint32_t keep = 255 - a;
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8)
    out |= (((channel(s, shift) * a) >> 8) + ((channel(d, shift) * keep) >> 8)) << shift;
  // The alpha weighs 255, not the source's alpha, against the target's.
  return out | ((((255 * a) >> 8) + (((d >> 24) * keep) >> 8)) << 24);
}

// Modulated, then blended when `blend`; divisions truncate.
uint32_t modulatedPixel(uint32_t s, uint32_t d, const CopyMode& m) {
  const uint32_t sa = (s >> 24) * m.a / 255;
  const uint32_t sr = channel(s, 16) * m.r / 255, sg = channel(s, 8) * m.g / 255, sb = channel(s, 0) * m.b / 255;
  if (!m.blend) return (sa << 24) | (sr << 16) | (sg << 8) | sb;
  const uint32_t keep = 255 - sa;
  // sa + keep is 255, so the two truncated terms sum to at most 255 and fit their byte.
  auto mix = [&](uint32_t sc, int shift) { return (sc * sa / 255 + keep * channel(d, shift) / 255) << shift; };
  return ((sa + keep * (d >> 24) / 255) << 24) | mix(sr, 16) | mix(sg, 8) | mix(sb, 0);
}

#ifdef __SSE2__

// x / 255 truncated, exact for every x up to 255 * 255.
inline __m128i div255(__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(int16_t(0x8081))), 7); }

// Each pixel's alpha (lane 3 of its four 16-bit lanes) in all four of its lanes.
inline __m128i broadcastAlpha(__m128i wide) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, 0xFF), 0xFF); }

inline __m128i select(__m128i mask, __m128i ifSet, __m128i otherwise) {
  return _mm_or_si128(_mm_and_si128(mask, ifSet), _mm_andnot_si128(mask, otherwise));
}

// Two pixels widened to 16-bit lanes, blended at their alpha, given as a << 8 (broadcast):
// the high half of x times a << 8 is x * a >> 8, with no shift after.
inline __m128i blendWide(__m128i s, __m128i d, __m128i alphaHigh) {
  // Both weights are held shifted left by 8, so this is (255 - a) << 8 and cannot go below zero.
  const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(int16_t(0xFF00)), alphaHigh);
  return _mm_add_epi16(_mm_mulhi_epu16(s, alphaHigh), _mm_mulhi_epu16(d, keep));
}

// Returns how many pixels it handled, a multiple of four; up to three left over are the caller's.
int blendRowSse2(const uint32_t* s, uint32_t* d, int n) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaBits = _mm_set1_epi32(int32_t(0xFF000000u));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i alpha = _mm_and_si128(src, alphaBits);
    const __m128i clear = _mm_cmpeq_epi32(alpha, zero), full = _mm_cmpeq_epi32(alpha, alphaBits);
    if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
    auto* out = reinterpret_cast<__m128i*>(d + i);
    if (_mm_movemask_epi8(full) == 0xFFFF) {
      _mm_storeu_si128(out, src);
      continue;
    }
    const __m128i dst = _mm_loadu_si128(out);
    // The alpha lane blends 255 against the target's alpha.
    const __m128i s255 = _mm_or_si128(src, alphaBits);
    // Unpacking with zero as the low byte puts each source byte in the upper half of its lane, the
    // a << 8 that blendWide expects. The weights come from src because s255 no longer holds the
    // real alpha.
    const __m128i lo = blendWide(_mm_unpacklo_epi8(s255, zero), _mm_unpacklo_epi8(dst, zero),
                                 broadcastAlpha(_mm_unpacklo_epi8(zero, src)));
    const __m128i hi = blendWide(_mm_unpackhi_epi8(s255, zero), _mm_unpackhi_epi8(dst, zero),
                                 broadcastAlpha(_mm_unpackhi_epi8(zero, src)));
    const __m128i mixed = _mm_packus_epi16(lo, hi);
    // The blend is one off at both ends (at alpha 0, a target channel of 100 gives 100 * 255 >> 8
    // = 99), so clear and opaque pixels in a mixed group bypass it.
    _mm_storeu_si128(out, select(clear, dst, select(full, src, mixed)));
  }
  return i;
}

// Two pixels widened, modulated by `mod` (their four lanes each), then blended when asked.
inline __m128i modulateWide(__m128i s, __m128i d, __m128i mod, bool blend) {
  // The largest product, 255 * 255 = 65025, fits an unsigned 16-bit lane, so keeping the low half
  // loses nothing.
  const __m128i sm = div255(_mm_mullo_epi16(s, mod));
  if (!blend) return sm;
  const __m128i a = broadcastAlpha(sm);
  // Colours weigh by the modulated alpha; the alpha lane keeps itself (times 255 / 255).
  const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  const __m128i weight = _mm_or_si128(_mm_and_si128(a, colourLanes), _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
  const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), a);
  return _mm_add_epi16(div255(_mm_mullo_epi16(sm, weight)), div255(_mm_mullo_epi16(d, keep)));
}

int modulatedRowSse2(const uint32_t* s, uint32_t* d, int n, const CopyMode& m) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i mod = _mm_set_epi16(m.a, m.r, m.g, m.b, m.a, m.r, m.g, m.b);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    auto* out = reinterpret_cast<__m128i*>(d + i);
    const __m128i dst = m.blend ? _mm_loadu_si128(out) : zero;
    const __m128i lo = modulateWide(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero), mod, m.blend);
    const __m128i hi = modulateWide(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero), mod, m.blend);
    _mm_storeu_si128(out, _mm_packus_epi16(lo, hi));
  }
  return i;
}

#endif

}  // namespace

PixelRect destinationOf(float x, float y, float w, float h) {
  return {static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h)};
}

PixelRect clippedTarget(const PixelRect& from, int x, int y, const PixelRect& clip, int targetW, int targetH) {
  const int x0 = std::max({x, clip.x, 0}), y0 = std::max({y, clip.y, 0});
  const int x1 = std::min({x + from.w, clip.x + clip.w, targetW}),
            y1 = std::min({y + from.h, clip.y + clip.h, targetH});
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

void copyRowScalar(const uint32_t* s, uint32_t* d, int n, const CopyMode& mode) {
  if (mode.modulated()) {
    for (int i = 0; i < n; ++i) d[i] = modulatedPixel(s[i], d[i], mode);
  } else if (mode.blend) {
    for (int i = 0; i < n; ++i) d[i] = blendPixel(s[i], d[i]);
  } else if (n > 0) {
    std::memcpy(d, s, static_cast<size_t>(n) * sizeof(uint32_t));
  }
}

void copyRow(const uint32_t* s, uint32_t* d, int n, const CopyMode& mode) {
  int done = 0;
#ifdef __SSE2__
  if (mode.modulated())
    done = modulatedRowSse2(s, d, n, mode);
  else if (mode.blend)
    done = blendRowSse2(s, d, n);
#endif
  // With n = 10, a blended row arrives here with done = 8 and two pixels go scalar; a plain row
  // has done = 0 and goes whole to memcpy.
  copyRowScalar(s + done, d + done, n - done, mode);
}

void copy(const SourcePixels& src, const PixelRect& from, const TargetPixels& dst, int x, int y, const PixelRect& clip,
          const CopyMode& mode) {
  const PixelRect to = clippedTarget(from, x, y, clip, dst.w, dst.h);
  if (to.w <= 0 || to.h <= 0) return;
  // Skips as many source pixels as were cut off at the left and top: with x = -3 and to.x = 0,
  // reading starts three pixels into from.
  const int sx = from.x + (to.x - x), sy = from.y + (to.y - y);
  for (int row = 0; row < to.h; ++row) {
    // pitch counts bytes, so the row is found through a byte pointer; sx is added after the cast
    // back, in pixels.
    const auto* s = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(src.pixels) +
                                                      static_cast<std::ptrdiff_t>(sy + row) * src.pitch) +
                    sx;
    auto* d = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(dst.pixels) +
                                          static_cast<std::ptrdiff_t>(to.y + row) * dst.pitch) +
              to.x;
    copyRow(s, d, to.w, mode);
  }
}

}  // namespace pf::softcopy
