/*
 * Holds one posed instance of shared skeleton data. Bones and slots start as copies of the setup
 * pose, are changed in place by animations or callers, and updateWorldTransform() then turns the
 * local bone values into world matrices. Attachments are resolved through the selected skin and
 * then the default one, so changing the skin can also change what slots show.
 */
#include "platform/skeleton/Skeleton.h"

#include <cmath>

namespace pf::skeleton {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.f;
constexpr float kRadToDeg = 180.f / 3.14159265358979323846f;
}  // namespace

void Bone::setToSetupPose() {
  x = data->x;
  y = data->y;
  rotation = data->rotation;
  scaleX = data->scaleX;
  scaleY = data->scaleY;
  shearX = data->shearX;
  shearY = data->shearY;
}

// Angle of the bone's x axis after parents and flips, within -180 to 180; it is as fresh as the
// last updateWorldTransform().
float Bone::worldRotationX() const { return std::atan2(c, a) * kRadToDeg; }

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  bones_.resize(data_->bones.size());
  for (size_t i = 0; i < bones_.size(); ++i) {
    // Points into the vectors of data_, which this skeleton keeps alive by sharing ownership.
    bones_[i].data = &data_->bones[i];
    bones_[i].parent = data_->bones[i].parent;
  }
  slots_.resize(data_->slots.size());
  for (size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data_->slots[i];
  // Sized before setToSetupPose(), which writes it by index.
  drawOrder_.resize(slots_.size());
  setToSetupPose();
}

Bone* Skeleton::findBone(std::string_view name) {
  const int i = data_->findBone(name);
  return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

Slot* Skeleton::findSlot(std::string_view name) {
  const int i = data_->findSlot(name);
  return i < 0 ? nullptr : &slots_[static_cast<size_t>(i)];
}

void Skeleton::setToSetupPose() {
  setBonesToSetupPose();
  setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
  for (auto& b : bones_) b.setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    s.color = s.data->color;
    s.dark = s.data->dark;
    s.attachment = s.data->attachmentName < 0 ? nullptr : getAttachment(static_cast<int>(i), s.data->attachmentName);
    drawOrder_[i] = static_cast<int>(i);
  }
}

void Skeleton::setSkin(const Skin* skin) {
  if (skin == skin_) return;
  if (skin) {
    for (size_t i = 0; i < slots_.size(); ++i) {
      Slot& s = slots_[i];
      const int slot = static_cast<int>(i);
      if (skin_) {
        if (!s.attachment) continue;
        const int shown = skin_->find(slot, s.attachment->nameId);
        // Compared by identity, not by name: a slot showing the default skin's own entry of the
        // same name is left alone.
        if (shown < 0 || &data_->attachments[static_cast<size_t>(shown)] != s.attachment) continue;
        const int next = skin->find(slot, s.attachment->nameId);
        // Where the new skin has no such name, the old attachment stays on show.
        if (next >= 0) s.attachment = &data_->attachments[static_cast<size_t>(next)];
      } else if (s.data->attachmentName >= 0) {
        const int next = skin->find(slot, s.data->attachmentName);
        if (next >= 0) s.attachment = &data_->attachments[static_cast<size_t>(next)];
      }
    }
  }
  // Set last, because the loop compares against the old skin. With a null skin the slots keep what
  // they show and only later lookups change.
  skin_ = skin;
}

bool Skeleton::setSkin(std::string_view name) {
  const Skin* s = data_->findSkin(name);
  if (!s) return false;
  setSkin(s);
  return true;
}

const RegionAttachment* Skeleton::getAttachment(int slot, int nameId) const {
  if (nameId < 0) return nullptr;
  if (skin_) {
    const int i = skin_->find(slot, nameId);
    if (i >= 0) return &data_->attachments[static_cast<size_t>(i)];
  }
  if (data_->defaultSkin >= 0) {
    const int i = data_->skins[static_cast<size_t>(data_->defaultSkin)].find(slot, nameId);
    if (i >= 0) return &data_->attachments[static_cast<size_t>(i)];
  }
  return nullptr;
}

const RegionAttachment* Skeleton::getAttachment(std::string_view slot, std::string_view name) const {
  const int s = data_->findSlot(slot);
  if (s < 0) return nullptr;
  return getAttachment(s, data_->findName(name));
}

bool Skeleton::setAttachment(std::string_view slot, std::string_view name) {
  const int s = data_->findSlot(slot);
  if (s < 0) return false;
  const RegionAttachment* a = getAttachment(s, data_->findName(name));
  if (!a) return false;
  slots_[static_cast<size_t>(s)].attachment = a;
  return true;
}

bool Skeleton::clearAttachment(std::string_view slot) {
  Slot* s = findSlot(slot);
  if (!s) return false;
  s->attachment = nullptr;
  return true;
}

void Skeleton::updateWorldTransform() {
  const float sx = flipX ? -scaleX : scaleX;
  const float sy = flipY ? -scaleY : scaleY;
  for (auto& bone : bones_) {
    // rx and ry are the directions of the two axes, 90 degrees apart without shear. Rotation 90
    // with scale 2, 1 gives an x axis of (0, 2) and a y axis of (-1, 0).
    const float rx = (bone.rotation + bone.shearX) * kDegToRad;
    const float ry = (bone.rotation + 90 + bone.shearY) * kDegToRad;
    const float la = std::cos(rx) * bone.scaleX, lc = std::sin(rx) * bone.scaleX;
    const float lb = std::cos(ry) * bone.scaleY, ld = std::sin(ry) * bone.scaleY;
    float pa, pb, pc, pd, px, py;
    if (bone.parent < 0) {
      pa = sx, pb = 0, pc = 0, pd = sy, px = x, py = y;
    } else {
      // Read from this same pass, so bones_ must list a parent before its children; a child listed
      // first would use the parent's previous matrix.
      const Bone& p = bones_[static_cast<size_t>(bone.parent)];
      pa = p.a, pb = p.b, pc = p.c, pd = p.d, px = p.worldX, py = p.worldY;
    }
    // Uses the full parent matrix, so it has to come before OnlyTranslation replaces that matrix
    // for the axes below.
    bone.worldX = pa * bone.x + pb * bone.y + px;
    bone.worldY = pc * bone.x + pd * bone.y + py;
    if (bone.data->transform == TransformMode::OnlyTranslation) {
      // Keeps the skeleton's own scale and flips, drops every bone above.
      pa = sx, pb = 0, pc = 0, pd = sy;
    }
    bone.a = pa * la + pb * lc;
    bone.b = pa * lb + pb * ld;
    bone.c = pc * la + pd * lc;
    bone.d = pc * lb + pd * ld;
  }
}

}  // namespace pf::skeleton
