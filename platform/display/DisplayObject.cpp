/*
 * Keeps a tree of display objects with their geometry, properties, touch listeners and drawing.
 * Groups own their children and children point back weakly; a removed object cannot be inserted
 * again. Transforms compose from the root down: a group's own, then the shift for its anchored
 * children, then the child's. When the context skips hidden parts, a group first walks its
 * children front to back to learn what is covered, then draws back to front from the first one
 * that can be seen. Text lays itself out lazily: its setters mark it dirty and the next size query
 * or raster measures it again.
 */
#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/base/Assert.h"
#include "platform/render/Renderer.h"
#include "platform/text/TextEngine.h"

namespace pf {

namespace {

// An empty rectangle is neutral, so a union can start from one and grow.
Rect unionRect(const Rect& a, const Rect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.xMin, b.xMin), std::min(a.yMin, b.yMin), std::max(a.xMax, b.xMax), std::max(a.yMax, b.yMax)};
}

// The start value for childrenBounds. With each minimum above its maximum it holds no point, so it
// cannot pull the origin into a group's box.
Rect emptyRect() {
  const float inf = std::numeric_limits<float>::infinity();
  return {inf, inf, -inf, -inf};
}

// The box around n > 0 points.
Rect boundsOf(const Vec2* pts, size_t n) {
  Rect out{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
  for (size_t i = 1; i < n; ++i) {
    out.xMin = std::min(out.xMin, pts[i].x);
    out.yMin = std::min(out.yMin, pts[i].y);
    out.xMax = std::max(out.xMax, pts[i].x);
    out.yMax = std::max(out.yMax, pts[i].y);
  }
  return out;
}

// An empty rectangle passes through unchanged, since arithmetic on its infinite edges could give
// NaN.
Rect transformRect(const Affine& m, const Rect& r) { return r.empty() ? r : transformedBox(m, r); }

}  // namespace

DisplayObject::~DisplayObject() = default;

float DisplayObject::width() const { return 0; }
float DisplayObject::height() const { return 0; }
void DisplayObject::setWidth(float) {}
void DisplayObject::setHeight(float) {}

// Known names go to their fields, the rest into the stored properties. Booleans count as 1 or 0,
// so true under "alpha" sets it to 1. A value of the wrong type is not converted: a string under
// "x" is stored as a property and leaves the field x alone.
void DisplayObject::setProperty(const std::string& key, const nlohmann::json& value) {
  if (value.is_number() || value.is_boolean()) {
    const double v = value.is_boolean() ? (value.get<bool>() ? 1.0 : 0.0) : value.get<double>();
    if (key == "isVisible") {
      isVisible = v != 0;
      return;
    }
    if (key == "isHitTestable") {
      isHitTestable = v != 0;
      return;
    }
    // setNumber also overwrites a stored property that is already a number, keeping it as a
    // double. A new name falls through and is stored below.
    if (setNumber(key, v)) return;
  }
  if (key == "name" && value.is_string()) {
    name = value.get<std::string>();
    return;
  }
  props_[key] = value;
}

// Looks only at the stored properties, not at fields such as x. The pointer refers to the stored
// value itself, so a later write under the same key shows through it.
const nlohmann::json* DisplayObject::property(std::string_view key) const {
  auto it = props_.find(key);
  return it == props_.end() ? nullptr : &it->second;
}

std::string DisplayObject::stringProperty(std::string_view key, std::string_view def) const {
  const auto* p = property(key);
  if (!p) return std::string(def);
  // Integers print without a decimal point and other numbers in JSON form: 3 gives "3" and 2.5
  // gives "2.5". Null, arrays and objects fall through to `def`.
  if (p->is_string()) return p->get<std::string>();
  if (p->is_number_integer()) return std::to_string(p->get<long long>());
  if (p->is_number()) return p->dump();
  if (p->is_boolean()) return p->get<bool>() ? "true" : "false";
  return std::string(def);
}

