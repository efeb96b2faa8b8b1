/*
 * Moves a content group under a clipped window by finger, by coasting after a release, or by a
 * timed scroll. Touches go through onTouch(), which places the content itself and on release
 * leaves a speed in velocity_. The per-frame step frame() then plays a timed scroll if anim_ is
 * set, stays out of the way while dragId_ is set, and otherwise coasts. Every mover stays within
 * limits(), and starting a drag or a scroll clears the motion before it.
 */
#include "platform/scroll/ScrollView.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Renderer.h"
#include "platform/tween/Tween.h"

namespace pf {

namespace {
constexpr int64_t kVelocityWindowMs = 100;  // release speed: the finger's last 100 ms
constexpr float kStopSpeed = 6.f;           // units per second; slower is still
constexpr float kFrameSeconds = 1.f / 60.f;
}  // namespace

// start() needs a shared pointer to the view itself, which a constructor cannot give yet, so setup
// runs here once make_shared has returned.
std::shared_ptr<ScrollView> ScrollView::create(App& app, const GroupPtr& parent, const ScrollOptions& options) {
  auto view = std::make_shared<ScrollView>(app, options);
  view->start();
  if (parent) parent->insert(view);
  return view;
}

ScrollView::ScrollView(App& app, const ScrollOptions& options) : app_(app), opts_(options) {
  // Above 1 the speed would grow each frame. At exactly 1 a released view coasts undiminished
  // until it meets an end.
  opts_.friction = std::clamp(opts_.friction, 0.f, 1.f);
}

void ScrollView::start() {
  x = opts_.left;
  y = opts_.top;
  // Touches on the view's empty area land here and reach the view's own listener.
  hitArea_ = app_.newRect(self<Group>(), opts_.width / 2, opts_.height / 2, opts_.width, opts_.height);
  hitArea_->name = "scrollArea";
  hitArea_->isVisible = false;
  hitArea_->isHitTestable = true;
  content_ = app_.newGroup(self<Group>());
  content_->name = "scrollContent";
  content_->x = opts_.leftPadding;
  content_->y = opts_.topPadding;

  // The view holds both callbacks, so capturing a strong pointer in them would keep the view alive
  // for good.
  std::weak_ptr<ScrollView> weak = self<ScrollView>();
  addTouchListener([weak](TouchEvent& e) {
    auto v = weak.lock();
    return v ? v->onTouch(e) : false;
  });
  frame_ = app_.onFrame([weak] {
    if (auto v = weak.lock()) v->frame();
  });
}

void ScrollView::onRemoved() {
  Group::onRemoved();
  frame_.reset();
  anim_.reset();
  dragId_.reset();
}

Vec2 ScrollView::contentSize() const {
  // The extent is measured from the content's origin to its far edge, so anything placed left of
  // or above the origin adds nothing to the size.
  const Rect held = content_->childrenBounds();
  const float w = held.empty() ? 0 : held.xMax, h = held.empty() ? 0 : held.yMax;
  return {std::max(opts_.scrollWidth, w), std::max(opts_.scrollHeight, h)};
}

Rect ScrollView::limits() const {
  const Vec2 size = contentSize();
  const float maxX = opts_.leftPadding, maxY = opts_.topPadding;
  // With width 300, content 1000, left padding 10 and right padding 20, x runs from -720 to 10.
  // Content of 200 would give 80, and min() pulls that back to 10: the range is one point, and the
  // low bound never passes the high one, as std::clamp requires.
  const float minX = std::min(maxX, opts_.width - size.x - opts_.rightPadding);
  const float minY = std::min(maxY, opts_.height - size.y - opts_.bottomPadding);
  return {minX, minY, maxX, maxY};
}

Vec2 ScrollView::clamp(Vec2 p) const {
  const Rect l = limits();
  const Vec2 now = contentPosition();
  return {opts_.horizontal ? std::clamp(p.x, l.xMin, l.xMax) : now.x,
          opts_.vertical ? std::clamp(p.y, l.yMin, l.yMax) : now.y};
}

void ScrollView::setContentPosition(Vec2 p) {
  anim_.reset();
  velocity_ = {0, 0};
  const Rect l = limits();
  content_->x = std::clamp(p.x, l.xMin, l.xMax);
  content_->y = std::clamp(p.y, l.yMin, l.yMax);
}

void ScrollView::scrollTo(End end, int timeMs, std::function<void()> onComplete) {
  const Rect l = limits();
  Vec2 to = contentPosition();
  switch (end) {
    case End::Top:
      to.y = l.yMax;
      break;
    case End::Bottom:
      to.y = l.yMin;
      break;
    case End::Left:
      to.x = l.xMax;
      break;
    case End::Right:
      to.x = l.xMin;
      break;
  }
  scrollToPosition(to, timeMs, std::move(onComplete));
}

void ScrollView::scrollToPosition(Vec2 p, int timeMs, std::function<void()> onComplete) {
  velocity_ = {0, 0};
  const Rect l = limits();
  const Vec2 to{std::clamp(p.x, l.xMin, l.xMax), std::clamp(p.y, l.yMin, l.yMax)};
  // Replaces a scroll still under way, starting from where the content stands now; the earlier
  // onComplete is dropped without running.
  anim_ = Animation{contentPosition(), to, app_.nowMs(), std::max(0, timeMs), std::move(onComplete)};
  // Here onComplete runs before this call returns.
  if (timeMs <= 0) frame();  // at once
}

void ScrollView::takeFocus(const TouchEvent& e) {
  const auto me = self<DisplayObject>();
  // Read before beginDrag() moves the focus, so that a child which held it is not sent a second
  // "cancelled" below.
  const auto holder = app_.input().focusOf(e.id);
  beginDrag(e);  // takes the focus: a holder other than the view gets "cancelled"
  if (e.target && e.target != holder && e.target != me) {
    // The child consumed its touch without holding the focus: it still hears the end.
    TouchEvent c = e;
    c.phase = TouchPhase::Cancelled;
    c.target = e.target;
    e.target->dispatchTouch(c);
  }
}

void ScrollView::beginDrag(const TouchEvent& e) {
  anim_.reset();  // a new touch stops a scrollTo, without its completion
  velocity_ = {0, 0};
  dragId_ = e.id;
  dragStartTouch_ = contentToLocal({e.x, e.y});
  dragStartContent_ = contentPosition();
  samples_.assign(1, {app_.nowMs(), dragStartTouch_});
  app_.input().setFocus(self<DisplayObject>(), e.id);
}

bool ScrollView::onTouch(TouchEvent& e) {
  if (e.phase == TouchPhase::Began) {
    // A second finger is consumed but does not disturb the drag of the first.
    if (!dragId_) beginDrag(e);
    return true;
  }
  if (!dragId_ || *dragId_ != e.id) return false;
  const Vec2 p = contentToLocal({e.x, e.y});
  const int64_t now = app_.nowMs();
  if (e.phase == TouchPhase::Moved || e.phase == TouchPhase::Ended) {
    // Measured from the start of the drag, not from the last move: a finger that goes 30 past an
    // end must come back those 30 before the content follows.
    const Vec2 to =
        clamp({dragStartContent_.x + (p.x - dragStartTouch_.x), dragStartContent_.y + (p.y - dragStartTouch_.y)});
    content_->x = to.x;
    content_->y = to.y;
    samples_.push_back({now, p});
    // If the finger rested over 100 ms before lifting, only the release sample is left, and the
    // view stays still. Otherwise 40 units over 80 ms give 500 units per second.
    std::erase_if(samples_, [&](const Sample& s) { return now - s.ms > kVelocityWindowMs; });
  }
  if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) {
    dragId_.reset();
    velocity_ = {0, 0};
    if (e.phase == TouchPhase::Ended && samples_.size() >= 2) {
      // The finger's speed over its last moments; a finger that stopped gives none.
      const Sample& a = samples_.front();
      const Sample& b = samples_.back();
      const float seconds = float(b.ms - a.ms) / 1000.f;
      if (seconds > 0) {
        velocity_ = {opts_.horizontal ? (b.p.x - a.p.x) / seconds : 0.f,
                     opts_.vertical ? (b.p.y - a.p.y) / seconds : 0.f};
      }
    }
    samples_.clear();
  }
  return true;
}

