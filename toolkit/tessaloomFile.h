#pragma once
// A map file as the map loader (tessaloom.h) reads it: the members of the map, of each layer
// and of each map object that the loader looks at, in slots, read straight from the file's
// text without a JSON document in between; members the loader never reads are not kept.
// What the loader reads as a whole (tilesets, properties, polygon points, a layer's data, and
// any member not of the form its entry expects) is kept as the JSON value it was.
//
// A member keeps the file's last value when the file names it twice, as a JSON document
// does. An entry of a list that is not an object keeps nothing but that (the loader refuses
// it by its position alone).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/Result.h"

namespace game::tessaloom {

// The members the loader reads of the map, of a layer and of a map object; keyName gives each
// one's name in the file.
enum class MapKey : uint8_t {
  Orientation,
  Infinite,
  Width,
  Height,
  TileWidth,
  TileHeight,
  Tilesets,
  Layers,
  Background,
  Count
};
enum class LayerKey : uint8_t {
  Name,
  Visible,
  Opacity,
  Properties,
  Type,
  Encoding,
  Compression,
  Data,
  Width,
  Height,
  Objects,
  Count
};
enum class ObjectKey : uint8_t {
  Name,
  Type,
  Class,
  X,
  Y,
  Width,
  Height,
  Rotation,
  Visible,
  Gid,
  Properties,
  Polygon,
  Polyline,
  Count
};

/// An object of the file read into slots, one per member named by Key.
template <class Key>
struct FileEntry {
  bool isObject = false;
  std::array<nlohmann::json, static_cast<size_t>(Key::Count)> members;

  /// The member, or nullptr when it is absent or null (as pf::JsonReader::member).
  const nlohmann::json* member(Key key) const {
    const nlohmann::json& v = members[static_cast<size_t>(key)];
    return v.is_null() ? nullptr : &v;
  }
};

struct ObjectEntry : FileEntry<ObjectKey> {};

struct LayerEntry : FileEntry<LayerKey> {
  /// "objects" when it is a list; any other value of it is its member.
  std::optional<std::vector<ObjectEntry>> objects;
};

struct MapFile : FileEntry<MapKey> {
  /// "layers" when it is a list; any other value of it is its member.
  std::optional<std::vector<LayerEntry>> layers;
};

/// The member names as the file writes them ("tilewidth", "class", ...).
std::string_view keyName(MapKey key);
std::string_view keyName(LayerKey key);
std::string_view keyName(ObjectKey key);

/// Reads a map file's text. Text that is not JSON gives pf::parseJson's failure
/// ("<source>: not valid JSON (...)").
pf::Result<MapFile> readMapFile(std::string_view text, std::string_view source);
/// The same entries from a JSON document.
MapFile readMapFile(const nlohmann::json& document);

}  // namespace game::tessaloom