double DisplayObject::numberProperty(std::string_view key, double def) const {
  const auto* p = property(key);
  if (!p) return def;
  if (p->is_number()) return p->get<double>();
  if (p->is_string()) {
    const std::string s = p->get<std::string>();
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // The whole string has to be a number: "12.5" gives 12.5, while "12px" and an empty string
    // give `def`.
    if (end && end != s.c_str() && *end == '\0') return v;
  }
  return def;
}

// The flag is set first, so a nested call during the removal returns at once. The object then
// leaves its parent, loses its listeners and runs onRemoved, through which a group removes its
// children in the same way. It must be owned by a shared_ptr, as shared_from_this needs one.
void DisplayObject::removeSelf() {
  if (removed_) return;
  removed_ = true;
  // Keep ourselves alive while the parent lets go of us.
  auto keep = shared_from_this();
  if (auto p = parent_.lock()) p->detach(this);
  parent_.reset();
  touchListeners_.clear();
  onRemoved();
}

// Moves the object's entry to one end of its parent's list; the last entry is drawn last and so
// lies in front. An object without a parent is left as it is.
void DisplayObject::restack(bool front) {
  auto p = parent_.lock();
  if (!p) return;
  const int i = p->indexOf(this);
  if (i < 0) return;
  auto keep = p->children_[static_cast<size_t>(i)];
  p->children_.erase(p->children_.begin() + i);
  p->children_.insert(front ? p->children_.end() : p->children_.begin(), std::move(keep));
}

void DisplayObject::toFront() { restack(true); }
void DisplayObject::toBack() { restack(false); }

// A point is scaled first, then rotated, then moved to x, y. Factors that would be the identity
// are left out, which saves work and changes nothing.
Affine DisplayObject::localTransform() const {
  Affine m = Affine::translate(x, y);
  if (rotation != 0) m = m * Affine::rotate(rotation);
  if (xScale != 1 || yScale != 1) m = m * Affine::scale(xScale, yScale);
  return m;
}

// Walks up to the root and puts each ancestor's transform on the left. Ancestors contribute
// childrenTransform, not localTransform, because a group with anchored children also shifts them.
Affine DisplayObject::contentTransform() const {
  Affine m = localTransform();
  auto p = parent_.lock();
  while (p) {
    m = p->childrenTransform() * m;
    p = p->parent_.lock();
  }
  return m;
}

// The anchor is a fraction of the size: an object 100 wide spans -50 to 50 with anchorX 0.5, and 0
// to 100 with anchorX 0.
Rect DisplayObject::localBounds() const {
  const float w = width(), h = height();
  return {-anchorX * w, -anchorY * h, (1 - anchorX) * w, (1 - anchorY) * h};
}

Rect DisplayObject::contentBounds() const { return transformRect(contentTransform(), localBounds()); }

Vec2 DisplayObject::contentToLocal(Vec2 p) const { return contentTransform().inverse().apply(p); }
Vec2 DisplayObject::localToContent(Vec2 p) const { return contentTransform().apply(p); }

void DisplayObject::addTouchListener(TouchListener fn) {
  PF_ASSERT(fn);
  touchListeners_.push_back(std::move(fn));
}

bool DisplayObject::dispatchTouch(TouchEvent& e) {
  if (removed_ || touchListeners_.empty()) return false;
  // A listener may add or clear listeners, or remove the object: run over a copy.
  const auto listeners = touchListeners_;
  for (const auto& fn : listeners) {
    if (fn && fn(e)) return true;
    // A listener that removed the object without claiming the touch ends the dispatch, so the
    // copies left over do not run for a removed object.
    if (removed_) return false;
  }
  return false;
}

bool DisplayObject::hitTest(Vec2 contentPoint) const {
  const Affine m = contentTransform();
  // A scale of zero flattens the object and leaves its transform without an inverse, so no point
  // can hit it.
  if (m.determinant() == 0) return false;
  return localBounds().contains(m.inverse().apply(contentPoint));
}

