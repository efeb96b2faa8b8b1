#pragma once
// com.quillfen.tessaloom, the map loader: turns one Tiled JSON map into a MapGroup, a display
// group with one child group per map layer holding one display object per tile and per map
// object (see mapObject.h for what those objects carry).
//
// What the loader makes of a map:
// - Layer groups in map order (the first at the back), with the layer's name, visibility and
//   opacity. Tile layers and object layers are filled; a layer of another type stays empty.
// - Tiles, tile objects and rectangles are centred: anchor in the middle, x and y the centre of
//   the box they cover (a rectangle at 100, 200 of 50 x 20 comes out at 125, 210). Tile objects
//   are stretched to the object's size and turn about their centre; flipped tiles are mirrored
//   in place. Polygons and polylines lie where the editor shows them, their x, y at the centre
//   of their points' box. Ellipses, points and text objects are made as rectangles.
// - Every custom property of the layer and then of the object becomes a custom property of
//   the display object (the object's value wins); a property named like a display field
//   (alpha, x, isVisible, ...) sets that field. Both property forms are read: the name-to-value
//   object and the editor's [{name, type, value}] list.
// - fillColor / strokeColor (#AARRGGBB) colour rectangles, polygons and lines; bodyType gives
//   the object a physics body; the map's backgroundcolor becomes the App's background;
//   hitshape "picture" on a tile object makes touches hit it only where its picture is drawn
//   (Image::hitsPictureOnly), so overlapping pieces each answer on their own visible body.
// - Within each layer, objects are ordered by their bottom edge (y + height / 2), lower on the
//   screen in front; equal edges keep their map order.
// - Image paths are relative to the map file's own folder, as the editor writes them
//   ("../tiles/x.png" from "maps/level.json" is "tiles/x.png"). A path that leads out of the
//   resource folder is refused with one log line naming the map and the tileset: its tiles
//   are not made, and its tile objects are still objects (found by name, with their
//   properties) that draw nothing. A missing image file is logged once per map.
//
// Log lines (plain console output through App::log):
//   "ERROR: Tile layer encoding/compression not supported. Choose CSV or XML in map options."
//   "WARNING: Unsupported Tiled mirror x,y in tile <c> <r>"       (diagonal flag on a tile)
//   "WARNING: Unsupported Tiled rotation x,y in <name>"           (diagonal flag on a tile object)
//   "LOADED:<path>"                                                (an image sheet built)
//   "ERROR: <map>: tileset 1 \"t\": image \"<path>\" leads out of the resource folder; ..."
//   "image not found: <path> (<map>)"
//
// Errors: a map that cannot be built (bad JSON, a size, a layer or tileset list, a layer's
// data or objects of the wrong type, an unsupported orientation, an infinite map, an external
// tileset) gives a failure naming the file and the entry
// ("map-x.json: layer 2 \"ui\": \"objects\" is not a list"), never a crash. Any other member
// of the wrong type or value is ignored, its default standing, with one log line
// ("WARNING: map-x.json: layer 2 \"ui\": object 1 \"ok\": \"x\" is not a number; ignored").

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/app/App.h"
#include "platform/base/Result.h"
#include "toolkit/mapObject.h"

namespace game {

class MapGroup : public pf::Group {
 public:
  explicit MapGroup(pf::App& app) : app_(app) {}

  /// The map's size in pixels (= content units): width × tilewidth, height × tileheight.
  float designedWidth = 0, designedHeight = 0;
  /// The map file it was loaded from ("map-room1.json"; newMap's `source`), for messages.
  std::string file;
  /// Prefix under which extend() finds plugins; empty means "com.quillfen.plugins.".
  std::string extensions;

  /// For each type name in order, hands every object of that type (listTypes order) to the
  /// plugin registered under the prefix + the type name. Unknown plugins are logged.
  template <class... Names>
  void extend(const Names&... types) {
    (extendType(std::string_view(types)), ...);
  }
  /// The first map object of that name, searching the layers from the last to the first and
  /// each from the front-most child; empty when there is none. Only the loader's objects that
  /// are direct children of a layer count: labels, overlays and objects moved elsewhere do not.
  MapObjectPtr findObject(std::string_view name) const;
  /// The map objects whose type is one of the names, in findObject's search order.
  template <class... Names>
  std::vector<MapObjectPtr> listTypes(const Names&... types) const {
    return listTypesOf({std::string_view(types)...});
  }
  std::vector<MapObjectPtr> listTypesOf(const std::vector<std::string_view>& types) const;
  /// The first layer group of that name, from the back; empty when there is none.
  pf::GroupPtr findLayer(std::string_view name) const;
  /// The layer groups in map order (those still in this map).
  std::vector<pf::GroupPtr> layers() const;
  /// Orders the children of every layer by their bottom edge (the loader does it once).
  void sort();
  /// Moves the whole map so that the named object sits at the centre of the content area.
  void centerObject(std::string_view name);

  pf::App& app() const { return app_; }

 private:
  friend class MapBuilder;
  void extendType(std::string_view type);
  bool isLayer(const pf::DisplayObject* d) const;

  pf::App& app_;
  std::vector<std::weak_ptr<pf::Group>> layers_;
};

using MapGroupPtr = std::shared_ptr<MapGroup>;

namespace tessaloom {

/// `new`: the MapGroup of a decoded map record. `dir`, when given, is put before the image
/// paths of image tilesets and tile objects with a "/" between. `source` names the map in
/// errors. The group is free: the caller inserts it where it belongs.
pf::Result<MapGroupPtr> newMap(pf::App& app, const nlohmann::json& data, std::string_view dir = {},
                               std::string_view source = "map");

/// Reads and decodes a map file from the resource folder ("map-room1.json"), then newMap. The
/// decodes of the latest maps loaded are kept (kKeptMaps), so that a screen shown again builds
/// its map without decoding the file again while its text is the same.
pf::Result<MapGroupPtr> loadMap(pf::App& app, std::string_view file, std::string_view dir = {});
inline constexpr size_t kKeptMaps = 16;

}  // namespace tessaloom
}  // namespace game
