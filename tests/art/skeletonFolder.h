// A skeleton folder of the built resource folder, read through the app as a character object
// reads it, and posed by the skeleton runtime the game uses.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/skeleton/AnimationState.h"
#include "platform/skeletondraw/Loader.h"
#include "tests/harness/Harness.h"

namespace arttest {

// One skeleton folder read through the app, as a character object reads it.
class Folder {
 public:
  explicit Folder(const std::string& folder) : dir_("GFX/SKELVO/" + folder) {
    auto atlas = pf::skeleton::loadAtlas(h_.app(), dir_ + "/skeleton.atlas", dir_ + "/");
    if (!atlas) {
      error_ = atlas.error();
      return;
    }
    atlas_ = atlas.value();
    auto data = pf::skeleton::loadSkeletonData(h_.app(), dir_ + "/skeleton.json", atlas_);
    if (!data) {
      error_ = data.error();
      return;
    }
    data_ = data.value();
    stateData_ = std::make_shared<pf::skeleton::AnimationStateData>(data_);
  }

  const std::string& error() const { return error_; }
  const pf::skeleton::SkeletonData& data() const { return *data_; }
  const pf::skeleton::Atlas& atlas() const { return *atlas_; }
  std::filesystem::path file(const std::string& name) const {
    return std::filesystem::path(GAME_TEST_RESOURCES) / dir_ / name;
  }

  const pf::skeleton::Animation* animation(const std::string& name) const {
    for (const auto& a : data_->animations)
      if (a.name == name) return &a;
    return nullptr;
  }

  const std::shared_ptr<const pf::skeleton::SkeletonData>& dataPtr() const { return data_; }

  // The skeleton in `skin`, posed by `anim` on track 0 at `seconds`.
  std::unique_ptr<pf::skeleton::Skeleton> pose(const std::string& skin, const std::string& anim, float seconds) const {
    return poseAfter(skin, "", 0, anim, seconds);
  }

  // The same after `before` played for `beforeSeconds` and was replaced at once, as the game
  // replaces a base animation (no mix time).
  std::unique_ptr<pf::skeleton::Skeleton> poseAfter(const std::string& skin, const std::string& before,
                                                    float beforeSeconds, const std::string& anim, float seconds) const {
    auto sk = std::make_unique<pf::skeleton::Skeleton>(data_);
    sk->setSkin(skin);
    sk->setToSetupPose();
    pf::skeleton::AnimationState state(stateData_);
    if (!before.empty()) {
      state.setAnimation(0, before, true);
      state.update(beforeSeconds);
      state.apply(*sk);
    }
    state.setAnimation(0, anim, true);
    state.update(seconds);
    state.apply(*sk);
    sk->updateWorldTransform();
    return sk;
  }

 private:
  harness::Harness h_;
  std::string dir_;
  std::string error_;
  std::shared_ptr<const pf::skeleton::Atlas> atlas_;
  std::shared_ptr<const pf::skeleton::SkeletonData> data_;
  std::shared_ptr<pf::skeleton::AnimationStateData> stateData_;
};

}  // namespace arttest