// Fields win over stored properties of the same name. Empty means the name is unknown or its
// property is not a number. Reading the width or height of a Text may first run its layout.
std::optional<double> DisplayObject::getNumber(std::string_view f) const {
  if (f == "x") return x;
  if (f == "y") return y;
  if (f == "alpha") return alpha;
  if (f == "xScale") return xScale;
  if (f == "yScale") return yScale;
  if (f == "rotation") return rotation;
  if (f == "anchorX") return anchorX;
  if (f == "anchorY") return anchorY;
  if (f == "width") return width();
  if (f == "height") return height();
  if (f == "blurSize") return effect.blurSize;
  if (f == "intensity") return effect.intensity;
  if (const auto* p = property(f); p && p->is_number()) return p->get<double>();
  return std::nullopt;
}

// Returns whether the name was taken; "width" and "height" count as taken even where the setter
// does nothing. Alpha is clamped, so 1.5 becomes 1, while the other fields take the value as
// given. An unknown name is not added, which leaves setProperty to store it.
bool DisplayObject::setNumber(std::string_view f, double v) {
  const float fv = static_cast<float>(v);
  if (f == "x")
    x = fv;
  else if (f == "y")
    y = fv;
  else if (f == "alpha")
    alpha = std::clamp(fv, 0.f, 1.f);
  else if (f == "xScale")
    xScale = fv;
  else if (f == "yScale")
    yScale = fv;
  else if (f == "rotation")
    rotation = fv;
  else if (f == "anchorX")
    anchorX = fv;
  else if (f == "anchorY")
    anchorY = fv;
  else if (f == "width")
    setWidth(fv);
  else if (f == "height")
    setHeight(fv);
  else if (f == "blurSize")
    effect.blurSize = fv;
  else if (f == "intensity")
    effect.intensity = fv;
  else if (auto it = props_.find(f); it != props_.end() && it->second.is_number())
    it->second = v;
  else
    return false;
  return true;
}

void DisplayObject::draw(RenderContext&, const Affine&, float) const {}

// --- Group ---

void Group::insert(const DisplayPtr& child) { insert(children_.size(), child); }

// Moves `child` here from its present parent, if it has one. Null, the group itself, its ancestors
// and removed objects are ignored without a message, as is an insert into a removed group. The
// index counts after the child has left its old place: moving the first of three children to index
// 2 puts it last.
void Group::insert(size_t index, const DisplayPtr& child) {
  if (!child || child.get() == this || child->removed_ || isRemoved()) return;
  // Refuse to make a cycle: the child may not be one of our ancestors.
  for (auto p = parent(); p; p = p->parent())
    if (p.get() == child.get()) return;
  auto keep = child;  // NOLINT(performance-unnecessary-copy-initialization): `child` may be the old parent's entry,
                      // which detach() drops
  if (auto old = child->parent_.lock()) old->detach(child.get());
  // Clamped after the detach, because leaving this same group shortens the list: the insert
  // without an index passes the old size, which is then one too many.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<long>(index), keep);
  keep->parent_ = std::static_pointer_cast<Group>(shared_from_this());
}

// Lets go of the child without marking it removed, so insert can give it a new parent. Erasing the
// entry may drop the last reference, which is why callers hold one of their own.
void Group::detach(const DisplayObject* child) {
  const int i = indexOf(child);
  if (i < 0) return;
  children_[static_cast<size_t>(i)]->parent_.reset();
  children_.erase(children_.begin() + i);
}

int Group::indexOf(const DisplayObject* child) const {
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return static_cast<int>(i);
  return -1;
}

// The sort is stable, so children that compare equal keep their drawing order.
void Group::sortChildren(const std::function<bool(const DisplayPtr&, const DisplayPtr&)>& less) {
  std::stable_sort(children_.begin(), children_.end(), less);
}

