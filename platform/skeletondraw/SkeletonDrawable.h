#pragma once
// The drawing of a posed skeleton: a display object that draws its region attachments in
// draw order as transformed quads. Its local coordinates are the skeleton's world
// coordinates (see Skeleton.h for the y axis). It draws the pose of the latest
// updateWorldTransform(); nothing is computed or allocated while drawing.
//
// Each region is drawn as an image transformed into place (a rotated, possibly mirrored
// copy, or two textured triangles where shear or non-uniform scale skews it); atlas-rotated
// regions are turned back by that transform. Slots draw with their blend mode (additive,
// multiply, screen: Normal where the renderer has no such mode) and their two-colour tint
// (a second, additive pass of the image's complement in the dark colour; not with multiply
// or screen).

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
  /// Whether a part it draws on the output lies on an atlas page still on its way.
  bool waitsForPictures(RenderContext& rc, const Affine& world, float alpha) const override;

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
