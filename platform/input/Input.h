#pragma once
// Touches and keys.
//
// Touches arrive as SDL mouse/finger events (or from the test harness) and are queued;
// each step delivers the queue in order, except that a touch's release that arrives in the
// same step as its press waits for the next step, so fast taps are never lost.
// A touch goes to the front-most object under it that listens, then to those behind it
// (and, for each object hit, to its ancestor groups that listen), until one consumes it.
// An object that takes the focus of a touch gets its later events wherever the finger is;
// taking the focus from another object sends that object "cancelled".

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/geom/Affine.h"

namespace pf {

class DisplayObject;
class Group;

enum class TouchPhase { Began, Moved, Ended, Cancelled };
const char* phaseName(TouchPhase p);

struct TouchEvent {
  TouchPhase phase = TouchPhase::Began;
  int64_t id = 0;      ///< Stable for the life of one touch.
  float x = 0, y = 0;  ///< Content units.
  float xStart = 0, yStart = 0;
  /// The object the event is being delivered to.
  std::shared_ptr<DisplayObject> target;
};

struct KeyEvent {
  std::string keyName;  ///< "back", "escape", "a", ...
  bool down = true;
};
/// Returns true when it consumes the key.
using KeyListener = std::function<bool(const KeyEvent&)>;

class Input {
 public:
  /// `root` is the stage whose tree is hit-tested.
  explicit Input(std::shared_ptr<Group> root) : root_(std::move(root)) {}

  /// Queues a raw touch in content units (from SDL or the harness).
  void queueTouch(TouchPhase phase, int64_t id, float x, float y);
  void queueKey(const KeyEvent& e) { keys_.push_back(e); }

  /// Gives `obj` the focus of touch `id`; a previous holder other than `obj` gets "cancelled".
  /// nullptr releases the focus without an event.
  void setFocus(const std::shared_ptr<DisplayObject>& obj, int64_t id);
  std::shared_ptr<DisplayObject> focusOf(int64_t id) const;

  /// Key listeners (not empty) run newest first until one consumes.
  int addKeyListener(KeyListener fn);
  void removeKeyListener(int token);

  /// Delivers what is due this step (the App's input pass).
  void step();

  /// The objects a touch at `p` would reach, in delivery order (for tests and the player).
  std::vector<std::shared_ptr<DisplayObject>> hitList(Vec2 p) const;

 private:
  struct Raw {
    TouchPhase phase;
    int64_t id;
    float x, y;
  };
  struct Active {
    float xStart = 0, yStart = 0;
  };
  void deliver(const Raw& r);
  void collect(const std::shared_ptr<DisplayObject>& obj, Vec2 p,
               std::vector<std::shared_ptr<DisplayObject>>& out) const;

  std::shared_ptr<Group> root_;
  std::deque<Raw> queue_;
  std::deque<KeyEvent> keys_;
  std::map<int64_t, Active> active_;
  std::map<int64_t, std::weak_ptr<DisplayObject>> focus_;
  std::vector<std::pair<int, KeyListener>> keyListeners_;
  int nextKeyToken_ = 1;
};

}  // namespace pf
