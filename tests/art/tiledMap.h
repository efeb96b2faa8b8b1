// A map file of the built resource folder, decoded for the art tests, and the checks that
// every screen's maps share: a Tiled map of the screen, the objects its code looks up, and the
// pictures it shows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace arttest {

namespace fs = std::filesystem;
using json = nlohmann::json;

inline const fs::path kRes = GAME_TEST_RESOURCES;

struct Object {
  const json* rec;
  const json* layer;
  std::string name() const { return rec->value("name", ""); }
  std::string type() const { return rec->value("type", ""); }
  std::string layerName() const { return layer->value("name", ""); }
  // The object's own property, else its layer's (the loader copies both, the object's wins).
  std::optional<json> prop(const std::string& key) const {
    for (const json* r : {rec, layer}) {
      if (r->contains("properties") && (*r)["properties"].is_object() && (*r)["properties"].contains(key))
        return (*r)["properties"][key];
    }
    return std::nullopt;
  }
  std::string text(const std::string& key) const {
    auto p = prop(key);
    return p && p->is_string() ? p->get<std::string>() : "";
  }
  bool hidden() const {
    if (!rec->value("visible", true)) return true;
    auto a = prop("alpha");
    return a && a->is_number() && a->get<double>() == 0;
  }
  bool picture() const { return rec->contains("gid"); }
  double w() const { return (*rec)["width"].get<double>(); }
  double h() const { return (*rec)["height"].get<double>(); }
  // The centre, as the loader places it (a tile object's y is its bottom edge).
  double cx() const { return (*rec)["x"].get<double>() + w() / 2; }
  double cy() const { return (*rec)["y"].get<double>() + (picture() ? -h() / 2 : h() / 2); }
};

struct Map {
  std::string file;
  json data;
  std::vector<Object> objects;
  std::vector<const Object*> named(const std::string& n) const {
    std::vector<const Object*> out;
    for (const auto& o : objects)
      if (o.name() == n) out.push_back(&o);
    return out;
  }
  const Object* find(const std::string& n) const {
    auto v = named(n);
    return v.empty() ? nullptr : v.back();
  }
  bool hasLayer(const std::string& n) const {
    for (const auto& layer : data["layers"])
      if (layer.value("name", "") == n) return true;
    return false;
  }
};

inline Map load(const std::string& file) {
  Map m{file, {}, {}};
  std::ifstream in(kRes / file);
  if (!in) return m;
  m.data = json::parse(in, nullptr, false);
  if (m.data.is_discarded() || !m.data.contains("layers")) return m;
  for (const auto& layer : m.data["layers"]) {
    if (layer.value("type", "") != "objectgroup") continue;
    for (const auto& o : layer["objects"]) m.objects.push_back({&o, &layer});
  }
  return m;
}

inline std::vector<std::string> numbered(const std::string& prefix, int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

// --- what a screen needs ----------------------------------------------------------------

struct Need {
  std::vector<std::string> names;
  std::string type;                // empty: any kind
  std::vector<std::string> props;  // read by the screen
};

struct MapNeeds {
  std::string file;
  std::vector<Need> needs;
};

inline void PrintTo(const MapNeeds& m, std::ostream* os) { *os << m.file; }

inline std::string mapTestName(const testing::TestParamInfo<MapNeeds>& p) {
  std::string n = p.param.file.substr(4, p.param.file.size() - 9);
  for (char& c : n)
    if (c == '-') c = '_';
  return n;
}

// A Tiled map in the form the loader reads; a screen's map has the screen's size.
inline void expectTiledMap(const Map& m, bool screenSized) {
  ASSERT_FALSE(m.data.is_null()) << m.file << " is missing or not JSON";
  EXPECT_EQ(m.data.value("orientation", ""), "orthogonal");
  if (screenSized) {
    EXPECT_EQ(m.data["width"].get<int>() * m.data["tilewidth"].get<int>(), 750);
    EXPECT_EQ(m.data["height"].get<int>() * m.data["tileheight"].get<int>(), 1334);
  }
  for (const auto& o : m.objects) {
    if (o.rec->contains("properties")) {
      EXPECT_TRUE((*o.rec)["properties"].is_object()) << o.name();
    }
    EXPECT_FALSE(o.rec->contains("template")) << o.name();
  }
}

// Each named object once, of its kind, with the properties the screen reads.
inline void expectNeeds(const Map& m, const std::vector<Need>& needs) {
  for (const auto& need : needs) {
    for (const auto& name : need.names) {
      auto found = m.named(name);
      ASSERT_EQ(found.size(), 1u) << m.file << ": \"" << name << "\" found " << found.size() << " times";
      const Object& o = *found.front();
      if (!need.type.empty()) {
        EXPECT_EQ(o.type(), need.type) << m.file << ": \"" << name << "\"";
      }
      for (const auto& p : need.props) {
        EXPECT_TRUE(o.prop(p)) << m.file << ": \"" << name << "\" lacks " << p;
      }
    }
  }
}

// Every picture the map shows, and every `sel` overlay, was built.
inline void expectBuiltPictures(const Map& m) {
  std::map<uint32_t, std::string> images;
  for (const auto& ts : m.data["tilesets"]) {
    ASSERT_TRUE(ts.contains("tiles")) << m.file << ": only image collections are used";
    for (const auto& [id, tile] : ts["tiles"].items()) {
      const auto image = tile.find("image");
      const std::string path = image != tile.end() && image->is_string() ? image->get<std::string>() : std::string();
      EXPECT_TRUE(fs::exists(kRes / path)) << m.file << ": " << path;
      images[ts["firstgid"].get<uint32_t>() + static_cast<uint32_t>(std::stoul(id))] = path;
    }
  }
  for (const auto& o : m.objects) {
    if (o.picture()) {
      uint32_t gid = (*o.rec)["gid"].get<uint32_t>() & 0x1fffffffu;
      EXPECT_TRUE(images.count(gid)) << m.file << ": \"" << o.name() << "\" has no picture";
    }
    if (auto sel = o.prop("sel")) {
      EXPECT_TRUE(fs::exists(kRes / ("GFX/" + sel->get<std::string>() + ".png"))) << m.file << ": sel of " << o.name();
    }
  }
}

}  // namespace arttest
