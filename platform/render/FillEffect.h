#pragma once
// Fill effects that the game uses on images: a greyed or a horizontally blurred copy; and two
// copies the renderer's blend modes draw with: colours multiplied by their alpha, and the
// complement of every colour (1 - rgb, the same alpha), the second pass of a two-colour tint.

namespace pf {

struct FillEffect {
  enum class Kind { None, Saturate, BlurHorizontal, Premultiplied, Complement };
  Kind kind = Kind::None;
  float intensity = 1;  ///< Saturate: 0 grey .. 1 original colours.
  float blurSize = 0;   ///< BlurHorizontal: blur radius in texture pixels.
};

}  // namespace pf
