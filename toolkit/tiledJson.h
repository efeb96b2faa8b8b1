#pragma once
// Reading the members of a Tiled JSON map that mean the same in every editor version:
// custom properties in both of their forms, colour strings, global tile id flags.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/display/DisplayObject.h"

namespace game::tiled {

/// Flag bits of a global tile id (the top four bits).
inline constexpr uint32_t kFlipH = 0x80000000u;
inline constexpr uint32_t kFlipV = 0x40000000u;
inline constexpr uint32_t kFlipD = 0x20000000u;
/// Hexagonal maps' 120° rotation; meaningless elsewhere, but never part of the id.
inline constexpr uint32_t kRotHex = 0x10000000u;
inline constexpr uint32_t kIdMask = ~(kFlipH | kFlipV | kFlipD | kRotHex);

using Properties = std::vector<std::pair<std::string, nlohmann::json>>;

/// Custom properties as name -> value. Takes the object form {name: value} (older maps and
/// ours) and the array form [{name, type, value}] that current editors write; an absent or
/// null member gives none. Throws pf::JsonError naming `where` for anything else (read it
/// inside pf::readJson).
Properties readProperties(const nlohmann::json* props, std::string_view where);
/// The same, but an entry of the array form that is not a property (no name) is left out and
/// its message, naming `where`, handed to `ignored`; only a member of another form throws.
Properties readProperties(const nlohmann::json* props, std::string_view where,
                          const std::function<void(const std::string&)>& ignored);

/// The resource path of an image that a map names. The editor writes image paths relative to
/// the file that holds them, so `image` is taken from the folder of `mapFile` (a resource
/// path such as "maps/level1.json"), with `dir` between when given; "." and ".." are
/// resolved. Nothing when the path leads out of the resource folder or is not a relative
/// path at all (absolute, a drive letter or a URL, backslashes, NUL).
std::optional<std::string> imagePath(std::string_view mapFile, std::string_view dir, std::string_view image);

/// The resource paths of the pictures a map's tilesets name (their sheets and their tiles'
/// images), in the map's order, each once, as imagePath gives them. What is not a tileset,
/// or leads out of the resource folder, is passed over: a list for decoding ahead, not a check.
std::vector<std::string> pictures(const nlohmann::json& map, std::string_view mapFile);

/// "#AARRGGBB" (alpha first, as Tiled writes colour properties) or "#RRGGBB" (opaque).
/// The "#" may be missing. Nothing for anything else, including "" (an unset colour).
std::optional<pf::Color> parseColor(std::string_view s);

}  // namespace game::tiled
