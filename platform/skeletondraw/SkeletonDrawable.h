#pragma once
// The drawing of a posed skeleton: a display object that draws its region attachments in
// draw order as transformed quads. Its local coordinates are the skeleton's world
// coordinates (see Skeleton.h for the y axis). It draws the pose of the latest
// updateWorldTransform(); nothing is computed or allocated while drawing.
//
// A quad whose transform keeps its axes perpendicular is drawn as a rotated, possibly
// mirrored image (drawImage); one skewed by shear or non-uniform scale as a textured quad
// (drawQuad). Atlas-rotated regions are turned back by the quad's own transform.

#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/skeleton/Skeleton.h"

namespace pf::skeleton {

class SkeletonDrawable : public DisplayObject {
 public:
  explicit SkeletonDrawable(std::shared_ptr<Skeleton> skeleton)
      : DisplayObject(Kind::Custom), skeleton_(std::move(skeleton)) {}

  const std::shared_ptr<Skeleton>& skeleton() const { return skeleton_; }

  /// Box of the shown attachments in local units (the skeleton's world coordinates).
  Rect localBounds() const override;
  float width() const override { return localBounds().width(); }
  float height() const override { return localBounds().height(); }
  void setWidth(float) override {}
  void setHeight(float) override {}
  /// Draws the parts in draw order; below full opacity, as one picture (RenderContext::drawAsOne).
  void draw(RenderContext& rc, const Affine& world, float alpha) const override;

 protected:
  /// Lets go of the skeleton (and through it the atlas pages).
  void onRemoved() override { skeleton_.reset(); }

 private:
  /// Opacities from here up draw straight.
  static constexpr float kOpaque = 0.999f;
  void drawParts(RenderContext& rc, const Affine& world, float opacity) const;
  std::shared_ptr<Skeleton> skeleton_;
};

}  // namespace pf::skeleton
