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

/// The editors' name of a mode: "normal", "additive", "multiply", "screen".
inline const char* blendModeName(BlendMode m) {
  switch (m) {
    case BlendMode::Additive:
      return "additive";
    case BlendMode::Multiply:
      return "multiply";
    case BlendMode::Screen:
      return "screen";
    case BlendMode::Normal:
      break;
  }
  return "normal";
}

}  // namespace pf
