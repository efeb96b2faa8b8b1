#pragma once
// The hub's characters: the three hero views and the three guide ghosts are character
// objects (SkelvoHelper); the room frame player and the hub move them as RoomCharacters.

#include <memory>
#include <string>

#include "shell/roomFrameEngine.h"
#include "toolkit/SkelvoHelper.h"

namespace game {

class SkelvoCharacter final : public RoomCharacter {
 public:
  /// Fields it lacks are reported through `tweens`, which outlives it.
  SkelvoCharacter(std::shared_ptr<SkelvoHelper> character, pf::Tweens& tweens)
      : c_(std::move(character)), tweens_(tweens) {}

  const std::shared_ptr<SkelvoHelper>& character() const { return c_; }

  const std::string& characterName() const override { return c_->name; }
  std::optional<double> getNumber(std::string_view field) const override { return c_->getNumber(field); }
  bool setNumber(std::string_view field, double v) override { return c_->setNumber(field, v); }
  bool tweenAlive() const override { return !c_->isRemoved(); }
  bool flipX() const override { return c_->flipX; }
  void setFlipX(bool flip) override { c_->flipX = flip; }
  void changeAnim(const std::string& animation) override;
  void combineAnim(const std::string& animation) override;
  void stopTrack(int track) override;
  void changeSkin(const std::string& skin) override { c_->changeSkin(skin); }
  void changeItem(const std::string& slot, const std::string& item) override { c_->changeItem({slot, item}); }
  void changeGroup(const pf::GroupPtr& group) override { c_->changeGroup(group); }
  void stopAnimation() override { c_->stopAnimation(); }
  bool animationIsPlaying() const override { return c_->animationIsPlaying; }

 protected:
  void unknownField(std::string_view field) override { tweens_.reportUnknownField(*this, field); }

 private:
  std::shared_ptr<SkelvoHelper> c_;
  pf::Tweens& tweens_;
};

/// A character from the skeleton folder "GFX/SKELVO/" + folder, named `name`, playing "idle".
/// Throws ResourceFault naming the folder when it is missing or broken.
std::shared_ptr<SkelvoCharacter> makeHubCharacter(pf::App& app, const std::string& folder, const std::string& name);

}  // namespace game
