/*
 * Turns a failed lookup of a map, object or layer into a ResourceFault, which unwinds out of the
 * build callback to buildScreen and becomes one log line and a false return.
 */
#include "toolkit/screenBuild.h"

namespace game {

MapGroupPtr requireMap(pf::App& app, std::string_view file) {
  auto map = tessaloom::loadMap(app, file);
  if (!map) throw ResourceFault(map.error());
  return std::move(map).value();
}

MapObjectPtr requireObject(const MapGroup& map, std::string_view name) {
  auto obj = map.findObject(name);
  if (!obj) throw ResourceFault(map.file + ": missing object \"" + std::string(name) + "\"");
  return obj;
}

pf::GroupPtr requireLayer(const MapGroup& map, std::string_view name) {
  auto layer = map.findLayer(name);
  if (!layer) throw ResourceFault(map.file + ": missing layer \"" + std::string(name) + "\"");
  return layer;
}

bool buildScreen(pf::App& app, std::string_view what, const std::function<void()>& build) {
  try {
    build();
    return true;
  } catch (const ResourceFault& e) {
    // The map plugins' own fault already carries the prefix ("ERROR: Expected display object").
    const std::string_view message = e.what();
    // rfind with position 0 tests only the very start: "ERROR: x" stays as it is, while "a.json:
    // missing layer" gains the prefix.
    const std::string prefix = message.rfind("ERROR: ", 0) == 0 ? "" : "ERROR: ";
    app.log(prefix + std::string(message) + " (while building " + std::string(what) + ")");
    return false;
  }
}

}  // namespace game
