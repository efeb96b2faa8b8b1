/*
 * Plays a skeletal character on screen and lets game code steer it through plain fields. Loading
 * builds the skeleton, its drawing and its animation state in a fixed order and then registers a
 * per-frame step. That step advances the animation and copies position, alpha, flips, rotation and
 * scale onto the drawing and the root bone, so a changed field shows only after the next step.
 * Animation events come back through a listener and trigger hooks on the globals blackboard.
 * Removal is final: the character is not stepped again afterwards.
 */
#include "toolkit/SkelvoHelper.h"

#include <algorithm>

#include "platform/device/Device.h"
#include "platform/skeletondraw/Loader.h"
#include "toolkit/globals.h"
#include "toolkit/resourceFiles.h"
#include "toolkit/screenBuild.h"

namespace game {

namespace sk = pf::skeleton;

namespace {
constexpr const char* kAlertTitle = "SkelvoHelper";
}  // namespace

// Fills in the options for a character that keeps its files in one folder. The trailing slash goes
// into path, which is later used both to load the atlas and to hold its pages.
SkelvoHelper::Options SkelvoHelper::folder(const std::string& folder) {
  Options o;
  o.skelvoJson = res::skeletonFile(folder);
  o.atlasFile = res::skeletonAtlas(folder);
  o.path = folder + "/";
  o.animationName = "idle";
  o.animLoop = true;
  o.scale = 1;
  o.debug = o.debugAabb = true;
  return o;
}

SkelvoHelper::SkelvoHelper(Token, pf::App& app) : app_(app) {}

SkelvoHelper::~SkelvoHelper() = default;

// The object must already be owned by a shared_ptr when initialize runs, because weakSelf calls
// shared_from_this, which throws without an owner. On failure the half-built character is dropped
// and only the error text is returned.
pf::Result<std::shared_ptr<SkelvoHelper>> SkelvoHelper::load(pf::App& app, Options options) {
  auto c = std::make_shared<SkelvoHelper>(Token{}, app);
  std::string error = c->initialize(std::move(options));
  if (!error.empty()) return pf::Result<std::shared_ptr<SkelvoHelper>>::failure(std::move(error));
  return pf::Result<std::shared_ptr<SkelvoHelper>>::success(std::move(c));
}

// For callers that cannot go on without the character: a load error becomes a ResourceFault.
std::shared_ptr<SkelvoHelper> SkelvoHelper::create(pf::App& app, Options options) {
  auto r = load(app, std::move(options));
  if (!r) throw ResourceFault(r.error());
  return std::move(r.value());
}

std::weak_ptr<SkelvoHelper> SkelvoHelper::weakSelf() {
  return std::static_pointer_cast<SkelvoHelper>(shared_from_this());
}

// Each part of a character is made from the one before it: the drawing from the skeleton,
// the skeleton from its data, the animation state from the same data.
std::string SkelvoHelper::initialize(Options options) {
  // An empty string means success. Only loadData can fail, so nothing has been put into a display
  // group when an error is returned.
  resetFields();
  if (auto error = loadData(options); !error.empty()) return error;
  makeDrawing(options);
  poseAtOrigin();
  putOnFirstSkin(options.skin);
  setUpAnimations(options);
  name = options.name;
  // Comes last because the frame callback uses the drawing, the root bone and the animation state,
  // all of which exist only now.
  playAnimation();
  return {};
}

// The fields as after construction; the character does not play until it is complete.
void SkelvoHelper::resetFields() {
  x = y = rotation = 0;
  scaleX = scaleY = 1;
  flipX = false;
  flipY = true;
  alpha = 1;
  isVisible = true;
  animationIsPlaying = false;
  animationCompleted = true;
}

// The atlas and its pages first: the skeleton data names its attachments through them.
std::string SkelvoHelper::loadData(const Options& options) {
  auto atlas = sk::loadAtlas(app_, options.atlasFile, options.path);
  if (!atlas) return atlas.error();
  auto data = sk::loadSkeletonData(app_, options.skelvoJson, atlas.value(), options.scale);
  if (!data) return data.error();
  // The members are set only after both loads have succeeded. The scale went into the skeleton
  // data itself, apart from scaleX and scaleY, which act on the root bone.
  skeletonData = data.value();
  atlas_ = atlas.value();
  pageFolder_ = options.path;
  return {};
}

void SkelvoHelper::holdPictures(bool held) {
  // Does nothing before the atlas is loaded or after the character has been removed.
  if (atlas_ && !removed_) sk::holdPages(app_, *atlas_, pageFolder_, held);
}

// The drawing waits off the screen until the first step copies the fields onto it.
void SkelvoHelper::makeDrawing(const Options& options) {
  skeleton = std::make_shared<sk::Skeleton>(skeletonData);
  drawing_ = std::make_shared<sk::SkeletonDrawable>(skeleton);
  drawing_->name = options.name;
  drawing_->x = -300;
  drawing_->y = -300;
  drawing_->alpha = 1;
  skeleton->flipX = false;
  skeleton->flipY = true;
  if (options.displayGroup) {
    displayGroup = options.displayGroup;
    displayGroup->insert(drawing_);
  }
}

// The setup pose with the root at the character's own origin: the fields place the drawing.
void SkelvoHelper::poseAtOrigin() {
  skeleton->setToSetupPose();
  skeleton->updateWorldTransform();
  // root points into the skeleton, so it is valid only as long as that skeleton exists. The step
  // writes rotation and scale through it.
  root = &skeleton->rootBone();
  root->x = root->y = 0;
  root->rotation = 0;
  root->scaleX = root->scaleY = 1;
}

void SkelvoHelper::putOnFirstSkin(const std::optional<std::string>& skinName) {
  if (skeletonData->skins.empty()) return;
  // An unknown or absent skin name is no error: the first skin in the data is used. Data without
  // skins keeps the skeleton as it is.
  const sk::Skin* skin = skinName ? skeletonData->findSkin(*skinName) : nullptr;
  skeleton->setSkin(skin ? skin : &skeletonData->skins.front());
  skeleton->setSlotsToSetupPose();
}

// The mix table, the tracks and the first animation; the events reach the character weakly.
void SkelvoHelper::setUpAnimations(const Options& options) {
  animationStateData = std::make_shared<sk::AnimationStateData>(skeletonData);
  animationStateData->defaultMix = kDefaultMix;
  animationState = std::make_shared<sk::AnimationState>(animationStateData);
  // The character owns the animation state and the state owns this listener; a shared pointer here
  // would close the circle and neither would ever be freed.
  const std::weak_ptr<SkelvoHelper> weak = weakSelf();
  animationState->setListener([weak](const sk::AnimationEvent& e) {
    if (auto self = weak.lock()) self->onEvent(e);
  });
  if (skeletonData->animations.empty()) return;
  // The same fallback as for skins: an unknown name starts the first animation. With no animations
  // at all track 0 stays empty, and animationCompleted stays true.
  const sk::Animation* first = options.animationName ? skeletonData->findAnimation(*options.animationName) : nullptr;
  animationState->setAnimation(0, first ? first : &skeletonData->animations.front(), options.animLoop);
}

pf::skeleton::Bone* SkelvoHelper::findBone(std::string_view boneName) { return skeleton->findBone(boneName); }

void SkelvoHelper::changeGroup(const pf::GroupPtr& group) {
  if (group) group->insert(drawing_);
}

// Scales the drawing itself, which the step never touches, so it combines with the fields:
// resize(2, 2) with scaleX and scaleY at 0.5 shows the character at its normal size.
void SkelvoHelper::resize(float sx, float sy) {
  drawing_->xScale = sx;
  drawing_->yScale = sy;
}

void SkelvoHelper::toFront() { drawing_->toFront(); }
void SkelvoHelper::toBack() { drawing_->toBack(); }

pf::Vec2 SkelvoHelper::getAbsolute() const { return {0, 0}; }

void SkelvoHelper::playAnimation() {
  // A second registration would step the animation twice per frame and play it at double speed. A
  // removed character cannot be started again.
  if (removed_ || moveEF) return;
  const std::weak_ptr<SkelvoHelper> weak = weakSelf();
  moveEF = app_.onFrame([weak] {
    // The locked pointer keeps the character alive until step returns, even if an event hook drops
    // the last other reference to it.
    if (auto self = weak.lock()) self->step();
  });
  animationIsPlaying = true;
}

void SkelvoHelper::stopAnimation() {
  // Clearing the handle is also what lets a later playAnimation register again.
  moveEF.reset();
  animationIsPlaying = false;
}

void SkelvoHelper::changeSkin(const std::string& skinName) {
  if (!skeletonData->skins.empty()) {
    // An empty or unknown name falls back to the first skin; only a name that was found is logged.
    const sk::Skin* skin = skinName.empty() ? nullptr : skeletonData->findSkin(skinName);
    if (skin) app_.log("skin exists: " + skinName);
    skeleton->setSkin(skin ? skin : &skeletonData->skins.front());
  }
  skeleton->setSlotsToSetupPose();
}

// Switches at once when track 0 was empty at the last step, and otherwise blends over
// transitionTime. Since animationCompleted starts out true, a change made before the first step is
// not blended.
void SkelvoHelper::changeAnimation(const AnimationChange& change) {
  if (!change.newAnimation) {
    alert("Pleaes provide a valid animation name");
    return;
  }
  const sk::Animation* anim = skeletonData->findAnimation(*change.newAnimation);
  if (!anim) {
    alert("Animation named: " + *change.newAnimation + " is not valid. Pleaese provide a valid animation name");
    return;
  }
  // A track out of range is ignored silently, while a missing or unknown name raises an alert.
  if (change.track < 0 || change.track >= sk::AnimationState::kMaxTracks) return;
  if (animationCompleted) {
    animationState->setAnimation(change.track, anim, change.loop);
    return;
  }
  // The mix has to be in the table before setAnimation makes the new entry. It is keyed on the
  // animation of track 0, whichever track is changed, so the entry's own mixDuration is set as
  // well.
  if (const sk::TrackEntry* base = animationState->getCurrent(0))
    animationStateData->setMix(base->animation, anim, change.transitionTime);
  if (auto entry = animationState->setAnimation(change.track, anim, change.loop))
    entry->mixDuration = change.transitionTime;
}

// Puts another attachment into a slot. Without an item the slot is emptied; an unknown slot or
// item raises an alert and leaves the slot as it was.
void SkelvoHelper::changeItem(const ItemChange& change) {
  if (!change.slot) {
    alert("Plese provide a slot name");
    return;
  }
  const int slot = skeletonData->findSlot(*change.slot);
  if (slot < 0) {
    alert("Slot named: " + *change.slot + " doesn't exist. Please verity");
    return;
  }
  if (!change.item) {
    skeleton->slots()[static_cast<size_t>(slot)].attachment = nullptr;
    return;
  }
  // The lookup is by slot as well as name, so an attachment that exists only for another slot is
  // reported as missing.
  const sk::RegionAttachment* att = skeleton->getAttachment(slot, skeletonData->findName(*change.item));
  if (!att) {
    alert("Attachment named: " + *change.item + " doesn't exist. Please verify");
    return;
  }
  skeleton->slots()[static_cast<size_t>(slot)].attachment = att;
}

void SkelvoHelper::clearTrack(int track) {
  // The step applies animations without resetting the pose first, so the last pose of the cleared
  // track would stay if slots and bones were not put back here.
  animationState->clearTrack(track);
  skeleton->setSlotsToSetupPose();
  skeleton->setBonesToSetupPose();
}

// A channel that is not given counts as 0, not as unchanged: red 1 alone gives {1, 0, 0, 1}.
// Transparency is not set here but goes through the alpha field.
void SkelvoHelper::changeSkeletonColor(const SkeletonColor& color) {
  skeleton->color = {color.r.value_or(0), color.g.value_or(0), color.b.value_or(0), 1};
}

// The flag stays set for good and is what step checks after delivering events, since a hook may
// call this in the middle of a step.
void SkelvoHelper::remove() {
  stopAnimation();
  drawing_->removeSelf();
  removed_ = true;
}

void SkelvoHelper::step() {
  // A fixed step, whatever time really passed: on a display drawing fewer frames the
  // animations play slower.
  animationCompleted = animationState->getCurrent(0) == nullptr;
  // The completed flag was read before this update, so an animation that runs out now is noticed
  // one step later.
  animationState->update(kStepSeconds);
  animationState->apply(*skeleton);  // events are delivered here and may remove us
  if (removed_) return;
  drawing_->x = x;
  drawing_->y = y;
  // Only the drawn value is limited; the field keeps what was assigned, so an alpha of 1.4 draws
  // as 1 and still reads as 1.4.
  drawing_->alpha = std::clamp(alpha, 0.f, 1.f);
  skeleton->flipX = flipX;
  skeleton->flipY = flipY;
  // Written after apply, so the fields win over anything the animation did to the root's rotation
  // and scale. The sign is turned: a rotation of 30 puts the bone at -30.
  root->rotation = -rotation;
  root->scaleX = scaleX;
  root->scaleY = scaleY;
  // Must follow the changes above, or the bones would be drawn from the previous transforms.
  skeleton->updateWorldTransform();
}

void SkelvoHelper::onEvent(const sk::AnimationEvent& e) {
  // Other kinds of notification from the animation state are ignored; only events set in the
  // animation data can reach a hook.
  if (e.kind != sk::AnimationEvent::Kind::Event) return;
  const std::string eventName(e.name());
  app_.log("FIRED EVENT... " + eventName);
  Globals& g = globals(app_);
  // Copy the hook: it may replace itself on the blackboard while it runs.
  Globals::Fn hook;
  if (eventName == "end")
    hook = g.playNextFrames;
  else if (eventName == "ki")
    hook = g.dotKiGenerator;
  else if (eventName == "tsu")
    hook = g.dotTsuGenerator;
  // An event with another name, or one whose hook is unset, is only logged.
  if (hook) hook();
}

void SkelvoHelper::alert(const std::string& message) { app_.device().alert(kAlertTitle, message, {"OK"}); }

// Access to the numeric fields by name. Unknown names give nullopt here and false in setNumber,
// and both accept the same six names, so a new field has to be added to both.
std::optional<double> SkelvoHelper::getNumber(std::string_view field) const {
  if (field == "x") return x;
  if (field == "y") return y;
  if (field == "alpha") return alpha;
  if (field == "scaleX") return scaleX;
  if (field == "scaleY") return scaleY;
  if (field == "rotation") return rotation;
  return std::nullopt;
}

bool SkelvoHelper::setNumber(std::string_view field, double v) {
  // The fields are floats, so a value such as 0.1 reads back slightly changed.
  const float f = static_cast<float>(v);
  if (field == "x")
    x = f;
  else if (field == "y")
    y = f;
  else if (field == "alpha")
    alpha = f;
  else if (field == "scaleX")
    scaleX = f;
  else if (field == "scaleY")
    scaleY = f;
  else if (field == "rotation")
    rotation = f;
  else
    return false;
  return true;
}

}  // namespace game
