#include <gtest/gtest.h>

#include <algorithm>

#include "platform/skeleton/AnimationState.h"
#include "tests/platform/skeleton/TestFigure.h"

namespace {

namespace sk = pf::skeleton;
using Json = nlohmann::ordered_json;

using skeleton_fixture::readSkeleton;

Json keys(std::initializer_list<Json> list) {
  Json a = Json::array();
  for (const auto& k : list) a.push_back(k);
  return a;
}

// One bone "b" (setup: x 5, y 1, rotation 10, scale 2 x 1) keyed in every way; one slot "s".
Json timelineSkeleton() {
  Json j;
  j["bones"] = Json::array(
      {{{"name", "root"}}, {{"name", "b"}, {"parent", "root"}, {"x", 5}, {"y", 1}, {"rotation", 10}, {"scaleX", 2}}});
  j["slots"] = Json::array({{{"name", "s"}, {"bone", "b"}, {"color", "ff8000ff"}}});
  Json& a = j["animations"];
  a["linear"]["bones"]["b"]["rotate"] = keys({{{"angle", 0}}, {{"time", 1}, {"angle", 90}}});
  a["wrap"]["bones"]["b"]["rotate"] = keys({{{"angle", 170}}, {{"time", 1}, {"angle", -170}}});
  a["stepped"]["bones"]["b"]["rotate"] = keys({{{"angle", 20}, {"curve", "stepped"}}, {{"time", 1}, {"angle", 60}}});
  // x(s) = s for cx1 = 1/3, cx2 = 2/3, so at half time y = 3/4·1/2·1 + 3/2·1/4·1 + 1/8 = 0.875.
  a["bezier38"]["bones"]["b"]["rotate"] =
      keys({{{"angle", 0}, {"curve", 1.0 / 3}, {"c2", 1}, {"c3", 2.0 / 3}, {"c4", 1}}, {{"time", 1}, {"angle", 80}}});
  a["bezier37"]["bones"]["b"]["rotate"] =
      keys({{{"angle", 0}, {"curve", {1.0 / 3, 1, 2.0 / 3, 1}}}, {{"time", 1}, {"angle", 80}}});
  a["easeInOut"]["bones"]["b"]["rotate"] =
      keys({{{"angle", 0}, {"curve", 0.42}, {"c3", 0.58}}, {{"time", 1}, {"angle", 100}}});
  a["late"]["bones"]["b"]["rotate"] = keys({{{"time", 0.5}, {"angle", 30}}, {{"time", 1}, {"angle", 50}}});
  a["translate"]["bones"]["b"]["translate"] = keys({{{"x", 10}, {"y", -4}}, {{"time", 2}, {"x", 30}, {"y", 4}}});
  a["scale"]["bones"]["b"]["scale"] = keys({{{"x", 1}, {"y", 1}}, {{"time", 1}, {"x", 2}, {"y", 3}}});
  a["shear"]["bones"]["b"]["shear"] = keys({{{"x", 0}}, {{"time", 1}, {"x", 20}, {"y", -10}}});
  a["color"]["slots"]["s"]["color"] = keys({{{"color", "ffffffff"}}, {{"time", 1}, {"color", "00000000"}}});
  return j;
}

class Timelines : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = readSkeleton(timelineSkeleton(), std::make_shared<sk::Atlas>());
    ASSERT_TRUE(data_);
    skeleton_ = std::make_unique<sk::Skeleton>(data_);
  }
  sk::Bone& bone() { return *skeleton_->findBone("b"); }
  void pose(const char* anim, float t, float alpha = 1, sk::MixBlend blend = sk::MixBlend::Setup) {
    const sk::Animation* a = data_->findAnimation(anim);
    ASSERT_NE(a, nullptr) << anim;
    sk::applyAnimation(*a, *skeleton_, t, alpha, blend);
  }
  std::shared_ptr<const sk::SkeletonData> data_;
  std::unique_ptr<sk::Skeleton> skeleton_;
};

TEST_F(Timelines, RotateCurvesAtChosenTimes) {
  struct Case {
    const char* anim;
    float time;
    float rotation;  // setup 10 plus the keyed offset
  };
  const Case cases[] = {
      {"linear", 0, 10},      {"linear", 0.25f, 32.5f}, {"linear", 1, 100},      {"linear", 5, 100},
      {"wrap", 0.5f, 190},    {"wrap", 0.25f, 185},     {"stepped", 0.99f, 30},  {"stepped", 1, 70},
      {"bezier38", 0.5f, 80}, {"bezier37", 0.5f, 80},   {"easeInOut", 0.5f, 60}, {"late", 0.25f, 10},
      {"late", 0.75f, 50},    {"late", 2, 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.anim) + " at " + std::to_string(c.time));
    skeleton_->setBonesToSetupPose();
    pose(c.anim, c.time);
    EXPECT_NEAR(bone().rotation, c.rotation, 1e-3);
  }
  // 0.875 of the change at half time (see the skeleton above), in both curve notations.
  skeleton_->setBonesToSetupPose();
  pose("bezier38", 0.5f);
  EXPECT_NEAR(bone().rotation, 10 + 0.875f * 80, 1e-3);
  // A symmetric ease-in-out is slow at the ends.
  skeleton_->setBonesToSetupPose();
  pose("easeInOut", 0.1f);
  EXPECT_LT(bone().rotation, 10 + 10);
}

