#pragma once
// SkelvoHelper, the character object: one skeleton of the skeletal runtime wrapped as a
// record of plain fields (x, y, alpha, flipX, flipY, rotation, scaleX, scaleY, name) that
// scenes and tweens change freely.
//
// While the character plays, a per-frame step advances its animations by exactly 1/60 s,
// forwards the skeleton events "end", "ki" and "tsu" to playNextFrames, dotKiGenerator and
// dotTsuGenerator of globals (each when set; every event is logged as
// "FIRED EVENT... " + name) and copies the fields onto the drawing: position and alpha onto
// the drawing, the flips onto the skeleton, minus `rotation` and the scales onto the root
// bone. A stopped character keeps its last pose and ignores changes of its fields until it
// plays again. `isVisible` is kept but not applied.
//
// A missing animation, slot or attachment is reported in an alert box titled "SkelvoHelper"
// and changes nothing. A skin or first animation the skeleton lacks falls back to the first
// one, without an alert.
//
// Lifetime: characters are made by create() (std::make_shared). The per-frame step and the
// event listener hold the character weakly, so dropping the last reference ends them. The
// drawing belongs to the display group it is in; remove() takes it out for good.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/app/App.h"
#include "platform/base/Result.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeletondraw/SkeletonDrawable.h"
#include "platform/tween/Tweenable.h"

namespace game {

class SkelvoHelper : public pf::Tweenable {
  struct Token {
    explicit Token() = default;
  };

 public:
  /// Construction options (all paths resource-relative).
  struct Options {
    std::string skelvoJson;                    ///< The skeleton file; required.
    std::string atlasFile;                     ///< The texture atlas; required.
    std::string path;                          ///< Folder prefix of the atlas page images; required.
    std::optional<std::string> skin;           ///< Default, or a name the skeleton lacks: its first skin.
    std::optional<std::string> animationName;  ///< Default, or a name it lacks: its first animation.
    bool animLoop = true;
    float scale = 1;  ///< Scale at which the skeleton file is read.
    std::string name = "no name";
    pf::GroupPtr displayGroup;              ///< Receives the drawing at once.
    bool debug = false, debugAabb = false;  ///< Accepted; they change nothing.
  };

  /// The options every screen uses for a skeleton folder F ("GFX/SKELVO/" + a folder name):
  /// F/skeleton.json, F/skeleton.atlas, pages from F/, "idle" looping at scale 1.
  static Options folder(const std::string& folder);

  struct AnimationChange {
    std::optional<std::string> newAnimation;  ///< Required.
    float transitionTime = 0;                 ///< Seconds.
    float delay = 0;                          ///< Accepted, no effect.
    int track = 0;
    bool loop = true;
  };
  struct ItemChange {
    std::optional<std::string> slot;  ///< Required.
    std::optional<std::string> item;  ///< Absent: empty the slot.
  };
  struct SkeletonColor {
    std::optional<float> r, g, b;  ///< 0 to 1; each 0 when absent.
  };

  /// `new`: makes a character, runs `initialize` and returns it playing its first animation.
  /// Throws ResourceFault (screenBuild.h) with one line naming the file when the skeleton
  /// folder is missing or malformed.
  static std::shared_ptr<SkelvoHelper> create(pf::App& app, Options options);
  /// The same, with the error as a value instead of an exception.
  static pf::Result<std::shared_ptr<SkelvoHelper>> load(pf::App& app, Options options);

  SkelvoHelper(Token, pf::App& app);
  ~SkelvoHelper() override;
  SkelvoHelper(const SkelvoHelper&) = delete;
  SkelvoHelper& operator=(const SkelvoHelper&) = delete;

