#pragma once
// The display tree: groups, images, texts, rectangles, polygons and lines.
//
// Ownership: a group owns its children (shared_ptr); a child knows its parent weakly.
// removeSelf() detaches an object for good: it drops its children, textures and touch
// listeners and its tweens end; the C++ object stays valid while anyone holds it, and
// moving or drawing it afterwards does nothing visible.
//
// Coordinates are content units (750 x 1334), y down, rotation in degrees clockwise.
// An object with a size (image, text, rectangle) spans [-anchorX*w, (1-anchorX)*w] around
// its x; polygons and lines use their points as given; a group has no anchor unless
// anchorChildren is set, in which case its content box is anchored like an image.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/geom/Affine.h"
#include "platform/geom/Color.h"
#include "platform/geom/Rect.h"
#include "platform/render/FillEffect.h"
#include "platform/text/TextAlign.h"
#include "platform/tween/Tweenable.h"

namespace pf {

class Group;
class OutputCover;
class RenderContext;
struct TouchEvent;
class Texture;

/// A touch listener returns true when it consumes the event.
using TouchListener = std::function<bool(TouchEvent&)>;

class DisplayObject : public Tweenable {
 public:
  enum class Kind { Group, Image, Text, Rect, Polygon, Line, Custom };

  explicit DisplayObject(Kind kind) : kind_(kind) {}
  ~DisplayObject() override;
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  Kind kind() const { return kind_; }

  // --- Fields (public, like the records scenes and tweens change freely) ---
  float x = 0, y = 0;
  float anchorX = 0.5f, anchorY = 0.5f;
  float xScale = 1, yScale = 1;  ///< Negative mirrors.
  float rotation = 0;            ///< Degrees clockwise.
  float alpha = 1;
  bool isVisible = true;
  bool isHitTestable = false;  ///< Takes touches even when hidden or at alpha 0.
  std::string name;
  std::string type;  ///< The map object's type ("button", "text", ...), empty for others.

  /// Size in local units before scaling. Images, texts and rectangles have one; a group
  /// reports its content size; polygons and lines their points' box.
  virtual float width() const;
  virtual float height() const;
  virtual void setWidth(float w);
  virtual void setHeight(float h);

  // --- Custom properties ---
  /// Sets a custom property. A name that is a display field (x, y, alpha, rotation, xScale,
  /// yScale, anchorX, anchorY, width, height, isVisible, isHitTestable, name) sets that field
  /// instead and is not stored.
  void setProperty(const std::string& key, const nlohmann::json& value);
  /// The stored custom property, or nullptr.
  const nlohmann::json* property(std::string_view key) const;
  bool hasProperty(std::string_view key) const { return property(key) != nullptr; }
  /// Convenience readers with a default for absent or mistyped values.
  std::string stringProperty(std::string_view key, std::string_view def = {}) const;
  double numberProperty(std::string_view key, double def = 0) const;
  const std::map<std::string, nlohmann::json, std::less<>>& properties() const { return props_; }

  // --- Tree ---
  std::shared_ptr<Group> parent() const { return parent_.lock(); }
  /// Detaches the object for good (see the file comment). Safe to call twice.
  void removeSelf();
  bool isRemoved() const { return removed_; }
  /// Moves to the front (last drawn) or back of its parent.
  void toFront();
  void toBack();

  // --- Transforms ---
  /// Local transform: translate(x, y) * rotate * scale * anchor offset.
  Affine localTransform() const;
  /// Transform to content coordinates through every ancestor; the root's parent is the content area.
  Affine contentTransform() const;
  /// Box in local units before the transform (for anchored objects: around the anchor).
  virtual Rect localBounds() const;
  /// Axis-aligned box of the object in content coordinates.
  Rect contentBounds() const;
  /// Content point to this object's local coordinates.
  Vec2 contentToLocal(Vec2 p) const;
  Vec2 localToContent(Vec2 p) const;

  // --- Fill and stroke (shapes) ---
  void setFillColor(Color c) { fill_ = c; }
  void setStrokeColor(Color c) { stroke_ = c; }
  void setStrokeWidth(float w) { strokeWidth_ = w; }
  Color fillColor() const { return fill_; }
  Color strokeColor() const { return stroke_; }
  float strokeWidth() const { return strokeWidth_; }
  /// Image fill effects (saturation, horizontal blur).
  FillEffect effect;

  // --- Touch ---
  /// Adds a touch listener (not empty); listeners of one object run in the order added.
  void addTouchListener(TouchListener fn);
  bool hasTouchListeners() const { return !touchListeners_.empty(); }
  /// Runs the listeners on a copy of the list; true when one consumed the event.
  bool dispatchTouch(TouchEvent& e);

