#pragma once
// A 2D affine transform in content units, y pointing down.
// Maps (x, y) to (a*x + c*y + tx, b*x + d*y + ty).

#include <algorithm>
#include <cmath>

#include "platform/geom/Rect.h"
#include "platform/geom/Vec2.h"

namespace pf {

struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static Affine scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  /// Rotation by `degrees` clockwise on a y-down screen.
  static Affine rotate(float degrees) {
    const float r = degrees * 3.14159265358979323846f / 180.f;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }

  /// this ∘ o: apply `o` first, then this.
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  float determinant() const { return a * d - b * c; }
  Affine inverse() const {
    const float det = determinant();
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    const float id = 1.f / det;
    return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
  }
  /// True when the two axes stay perpendicular (rotation, axis scale and mirroring only),
  /// so an image can be drawn as a rotated, possibly flipped rectangle.
  bool isRectilinear(float eps = 1e-4f) const {
    const float dot = a * c + b * d;
    const float n = std::fabs(a * a + b * b) + std::fabs(c * c + d * d);
    return std::fabs(dot) <= eps * (n > 0 ? n : 1);
  }
};

/// The axis-aligned box around rectangle `r` transformed by `m`.
inline Rect transformedBox(const Affine& m, const Rect& r) {
  const Vec2 corners[4] = {m.apply({r.xMin, r.yMin}), m.apply({r.xMax, r.yMin}), m.apply({r.xMax, r.yMax}),
                           m.apply({r.xMin, r.yMax})};
  Rect box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const Vec2& p : corners) {
    box.xMin = std::min(box.xMin, p.x), box.xMax = std::max(box.xMax, p.x);
    box.yMin = std::min(box.yMin, p.y), box.yMax = std::max(box.yMax, p.y);
  }
  return box;
}

}  // namespace pf
