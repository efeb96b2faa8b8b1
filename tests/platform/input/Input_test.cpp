/*
 * Feeds touches and keys into a harness-built app and checks which listeners hear them, in what
 * order and on which step. The listeners write to a log or counter; a test queues input or taps,
 * lets the app step so the input is delivered, and then compares the record with what it expects.
 * The touch tests go from hit testing through propagation to focus, which ties a touch id to one
 * object, and the last test covers keys. Each test builds its own resources and harness.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/App.h"
#include "tests/harness/ResourceFixture.h"

namespace {

using pf::TouchEvent;
using pf::TouchPhase;

// Records the phases an object hears; consumes when asked.
struct Ear {
  // One log shared by all objects attached to this Ear, so it also shows the order between them.
  std::vector<std::string> heard;
  // Read at each event, so a test can change it after attaching.
  bool consume = true;
  void attach(const pf::DisplayPtr& o, const std::string& tag) {
    // The listener keeps a pointer to this Ear, so the Ear must stay in place for as long as
    // touches can arrive; the tag is copied.
    o->addTouchListener([this, tag](TouchEvent& e) {
      heard.push_back(tag + ":" + pf::phaseName(e.phase));
      return consume;
    });
  }
};

// One row of the table: groupAlpha belongs to the parent group, the other settings to the rect
// itself, and reached says whether the rect's listener should hear anything.
struct HitCase {
  const char* name;
  float alpha;
  bool visible;
  bool hitTestable;
  float groupAlpha;
  bool reached;
};

class HitRules : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitRules, WhoTakesATouch) {
  const auto& c = GetParam();
  fixture::Resources res;
  harness::Harness h(fixture::options(res));
  auto g = h.app().newGroup(h.app().stage());
  g->alpha = c.groupAlpha;
  auto r = h.app().newRect(g, 100, 100, 50, 50);
  r->alpha = c.alpha;
  r->isVisible = c.visible;
  r->isHitTestable = c.hitTestable;
  Ear ear;
  ear.attach(r, "r");
  h.tapAt(100, 100);
  EXPECT_EQ(!ear.heard.empty(), c.reached);
}

// Being hit-testable makes up for the rect's own zero alpha or invisibility, but not for a parent
// group with zero alpha: the last row sets it and still expects silence.
INSTANTIATE_TEST_SUITE_P(Input, HitRules,
                         ::testing::Values(HitCase{"shown", 1, true, false, 1, true},
                                           HitCase{"transparent", 0, true, false, 1, false},
                                           HitCase{"transparent_hittestable", 0, true, true, 1, true},
                                           HitCase{"hidden", 1, false, false, 1, false},
                                           HitCase{"hidden_hittestable", 1, false, true, 1, true},
                                           HitCase{"in_transparent_group", 1, true, false, 0, false},
                                           HitCase{"hittestable_in_transparent_group", 1, true, true, 0, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Input, FrontToBackUntilConsumed) {
  fixture::Resources res;
  harness::Harness h(fixture::options(res));
  auto back = h.app().newRect(h.app().stage(), 100, 100, 100, 100);
  // Added to the stage after back, so the group and its child lie in front of it.
  auto g = h.app().newGroup(h.app().stage());
  auto front = h.app().newRect(g, 100, 100, 50, 50);
  Ear ear;
  ear.consume = false;
  ear.attach(back, "back");
  ear.attach(front, "front");
  ear.attach(g, "group");
  h.tapAt(100, 100);
  // The front object, then its group (a group hears touches on its children), then the one behind.
  EXPECT_EQ(ear.heard, (std::vector<std::string>{"front:began", "group:began", "back:began", "front:ended",
                                                 "group:ended", "back:ended"}));
  ear.heard.clear();
  ear.consume = true;
  h.tapAt(100, 100);
  // Consuming at the front object stops both phases there: neither its group nor the rect behind
  // hears them.
  EXPECT_EQ(ear.heard, (std::vector<std::string>{"front:began", "front:ended"}));
}

TEST(Input, FocusFollowsTheFingerAndLosingItCancels) {
  fixture::Resources res;
  harness::Harness h(fixture::options(res));
  auto a = h.app().newRect(h.app().stage(), 100, 100, 50, 50);
  auto b = h.app().newRect(h.app().stage(), 400, 400, 50, 50);
  Ear ear;
  // Lets the listener hand setFocus a shared pointer without owning the object it is attached to.
  std::weak_ptr<pf::DisplayObject> wa = a;
  auto& input = h.app().input();
  a->addTouchListener([&](TouchEvent& e) {
    ear.heard.push_back(std::string("a:") + pf::phaseName(e.phase));
    // Focus is taken per touch id, so it binds only the touch that began here.
    if (e.phase == TouchPhase::Began) input.setFocus(wa.lock(), e.id);
    return true;
  });
  ear.attach(b, "b");
  input.queueTouch(TouchPhase::Began, 7, 100, 100);
  h.app().step();
  input.queueTouch(TouchPhase::Moved, 7, 400, 400);  // over b, but a holds the focus
  h.app().step();
  EXPECT_EQ(ear.heard, (std::vector<std::string>{"a:began", "a:moved"}));
  // b takes the focus: a hears "cancelled", b gets the rest.
  input.setFocus(b, 7);
  // The log must show the cancel before b's event, so the old holder learns of its loss first.
  input.queueTouch(TouchPhase::Ended, 7, 400, 400);
  h.app().step();
  EXPECT_EQ(ear.heard, (std::vector<std::string>{"a:began", "a:moved", "a:cancelled", "b:ended"}));
  // The touch is over: the focus is gone with it.
  EXPECT_EQ(input.focusOf(7), nullptr);
  // Letting go of the focus sends nothing.
  input.queueTouch(TouchPhase::Began, 8, 100, 100);
  // This touch begins on a, whose listener takes the focus for id 8 as well.
  h.app().step();
  input.setFocus(nullptr, 8);
  // Had the release sent a cancel, the last entry would be "a:cancelled".
  EXPECT_EQ(ear.heard.back(), "a:began");
}

TEST(Input, AFocusedObjectRemovedMidTouchEndsItQuietly) {
  fixture::Resources res;
  harness::Harness h(fixture::options(res));
  auto a = h.app().newRect(h.app().stage(), 100, 100, 50, 50);
  // Made without a parent and then inserted at index 0, which puts it behind a at the same spot.
  auto under = h.app().newRect(nullptr, 100, 100, 50, 50);
  h.app().stage()->insert(0, under);
  Ear ear;
  ear.attach(under, "under");
  int heard = 0;
  a->addTouchListener([&](TouchEvent& e) {
    ++heard;
    h.app().input().setFocus(e.target, e.id);
    return true;
  });
  h.app().input().queueTouch(TouchPhase::Began, 3, 100, 100);
  h.app().step();
  // Removed between the two phases, while it still holds the focus of touch 3.
  a->removeSelf();
  h.app().input().queueTouch(TouchPhase::Ended, 3, 100, 100);
  h.app().step();
  EXPECT_EQ(heard, 1);
  // With a gone, under is what lies at that point, yet it must not get the end of a touch whose
  // beginning it never heard.
  EXPECT_TRUE(ear.heard.empty());
}

TEST(Input, PressAndReleaseInOneStepArriveInTwo) {
  fixture::Resources res;
  harness::Harness h(fixture::options(res));
  auto a = h.app().newRect(h.app().stage(), 100, 100, 50, 50);
  std::vector<int64_t> frames;
  a->addTouchListener([&](TouchEvent&) {
    frames.push_back(h.app().frame());
    return true;
  });
  // Both phases are queued before any step, so the input has to hold the release back for the
  // second one.
  h.app().input().queueTouch(TouchPhase::Began, 1, 100, 100);
  h.app().input().queueTouch(TouchPhase::Ended, 1, 100, 100);
  h.app().step();
  h.app().step();
  // Stops the test here if a phase is missing, since the next line indexes both entries.
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1], frames[0] + 1);
}

TEST(Input, KeysGoToTheNewestListenerFirst) {
  fixture::Resources res;
  harness::Harness h(fixture::options(res));
  std::vector<std::string> heard;
  h.app().input().addKeyListener([&](const pf::KeyEvent& k) {
    heard.push_back("old:" + k.keyName);
    return false;
  });
  // Takes only "back"; the returned token is what removes this listener later.
  const int t = h.app().input().addKeyListener([&](const pf::KeyEvent& k) {
    heard.push_back("new:" + k.keyName);
    return k.keyName == "back";
  });
  // Accounts for the first two log entries: the newer listener consumes both events, so the older
  // one hears neither.
  h.press("back");
  h.app().input().removeKeyListener(t);
  // With the newer listener removed, the same key now gets through to the older one.
  h.app().input().queueKey({"back", true});
  h.app().step();
  EXPECT_EQ(heard, (std::vector<std::string>{"new:back", "new:back", "old:back"}));
}

}  // namespace
