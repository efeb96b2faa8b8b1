#pragma once
// Texture atlases in the libGDX text format, in both layouts that packers write:
//   older: a leading blank line, two-space indents, rotate/xy/size/[split/[pad]]/orig/offset/index
//   newer: tab indents, defaults left out, bounds/offsets, rotate possibly as degrees.
// Keys are read by name, indentation is ignored, unknown keys are skipped.
//
// parseAtlas() only reads text (no SDL), so it can be fuzzed; loadAtlas() (Loader.h) also
// loads every page image as a texture.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Result.h"

namespace pf {
class Texture;
}

namespace pf::skeleton {

struct AtlasPage {
  std::string file;  ///< Image file name, relative to the atlas' page folder.
  int width = 0;     ///< Page size in pixels from the file; 0 when the file omits it.
  int height = 0;
  bool pma = false;                  ///< Premultiplied alpha (stated by the newer layout only).
  std::shared_ptr<Texture> texture;  ///< Set by loadAtlas; empty after parseAtlas.
  /// Texture pixels per page pixel (an image smaller or larger than the atlas states).
  float textureScaleX = 1, textureScaleY = 1;
};

struct AtlasRegion {
  std::string name;
  int index = -1;  ///< Frame number; -1 when the region is not part of a sequence.
  int page = 0;    ///< Index into Atlas::pages.
  /// The packed rectangle: top-left (x, y) on the page, y down. width x height is the
  /// unrotated size; a rotated region covers height x width on the page.
  int x = 0, y = 0, width = 0, height = 0;
  /// Stored turned 90 degrees counter-clockwise on the page.
  bool rotate = false;
  /// Whitespace stripped at packing: the original image was originalWidth x originalHeight,
  /// and the packed part starts offsetX from its left and offsetY from its bottom edge.
  int offsetX = 0, offsetY = 0, originalWidth = 0, originalHeight = 0;

  /// Width and height the region covers on the page.
  int pageWidth() const { return rotate ? height : width; }
  int pageHeight() const { return rotate ? width : height; }
};

struct Atlas {
  std::string fileName;  ///< For messages.
  std::vector<AtlasPage> pages;
  std::vector<AtlasRegion> regions;

  /// The region of that name (and index; -1 takes the first of that name), or nullptr.
  const AtlasRegion* findRegion(std::string_view name, int index = -1) const;
};

/// Reads atlas text. `fileName` only names the file in error messages.
Result<Atlas> parseAtlas(std::string_view text, std::string_view fileName);

}  // namespace pf::skeleton
