#include "platform/render/ScaledCopy.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pf::softcopy {

namespace {

/// One axis of a copy: destination pixel dst0 + i (i below n) samples source pixel
/// src0 + ((pos0 + i * step) >> 16).
struct Axis {
  int dst0 = 0, n = 0, src0 = 0;
  uint64_t pos0 = 0, step = 0;
  int sample(int i) const { return src0 + static_cast<int>((pos0 + uint64_t(i) * step) >> 16); }
};

/// Stepping `srcLen` source pixels over `dstLen` destination ones, starting `skip` pixels in.
Axis axis(int src0, int srcLen, int dstLen, int skip, int dst0, int n) {
  Axis a;
  a.src0 = src0, a.dst0 = dst0, a.n = n;
  a.step = (uint64_t(uint32_t(srcLen)) << 16) / uint64_t(dstLen);
  a.pos0 = a.step / 2 + uint64_t(skip) * a.step;
  return a;
}

bool intersect(const PixelRect& a, const PixelRect& b, PixelRect& out) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  out = {x0, y0, x1 - x0, y1 - y0};
  return out.w > 0 && out.h > 0;
}

bool crossesTarget(const PixelRect& d, int w, int h) { return d.x < 0 || d.y < 0 || d.x + d.w > w || d.y + d.h > h; }

/// The clipped part of a destination inside the target: what SDL's scaled blit makes of it
/// (floating-point clipping, then rounding), as the two axes to step. False when nothing is
/// left to draw.
bool clipInside(const SourcePixels& source, const PixelRect& s, const PixelRect& d, const PixelRect& clip, Axis& ax,
                Axis& ay) {
  const double scaleW = double(d.w) / s.w, scaleH = double(d.h) / s.h;
  double dx0 = d.x - clip.x, dy0 = d.y - clip.y, dx1 = dx0 + d.w, dy1 = dy0 + d.h;
  double sx0 = s.x, sy0 = s.y, sx1 = sx0 + s.w, sy1 = sy0 + s.h;
  if (dx0 < 0) sx0 -= dx0 / scaleW, dx0 = 0;
  if (dx1 > clip.w) sx1 -= (dx1 - clip.w) / scaleW, dx1 = clip.w;
  if (dy0 < 0) sy0 -= dy0 / scaleH, dy0 = 0;
  if (dy1 > clip.h) sy1 -= (dy1 - clip.h) / scaleH, dy1 = clip.h;
  dx0 += clip.x, dx1 += clip.x, dy0 += clip.y, dy1 += clip.y;
  PixelRect fs{int(std::round(sx0)), int(std::round(sy0)), int(std::round(sx1 - sx0)), int(std::round(sy1 - sy0))};
  PixelRect fd{int(std::round(dx0)), int(std::round(dy0)), int(std::round(dx1 - dx0)), int(std::round(dy1 - dy0))};
  if (!intersect({0, 0, source.w, source.h}, fs, fs)) return false;
  if (!intersect(clip, fd, fd)) return false;
  ax = axis(fs.x, fs.w, fd.w, 0, fd.x, fd.w);
  ay = axis(fs.y, fs.h, fd.h, 0, fd.y, fd.h);
  return true;
}

/// A crossing destination: scaled whole, the part inside the clip rectangle kept.
bool clipCrossing(const PixelRect& s, const PixelRect& d, const PixelRect& clip, Axis& ax, Axis& ay) {
  PixelRect o;
  if (!intersect(d, clip, o)) return false;
  ax = axis(s.x, s.w, d.w, o.x - d.x, o.x, o.w);
  ay = axis(s.y, s.h, d.h, o.y - d.y, o.y, o.h);
  return true;
}

inline uint32_t div255(uint32_t x) { return x / 255; }

