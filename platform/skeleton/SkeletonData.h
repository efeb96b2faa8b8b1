#pragma once
// Skeleton data read from the JSON that 2D skeletal-animation editors export (3.8 layout,
// plus the skins object of 3.7): bones, slots, skins of region attachments, events and
// animations. Immutable once read; shared by every Skeleton and AnimationState made from it.
//
// Units: lengths in skeleton units (the file's units times the read scale), angles in
// degrees counter-clockwise with y up, times in seconds.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/Result.h"
#include "platform/display/DisplayObject.h"
#include "platform/geom/Affine.h"
#include "platform/render/BlendMode.h"
#include "platform/skeleton/Atlas.h"

namespace pf::skeleton {

/// Lets maps keyed by std::string be searched with a string_view.
struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

/// How a bone takes its parent's transform. Modes that drop inherited rotation or scale
/// are refused by the reader.
enum class TransformMode : uint8_t { Normal, OnlyTranslation };

struct BoneData {
  std::string name;
  int parent = -1;  ///< Index of the parent bone (always lower than the bone's own); -1 on the root.
  float length = 0;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
  TransformMode transform = TransformMode::Normal;
};

struct SlotData {
  std::string name;
  int bone = 0;
  Color color;
  /// The two-colour tint's dark colour (alpha unused): what the image's dark parts turn to.
  /// Black, the default, tints nothing.
  Color dark{0, 0, 0, 1};
  BlendMode blend = BlendMode::Normal;
  int attachmentName = -1;  ///< Setup attachment as a name id (SkeletonData::names), or -1.
};

/// A textured quad attached to a slot's bone.
struct RegionAttachment {
  std::string name;  ///< The key in its skin's slot.
  int nameId = -1;
  std::string path;  ///< Atlas region name.
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
  Color color;

  // Resolved from the atlas:
  int page = 0;
  Rect src;    ///< The region on its page in texture pixels (y down), as packed (rotated or not).
  Rect local;  ///< The same region in page pixels from its own top-left corner: (0, 0)-(w, h).
  /// Maps page pixels of `src` (relative to its top-left corner) to bone space; includes the
  /// attachment's own offset, rotation and scale, the packing offsets and the atlas rotation.
  Affine pageToBone;
  Vec2 corners[4];  ///< Bone-space corners of src: top-left, top-right, bottom-right, bottom-left on the page.
  Vec2 uvs[4];      ///< Texture coordinates of those corners, in [0, 1].
};

struct Skin {
  std::string name;
  /// (slot << 32 | nameId) to an index into SkeletonData::attachments.
  std::unordered_map<uint64_t, int> attachments;
  static uint64_t key(int slot, int nameId) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(slot)) << 32) | static_cast<uint32_t>(nameId);
  }
  /// Attachment index, or -1.
  int find(int slot, int nameId) const {
    const auto it = attachments.find(key(slot, nameId));
    return it == attachments.end() ? -1 : it->second;
  }
};

struct EventData {
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

/// How a key moves to the next one.
struct Curve {
  enum class Type : uint8_t { Linear, Stepped, Bezier };
  Type type = Type::Linear;
  float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
  /// Fraction of the change at fraction `t` of the time between the two keys.
  float apply(float t) const;
};

/// A keyed numeric property: a bone's rotation, translation, scale or shear, or a slot's
/// colour or two colours.
struct CurveTimeline {
  enum class Kind : uint8_t { Rotate, Translate, Scale, Shear, Color, TwoColor };
  Kind kind = Kind::Rotate;
  int target = 0;  ///< Bone index, or slot index for Color and TwoColor.
  std::vector<float> times;
  /// Per key: the angle; x, y (translate, scale, shear); r, g, b, a (colour); r, g, b, a and
  /// the dark r, g, b (two colours).
  std::vector<float> values;
  std::vector<Curve> curves;  ///< One per key (the last is unused).
  /// Identifies the property the timeline keys, for matching timelines of two animations.
  uint32_t property() const { return (static_cast<uint32_t>(kind) << 24) | static_cast<uint32_t>(target); }
  /// Values per key.
  size_t stride() const {
    switch (kind) {
      case Kind::Rotate:
        return 1;
      case Kind::Color:
        return 4;
      case Kind::TwoColor:
        return 7;
      default:
        return 2;
    }
  }
};

struct AttachmentTimeline {
  int slot = 0;
  std::vector<float> times;
  std::vector<int> names;  ///< Name ids; -1 empties the slot.
};

struct DrawOrderTimeline {
  std::vector<float> times;
  std::vector<std::vector<int>> orders;  ///< Slot indices in draw order; empty: the setup order.
};

struct EventKey {
  float time = 0;
  int event = 0;  ///< Index into SkeletonData::events.
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

struct Animation {
  std::string name;
  float duration = 0;  ///< The largest key time.
  std::vector<CurveTimeline> curves;
  std::vector<AttachmentTimeline> attachments;
  DrawOrderTimeline drawOrder;   ///< No keys: the animation leaves the draw order alone.
  std::vector<EventKey> events;  ///< Sorted by time.
  /// Sorted CurveTimeline::property() values of `curves`.
  std::vector<uint32_t> properties;
  bool keys(uint32_t property) const;
};

struct SkeletonData {
  std::string fileName;
  std::string version;                        ///< The exporting editor's version, when the file states it.
  float x = 0, y = 0, width = 0, height = 0;  ///< Setup bounding box.
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<RegionAttachment> attachments;
  std::vector<Skin> skins;  ///< In file order; the first is the fallback skin.
  int defaultSkin = -1;     ///< The skin named "default", or -1.
  std::vector<EventData> events;
  std::vector<Animation> animations;  ///< In file order.
  /// Attachment names, interned: timelines and skins refer to them by index.
  std::vector<std::string> names;
  std::unordered_map<std::string, int, StringHash, std::equal_to<>> nameIds;
  /// Keeps the regions' pages (and textures) alive.
  std::shared_ptr<const Atlas> atlas;

  int findBone(std::string_view name) const;
  int findSlot(std::string_view name) const;
  const Skin* findSkin(std::string_view name) const;
  const Animation* findAnimation(std::string_view name) const;
  int findEvent(std::string_view name) const;
  /// Name id, or -1 when no skin or timeline uses that name.
  int findName(std::string_view name) const;
};

/// Reads skeleton JSON with its region attachments resolved through `atlas`, at `scale`.
/// A file using features this runtime does not draw (meshes, clipping, paths, constraints,
/// deform keys, bones that drop inherited scale or rotation, skin bones) is refused with one
/// error naming the file and every such feature it uses, each with where it first appears;
/// a 4.x file is refused as such.
Result<std::shared_ptr<const SkeletonData>> readSkeletonData(std::string_view json, std::shared_ptr<const Atlas> atlas,
                                                             float scale, std::string_view fileName);

}  // namespace pf::skeleton
