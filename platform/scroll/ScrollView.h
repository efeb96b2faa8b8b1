#pragma once
// Scroll views, horizontal and vertical: a clipped window onto a larger content group.
//
// The view is a group whose origin is its top-left corner (x = left, y = top) and whose box
// is width by height; it draws no background. Objects go into content(); the content moves
// under the window and is drawn and touched only inside it.
//
// Content position: where content()'s origin stands in the view. At the start it is
// (leftPadding, topPadding); scrolled to the far end the content's right (bottom) edge stands
// rightPadding (bottomPadding) inside the view's right (bottom) edge. The content's size is
// the larger of the given scroll size and the extent of what it holds. Content that fits
// does not scroll. An axis that is off never moves.
//
// A touch that reaches the view (on its empty area, or passed on by a child that does not
// consume it) drags the content with the finger; on release the content keeps the
// finger's speed and slows by `friction` every frame; it stops dead at either end. A child
// that consumes its touches hands one over with takeFocus(event): the child gets
// "cancelled" and the view scrolls with the finger from there. scrollTo moves to an end over
// a time. All of it runs on the per-frame pass in game time.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/app/App.h"
#include "platform/display/DisplayObject.h"
#include "platform/input/Input.h"

namespace pf {

struct ScrollOptions {
  float left = 0, top = 0;                  ///< The view's top-left corner in its parent.
  float width = 0, height = 0;              ///< The window.
  float scrollWidth = 0, scrollHeight = 0;  ///< Content size at the least.
  float leftPadding = 0, rightPadding = 0, topPadding = 0, bottomPadding = 0;
  bool horizontal = true;  ///< Scrolls sideways.
  bool vertical = true;    ///< Scrolls up and down.
  /// Speed kept from one frame to the next after a release (0..1).
  float friction = 0.972f;
};

class ScrollView : public Group {
 public:
  enum class End { Top, Bottom, Left, Right };

  /// A new view in `parent` (which may be null).
  static std::shared_ptr<ScrollView> create(App& app, const GroupPtr& parent, const ScrollOptions& options);
  ScrollView(App& app, const ScrollOptions& options);  // use create()

  const GroupPtr& content() const { return content_; }
  const ScrollOptions& options() const { return opts_; }

  /// Where content()'s origin stands in the view.
  Vec2 contentPosition() const { return {content_->x, content_->y}; }
  /// Moves the content there at once (kept within the ends); stops any motion.
  void setContentPosition(Vec2 p);
  /// Moves the content to one end over `timeMs` (ease out); `onComplete` runs when it is
  /// there. A new touch on the view stops the move, without its completion.
  void scrollTo(End end, int timeMs, std::function<void()> onComplete = {});
  void scrollToPosition(Vec2 p, int timeMs, std::function<void()> onComplete = {});

  /// Hands a touch that a child holds over to the view; the child gets "cancelled".
  void takeFocus(const TouchEvent& e);

  /// The content's size used for the ends (see the file comment).
  Vec2 contentSize() const;
  /// The range of content positions: min is the far end, max the start.
  Rect limits() const;
  /// Speed of the content after a release, in units per second (zero when still).
  Vec2 velocity() const { return velocity_; }
  bool isDragging() const { return dragId_.has_value(); }
  bool isMoving() const { return velocity_.x != 0 || velocity_.y != 0 || anim_.has_value(); }

  // Group
  float width() const override { return opts_.width; }
  float height() const override { return opts_.height; }
  Rect localBounds() const override { return {0, 0, opts_.width, opts_.height}; }
  bool passesTouchesAt(Vec2 contentPoint) const override;
  void draw(RenderContext& rc, const Affine& world, float a) const override;
  /// Never: it draws only inside its window.
  void addCover(const RenderContext&, const Affine&, float, OutputCover&) const override {}

 protected:
  void onRemoved() override;

 private:
  struct Sample {
    int64_t ms;
    Vec2 p;
  };
  struct Animation {
    Vec2 from, to;
    int64_t startMs;
    int timeMs;
    std::function<void()> onComplete;
  };
  void start();
  bool onTouch(TouchEvent& e);
  void beginDrag(const TouchEvent& e);
  void frame();
  Vec2 clamp(Vec2 p) const;

  App& app_;
  ScrollOptions opts_;
  GroupPtr content_;
  std::shared_ptr<RectShape> hitArea_;
  Subscription frame_;

  std::optional<int64_t> dragId_;
  Vec2 dragStartTouch_, dragStartContent_;
  std::vector<Sample> samples_;
  Vec2 velocity_{0, 0};
  std::optional<Animation> anim_;
};

}  // namespace pf