/// One pixel, modded and blended (or only modded) over `d`.
template <bool Blend>
inline uint32_t pixel(uint32_t s, uint32_t d, const CopyMode& m) {
  uint32_t a = div255((s >> 24) * m.a);
  uint32_t r = div255(((s >> 16) & 255) * m.r), g = div255(((s >> 8) & 255) * m.g), b = div255((s & 255) * m.b);
  if (!Blend) return a << 24 | r << 16 | g << 8 | b;
  r = div255(r * a), g = div255(g * a), b = div255(b * a);
  const uint32_t k = 255 - a;
  r += div255(((d >> 16) & 255) * k), g += div255(((d >> 8) & 255) * k), b += div255((d & 255) * k);
  a += div255((d >> 24) * k);
  return a << 24 | r << 16 | g << 8 | b;
}

template <bool Blend>
void rowPortable(const uint32_t* srow, const int* xs, uint32_t* drow, int n, const CopyMode& m) {
  if (!Blend || m.modulated()) {
    for (int i = 0; i < n; ++i) drow[i] = pixel<Blend>(srow[xs[i]], drow[i], m);
    return;
  }
  // Unmodulated, the blend's arithmetic leaves the target as it is under alpha 0 and gives the
  // source itself at alpha 255.
  for (int i = 0; i < n; ++i) {
    const uint32_t p = srow[xs[i]], a = p >> 24;
    if (a == 255)
      drow[i] = p;
    else if (a != 0)
      drow[i] = pixel<true>(p, drow[i], m);
  }
}

#if defined(__SSE2__)
/// x / 255 for 16-bit lanes up to 255 * 255.
inline __m128i div255x8(__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(int16_t(0x8081))), 7); }

/// Two pixels in 16-bit lanes, modded (when Modded) and blended (when Blend) over `d`.
template <bool Blend, bool Modded>
inline __m128i pixels2(__m128i s, __m128i d, __m128i mod, __m128i rgbMask, __m128i alphaOnly, __m128i all255) {
  if (Modded) s = div255x8(_mm_mullo_epi16(s, mod));
  if (!Blend) return s;
  const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  const __m128i weight = _mm_or_si128(_mm_and_si128(a, rgbMask), alphaOnly);
  const __m128i premultiplied = div255x8(_mm_mullo_epi16(s, weight));
  return _mm_add_epi16(premultiplied, div255x8(_mm_mullo_epi16(d, _mm_sub_epi16(all255, a))));
}

template <bool Blend, bool Modded>
void rowSse2(const uint32_t* srow, const int* xs, uint32_t* drow, int n, const CopyMode& m) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i mod = _mm_set_epi16(m.a, m.r, m.g, m.b, m.a, m.r, m.g, m.b);
  const __m128i rgbMask = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  const __m128i alphaOnly = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  const __m128i all255 = _mm_set1_epi16(255);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_set_epi32(int(srow[xs[i + 3]]), int(srow[xs[i + 2]]), int(srow[xs[i + 1]]), int(srow[xs[i]]));
    const __m128i d = Blend ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(drow + i)) : zero;
    const __m128i lo =
        pixels2<Blend, Modded>(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), mod, rgbMask, alphaOnly, all255);
    const __m128i hi =
        pixels2<Blend, Modded>(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), mod, rgbMask, alphaOnly, all255);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(drow + i), _mm_packus_epi16(lo, hi));
  }
  for (; i < n; ++i) drow[i] = pixel<Blend>(srow[xs[i]], drow[i], m);
}
#endif

enum class Op { Copy, Modulate, Blend, BlendUnmodulated };

using RowFn = void (*)(const uint32_t*, const int*, uint32_t*, int, const CopyMode&);

RowFn rowFunction(Op op, bool modulated, bool vector) {
#if defined(__SSE2__)
  if (vector) {
    if (op == Op::Blend) return modulated ? rowSse2<true, true> : rowSse2<true, false>;
    return rowSse2<false, true>;
  }
#else
  (void)vector;
  (void)modulated;
#endif
  return op == Op::Blend ? rowPortable<true> : rowPortable<false>;
}

