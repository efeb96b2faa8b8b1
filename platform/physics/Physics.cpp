/*
 * Ties display objects to Box2D bodies and keeps the two in step. The first accepted addBody
 * creates the world and hooks it to the frame clock; from then on World::step copies positions
 * both ways. The link is the list of entries, each pairing an object with its body and the place
 * last agreed on, which tells a move by the game from one by the simulation. Lengths are divided
 * by kUnitsPerMetre on the way into Box2D and multiplied on the way out, and angles change between
 * degrees and radians.
 */
#include "platform/physics/Physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace pf {

namespace {
constexpr float kStepSeconds = 1.f / 60.f;
constexpr float kDegreesPerRadian = 57.29577951308232f;
constexpr float kMinHalfExtent = 0.5f;  // content units; Box2D needs a box with an area

b2BodyType toBox2d(BodyType t) {
  switch (t) {
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Dynamic:
      return b2_dynamicBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
  }
  return b2_staticBody;
}
}  // namespace

std::optional<BodyType> bodyTypeFromName(std::string_view name) {
  if (name == "static") return BodyType::Static;
  if (name == "dynamic") return BodyType::Dynamic;
  if (name == "kinematic") return BodyType::Kinematic;
  return std::nullopt;
}

Physics::Physics(FrameClock& clock, LogSink log) : clock_(clock), log_(orDropped(std::move(log))) {}

Physics::~Physics() { frame_.reset(); }

void Physics::start() {
  if (world_) return;
  world_ = std::make_shared<World>();
  // Gravity is positive because y points down.
  world_->world = std::make_unique<b2World>(b2Vec2(0.f, 9.8f));
  // The listener holds the world weakly, so it cannot keep it alive; the lock keeps it for the
  // length of one step.
  std::weak_ptr<World> weak = world_;
  frame_ = clock_.onFrame([weak] {
    if (auto w = weak.lock()) w->step();
  });
}

bool Physics::addBody(const DisplayPtr& obj, std::string_view bodyType) {
  const auto type = bodyTypeFromName(bodyType);
  if (!type) {
    log_("Physics: unknown body type \"" + std::string(bodyType) + "\" for " +
         (obj && !obj->name.empty() ? obj->name : std::string("an object")) + " (use static, dynamic or kinematic)");
    return false;
  }
  return addBody(obj, *type);
}

bool Physics::addBody(const DisplayPtr& obj, BodyType type) {
  if (!obj || obj->isRemoved()) {
    log_("Physics: no body for a removed object");
    return false;
  }
  start();
  // Comes after the checks, so a refused call leaves an existing body alone, and keeps one entry
  // per object, as find expects.
  removeBody(obj.get());

  b2BodyDef def;
  def.type = toBox2d(type);
  def.position.Set(obj->x / kUnitsPerMetre, obj->y / kUnitsPerMetre);
  def.angle = obj->rotation / kDegreesPerRadian;
  b2Body* body = world_->world->CreateBody(&def);

  // The object's box around its own origin, scaled as it is drawn.
  const Rect box = obj->localBounds();
  // Extents need positive sizes, while the centre keeps the sign so that a mirrored box lands on
  // the other side of the origin. A box from 0 to 60 with xScale -2 gives hx 60 (2 m) and cx -60
  // (-2 m).
  const float sx = std::fabs(obj->xScale), sy = std::fabs(obj->yScale);
  const float hx = std::max(kMinHalfExtent, box.width() * sx / 2), hy = std::max(kMinHalfExtent, box.height() * sy / 2);
  const float cx = (box.xMin + box.xMax) / 2 * obj->xScale, cy = (box.yMin + box.yMax) / 2 * obj->yScale;
  b2PolygonShape shape;
  shape.SetAsBox(hx / kUnitsPerMetre, hy / kUnitsPerMetre, b2Vec2(cx / kUnitsPerMetre, cy / kUnitsPerMetre), 0.f);

  b2FixtureDef fixture;
  fixture.shape = &shape;
  // The properties are read once, here; a later change takes effect with a new addBody.
  fixture.density = static_cast<float>(obj->numberProperty("density", 1.0));
  fixture.friction = static_cast<float>(obj->numberProperty("friction", 0.3));
  fixture.restitution = static_cast<float>(obj->numberProperty("bounce", 0.2));
  body->CreateFixture(&fixture);

  world_->bodies.push_back({obj, obj.get(), body, type, obj->x, obj->y, obj->rotation});
  return true;
}