void ScrollView::frame() {
  if (anim_) {
    const double t = anim_->timeMs > 0 ? double(app_.nowMs() - anim_->startMs) / anim_->timeMs : 1.0;
    const float k = static_cast<float>(ease(Easing::OutQuad, std::clamp(t, 0.0, 1.0)));
    content_->x = anim_->from.x + (anim_->to.x - anim_->from.x) * k;
    content_->y = anim_->from.y + (anim_->to.y - anim_->from.y) * k;
    if (t >= 1) {
      // Moved out and anim_ cleared first, so the callback may start another scroll without having
      // it wiped on return.
      auto done = std::move(anim_->onComplete);
      anim_.reset();
      if (done) done();
    }
    return;
  }
  if (dragId_) return;
  const Rect l = limits();
  Vec2 p = contentPosition();
  // Each call advances a fixed sixtieth of a second, whatever time really passed: 500 units per
  // second moves 8.33 units, and friction 0.972 leaves 486 for the next frame.
  p.x += velocity_.x * kFrameSeconds;
  p.y += velocity_.y * kFrameSeconds;
  // Stop dead at an end; content that shrank comes back within the ends.
  if (p.x <= l.xMin || p.x >= l.xMax) velocity_.x = 0;
  if (p.y <= l.yMin || p.y >= l.yMax) velocity_.y = 0;
  content_->x = std::clamp(p.x, l.xMin, l.xMax);
  content_->y = std::clamp(p.y, l.yMin, l.yMax);
  velocity_.x *= opts_.friction;
  velocity_.y *= opts_.friction;
  // Friction alone only approaches zero; this cutoff lets isMoving() turn false.
  if (std::hypot(velocity_.x, velocity_.y) < kStopSpeed) velocity_ = {0, 0};
}