bool draw(const SourcePixels& source, const PixelRect& s, const TargetPixels& target, const PixelRect& d,
          const PixelRect& clipRect, const CopyMode& m, bool vector) {
  if (!drawsScaled(s, d, target.w, target.h)) return false;
  if (s.x < 0 || s.y < 0 || s.x + s.w > source.w || s.y + s.h > source.h) return false;
  PixelRect clip;
  if (!intersect(clipRect, {0, 0, target.w, target.h}, clip)) return true;
  const bool crossing = crossesTarget(d, target.w, target.h);
  Axis ax, ay;
  if (!(crossing ? clipCrossing(s, d, clip, ax, ay) : clipInside(source, s, d, clip, ax, ay))) return true;
  // A crossing copy is scaled whole and then copied unscaled by the mode: unmodulated and
  // blended, that copy is the per-pixel alpha blend of copyRow.
  const Op op = !m.blend                     ? (m.modulated() ? Op::Modulate : Op::Copy)
                : crossing && !m.modulated() ? Op::BlendUnmodulated
                                             : Op::Blend;
  std::vector<int> xs(size_t(ax.n));
  for (int i = 0; i < ax.n; ++i) xs[size_t(i)] = ax.sample(i);
  std::vector<uint32_t> sampled(op == Op::BlendUnmodulated ? size_t(ax.n) : 0);
  const RowFn row = rowFunction(op, m.modulated(), vector);
  const auto* from = reinterpret_cast<const uint8_t*>(source.pixels);
  auto* to = reinterpret_cast<uint8_t*>(target.pixels);
  int lastSy = -1;
  const uint32_t* lastRow = nullptr;
  for (int j = 0; j < ay.n; ++j) {
    const int sy = ay.sample(j);
    const auto* srow = reinterpret_cast<const uint32_t*>(from + std::ptrdiff_t(sy) * source.pitch);
    auto* drow = reinterpret_cast<uint32_t*>(to + std::ptrdiff_t(ay.dst0 + j) * target.pitch) + ax.dst0;
    switch (op) {
      case Op::Copy:
        // A row sampled from the same source row as the one before is that row again.
        if (sy == lastSy && lastRow) {
          std::memcpy(drow, lastRow, size_t(ax.n) * 4);
        } else {
          for (int i = 0; i < ax.n; ++i) drow[i] = srow[xs[size_t(i)]];
        }
        lastSy = sy, lastRow = drow;
        break;
      case Op::BlendUnmodulated:
        if (sy != lastSy)
          for (int i = 0; i < ax.n; ++i) sampled[size_t(i)] = srow[xs[size_t(i)]];
        lastSy = sy;
        if (vector)
          copyRow(sampled.data(), drow, ax.n, m);
        else
          copyRowScalar(sampled.data(), drow, ax.n, m);
        break;
      case Op::Modulate:
      case Op::Blend:
        row(srow, xs.data(), drow, ax.n, m);
        break;
    }
  }
  return true;
}

}  // namespace

bool drawsScaled(const PixelRect& from, const PixelRect& to, int targetW, int targetH) {
  if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) return false;
  if (from.w == to.w && from.h == to.h) return false;
  // SDL scales a crossing copy into a picture of the destination's size, and draws nothing
  // when it cannot make one (past SDL's int-sized surfaces): such a copy stays SDL's.
  return !crossesTarget(to, targetW, targetH) || uint64_t(to.w) * uint64_t(to.h) * 4 <= uint64_t(INT32_MAX);
}

bool copyScaled(const SourcePixels& src, const PixelRect& from, const TargetPixels& dst, const PixelRect& to,
                const PixelRect& clip, const CopyMode& mode) {
  return draw(src, from, dst, to, clip, mode, true);
}

bool copyScaledPortable(const SourcePixels& src, const PixelRect& from, const TargetPixels& dst, const PixelRect& to,
                        const PixelRect& clip, const CopyMode& mode) {
  return draw(src, from, dst, to, clip, mode, false);
}

}  // namespace pf::softcopy
