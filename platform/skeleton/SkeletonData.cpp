/*
 * Finds skeleton parts by name and turns the time between two keys into progress. Bones, slots,
 * events, skins and animations are found by a linear scan, while attachment names go through the
 * nameIds hash map. A missing name gives -1 or nullptr. The returned pointers lead into the data's
 * own vectors, so they last only as long as the data.
 */
#include "platform/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>

namespace pf::skeleton {

namespace {

template <class T>
int indexByName(const std::vector<T>& items, std::string_view name) {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].name == name) return static_cast<int>(i);
  return -1;
}

// One coordinate of a cubic whose end points are fixed at 0 and 1.
float bezier(float t, float p1, float p2) {
  const float u = 1 - t;
  return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}

}  // namespace

float Curve::apply(float t) const {
  switch (type) {
    case Type::Linear:
      return t;
    case Type::Stepped:
      return 0;
    case Type::Bezier:
      break;
  }
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // x(s) is monotonic because the x controls lie in [0, 1]: bisect for x(s) = t, then
  // polish with Newton steps while they stay inside the bracket.
  float lo = 0, hi = 1, s = t;
  for (int i = 0; i < 8; ++i) {
    const float x = bezier(s, cx1, cx2) - t;
    if (std::fabs(x) < 1e-6f) return bezier(s, cy1, cy2);
    if (x > 0)
      hi = s;
    else
      lo = s;
    // dx is the slope of x(s); a nearly flat slope would throw the Newton step far away, so the
    // midpoint is used instead.
    const float u = 1 - s;
    const float dx = 3 * u * u * cx1 + 6 * u * s * (cx2 - cx1) + 3 * s * s * (1 - cx2);
    float next = dx > 1e-6f ? s - x / dx : (lo + hi) / 2;
    if (!(next > lo && next < hi)) next = (lo + hi) / 2;
    s = next;
  }
  for (int i = 0; i < 24 && hi - lo > 1e-7f; ++i) {
    if (bezier(s, cx1, cx2) > t)
      hi = s;
    else
      lo = s;
    s = (lo + hi) / 2;
  }
  return bezier(s, cy1, cy2);
}

// Needs `properties` sorted, which readAnimation() sees to.
bool Animation::keys(uint32_t property) const {
  return std::binary_search(properties.begin(), properties.end(), property);
}

int SkeletonData::findBone(std::string_view name) const { return indexByName(bones, name); }
int SkeletonData::findSlot(std::string_view name) const { return indexByName(slots, name); }
int SkeletonData::findEvent(std::string_view name) const { return indexByName(events, name); }

const Skin* SkeletonData::findSkin(std::string_view name) const {
  const int i = indexByName(skins, name);
  return i < 0 ? nullptr : &skins[static_cast<size_t>(i)];
}

const Animation* SkeletonData::findAnimation(std::string_view name) const {
  const int i = indexByName(animations, name);
  return i < 0 ? nullptr : &animations[static_cast<size_t>(i)];
}

int SkeletonData::findName(std::string_view name) const {
  const auto it = nameIds.find(name);
  return it == nameIds.end() ? -1 : it->second;
}

}  // namespace pf::skeleton
