#pragma once
// The map plugins of an App, by module path ("com.quillfen.plugins.button"). MapGroup::extend
// looks them up here; the button and text plugins are there from the start. A plugin
// decorates a map object in place and returns it.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/app/App.h"
#include "toolkit/mapObject.h"

namespace game {

using MapPlugin = std::function<MapObjectPtr(pf::App&, const MapObjectPtr&)>;

class MapPlugins {
 public:
  MapPlugins();
  /// Registers (or replaces) the plugin of a module path.
  void add(std::string path, MapPlugin plugin);
  /// The plugin of a module path, or nullptr.
  const MapPlugin* find(std::string_view path) const;

 private:
  std::map<std::string, MapPlugin, std::less<>> plugins_;
};

inline MapPlugins& mapPlugins(pf::App& app) { return app.state<MapPlugins>(); }

}  // namespace game
