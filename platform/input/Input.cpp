#include "platform/input/Input.h"

#include <algorithm>
#include <set>

#include "platform/base/Assert.h"
#include "platform/display/DisplayObject.h"

namespace pf {

const char* phaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began:
      return "began";
    case TouchPhase::Moved:
      return "moved";
    case TouchPhase::Ended:
      return "ended";
    case TouchPhase::Cancelled:
      return "cancelled";
  }
  return "?";
}

void Input::queueTouch(TouchPhase phase, int64_t id, float x, float y) { queue_.push_back({phase, id, x, y}); }

std::shared_ptr<DisplayObject> Input::focusOf(int64_t id) const {
  auto it = focus_.find(id);
  if (it == focus_.end()) return nullptr;
  auto p = it->second.lock();
  return p && !p->isRemoved() ? p : nullptr;
}

void Input::setFocus(const std::shared_ptr<DisplayObject>& obj, int64_t id) {
  auto old = focusOf(id);
  if (obj)
    focus_[id] = obj;
  else
    focus_.erase(id);
  // Taking the focus from another object cancels its touch; letting go of it does not.
  if (old && obj && old != obj) {
    TouchEvent e;
    e.phase = TouchPhase::Cancelled;
    e.id = id;
    if (auto a = active_.find(id); a != active_.end()) {
      e.xStart = a->second.xStart;
      e.yStart = a->second.yStart;
    }
    e.target = old;
    old->dispatchTouch(e);
  }
}

int Input::addKeyListener(KeyListener fn) {
  PF_ASSERT(fn);
  const int token = nextKeyToken_++;
  keyListeners_.emplace_back(token, std::move(fn));
  return token;
}

void Input::removeKeyListener(int token) {
  std::erase_if(keyListeners_, [token](const auto& p) { return p.first == token; });
}

void Input::collect(const std::shared_ptr<DisplayObject>& obj, Vec2 p,
                    std::vector<std::shared_ptr<DisplayObject>>& out) const {
  if (!obj->takesTouches()) return;
  if (obj->kind() == DisplayObject::Kind::Group) {
    const auto& g = static_cast<const Group&>(*obj);
    if (!g.passesTouchesAt(p)) return;
    // Copy: listeners run later, but the hit list must not depend on later changes.
    const auto kids = g.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) collect(*it, p, out);
    return;
  }
  if (!obj->hitTest(p)) return;
  // The object itself, then its ancestors that listen (a group hears touches on its children).
  for (std::shared_ptr<DisplayObject> o = obj; o; o = o->parent())
    if (o->hasTouchListeners() && std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
}

std::vector<std::shared_ptr<DisplayObject>> Input::hitList(Vec2 p) const {
  std::vector<std::shared_ptr<DisplayObject>> out;
  collect(root_, p, out);
  return out;
}

void Input::deliver(const Raw& r) {
  TouchEvent e;
  e.phase = r.phase;
  e.id = r.id;
  e.x = r.x;
  e.y = r.y;
  if (r.phase == TouchPhase::Began) {
    active_[r.id] = {r.x, r.y};
  } else if (!active_.count(r.id)) {
    return;  // a move or release of a touch we never saw begin
  }
  e.xStart = active_[r.id].xStart;
  e.yStart = active_[r.id].yStart;
  const bool last = r.phase == TouchPhase::Ended || r.phase == TouchPhase::Cancelled;

  if (auto f = focusOf(r.id)) {
    e.target = f;
    f->dispatchTouch(e);
  } else if (focus_.count(r.id)) {
    // The focused object is gone: the touch ends quietly.
  } else {
    for (auto& obj : hitList({r.x, r.y})) {
      if (obj->isRemoved()) continue;
      e.target = obj;
      if (obj->dispatchTouch(e)) break;
      // A listener that took the focus owns the rest of this touch.
      if (focus_.count(r.id)) break;
    }
  }
  if (last) {
    active_.erase(r.id);
    focus_.erase(r.id);
  }
}

void Input::step() {
  // Keys first, newest listener first; a listener added while dispatching waits.
  while (!keys_.empty()) {
    KeyEvent k = keys_.front();
    keys_.pop_front();
    const auto listeners = keyListeners_;
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it)
      if (it->second(k)) break;
  }
  // Touches in order; a release of a touch that began in this step waits for the next one.
  std::set<int64_t> begunNow;
  std::deque<Raw> later;
  while (!queue_.empty()) {
    Raw r = queue_.front();
    queue_.pop_front();
    const bool waiting = std::any_of(later.begin(), later.end(), [&](const Raw& w) { return w.id == r.id; });
    if (waiting || ((r.phase == TouchPhase::Ended || r.phase == TouchPhase::Cancelled) && begunNow.count(r.id))) {
      later.push_back(r);
      continue;
    }
    if (r.phase == TouchPhase::Began) begunNow.insert(r.id);
    deliver(r);
  }
  queue_ = std::move(later);
}

}  // namespace pf