void Physics::removeBody(const DisplayObject* obj) {
  if (!world_) return;
  auto& bodies = world_->bodies;
  auto it = std::find_if(bodies.begin(), bodies.end(), [&](const Entry& e) { return e.key == obj; });
  if (it == bodies.end()) return;
  world_->world->DestroyBody(it->body);
  bodies.erase(it);
}

// The pointer goes into the vector, so it holds only until an entry is added or erased.
Physics::Entry* Physics::find(const DisplayObject* obj) const {
  if (!world_) return nullptr;
  for (auto& e : world_->bodies)
    if (e.key == obj) return &e;
  return nullptr;
}

bool Physics::hasBody(const DisplayObject* obj) const { return find(obj) != nullptr; }
b2Body* Physics::body(const DisplayObject* obj) const {
  const Entry* e = find(obj);
  return e ? e->body : nullptr;
}

Vec2 Physics::velocity(const DisplayObject* obj) const {
  const Entry* e = find(obj);
  if (!e) return {};
  const b2Vec2 v = e->body->GetLinearVelocity();
  return {v.x * kUnitsPerMetre, v.y * kUnitsPerMetre};
}

void Physics::setVelocity(const DisplayObject* obj, Vec2 v) {
  if (Entry* e = find(obj)) e->body->SetLinearVelocity(b2Vec2(v.x / kUnitsPerMetre, v.y / kUnitsPerMetre));
}

void Physics::World::step() {
  // Bodies of removed or freed objects go first; the others' objects are held for the step.
  std::vector<DisplayPtr> objects;
  // Kept objects are pushed in the order of the entries that stay, so objects[i] belongs to
  // bodies[i] in both loops below.
  std::erase_if(bodies, [&](const Entry& e) {
    auto obj = e.object.lock();
    if (obj && !obj->isRemoved()) {
      objects.push_back(std::move(obj));
      return false;
    }
    world->DestroyBody(e.body);
    return true;
  });
  for (size_t i = 0; i < bodies.size(); ++i) {
    Entry& e = bodies[i];
    const DisplayObject* obj = objects[i].get();
    // Exact comparison works because the entry stores the very floats last seen on the object.
    if (obj->x != e.x || obj->y != e.y || obj->rotation != e.rotation) {
      e.body->SetTransform(b2Vec2(obj->x / kUnitsPerMetre, obj->y / kUnitsPerMetre), obj->rotation / kDegreesPerRadian);
      // SetTransform does not wake a sleeping body, and the solver skips sleeping ones.
      e.body->SetAwake(true);
    }
  }
  world->Step(kStepSeconds, 8, 3);
  for (size_t i = 0; i < bodies.size(); ++i) {
    Entry& e = bodies[i];
    DisplayObject* obj = objects[i].get();
    // Static bodies are not moved by the step, so their objects are spared the rounding of a trip
    // through metres.
    if (e.type != BodyType::Static) {
      const b2Vec2 p = e.body->GetPosition();
      obj->x = p.x * kUnitsPerMetre;
      obj->y = p.y * kUnitsPerMetre;
      obj->rotation = e.body->GetAngle() * kDegreesPerRadian;
    }
    // Without this the next step would take the simulation's own motion for a move by the game and
    // wake the body every time.
    e.x = obj->x;
    e.y = obj->y;
    e.rotation = obj->rotation;
  }
}

}  // namespace pf
