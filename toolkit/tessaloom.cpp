#include "toolkit/tessaloom.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "platform/base/JsonReader.h"
#include "platform/render/Renderer.h"
#include "platform/resource/Resources.h"
#include "toolkit/mapPhysics.h"
#include "toolkit/mapPlugins.h"
#include "toolkit/tessaloomFile.h"
#include "toolkit/tiledJson.h"

namespace game {

using nlohmann::json;
using tessaloom::FileEntry;
using tessaloom::keyName;
using tessaloom::LayerEntry;
using tessaloom::LayerKey;
using tessaloom::MapFile;
using tessaloom::MapKey;
using tessaloom::ObjectEntry;
using tessaloom::ObjectKey;

namespace {

constexpr std::string_view kEncodedLayer =
    "ERROR: Tile layer encoding/compression not supported. Choose CSV or XML in map options.";
constexpr std::string_view kDefaultPlugins = "com.quillfen.plugins.";

// --- Reading members with their expected types ---
// Absent members take their default. A present member of the wrong type throws (JsonError);
// the builder decides whether that refuses the map or only ignores the member.

std::string q(std::string_view s) { return "\"" + std::string(s) + "\""; }

const pf::JsonReader kRead;

const json* member(const json& o, std::string_view key) { return pf::JsonReader::member(o, key); }

double number(const json& o, std::string_view key, double def, const std::string& where) {
  return kRead.number(o, key, def, where);
}

/// A whole number in [lo, hi].
int64_t integer(const json& o, std::string_view key, int64_t def, int64_t lo, int64_t hi, const std::string& where) {
  return kRead.integer(o, key, def, lo, hi, where);
}

std::string string(const json& o, std::string_view key, const std::string& where) {
  return kRead.string(o, key, "", where);
}

bool boolean(const json& o, std::string_view key, bool def, const std::string& where) {
  if (const json* v = member(o, key); v && v->is_number()) return v->get<double>() != 0;  // very old maps write 0 / 1
  return kRead.boolean(o, key, def, where);
}

const json& list(const json& o, std::string_view key, const std::string& where) { return kRead.list(o, key, where); }

/// A one-member object holding the member `key` of an entry read into slots, for the strict
/// readers, which read members of objects.
json holder(std::string_view key, const json* v) {
  json o = json::object();
  if (v) o[std::string(key)] = *v;
  return o;
}

/// The list `v`, the member `key` (nullptr when absent): an empty list when absent.
const json& listOf(const json* v, std::string_view key, const std::string& where) {
  if (v && !v->is_array()) kRead.list(holder(key, v), key, where);  // throws: not a list
  return v ? *v : list(json::object(), key, where);
}

[[noreturn]] void fail(const std::string& message) { pf::JsonReader::fail({}, message); }

/// A value as a log line shows it: its JSON, cut short.
std::string shown(const json& v) {
  std::string s = v.dump(-1, ' ', false, json::error_handler_t::replace);
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return s;
}

/// "layer 2 \"ui\"": the kind, the position from 1 and the name when the entry has one.
std::string entryName(std::string_view kind, size_t index, const json* name) {
  std::string s = std::string(kind) + " " + std::to_string(index + 1);
  if (name && name->is_string() && !name->get_ref<const std::string&>().empty())
    s += " " + q(name->get_ref<const std::string&>());
  return s;
}
std::string entryName(std::string_view kind, size_t index, const json& o) {
  return entryName(kind, index, member(o, "name"));
}

/// Names an entry of the map in messages ("layer 2 \"ui\": object 1 \"ok\""). The text is made
/// only when a message needs it: a map has thousands of entries and almost never a message.
class Where {
 public:
  /// Entry `index` (from 0) of the given kind, with its "name" member (nullptr when it has
  /// none), inside `outer` when given.
  Where(const Where* outer, std::string_view kind, size_t index, const json* name)
      : outer_(outer), kind_(kind), index_(index), name_(name) {}

  std::string text() const {
    std::string s = outer_ ? outer_->text() + ": " : std::string();
    return s + entryName(kind_, index_, name_);
  }

 private:
  const Where* outer_;
  std::string_view kind_;
  size_t index_;
  const json* name_;
};

/// A global tile id: a whole number that fits 32 bits unsigned. `where` names the entry, made
/// only for the message (a layer has thousands of ids).
template <class MakeWhere>
uint32_t tileId(const json& v, const MakeWhere& where) {
  if (v.is_number_unsigned() && v.get<uint64_t>() <= std::numeric_limits<uint32_t>::max())
    return static_cast<uint32_t>(v.get<uint64_t>());
  if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() <= std::numeric_limits<uint32_t>::max())
    return static_cast<uint32_t>(v.get<int64_t>());
  if (v.is_number_float()) {
    const double d = v.get<double>();
    if (d == std::floor(d) && d >= 0 && d <= std::numeric_limits<uint32_t>::max()) return static_cast<uint32_t>(d);
  }
  fail(where() + " is not a tile id (a whole number from 0 to 4294967295)");
}

pf::Vec2 rotated(pf::Vec2 p, float degrees) { return pf::Affine::rotate(degrees).apply(p); }

// --- Tilesets ---

/// How the frames of an image tileset are cut: rows from the top, each row from the left,
/// numbered from 1.
struct Sheet {
  std::string path;
  int64_t columns = 0, rows = 0;
  double tileW = 0, tileH = 0, margin = 0, spacing = 0;

