/*
 * Table tests for reading picture paths out of tile map JSON. imagePath joins the map's folder, an
 * extra directory and the image name into one normalised path, or gives nothing when the result is
 * unacceptable; pictures applies the same rule to a whole map and collects the distinct results.
 * Malformed input is expected to yield an empty answer, not an exception.
 */
#include "toolkit/tiledJson.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TEST(TiledJson, ImagePathsAreTakenFromTheMapsFolderAndStayInsideTheResources) {
  struct Case {
    const char* map;
    const char* dir;
    // A std::string, unlike a char pointer, can carry the embedded zero byte of one case; its
    // length of 14 is given explicitly so that the text after the zero is kept.
    std::string image;
    // nullopt means that the path is refused.
    std::optional<std::string> expect;
  };
  // The parts are joined before the dots are resolved: "maps/level.json" with "art" and "../x.png"
  // becomes maps/art/../x.png, hence maps/x.png. One more ".." than there are folders is refused,
  // as is "GFX/..", which leaves no name at all.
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

TEST(TiledJson, PicturesAreTheTilesetsImagesOnceEach) {
  using nlohmann::json;
  struct Case {
    const char* name;
    const char* file;
    json map;
    std::vector<std::string> expect;
  };
  const json sheet = {{"firstgid", 1}, {"image", "GFX/sheet.png"}};
  // GFX/a.png occurs twice and the last tile has no image, so this tileset contributes two
  // pictures.
  const json listed = {{"firstgid", 10},
                       {"tiles", json::array({{{"id", 0}, {"image", "GFX/a.png"}},
                                              {{"id", 1}, {"image", "GFX/b.png"}},
                                              {{"id", 2}, {"image", "GFX/a.png"}},
                                              {{"id", 3}}})}};
  // Here tiles is an object keyed by id instead of a list. The image 7 is no string and is passed
  // over; "../up.png" resolves to up.png from maps/ but leads outside from the top folder.
  const json keyed = {{"firstgid", 20}, {"tiles", {{"0", {{"image", "../up.png"}}}, {"1", {{"image", 7}}}}}};
  const Case cases[] = {
      {"sheet and listed tiles",
       "map-x.json",
       {{"tilesets", {sheet, listed}}},
       {"GFX/sheet.png", "GFX/a.png", "GFX/b.png"}},
      {"relative to the map's folder", "maps/m.json", {{"tilesets", {keyed}}}, {"up.png"}},
      {"leading out of the resources", "map-x.json", {{"tilesets", {keyed}}}, {}},
      {"not a map", "map-x.json", json::array({1, 2}), {}},
      {"tilesets not a list", "map-x.json", {{"tilesets", "GFX/sheet.png"}}, {}},
      {"no tilesets", "map-x.json", {{"layers", json::array()}}, {}},
      {"a tileset that is no object", "map-x.json", {{"tilesets", {1, sheet}}}, {"GFX/sheet.png"}},
  };
  for (const Case& c : cases) EXPECT_EQ(game::tiled::pictures(c.map, c.file), c.expect) << c.name;
}

}  // namespace
