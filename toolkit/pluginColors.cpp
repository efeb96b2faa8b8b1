/*
 * Finds label colours by name in a fixed table and applies them as the fill colour.
 */
#include "toolkit/pluginColors.h"

#include <array>
#include <utility>

namespace game::colors {

namespace {
// The components run from 0 to 255, the scale that rgb255 is given.
struct Named {
  std::string_view name;
  int r, g, b;
};
constexpr std::array<Named, 12> kPalette{{
    {"grey", 150, 150, 150},
    {"black", 0, 0, 0},
    {"white", 255, 255, 255},
    {"yellow", 255, 236, 100},
    {"brown", 73, 36, 36},
    {"cream", 244, 238, 225},
    {"red", 255, 54, 78},
    {"blue", 44, 215, 225},
    {"green", 67, 255, 89},
    {"orange", 255, 166, 59},
    {"gold", 255, 147, 30},
    {"purple", 202, 100, 225},
}};
}  // namespace

// The name must match exactly, case included: "red" gives 255, 54, 78, while "Red" gives nothing.
std::optional<pf::Color> palette(std::string_view name) {
  for (const auto& c : kPalette)
    if (c.name == name) return pf::Color::rgb255(c.r, c.g, c.b);
  return std::nullopt;
}

void setColor(pf::DisplayObject& label, std::string_view name) {
  if (auto c = palette(name)) label.setFillColor(*c);
}

}  // namespace game::colors