  std::optional<pf::Rect> frame(int64_t n) const {
    if (n < 1 || columns < 1 || n > columns * rows) return std::nullopt;
    const int64_t i = (n - 1) % columns, j = (n - 1) / columns;
    const double x = static_cast<double>(i) * (tileW + spacing) + margin;
    const double y = static_cast<double>(j) * (tileH + spacing) + margin;
    return pf::Rect{float(x), float(y), float(x + tileW), float(y + tileH)};
  }
};

struct CollectionTile {
  std::string image;                ///< Path as written; empty: the tile has no image.
  float width = 0, height = 0;      ///< 0: the image's own size.
  std::optional<std::string> path;  ///< Resolved on first use; empty when refused.
  bool resolved = false;
};

struct Tileset {
  std::string label;  ///< For log lines.
  int64_t firstgid = 1;
  int64_t last = 0;  ///< Last id of the range (inclusive).
  // Image tileset.
  std::string image;
  double imageW = 0, imageH = 0, tileW = 0, tileH = 0, margin = 0, spacing = 0;
  int64_t tilecount = 0, columns = 0;
  std::optional<Sheet> sheet;  ///< Built on first use, kept for the map.
  bool sheetRefused = false;   ///< Its image path leaves the resource folder.
  // Collection.
  bool hasTiles = false;
  std::map<int64_t, CollectionTile> tiles;
};

/// What a resolved tile id draws.
struct TileImage {
  const std::string* path = nullptr;  ///< The tileset's; null: the tile's picture cannot be shown.
  std::optional<pf::Rect> frame;
  float width = 0, height = 0;  ///< Natural size; 0: the image's own.
};

struct Flags {
  bool h = false, v = false, d = false;
  uint32_t id = 0;
};

Flags splitGid(uint32_t gid) {
  return {(gid & tiled::kFlipH) != 0, (gid & tiled::kFlipV) != 0, (gid & tiled::kFlipD) != 0, gid & tiled::kIdMask};
}

}  // namespace

// The loading of one map. A class so that it can reach MapGroup's layer list.
class MapBuilder {
 public:
  MapBuilder(pf::App& app, std::string_view dir, std::string_view source) : app_(app), dir_(dir), source_(source) {}

  MapGroupPtr build(const MapFile& data) {
    if (!data.isObject) fail("not a map: the file holds no JSON object");
    const std::string top = "map";
    const std::string orientation = optString(data, MapKey::Orientation, top);
    if (!orientation.empty() && orientation != "orthogonal")
      fail("orientation " + q(orientation) + " is not supported (only \"orthogonal\")");
    if (optBoolean(data, MapKey::Infinite, false, top))
      fail("infinite maps are not supported (switch off \"Infinite\" in the map properties)");
    const auto strict = [&](MapKey key) { return holder(keyName(key), data.member(key)); };
    mapW_ = integer(strict(MapKey::Width), "width", 0, 0, 1 << 24, top);
    mapH_ = integer(strict(MapKey::Height), "height", 0, 0, 1 << 24, top);
    tileW_ = number(strict(MapKey::TileWidth), "tilewidth", 0, top);
    tileH_ = number(strict(MapKey::TileHeight), "tileheight", 0, top);

    const json& sets = listOf(data.member(MapKey::Tilesets), "tilesets", top);
    for (size_t i = 0; i < sets.size(); ++i) readTileset(sets[i], i);

    map_ = std::make_shared<MapGroup>(app_);
    map_->name = "map";
    if (data.layers) {
      for (size_t i = 0; i < data.layers->size(); ++i) buildLayer((*data.layers)[i], i);  // each in depth order
    } else {
      listOf(data.member(MapKey::Layers), "layers", top);  // not a list: refused
    }
    map_->designedWidth = static_cast<float>(static_cast<double>(mapW_) * tileW_);
    map_->designedHeight = static_cast<float>(static_cast<double>(mapH_) * tileH_);
    applyBackground(data);
    return map_;
  }

 private:
  // --- Optional members ---
  // A map is refused only for what it cannot be built without: its size, its lists of layers
  // and tilesets, a layer's data and objects, a tileset's first id. Any other member of the
  // wrong type or value (a name, a position, an opacity, a colour, a tileset's margin, a
  // property) is ignored with one log line naming the map and the entry; its default stands.

  void ignored(const std::string& what) { app_.log("WARNING: " + source_ + ": " + what + "; ignored"); }

  /// `read()`, or `fallback` (logged) when it finds a member of the wrong type or value.
  template <class T, class Read>
  T orIgnored(T fallback, Read&& read) {
    try {
      return read();
    } catch (const pf::JsonError& e) {
      ignored(e.what());
      return fallback;
    }
  }
  // Each reader takes the member as it is when it is well formed, and only otherwise reads it
  // again through the strict reader, whose message needs the entry's name.
  static std::string text(const Where& where) { return where.text(); }
  static const std::string& text(const std::string& where) { return where; }

