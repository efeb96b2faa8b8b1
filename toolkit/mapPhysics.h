#pragma once
// Physics bodies for map objects that carry a `bodyType` property.

#include "platform/app/App.h"

namespace game {

/// When `obj` has the custom property `bodyType` ("static", "dynamic", "kinematic"), gives it
/// a physics body of that type; its other properties (density, friction, bounce) are the
/// body's parameters. An unknown type is logged and gives no body.
void attachBody(pf::App& app, pf::DisplayObject& obj);

}  // namespace game