// The box of the visible children in the group's own coordinates, before any anchor shift. A child
// with alpha 0 still counts; without a visible child the result is the empty start value.
Rect Group::childrenBounds() const {
  Rect r = emptyRect();
  for (const auto& c : children_) {
    if (!c->isVisible) continue;
    r = unionRect(r, transformRect(c->localTransform(), c->localBounds()));
  }
  return r;
}

Rect Group::localBounds() const {
  Rect r = childrenBounds();
  if (r.empty()) return {0, 0, 0, 0};
  if (anchorChildren) {
    // The children are shifted so that the anchor point of their box sits at the origin.
    const float w = r.width(), h = r.height();
    return {-anchorX * w, -anchorY * h, (1 - anchorX) * w, (1 - anchorY) * h};
  }
  return r;
}

float Group::width() const {
  const Rect r = childrenBounds();
  return r.empty() ? 0 : r.width();
}
float Group::height() const {
  const Rect r = childrenBounds();
  return r.empty() ? 0 : r.height();
}

// Brings the anchor point of the children's box to the origin. A box from 10 to 110 with anchorX
// 0.5 moves by -(10 + 50) = -60 and then spans -50 to 50, as localBounds reports.
Affine Group::anchorShift() const {
  if (!anchorChildren) return {};
  const Rect r = childrenBounds();
  if (r.empty()) return {};
  return Affine::translate(-(r.xMin + anchorX * r.width()), -(r.yMin + anchorY * r.height()));
}

Affine Group::childrenTransform() const { return localTransform() * anchorShift(); }

// Walks front to back and adds what each child covers to `cover`. Each `inFront[i]` reached
// becomes the count of cover entries lying in front of child i, so one cover serves all the
// children with different counts. Returns the child that completes the cover, or 0 when none does:
// if the third of four completes it, the result is 2 and the first two are hidden.
size_t Group::coverChildren(const RenderContext& rc, const Affine& base, float a, OutputCover& cover,
                            std::vector<uint8_t>& inFront) const {
  inFront.assign(children_.size(), 0);
  size_t first = 0;
  for (size_t i = children_.size(); i-- > 0 && !cover.complete();) {
    // Taken before the child adds its own cover, so that a child is never hidden by itself.
    inFront[i] = static_cast<uint8_t>(cover.count());
    const auto& c = children_[i];
    if (!c->isVisible || c->alpha <= 0) continue;
    c->addCover(rc, base * c->localTransform(), a * c->alpha, cover);
    if (cover.complete()) first = i;
  }
  return first;
}

Affine Group::childrenWorld(const Affine& world) const { return anchorChildren ? world * anchorShift() : world; }

void Group::draw(RenderContext& rc, const Affine& world, float a) const {
  const Affine base = childrenWorld(world);
  // Without skipping, the children are simply drawn in list order, each over those before it.
  if (!rc.skipsHidden()) {
    for (const auto& c : children_)
      if (c->isVisible && c->alpha > 0) c->draw(rc, base * c->localTransform(), a * c->alpha);
    return;
  }
  // What is drawn in front of each child: what lies in front of the group, then what the
  // children after it cover, gathered front to back. The children before the first one from
  // which on they cover the whole output are hidden.
  const OutputCover* outer = rc.inFront();
  const int outerCount = rc.inFrontCount();
  OutputCover cover = outer ? outer->first(outerCount) : rc.newCover();
  if (cover.complete()) return;
  std::vector<uint8_t> inFront;
  const size_t first = coverChildren(rc, base, a, cover, inFront);
  for (size_t i = first; i < children_.size(); ++i) {
    const auto& c = children_[i];
    if (!c->isVisible || c->alpha <= 0) continue;
    rc.setInFront(&cover, inFront[i]);
    c->draw(rc, base * c->localTransform(), a * c->alpha);
  }
  // The context was pointed at the local cover, which ends with this call, so what it held before
  // has to be put back.
  rc.setInFront(outer, outerCount);
}

