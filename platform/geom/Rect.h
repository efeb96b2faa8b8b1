#pragma once
// An axis-aligned box in content units, y pointing down. A box with xMax < xMin or
// yMax < yMin is empty.

#include "platform/geom/Vec2.h"

namespace pf {

struct Rect {
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  float width() const { return xMax - xMin; }
  float height() const { return yMax - yMin; }
  bool empty() const { return xMax < xMin || yMax < yMin; }
  bool contains(Vec2 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
};

}  // namespace pf
