#pragma once
// Unscaled copies of ARGB8888 pixels onto ARGB8888 pixels that give, byte for byte, what
// SDL's software renderer gives for the same copy, several times faster.
//
// The arithmetic, per 8-bit channel c of source s (alpha sa) over destination d (alpha da):
// - blended, no modulation: sa 0 leaves d; sa 255 writes s; else
//     c = (s.c * sa >> 8) + (d.c * (255 - sa) >> 8), and the alpha takes 255 for s.c;
// - blended with a colour modulation (mr, mg, mb) and/or alpha modulation ma (division
//   truncating): s.c' = s.c * m.c / 255, sa' = sa * ma / 255, then
//     c = s.c' * sa' / 255 + (255 - sa') * d.c / 255, alpha sa' + (255 - sa') * da / 255;
// - not blended, no modulation: the source pixels as they are;
// - not blended, modulated: s.c * m.c / 255 and sa * ma / 255.
// SSE2 does four pixels at once where the compiler targets it; the scalar path does the same
// arithmetic (tested against SDL itself, and the one against the other).

#include <cstdint>

namespace pf::softcopy {

/// Read-only pixels: `pitch` bytes from one row to the next.
struct SourcePixels {
  const uint32_t* pixels = nullptr;
  int pitch = 0;
  int w = 0, h = 0;
};

/// Pixels written to.
struct TargetPixels {
  uint32_t* pixels = nullptr;
  int pitch = 0;
  int w = 0, h = 0;
};

/// Whole-pixel rectangle [x, x + w) x [y, y + h).
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
};

/// How source pixels are combined with the target's: colour and alpha modulation (255 keeps
/// a channel as it is), and whether the copy blends.
struct CopyMode {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  bool blend = true;
  bool modulated() const { return r != 255 || g != 255 || b != 255 || a != 255; }
};

/// The whole-pixel destination SDL's software renderer takes for a destination of float
/// coordinates: each of x, y, width and height truncated towards zero.
PixelRect destinationOf(float x, float y, float w, float h);

/// The part of the target's `clip` (cut to the target) covered by `from` of the source
/// placed at (x, y): the target pixels a copy writes. Empty (w or h 0) when none.
PixelRect clippedTarget(const PixelRect& from, int x, int y, const PixelRect& clip, int targetW, int targetH);

/// Copies source rectangle `from` (inside the source) with its top-left corner at target
/// pixel (x, y), writing only target pixels inside `clip` and the target.
void copy(const SourcePixels& src, const PixelRect& from, const TargetPixels& dst, int x, int y, const PixelRect& clip,
          const CopyMode& mode);

/// One row of n pixels by `mode`, the SIMD path where there is one (exposed so that the tests
/// can hold it against copyRowScalar).
void copyRow(const uint32_t* s, uint32_t* d, int n, const CopyMode& mode);
/// The same row by the portable arithmetic alone.
void copyRowScalar(const uint32_t* s, uint32_t* d, int n, const CopyMode& mode);

}  // namespace pf::softcopy
