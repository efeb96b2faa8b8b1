#include "platform/scroll/ScrollView.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "tests/harness/Harness.h"

namespace {

using pf::ScrollView;
using pf::TouchPhase;

class ScrollTest : public ::testing::Test {
 protected:
  /// A horizontal strip like the hub's shop: 750 x 200 at y 1000, items every 150 units.
  std::shared_ptr<ScrollView> strip(int items = 10, float rightPadding = 250) {
    pf::ScrollOptions o;
    o.left = 0;
    o.top = 1000;
    o.width = 750;
    o.height = 200;
    o.scrollWidth = 600;
    o.scrollHeight = 800;
    o.rightPadding = rightPadding;
    o.vertical = false;
    auto v = ScrollView::create(h.app(), h.app().stage(), o);
    for (int i = 0; i < items; ++i) {
      auto item = h.app().newRect(v->content(), 75 + 150.f * i, 100, 150, 160);
      item->name = "item" + std::to_string(i + 1);
    }
    return v;
  }
  void touch(TouchPhase p, float x, float y, int64_t id = 1) {
    h.app().input().queueTouch(p, id, x, y);
    h.app().step();
  }
  harness::Harness h;
};

TEST_F(ScrollTest, LimitsFollowTheContentAndThePaddings) {
  auto v = strip(10, 250);  // items reach 1500: more than the given 600
  EXPECT_FLOAT_EQ(v->contentSize().x, 1500);
  EXPECT_FLOAT_EQ(v->contentSize().y, 800);
  const pf::Rect l = v->limits();
  EXPECT_FLOAT_EQ(l.xMax, 0);
  EXPECT_FLOAT_EQ(l.xMin, 750 - 1500 - 250);
  EXPECT_FLOAT_EQ(v->contentPosition().x, 0);

  pf::ScrollOptions o;
  o.width = 750;
  o.height = 767;
  o.scrollHeight = 767;
  o.bottomPadding = 200;
  o.topPadding = 20;
  o.horizontal = false;
  auto list = ScrollView::create(h.app(), h.app().stage(), o);
  EXPECT_FLOAT_EQ(list->contentPosition().y, 20);
  EXPECT_FLOAT_EQ(list->limits().yMin, 767 - 767 - 200.f);
  auto small = ScrollView::create(h.app(), nullptr, {.width = 750, .height = 400, .scrollWidth = 300});
  EXPECT_FLOAT_EQ(small->limits().xMin, small->limits().xMax);  // content that fits does not scroll
}

TEST_F(ScrollTest, TakesOverAButtonsTouchAfterADrag) {
  auto v = strip();
  auto button = std::static_pointer_cast<pf::DisplayObject>(h.find("item2"));
  ASSERT_TRUE(button);
  std::vector<std::string> phases;
  std::weak_ptr<ScrollView> weakView = v;
  button->addTouchListener([&, weakView](pf::TouchEvent& e) {
    phases.push_back(pf::phaseName(e.phase));
    if (e.phase == TouchPhase::Began) h.app().input().setFocus(e.target, e.id);
    // A shop item hands its touch to the strip once it has moved more than 10 sideways.
    if (e.phase == TouchPhase::Moved && std::abs(e.x - e.xStart) > 10)
      if (auto sv = weakView.lock()) sv->takeFocus(e);
    return true;
  });

  touch(TouchPhase::Began, 225, 1100);
  touch(TouchPhase::Moved, 220, 1100);  // 5: still the button's
  EXPECT_FLOAT_EQ(v->contentPosition().x, 0);
  touch(TouchPhase::Moved, 210, 1100);  // 15: handed over
  EXPECT_EQ(phases, (std::vector<std::string>{"began", "moved", "moved", "cancelled"}));
  EXPECT_TRUE(v->isDragging());
  touch(TouchPhase::Moved, 110, 1100);
  touch(TouchPhase::Moved, 60, 1100);
  EXPECT_FLOAT_EQ(v->contentPosition().x, -150);  // with the finger from the hand-over on
  h.advance(150);                                 // held still, then lifted: no momentum
  touch(TouchPhase::Ended, 60, 1100);
  EXPECT_EQ(phases.size(), 4u);  // the button hears nothing more
  EXPECT_FALSE(v->isDragging());

  const float settled = v->contentPosition().x;
  EXPECT_FLOAT_EQ(settled, -150);

  // A child that consumes without the focus is still told it lost the touch.
  auto other = h.find("item5");
  int cancelled = 0;
  other->addTouchListener([&, weakView](pf::TouchEvent& e) {
    cancelled += e.phase == TouchPhase::Cancelled;
    if (e.phase == TouchPhase::Moved)
      if (auto sv = weakView.lock()) sv->takeFocus(e);
    return true;
  });
  const pf::Rect b = other->contentBounds();
  touch(TouchPhase::Began, (b.xMin + b.xMax) / 2, 1100, 2);
  touch(TouchPhase::Moved, (b.xMin + b.xMax) / 2 - 30, 1100, 2);
  touch(TouchPhase::Moved, (b.xMin + b.xMax) / 2 - 80, 1100, 2);
  EXPECT_EQ(cancelled, 1);
  EXPECT_FLOAT_EQ(v->contentPosition().x, settled - 50);
  touch(TouchPhase::Ended, (b.xMin + b.xMax) / 2 - 80, 1100, 2);
  EXPECT_EQ(cancelled, 1);
}

TEST_F(ScrollTest, MomentumCarriesOnAndStopsAtTheEnds) {
  auto v = strip();
  const float farEnd = v->limits().xMin;  // -1000

  // A gentle flick: carries on after the release, slows, stops inside the range.
  h.drag(600, 1100, 500, 1100, 200);  // 500 units/s
  const float released = v->contentPosition().x;
  EXPECT_NEAR(released, -100, 10);  // the first frame of momentum is in the release's step
  EXPECT_LT(v->velocity().x, -400);
  h.advance(100);
  EXPECT_LT(v->contentPosition().x, released - 20);  // still moving
  h.advance(5000);
  EXPECT_FALSE(v->isMoving());
  const float rest = v->contentPosition().x;
  EXPECT_GT(rest, farEnd);
  EXPECT_LT(rest, released - 100);

  // A hard flick stops dead at the far end, not past it.
  h.drag(700, 1100, 100, 1100, 100);  // 6000 units/s
  h.advance(300);
  EXPECT_FLOAT_EQ(v->contentPosition().x, farEnd);
  EXPECT_FALSE(v->isMoving());
  h.advance(2000);
  EXPECT_FLOAT_EQ(v->contentPosition().x, farEnd);

  // And back to the start.
  h.drag(100, 1100, 700, 1100, 100);
  h.advance(3000);
  EXPECT_FLOAT_EQ(v->contentPosition().x, 0);

  // A finger that stops before it lifts leaves the content where it is.
  touch(TouchPhase::Began, 500, 1100);
  touch(TouchPhase::Moved, 400, 1100);
  h.advance(300);
  touch(TouchPhase::Ended, 400, 1100);
  h.advance(500);
  EXPECT_FLOAT_EQ(v->contentPosition().x, -100);

  // The vertical axis is off: an up-and-down drag moves nothing that way.
  h.drag(400, 1150, 400, 1010, 100);
  h.advance(1000);
  EXPECT_FLOAT_EQ(v->contentPosition().y, 0);
}

TEST_F(ScrollTest, ScrollsToAnEndOverATime) {
  auto v = strip();
  v->setContentPosition({-600, 0});
  int done = 0;
  v->scrollTo(ScrollView::End::Left, 500, [&] { ++done; });
  h.advance(250);
  EXPECT_GT(v->contentPosition().x, -600);
  EXPECT_LT(v->contentPosition().x, 0);
  EXPECT_EQ(done, 0);
  h.advance(260);
  EXPECT_FLOAT_EQ(v->contentPosition().x, 0);
  EXPECT_EQ(done, 1);
  h.advance(500);
  EXPECT_EQ(done, 1);

  v->scrollTo(ScrollView::End::Right, 0);
  EXPECT_FLOAT_EQ(v->contentPosition().x, v->limits().xMin);

  // A touch during the move stops it, without the completion.
  v->scrollTo(ScrollView::End::Left, 500, [&] { ++done; });
  h.advance(100);
  touch(TouchPhase::Began, 300, 1100);
  const float held = v->contentPosition().x;
  h.advance(600);
  EXPECT_FLOAT_EQ(v->contentPosition().x, held);
  EXPECT_EQ(done, 1);
  touch(TouchPhase::Ended, 300, 1100);
}

TEST_F(ScrollTest, ContentOutsideTheWindowIsNeitherDrawnNorTouched) {
  auto v = strip(10, 0);
  auto red = h.app().newRect(v->content(), 375, -100, 750, 200);  // wholly above the window
  red->setFillColor({1, 0, 0, 1});
  auto blue = h.app().newRect(v->content(), 375, 100, 750, 400);  // overflows above and below
  blue->setFillColor({0, 0, 1, 1});
  int touchedOutside = 0;
  blue->addTouchListener([&](pf::TouchEvent& e) {
    touchedOutside += e.phase == TouchPhase::Began && (e.y < 1000 || e.y > 1200);
    return true;
  });
  h.tapAt(375, 950);   // above the window, over blue's overflow
  h.tapAt(375, 1250);  // below it
  EXPECT_EQ(touchedOutside, 0);

  harness::TempDir dir("scroll-shot");
  const auto png = dir.path() / "clip.png";
  h.app().background = {1, 1, 1, 1};
  ASSERT_TRUE(h.screenshot(png));
  SDL_Surface* raw = IMG_Load(png.string().c_str());
  ASSERT_NE(raw, nullptr);
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  auto pixel = [&](int px, int py) { return static_cast<Uint32*>(s->pixels)[py * (s->pitch / 4) + px] & 0xFFFFFF; };
  EXPECT_EQ(pixel(375, 1100), 0x0000FFu);  // inside: blue
  EXPECT_EQ(pixel(375, 950), 0xFFFFFFu);   // above the window: nothing drawn
  EXPECT_EQ(pixel(375, 1250), 0xFFFFFFu);  // below it
  SDL_FreeSurface(s);
}

TEST_F(ScrollTest, ARemovedViewStopsAndIsFreed) {
  auto v = strip();
  std::weak_ptr<ScrollView> weak = v;
  int done = 0;
  v->scrollTo(ScrollView::End::Right, 300, [&] { ++done; });
  v->removeSelf();
  v.reset();
  h.advance(500);
  EXPECT_TRUE(weak.expired());  // its own listeners do not keep it alive
  EXPECT_EQ(done, 0);
}

}  // namespace