// Whether a picture under this group is still loading and would be seen. It makes the same walk as
// draw, with the same transforms, alpha and cover state, and stops at the first child that waits;
// a change to one walk usually belongs in the other.
bool Group::waitsForPictures(RenderContext& rc, const Affine& world, float a) const {
  const Affine base = childrenWorld(world);
  if (!rc.skipsHidden()) {
    return std::any_of(children_.begin(), children_.end(), [&](const DisplayPtr& c) {
      return c->isVisible && c->alpha > 0 && c->waitsForPictures(rc, base * c->localTransform(), a * c->alpha);
    });
  }
  const OutputCover* outer = rc.inFront();
  const int outerCount = rc.inFrontCount();
  OutputCover cover = outer ? outer->first(outerCount) : rc.newCover();
  if (cover.complete()) return false;
  // A picture still on its way does not count in front: the cover must not wait for it.
  cover.leaveOutPending();
  std::vector<uint8_t> inFront;
  const size_t first = coverChildren(rc, base, a, cover, inFront);
  bool waits = false;
  for (size_t i = first; i < children_.size() && !waits; ++i) {
    const auto& c = children_[i];
    if (!c->isVisible || c->alpha <= 0) continue;
    rc.setInFront(&cover, inFront[i]);
    waits = c->waitsForPictures(rc, base * c->localTransform(), a * c->alpha);
  }
  rc.setInFront(outer, outerCount);
  return waits;
}

// A group covers nothing itself; its children add their parts front to back until the cover is
// complete.
void Group::addCover(const RenderContext& rc, const Affine& world, float a, OutputCover& cover) const {
  const Affine base = childrenWorld(world);
  for (size_t i = children_.size(); i-- > 0 && !cover.complete();) {
    const auto& c = children_[i];
    if (c->isVisible && c->alpha > 0) c->addCover(rc, base * c->localTransform(), a * c->alpha, cover);
  }
}

// Descends with the same transforms as draw, so that a Text makes its raster at the scale draw
// will ask for.
void Group::prepare(RenderContext& rc, const Affine& world) const {
  const Affine base = childrenWorld(world);
  for (const auto& c : children_)
    if (c->isVisible && c->alpha > 0) c->prepare(rc, base * c->localTransform());
}

// The list is moved out first, so the group is already empty while its children are removed.
// Cutting each parent link beforehand spares removeSelf the search for an entry that is no longer
// there.
void Group::onRemoved() {
  auto kids = std::move(children_);
  children_.clear();
  for (auto& c : kids) {
    c->parent_.reset();
    c->removeSelf();
  }
}

// --- Image ---

bool Image::hitTest(Vec2 contentPoint) const {
  // The box test comes first. With hitsPictureOnly the point must also fall on a pixel of the
  // picture that is at least half opaque.
  if (!DisplayObject::hitTest(contentPoint)) return false;
  if (!hitsPictureOnly || !texture || w_ == 0 || h_ == 0) return true;
  const Affine m = contentTransform();
  const Vec2 p = m.inverse().apply(contentPoint);
  const Rect b = localBounds();
  const Rect src =
      source.frame.value_or(Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())});
  // Maps the point from the box into the frame: a quarter of the way across a frame from 64 to 192
  // gives u = 64 + 0.25 * 128 = 96.
  const float u = src.xMin + (p.x - b.xMin) / b.width() * src.width();
  const float v = src.yMin + (p.y - b.yMin) / b.height() * src.height();
  constexpr int kHalfOpaque = 128;
  return texture->alphaAt(static_cast<int>(u), static_cast<int>(v)) >= kHalfOpaque;
}

void Image::addCover(const RenderContext& rc, const Affine& world, float a, OutputCover& cover) const {
  if (!texture || w_ == 0 || h_ == 0) return;
  // The frame, box, tint and alpha are worked out as in draw, so the cover describes the picture
  // that is drawn.
  Color tint = fill_;
  tint.a *= a;
  const Rect src =
      source.frame.value_or(Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())});
  rc.addImageCover(*texture, src, localBounds(), world, tint, effect, cover);
}

