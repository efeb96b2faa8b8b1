#pragma once
// The content area: the 750 x 1334 portrait plane every screen is laid out on, in content
// units. The renderer letterboxes it into the window; the screen may show more around it.

namespace pf {

inline constexpr int kContentW = 750;
inline constexpr int kContentH = 1334;

}  // namespace pf
