#include "platform/skeletondraw/SkeletonDrawable.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Renderer.h"

namespace pf::skeleton {

Rect SkeletonDrawable::localBounds() const {
  if (!skeleton_) return {0, 0, 0, 0};
  Rect r{1, 1, -1, -1};
  bool any = false;
  const auto& slots = skeleton_->slots();
  const auto& bones = skeleton_->bones();
  for (const Slot& s : slots) {
    if (!s.attachment) continue;
    const Affine m = bones[static_cast<size_t>(s.data->bone)].worldAffine();
    for (const Vec2& c : s.attachment->corners) {
      const Vec2 p = m.apply(c);
      if (!any) {
        r = {p.x, p.y, p.x, p.y};
        any = true;
      }
      r.xMin = std::min(r.xMin, p.x);
      r.yMin = std::min(r.yMin, p.y);
      r.xMax = std::max(r.xMax, p.x);
      r.yMax = std::max(r.yMax, p.y);
    }
  }
  return any ? r : Rect{0, 0, 0, 0};
}

void SkeletonDrawable::draw(RenderContext& rc, const Affine& world, float opacity) const {
  if (!skeleton_ || isRemoved() || opacity <= 0) return;
  // A character fading in or out fades as one picture: its hair and outlines must not show
  // through its face. Only those frames pay for the layer.
  if (opacity < kOpaque) {
    const Rect box = transformedBox(world, localBounds());
    rc.drawAsOne(box, opacity, [&](RenderContext& layer, float a) { drawParts(layer, world, a); });
    return;
  }
  drawParts(rc, world, opacity);
}

bool SkeletonDrawable::waitsForPictures(RenderContext& rc, const Affine& world, float opacity) const {
  if (!skeleton_ || isRemoved() || opacity <= 0) return false;
  const Skeleton& sk = *skeleton_;
  const auto& pages = sk.data().atlas->pages;
  const auto& bones = sk.bones();
  return std::any_of(sk.slots().begin(), sk.slots().end(), [&](const Slot& slot) {
    const RegionAttachment* att = slot.attachment;
    if (!att) return false;
    const Texture* tex = pages[static_cast<size_t>(att->page)].texture.get();
    if (!tex || !tex->loading() || sk.color.a * slot.color.a * att->color.a <= 0) return false;
    const Affine m = world * bones[static_cast<size_t>(slot.data->bone)].worldAffine() * att->pageToBone;
    return std::isfinite(m.a + m.b + m.c + m.d + m.tx + m.ty) && !rc.unseen(att->local, m, 1);
  });
}

void SkeletonDrawable::drawParts(RenderContext& rc, const Affine& world, float opacity) const {
  const Skeleton& sk = *skeleton_;
  const auto& pages = sk.data().atlas->pages;
  const auto& slots = sk.slots();
  const auto& bones = sk.bones();
  for (const int index : sk.drawOrder()) {
    const Slot& slot = slots[static_cast<size_t>(index)];
    const RegionAttachment* att = slot.attachment;
    if (!att) continue;
    Texture* tex = pages[static_cast<size_t>(att->page)].texture.get();
    if (!tex) continue;
    const Color& k = sk.color;
    const Color& sc = slot.color;
    const Color& ac = att->color;
    const Color tint{k.r * sc.r * ac.r, k.g * sc.g * ac.g, k.b * sc.b * ac.b, k.a * sc.a * ac.a * opacity};
    if (tint.a <= 0) continue;
    const Affine m = world * bones[static_cast<size_t>(slot.data->bone)].worldAffine() * att->pageToBone;
    if (!std::isfinite(m.a + m.b + m.c + m.d + m.tx + m.ty)) continue;  // a degenerate pose draws nothing
    const BlendMode blend = slot.data->blend;
    rc.drawImage(*tex, att->src, att->local, m, tint, {}, blend);
    // The two-colour tint: tint × image + dark × (1 − image). The first pass drew the first
    // term; the second adds the dark colour through the image's complement, weighed by the
    // same alpha. Multiply and screen cannot take a second term (the loader says so).
    const bool dark = slot.dark.r > 0 || slot.dark.g > 0 || slot.dark.b > 0;
    if (dark && (blend == BlendMode::Normal || blend == BlendMode::Additive))
      rc.drawImage(*tex, att->src, att->local, m, {slot.dark.r, slot.dark.g, slot.dark.b, tint.a},
                   {FillEffect::Kind::Complement}, BlendMode::Additive);
  }
}

}  // namespace pf::skeleton
