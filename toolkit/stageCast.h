#pragma once
// The characters that frame records move, and what both players of the records (the hub's
// room frame player and the lessons' frame engine) do with them alike: find a marker or a
// character by name, walk to a marker, show one of the hero's three views, mirror, dress the
// hero with his saved hair, and pan the camera.
//
// A StageCharacter is what a record acts on: the game's character objects (SkelvoHelper)
// through the adapter SkelvoCharacter, or a test's plain figure. Tweens change its numeric
// fields "x", "y", "scaleX", "scaleY" and "alpha" through getNumber/setNumber.
//
// The hero is three characters moved together, front, left and right (HeroViews); at most one
// of them shows. Everything here takes what it acts on as arguments and keeps nothing.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/App.h"
#include "platform/tween/Tweenable.h"
#include "toolkit/SkelvoHelper.h"
#include "toolkit/frameRecord.h"

namespace game {

class StageCharacter : public pf::Tweenable {
 public:
  virtual const std::string& characterName() const = 0;
  double get(std::string_view field) const { return getNumber(field).value_or(0); }
  /// Sets a field by name; a field the character lacks is left out and reported to
  /// unknownField.
  void set(std::string_view field, double v) {
    if (!setNumber(field, v)) unknownField(field);
  }
  virtual bool flipX() const = 0;
  virtual void setFlipX(bool flip) = 0;
  /// Restarts the looping base animation (also plays a frozen character again).
  virtual void changeAnim(const std::string& animation) = 0;
  /// Lays an animation over the base one on track 2 ("talk").
  virtual void combineAnim(const std::string& animation) = 0;
  /// Clears a track; the slots go back to their setup attachments.
  virtual void stopTrack(int track) = 0;
  virtual void changeSkin(const std::string& skin) = 0;
  /// Shows the attachment in the slot.
  virtual void changeItem(const std::string& slot, const std::string& item) = 0;
  /// Moves the drawing into the group, in front of everything in it.
  virtual void changeGroup(const pf::GroupPtr& group) = 0;
  /// The group the drawing is in (empty when it is in none or the character cannot say).
  virtual pf::GroupPtr group() const { return nullptr; }
  /// Brings the drawing to the front of its group.
  virtual void toFront() {}
  /// Freezes the drawing in its pose until the next changeAnim.
  virtual void stopAnimation() = 0;
  /// Takes the drawing out for good (stopAnimation first). Twice is as once.
  virtual void remove() {}
  virtual bool animationIsPlaying() const = 0;
  /// Lets go of the drawing's pictures while it cannot be seen, or takes them again
  /// (SkelvoHelper::holdPictures); a figure without pictures has nothing to do.
  virtual void holdPictures(bool held) { (void)held; }

 protected:
  /// set() named a field the character lacks. The game's characters log it, once per kind
  /// and field, as a tween does.
  virtual void unknownField(std::string_view field) { (void)field; }
};
using StageCharacterPtr = std::shared_ptr<StageCharacter>;

/// The game's character object as a StageCharacter.
class SkelvoCharacter final : public StageCharacter {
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
  pf::GroupPtr group() const override { return c_->drawing() ? c_->drawing()->parent() : nullptr; }
  void toFront() override { c_->toFront(); }
  void stopAnimation() override { c_->stopAnimation(); }
  void remove() override { c_->remove(); }
  bool animationIsPlaying() const override { return c_->animationIsPlaying; }
  void holdPictures(bool held) override { c_->holdPictures(held); }

 protected:
  void unknownField(std::string_view field) override { tweens_.reportUnknownField(*this, field); }

