#pragma once
// Small resource folders for the shell's tests: the splash and the menu maps as rectangles,
// with the label font of the built resources when there is one.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/harness/Harness.h"

namespace shelltest {

using nlohmann::json;

struct Button {
  std::string name, text, textEn;
};

/// A Tiled map of one object layer holding `objects`.
inline json oneLayerMap(json objects) {
  return {{"width", 1},
          {"height", 1},
          {"tilewidth", 750},
          {"tileheight", 1334},
          {"orientation", "orthogonal"},
          {"tilesets", json::array()},
          {"layers", json::array({{{"type", "objectgroup"},
                                   {"name", "ui"},
                                   {"visible", true},
                                   {"opacity", 1},
                                   {"objects", std::move(objects)}}})}};
}

/// A rectangle object whose centre lands at (cx, cy).
inline json rect(const std::string& name, float cx, float cy, float w = 100, float h = 100,
                 const std::string& type = "") {
  return {{"name", name}, {"type", type}, {"x", cx - w / 2}, {"y", cy - h / 2},
          {"width", w},   {"height", h},  {"rotation", 0},   {"visible", true}};
}

/// A map of buttons, one a row from `y` down, each 300 x 100.
inline json buttonMap(const std::vector<Button>& buttons, float y) {
  json objects = json::array();
  for (const Button& b : buttons) {
    json o = rect(b.name, 375, y, 300, 100, "button");
    o["properties"] = {{"text", b.text}};
    if (!b.textEn.empty()) o["properties"]["text-en"] = b.textEn;
    objects.push_back(o);
    y += 150;
  }
  return oneLayerMap(objects);
}

/// The splash's objects: the background, three start marks off the left, the rest on screen.
inline json splashMap() {
  return oneLayerMap(json::array({
      rect("bg", 375, 667, 750, 1334),
      rect("nohst", -100, 400),
      rect("kabst", -200, 700),
      rect("bunst", 900, 1000),
      rect("nohc", 200, 400),
      rect("kabc", 300, 700),
      rect("bunc", 400, 1000),
      rect("noht", 500, 300),
      rect("bunt", 550, 600),
      rect("kabt", 600, 900),
      rect("mirepon", 375, 500),
      rect("mirelt", 375, 200),
      rect("zilogo", 375, 1250),
  }));
}

inline void writeMap(const std::filesystem::path& dir, const std::string& file, const json& map) {
  std::ofstream(dir / file) << map.dump();
}

/// Writes the splash and the five menu maps into `dir` (the back bar below the menus' buttons,
/// so that a tap finds each button where it is drawn) and links the built label font.
inline void writeMenuResources(const std::filesystem::path& dir) {
  writeMap(dir, "map-startupscreen.json", splashMap());
  writeMap(
      dir, "map-menu-main-jp.json",
      buttonMap({{"room", "へや"}, {"arts", "げいのう"}, {"lang", "English"}, {"about", "について"}, {"map", "ちず"}},
                200));
  writeMap(
      dir, "map-menu-main-en.json",
      buttonMap({{"room", "Room"}, {"arts", "Arts"}, {"lang", "日本語"}, {"about", "About"}, {"map", "Map"}}, 200));
  writeMap(dir, "map-back.json", buttonMap({{"back", "もどる"}}, 1100));
  writeMap(
      dir, "map-menu-arts.json",
      buttonMap({{"nohgaku", "能楽", "Nohgaku"}, {"kabuki", "歌舞伎", "Kabuki"}, {"bunraku", "文楽", "Bunraku"}}, 200));
  json modules = buttonMap({{"learn", "まなぶ", "Learn"}, {"show", "みる", "Show"}, {"game", "あそぶ", "Play"}}, 200);
  for (const char* art : {"noh", "kabuki", "bunraku"})
    modules["layers"][0]["objects"].push_back(rect(std::string("banner-") + art, 375, 100, 600, 100));
  writeMap(dir, "map-menu-modules.json", modules);
  const std::filesystem::path font = harness::builtResources() / "NotoSans-Bold.ttf";
  std::error_code ec;
  if (std::filesystem::exists(font)) std::filesystem::create_symlink(font, dir / "NotoSans-Bold.ttf", ec);
}

}  // namespace shelltest
