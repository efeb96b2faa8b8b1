#include <gtest/gtest.h>

#include "platform/skeleton/Skeleton.h"
#include "tests/platform/skeleton/TestFigure.h"

namespace {

namespace sk = pf::skeleton;
using Json = nlohmann::ordered_json;

using skeleton_fixture::readSkeleton;

struct Expected {
  const char* bone;
  float x, y, a, b, c, d;
};

void expectBones(sk::Skeleton& s, std::initializer_list<Expected> list) {
  for (const auto& e : list) {
    SCOPED_TRACE(e.bone);
    const sk::Bone* b = s.findBone(e.bone);
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(b->worldX, e.x, 1e-3);
    EXPECT_NEAR(b->worldY, e.y, 1e-3);
    EXPECT_NEAR(b->a, e.a, 1e-5);
    EXPECT_NEAR(b->b, e.b, 1e-5);
    EXPECT_NEAR(b->c, e.c, 1e-5);
    EXPECT_NEAR(b->d, e.d, 1e-5);
  }
}

TEST(Pose, WorldTransformsOfABoneChain) {
  Json j;
  j["bones"] = Json::array({
      {{"name", "root"}, {"x", 10}, {"y", 20}, {"rotation", 30}},
      {{"name", "b1"}, {"parent", "root"}, {"x", 50}, {"rotation", 60}, {"scaleX", 2}},
      {{"name", "b2"}, {"parent", "b1"}, {"x", 10}, {"y", 5}, {"rotation", -90}, {"scaleY", 0.5}},
      {{"name", "b3"}, {"parent", "b2"}, {"x", 4}, {"shearX", 10}},
      {{"name", "b4"}, {"parent", "b1"}, {"x", 2}, {"rotation", 15}, {"transform", "onlyTranslation"}},
  });
  auto data = readSkeleton(j, std::make_shared<sk::Atlas>());
  ASSERT_TRUE(data);
  sk::Skeleton s(data);
  s.x = 100;
  s.y = 200;
  s.updateWorldTransform();
  // root: at (10, 20) + (100, 200), turned 30 degrees.
  // b1: root · (50, 0) = (43.30127, 25); 30 + 60 = 90 degrees with its x axis doubled.
  // b2: b1 · (10, 5) = (-5, 20); turning back 90 degrees cancels b1's turn, and its y axis
  //     (halved) lies along b1's doubled x axis: the identity.
  // b3: moved 4 along x; its x axis sheared 10 degrees, its y axis upright.
  // b4: placed by b1 (b1 · (2, 0) = (0, 4)) but turned only by its own 15 degrees.
  expectBones(s, {
                     {"root", 110, 220, 0.8660254f, -0.5f, 0.5f, 0.8660254f},
                     {"b1", 153.30127f, 245, 0, -1, 2, 0},
                     {"b2", 148.30127f, 265, 1, 0, 0, 1},
                     {"b3", 152.30127f, 265, 0.9848078f, 0, 0.1736482f, 1},
                     {"b4", 153.30127f, 249, 0.9659258f, -0.2588190f, 0.2588190f, 0.9659258f},
                 });
  EXPECT_NEAR(s.findBone("b1")->worldRotationX(), 90, 1e-4);

  // Flipping y mirrors through the skeleton's own origin: every y and every c, d negate.
  s.flipY = true;
  s.updateWorldTransform();
  expectBones(s, {
                     {"root", 110, 180, 0.8660254f, -0.5f, -0.5f, -0.8660254f},
                     {"b1", 153.30127f, 155, 0, -1, -2, 0},
                     {"b4", 153.30127f, 151, 0.9659258f, -0.2588190f, -0.2588190f, -0.9659258f},
                 });
  // Flipping x as well negates the x row.
  s.flipX = true;
  s.updateWorldTransform();
  expectBones(s, {{"b1", 100 - 53.30127f, 155, 0, 1, -2, 0}});
}

class FigurePose : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = readSkeleton(skeleton_fixture::figureJson(), skeleton_fixture::figureAtlas());
    ASSERT_TRUE(data_);
    skeleton_ = std::make_unique<sk::Skeleton>(data_);
  }
  std::string shown(const char* slot) {
    const sk::Slot* s = skeleton_->findSlot(slot);
    return s && s->attachment ? s->attachment->path : "(none)";
  }
  std::shared_ptr<const sk::SkeletonData> data_;
  std::unique_ptr<sk::Skeleton> skeleton_;
};

TEST_F(FigurePose, SkinsAndAttachmentLookup) {
  sk::Skeleton& s = *skeleton_;
  // No skin yet: only the default skin's attachments are found.
  EXPECT_EQ(shown("head"), "head");
  EXPECT_EQ(shown("body"), "(none)");
  EXPECT_EQ(shown("hair"), "hair1");

  // The first skin put on fills the slots' setup attachments from it.
  s.setSkin("red");
  EXPECT_EQ(shown("body"), "body-red");
  // A slot showing the old skin's attachment takes the new skin's one of the same name;
  // attachments of the default skin stay.
  ASSERT_TRUE(s.setAttachment("hair", "hair2"));
  EXPECT_TRUE(s.setSkin("blue"));
  EXPECT_EQ(shown("body"), "body-blue");
  EXPECT_EQ(shown("hair"), "hair2");
  EXPECT_FALSE(s.setSkin("green"));
  EXPECT_EQ(s.skin()->name, "blue");

  // Lookup: the current skin, then "default"; a name no skin has gives nothing.
  EXPECT_NE(s.getAttachment("body", "body"), nullptr);
  EXPECT_NE(s.getAttachment("hair", "hair1"), nullptr);
  EXPECT_EQ(s.getAttachment("hair", "hair7"), nullptr);
  EXPECT_EQ(s.getAttachment("tail", "hair1"), nullptr);
  EXPECT_FALSE(s.setAttachment("hair", "hair7"));
  EXPECT_EQ(shown("hair"), "hair2");
  EXPECT_FALSE(s.setAttachment("tail", "hair1"));
  EXPECT_TRUE(s.clearAttachment("hair"));
  EXPECT_EQ(shown("hair"), "(none)");

  // Slots to setup: colours, setup attachments through the current skin, draw order.
  s.findSlot("body")->color = {1, 0, 0, 0.5f};
  std::swap(s.drawOrder()[0], s.drawOrder()[7]);
  s.setSlotsToSetupPose();
  EXPECT_EQ(shown("hair"), "hair1");
  EXPECT_EQ(shown("body"), "body-blue");
  EXPECT_EQ(s.findSlot("body")->color, pf::Color{});
  EXPECT_EQ(s.drawOrder(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(FigurePose, BonesToSetupPose) {
  sk::Skeleton& s = *skeleton_;
  sk::Bone& hip = *s.findBone("hip");
  hip.y = 3;
  hip.rotation = 45;
  hip.scaleX = 2;
  s.setBonesToSetupPose();
  EXPECT_FLOAT_EQ(hip.y, 64);
  EXPECT_FLOAT_EQ(hip.rotation, 0);
  EXPECT_FLOAT_EQ(hip.scaleX, 1);
  EXPECT_EQ(&s.rootBone(), s.findBone("root"));
}

}  // namespace
