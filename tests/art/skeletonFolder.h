// A skeleton folder of the built resource folder, read through the app as a character object
// reads it, and posed by the skeleton runtime the game uses; the checks every skeleton must
// pass; and sox's figures for a sound.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/skeleton/AnimationState.h"
#include "platform/skeletondraw/Loader.h"
#include "platform/skeletondraw/SkeletonDrawable.h"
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

  // The skeleton with several tracks playing from the start for `seconds`: the base animation
  // on track 0 looping, the others once, laid over it as the game lays them.
  std::unique_ptr<pf::skeleton::Skeleton> poseTracks(const std::string& skin,
                                                     const std::vector<std::pair<int, std::string>>& tracks,
                                                     float seconds) const {
    auto sk = std::make_unique<pf::skeleton::Skeleton>(data_);
    sk->setSkin(skin);
    sk->setToSetupPose();
    pf::skeleton::AnimationState state(stateData_);
    for (const auto& [track, anim] : tracks) state.setAnimation(track, anim, track == 0);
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

inline pf::Rect boundsOf(std::unique_ptr<pf::skeleton::Skeleton> sk) {
  pf::skeleton::SkeletonDrawable drawing(std::shared_ptr<pf::skeleton::Skeleton>(std::move(sk)));
  return drawing.localBounds();
}

// A base animation replaces another at once in the game (no mix), so each must state every
// pose property that any other one changes, or a limb or an expression is left behind.
inline void expectSwitchesLeaveNothingBehind(const Folder& f, const std::string& skin,
                                             const std::vector<std::string>& bases) {
  for (const auto& from : bases) {
    for (const auto& to : bases) {
      auto fresh = f.pose(skin, to, 0.3f);
      auto switched = f.poseAfter(skin, from, 0.55f, to, 0.3f);
      for (size_t i = 0; i < fresh->bones().size(); ++i) {
        const auto& a = fresh->bones()[i];
        const auto& b = switched->bones()[i];
        EXPECT_NEAR(a.worldX, b.worldX, 0.01f) << from << " -> " << to << ": bone " << a.data->name;
        EXPECT_NEAR(a.worldY, b.worldY, 0.01f) << from << " -> " << to << ": bone " << a.data->name;
        EXPECT_NEAR(a.a, b.a, 0.001f) << from << " -> " << to << ": bone " << a.data->name;
      }
      for (size_t i = 0; i < fresh->slots().size(); ++i) {
        EXPECT_EQ(fresh->slots()[i].attachment, switched->slots()[i].attachment)
            << from << " -> " << to << ": slot " << fresh->slots()[i].data->name;
        EXPECT_NEAR(fresh->slots()[i].color.a, switched->slots()[i].color.a, 0.001f)
            << from << " -> " << to << ": slot " << fresh->slots()[i].data->name;
      }
    }
  }
}

inline void expectRegionsOnTheirPagesApart(const Folder& f) {
  const auto& atlas = f.atlas();
  for (const auto& page : atlas.pages) EXPECT_TRUE(std::filesystem::exists(f.file(page.file))) << page.file;
  const auto& rs = atlas.regions;
  for (size_t i = 0; i < rs.size(); ++i) {
    const auto& p = atlas.pages[rs[i].page];
    EXPECT_TRUE(rs[i].x >= 0 && rs[i].y >= 0 && rs[i].x + rs[i].pageWidth() <= p.width &&
                rs[i].y + rs[i].pageHeight() <= p.height)
        << rs[i].name << " leaves its page";
    for (size_t j = i + 1; j < rs.size(); ++j) {
      if (rs[j].page != rs[i].page) continue;
      const bool apart = rs[i].x + rs[i].pageWidth() <= rs[j].x || rs[j].x + rs[j].pageWidth() <= rs[i].x ||
                         rs[i].y + rs[i].pageHeight() <= rs[j].y || rs[j].y + rs[j].pageHeight() <= rs[i].y;
      EXPECT_TRUE(apart) << rs[i].name << " overlaps " << rs[j].name;
    }
  }
}

// Every pose of every skin at the given moments lies within `box` (skeleton units, y up, so
// box.yMin is how far below the floor a pose may reach).
inline void expectPosesWithin(const Folder& f, const std::vector<std::string>& skins,
                              const std::vector<std::string>& anims, const pf::Rect& box,
                              const std::vector<float>& moments = {0.f, 0.23f, 0.51f, 0.77f, 1.3f}) {
  for (const auto& skin : skins)
    for (const auto& anim : anims)
      for (float t : moments) {
        auto sk = f.pose(skin, anim, t);
        bool shown = false;
        for (const auto& s : sk->slots()) shown = shown || (s.attachment && s.color.a > 0);
        if (!shown) continue;  // "invisible" and a finished "disappear" show nothing
        const pf::Rect b = boundsOf(std::move(sk));
        EXPECT_GT(b.xMin, box.xMin) << skin << " " << anim << " at " << t;
        EXPECT_LT(b.xMax, box.xMax) << skin << " " << anim << " at " << t;
        EXPECT_GT(b.yMin, box.yMin) << skin << " " << anim << " at " << t << ": below the floor";
        EXPECT_LT(b.yMax, box.yMax) << skin << " " << anim << " at " << t;
      }
}

// sox's "stat" figures for a file: length in seconds, peak and RMS amplitude (0 to 1).
struct Stat {
  double length = -1, maxAmp = -1, minAmp = 1, rms = -1;
  double peak() const { return std::max(maxAmp, -minAmp); }
};

inline Stat soxStat(const std::filesystem::path& file) {
  Stat s;
  const std::string cmd = "sox '" + file.string() + "' -n stat 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return s;
  char line[256];
  while (fgets(line, sizeof line, p)) {
    double v = 0;
    if (std::sscanf(line, "Length (seconds): %lf", &v) == 1) s.length = v;
    if (std::sscanf(line, "Maximum amplitude: %lf", &v) == 1) s.maxAmp = v;
    if (std::sscanf(line, "Minimum amplitude: %lf", &v) == 1) s.minAmp = v;
    if (std::sscanf(line, "RMS     amplitude: %lf", &v) == 1) s.rms = v;
  }
  pclose(p);
  return s;
}

}  // namespace arttest
