#pragma once
// How a drawn image combines with what is under it. Normal is alpha blending; the others are
// the editors' slot blend modes, with straight (not premultiplied) alpha:
//   Additive  under + image × alpha                      (glows, light)
//   Multiply  under × image + under × (1 − alpha)        (shadows, tints)
//   Screen    image + under × (1 − image)                (soft light)
// A renderer that cannot draw a mode draws it as Normal (Renderer::supports says which).

#include <cstdint>

namespace pf {

enum class BlendMode : uint8_t { Normal, Additive, Multiply, Screen };

}  // namespace pf
