#pragma once
// Faults of the resources found while a screen is built (a scene's create, the hub, the
// splash): a map, map object, marker or skeleton that the screen needs is missing or broken.
//
// They are one exception type, ResourceFault, thrown by the require... functions below and by
// SkelvoHelper::create, and caught in one place, buildScreen, which logs one line naming the
// file and the name and stops that build there:
//
//   bool ok = buildScreen(app, "mainmenu", [&] {
//     auto layout = requireMap(app, "map-menu-main-jp.json");
//     requireObject(*layout, "room")->action = ...;      // missing: the build stops here
//   });
//   // log: ERROR: map-menu-main-jp.json: missing object "room" (while building mainmenu)
//
// What the build made before the fault stays as it is; the caller takes back what must not
// outlive a failed build (the hub its published callbacks). A build asks for dozens of names
// in a row and any missing one ends it, which is why this is an exception and not the
// loaders' Result: each request stays one line. The resource check (resourceCheck.h) asks the
// same names of the shipped resources in a test, so a player never meets one of these.

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/app/App.h"
#include "toolkit/tessaloom.h"

namespace game {

/// A resource that a screen's build needs is missing or broken; the message names the file
/// and the name ("map-back3.json: missing object \"back\"").
class ResourceFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The map file from the resource folder, without plugins. Throws ResourceFault with the
/// loader's message when it is missing or broken.
MapGroupPtr requireMap(pf::App& app, std::string_view file);

/// The named object of a map (MapGroup::findObject). Throws ResourceFault
/// "<map file>: missing object \"<name>\"" when the map lacks it.
MapObjectPtr requireObject(const MapGroup& map, std::string_view name);

/// The named layer group of a map (MapGroup::findLayer). Throws ResourceFault
/// "<map file>: missing layer \"<name>\"" when the map lacks it.
pf::GroupPtr requireLayer(const MapGroup& map, std::string_view name);

/// Runs the build of a screen; `what` names the screen in the log ("mainmenu", "the hub").
/// A ResourceFault thrown by `build` ends it there: one log line
/// "ERROR: <message> (while building <what>)", and false. True when the build ran to its end.
/// Other exceptions pass through (they are not faults of the resources).
bool buildScreen(pf::App& app, std::string_view what, const std::function<void()>& build);

}  // namespace game
