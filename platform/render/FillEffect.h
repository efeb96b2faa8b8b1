#pragma once
// Fill effects that the game uses on images: a greyed or a horizontally blurred copy.

namespace pf {

struct FillEffect {
  enum class Kind { None, Saturate, BlurHorizontal };
  Kind kind = Kind::None;
  float intensity = 1;  ///< Saturate: 0 grey .. 1 original colours.
  float blurSize = 0;   ///< BlurHorizontal: blur radius in texture pixels.
};

}  // namespace pf
