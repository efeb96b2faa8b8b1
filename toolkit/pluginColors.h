#pragma once
// com.quillfen.plugins.colors: the twelve named colours of the labels.

#include <optional>
#include <string_view>

#include "platform/display/DisplayObject.h"

namespace game::colors {

/// The palette colour of that name ("grey", "black", "white", "yellow", "brown", "cream",
/// "red", "blue", "green", "orange", "gold", "purple"), or nothing.
std::optional<pf::Color> palette(std::string_view name);

/// Colours a label (its fill) with a palette colour; an unknown name leaves it as it was.
void setColor(pf::DisplayObject& label, std::string_view name);

}  // namespace game::colors
