/*
 * Sorts the events of a JSON parse into the slots of a map, its layers and their objects, without
 * building a document for the whole file. Text comes through pf::parseJsonInto and an already
 * parsed document through replay; both drive the same MapFileReader, so the two readMapFile
 * overloads fill entries by the same rules. A key event decides where the following value goes,
 * and the value event then stores it, opens a deeper level, starts a capture or starts a skip. The
 * reader writes into a MapFile that its caller owns, so that map has to outlive it.
 */
#include "toolkit/tessaloomFile.h"

#include <string>
#include <utility>

#include "platform/base/JsonReader.h"

namespace game::tessaloom {

using nlohmann::json;

namespace {

// These three tables are indexed by the enum's value, so the names must stand in the enum's order.
// One name too few would still compile and leave an empty name in the last place.
constexpr std::array<std::string_view, static_cast<size_t>(MapKey::Count)> kMapKeys = {
    "orientation", "infinite", "width", "height", "tilewidth", "tileheight", "tilesets", "layers", "backgroundcolor"};
constexpr std::array<std::string_view, static_cast<size_t>(LayerKey::Count)> kLayerKeys = {
    "name",        "visible", "opacity", "properties", "type",   "encoding",
    "compression", "data",    "width",   "height",     "objects"};
constexpr std::array<std::string_view, static_cast<size_t>(ObjectKey::Count)> kObjectKeys = {
    "name",     "type",    "class", "x",          "y",       "width",   "height",
    "rotation", "visible", "gid",   "properties", "polygon", "polyline"};

/// The slot of `name` among `keys`, or nullptr when the loader does not read it.
template <class Entry, size_t N>
json* slotOf(Entry& entry, const std::array<std::string_view, N>& keys, std::string_view name) {
  for (size_t i = 0; i < N; ++i)
    if (keys[i] == name) return &entry.members[i];
  return nullptr;
}

/// The SAX handler that fills a MapFile. Three modes: in the map's own entries (the map, the
/// layers and objects lists and their entries) a key picks the slot of the value after it;
/// a value that goes to a slot and is a list or an object is captured whole as JSON; a value
/// no slot takes is skipped.
class MapFileReader {
 public:
  using string_t = json::string_t;

  explicit MapFileReader(MapFile& map) : map_(map) {}

  bool null() { return scalar(json()); }
  bool boolean(bool v) { return scalar(json(v)); }
  bool number_integer(json::number_integer_t v) { return scalar(json(v)); }
  bool number_unsigned(json::number_unsigned_t v) { return scalar(json(v)); }
  bool number_float(json::number_float_t v, const string_t& /*text*/) { return scalar(json(v)); }
  bool string(string_t& v) { return scalar(json(std::move(v))); }
  bool binary(json::binary_t& v) { return scalar(json::binary(std::move(v))); }

  bool start_object(std::size_t /*size*/) { return open(json::value_t::object); }
  bool start_array(std::size_t /*size*/) { return open(json::value_t::array); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }

  bool key(string_t& k) {
    if (skipping_ > 0) return true;
    if (!captured_.empty()) {
      // Indexing creates the member, or finds the earlier one when the name repeats; the value
      // that follows overwrites it, so the last one wins.
      capturedKey_ = &(*captured_.back())[k];
      return true;
    }
    // A name with no slot leaves this standing, and its value is then dropped whole.
    next_ = Next::Skip;
    switch (levels_.back()) {
      case Level::Map:
        if (k == keyName(MapKey::Layers)) {
          // A repeated name must forget the earlier value in either form: after a list and then 5,
          // `layers` is unset and the slot holds 5.
          map_.layers.reset();
          map_.members[static_cast<size_t>(MapKey::Layers)] = nullptr;
          next_ = Next::LayerList;
        } else if ((slot_ = slotOf(map_, kMapKeys, k))) {
          next_ = Next::Slot;
        }
        break;
      case Level::Layer:
        if (k == keyName(LayerKey::Objects)) {
          layer().objects.reset();
          layer().members[static_cast<size_t>(LayerKey::Objects)] = nullptr;
          next_ = Next::ObjectList;
        } else if ((slot_ = slotOf(layer(), kLayerKeys, k))) {
          next_ = Next::Slot;
        }
        break;
      case Level::Object:
        if ((slot_ = slotOf(layer().objects->back(), kObjectKeys, k))) next_ = Next::Slot;
        break;
      default:
        break;
    }
    return true;
  }

