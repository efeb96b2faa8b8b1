#pragma once
// A small resource folder and map-building helpers for the toolkit tests.
//
// Resources: the font, "GFX/tiles.png" (64 x 64: four 32 x 32 tiles), "GFX/a.png" (20 x 10),
// "GFX/b.png" (30 x 40), "GFX/glow.png" (overlay, 50 x 50) and the eleven voice blips.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/harness/Harness.h"
#include "tests/harness/ResourceFixture.h"
#include "toolkit/texter.h"

namespace tk {

namespace fs = std::filesystem;
using nlohmann::json;

class ToolkitResources {
 public:
  ToolkitResources() {
    const fs::path root = dir_.path();
    std::error_code ec;
    fs::create_symlink("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", root / "NotoSans-Bold.ttf", ec);
    fs::create_directories(root / "GFX");
    fs::create_directories(root / "SFX");
    fixture::writePng(root / "GFX" / "tiles.png", 64, 64, 0xFF80A040);
    fixture::writePng(root / "GFX" / "a.png", 20, 10, 0xFFE03020);
    fixture::writePng(root / "GFX" / "b.png", 30, 40, 0xFF2060C0);
    fixture::writePng(root / "GFX" / "glow.png", 50, 50, 0xFFFFEC64);
    const fs::path blip = fs::path(GAME_SOURCE_DIR) / "tests/toolkit/fixtures/blip.mp3";
    for (auto letter : game::texter::kBlipLetters)
      fs::copy_file(blip, root / "SFX" / (std::string(letter) + ".mp3"), fs::copy_options::overwrite_existing);
  }
  const fs::path& path() const { return dir_.path(); }

 private:
  harness::TempDir dir_{"toolkit-res"};
};

/// The colour (0xRRGGBB) of one pixel of a PNG; 0xFF000000 when it cannot be read.
inline uint32_t pixel(const fs::path& png, int x, int y) {
  SDL_Surface* raw = IMG_Load(png.string().c_str());
  if (!raw) return 0xFF000000u;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) {
    SDL_FreeSurface(s);
    return 0xFF000000u;
  }
  const uint32_t c = static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFFu;
  SDL_FreeSurface(s);
  return c;
}

/// A headless App on the toolkit resources, with a fixed seed.
class AppTest : public ::testing::Test {
 protected:
  explicit AppTest(uint64_t seed = 1) : h_(options(seed)) {}
  pf::App& app() { return h_.app(); }
  harness::Harness& harness() { return h_; }

  size_t countLogged(const std::string& line) {
    const auto& l = app().logLines();
    return static_cast<size_t>(std::count(l.begin(), l.end(), line));
  }
  bool logged(const std::string& line) { return countLogged(line) > 0; }
  bool loggedContaining(const std::string& part) {
    for (const auto& l : app().logLines())
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

 private:
  harness::Options options(uint64_t seed) {
    harness::Options o;
    o.resourceDir = res_.path();
    o.seed = seed;
    return o;
  }
  ToolkitResources res_;
  harness::Harness h_;
};

// --- Maps written in the tests ---

/// A 10 x 10 map of 32 x 32 tiles.
inline json mapOf(json layers, json tilesets = json::array()) {
  return {{"type", "map"},
          {"orientation", "orthogonal"},
          {"width", 10},
          {"height", 10},
          {"tilewidth", 32},
          {"tileheight", 32},
          {"layers", std::move(layers)},
          {"tilesets", std::move(tilesets)}};
}

inline json objectLayer(const std::string& name, json objects, json properties = nullptr) {
  json l = {
      {"type", "objectgroup"}, {"name", name}, {"visible", true}, {"opacity", 1}, {"objects", std::move(objects)}};
  if (!properties.is_null()) l["properties"] = std::move(properties);
  return l;
}

inline json tileLayer(const std::string& name, json data, int width = 10, int height = 10) {
  return {{"type", "tilelayer"}, {"name", name},     {"visible", true},        {"opacity", 1},
          {"width", width},      {"height", height}, {"data", std::move(data)}};
}

inline json rect(const std::string& name, double x, double y, double w, double h, json properties = nullptr,
                 const std::string& type = "") {
  json o = {{"name", name}, {"type", type}, {"x", x},        {"y", y},
            {"width", w},   {"height", h},  {"rotation", 0}, {"visible", true}};
  if (!properties.is_null()) o["properties"] = std::move(properties);
  return o;
}

/// The 64 x 64 sheet "GFX/tiles.png" as an image tileset of four 32 x 32 tiles.
inline json sheetTileset(int firstgid) {
  return {{"firstgid", firstgid}, {"name", "sheet"},   {"image", "GFX/tiles.png"},
          {"imagewidth", 64},     {"imageheight", 64}, {"tilewidth", 32},
          {"tileheight", 32},     {"margin", 0},       {"spacing", 0},
          {"tilecount", 4},       {"columns", 2}};
}

/// A collection of "GFX/a.png" (id 0) and "GFX/b.png" (id 1), keyed by id strings.
inline json collectionTileset(int firstgid) {
  return {{"firstgid", firstgid},
          {"name", "pictures"},
          {"tilewidth", 30},
          {"tileheight", 40},
          {"columns", 0},
          {"tilecount", 2},
          {"tiles",
           {{"0", {{"image", "GFX/a.png"}, {"imagewidth", 20}, {"imageheight", 10}}},
            {"1", {{"image", "GFX/b.png"}, {"imagewidth", 30}, {"imageheight", 40}}}}}};
}

}  // namespace tk
