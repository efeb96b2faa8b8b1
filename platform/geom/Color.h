#pragma once
// A colour with straight (not premultiplied) alpha, each channel 0 to 1.

namespace pf {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  static Color rgb255(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f, static_cast<float>(b) / 255.f,
            static_cast<float>(a) / 255.f};
  }
  bool operator==(const Color&) const = default;
};

}  // namespace pf
