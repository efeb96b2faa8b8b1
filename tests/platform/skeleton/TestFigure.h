#pragma once
// A tiny chibi figure for the skeleton tests and benchmarks: a skeleton folder written into a
// resource folder (skeleton.json, skeleton.atlas, figure.png) with
//   bones    root, hip, torso, head, armL, armR, legL, legR (+ an optional ribbon chain on the head)
//   slots    legL, legR, armL, body, armR, head, hair, mouth (back to front)
//   skins    "default" (head, limbs, hair1, hair2, mouth-closed, mouth-open), "red" and "blue"
//            (the body); the hair slot shows hair1 at setup
//   events   step (int 3, float 0.5, string "left"), ki, tsu, end
//   anims    idle (1 s), walk (0.8 s), talk (mouth only, 0.3 s), beat (1 s: events, draw order,
//            colour, scale, shear and attachment keys)
//   lights   optional slots of the three blend modes: "shadow" (multiply, a grey ellipse under
//            the feet, drawn first), "shine" (screen, a pale disc on the body) and "glow"
//            (additive, a warm halo round the head, drawn last)
// The page image is painted here and packed with whitespace stripped; the leg is stored rotated.

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/skeleton/SkeletonData.h"

namespace skeleton_fixture {

enum class AtlasLayout { Older, Newer };

struct FigureOptions {
  std::string folder = "GFX/SKELVO/figure";  ///< Resource-relative folder.
  AtlasLayout layout = AtlasLayout::Older;
  int ribbonBones = 0;  ///< Extra bones (each with a slot) swinging from the head in "walk".
  bool lights = false;  ///< The slots "shadow", "shine" and "glow" with their blend modes.
};

/// The figure's skeleton JSON.
nlohmann::ordered_json figureJson(int ribbonBones = 0, bool lights = false);

/// Writes the figure into resourceDir / options.folder.
void writeFigure(const std::filesystem::path& resourceDir, const FigureOptions& options = {});

/// The figure's atlas, parsed without loading its page (enough to read and pose skeletons).
std::shared_ptr<const pf::skeleton::Atlas> figureAtlas();

/// Reads skeleton JSON through `atlas`; a failed read fails the current test.
std::shared_ptr<const pf::skeleton::SkeletonData> readSkeleton(const nlohmann::ordered_json& json,
                                                               std::shared_ptr<const pf::skeleton::Atlas> atlas,
                                                               const std::string& fileName = "test.json");

/// Writes a text file, making its folder.
void writeText(const std::filesystem::path& file, const std::string& text);

}  // namespace skeleton_fixture