bool ScrollView::passesTouchesAt(Vec2 contentPoint) const {
  const Vec2 p = contentToLocal(contentPoint);
  return p.x >= 0 && p.y >= 0 && p.x <= opts_.width && p.y <= opts_.height;
}

void ScrollView::draw(RenderContext& rc, const Affine& world, float a) const {
  SDL_Renderer* r = rc.renderer().sdl();
  const Affine m = rc.toOutput() * world;
  const Vec2 corners[4] = {m.apply({0, 0}), m.apply({opts_.width, 0}), m.apply({opts_.width, opts_.height}),
                           m.apply({0, opts_.height})};
  float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
  // A rotated view is clipped to the upright box around its four corners, as the clip is a plain
  // rectangle.
  for (const Vec2& c : corners) {
    x0 = std::min(x0, c.x), y0 = std::min(y0, c.y);
    x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
  }
  SDL_Rect clip{int(std::lround(x0)), int(std::lround(y0)), 0, 0};
  // Taken from the rounded edges, not from a rounded width: 10.4 to 20.6 gives 10 to 21, so 11
  // pixels.
  clip.w = int(std::lround(x1)) - clip.x;
  clip.h = int(std::lround(y1)) - clip.y;
  // Inside another clip (a view in a view), draw only where both allow.
  const bool outer = SDL_RenderIsClipEnabled(r) == SDL_TRUE;
  SDL_Rect before{};
  if (outer) {
    SDL_RenderGetClipRect(r, &before);
    SDL_Rect both;
    if (!SDL_IntersectRect(&clip, &before, &both)) return;
    clip = both;
  }
  if (clip.w <= 0 || clip.h <= 0) return;
  SDL_RenderSetClipRect(r, &clip);
  Group::draw(rc, world, a);
  // Puts back the enclosing clip for whatever is drawn next; null turns clipping off. The early
  // returns above come before the clip is changed, so they have nothing to restore.
  SDL_RenderSetClipRect(r, outer ? &before : nullptr);
}

}  // namespace pf