  /// Whether touches may reach this object (and, for a group, its children):
  /// visible and not fully transparent, or hit-testable.
  bool takesTouches() const { return !removed_ && ((isVisible && alpha > 0) || isHitTestable); }
  /// Whether the object's own shape covers the content point (groups: false).
  virtual bool hitTest(Vec2 contentPoint) const;

  // --- Tweenable ---
  std::optional<double> getNumber(std::string_view field) const override;
  bool setNumber(std::string_view field, double v) override;
  bool tweenAlive() const override { return !removed_; }

  // --- Drawing (called by the renderer) ---
  virtual void draw(RenderContext& rc, const Affine& world, float alpha) const;
  /// Adds to `cover` the output pixels that draw() with these arguments paints opaquely, so
  /// that a group skips drawing what they hide.
  virtual void addCover(const RenderContext&, const Affine&, float, OutputCover&) const {}
  /// Makes ahead what a first draw() with this transform would make (a text's raster), so that
  /// the frame that first shows the object does not (what is hidden beneath a picture about to
  /// fade is drawn whole in that frame).
  virtual void prepare(RenderContext&, const Affine&) const {}
  /// Whether draw() with these arguments would wait for a picture still being decoded or
  /// uploaded (Texture::loading): one it would draw on the output, not hidden under what is
  /// drawn in front of it. Asked outside a draw, so that what is about to show can be put off
  /// until its pictures are there; it waits for nothing itself.
  virtual bool waitsForPictures(RenderContext&, const Affine&, float) const { return false; }

  /// shared_ptr to this object as T (the object must be owned by a shared_ptr).
  template <class T = DisplayObject>
  std::shared_ptr<T> self() {
    return std::static_pointer_cast<T>(shared_from_this());
  }

 protected:
  /// Frees what the object holds (textures, children) when it is removed.
  virtual void onRemoved() {}

  Color fill_{1, 1, 1, 1};
  Color stroke_{0, 0, 0, 0};
  float strokeWidth_ = 0;

 private:
  friend class Group;
  /// Moves this object to the front (last drawn) or the back of its parent's children.
  void restack(bool front);
  Kind kind_;
  std::weak_ptr<Group> parent_;
  bool removed_ = false;
  std::map<std::string, nlohmann::json, std::less<>> props_;
  std::vector<TouchListener> touchListeners_;
};

using DisplayPtr = std::shared_ptr<DisplayObject>;

class Group : public DisplayObject {
 public:
  Group() : DisplayObject(Kind::Group) {}

  /// When true, the group's content box is anchored by anchorX/anchorY like an image,
  /// so x, y place that anchor point (the stage maps are anchored at their centre).
  bool anchorChildren = false;

  /// Appends (front) or inserts at `index` (0 = back); takes the child out of its old parent.
  void insert(const DisplayPtr& child);
  void insert(size_t index, const DisplayPtr& child);
  /// Detaches a child without removing it (it can be inserted elsewhere).
  void detach(const DisplayObject* child);
  size_t numChildren() const { return children_.size(); }
  const DisplayPtr& child(size_t i) const { return children_[i]; }
  const std::vector<DisplayPtr>& children() const { return children_; }
  /// Index of a child, or -1.
  int indexOf(const DisplayObject* child) const;
  /// Reorders children by a stable sort with `less`.
  void sortChildren(const std::function<bool(const DisplayPtr&, const DisplayPtr&)>& less);

  float width() const override;
  float height() const override;
  void setWidth(float) override {}
  void setHeight(float) override {}
  Rect localBounds() const override;
  /// Union of the children's boxes in this group's own (unanchored) coordinates.
  Rect childrenBounds() const;
  /// The children's space to the parent's: localTransform() plus the anchorChildren shift.
  Affine childrenTransform() const;
  bool hitTest(Vec2) const override { return false; }
  /// Whether a touch at this content point may reach the children; a group that clips its
  /// drawing (a scroll view) says no outside its clip.
  virtual bool passesTouchesAt(Vec2) const { return true; }
  /// Draws the children from the front-most one from which on they cover the output
  /// together: what they hide is never drawn. Each child is drawn knowing what is drawn in
  /// front of it (RenderContext::setInFront), so that it leaves out what that hides.
  void draw(RenderContext& rc, const Affine& world, float alpha) const override;
  /// What the children cover, the front-most first.
  void addCover(const RenderContext& rc, const Affine& world, float alpha, OutputCover& cover) const override;
  void prepare(RenderContext& rc, const Affine& world) const override;
  /// Asks the children draw() would draw, each knowing what is drawn in front of it.
  bool waitsForPictures(RenderContext& rc, const Affine& world, float alpha) const override;

 protected:
  void onRemoved() override;

