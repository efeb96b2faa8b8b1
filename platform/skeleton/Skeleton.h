#pragma once
// A posed skeleton made from SkeletonData: bones with local and world transforms, slots with
// their colour and attachment, the draw order and the current skin.
//
// Skeleton space has y up and angles counter-clockwise. The root's parent is the skeleton's
// own position, scale and flips. World coordinates are what SkeletonDrawable draws as its
// local coordinates; a display y axis points down, so a y-up skeleton stands upright on the
// screen with flipY set (which is how the character object draws it).

#include <memory>
#include <string_view>
#include <vector>

#include "platform/skeleton/SkeletonData.h"

namespace pf::skeleton {

struct Bone {
  const BoneData* data = nullptr;
  int parent = -1;
  // Local pose (the animations write these).
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
  // World transform, from updateWorldTransform(): world = (a b; c d) * local + (worldX, worldY).
  float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

  void setToSetupPose();
  /// The world transform as a display affine (skeleton space to the drawing's local space).
  Affine worldAffine() const { return {a, c, b, d, worldX, worldY}; }
  /// World rotation of the bone's x axis in degrees.
  float worldRotationX() const;
};

struct Slot {
  const SlotData* data = nullptr;
  Color color;
  Color dark{0, 0, 0, 1};                        ///< The two-colour tint's dark colour (see SlotData::dark).
  const RegionAttachment* attachment = nullptr;  ///< Shown attachment, or none.
};

class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }

  std::vector<Bone>& bones() { return bones_; }
  const std::vector<Bone>& bones() const { return bones_; }
  std::vector<Slot>& slots() { return slots_; }
  const std::vector<Slot>& slots() const { return slots_; }
  /// Slot indices, back to front.
  std::vector<int>& drawOrder() { return drawOrder_; }
  const std::vector<int>& drawOrder() const { return drawOrder_; }

  /// The first bone (the data has at least one).
  Bone& rootBone() { return bones_.front(); }
  Bone* findBone(std::string_view name);
  Slot* findSlot(std::string_view name);

  void setToSetupPose();
  void setBonesToSetupPose();
  /// Setup colour, setup attachment (through the current skin) and setup draw order.
  void setSlotsToSetupPose();

  const Skin* skin() const { return skin_; }
  /// Puts on a skin: a slot showing an attachment of the old skin takes the new skin's
  /// attachment of the same name; without an old skin, slots take their setup attachments
  /// from the new one. nullptr takes the skin off.
  void setSkin(const Skin* skin);
  /// By name; false (and no change) when the data has no such skin.
  bool setSkin(std::string_view name);

  /// Attachment lookup: the current skin, then the "default" skin; nullptr when neither has it.
  const RegionAttachment* getAttachment(int slot, int nameId) const;
  const RegionAttachment* getAttachment(std::string_view slot, std::string_view name) const;
  /// Shows the named attachment in the slot; false when the slot or attachment is missing.
  bool setAttachment(std::string_view slot, std::string_view name);
  /// Empties the slot; false when there is no such slot.
  bool clearAttachment(std::string_view slot);

  void updateWorldTransform();

  // Skeleton-level transform and tint.
  float x = 0, y = 0;
  float scaleX = 1, scaleY = 1;
  bool flipX = false, flipY = false;
  Color color;

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  std::vector<int> drawOrder_;
  const Skin* skin_ = nullptr;
};

}  // namespace pf::skeleton