  template <class Exception>
  bool parse_error(std::size_t /*position*/, const std::string& /*token*/, const Exception& /*ex*/) {
    // False tells the parser to stop.
    return false;
  }

 private:
  enum class Level : uint8_t { Top, Map, Layers, Layer, Objects, Object };
  // LayerList and ObjectList mean that a list opens a level, while another kind of value goes to
  // the member's slot.
  enum class Next : uint8_t { Slot, Skip, LayerList, ObjectList };

  // Valid only from Level::Layer inwards, where the list exists and its last entry is the open
  // one.
  LayerEntry& layer() { return map_.layers->back(); }

  /// Where a value met in the map's own entries goes: a slot, or nowhere (nullptr).
  json* destination() {
    // The level is tested before next_, because no key precedes a value inside a list and next_
    // still holds what the last key set.
    switch (levels_.back()) {
      case Level::Top:
        return nullptr;
      case Level::Layers:
        map_.layers->emplace_back();  // not an object: an entry that keeps nothing
        return nullptr;
      case Level::Objects:
        layer().objects->emplace_back();
        return nullptr;
      default:
        break;
    }
    switch (next_) {
      case Next::Slot:
        return slot_;
      case Next::LayerList:
        return &map_.members[static_cast<size_t>(MapKey::Layers)];
      case Next::ObjectList:
        return &layer().members[static_cast<size_t>(LayerKey::Objects)];
      case Next::Skip:
        break;
    }
    return nullptr;
  }

  bool scalar(json&& v) {
    if (skipping_ > 0) return true;
    if (!captured_.empty()) {
      place(std::move(v));
      return true;
    }
    // A null is stored too, so a repeated name that ends in null reads as absent.
    if (json* slot = destination()) *slot = std::move(v);
    return true;
  }

  bool open(json::value_t type) {
    if (skipping_ > 0) {
      // Counts nesting so that the matching close is found: a skipped [1, [2]] takes the count
      // through 1, 2, 1, 0.
      ++skipping_;
      return true;
    }
    if (!captured_.empty()) {
      // The pointer stays good while the child is open, since its parent gains no element until
      // the child closes.
      captured_.push_back(place(json(type)));
      return true;
    }
    // Both are tried before destination(), which would add an empty entry for an object standing
    // in a list of layers or objects.
    if (type == json::value_t::object && enterEntry()) return true;
    if (type == json::value_t::array && enterList()) return true;
    if (json* slot = destination()) {
      *slot = json(type);
      captured_.push_back(slot);
    } else {
      // A document that is a list as a whole also ends up here, which leaves isObject false.
      skipping_ = 1;
    }
    return true;
  }

  /// An object that is the map, a layer or a map object.
  bool enterEntry() {
    switch (levels_.back()) {
      case Level::Top:
        map_.isObject = true;
        levels_.push_back(Level::Map);
        return true;
      case Level::Layers:
        map_.layers->emplace_back().isObject = true;
        levels_.push_back(Level::Layer);
        return true;
      case Level::Objects:
        layer().objects->emplace_back().isObject = true;
        levels_.push_back(Level::Object);
        return true;
      default:
        return false;
    }
  }