bool Image::waitsForPictures(RenderContext& rc, const Affine& world, float a) const {
  if (!texture || w_ == 0 || h_ == 0 || !texture->loading() || fill_.a * a <= 0) return false;
  // The margin drawImage leaves for the rounding of a copy's edges.
  return !rc.unseen(localBounds(), world, 1);
}

void Image::draw(RenderContext& rc, const Affine& world, float a) const {
  if (!texture || w_ == 0 || h_ == 0) return;
  const Rect src =
      source.frame.value_or(Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())});
  Color tint = fill_;
  tint.a *= a;
  rc.drawImage(*texture, src, localBounds(), world, tint, effect);
}

// --- Text ---

void Text::setText(std::string s) {
  if (s == text_) return;
  text_ = std::move(s);
  dirty_ = true;
}
void Text::setFontSize(float s) {
  if (s == fontSize_) return;
  fontSize_ = s;
  dirty_ = true;
}
void Text::setWrapWidth(float w) {
  if (w == wrapWidth_) return;
  wrapWidth_ = w;
  dirty_ = true;
}
// Alignment does not change the measured size, so the layout stays valid; it is read when the
// raster is made and placed.
void Text::setAlign(TextAlign a) { align_ = a; }

void Text::layout() const {
  if (!dirty_) return;
  dirty_ = false;
  // Without an engine the text counts as one line, as wide as the wrap width and as high as the
  // font size. Set the engine before the first size query, since assigning it does not mark the
  // layout dirty.
  if (!engine) {
    lines_ = {text_};
    measuredW_ = wrapWidth_;
    measuredH_ = fontSize_;
    return;
  }
  TextLayout l = engine->layout(fontPath, text_, fontSize_, wrapWidth_);
  lines_ = std::move(l.lines);
  // A wrapped text is as wide as its wrap width even when its lines are shorter, which gives the
  // alignment a fixed box.
  measuredW_ = wrapWidth_ > 0 ? wrapWidth_ : l.width;
  measuredH_ = l.height;
  lineHeight_ = l.lineHeight;
}

float Text::width() const {
  layout();
  return measuredW_;
}
float Text::height() const {
  layout();
  return measuredH_;
}
const std::vector<std::string>& Text::lines() const {
  layout();
  return lines_;
}

std::shared_ptr<Texture> Text::rasterFor(RenderContext& rc, const Affine& world) const {
  layout();
  if (!engine || text_.empty()) return nullptr;
  // A text off the output, or under what is drawn in front of it, makes no raster: a line may
  // overhang its box a little (kerning), far less than a font size.
  const Rect box = localBounds();
  if (rc.unseen({box.xMin - fontSize_, box.yMin - fontSize_, box.xMax + fontSize_, box.yMax + fontSize_}, world, 1))
    return nullptr;
  TextLayout l;
  l.lines = lines_;
  l.width = measuredW_;
  l.height = measuredH_;
  l.lineHeight = lineHeight_;
  // Raster at the size the text covers on the output.
  const Affine out = rc.toOutput() * world;
  // The root of the determinant is the geometric mean of the two scales: 2 by 2 gives 2, and 2 by
  // 0.5 gives 1. The absolute value keeps mirrored texts valid.
  const float pixelScale = std::sqrt(std::fabs(out.determinant()));
  return engine->raster(rc.renderer(), fontPath, l, fontSize_, measuredW_, align_, pixelScale);
}

void Text::prepare(RenderContext& rc, const Affine& world) const { rasterFor(rc, world); }

