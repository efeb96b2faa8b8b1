/*
 * Keeps plugin functions by module path, with the button and text plugins registered on
 * construction.
 */
#include "toolkit/mapPlugins.h"

#include "toolkit/pluginButton.h"
#include "toolkit/pluginText.h"

namespace game {

MapPlugins::MapPlugins() {
  add(std::string(plugins::kButtonModule), plugins::newButton);
  add(std::string(plugins::kTextModule), plugins::newText);
}

void MapPlugins::add(std::string path, MapPlugin plugin) { plugins_[std::move(path)] = std::move(plugin); }

// The pointer refers to the map's own entry, so a later add for the same path changes what it
// calls.
const MapPlugin* MapPlugins::find(std::string_view path) const {
  auto it = plugins_.find(path);
  return it == plugins_.end() ? nullptr : &it->second;
}

}  // namespace game
