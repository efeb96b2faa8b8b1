#include "toolkit/tiledJson.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(TiledJson, ImagePathsAreTakenFromTheMapsFolderAndStayInsideTheResources) {
  struct Case {
    const char* map;
    const char* dir;
    std::string image;
    std::optional<std::string> expect;
  };
  const Case cases[] = {
      {"map-room1.json", "", "GFX/a.png", "GFX/a.png"},
      {"maps/level.json", "", "../tiles/x.png", "tiles/x.png"},
      {"maps/deep/level.json", "", "../../GFX/a.png", "GFX/a.png"},
      {"maps/level.json", "", "./a//b/./c.png", "maps/a/b/c.png"},
      {"map-x.json", "GFX", "a.png", "GFX/a.png"},
      {"maps/level.json", "art", "../x.png", "maps/x.png"},
      {"map-x.json", "", "../x.png", std::nullopt},
      {"maps/level.json", "", "../../x.png", std::nullopt},
      {"map-x.json", "..", "GFX/a.png", std::nullopt},
      {"map-x.json", "", "GFX/../../x.png", std::nullopt},
      {"map-x.json", "", "/etc/passwd", std::nullopt},
      {"map-x.json", "", "C:/art/x.png", std::nullopt},
      {"map-x.json", "", "file:///x.png", std::nullopt},
      {"map-x.json", "", "GFX\\a.png", std::nullopt},
      {"map-x.json", "", std::string("GFX/a.png\0.txt", 14), std::nullopt},
      {"map-x.json", "", "", std::nullopt},
      {"map-x.json", "", "GFX/..", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(game::tiled::imagePath(c.map, c.dir, c.image), c.expect) << c.map << " + " << c.dir << " + " << c.image;
}

}  // namespace
