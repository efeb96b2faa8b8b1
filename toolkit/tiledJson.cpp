/*
 * Turns loosely formed map JSON into plain values: property lists, resource paths and colours.
 * Both readProperties overloads share one loop and differ in what a nameless entry does, which the
 * callback decides. pictures walks the tilesets and sends the image names it finds through
 * imagePath, which joins folder, `dir` and image into one list of parts, so that a \"..\" in one
 * piece can cancel a folder from the piece before it.
 */
#include "toolkit/tiledJson.h"

#include <algorithm>

#include "platform/base/JsonReader.h"
#include "platform/resource/Resources.h"

namespace game::tiled {

using nlohmann::json;

Properties readProperties(const json* props, std::string_view where) {
  // The message already names `where`, so fail gets an empty place. Throwing from the callback
  // ends the reading at the first nameless entry.
  return readProperties(props, where, [](const std::string& bad) { pf::JsonReader::fail({}, bad); });
}

Properties readProperties(const json* props, std::string_view where,
                          const std::function<void(const std::string&)>& ignored) {
  Properties out;
  if (!props || props->is_null()) return out;
  if (props->is_object()) {
    for (const auto& [k, v] : props->items()) out.emplace_back(k, v);
    return out;
  }
  if (!props->is_array()) pf::JsonReader::fail(where, "\"properties\" is neither an object nor a list");
  for (size_t i = 0; i < props->size(); ++i) {
    const json& p = (*props)[i];
    if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) {
      // Positions in messages count from 1, so index 0 is reported as property 1.
      ignored(std::string(where) + ": property " + std::to_string(i + 1) + " has no name");
      continue;
    }
    // Values are stored with their JSON type already (int, float, bool, string, colour
    // string, file path, object id, class object); a value-less entry reads as "".
    out.emplace_back(p["name"].get<std::string>(), p.contains("value") ? p["value"] : json(""));
  }
  return out;
}

namespace {

/// Appends the parts of a relative path to `parts`, resolving "." and ".."; false when a ".."
/// climbs above the start or the path is not a plain relative one.
bool appendParts(std::string_view path, std::vector<std::string_view>& parts) {
  if (!path.empty() && path.front() == '/') return false;
  // The length 3 is given because a view made from the literal alone would end before the NUL.
  if (path.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos) return false;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // With nothing left to pop, the path would climb out of the resource folder.
      if (parts.empty()) return false;
      parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  return true;
}

}  // namespace

std::optional<std::string> imagePath(std::string_view mapFile, std::string_view dir, std::string_view image) {
  std::vector<std::string_view> parts;
  const size_t slash = mapFile.rfind('/');
  const std::string_view folder = slash == std::string_view::npos ? std::string_view() : mapFile.substr(0, slash);
  // From \"maps/level1.json\", the image \"../img/a.png\" drops maps and gives \"img/a.png\",
  // while \"../../a.png\" gives nothing. The parts are views into the arguments and are joined
  // before returning.
  if (!appendParts(folder, parts) || !appendParts(dir, parts) || !appendParts(image, parts) || parts.empty())
    return std::nullopt;
  std::string out;
  for (const auto part : parts) {
    if (!out.empty()) out += '/';
    out += part;
  }
  return out;
}

std::vector<std::string> pictures(const nlohmann::json& map, std::string_view mapFile) {
  std::vector<std::string> out;
  auto add = [&](const nlohmann::json& holder) {
    const auto it = holder.find("image");
    if (it == holder.end() || !it->is_string()) return;
    auto path = imagePath(mapFile, {}, it->get_ref<const std::string&>());
    // The search compares resolved paths, so two spellings of one picture give a single entry.
    if (path && pf::Resources::isSafeRelative(*path) && std::find(out.begin(), out.end(), *path) == out.end())
      out.push_back(std::move(*path));
  };
  const auto sets = map.is_object() ? map.find("tilesets") : map.end();
  if (!map.is_object() || sets == map.end() || !sets->is_array()) return out;
  for (const auto& set : *sets) {
    if (!set.is_object()) continue;
    add(set);
    const auto tiles = set.find("tiles");
    if (tiles == set.end()) continue;
    for (const auto& tile : *tiles)  // the list form and the keyed form alike
      if (tile.is_object()) add(tile);
  }
  return out;
}

std::optional<pf::Color> parseColor(std::string_view s) {
  if (!s.empty() && s.front() == '#') s.remove_prefix(1);
  if (s.size() != 6 && s.size() != 8) return std::nullopt;
  // Held as alpha, red, green, blue; alpha starts opaque.
  int v[4] = {255, 0, 0, 0};
  // Six digits start at red and leave alpha alone. \"#80FF0000\" fills 128, 255, 0, 0, which is
  // passed on as red 255, green 0, blue 0, alpha 128.
  const size_t first = s.size() == 8 ? 0 : 1;
  for (size_t i = 0; i < s.size() / 2; ++i) {
    int byte = 0;
    for (size_t k = 0; k < 2; ++k) {
      const char ch = s[i * 2 + k];
      int d;
      if (ch >= '0' && ch <= '9')
        d = ch - '0';
      else if (ch >= 'a' && ch <= 'f')
        d = ch - 'a' + 10;
      else if (ch >= 'A' && ch <= 'F')
        d = ch - 'A' + 10;
      else
        return std::nullopt;
      byte = byte * 16 + d;
    }
    v[first + i] = byte;
  }
  return pf::Color::rgb255(v[1], v[2], v[3], v[0]);
}

}  // namespace game::tiled
