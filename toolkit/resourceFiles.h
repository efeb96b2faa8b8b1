#pragma once
// Where the game's resource files lie inside the resource folder. Every module builds its
// paths here, so the layout is written down once:
//   map files at the top, "map-" + word + ".json"; the label font at the top;
//   images under "GFX/", skeleton folders under "GFX/SKELVO/" (skeleton.json, skeleton.atlas
//   and the atlas pages in each), sounds under "SFX/", the lesson scripts under "scripts/".
// All paths are resource-relative (see pf::Resources).

#include <string>
#include <string_view>

namespace game::res {

/// The one font of every label.
inline constexpr std::string_view kLabelFont = "NotoSans-Bold.ttf";

/// "map-" + word + ".json": the map file of a screen ("room1" -> "map-room1.json").
inline std::string mapFile(std::string_view word) { return "map-" + std::string(word) + ".json"; }
/// "GFX/" + name + ".png": an image named without its extension (button overlays).
inline std::string gfxPng(std::string_view name) { return "GFX/" + std::string(name) + ".png"; }
/// "GFX/SKELVO/" + folder: a skeleton folder, without a trailing "/".
inline std::string skelvo(std::string_view folder) { return "GFX/SKELVO/" + std::string(folder); }
/// folder + "/skeleton.json": the skeleton file of a skeleton folder.
inline std::string skeletonFile(std::string_view folder) { return std::string(folder) + "/skeleton.json"; }
/// folder + "/skeleton.atlas": the atlas of a skeleton folder (its pages lie beside it).
inline std::string skeletonAtlas(std::string_view folder) { return std::string(folder) + "/skeleton.atlas"; }
/// "SFX/" + name: a sound ("g.mp3", "system/tap.mp3").
inline std::string sfx(std::string_view name) { return "SFX/" + std::string(name); }

/// "scripts/" + module + ".json": a lesson or introduction script module ("data-noh1").
inline std::string scriptFile(std::string_view module) { return "scripts/" + std::string(module) + ".json"; }

}  // namespace game::res