 private:
  friend class DisplayObject;
  Affine anchorShift() const;
  /// The world transform the children are placed in, `world` being the group's own (its
  /// localTransform() included): with the anchorChildren shift.
  Affine childrenWorld(const Affine& world) const;
  /// What the children draw() draws cover, front to back, into `cover`, with for each child
  /// the count of rectangles added in front of it (`inFront`); returns the first child drawn
  /// (those before it are hidden).
  size_t coverChildren(const RenderContext& rc, const Affine& base, float alpha, OutputCover& cover,
                       std::vector<uint8_t>& inFront) const;
  std::vector<DisplayPtr> children_;
};

using GroupPtr = std::shared_ptr<Group>;

/// A texture region: a whole image file or one frame of an image sheet.
struct ImageSource {
  std::string path;           ///< Resource-relative path of the image file.
  std::optional<Rect> frame;  ///< Sub-rectangle in texture pixels; whole image when empty.
};

class Image : public DisplayObject {
 public:
  Image() : DisplayObject(Kind::Image) {}
  ImageSource source;
  std::shared_ptr<Texture> texture;  ///< Loaded by the factory; empty draws nothing.

  /// When true, a touch hits the image only where its picture is drawn (a pixel at least
  /// half opaque), not on the transparent rest of its box; pieces that overlap then each
  /// take the touches on their own visible body.
  bool hitsPictureOnly = false;

  float width() const override { return w_; }
  float height() const override { return h_; }
  void setWidth(float w) override { w_ = w; }
  void setHeight(float h) override { h_ = h; }
  bool hitTest(Vec2 contentPoint) const override;
  void draw(RenderContext& rc, const Affine& world, float alpha) const override;
  void addCover(const RenderContext& rc, const Affine& world, float alpha, OutputCover& cover) const override;
  bool waitsForPictures(RenderContext& rc, const Affine& world, float alpha) const override;

 protected:
  void onRemoved() override { texture.reset(); }

 private:
  float w_ = 0, h_ = 0;
};

class Text : public DisplayObject {
 public:
  Text() : DisplayObject(Kind::Text) {}

  /// Changing any of these relays the text out on the next measure or draw.
  void setText(std::string s);
  const std::string& text() const { return text_; }
  void setFontSize(float s);
  float fontSize() const { return fontSize_; }
  /// Wrap width in local units; 0 = no wrapping.
  void setWrapWidth(float w);
  float wrapWidth() const { return wrapWidth_; }
  void setAlign(TextAlign a);
  TextAlign align() const { return align_; }
  std::string fontPath = "NotoSans-Bold.ttf";

  /// Measured size: the wrap width (or the widest line) by the lines' total height.
  float width() const override;
  float height() const override;
  void setWidth(float) override {}
  void setHeight(float) override {}
  void draw(RenderContext& rc, const Affine& world, float alpha) const override;
  void prepare(RenderContext& rc, const Affine& world) const override;

  /// The laid-out lines (after wrapping), for tests and measuring.
  const std::vector<std::string>& lines() const;

  /// Filled in by the App so that texts can measure themselves.
  class TextEngine* engine = nullptr;

 private:
  void layout() const;
  /// The raster draw() copies with this transform (made now if not cached); null when the text
  /// is empty, off the output or hidden.
  std::shared_ptr<Texture> rasterFor(RenderContext& rc, const Affine& world) const;
  std::string text_;
  float fontSize_ = 24;
  float wrapWidth_ = 0;
  TextAlign align_ = TextAlign::Left;
  mutable bool dirty_ = true;
  mutable std::vector<std::string> lines_;
  mutable float measuredW_ = 0, measuredH_ = 0, lineHeight_ = 0;
};

class RectShape : public DisplayObject {
 public:
  RectShape(float w, float h) : DisplayObject(Kind::Rect), w_(w), h_(h) {}
  float width() const override { return w_; }
  float height() const override { return h_; }
  void setWidth(float w) override { w_ = w; }
  void setHeight(float h) override { h_ = h; }
  void draw(RenderContext& rc, const Affine& world, float alpha) const override;

 private:
  float w_, h_;
};

/// A filled polygon (closed) or a polyline (open). Points are in local units around x, y.
class PathShape : public DisplayObject {
 public:
  PathShape(Kind kind, std::vector<Vec2> points) : DisplayObject(kind), points_(std::move(points)) {}
  const std::vector<Vec2>& points() const { return points_; }
  float width() const override { return localBounds().width(); }
  float height() const override { return localBounds().height(); }
  void setWidth(float) override {}
  void setHeight(float) override {}
  Rect localBounds() const override;
  bool hitTest(Vec2 contentPoint) const override;
  void draw(RenderContext& rc, const Affine& world, float alpha) const override;

 private:
  std::vector<Vec2> points_;
};

}  // namespace pf