 private:
  std::shared_ptr<SkelvoHelper> c_;
  pf::Tweens& tweens_;
};

/// A character from the skeleton folder "GFX/SKELVO/" + folder, named `name`, playing "idle".
/// Throws ResourceFault naming the folder when it is missing or broken.
std::shared_ptr<SkelvoCharacter> makeCharacter(pf::App& app, const std::string& folder, const std::string& name);

/// The hero's three views: front ("char-f"), left ("char-l", drawn mirrored) and right
/// ("char-r"). They share position, skin, hair and animation.
struct HeroViews {
  StageCharacterPtr front, left, right;
  std::array<StageCharacterPtr, 3> all() const { return {front, left, right}; }
};

namespace stageCast {

/// The skeleton folders of the hero's views, front, left, right.
inline constexpr std::array<std::string_view, 3> kHeroFolders{"char-f", "char-l", "char-r"};

namespace detail {
inline std::shared_ptr<pf::DisplayObject> locked(const std::shared_ptr<pf::DisplayObject>& p) { return p; }
inline std::shared_ptr<pf::DisplayObject> locked(const std::weak_ptr<pf::DisplayObject>& p) { return p.lock(); }
template <class C>
std::shared_ptr<C> lockedC(const std::shared_ptr<C>& p) {
  return p;
}
template <class C>
std::shared_ptr<C> lockedC(const std::weak_ptr<C>& p) {
  return p.lock();
}
}  // namespace detail

/// The last marker of that name in a list of markers (shared or weak), or empty.
template <class Markers>
pf::DisplayPtr findMarker(const Markers& markers, std::string_view name) {
  pf::DisplayPtr found;
  for (const auto& m : markers)
    if (auto d = detail::locked(m); d && d->name == name) found = d;
  return found;
}

/// The last character of that name in a list of characters (shared or weak), or empty.
template <class Characters>
StageCharacterPtr findCharacter(const Characters& characters, std::string_view name) {
  StageCharacterPtr found;
  for (const auto& c : characters)
    if (auto s = detail::lockedC(c); s && s->characterName() == name) found = s;
  return found;
}

/// When a walk moves its character into the marker's layer.
enum class EnterLayer {
  AtStart,        ///< at once: drawn at the marker's depth from the first moment
  BackAtArrival,  ///< the same, but a walk towards a layer further back enters it on arrival
};

/// Tweens a character to a marker at constant speed over `ms`: x and y, and the scales to
/// the marker's `charscaling` when it has one; and moves it into the marker's layer, in front
/// of what that layer holds, at the start or on arrival (`enter`). `onArrive` runs when the
/// tween ends.
pf::TweenHandle walkTo(pf::App& app, const StageCharacterPtr& who, const pf::DisplayObject& marker, int ms,
                       std::string_view tag, std::function<void()> onArrive, EnterLayer enter = EnterLayer::AtStart);

/// Puts a character on a marker at once, into its layer (its scale stays).
void placeAt(StageCharacter& who, const pf::DisplayObject& marker);

/// Shows exactly one view: alpha 1 for it, 0 for the other two.
void showView(const HeroViews& views, FrameRecord::Facing facing);
/// The facing of a character that is not the hero: "l" mirrors it, "r" does not, "f" leaves it.
void face(StageCharacter& who, FrameRecord::Facing facing);
/// All three views take the opposite of the front view's mirroring.
void flipTogether(const HeroViews& views);
/// Puts the hair number `hair` ("hair" + n in the slot "hair") on the three views.
void wearHair(const HeroViews& views, std::optional<int> hair);
/// A skin on the three views, followed by the hair (a change of skin resets the slots).
void wearSkin(const HeroViews& views, const std::string& skin, std::optional<int> hair);

/// The camera's x for a position: left contentW/2 + 400, center contentW/2, right
/// contentW/2 - 400; without a position the current x.
double cameraX(std::optional<FrameRecord::Position> position, double current, float contentW);
/// Tweens the stage's x to cameraX over `ms` (the tween default when absent), easing in-out
/// sine; `onDone` runs at its end.
pf::TweenHandle panCamera(pf::App& app, const pf::DisplayPtr& stage, std::optional<FrameRecord::Position> position,
                          std::optional<int> ms, std::string_view tag, std::function<void()> onDone);

}  // namespace stageCast
}  // namespace game