  // The member `key` whose value is `v` (nullptr when absent), of an object of the file
  // (tilesets) or of an entry read into slots (the map, layers, objects).
  template <class W>
  double optNumber(const json* v, std::string_view key, double def, const W& where) {
    if (!v) return def;
    if (v->is_number())
      if (const double d = v->get<double>(); std::fabs(d) <= pf::kJsonMaxMagnitude) return d;
    return orIgnored(def, [&] { return number(holder(key, v), key, def, text(where)); });
  }
  template <class W>
  double optNumber(const json& o, std::string_view key, double def, const W& where) {
    return optNumber(member(o, key), key, def, where);
  }
  template <class Key, class W>
  double optNumber(const FileEntry<Key>& e, Key key, double def, const W& where) {
    return optNumber(e.member(key), keyName(key), def, where);
  }
  template <class W>
  int64_t optInteger(const json& o, std::string_view key, int64_t def, int64_t lo, int64_t hi, const W& where) {
    return optInteger(member(o, key), key, def, lo, hi, where);
  }
  template <class Key, class W>
  int64_t optInteger(const FileEntry<Key>& e, Key key, int64_t def, int64_t lo, int64_t hi, const W& where) {
    return optInteger(e.member(key), keyName(key), def, lo, hi, where);
  }
  template <class W>
  int64_t optInteger(const json* v, std::string_view key, int64_t def, int64_t lo, int64_t hi, const W& where) {
    if (!v) return def;
    if (v->is_number_unsigned()) {
      const auto u = v->get<uint64_t>();
      if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) && static_cast<int64_t>(u) >= lo &&
          static_cast<int64_t>(u) <= hi)
        return static_cast<int64_t>(u);
    } else if (v->is_number_integer()) {
      if (const auto i = v->get<int64_t>(); i >= lo && i <= hi) return i;
    }
    return orIgnored(def, [&] { return integer(holder(key, v), key, def, lo, hi, text(where)); });
  }
  template <class W>
  std::string optString(const json* v, std::string_view key, const W& where) {
    if (!v) return {};
    if (v->is_string()) return v->get_ref<const std::string&>();
    return orIgnored(std::string(), [&] { return string(holder(key, v), key, text(where)); });
  }
  template <class W>
  std::string optString(const json& o, std::string_view key, const W& where) {
    return optString(member(o, key), key, where);
  }
  template <class Key, class W>
  std::string optString(const FileEntry<Key>& e, Key key, const W& where) {
    return optString(e.member(key), keyName(key), where);
  }
  template <class Key, class W>
  bool optBoolean(const FileEntry<Key>& e, Key key, bool def, const W& where) {
    const json* v = e.member(key);
    if (!v) return def;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_number()) return v->get<double>() != 0;  // very old maps write 0 / 1
    return orIgnored(def, [&] { return boolean(holder(keyName(key), v), keyName(key), def, text(where)); });
  }
  /// The custom properties of a layer or an object. When each of them is well formed they
  /// are set from the file's own member; otherwise tiled::readProperties says what is wrong
  /// and keeps the rest.
  struct PropertyList {
    const json* wellFormed = nullptr;
    tiled::Properties kept;
  };
  template <class Key, class W>
  PropertyList optProperties(const FileEntry<Key>& e, const W& where) {
    const json* props = e.member(Key::Properties);
    if (!props) return {};
    if (props->is_object() || (props->is_array() && std::all_of(props->begin(), props->end(), [](const json& p) {
                                 const json* n = p.is_object() ? member(p, "name") : nullptr;
                                 return n && n->is_string();
                               })))
      return {props, {}};
    return {nullptr, orIgnored(tiled::Properties(), [&] {
              return tiled::readProperties(props, text(where), [&](const std::string& bad) { ignored(bad); });
            })};
  }

  // --- Tilesets ---

  void readTileset(const json& t, size_t index) {
    const std::string where = entryName("tileset", index, t);
    kRead.requireObject(t, where);
    if (member(t, "source"))
      fail(where + " is external (" + q(string(t, "source", where)) +
           "); embed it in the map (Tiled: Embed Tileset, or --embed-tilesets)");
    Tileset ts;
    ts.label = where;
    ts.firstgid = integer(t, "firstgid", 1, 1, std::numeric_limits<uint32_t>::max(), where);
    ts.image = optString(t, "image", where);
    ts.imageW = optNumber(t, "imagewidth", 0, where);
    ts.imageH = optNumber(t, "imageheight", 0, where);
    ts.tileW = optNumber(t, "tilewidth", tileW_, where);
    ts.tileH = optNumber(t, "tileheight", tileH_, where);
    ts.margin = optNumber(t, "margin", 0, where);
    ts.spacing = optNumber(t, "spacing", 0, where);
    ts.tilecount = optInteger(t, "tilecount", -1, -1, std::numeric_limits<uint32_t>::max(), where);
    ts.columns = optInteger(t, "columns", 0, 0, std::numeric_limits<uint32_t>::max(), where);
    if (const json* tiles = member(t, "tiles")) readTiles(*tiles, ts, where);

    // The id range. A tileset with tiles covers up to its largest tile id. An image tileset
    // covers its tilecount, also when it lists some tiles (the editor lists the tiles that
    // carry properties, animations or shapes, not all of them).
    int64_t span = 0;  // ids past firstgid
    if (ts.hasTiles && !ts.tiles.empty()) span = ts.tiles.rbegin()->first;
    if (!ts.image.empty()) {
      int64_t count = ts.tilecount;
      if (count < 0) count = sheetColumns(ts) * sheetRows(ts);
      span = std::max(span, count - 1);
    }
    ts.last = ts.firstgid + std::max<int64_t>(span, 0);
    if (ts.image.empty() && !ts.hasTiles) ts.last = ts.firstgid - 1;  // holds nothing
    tilesets_.push_back(std::move(ts));
  }

  /// The tiles of a collection, or the tiles an image tileset lists. A broken entry is
  /// ignored (logged), the others are read.
  void readTiles(const json& tiles, Tileset& ts, const std::string& where) {
    constexpr int64_t kMaxId = std::numeric_limits<uint32_t>::max();
    auto addTile = [&](const std::string& at, auto&& readId, const json& entry) {
      orIgnored(0, [&] {
        const int64_t id = readId();
        kRead.requireObject(entry, at);
        CollectionTile ct;
        ct.image = optString(entry, "image", at);
        ct.width = static_cast<float>(optNumber(entry, "imagewidth", 0, at));
        ct.height = static_cast<float>(optNumber(entry, "imageheight", 0, at));
        ts.tiles[id] = std::move(ct);
        return 0;
      });
    };
    if (tiles.is_object()) {  // {"0": {...}, "1": {...}}: keyed by the local id
      for (const auto& [key, entry] : tiles.items()) {
        const std::string at = where + ": tile " + q(key);
        addTile(
            at,
            [&, &k = key] {
              const bool digits = !k.empty() && k.size() <= 10 &&
                                  std::all_of(k.begin(), k.end(), [](char c) { return c >= '0' && c <= '9'; });
              if (!digits || std::stoll(k) > kMaxId) fail(at + ": the key is not a tile id");
              return static_cast<int64_t>(std::stoll(k));
            },
            entry);
      }
    } else if (tiles.is_array()) {  // [{"id": 0, ...}]: the editor's form
      for (size_t k = 0; k < tiles.size(); ++k) {
        const std::string at = where + ": tile entry " + std::to_string(k + 1);
        const json& entry = tiles[k];
        addTile(
            at,
            [&] {
              if (!entry.is_object() || !member(entry, "id")) fail(at + " has no \"id\"");
              return integer(entry, "id", 0, 0, kMaxId, at);
            },
            entry);
      }
    } else {
      ignored(where + ": \"tiles\" is neither an object nor a list");
      return;
    }
    ts.hasTiles = true;
  }

  // Columns and rows as the editor cuts them: whole tiles only, so a few stray pixels at the
  // image's edge never shift the numbering of the next rows.
  static int64_t cut(double image, double margin, double spacing, double tile) {
    const double step = tile + spacing;
    if (!(step > 0) || !(tile > 0) || !(image > 0)) return 0;
    const double n = std::floor((image - 2 * margin + spacing) / step);
    return n < 1 ? 0 : static_cast<int64_t>(std::min(n, 1e9));
  }
  static int64_t sheetColumns(const Tileset& ts) {
    return ts.columns > 0 ? ts.columns : cut(ts.imageW, ts.margin, ts.spacing, ts.tileW);
  }
  static int64_t sheetRows(const Tileset& ts) {
    const int64_t cols = sheetColumns(ts);
    if (ts.imageH > 0) return cut(ts.imageH, ts.margin, ts.spacing, ts.tileH);
    return cols > 0 && ts.tilecount > 0 ? (ts.tilecount + cols - 1) / cols : 0;
  }

  /// The resource path of an image as the map writes it (relative to the map's folder), or
  /// nothing, logged, when it leads out of the resource folder. `what` names its user:
  /// "tileset 1 \"ground\"", "tileset 2 \"props\" tile 7".
  std::optional<std::string> imagePath(std::string_view file, const std::string& what, std::string_view lost) {
    auto path = tiled::imagePath(source_, dir_, file);
    if (path && pf::Resources::isSafeRelative(*path)) return path;
    app_.log("ERROR: " + source_ + ": " + what + ": image " + q(dir_.empty() ? file : dir_ + "/" + std::string(file)) +
             " leads out of the resource folder; " + std::string(lost));
    return std::nullopt;
  }

  const Sheet* sheetOf(Tileset& ts) {
    if (ts.sheet) return &*ts.sheet;
    if (ts.sheetRefused) return nullptr;
    auto path = imagePath(ts.image, ts.label, "its tiles are drawn as nothing");
    if (!path) {
      ts.sheetRefused = true;
      return nullptr;
    }
    Sheet s;
    s.path = *path;
    s.columns = sheetColumns(ts);
    s.rows = sheetRows(ts);
    s.tileW = ts.tileW;
    s.tileH = ts.tileH;
    s.margin = ts.margin;
    s.spacing = ts.spacing;
    ts.sheet = std::move(s);
    app_.log("LOADED:" + ts.sheet->path);
    return &*ts.sheet;
  }

  std::optional<TileImage> resolve(uint32_t id) {
    if (id == 0) return std::nullopt;
    for (auto& ts : tilesets_) {
      if (id < ts.firstgid || id > ts.last) continue;
      const int64_t local = id - ts.firstgid;
      if (!ts.image.empty()) {
        const Sheet* sheet = sheetOf(ts);
        if (!sheet) return TileImage{nullptr, std::nullopt, float(ts.tileW), float(ts.tileH)};
        auto frame = sheet->frame(local + 1);
        if (!frame) return std::nullopt;
        return TileImage{&sheet->path, frame, float(ts.tileW), float(ts.tileH)};
      }
      auto it = ts.tiles.find(local);
      if (it == ts.tiles.end() || it->second.image.empty()) continue;  // try the next tileset
      CollectionTile& tile = it->second;
      if (!tile.resolved) {  // once, so a refusal is logged once
        tile.path = imagePath(tile.image, ts.label + " tile " + std::to_string(local), "it is drawn as nothing");
        tile.resolved = true;
      }
      const std::string* path = tile.path && !tile.path->empty() ? &*tile.path : nullptr;
      return TileImage{path, std::nullopt, tile.width, tile.height};
    }
    return std::nullopt;
  }

  // --- Display objects ---

  /// An image of the tile's picture; a picture that cannot be shown gives an image that draws
  /// nothing (still an object, with its name and properties).
  std::shared_ptr<MapShape<pf::Image>> makeImage(const TileImage& t, float w, float h) {
    auto img = std::make_shared<MapShape<pf::Image>>();
    if (t.path) {
      img->source.path = *t.path;
      img->texture = texture(*t.path);
    }
    img->source.frame = t.frame;
    const float ownW = img->texture ? float(img->texture->width()) : 0.f;
    const float ownH = img->texture ? float(img->texture->height()) : 0.f;
    img->setWidth(w > 0 ? w : (t.width > 0 ? t.width : ownW));
    img->setHeight(h > 0 ? h : (t.height > 0 ? t.height : ownH));
    return img;
  }

  /// The texture of a resource image, looked up once per map; a missing one is logged once.
  /// `path` is a tileset's own string: the tiles of a layer mostly come from one sheet, whose
  /// texture is then taken again without a lookup.
  const std::shared_ptr<pf::Texture>& texture(const std::string& path) {
    if (&path == lastPath_) return *lastTexture_;
    auto it = textures_.find(path);
    if (it == textures_.end()) {
      auto tex = app_.renderer().texture(app_.resources(), path);
      if (!tex) app_.log("image not found: " + path + " (" + source_ + ")");
      it = textures_.emplace(path, std::move(tex)).first;
    }
    lastPath_ = &path;
    lastTexture_ = &it->second;
    return it->second;
  }

  /// As readProperties reads them: {name: value}, or [{name, value}] where a missing value
  /// is "".
  static void copyProperties(pf::DisplayObject& d, const PropertyList& props) {
    for (const auto& [k, v] : props.kept) d.setProperty(k, v);
    if (!props.wellFormed) return;
    if (props.wellFormed->is_object()) {
      for (const auto& [k, v] : props.wellFormed->items()) d.setProperty(k, v);
      return;
    }
    static const json kNoValue = "";
    for (const json& p : *props.wellFormed) {
      const auto value = p.find("value");
      d.setProperty(p.find("name")->get_ref<const std::string&>(), value != p.end() ? *value : kNoValue);
    }
  }

  /// The colour property `key` ("#AARRGGBB"), when it holds one; another value is logged.
  std::optional<pf::Color> colourProperty(const pf::DisplayObject& d, const char* key, const Where& where) {
    const json* v = d.property(key);
    if (!v) return std::nullopt;
    if (v->is_string())
      if (auto c = tiled::parseColor(v->get<std::string>())) return c;
    ignored(where.text() + ": " + q(key) + " " + shown(*v) + " is not a colour (\"#AARRGGBB\")");
    return std::nullopt;
  }

  void colour(pf::DisplayObject& d, const Where& where) {
    if (auto c = colourProperty(d, "fillColor", where)) d.setFillColor(*c);
    if (auto c = colourProperty(d, "strokeColor", where)) {
      d.setStrokeColor(*c);
      if (d.strokeWidth() <= 0) d.setStrokeWidth(static_cast<float>(d.numberProperty("strokeWidth", 1)));
    }
  }

  void buildLayer(const LayerEntry& l, size_t index) {
    const Where where(nullptr, "layer", index, l.member(LayerKey::Name));
    if (!l.isObject) fail(where.text() + " is not an object");
    auto layer = std::make_shared<pf::Group>();
    layer->name = optString(l, LayerKey::Name, where);
    layer->isVisible = optBoolean(l, LayerKey::Visible, true, where);
    layer->alpha = static_cast<float>(optNumber(l, LayerKey::Opacity, 1, where));
    if (!(layer->alpha >= 0 && layer->alpha <= 1)) {
      ignored(where.text() + ": \"opacity\" " + shown(*l.member(LayerKey::Opacity)) + " is not from 0 to 1");
      layer->alpha = 1;
    }
    const auto props = optProperties(l, where);
    const std::string type = optString(l, LayerKey::Type, where);
    made_.clear();
    if (type == "tilelayer") {
      buildTiles(l, props, where);
    } else if (type == "objectgroup") {
      if (l.objects) {
        for (size_t i = 0; i < l.objects->size(); ++i) {
          const ObjectEntry& o = (*l.objects)[i];
          buildObject(o, props, Where(&where, "object", i, o.member(ObjectKey::Name)));
        }
      } else {
        listOf(l.member(LayerKey::Objects), "objects", where.text());  // not a list: refused
      }
    } else {
      app_.log("WARNING: " + source_ + ": " + where.text() + " of type " + q(type) + " is not read; it stays empty");
    }
    insertInDepthOrder(*layer);
    map_->insert(layer);
    map_->layers_.push_back(layer);
  }

  /// Puts the objects made for a layer into it, ordered as MapGroup::sort orders them (by
  /// their bottom edge, equal edges in map order), each edge worked out once.
  void insertInDepthOrder(pf::Group& layer) {
    bottoms_.clear();
    for (const auto& d : made_) bottoms_.push_back(d->y + d->height() / 2);
    order_.resize(made_.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    if (!std::is_sorted(bottoms_.begin(), bottoms_.end()))
      std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) { return bottoms_[a] < bottoms_[b]; });
    for (const size_t i : order_) layer.insert(made_[i]);
    made_.clear();
  }

  void buildTiles(const LayerEntry& l, const PropertyList& props, const Where& where) {
    // A plain list of ids is the one form we read; the editor may still mark it "csv".
    const json* enc = l.member(LayerKey::Encoding);
    const json* comp = l.member(LayerKey::Compression);
    const json* raw = l.member(LayerKey::Data);
    const bool encoded = (enc && *enc != "csv") || (comp && *comp != "") || (raw && raw->is_string());
    if (encoded) {
      app_.log(std::string(kEncodedLayer));
      return;
    }
    const int64_t w = optInteger(l, LayerKey::Width, mapW_, 0, 1 << 24, where);
    const int64_t h = optInteger(l, LayerKey::Height, mapH_, 0, 1 << 24, where);
    const json& data = listOf(raw, "data", where.text());
    const uint64_t cells = std::min<uint64_t>(data.size(), static_cast<uint64_t>(w) * static_cast<uint64_t>(h));
    made_.reserve(cells);
    for (uint64_t i = 0; i < cells; ++i) {
      const uint32_t gid = tileId(data[i], [&] { return where.text() + ": data entry " + std::to_string(i + 1); });
      const Flags f = splitGid(gid);
      auto t = resolve(f.id);
      if (!t || !t->path) continue;
      const int64_t c = static_cast<int64_t>(i % static_cast<uint64_t>(w));
      const int64_t r = static_cast<int64_t>(i / static_cast<uint64_t>(w));
      auto img = makeImage(*t, 0, 0);
      img->gid = gid;
      // Bottom-left corner on the cell's bottom-left corner; a taller image reaches upwards.
      img->x = static_cast<float>(static_cast<double>(c) * tileW_) + img->width() / 2;
      img->y = static_cast<float>(static_cast<double>(r + 1) * tileH_) - img->height() / 2;
      if (f.d) {
        app_.log("WARNING: Unsupported Tiled mirror x,y in tile " + std::to_string(c) + " " + std::to_string(r));
      } else {
        if (f.h) img->xScale = -1;
        if (f.v) img->yScale = -1;
      }
      copyProperties(*img, props);
      made_.push_back(std::move(img));
    }
  }

  void buildObject(const ObjectEntry& o, const PropertyList& layerProps, const Where& where) {
    if (!o.isObject) fail(where.text() + " is not an object");
    std::string name = optString(o, ObjectKey::Name, where);
    std::string type = optString(o, ObjectKey::Type, where);
    if (type.empty()) type = optString(o, ObjectKey::Class, where);
    const float x = static_cast<float>(optNumber(o, ObjectKey::X, 0, where));
    const float y = static_cast<float>(optNumber(o, ObjectKey::Y, 0, where));
    const float w = static_cast<float>(optNumber(o, ObjectKey::Width, 0, where));
    const float h = static_cast<float>(optNumber(o, ObjectKey::Height, 0, where));
    const float rot = static_cast<float>(optNumber(o, ObjectKey::Rotation, 0, where));
    const bool visible = optBoolean(o, ObjectKey::Visible, true, where);
    const auto props = optProperties(o, where);

    // A gid that is not a tile id, or points that are not points, are ignored: the object is
    // then made as a rectangle.
    std::optional<uint32_t> gid;
    if (const json* g = o.member(ObjectKey::Gid))
      gid = orIgnored(std::optional<uint32_t>(),
                      [&] { return std::optional(tileId(*g, [&] { return where.text() + ": \"gid\""; })); });
    if (gid) {
      const Flags f = splitGid(*gid);
      auto t = resolve(f.id);
      if (!t) return;  // an id no tileset gives: the object is left out
      auto img = makeImage(*t, w, h);
      // (x, y) is the image's bottom-left corner; the object turns about it.
      const pf::Vec2 c = rotated({img->width() / 2, -img->height() / 2}, rot);
      img->x = x + c.x;
      img->y = y + c.y;
      img->rotation = rot;
      img->isVisible = visible;
      img->gid = *gid;
      if (f.d) {
        app_.log("WARNING: Unsupported Tiled rotation x,y in " + name);
      } else {
        if (f.h) img->xScale = -1;
        if (f.v) img->yScale = -1;
      }
      finish(*img, std::move(name), std::move(type), layerProps, props, /*coloured=*/false, where);
      img->hitsPictureOnly = img->stringProperty("hitshape") == "picture";
      made_.push_back(std::move(img));
      return;
    }

    const json* poly = o.member(ObjectKey::Polygon);
    const json* line = o.member(ObjectKey::Polyline);
    std::optional<std::vector<pf::Vec2>> points;
    if (poly || line)
      points = orIgnored(std::optional<std::vector<pf::Vec2>>(), [&] {
        return std::optional(readPoints(poly ? *poly : *line, poly ? "polygon" : "polyline", rot, where.text()));
      });
    if (points) {
      pf::Rect box{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                   std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
      for (const auto& p : *points)
        box = {std::min(box.xMin, p.x), std::min(box.yMin, p.y), std::max(box.xMax, p.x), std::max(box.yMax, p.y)};
      if (points->empty()) box = {};
      const pf::Vec2 mid{(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2};
      for (auto& p : *points) p = {p.x - mid.x, p.y - mid.y};
      auto shape = std::make_shared<MapShape<pf::PathShape>>(
          poly ? pf::DisplayObject::Kind::Polygon : pf::DisplayObject::Kind::Line, std::move(*points));
      shape->x = x + mid.x;
      shape->y = y + mid.y;
      shape->isVisible = visible;
      if (line) shape->setStrokeWidth(1);  // a line is only its stroke
      finish(*shape, std::move(name), std::move(type), layerProps, props, /*coloured=*/true, where);
      made_.push_back(std::move(shape));
      return;
    }

    // Rectangles; ellipses, points and text objects are made as rectangles too.
    auto rect = std::make_shared<MapShape<pf::RectShape>>(w, h);
    const pf::Vec2 c = rotated({w / 2, h / 2}, rot);  // (x, y) is the top-left corner
    rect->x = x + c.x;
    rect->y = y + c.y;
    rect->rotation = rot;
    rect->isVisible = visible;
    finish(*rect, std::move(name), std::move(type), layerProps, props, /*coloured=*/true, where);
    made_.push_back(std::move(rect));
  }

  /// The points of a polygon or polyline, turned about the object's origin as the editor
  /// turns them.
  static std::vector<pf::Vec2> readPoints(const json& pts, const std::string& key, float rot,
                                          const std::string& where) {
    if (!pts.is_array()) fail(where + ": " + q(key) + " is not a list of points");
    std::vector<pf::Vec2> points;
    points.reserve(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
      const std::string at = where + ": " + key + " point " + std::to_string(i + 1);
      kRead.requireObject(pts[i], at);
      points.push_back(rotated({float(number(pts[i], "x", 0, at)), float(number(pts[i], "y", 0, at))}, rot));
    }
    return points;
  }

  /// Name, type, the layer's then the object's properties, the colours, the body (last: the
  /// properties are its parameters).
  void finish(pf::DisplayObject& d, std::string name, std::string type, const PropertyList& layerProps,
              const PropertyList& props, bool coloured, const Where& where) {
    d.name = std::move(name);
    d.type = std::move(type);
    copyProperties(d, layerProps);
    copyProperties(d, props);
    if (coloured) colour(d, where);
    attachBody(app_, d);
  }

  void applyBackground(const MapFile& data) {
    const json* bg = data.member(MapKey::Background);
    if (!bg) return;
    if (bg->is_string()) {
      if (auto c = tiled::parseColor(bg->get<std::string>())) {
        app_.background = *c;
        return;
      }
    } else if (bg->is_array() && (bg->size() == 3 || bg->size() == 4) &&
               std::all_of(bg->begin(), bg->end(), [](const json& v) { return v.is_number(); })) {
      float v[4] = {0, 0, 0, 255};
      for (size_t i = 0; i < bg->size(); ++i) v[i] = static_cast<float>((*bg)[i].get<double>());
      app_.background = {v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
      return;
    }
    ignored("map: \"backgroundcolor\" " + shown(*bg) + " is not a colour (\"#RRGGBB\" or a list of 0 to 255)");
  }

  pf::App& app_;
  std::string dir_;
  std::string source_;
  MapGroupPtr map_;
  std::map<std::string, std::shared_ptr<pf::Texture>> textures_;
  const std::string* lastPath_ = nullptr;
  const std::shared_ptr<pf::Texture>* lastTexture_ = nullptr;
  // The objects made for the layer being built, in map order, and their depth order.
  std::vector<pf::DisplayPtr> made_;
  std::vector<float> bottoms_;
  std::vector<size_t> order_;
  int64_t mapW_ = 0, mapH_ = 0;
  double tileW_ = 0, tileH_ = 0;
  std::vector<Tileset> tilesets_;
};

// --- MapGroup ---

bool MapGroup::isLayer(const pf::DisplayObject* d) const {
  for (const auto& w : layers_)
    if (auto l = w.lock(); l && l.get() == d) return true;
  return false;
}

std::vector<pf::GroupPtr> MapGroup::layers() const {
  std::vector<pf::GroupPtr> out;
  for (const auto& c : children())
    if (isLayer(c.get())) out.push_back(std::static_pointer_cast<pf::Group>(c));
  return out;
}

MapObjectPtr MapGroup::findObject(std::string_view objectName) const {
  const auto ls = layers();
  for (auto l = ls.rbegin(); l != ls.rend(); ++l) {
    const auto& kids = (*l)->children();
    for (auto c = kids.rbegin(); c != kids.rend(); ++c)
      if ((*c)->name == objectName)
        if (auto m = asMapObject(*c)) return m;
  }
  return nullptr;
}

std::vector<MapObjectPtr> MapGroup::listTypesOf(const std::vector<std::string_view>& types) const {
  std::vector<MapObjectPtr> out;
  const auto ls = layers();
  for (auto l = ls.rbegin(); l != ls.rend(); ++l) {
    const auto& kids = (*l)->children();
    for (auto c = kids.rbegin(); c != kids.rend(); ++c)
      if (std::find(types.begin(), types.end(), (*c)->type) != types.end())
        if (auto m = asMapObject(*c)) out.push_back(std::move(m));
  }
  return out;
}

pf::GroupPtr MapGroup::findLayer(std::string_view layerName) const {
  for (const auto& l : layers())
    if (l->name == layerName) return l;
  return nullptr;
}

void MapGroup::sort() {
  for (const auto& l : layers()) {
    l->sortChildren([](const pf::DisplayPtr& a, const pf::DisplayPtr& b) {
      return a->y + a->height() / 2 < b->y + b->height() / 2;
    });
  }
}

void MapGroup::centerObject(std::string_view objectName) {
  auto obj = findObject(objectName);
  if (!obj) return;
  const pf::DisplayObject& d = obj->display();
  // The object's x, y in content coordinates, then the same shift in this group's parent.
  const auto holder = d.parent();
  const pf::Vec2 at = holder ? holder->localToContent({d.x, d.y}) : pf::Vec2{d.x, d.y};
  const pf::Vec2 centre{pf::App::kContentW / 2.f, pf::App::kContentH / 2.f};
  const auto p = parent();
  const pf::Vec2 from = p ? p->contentToLocal(at) : at;
  const pf::Vec2 to = p ? p->contentToLocal(centre) : centre;
  x += to.x - from.x;
  y += to.y - from.y;
}

void MapGroup::extendType(std::string_view typeName) {
  const std::string path = (extensions.empty() ? std::string(kDefaultPlugins) : extensions) + std::string(typeName);
  const MapPlugin* plugin = mapPlugins(app_).find(path);
  if (!plugin) {
    app_.log("ERROR: no map plugin " + q(path));
    return;
  }
  for (const auto& obj : listTypes(typeName)) (*plugin)(app_, obj);
}

// --- Entry points ---

namespace tessaloom {

namespace {

pf::Result<MapGroupPtr> buildMap(pf::App& app, const MapFile& data, std::string_view dir, std::string_view source) {
  return pf::readJson<MapGroupPtr>(source, [&] {
    auto map = MapBuilder(app, dir, source).build(data);
    map->file = std::string(source);
    return map;
  });
}

/// The latest maps loaded, the latest last: each file's text and its decode.
struct DecodedMaps {
  struct Kept {
    std::string file, text;
    std::shared_ptr<const MapFile> data;
  };
  std::vector<Kept> latest;
};

}  // namespace

pf::Result<MapGroupPtr> newMap(pf::App& app, const json& data, std::string_view dir, std::string_view source) {
  return buildMap(app, readMapFile(data), dir, source);
}

pf::Result<MapGroupPtr> loadMap(pf::App& app, std::string_view file, std::string_view dir) {
  using R = pf::Result<MapGroupPtr>;
  const std::string name(file);
  if (!pf::Resources::isSafeRelative(file)) return R::failure(name + ": not a path inside the resource folder");
  auto text = app.resources().readText(file);
  if (!text) return R::failure(name + ": the map file is missing or unreadable");
  // The same text decodes alike: reading it again costs far less than decoding it.
  auto& latest = app.state<DecodedMaps>().latest;
  auto kept = std::find_if(latest.begin(), latest.end(), [&](const auto& m) { return m.file == name; });
  DecodedMaps::Kept entry;
  if (kept != latest.end()) {
    if (kept->text == *text) entry = std::move(*kept);
    latest.erase(kept);
  }
  if (!entry.data) {
    auto decoded = readMapFile(*text, name);
    if (!decoded) return R::failure(decoded.error());
    entry = {name, std::move(*text), std::make_shared<const MapFile>(std::move(decoded.value()))};
    if (latest.size() >= kKeptMaps) latest.erase(latest.begin());
  }
  const std::shared_ptr<const MapFile> data = entry.data;
  latest.push_back(std::move(entry));
  return buildMap(app, *data, dir, name);
}

}  // namespace tessaloom
}  // namespace game
