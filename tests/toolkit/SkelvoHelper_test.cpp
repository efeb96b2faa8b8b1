/*
 * Checks the skeleton character against a small figure whose files are written to a temporary
 * folder for each test. The character's fields are requests: a step of the app copies position,
 * scale, rotation, flips and alpha to the drawing and the root bone, and advances the animation
 * tracks. So a test typically sets fields or calls a method, runs a frame, and reads the skeleton,
 * the tracks or the drawing. Track 0 holds the main animation and track 2 the talk laid over it.
 * Unknown animation, slot or item names end in an alert box, while a folder that cannot be loaded
 * is an error from create or load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "platform/device/Device.h"
#include "tests/harness/Harness.h"
#include "tests/platform/skeleton/TestFigure.h"
#include "toolkit/SkelvoHelper.h"
#include "toolkit/animationManipulation.h"
#include "toolkit/globals.h"
#include "toolkit/screenBuild.h"

namespace {

using game::SkelvoHelper;
namespace am = game::animationManipulation;

constexpr const char* kFolder = "GFX/SKELVO/figure";

class Character : public ::testing::Test {
 protected:
  void SetUp() override {
    skeleton_fixture::writeFigure(res_.path());
    // The alert boxes draw their texts in the game's font.
    std::error_code ec;
    std::filesystem::create_symlink("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
                                    res_.path() / "NotoSans-Bold.ttf", ec);
    harness::Options o;
    o.resourceDir = res_.path();
    h_ = std::make_unique<harness::Harness>(o);
  }
  pf::App& app() { return h_->app(); }
  /// A character as every screen makes one: the folder's options, then name and group.
  std::shared_ptr<SkelvoHelper> make(const std::string& folder = kFolder) {
    auto c = SkelvoHelper::create(app(), SkelvoHelper::folder(folder));
    c->name = "hero";
    c->changeGroup(app().stage());
    return c;
  }
  /// Writes a variant of the figure whose JSON `change` edits.
  std::string variant(const std::string& name, const std::function<void(nlohmann::ordered_json&)>& change) {
    skeleton_fixture::FigureOptions fo;
    fo.folder = "GFX/SKELVO/" + name;
    // The whole figure is written first and then just its skeleton.json is replaced, so the other
    // files of the folder stay as they were. The JSON type is an ordered one, so an edit keeps the
    // order of the animations.
    skeleton_fixture::writeFigure(res_.path(), fo);
    auto j = skeleton_fixture::figureJson();
    change(j);
    skeleton_fixture::writeText(res_.path() / fo.folder / "skeleton.json", j.dump());
    return fo.folder;
  }
  void frame() { app().step(); }
  // Gives "(none)" for an unknown slot as well as for an empty one, so a misspelt slot name looks
  // like a cleared slot.
  std::string shown(SkelvoHelper& c, const char* slot) {
    const auto* s = c.skeleton->findSlot(slot);
    return s && s->attachment ? s->attachment->name : "(none)";
  }
  std::string track(SkelvoHelper& c, int t) {
    const auto* e = c.animationState->getCurrent(t);
    return e ? e->name() : "(empty)";
  }
  const std::vector<pf::Device::AlertRecord>& alerts() { return h_->alerts(); }
  bool logged(const std::string& line) {
    const auto& l = app().logLines();
    return std::find(l.begin(), l.end(), line) != l.end();
  }

  // Declared before the harness, which is thus destroyed while its resource folder still exists.
  harness::TempDir res_{"skelvo-res"};
  std::unique_ptr<harness::Harness> h_;
};

TEST_F(Character, ConstructionAndTheFirstStep) {
  auto group = app().newGroup(app().stage());
  SkelvoHelper::Options o = SkelvoHelper::folder(kFolder);
  o.displayGroup = group;
  auto c = SkelvoHelper::create(app(), o);
  EXPECT_EQ(c->name, "no name");
  EXPECT_TRUE(c->animationIsPlaying);
  EXPECT_TRUE(c->animationCompleted);
  EXPECT_TRUE(c->flipY);
  EXPECT_FALSE(c->flipX);
  EXPECT_EQ(c->displayGroup, group);
  ASSERT_EQ(group->numChildren(), 1u);
  EXPECT_EQ(group->child(0), c->drawing());
  // Off the screen until the first step.
  EXPECT_FLOAT_EQ(c->drawing()->x, -300);
  EXPECT_FLOAT_EQ(c->drawing()->y, -300);
  EXPECT_EQ(track(*c, 0), "idle");
  EXPECT_EQ(c->root, &c->skeleton->rootBone());
  EXPECT_EQ(c->skeleton->skin()->name, "default");  // no skin given: the first one

  // Values set here reach the drawing and the root bone with the next step, not at once.
  c->x = 200;
  c->y = 700;
  c->rotation = 30;
  c->scaleX = 2;
  c->flipX = true;
  frame();
  EXPECT_FALSE(c->animationCompleted);
  EXPECT_FLOAT_EQ(c->drawing()->x, 200);
  EXPECT_FLOAT_EQ(c->drawing()->y, 700);
  EXPECT_FLOAT_EQ(c->root->rotation, -30);  // clockwise on the screen
  EXPECT_FLOAT_EQ(c->root->scaleX, 2);
  EXPECT_TRUE(c->skeleton->flipX);
  EXPECT_TRUE(c->skeleton->flipY);
  // Every step advances the animations by exactly 1/60 s.
  app().advance(500);
  // One frame above plus 500 ms at 60 steps a second makes 31 steps.
  EXPECT_NEAR(c->animationState->getCurrent(0)->trackTime, 31.0 / 60, 1e-5);

  // The result is 0, 0 although the character stands at 200, 700, so it cannot be used to find the
  // position.
  EXPECT_EQ(c->getAbsolute().x, 0);
  EXPECT_EQ(c->getAbsolute().y, 0);
  EXPECT_NE(c->findBone("head"), nullptr);
  EXPECT_EQ(c->findBone("tail"), nullptr);
}

TEST_F(Character, MissingSkinOrFirstAnimationFallsBackWithoutAlert) {
  const std::string noIdle = variant("noidle", [](auto& j) { j["animations"].erase("idle"); });
  auto c = make(noIdle);
  EXPECT_EQ(track(*c, 0), "walk");  // the first animation left

  SkelvoHelper::Options o = SkelvoHelper::folder(kFolder);
  o.skin = "green";
  auto d = SkelvoHelper::create(app(), o);
  EXPECT_EQ(d->skeleton->skin()->name, "default");
  o.skin = "blue";
  auto e = SkelvoHelper::create(app(), o);
  EXPECT_EQ(shown(*e, "body"), "body");
  // A skin changes what an attachment name resolves to: the name stays "body" while the picture
  // path becomes "body-blue".
  EXPECT_EQ(e->skeleton->getAttachment("body", "body")->path, "body-blue");

  e->changeSkin("green");
  // The skin was blue before, so an unknown name does not keep the current skin but falls back to
  // the default, and nothing is logged.
  EXPECT_EQ(e->skeleton->skin()->name, "default");
  EXPECT_FALSE(logged("skin exists: green"));
  e->changeSkin("red");
  EXPECT_EQ(e->skeleton->skin()->name, "red");
  EXPECT_TRUE(logged("skin exists: red"));
  e->changeSkin("");
  EXPECT_EQ(e->skeleton->skin()->name, "default");
  EXPECT_TRUE(alerts().empty());
}

TEST_F(Character, AlertsNameWhatIsMissingAndChangeNothing) {
  auto c = make();
  frame();
  // hair2 differs from the setup attachment hair1, so a refused call that reset the slots would be
  // noticed below.
  ASSERT_TRUE(c->skeleton->setAttachment("hair", "hair2"));
  struct Case {
    std::function<void(SkelvoHelper&)> call;
    const char* message;
  };
  // The texts are compared letter by letter with what the helper shows, so their spelling has to
  // match it exactly.
  const Case cases[] = {
      {[](SkelvoHelper& h) { h.changeAnimation({}); }, "Pleaes provide a valid animation name"},
      {[](SkelvoHelper& h) { h.changeAnimation({.newAnimation = "run"}); },
       "Animation named: run is not valid. Pleaese provide a valid animation name"},
      {[](SkelvoHelper& h) { h.changeItem({}); }, "Plese provide a slot name"},
      {[](SkelvoHelper& h) { h.changeItem({.slot = "tail", .item = "hair1"}); },
       "Slot named: tail doesn't exist. Please verity"},
      {[](SkelvoHelper& h) { h.changeItem({.slot = "hair", .item = "hair7"}); },
       "Attachment named: hair7 doesn't exist. Please verify"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.message);
    const size_t before = alerts().size();
    k.call(*c);
    ASSERT_EQ(alerts().size(), before + 1);
    EXPECT_EQ(alerts().back().title, "SkelvoHelper");
    EXPECT_EQ(alerts().back().message, k.message);
    EXPECT_EQ(alerts().back().buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(track(*c, 0), "idle");  // the animation goes on
    EXPECT_EQ(shown(*c, "hair"), "hair2");
  }
  // One more step shows that a refused call left nothing pending.
  frame();
  EXPECT_EQ(track(*c, 0), "idle");
}

TEST_F(Character, ItemsAndTheTalkOverlay) {
  auto c = make();
  c->changeSkin("red");
  frame();
  c->changeItem({.slot = "hair", .item = "hair2"});
  EXPECT_EQ(shown(*c, "hair"), "hair2");
  // With a slot but no item the slot is emptied; it is the missing slot name that is refused with
  // an alert.
  c->changeItem({.slot = "hair"});
  EXPECT_EQ(shown(*c, "hair"), "(none)");
  c->changeItem({.slot = "hair", .item = "hair2"});

  am::combineAnim(*c, "talk");
  EXPECT_EQ(track(*c, 2), "talk");
  EXPECT_EQ(track(*c, 0), "idle");
  app().advance(220);
  EXPECT_EQ(shown(*c, "mouth"), "mouth-open");
  EXPECT_TRUE(c->animationIsPlaying);
  // Ending the talk puts every slot back to setup: the hair set above is gone.
  am::stopTrack(*c, 2);
  EXPECT_EQ(track(*c, 2), "(empty)");
  EXPECT_EQ(shown(*c, "mouth"), "mouth-closed");
  EXPECT_EQ(shown(*c, "hair"), "hair1");
  EXPECT_EQ(shown(*c, "body"), "body");
  frame();
  EXPECT_EQ(shown(*c, "hair"), "hair1");
  EXPECT_EQ(track(*c, 0), "idle");
}

TEST_F(Character, MixTimesOfChangeAnimation) {
  auto c = make();
  // Before the first step track 0 counts as empty: the table's time (0.2 s by default).
  c->changeAnimation({.newAnimation = "walk"});
  EXPECT_FLOAT_EQ(c->animationState->getCurrent(0)->mixDuration, 0.2f);
  frame();
  // Afterwards every change mixes over transitionTime, 0 unless given; the table learns it.
  c->changeAnimation({.newAnimation = "idle", .transitionTime = 0.5f});
  EXPECT_FLOAT_EQ(c->animationState->getCurrent(0)->mixDuration, 0.5f);
  const auto* walk = c->skeletonData->findAnimation("walk");
  const auto* idle = c->skeletonData->findAnimation("idle");
  // The table entry is for walk followed by idle, the change just made, and holds the 0.5 s given
  // with it.
  EXPECT_FLOAT_EQ(c->animationStateData->getMix(walk, idle), 0.5f);
  frame();
  am::changeAnim(*c, "walk");
  // changeAnim passes no transition time, so the switch from idle to walk is immediate, unlike the
  // 0.2 s of the first change.
  EXPECT_FLOAT_EQ(c->animationState->getCurrent(0)->mixDuration, 0);
  EXPECT_TRUE(c->animationState->getCurrent(0)->loop);
  c->changeAnimation({.newAnimation = "beat", .track = 3, .loop = false});
  EXPECT_EQ(track(*c, 3), "beat");
  EXPECT_FALSE(c->animationState->getCurrent(3)->loop);
}

TEST_F(Character, StoppedIgnoresItsFieldsThenJumpsOnPlay) {
  auto c = make();
  c->x = 100;
  frame();
  const float headBefore = c->skeleton->findBone("head")->rotation;
  c->stopAnimation();
  EXPECT_FALSE(c->animationIsPlaying);
  pf::TweenParams p;
  p.to = {{"x", 400}, {"alpha", 0.5}};
  // The tween lasts 100 ms and 300 ms are run, so it ends while the character is stopped: tweens
  // drive the fields independently of the character's own step.
  p.timeMs = 100;
  app().tweens().to(c, p);
  app().advance(300);
  EXPECT_FLOAT_EQ(c->x, 400);             // the field moved ...
  EXPECT_FLOAT_EQ(c->drawing()->x, 100);  // ... the drawing did not
  EXPECT_FLOAT_EQ(c->drawing()->alpha, 1);
  EXPECT_FLOAT_EQ(c->skeleton->findBone("head")->rotation, headBefore);  // the pose is frozen
  c->playAnimation();
  c->playAnimation();  // already playing: nothing more
  frame();
  EXPECT_FLOAT_EQ(c->drawing()->x, 400);
  EXPECT_FLOAT_EQ(c->drawing()->alpha, 0.5f);
  // If the second playAnimation had added another step, the track would move by 2/60 s in this
  // frame instead of 1/60 s.
  const double t = c->animationState->getCurrent(0)->trackTime;
  frame();
  EXPECT_NEAR(c->animationState->getCurrent(0)->trackTime - t, 1.0 / 60, 1e-6);  // one step a frame

  // changeAnim restarts a stopped character.
  c->stopAnimation();
  am::changeAnim(*c, "walk");
  EXPECT_TRUE(c->animationIsPlaying);
  frame();
  EXPECT_EQ(track(*c, 0), "walk");
}

TEST_F(Character, AlphaHidesFromTheNextStepAndIsVisibleDoesNothing) {
  auto c = make();
  frame();
  c->alpha = 0;
  EXPECT_FLOAT_EQ(c->drawing()->alpha, 1);
  frame();
  EXPECT_FLOAT_EQ(c->drawing()->alpha, 0);
  c->alpha = 1;
  // Hiding goes by alpha; this field is not passed on to the drawing.
  c->isVisible = false;
  frame();
  EXPECT_TRUE(c->drawing()->isVisible);
  EXPECT_FLOAT_EQ(c->drawing()->alpha, 1);
}

TEST_F(Character, EventsReachTheBlackboardHooks) {
  int ends = 0, kis = 0, tsus = 0;
  SkelvoHelper::Options o = SkelvoHelper::folder(kFolder);
  o.animationName = "beat";
  // Before the tsuke game publishes its hooks the events are only logged.
  auto early = SkelvoHelper::create(app(), o);
  app().advance(1000);
  EXPECT_TRUE(logged("FIRED EVENT... end"));
  early->remove();

  auto& g = game::globals(app());
  g.playNextFrames = [&] { ++ends; };
  g.dotKiGenerator = [&] { ++kis; };
  g.dotTsuGenerator = [&] { ++tsus; };
  auto c = SkelvoHelper::create(app(), o);
  app().advance(1000);  // 60 steps: 0 .. 1 s
  EXPECT_EQ(kis, 1);
  EXPECT_EQ(tsus, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(logged("FIRED EVENT... step"));
  EXPECT_TRUE(logged("FIRED EVENT... ki"));
  EXPECT_TRUE(logged("FIRED EVENT... tsu"));
  // The animation loops, so another second fires the same events again and the counts go from 1 to
  // 2.
  app().advance(1000);
  EXPECT_EQ(kis, 2);
  EXPECT_EQ(ends, 2);

  // A hook that removes the character and drops it while its step runs.
  std::shared_ptr<SkelvoHelper> held = c;
  // This leaves held as the test's sole owner. The hook below drops it from inside the character's
  // own step, so that step has to keep the object alive until it returns. The hook captures held
  // by reference and tests it first, because it may be called again once held is empty.
  c.reset();
  g.playNextFrames = [&] {
    if (held) held->remove();
    held.reset();
  };
  app().advance(1000);
  EXPECT_FALSE(held);
  app().advance(1000);
}

TEST_F(Character, GroupsOrderAndRemoval) {
  auto a = make();
  auto b = make();
  auto group = app().newGroup(app().stage());
  a->changeGroup(group);
  b->changeGroup(group);
  // Later children are in front: toFront moves the drawing to index 1, toBack to index 0.
  EXPECT_EQ(group->child(1), b->drawing());
  a->toFront();
  EXPECT_EQ(group->child(1), a->drawing());
  a->toBack();
  EXPECT_EQ(group->child(0), a->drawing());
  a->resize(2, 3);
  EXPECT_FLOAT_EQ(a->drawing()->xScale, 2);
  EXPECT_FLOAT_EQ(a->drawing()->yScale, 3);
  // Components left out of the color count as 0, apart from alpha, which counts as 1; the old
  // color is not kept.
  a->changeSkeletonColor({.r = 0.5f});
  EXPECT_EQ(a->skeleton->color, (pf::Color{0.5f, 0, 0, 1}));

  a->remove();
  EXPECT_FALSE(a->animationIsPlaying);
  EXPECT_TRUE(a->drawing()->isRemoved());
  EXPECT_EQ(group->numChildren(), 1u);
  EXPECT_FALSE(a->tweenAlive());
  a->playAnimation();  // removed: stays stopped
  EXPECT_FALSE(a->animationIsPlaying);
  app().advance(100);

  // Dropping a playing character ends its step with it.
  std::weak_ptr<SkelvoHelper> gone = b;
  // The group holds the drawing and not the character, so this was the last owner. The running
  // step must not own the character either, or it would not expire here.
  b.reset();
  EXPECT_TRUE(gone.expired());
  app().advance(100);
}

TEST_F(Character, FieldsAreTweenable) {
  auto c = make();
  struct Field {
    const char* name;
    float SkelvoHelper::*member;
  };
  const Field fields[] = {{"x", &SkelvoHelper::x},           {"y", &SkelvoHelper::y},
                          {"alpha", &SkelvoHelper::alpha},   {"scaleX", &SkelvoHelper::scaleX},
                          {"scaleY", &SkelvoHelper::scaleY}, {"rotation", &SkelvoHelper::rotation}};
  for (const auto& f : fields) {
    SCOPED_TRACE(f.name);
    EXPECT_TRUE(c->setNumber(f.name, 0.25));
    EXPECT_FLOAT_EQ((*c).*f.member, 0.25f);
    // 0.25 is exact in a float, so reading it back as a double loses nothing and the two can be
    // compared closely.
    EXPECT_DOUBLE_EQ(*c->getNumber(f.name), 0.25);
  }
  EXPECT_FALSE(c->setNumber("width", 3));
  EXPECT_FALSE(c->getNumber("name"));
}

TEST_F(Character, ABrokenSkeletonFolderIsOneClearError) {
  try {
    // create throws for a folder it cannot load, while load, used below, returns the error as a
    // value.
    SkelvoHelper::create(app(), SkelvoHelper::folder("GFX/SKELVO/nobody"));
    FAIL() << "no error";
  } catch (const game::ResourceFault& e) {
    EXPECT_NE(std::string(e.what()).find("GFX/SKELVO/nobody/skeleton.atlas"), std::string::npos) << e.what();
  }
  // The figure is valid except for one attachment of type mesh, a kind the loader refuses, so the
  // error has to name both the file and the type.
  const std::string mesh =
      variant("meshy", [](auto& j) { j["skins"][0]["attachments"]["head"]["head"]["type"] = "mesh"; });
  auto r = SkelvoHelper::load(app(), SkelvoHelper::folder(mesh));
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().find("GFX/SKELVO/meshy/skeleton.json"), std::string::npos) << r.error();
  EXPECT_NE(r.error().find("mesh"), std::string::npos) << r.error();
}

}  // namespace
