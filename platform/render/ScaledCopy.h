#pragma once
// Nearest-sampled scaled copies between ARGB8888 pixel buffers, giving byte for byte the
// pixels that SDL's software renderer (SDL 2.26) gives for SDL_RenderCopy(F) of an
// ARGB8888 texture with nearest scaling when the copy's integer destination size differs
// from its source rectangle's, only faster.
//
// What the software renderer does, and so what these functions do:
// - The float destination becomes integers by truncation toward zero (destinationOf).
// - Source pixels are stepped in 16.16 fixed point from the middle of the first one: with
//   step = (source length << 16) / destination length, destination pixel k samples source
//   pixel (step / 2 + k * step) >> 16.
// - A destination inside the target is clipped against the clip rectangle in floating
//   point, the source shortened by the clipped part divided by the scale, both rounded to
//   whole pixels after, and stepped anew over what is left.
// - A destination crossing the target's edge is scaled whole (as into an intermediate
//   picture of its size) and the part inside the clip rectangle is copied unscaled; no
//   intermediate is made here.
// - Blending (inside the target, or crossing it with a mod), for each channel c of the
//   source with its colour and alpha mod applied (each x * mod / 255, truncated) and the
//   result alpha a: c' = c * a / 255 when a < 255, then dest = c' + (255 - a) * dest / 255,
//   the alpha channel alike (a + (255 - a) * destA / 255). Without blending, the pixel is the
//   modded source (its alpha too).
// - A crossing copy that blends at full alpha and colour: its unscaled step is SDL's per-pixel
//   alpha blit, the arithmetic of copyRow's unmodulated blend.

#include "platform/render/SoftwareCopy.h"

namespace pf::softcopy {

/// Whether copyScaled draws the copy of source rectangle `from` (inside the source, not
/// empty) onto `to` of a targetW x targetH target: a scaled one (`to`'s size differs from
/// `from`'s, both above 0) it draws as SDL does, whatever its mode. False for a copy of its own
/// size (an unscaled copy, see copy) and for a crossing copy too large for SDL to scale whole.
bool drawsScaled(const PixelRect& from, const PixelRect& to, int targetW, int targetH);

/// Draws the copy of `from` onto `to` (SDL's integer destination, see destinationOf),
/// writing only target pixels inside `clip` (cut to the target), as SDL's software renderer
/// does (see above); false, having drawn nothing, when drawsScaled says it does not.
bool copyScaled(const SourcePixels& src, const PixelRect& from, const TargetPixels& dst, const PixelRect& to,
                const PixelRect& clip, const CopyMode& mode);

/// The same by the portable arithmetic alone (what copyScaled does where SSE2 is not there):
/// to check one against the other.
bool copyScaledPortable(const SourcePixels& src, const PixelRect& from, const TargetPixels& dst, const PixelRect& to,
                        const PixelRect& clip, const CopyMode& mode);

}  // namespace pf::softcopy