TEST_F(Timelines, TranslateScaleShearAndColour) {
  pose("translate", 1);  // adds to setup (5, 1)
  EXPECT_NEAR(bone().x, 5 + 20, 1e-4);
  EXPECT_NEAR(bone().y, 1 + 0, 1e-4);
  pose("scale", 0.5f);  // multiplies setup (2, 1)
  EXPECT_NEAR(bone().scaleX, 2 * 1.5f, 1e-4);
  EXPECT_NEAR(bone().scaleY, 1 * 2, 1e-4);
  pose("shear", 1);
  EXPECT_NEAR(bone().shearX, 20, 1e-4);
  EXPECT_NEAR(bone().shearY, -10, 1e-4);
  pose("color", 0.25f);  // absolute, not relative to the setup colour
  const pf::Color c = skeleton_->findSlot("s")->color;
  EXPECT_NEAR(c.r, 0.75f, 1e-4);
  EXPECT_NEAR(c.g, 0.75f, 1e-4);
  EXPECT_NEAR(c.a, 0.75f, 1e-4);
}

TEST_F(Timelines, BlendingWithAlpha) {
  // Onto setup: half of the keyed offset.
  pose("linear", 1, 0.5f);
  EXPECT_NEAR(bone().rotation, 10 + 45, 1e-4);
  // Onto the current pose, the short way round: from 190 towards 10 + 350 = 360 (= 0) goes
  // forward by 170, so half of it lands on 275.
  Json j = timelineSkeleton();
  j["animations"]["far"]["bones"]["b"]["rotate"] = keys({{{"angle", 350}}});
  auto data = readSkeleton(j, std::make_shared<sk::Atlas>());
  sk::Skeleton s(data);
  s.findBone("b")->rotation = 190;
  sk::applyAnimation(*data->findAnimation("far"), s, 0, 0.5f, sk::MixBlend::Current);
  EXPECT_NEAR(s.findBone("b")->rotation, 275, 1e-3);
  // Before its first key an overlay leaves the pose alone; on setup it restores setup.
  bone().rotation = 123;
  pose("late", 0.2f, 1, sk::MixBlend::Current);
  EXPECT_FLOAT_EQ(bone().rotation, 123);
  pose("late", 0.2f, 1, sk::MixBlend::Setup);
  EXPECT_FLOAT_EQ(bone().rotation, 10);
}

/// The figure with its atlas parsed (no textures needed to pose it).
class Figure : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = readSkeleton(skeleton_fixture::figureJson(), skeleton_fixture::figureAtlas());
    ASSERT_TRUE(data_);
    skeleton_ = std::make_unique<sk::Skeleton>(data_);
    skeleton_->setSkin("red");
    skeleton_->setSlotsToSetupPose();
    stateData_ = std::make_shared<sk::AnimationStateData>(data_);
    state_ = std::make_unique<sk::AnimationState>(stateData_);
    state_->setListener([this](const sk::AnimationEvent& e) {
      if (e.kind == sk::AnimationEvent::Kind::Event)
        events_.push_back(std::string(e.name()));
      else
        events_.push_back("complete");
    });
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      state_->update(1.f / 60);
      state_->apply(*skeleton_);
    }
  }
  float rot(const char* bone) { return skeleton_->findBone(bone)->rotation; }
  std::string shown(const char* slot) {
    const sk::Slot* s = skeleton_->findSlot(slot);
    return s && s->attachment ? s->attachment->name : "(none)";
  }
  size_t count(const std::string& name) const {
    return static_cast<size_t>(std::count(events_.begin(), events_.end(), name));
  }

  std::shared_ptr<const sk::SkeletonData> data_;
  std::unique_ptr<sk::Skeleton> skeleton_;
  std::shared_ptr<sk::AnimationStateData> stateData_;
  std::unique_ptr<sk::AnimationState> state_;
  std::vector<std::string> events_;
};