void Text::draw(RenderContext& rc, const Affine& world, float a) const {
  auto tex = rasterFor(rc, world);
  if (!tex) return;
  // The raster covers the text's box; a line a little wider than the box (kerning) widens the
  // raster, which then overhangs the box on the side the alignment leaves open.
  const Affine out = rc.toOutput() * world;
  // Dividing the raster's pixels by this scale leads back to the text's units: at 2, a raster 200
  // pixels wide covers 100.
  const float k = TextEngine::quantiseScale(std::sqrt(std::fabs(out.determinant())));
  const Rect b = localBounds();
  const float texW = static_cast<float>(tex->width()) / k, texH = static_cast<float>(tex->height()) / k;
  const float extra = std::max(0.f, texW - b.width());
  // For a box 100 wide and a raster covering 104, `extra` is 4: a left-aligned text starts at the
  // box's edge, a centred one 2 before it and a right-aligned one 4 before it.
  const float shift = align_ == TextAlign::Center ? extra / 2 : align_ == TextAlign::Right ? extra : 0;
  Color tint = fill_;
  tint.a *= a;
  rc.drawImage(*tex, Rect{0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())},
               Rect{b.xMin - shift, b.yMin, b.xMin - shift + texW, b.yMin + texH}, world, tint);
}

// --- Shapes ---

void RectShape::draw(RenderContext& rc, const Affine& world, float a) const {
  const Rect b = localBounds();
  const Vec2 pts[4] = {{b.xMin, b.yMin}, {b.xMax, b.yMin}, {b.xMax, b.yMax}, {b.xMin, b.yMax}};
  Color f = fill_;
  f.a *= a;
  if (f.a > 0) rc.fillPolygon(pts, 4, world, f);
  // The stroke comes after the fill so that it lies over the fill's edge.
  if (strokeWidth_ > 0) {
    Color s = stroke_;
    s.a *= a;
    if (s.a > 0) rc.strokePolyline(pts, 4, true, world, strokeWidth_, s);
  }
}

// Comes from the points themselves: unlike in the base class, the anchor plays no part, and the
// stroke's width is not counted.
Rect PathShape::localBounds() const {
  if (points_.empty()) return {0, 0, 0, 0};
  return boundsOf(points_.data(), points_.size());
}

bool PathShape::hitTest(Vec2 contentPoint) const {
  // A line, or a polygon of fewer than three points, has no inside, so its box is tested instead.
  if (kind() != Kind::Polygon || points_.size() < 3) return DisplayObject::hitTest(contentPoint);
  const Affine m = contentTransform();
  if (m.determinant() == 0) return false;
  const Vec2 p = m.inverse().apply(contentPoint);
  bool inside = false;
  for (size_t i = 0, j = points_.size() - 1; i < points_.size(); j = i++) {
    const Vec2 &a = points_[i], &b = points_[j];
    // Even-odd rule: a ray from p towards larger x flips `inside` at each edge it crosses. In a
    // square from 0 to 10, the point (5, 5) crosses only the right edge and is inside; (15, 5)
    // crosses none. The first test skips horizontal edges, so the division never meets a zero
    // height.
    if (((a.y > p.y) != (b.y > p.y)) && (p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)) inside = !inside;
  }
  return inside;
}

void PathShape::draw(RenderContext& rc, const Affine& world, float a) const {
  if (points_.size() < 2) return;
  const int n = static_cast<int>(points_.size());
  if (kind() == Kind::Polygon) {
    Color f = fill_;
    f.a *= a;
    if (f.a > 0 && n >= 3) rc.fillPolygon(points_.data(), n, world, f);
    if (strokeWidth_ > 0) {
      Color s = stroke_;
      s.a *= a;
      if (s.a > 0) rc.strokePolyline(points_.data(), n, true, world, strokeWidth_, s);
    }
  } else {
    // A line draws with its stroke, or its fill colour when it has no stroke.
    Color s = strokeWidth_ > 0 ? stroke_ : fill_;
    s.a *= a;
    // The width is at least 1, so a line without a stroke width, coloured by its fill, still
    // shows.
    if (s.a > 0) rc.strokePolyline(points_.data(), n, false, world, std::max(1.f, strokeWidth_), s);
  }
}

}  // namespace pf
