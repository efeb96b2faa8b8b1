#pragma once
// 2D physics on Box2D for display objects that ask for a body (a map object's `bodyType`).
//
// The world starts on first use (the first body) and from then on steps by 1/60 s in every
// step's per-frame pass, with gravity 9.8 m/s² downwards and 30 content units to the metre.
// A body stands at its object's x, y (in the object's parent's coordinates) and is shaped by
// the object's box (its size, anchor and scale); the object's custom properties `density`,
// `friction` and `bounce` are its parameters (defaults 1, 0.3 and 0.2).
//
// Each step first moves a body to its object when the game moved the object (a tween, a
// scene), then steps the world, then puts dynamic and kinematic objects where their bodies
// went. Bodies hold their objects weakly: when an object is removed or freed, its body goes
// in the next step.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Log.h"
#include "platform/clock/FrameClock.h"
#include "platform/display/DisplayObject.h"

class b2World;
class b2Body;

namespace pf {

enum class BodyType { Static, Dynamic, Kinematic };
/// "static", "dynamic", "kinematic"; nothing for anything else.
std::optional<BodyType> bodyTypeFromName(std::string_view name);

class Physics {
 public:
  static constexpr float kUnitsPerMetre = 30;

  /// The world steps in `clock`'s per-frame pass; refusals go to `log`.
  Physics(FrameClock& clock, LogSink log);
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  /// Gives `obj` a body of type `bodyType`; false (and a log line) for an unknown type or a
  /// removed object. An object that has a body already gets the new one in its place.
  bool addBody(const DisplayPtr& obj, std::string_view bodyType);
  bool addBody(const DisplayPtr& obj, BodyType type);
  /// Destroys the object's body, if any.
  void removeBody(const DisplayObject* obj);
  bool hasBody(const DisplayObject* obj) const;
  size_t bodyCount() const { return world_ ? world_->bodies.size() : 0; }
  bool started() const { return world_ != nullptr; }

  /// Velocity of the object's body in content units per second (zero without a body).
  Vec2 velocity(const DisplayObject* obj) const;
  void setVelocity(const DisplayObject* obj, Vec2 unitsPerSecond);

  /// The Box2D body of an object, for what this header does not cover; null without one.
  b2Body* body(const DisplayObject* obj) const;

 private:
  struct Entry {
    std::weak_ptr<DisplayObject> object;
    const DisplayObject* key;
    b2Body* body;
    BodyType type;
    float x, y, rotation;  // the object's place as we last set or saw it
  };
  /// What the per-frame listener steps; it holds this weakly.
  struct World {
    std::unique_ptr<b2World> world;
    std::vector<Entry> bodies;
    void step();
  };
  void start();
  Entry* find(const DisplayObject* obj) const;

  FrameClock& clock_;
  LogSink log_;
  std::shared_ptr<World> world_;
  Subscription frame_;
};

}  // namespace pf