  /// A list that is the map's layers or a layer's objects.
  bool enterList() {
    const Level at = levels_.back();
    if (at == Level::Map && next_ == Next::LayerList) {
      map_.layers.emplace();
      levels_.push_back(Level::Layers);
      return true;
    }
    if (at == Level::Layer && next_ == Next::ObjectList) {
      layer().objects.emplace();
      levels_.push_back(Level::Objects);
      return true;
    }
    return false;
  }

  bool close() {
    // The modes are tested in the same order as in open(), so a close undoes just what its own
    // open added.
    if (skipping_ > 0) {
      --skipping_;
      return true;
    }
    if (!captured_.empty()) {
      captured_.pop_back();
      return true;
    }
    levels_.pop_back();
    return true;
  }

  /// Puts a value into the captured container open last; the value's place.
  json* place(json&& v) {
    json& top = *captured_.back();
    if (top.is_array()) {
      top.push_back(std::move(v));
      return &top.back();
    }
    *capturedKey_ = std::move(v);
    return capturedKey_;
  }

  MapFile& map_;
  // Open levels, innermost last. Top stays at the bottom, so back() has a level to give even
  // before the map opens.
  std::vector<Level> levels_{Level::Top};
  Next next_ = Next::Skip;
  json* slot_ = nullptr;
  // Open containers of the captured value, outermost first; empty means that nothing is being
  // captured.
  std::vector<json*> captured_;
  // The member that the next value fills. It is set anew by key() after a nested container closes,
  // so one pointer serves every depth.
  json* capturedKey_ = nullptr;
  size_t skipping_ = 0;
};

/// Hands a document to the reader as the parse of its text would.
void replay(const json& v, MapFileReader& reader) {
  switch (v.type()) {
    case json::value_t::object:
      reader.start_object(v.size());
      for (const auto& [k, member] : v.items()) {
        // key() and string() take a mutable reference, and string() moves its text away, so the
        // document's own strings are copied first.
        std::string key = k;
        reader.key(key);
        replay(member, reader);
      }
      reader.end_object();
      return;
    case json::value_t::array:
      reader.start_array(v.size());
      for (const json& element : v) replay(element, reader);
      reader.end_array();
      return;
    case json::value_t::string: {
      std::string s = v.get<std::string>();
      reader.string(s);
      return;
    }
    case json::value_t::boolean:
      reader.boolean(v.get<bool>());
      return;
    case json::value_t::number_integer:
      reader.number_integer(v.get<json::number_integer_t>());
      return;
    case json::value_t::number_unsigned:
      reader.number_unsigned(v.get<json::number_unsigned_t>());
      return;
    case json::value_t::number_float:
      reader.number_float(v.get<json::number_float_t>(), {});
      return;
    case json::value_t::binary: {
      json::binary_t b = v.get_binary();
      reader.binary(b);
      return;
    }
    // Both arrive as null, which member() reports as absent.
    case json::value_t::null:
    case json::value_t::discarded:
      reader.null();
      return;
  }
}

}  // namespace

// The key must name a real member: Count would index past the end of the table.
std::string_view keyName(MapKey key) { return kMapKeys[static_cast<size_t>(key)]; }
std::string_view keyName(LayerKey key) { return kLayerKeys[static_cast<size_t>(key)]; }
std::string_view keyName(ObjectKey key) { return kObjectKeys[static_cast<size_t>(key)]; }

pf::Result<MapFile> readMapFile(std::string_view text, std::string_view source) {
  MapFile map;
  MapFileReader reader(map);
  // On failure the partly filled map is dropped, so the caller gets no half-read entries.
  if (auto error = pf::parseJsonInto(text, source, reader)) return pf::Result<MapFile>::failure(std::move(*error));
  return pf::Result<MapFile>::success(std::move(map));
}

MapFile readMapFile(const json& document) {
  MapFile map;
  MapFileReader reader(map);
  // No failure is reported here: a document that is not an object gives isObject false and null
  // slots.
  replay(document, reader);
  return map;
}

}  // namespace game::tessaloom
