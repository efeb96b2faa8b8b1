#pragma once
// The resource check: every file, map object, layer, property, skin, animation, slot,
// attachment and event that the code needs must be in the resource folder. Each module keeps
// the names it needs as rows of a requirements file (<module>/required-resources.json); a test
// runs this check over the built resources, so a missing name never reaches a player.
//
// A requirements file is a JSON object with any of these members:
//   "files", "fonts", "images", "sounds": lists of resource-relative paths that must exist.
//   "maps": { "map-x.json": { "layers": [names],
//                             "objects": [names] or { name: { "type": "button",
//                                                             "properties": [names] } } } }
//     Objects are looked up in the object layers; a property counts when the object or its
//     layer has it. The images the map names (tilesets, collection tiles) and the overlays
//     of its buttons ("GFX/" + sel + ".png") must exist too.
//   "skeletons": { "GFX/SKELVO/x": { "skins": [...], "animations": [...], "slots": [...],
//                                    "attachments": { slot: [names] }, "events": [...] } }
//     The folder must hold skeleton.json, skeleton.atlas and the atlas pages it names.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace game::rescheck {

/// Problems found, one line each ("<source>: map-x.json: object \"ok\" is missing").
std::vector<std::string> check(const std::filesystem::path& resourceDir, const nlohmann::json& requirements,
                               std::string_view source);

/// Reads each requirements file and checks it.
std::vector<std::string> checkFiles(const std::filesystem::path& resourceDir,
                                    const std::vector<std::filesystem::path>& requirementFiles);

/// The requirements files of a source tree: <dir>/required-resources.json for each folder
/// directly under `sourceRoot`, sorted.
std::vector<std::filesystem::path> findRequirementFiles(const std::filesystem::path& sourceRoot);

}  // namespace game::rescheck
