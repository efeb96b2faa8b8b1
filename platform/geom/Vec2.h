#pragma once
// A point or a displacement in content units (750 x 1334, y pointing down).

namespace pf {

struct Vec2 {
  float x = 0, y = 0;
};

}  // namespace pf