  /// The skeleton's bone of that name, or nullptr.
  pf::skeleton::Bone* findBone(std::string_view boneName);
  /// Moves the drawing into `group`, in front of everything in it.
  void changeGroup(const pf::GroupPtr& group);
  /// Scales the drawing.
  void resize(float sx, float sy);
  void toFront();
  void toBack();
  /// The content position of the character's own reference point, which stays at the
  /// content origin: always (0, 0).
  pf::Vec2 getAbsolute() const;
  /// Installs the per-frame step; does nothing when it is already installed or after remove().
  void playAnimation();
  /// Removes the per-frame step; the drawing keeps its pose, position and alpha.
  void stopAnimation();
  /// Puts on the named skin (the first one when the name is empty or missing), then resets
  /// every slot to its setup attachment.
  void changeSkin(const std::string& skinName);
  void changeAnimation(const AnimationChange& change);
  void changeItem(const ItemChange& change);
  /// Empties the track, then resets every slot and bone to the setup pose.
  void clearTrack(int track);
  /// Tints the whole skeleton, opaque.
  void changeSkeletonColor(const SkeletonColor& color);
  /// stopAnimation, then takes the drawing out for good.
  void remove();
  /// Lets go of the atlas pages' textures (`held` false) while the character cannot be seen:
  /// it goes on playing and posing, and draws nothing until it takes them again from the
  /// renderer's cache (`held` true), which decodes those it let go of meanwhile.
  void holdPictures(bool held);

  /// The drawing (a display object of the skeleton).
  const std::shared_ptr<pf::skeleton::SkeletonDrawable>& drawing() const { return drawing_; }
  bool isRemoved() const { return removed_; }

  // --- Fields ---
  float x = 0, y = 0;
  float rotation = 0;  ///< Degrees clockwise.
  float scaleX = 1, scaleY = 1;
  bool flipX = false;
  bool flipY = true;  ///< True draws the skeleton upright on the y-down screen.
  float alpha = 1;
  bool isVisible = true;  ///< Kept, not applied.
  std::string name;
  bool animationIsPlaying = false;
  bool animationCompleted = true;  ///< Track 0 was empty at the start of the latest step.
  std::shared_ptr<const pf::skeleton::SkeletonData> skeletonData;
  std::shared_ptr<pf::skeleton::Skeleton> skeleton;
  pf::skeleton::Bone* root = nullptr;  ///< Owned by `skeleton`.
  std::shared_ptr<pf::skeleton::AnimationStateData> animationStateData;
  std::shared_ptr<pf::skeleton::AnimationState> animationState;
  pf::Subscription moveEF;  ///< The installed per-frame step, when playing.
  pf::GroupPtr displayGroup;

  // --- Tweenable: x, y, alpha, scaleX, scaleY, rotation ---
  std::optional<double> getNumber(std::string_view field) const override;
  bool setNumber(std::string_view field, double v) override;
  bool tweenAlive() const override { return !removed_; }

  /// Seconds a step advances the animations.
  static constexpr float kStepSeconds = 1.f / 60.f;
  static constexpr float kDefaultMix = 0.2f;

 private:
  /// Makes the character from its files; an error message naming the file, or "".
  std::string initialize(Options options);
  void resetFields();
  std::string loadData(const Options& options);
  void makeDrawing(const Options& options);
  void poseAtOrigin();
  void putOnFirstSkin(const std::optional<std::string>& skinName);
  void setUpAnimations(const Options& options);
  void step();
  void onEvent(const pf::skeleton::AnimationEvent& e);
  /// Shows `message` in the alert box. The messages are the game's own texts, spelt as the
  /// game spells them ("Pleaes provide ...", "Please verity"): keep them as they stand.
  void alert(const std::string& message);
  std::weak_ptr<SkelvoHelper> weakSelf();

  pf::App& app_;
  std::shared_ptr<pf::skeleton::Atlas> atlas_;  ///< the atlas `skeletonData` draws through
  std::string pageFolder_;
  std::shared_ptr<pf::skeleton::SkeletonDrawable> drawing_;
  bool removed_ = false;
};

}  // namespace game