TEST_F(Figure, AttachmentAndDrawOrderKeys) {
  const sk::Animation& beat = *data_->findAnimation("beat");
  struct Case {
    float time;
    const char* hair;
    int armLPlace;  // where armL (setup index 2) is drawn
  };
  const Case cases[] = {
      {0.25f, "hair1", 2}, {0.5f, "hair2", 4}, {0.7f, "hair2", 4}, {0.75f, "(none)", 4}, {3, "(none)", 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    sk::applyAnimation(beat, *skeleton_, c.time, 1, sk::MixBlend::Setup);
    EXPECT_EQ(shown("hair"), c.hair);
    const auto& order = skeleton_->drawOrder();
    EXPECT_EQ(std::find(order.begin(), order.end(), 2) - order.begin(), c.armLPlace);
  }
  // Keys in the talk animation switch the mouth, and a stepped scale holds until its next key.
  sk::applyAnimation(*data_->findAnimation("talk"), *skeleton_, 0.15f, 1, sk::MixBlend::Setup);
  EXPECT_EQ(shown("mouth"), "mouth-closed");
  sk::applyAnimation(*data_->findAnimation("talk"), *skeleton_, 0.2f, 1, sk::MixBlend::Setup);
  EXPECT_EQ(shown("mouth"), "mouth-open");
  sk::applyAnimation(beat, *skeleton_, 0.45f, 1, sk::MixBlend::Setup);
  EXPECT_FLOAT_EQ(skeleton_->findBone("torso")->scaleX, 1);
}

TEST_F(Figure, MixingHalfwayAndAfter) {
  // walk at 0.4 s: legL at -25. idle keys neither legs nor arms; walk keys no head rotation.
  state_->setAnimation(0, "walk", true);
  state_->update(0.4f);
  state_->apply(*skeleton_);
  EXPECT_NEAR(rot("legL"), -25, 1e-3);
  stateData_->defaultMix = 0.2f;
  auto idle = state_->setAnimation(0, "idle", true);
  ASSERT_TRUE(idle);
  EXPECT_FLOAT_EQ(idle->mixDuration, 0.2f);
  ASSERT_TRUE(idle->mixingFrom);
  // Halfway through the mix: walk has moved on to 0.5 s (legL at -25 + 50 / 4 = -12.5) and
  // fades to setup by half; idle at 0.1 s keys the head (4 · 0.2 · fraction) and comes in by half.
  state_->update(0.1f);
  state_->apply(*skeleton_);
  EXPECT_NEAR(rot("legL"), -12.5f * 0.5f, 1e-3);
  const float idleHead = 4 * (0.1f / 0.5f);  // idle's head key goes linearly 0 -> 4 in 0.5 s
  EXPECT_NEAR(rot("head"), idleHead * 0.5f, 1e-3);
  // The hip is keyed by both: from walk's value (2 at 0.5 s) halfway to idle's (-0.6 at 0.1 s).
  EXPECT_NEAR(skeleton_->findBone("hip")->y, 64 + (2 + (-0.6f - 2) * 0.5f), 1e-3);
  // After the mix: only idle, and the outgoing entry is gone.
  state_->update(0.1f);
  state_->apply(*skeleton_);
  EXPECT_NEAR(rot("legL"), 0, 1e-4);
  EXPECT_FALSE(state_->getCurrent(0)->mixingFrom);
  EXPECT_EQ(state_->getCurrent(0)->name(), "idle");
}

TEST_F(Figure, MixOfAKeyBothAnimationsShare) {
  Json j = skeleton_fixture::figureJson();
  j["animations"]["a"]["bones"]["head"]["rotate"] = keys({{{"angle", 40}}});
  j["animations"]["b"]["bones"]["head"]["rotate"] = keys({{{"angle", 80}}});
  j["animations"]["b"]["bones"]["head"]["scale"] = keys({{{"x", 3}, {"y", 1}}});
  auto data = readSkeleton(j, data_->atlas);
  sk::Skeleton s(data);
  auto table = std::make_shared<sk::AnimationStateData>(data);
  table->defaultMix = 1;
  ASSERT_TRUE(table->setMix("a", "b", 0.4f));
  EXPECT_FALSE(table->setMix("a", "nope", 0.4f));
  sk::AnimationState st(table);
  st.setAnimation(0, "a", true);
  st.update(0.1f);
  st.apply(s);
  EXPECT_NEAR(s.findBone("head")->rotation, 40, 1e-4);
  auto e = st.setAnimation(0, "b", true);
  EXPECT_FLOAT_EQ(e->mixDuration, 0.4f);  // the pair's own time, not the default
  st.update(0.1f);                        // a quarter of the mix
  st.apply(s);
  EXPECT_NEAR(s.findBone("head")->rotation, 40 + 40 * 0.25f, 1e-3);
  EXPECT_NEAR(s.findBone("head")->scaleX, 1 + 2 * 0.25f, 1e-3);
  // The mix time can be changed on the entry right after it is set.
  auto back = st.setAnimation(0, "a", true);
  back->mixDuration = 0;
  st.update(0.1f);
  st.apply(s);
  EXPECT_NEAR(s.findBone("head")->rotation, 40, 1e-4);
  EXPECT_NEAR(s.findBone("head")->scaleX, 1, 1e-4);  // what a no longer keys is back at setup
}

TEST_F(Figure, OverlayOnTrackTwoAndClearing) {
  state_->setAnimation(0, "walk", true);
  state_->setAnimation(2, "talk", true);
  frames(9);  // 0.15 s
  EXPECT_EQ(shown("mouth"), "mouth-closed");
  frames(4);  // 0.22 s
  EXPECT_EQ(shown("mouth"), "mouth-open");
  // The overlay keys only the mouth: walk's pose is untouched.
  sk::Skeleton alone(data_);
  sk::applyAnimation(*data_->findAnimation("walk"), alone, state_->getCurrent(0)->animationTime(), 1,
                     sk::MixBlend::Setup);
  EXPECT_NEAR(rot("legL"), alone.findBone("legL")->rotation, 1e-4);
  EXPECT_EQ(state_->getCurrent(2)->name(), "talk");
  // Clearing leaves the pose; the setup pose comes back when asked for.
  state_->clearTrack(2);
  EXPECT_EQ(state_->getCurrent(2), nullptr);
  frames(1);
  EXPECT_EQ(shown("mouth"), "mouth-open");
  skeleton_->setSlotsToSetupPose();
  frames(1);
  EXPECT_EQ(shown("mouth"), "mouth-closed");
  EXPECT_EQ(state_->setAnimation(2, "nope", true), nullptr);
  EXPECT_EQ(state_->setAnimation(-1, "talk", true), nullptr);
  EXPECT_EQ(state_->setAnimation(sk::AnimationState::kMaxTracks, "talk", true), nullptr);
}

TEST_F(Figure, EventsOncePerPassAcrossLoops) {
  state_->setAnimation(0, "beat", true);
  frames(144);                   // 2.4 s: passes starting at 0, 1 and 2
  EXPECT_EQ(count("step"), 3u);  // 0 (first apply), 1.0, 2.0
  EXPECT_EQ(count("ki"), 3u);
  EXPECT_EQ(count("tsu"), 2u);  // 0.5, 1.5 (2.5 not reached)
  EXPECT_EQ(count("end"), 2u);  // 1.0, 2.0
  EXPECT_EQ(count("complete"), 2u);
  // In order: the end of one pass, its completion, then the start of the next.
  const std::vector<std::string> firstPass(events_.begin(), events_.begin() + 7);
  EXPECT_EQ(firstPass, (std::vector<std::string>{"step", "ki", "tsu", "end", "complete", "step", "ki"}));

  // One big step over two loops fires the same keys, in order.
  events_.clear();
  auto e = state_->setAnimation(0, "beat", true);
  e->mixDuration = 0;
  state_->update(2.4f);
  state_->apply(*skeleton_);
  EXPECT_EQ(events_.size(), 3u + 3 + 2 + 2 + 2);
  EXPECT_EQ(events_.front(), "step");

  // Not looping: once, then it holds its last pose.
  events_.clear();
  state_->setAnimation(0, "beat", false);
  frames(200);
  EXPECT_EQ(count("step"), 1u);
  EXPECT_EQ(count("end"), 1u);
  EXPECT_EQ(count("complete"), 1u);
  EXPECT_TRUE(state_->getCurrent(0)->isComplete());
}

TEST_F(Figure, EventValuesAndChangesFromTheListener) {
  std::vector<sk::AnimationEvent> got;
  state_->setListener([&](const sk::AnimationEvent& e) {
    if (e.kind != sk::AnimationEvent::Kind::Event) return;
    got.push_back(e);
    if (e.name() == "ki") state_->setAnimation(0, "idle", true);  // takes effect on the next apply
  });
  state_->setAnimation(0, "beat", true);
  frames(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].name(), "step");
  EXPECT_EQ(got[0].intValue, 7);
  EXPECT_FLOAT_EQ(got[0].floatValue, 0.5f);
  EXPECT_EQ(got[0].stringValue, "left");
  EXPECT_EQ(got[0].track, 0);
  frames(15);  // past 0.25 s
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1].name(), "ki");
  EXPECT_EQ(state_->getCurrent(0)->name(), "idle");
  frames(60);  // beat only mixes out: its events no longer fire
  EXPECT_EQ(got.size(), 2u);
}

}  // namespace
