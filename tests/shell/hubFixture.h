#pragma once
// A small resource folder for the hub tests: the hub's eleven maps written as Tiled JSON
// (object layers of rectangles carrying the names and properties the hub reads), the
// skeleton folders of the hero views and the ghosts (the skeleton tests' figure) and the
// font. Used when the game's own hub maps are not built.

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/harness/Harness.h"

namespace hubfixture {

/// Furniture pieces each fixture room has (all of the hub's table), with the explanation
/// properties; markers b1..b7 (y 500), m1..m8 (y 700), f1..f9 (y 900), er (x 700), el (x 50).
class Resources {
 public:
  Resources();
  const std::filesystem::path& path() const { return dir_.path(); }

 private:
  harness::TempDir dir_{"stagearts-hub-res"};
};

/// The price the fixture strips give an item key.
int priceOf(const std::string& key);

}  // namespace hubfixture
