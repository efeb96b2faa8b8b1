/*
 * Gives a map object a physics body when its bodyType property asks for one.
 */
#include "toolkit/mapPhysics.h"

#include "platform/physics/Physics.h"

namespace game {

void attachBody(pf::App& app, pf::DisplayObject& obj) {
  const nlohmann::json* type = obj.property("bodyType");
  if (!type) return;
  // Tested first because get<std::string>() throws on any other JSON type.
  if (!type->is_string()) {
    app.log("ERROR: map object " + obj.name + ": bodyType " + type->dump() + " is not a body type");
    return;
  }
  app.physics().addBody(obj.self(), type->get<std::string>());
}

}  // namespace game
