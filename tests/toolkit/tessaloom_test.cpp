/*
 * Feeds small maps, written as JSON values or as files in the app's resource folder, to the map
 * loader and checks the groups, objects and log lines that come out. Most tests go through the
 * fixture, where one helper expects a map and the other an error message; tests of files call
 * loadMap instead. Both ways report through the app's log, which keeps growing within a test, so a
 * count of log lines covers every map built so far in that test. Positions are expected in content
 * coordinates, with y growing downwards.
 */
#include "toolkit/tessaloom.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/base/JsonReader.h"
#include "platform/physics/Physics.h"
#include "tests/toolkit/ToolkitFixture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using tk::mapOf;
using tk::objectLayer;
using tk::rect;

class Tessaloom : public tk::AppTest {
 protected:
  // For maps that must load. The empty third argument puts no folder before image paths, and the
  // last one is the name that log lines and errors carry.
  game::MapGroupPtr build(const json& data) {
    auto r = game::tessaloom::newMap(app(), data, {}, "test-map.json");
    EXPECT_TRUE(r) << r.error();
    return r.value();
  }
  // For maps that must be refused; it hands back the message so that the caller can match the
  // entry named in it.
  std::string failure(const json& data) {
    auto r = game::tessaloom::newMap(app(), data, {}, "test-map.json");
    EXPECT_FALSE(r);
    return r.error();
  }
};

// --- Placement ---

struct Placed {
  const char* what;
  json object;
  // The expected centre of the box in content coordinates, and the angle in degrees, clockwise on
  // the screen.
  float x, y, rotation;
};

TEST_F(Tessaloom, ObjectsArePlacedByTheCentreOfTheirBox) {
  // Upright boxes add half their size: 100 + 25 = 125 and 200 + 10 = 210. A quarter turn takes an
  // offset (x, y) to (-y, x): the rectangle's centre lies at (20, 10) from its top-left corner and
  // lands at (-10, 20), while the tile's lies at (20, -10) from its bottom-left corner and lands
  // at (10, 20).
  const Placed cases[] = {
      {"rectangle", rect("r", 100, 200, 50, 20), 125, 210, 0},
      {"rotated rectangle turns about its top-left corner",
       {{"name", "r"}, {"x", 0}, {"y", 0}, {"width", 40}, {"height", 20}, {"rotation", 90}},
       -10,
       20,
       90},
      {"ellipse as a rectangle",
       {{"name", "r"}, {"x", 10}, {"y", 10}, {"width", 20}, {"height", 20}, {"ellipse", true}},
       20,
       20,
       0},
      {"tile object: x, y is the bottom-left corner",
       {{"name", "r"}, {"gid", 1}, {"x", 10}, {"y", 100}, {"width", 32}, {"height", 32}},
       26,
       84,
       0},
      {"rotated tile object turns about its bottom-left corner",
       {{"name", "r"}, {"gid", 1}, {"x", 0}, {"y", 0}, {"width", 40}, {"height", 20}, {"rotation", 90}},
       10,
       20,
       90},
  };
  for (const auto& c : cases) {
    // The tileset is there for the two cases with a gid; the others do not refer to it.
    auto map = build(mapOf({objectLayer("l", {c.object})}, {tk::sheetTileset(1)}));
    auto r = map->findObject("r");
    ASSERT_TRUE(r) << c.what;
    EXPECT_NEAR(r->display().x, c.x, 1e-3) << c.what;
    EXPECT_NEAR(r->display().y, c.y, 1e-3) << c.what;
    EXPECT_FLOAT_EQ(r->display().rotation, c.rotation) << c.what;
    // The centre is a valid position only with the anchor in the middle, so the two are checked
    // together.
    EXPECT_FLOAT_EQ(r->display().anchorX, 0.5f) << c.what;
  }
}

TEST_F(Tessaloom, TileObjectsAreStretchedToTheirSizeAndTilesKeepTheirImageSize) {
  // Gid 6 is the collection's second picture, 30 x 40; as an object it has to come out at 60 x 80,
  // while the same id in the tile layer keeps 30 x 40.
  json tile = {{"name", "t"}, {"gid", 6}, {"x", 0}, {"y", 100}, {"width", 60}, {"height", 80}};
  auto map = build(mapOf({tk::tileLayer("ground", {0, 6}), objectLayer("l", {tile})},
                         {tk::sheetTileset(1), tk::collectionTileset(5)}));
  auto t = map->findObject("t");
  ASSERT_TRUE(t);
  EXPECT_FLOAT_EQ(t->display().width(), 60);
  EXPECT_FLOAT_EQ(t->display().height(), 80);
  // The tile in column 1, row 0 is b.png (30 x 40): bottom-left on the cell's, reaching up.
  auto ground = map->findLayer("ground");
  // Id 0 makes no child, so child 0 is the cell in column 1 and an index among the children is not
  // a cell number.
  ASSERT_EQ(ground->numChildren(), 1u);
  const auto& cell = ground->child(0);
  EXPECT_FLOAT_EQ(cell->width(), 30);
  EXPECT_FLOAT_EQ(cell->height(), 40);
  // 32 + 30 / 2 = 47 across and 32 - 40 / 2 = 12 down: the picture covers y from -8 to 32 and
  // sticks out above its cell.
  EXPECT_FLOAT_EQ(cell->x, 32 + 15);
  EXPECT_FLOAT_EQ(cell->y, 32 - 20);
  EXPECT_EQ(game::asMapObject(cell)->gid, 6u);
}

TEST_F(Tessaloom, PolygonsAndPolylinesLieWhereTheEditorShowsThem) {
  json poly = {{"name", "p"},
               {"x", 50},
               {"y", 60},
               {"polygon", {{{"x", 0}, {"y", 0}}, {{"x", 10}, {"y", 0}}, {{"x", 10}, {"y", 20}}}}};
  json line = {{"name", "l"}, {"x", 0}, {"y", 0}, {"polyline", {{{"x", 0}, {"y", 0}}, {{"x", 100}, {"y", 50}}}}};
  auto map = build(mapOf({objectLayer("shapes", {poly, line})}));
  for (const char* name : {"p", "l"}) {
    auto o = map->findObject(name);
    ASSERT_TRUE(o) << name;
    // The cast relies on both objects being path shapes; their exact kinds are checked at the end
    // of the test.
    const auto& shape = static_cast<const pf::PathShape&>(o->display());
    // Every point lands at the object's x, y plus the point.
    const json& src = std::string(name) == "p" ? poly : line;
    const auto& pts = src.contains("polygon") ? src["polygon"] : src["polyline"];
    ASSERT_EQ(shape.points().size(), pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
      // Compared in content coordinates, because the shape may keep its points relative to its own
      // centre rather than as the file lists them.
      const pf::Vec2 at = o->display().localToContent(shape.points()[i]);
      EXPECT_NEAR(at.x, src["x"].get<float>() + pts[i]["x"].get<float>(), 1e-3) << name << i;
      EXPECT_NEAR(at.y, src["y"].get<float>() + pts[i]["y"].get<float>(), 1e-3) << name << i;
    }
  }
  // A polygon's own x, y is the centre of its points' box.
  EXPECT_FLOAT_EQ(map->findObject("p")->display().x, 55);
  // The points span 10 x 20 from (50, 60), so the centre is 50 + 5 = 55 and 60 + 10 = 70.
  EXPECT_FLOAT_EQ(map->findObject("p")->display().y, 70);
  // A polygon is closed and a polyline open, and the two become different kinds of display object.
  EXPECT_EQ(map->findObject("p")->display().kind(), pf::DisplayObject::Kind::Polygon);
  EXPECT_EQ(map->findObject("l")->display().kind(), pf::DisplayObject::Kind::Line);
}

// --- Flips ---

TEST_F(Tessaloom, MirroredTileObjectsKeepTheCentreOfTheirBox) {
  struct Case {
    // The top bits of a gid in Tiled's format: 0x80000000 mirrors left to right and 0x40000000 top
    // to bottom. The tile's id is what remains below the flags.
    uint32_t flags;
    float xScale, yScale;
  } cases[] = {{0, 1, 1}, {0x80000000u, -1, 1}, {0x40000000u, 1, -1}, {0xC0000000u, -1, -1}};
  for (const auto& c : cases) {
    json tile = {{"name", "t"}, {"gid", 1u | c.flags}, {"x", 100}, {"y", 200}, {"width", 32}, {"height", 32}};
    auto map = build(mapOf({objectLayer("l", {tile})}, {tk::sheetTileset(1)}));
    auto t = map->findObject("t");
    ASSERT_TRUE(t) << c.flags;
    // 100 + 16 = 116 and 200 - 16 = 184 with any of the flags: mirroring changes the sign of the
    // scale and never the position.
    EXPECT_FLOAT_EQ(t->display().x, 116) << c.flags;
    EXPECT_FLOAT_EQ(t->display().y, 184) << c.flags;
    EXPECT_FLOAT_EQ(t->display().xScale, c.xScale) << c.flags;
    EXPECT_FLOAT_EQ(t->display().yScale, c.yScale) << c.flags;
    // The object keeps the gid as the map wrote it, flag bits included, not the bare tile id.
    EXPECT_EQ(t->gid, 1u | c.flags);
    // Mirrored in place: the box on the screen is the same.
    const pf::Rect b = t->display().contentBounds();
    // With a negative scale the box must still come out with its smaller edge first: 116 - 16 =
    // 100 on the left and 184 + 16 = 200 at the bottom.
    EXPECT_NEAR(b.xMin, 100, 1e-3);
    EXPECT_NEAR(b.yMax, 200, 1e-3);
  }
}

TEST_F(Tessaloom, TheDiagonalFlagIsWarnedAndPlacesUnmirrored) {
  // Tiled's diagonal flag together with the horizontal one, which is how the editor stores a
  // quarter turn. The horizontal bit alone would give an xScale of -1, so the scale of 1 expected
  // below shows that neither flag is applied.
  const uint32_t diag = 0x20000000u | 0x80000000u | 1u;
  json tile = {{"name", "door"}, {"gid", diag}, {"x", 0}, {"y", 32}, {"width", 32}, {"height", 32}};
  json data = json::array({0, diag});
  auto map = build(mapOf({tk::tileLayer("ground", data), objectLayer("l", {tile})}, {tk::sheetTileset(1)}));
  // The cell is named by column and row counted from 0: the second id of the first row is "1 0".
  // The object is named by its own name.
  EXPECT_TRUE(logged("WARNING: Unsupported Tiled mirror x,y in tile 1 0"));
  EXPECT_TRUE(logged("WARNING: Unsupported Tiled rotation x,y in door"));
  // The empty first cell makes no child, so the flagged tile is child 0.
  const auto& cell = map->findLayer("ground")->child(0);
  EXPECT_FLOAT_EQ(cell->xScale, 1);
  EXPECT_FLOAT_EQ(map->findObject("door")->display().xScale, 1);
}

// --- Tilesets ---

TEST_F(Tessaloom, TileIdsResolveInTheirTilesetsRange) {
  // Ids 1-4: the sheet; 5-6: the collection; 7: nothing.
  auto map = build(mapOf({tk::tileLayer("g", {1, 4, 5, 6, 7, 0})}, {tk::sheetTileset(1), tk::collectionTileset(5)}));
  const auto& cells = map->findLayer("g")->children();
  // Six ids give four cells: 7 lies past the last tileset and 0 means an empty cell, and neither
  // leaves a placeholder behind.
  ASSERT_EQ(cells.size(), 4u);
  auto image = [&](size_t i) { return std::static_pointer_cast<pf::Image>(cells[i]); };
  EXPECT_EQ(image(0)->source.path, "GFX/tiles.png");
  // A tile of a sheet is a frame of the one big picture, so path and frame together tell which
  // tile it is; a collection's tile is a picture of its own.
  ASSERT_TRUE(image(0)->source.frame);
  EXPECT_FLOAT_EQ(image(0)->source.frame->xMin, 0);
  ASSERT_TRUE(image(1)->source.frame);  // frame 4: column 1, row 1
  EXPECT_FLOAT_EQ(image(1)->source.frame->xMin, 32);
  EXPECT_FLOAT_EQ(image(1)->source.frame->yMin, 32);
  // The id less the tileset's first id picks the picture: 5 - 5 = 0 is a.png and 6 - 5 = 1 is
  // b.png.
  EXPECT_EQ(image(2)->source.path, "GFX/a.png");
  EXPECT_EQ(image(3)->source.path, "GFX/b.png");
}

TEST_F(Tessaloom, AnImageSheetIsBuiltOnceAndOnlyWhenUsed) {
  // Five cells, with id 1 used twice, share one load of the sheet.
  auto used = build(mapOf({tk::tileLayer("g", {1, 2, 3, 4, 1})}, {tk::sheetTileset(1)}));
  EXPECT_EQ(countLogged("LOADED:GFX/tiles.png"), 1u);
  auto unused = build(mapOf({tk::tileLayer("g", {5})}, {tk::sheetTileset(1), tk::collectionTileset(5)}));
  // The count covers both maps, so a 1 here means that the second one, which lists the sheet but
  // draws only id 5, added no load.
  EXPECT_EQ(countLogged("LOADED:GFX/tiles.png"), 1u);
}

TEST_F(Tessaloom, SheetFramesFollowMarginAndSpacing) {
  // 2 px margin, 1 px spacing: 32 px tiles at 2 and 35; the 2 stray pixels at the right
  // edge make no third column.
  json ts = tk::sheetTileset(1);
  // 71 px wide. Two columns with their gap end at 67; a third would start at 68 and need the
  // picture to reach 100.
  ts["imagewidth"] = 2 + 32 + 1 + 32 + 2 + 2;
  ts["imageheight"] = 2 + 32 + 1 + 32 + 2;
  ts["margin"] = 2;
  ts["spacing"] = 1;
  // Without "columns" the count has to come from the picture's width, margin and spacing.
  ts.erase("columns");
  // Id 3 is the third tile, which two columns put at column 0, row 1, so its top is at 2 + 32 + 1
  // = 35. A wrong count of three columns would have it in row 0.
  auto map = build(mapOf({tk::tileLayer("g", {3})}, {ts}));
  const auto& img = std::static_pointer_cast<pf::Image>(map->findLayer("g")->child(0));
  ASSERT_TRUE(img->source.frame);
  EXPECT_FLOAT_EQ(img->source.frame->xMin, 2);   // column 0
  EXPECT_FLOAT_EQ(img->source.frame->yMin, 35);  // row 1
}

TEST_F(Tessaloom, CollectionsReadBothTileForms) {
  json asArray = tk::collectionTileset(1);
  // The list form names its tiles by "id", counted from the tileset's first id: with a first id of
  // 1, entries 0 and 7 answer to map ids 1 and 8.
  asArray["tiles"] = json::array({{{"id", 0}, {"image", "GFX/a.png"}}, {{"id", 7}, {"image", "GFX/b.png"}}});
  // Ids may have gaps; an id without an entry goes on to the next tileset.
  auto map = build(mapOf({tk::tileLayer("g", {1, 8, 2})}, {asArray}));
  const auto& cells = map->findLayer("g")->children();
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(std::static_pointer_cast<pf::Image>(cells[0])->source.path, "GFX/a.png");
  EXPECT_EQ(std::static_pointer_cast<pf::Image>(cells[1])->source.path, "GFX/b.png");
  EXPECT_FLOAT_EQ(cells[1]->width(), 30);  // the image's own size when the entry gives none
}

TEST_F(Tessaloom, AnImageTilesetListingSomeTilesStillCoversItsTilecount) {
  // The editor lists only the tiles that carry properties.
  json ts = tk::sheetTileset(1);
  ts["tiles"] = json::array({{{"id", 0}, {"properties", json::array()}}});
  // Id 4 is tile 3, which has no entry in "tiles"; it is still drawn because the sheet's tilecount
  // decides the range. Treating the list as complete, as for a collection, would lose it.
  auto map = build(mapOf({tk::tileLayer("g", {1, 4})}, {ts}));
  EXPECT_EQ(map->findLayer("g")->numChildren(), 2u);
}

TEST_F(Tessaloom, UnresolvedTileObjectsAreLeftOut) {
  // Gid 99 belongs to no tileset, so there is nothing to stand for the object. That differs from a
  // known tile whose picture cannot be shown, where the object is kept.
  json tile = {{"name", "ghost"}, {"gid", 99}, {"x", 0}, {"y", 0}, {"width", 32}, {"height", 32}};
  auto map = build(mapOf({objectLayer("l", {tile})}, {tk::sheetTileset(1)}));
  EXPECT_FALSE(map->findObject("ghost"));
}

TEST_F(Tessaloom, ImagePathsLeavingTheResourceFolderAreRefused) {
  json ts = tk::collectionTileset(1);
  ts["tiles"]["0"]["image"] = "../outside.png";
  // The refused tile is used twice and must be reported once; its neighbour in the same tileset is
  // still drawn.
  auto map = build(mapOf({tk::tileLayer("g", {1, 1, 2})}, {ts}));
  EXPECT_EQ(map->findLayer("g")->numChildren(), 1u);  // only b.png
  EXPECT_EQ(countLogged("ERROR: test-map.json: tileset 1 \"pictures\" tile 0: image \"../outside.png\" leads out of "
                        "the resource folder; it is drawn as nothing"),
            1u);

  // `dir` is put before the paths and must stay inside too.
  auto r = game::tessaloom::newMap(app(), mapOf({tk::tileLayer("g", {1})}, {tk::sheetTileset(1)}), "..");
  // A refused folder is no reason to refuse the map: the load succeeds and only the cells are
  // missing.
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(r.value()->findLayer("g")->numChildren(), 0u);
}

TEST_F(Tessaloom, ImagePathsAreReadFromTheMapsOwnFolder) {
  // A map in "maps/" whose tileset lies beside that folder, as the editor writes it.
  const auto root = app().resources().root();
  fs::create_directories(root / "maps");
  fs::create_directories(root / "tiles");
  fixture::writePng(root / "tiles" / "x.png", 64, 64, 0xFFC02080);
  json sheet = tk::sheetTileset(1);
  // Relative to "maps/", so it resolves to "tiles/x.png". The path begins with ".." yet stays
  // inside the resource folder, so the check has to be made on the resolved path.
  sheet["image"] = "../tiles/x.png";
  json pictures = tk::collectionTileset(5);
  pictures["tiles"]["0"]["image"] = "./../GFX/a.png";
  // Its lower left corner is at (320, 320), far from the three pixels read below.
  json door = {{"name", "door"}, {"gid", 5}, {"x", 320}, {"y", 320}, {"width", 20}, {"height", 10}};
  std::ofstream(root / "maps" / "level.json")
      << mapOf({tk::tileLayer("g", {1, 2}), objectLayer("l", {door})}, {sheet, pictures}).dump();
  auto r = game::tessaloom::loadMap(app(), "maps/level.json");
  ASSERT_TRUE(r) << r.error();
  auto map = r.value();
  const auto& cells = map->findLayer("g")->children();
  ASSERT_EQ(cells.size(), 2u);
  // The path is kept in its resolved form, without the dots, as a path from the resource root.
  EXPECT_EQ(std::static_pointer_cast<pf::Image>(cells[0])->source.path, "tiles/x.png");
  EXPECT_TRUE(std::static_pointer_cast<pf::Image>(cells[0])->texture);
  EXPECT_EQ(std::static_pointer_cast<pf::Image>(map->findObject("door")->displayPtr())->source.path, "GFX/a.png");
  EXPECT_FALSE(loggedContaining("ERROR"));
  EXPECT_FALSE(loggedContaining("image not found"));

  // And the tiles are drawn: the two cells of the first row show the sheet's colour.
  app().background = pf::Color::rgb255(255, 255, 255);
  // The map has to be on the stage, or the screenshot would show only the background.
  app().stage()->insert(map);
  const auto png = root / "shot.png";
  ASSERT_TRUE(app().screenshot(png));
  // The centres of the first two 32 px cells: (16, 16) and (48, 16). The expected value is the
  // PNG's colour without its alpha byte.
  EXPECT_EQ(tk::pixel(png, 16, 16), 0xC02080u);
  EXPECT_EQ(tk::pixel(png, 48, 16), 0xC02080u);
  EXPECT_EQ(tk::pixel(png, 16, 48), 0xFFFFFFu);  // the second row is empty
}

// A screen shown again builds its map from the decode kept of its file, a map of its own each
// time; a file whose text changed meanwhile is decoded again, also once its decode has gone
// among more maps loaded since.
TEST_F(Tessaloom, AMapShownAgainIsBuiltFromItsFileAsItIsNow) {
  const auto root = app().resources().root();
  auto file = [](size_t i) { return "map-" + std::to_string(i) + ".json"; };
  auto write = [&](size_t i, const std::string& object) {
    std::ofstream(root / file(i)) << mapOf({objectLayer("l", {rect(object, 10, 10, 20, 20)})}).dump();
  };
  // One file more than the loader keeps decoded, each holding a rectangle named after its number.
  for (size_t i = 0; i <= game::tessaloom::kKeptMaps; ++i) write(i, "r" + std::to_string(i));
  auto first = game::tessaloom::loadMap(app(), file(0));
  ASSERT_TRUE(first) << first.error();
  auto again = game::tessaloom::loadMap(app(), file(0));
  ASSERT_TRUE(again) << again.error();
  // Two loads of an unchanged file must not share one group, or a scene that changes its map would
  // change the next one shown.
  EXPECT_NE(again.value(), first.value());
  EXPECT_TRUE(again.value()->findObject("r0"));
  write(0, "changed");
  auto changed = game::tessaloom::loadMap(app(), file(0));
  ASSERT_TRUE(changed) << changed.error();
  EXPECT_TRUE(changed.value()->findObject("changed"));
  // The old name must be gone too, which shows that the new text replaced the kept decode instead
  // of adding to it.
  EXPECT_FALSE(changed.value()->findObject("r0"));
  // kKeptMaps other files are loaded, enough to push the decode of file 0 out of the kept ones.
  for (size_t i = 1; i <= game::tessaloom::kKeptMaps; ++i) ASSERT_TRUE(game::tessaloom::loadMap(app(), file(i)));
  // The text returns to its first content, so finding "r0" proves that the file was read again
  // after the "changed" version.
  write(0, "r0");
  auto back = game::tessaloom::loadMap(app(), file(0));
  ASSERT_TRUE(back);
  EXPECT_TRUE(back.value()->findObject("r0"));
  fs::remove(root / file(0));
  // A kept decode must not stand in for a file that no longer exists.
  EXPECT_FALSE(game::tessaloom::loadMap(app(), file(0)));
}

TEST_F(Tessaloom, APictureThatCannotBeShownLeavesItsObjectDrawingNothing) {
  // A sheet whose image leads out of the resource folder, and a collection tile whose image
  // file is missing: the tiles are not made, the tile objects still are, with their
  // properties, and each picture is logged once.
  json sheet = tk::sheetTileset(1);
  // One step down and two up, so the path ends outside the folder although it starts inside it.
  sheet["image"] = "GFX/../../tiles.png";
  json pictures = tk::collectionTileset(5);
  pictures["tiles"]["0"]["image"] = "GFX/missing.png";
  // Each object gets its own name as its "link" property, so the loop below can tell that
  // properties arrive on the right object.
  auto tileObject = [](const char* name, int gid) {
    return json{{"name", name}, {"type", "prop"}, {"gid", gid},   {"x", 10},
                {"y", 50},      {"width", 40},    {"height", 20}, {"properties", {{"link", name}}}};
  };
  auto map =
      build(mapOf({tk::tileLayer("g", {1, 2, 5, 5}), objectLayer("l", {tileObject("outside", 1), tileObject("again", 2),
                                                                       tileObject("lost", 5), tileObject("lost2", 5)})},
                  {sheet, pictures}));
  // Ids 1 and 2 belong to the refused sheet and give no cells; the two 5s belong to the missing
  // file and do.
  EXPECT_EQ(map->findLayer("g")->numChildren(), 2u);  // the two missing-file cells, drawing nothing
  for (const char* name : {"outside", "again", "lost", "lost2"}) {
    auto o = map->findObject(name);
    ASSERT_TRUE(o) << name;
    EXPECT_EQ(o->display().stringProperty("link"), name);
    EXPECT_EQ(o->display().type, "prop");
    EXPECT_FLOAT_EQ(o->display().width(), 40) << name;
    // 10 + 40 / 2 = 30, worked out from the object's own size, since there is no picture to
    // measure.
    EXPECT_FLOAT_EQ(o->display().x, 30) << name;  // still placed by the centre of its box
    EXPECT_FALSE(std::static_pointer_cast<pf::Image>(o->displayPtr())->texture) << name;
  }
  EXPECT_EQ(countLogged("ERROR: test-map.json: tileset 1 \"sheet\": image \"GFX/../../tiles.png\" leads out of the "
                        "resource folder; its tiles are drawn as nothing"),
            1u);
  // Two cells and two objects ask for this file, yet it is reported once for the map.
  EXPECT_EQ(countLogged("image not found: GFX/missing.png (test-map.json)"), 1u);
}

// --- Layers, names, order ---

TEST_F(Tessaloom, HiddenLayersAreMadeFoundAndDecorated) {
  json hidden = objectLayer("secret", {rect("ok", 0, 0, 100, 40, nullptr, "button")});
  hidden["visible"] = false;
  hidden["opacity"] = 0.5;
  auto map = build(mapOf({hidden}));
  auto layer = map->findLayer("secret");
  ASSERT_TRUE(layer);
  // Hiding is a flag on the layer that was built, not a reason to skip it: a scene may look the
  // layer up and show it later.
  EXPECT_FALSE(layer->isVisible);
  EXPECT_FLOAT_EQ(layer->alpha, 0.5f);
  auto ok = map->findObject("ok");
  ASSERT_TRUE(ok);
  // Decorating goes by object type and must reach into hidden layers as well, or a button would
  // have no label once its layer is shown.
  map->extend("button");
  EXPECT_TRUE(ok->myText);
}

TEST_F(Tessaloom, DuplicateNamesFindTheLaterLayerThenTheFrontMost) {
  // The object in "back" has its bottom edge at 510, lower on the screen than both in "front" (110
  // and 60), and still loses: the layer counts before the depth within a layer.
  auto map = build(mapOf({
      objectLayer("back", {rect("dup", 0, 500, 10, 10, {{"from", "back"}})}),
      objectLayer("front", {rect("dup", 0, 100, 10, 10, {{"from", "front-lower"}}),
                            rect("dup", 0, 50, 10, 10, {{"from", "front-upper"}})}),
  }));
  auto dup = map->findObject("dup");
  ASSERT_TRUE(dup);
  // The object lower on the screen is drawn in front.
  EXPECT_EQ(dup->display().stringProperty("from"), "front-lower");
  // An unknown name gives an empty result, which callers can test, and not an error.
  EXPECT_FALSE(map->findObject("nothing"));
}

TEST_F(Tessaloom, EachLayerIsOrderedByBottomEdgeKeepingMapOrderOnTies) {
  auto map = build(mapOf({objectLayer(
      "l", {
               rect("low", 0, 300, 10, 10), rect("tall", 0, 0, 10, 310),                               // bottom 310
               rect("tieA", 0, 100, 10, 10), rect("high", 0, 0, 10, 10), rect("tieB", 0, 105, 10, 5),  // bottom 110 too
           })}));
  std::vector<std::string> order;
  for (const auto& c : map->findLayer("l")->children()) order.push_back(c->name);
  // By bottom edge: high 10, tieA and tieB 110, low and tall 310. Equal edges keep the order of
  // the map, so the sort has to be stable; sorting by the top edge would put tall among the first.
  EXPECT_EQ(order, (std::vector<std::string>{"high", "tieA", "tieB", "low", "tall"}));
}

TEST_F(Tessaloom, OnlyTheLoadersObjectsInTheirLayersAreFound) {
  auto map = build(
      mapOf({objectLayer("l", {rect("ok", 0, 0, 100, 40, {{"text", "go"}}, "button"), rect("moved", 0, 0, 10, 10)})}));
  map->extend("button");
  // A label made by a plugin, named like an object, in the same layer.
  map->findObject("ok")->myText->name = "label";
  EXPECT_FALSE(map->findObject("label"));
  // An object that a scene moved into another group.
  auto elsewhere = app().newGroup();
  // Inserting into another group takes the object out of its layer. It still exists, but a lookup
  // in the map must no longer return it.
  elsewhere->insert(map->findObject("moved")->displayPtr());
  EXPECT_FALSE(map->findObject("moved"));
  // Something a scene put into a layer (a character) is not a map object.
  auto stranger = app().newRect(map->findLayer("l"), 0, 0, 5, 5);
  // Being a child of the layer and having a name is not enough; the object must also have been
  // made by the loader.
  stranger->name = "stranger";
  EXPECT_FALSE(map->findObject("stranger"));
}

TEST_F(Tessaloom, ListTypesSearchesLikeFindObject) {
  auto map = build(mapOf(
      {objectLayer("a", {rect("a1", 0, 0, 1, 1, nullptr, "button"), rect("a2", 0, 50, 1, 1, nullptr, "text")}),
       objectLayer("b", {rect("b1", 0, 0, 1, 1, nullptr, "button"), rect("b2", 0, 9, 1, 1, nullptr, "marker")})}));
  std::vector<std::string> names;
  for (const auto& o : map->listTypes("button", "text")) names.push_back(o->display().name);
  // The later layer comes first, then front to back within a layer: a2 has its bottom edge at 51
  // and a1 at 1. b2 is a marker, a type that was not asked for.
  EXPECT_EQ(names, (std::vector<std::string>{"b1", "a2", "a1"}));
}

TEST_F(Tessaloom, SizeAndCentring) {
  auto map = build(mapOf({objectLayer("l", {rect("spot", 100, 100, 50, 50)})}));
  EXPECT_FLOAT_EQ(map->designedWidth, 320);
  EXPECT_FLOAT_EQ(map->designedHeight, 320);
  // Moves the map rather than the object, so that the object's own centre, its local point (0, 0),
  // lands on the content point (375, 667).
  map->centerObject("spot");
  const pf::Vec2 at = map->findObject("spot")->display().localToContent({0, 0});
  EXPECT_NEAR(at.x, 375, 1e-3);
  EXPECT_NEAR(at.y, 667, 1e-3);
}

// --- Properties ---

TEST_F(Tessaloom, LayerPropertiesReachEveryObjectAndTheObjectsOwnWin) {
  auto map =
      build(mapOf({objectLayer("list", {rect("ch1", 0, 0, 1, 1), rect("ch2", 0, 10, 1, 1, {{"link", "data-noh2"}})},
                               {{"link", "data-noh1"}, {"alpha", 0.5}})}));
  // ch1 has no link of its own and takes the layer's; ch2 has one, which must not be overwritten
  // by the layer's.
  EXPECT_EQ(map->findObject("ch1")->display().stringProperty("link"), "data-noh1");
  EXPECT_EQ(map->findObject("ch2")->display().stringProperty("link"), "data-noh2");
  // A property named like a display field sets the field.
  EXPECT_FLOAT_EQ(map->findObject("ch1")->display().alpha, 0.5f);
  // A value that became a field is not kept as a property as well, so there is no second copy to
  // fall out of step.
  EXPECT_FALSE(map->findObject("ch1")->display().hasProperty("alpha"));
}

TEST_F(Tessaloom, BothPropertyFormsGiveTheSameFields) {
  // The two forms hold the same six members, some that stay properties and some that name display
  // fields. The layer's own property is written in both forms too.
  const json objectForm = {{"link", "data-noh1"}, {"textsize", 30},           {"ratio", 0.5},
                           {"on", true},          {"fillColor", "#80ff0000"}, {"isVisible", false}};
  const json arrayForm = json::array({
      {{"name", "link"}, {"type", "string"}, {"value", "data-noh1"}},
      {{"name", "textsize"}, {"type", "int"}, {"value", 30}},
      {{"name", "ratio"}, {"type", "float"}, {"value", 0.5}},
      {{"name", "on"}, {"type", "bool"}, {"value", true}},
      {{"name", "fillColor"}, {"type", "color"}, {"value", "#80ff0000"}},
      {{"name", "isVisible"}, {"type", "bool"}, {"value", false}},
  });
  auto a = build(mapOf({objectLayer("l", {rect("o", 0, 0, 10, 10, objectForm)}, {{"layerOnly", 1}})}));
  auto b = build(mapOf({objectLayer("l", {rect("o", 0, 0, 10, 10, arrayForm)},
                                    json::array({{{"name", "layerOnly"}, {"type", "int"}, {"value", 1}}}))}));
  const auto& da = a->findObject("o")->display();
  const auto& db = b->findObject("o")->display();
  // Comparing the whole sets also catches a leftover, such as the "type" of the list form turning
  // up as a property. The checks below need only one side each, since the sets are equal.
  EXPECT_EQ(da.properties(), db.properties());
  EXPECT_EQ(da.numberProperty("layerOnly"), 1);
  EXPECT_FALSE(db.isVisible);
  EXPECT_EQ(da.fillColor(), db.fillColor());
}

TEST_F(Tessaloom, ShapeColoursAreReadAlphaFirst) {
  auto map = build(
      mapOf({objectLayer("l", {rect("r", 0, 0, 10, 10, {{"fillColor", "#80ff0000"}, {"strokeColor", "#ff00ff00"}}),
                               rect("plain", 0, 0, 10, 10)})}));
  const auto& r = map->findObject("r")->display();
  // "#80ff0000" reads as alpha 0x80 = 128, red 255, green 0, blue 0; read with alpha last it would
  // be a different colour.
  EXPECT_EQ(r.fillColor(), pf::Color::rgb255(255, 0, 0, 128));
  EXPECT_EQ(r.strokeColor(), pf::Color::rgb255(0, 255, 0, 255));
  // The map gives a stroke colour but no width, and the outline still has to show.
  EXPECT_GT(r.strokeWidth(), 0);
  EXPECT_EQ(map->findObject("plain")->display().fillColor(), pf::Color{});  // the display's default
}

TEST_F(Tessaloom, TheBackgroundColourIsTheAppsBackground) {
  struct Case {
    // Three forms are taken: six hex digits without alpha, eight with alpha first, and a list of
    // red, green and blue from 0 to 255.
    json value;
    pf::Color expect;
  } cases[] = {
      {"#102030", pf::Color::rgb255(16, 32, 48)},
      {"#80102030", pf::Color::rgb255(16, 32, 48, 128)},
      {json::array({255, 0, 51}), pf::Color::rgb255(255, 0, 51)},
  };
  for (const auto& c : cases) {
    json m = mapOf(json::array());
    m["backgroundcolor"] = c.value;
    // The returned map is not needed: loading sets the colour on the app itself.
    build(m);
    EXPECT_EQ(app().background, c.expect) << c.value;
  }
}

TEST_F(Tessaloom, ABodyTypeGivesAPhysicsBody) {
  auto map = build(mapOf({objectLayer(
      "l", {rect("crate", 0, 0, 30, 30, {{"bodyType", "dynamic"}, {"density", 2}}), rect("plain", 0, 0, 30, 30)})}));
  auto& physics = app().physics();
  // Bodies are looked up by the address of the display object, so the object itself has to be
  // passed and not a copy.
  EXPECT_TRUE(physics.hasBody(&map->findObject("crate")->display()));
  // An object without a "bodyType" stays out of the physics altogether.
  EXPECT_FALSE(physics.hasBody(&map->findObject("plain")->display()));
}

// --- Tile layers that cannot be read, and broken maps ---

TEST_F(Tessaloom, EncodedTileLayersLogTheErrorAndStayEmpty) {
  const char* kError = "ERROR: Tile layer encoding/compression not supported. Choose CSV or XML in map options.";
  // The data is a string where a plain layer has a list, and "encoding" tells the loader that it
  // cannot read it.
  json base64 = tk::tileLayer("b64", "AQAAAA==");
  base64["encoding"] = "base64";
  json zlib = tk::tileLayer("z", "eJxjZGBgAAAACAAC");
  zlib["encoding"] = "base64";
  zlib["compression"] = "zlib";
  json csv = tk::tileLayer("csv", {1});
  csv["encoding"] = "csv";  // a plain list marked as such reads normally
  auto map =
      build(mapOf({base64, zlib, csv, objectLayer("after", {rect("still", 0, 0, 1, 1)})}, {tk::sheetTileset(1)}));
  // One line for each of the two encoded layers and none for the one marked "csv".
  EXPECT_EQ(countLogged(kError), 2u);
  // The layer is still made, only without cells, so a scene that looks it up by name finds it.
  EXPECT_EQ(map->findLayer("b64")->numChildren(), 0u);
  EXPECT_EQ(map->findLayer("z")->numChildren(), 0u);
  EXPECT_EQ(map->findLayer("csv")->numChildren(), 1u);
  // This layer comes after the unreadable ones, so finding its object shows that the load went on
  // past them.
  EXPECT_TRUE(map->findObject("still"));
}

/// A map with one of each kind of entry, and one member of it set to `value` (a JSON pointer:
/// "/layers/1/objects/0/x"; the layers are "g", a tile layer, and "ui" with the rectangle "ok"
/// and the tile object "door").
json mapWith(const std::string& pointer, json value) {
  json door = {{"name", "door"}, {"gid", 1}, {"x", 0}, {"y", 64}, {"width", 32}, {"height", 32}};
  json m = mapOf({tk::tileLayer("g", {1, 5}), objectLayer("ui", {rect("ok", 100, 200, 50, 20), door})},
                 {tk::sheetTileset(1), tk::collectionTileset(5)});
  // Sets the member if it exists and adds it if it does not, which is how entries such as
  // "/infinite" get in. The pointer counts from 0 while the loader's messages count from 1:
  // "/layers/0/data/1" is reported as layer 1, data entry 2.
  m[json::json_pointer(pointer)] = std::move(value);
  return m;
}

TEST_F(Tessaloom, MapsThatCannotBeBuiltGiveAnErrorNamingTheEntry) {
  struct Case {
    const char* what;
    json map;
    // Matched anywhere in the message, so some cases give it from the file name on and others only
    // the part that names the entry.
    const char* expect;
  };
  json notAnObject = json::array({1, 2});
  // These are faults that leave no sensible map to build: lists that are not lists, sizes or ids
  // that cannot be used, and kinds of map the loader does not support. Ranges count as well:
  // 5000000000 is a whole number but above 4294967295, the largest 32-bit id.
  const Case cases[] = {
      {"not an object", notAnObject, "test-map.json: not a map"},
      {"layers not a list", mapWith("/layers", "none"), "test-map.json: map: \"layers\" is not a list"},
      {"tilesets not a list", mapWith("/tilesets", 3), "test-map.json: map: \"tilesets\" is not a list"},
      {"width not a number", mapWith("/width", "ten"), "test-map.json: map: \"width\" is not a whole number"},
      {"tile width beyond range", mapWith("/tilewidth", 1e12), "test-map.json: map: \"tilewidth\" is out of range"},
      {"a layer not an object", mapWith("/layers/0", 7), "test-map.json: layer 1 is not an object"},
      {"negative tile id", mapWith("/layers/0/data/1", -3),
       "test-map.json: layer 1 \"g\": data entry 2 is not a tile id"},
      {"tile id above 32 bits", mapWith("/layers/0/data/0", 5000000000.0), "data entry 1 is not a tile id"},
      {"data not a list", mapWith("/layers/0/data", json::object()), "layer 1 \"g\": \"data\" is not a list"},
      {"objects not a list", mapWith("/layers/1/objects", 1), "layer 2 \"ui\": \"objects\" is not a list"},
      {"an object not an object", mapWith("/layers/1/objects/0", "ok"), "layer 2 \"ui\": object 1 is not an object"},
      {"a tileset's first id", mapWith("/tilesets/1/firstgid", "5"),
       "tileset 2 \"pictures\": \"firstgid\" is not a whole number"},
      {"external tileset", mapWith("/tilesets/0", {{"firstgid", 1}, {"source", "tiles.tsx"}}),
       "tileset 1 is external (\"tiles.tsx\")"},
      {"isometric", mapWith("/orientation", "isometric"), "orientation \"isometric\" is not supported"},
      {"infinite", mapWith("/infinite", true), "infinite maps are not supported"},
  };
  for (const auto& c : cases) {
    const std::string err = failure(c.map);
    EXPECT_NE(err.find(c.expect), std::string::npos) << c.what << ": " << err;
  }
}

TEST_F(Tessaloom, WrongOptionalMembersAreIgnoredWithOneLineNamingTheEntry) {
  struct Case {
    const char* pointer;
    json value;
    const char* line;  // after "WARNING: test-map.json: ", before "; ignored"
  };
  // The counterpart of the refused maps: each of these members has a usable default, so the loader
  // drops it with a warning and goes on. A wrong tile id in a layer's data refuses the map, while
  // a wrong gid on an object is only ignored.
  const Case cases[] = {
      {"/layers/1/objects/0/x", "left", "layer 2 \"ui\": object 1 \"ok\": \"x\" is not a number"},
      {"/layers/1/objects/0/y", 1e12, "layer 2 \"ui\": object 1 \"ok\": \"y\" is out of range"},
      {"/layers/1/objects/0/rotation", true, "layer 2 \"ui\": object 1 \"ok\": \"rotation\" is not a number"},
      {"/layers/1/objects/0/visible", "yes", "layer 2 \"ui\": object 1 \"ok\": \"visible\" is not true or false"},
      {"/layers/1/objects/0/type", 3, "layer 2 \"ui\": object 1 \"ok\": \"type\" is not a string"},
      {"/layers/1/objects/0/properties", json::array({{{"value", 1}}, {{"name", "link"}, {"value", "x"}}}),
       "layer 2 \"ui\": object 1 \"ok\": property 1 has no name"},
      {"/layers/1/objects/0/properties", "link",
       "layer 2 \"ui\": object 1 \"ok\": \"properties\" is neither an "
       "object nor a list"},
      {"/layers/1/objects/0/properties",
       {{"fillColor", "red"}},
       "layer 2 \"ui\": object 1 \"ok\": \"fillColor\" \"red\" is not a colour (\"#AARRGGBB\")"},
      {"/layers/1/objects/0/polygon", "none", "layer 2 \"ui\": object 1 \"ok\": \"polygon\" is not a list of points"},
      {"/layers/1/objects/0/polygon", json::array({{{"x", 1}, {"y", "2"}}}),
       "layer 2 \"ui\": object 1 \"ok\": polygon point 1: \"y\" is not a number"},
      {"/layers/1/objects/1/gid", "one",
       "layer 2 \"ui\": object 2 \"door\": \"gid\" is not a tile id (a whole number from 0 to 4294967295)"},
      {"/layers/1/opacity", 3, "layer 2 \"ui\": \"opacity\" 3 is not from 0 to 1"},
      {"/layers/1/visible", json::object(), "layer 2 \"ui\": \"visible\" is not true or false"},
      {"/layers/0/width", "10", "layer 1 \"g\": \"width\" is not a whole number from 0 to 16777216"},
      {"/tilesets/0/margin", "none", "tileset 1 \"sheet\": \"margin\" is not a number"},
      {"/tilesets/1/tiles/x", {{"image", "GFX/a.png"}}, "tileset 2 \"pictures\": tile \"x\": the key is not a tile id"},
      {"/tilesets/1/tiles/1", 4, "tileset 2 \"pictures\": tile \"1\" is not an object"},
      {"/tilesets/0/tiles", 4, "tileset 1 \"sheet\": \"tiles\" is neither an object nor a list"},
      {"/backgroundcolor", "#12345",
       "map: \"backgroundcolor\" \"#12345\" is not a colour (\"#RRGGBB\" or a list of 0 to "
       "255)"},
      {"/orientation", 1, "map: \"orientation\" is not a string"},
  };
  for (const auto& c : cases) {
    // A colour no case asks for, set anew each time, so that the check below can tell an ignored
    // background colour from one that was applied.
    app().background = pf::Color::rgb255(1, 2, 3);
    auto r = game::tessaloom::newMap(app(), mapWith(c.pointer, c.value), {}, "test-map.json");
    ASSERT_TRUE(r) << c.pointer << ": " << r.error();
    const std::string line = "WARNING: test-map.json: " + std::string(c.line) + "; ignored";
    // The log still holds the lines of earlier cases, but the lines differ from case to case, so 1
    // means reported once by this map.
    EXPECT_EQ(countLogged(line), 1u) << c.pointer << ": " << app().logLines().back();
    // The rest of the map is all there, with the defaults where a member was ignored.
    const auto& map = r.value();
    ASSERT_TRUE(map->findObject("ok")) << c.pointer;
    ASSERT_TRUE(map->findObject("door")) << c.pointer;
    EXPECT_EQ(map->findLayer("g")->numChildren(), 2u) << c.pointer;
    EXPECT_EQ(app().background, pf::Color::rgb255(1, 2, 3)) << c.pointer;
  }
  // What was ignored takes its default, and the object's other members are still read.
  auto map = build(mapWith("/layers/1/objects/0/x", "left"));
  // x falls back to 0, so the centre is at 0 + 50 / 2 = 25; y is still read, which gives 200 + 20
  // / 2 = 210.
  EXPECT_FLOAT_EQ(map->findObject("ok")->display().x, 25);
  EXPECT_FLOAT_EQ(map->findObject("ok")->display().y, 210);
  map = build(
      mapWith("/layers/1/objects/0/properties", json::array({{{"value", 1}}, {{"name", "link"}, {"value", "x"}}})));
  // Only the entry without a name is dropped; the one after it in the same list still counts.
  EXPECT_EQ(map->findObject("ok")->display().stringProperty("link"), "x");
  map = build(mapWith("/layers/1/objects/1/gid", "one"));
  // Without a usable gid the object is no longer a tile and is built as a plain rectangle, so it
  // can still be found.
  EXPECT_EQ(map->findObject("door")->display().kind(), pf::DisplayObject::Kind::Rect);
}

// Members in every form the loader takes read as their value, with nothing logged: whole
// numbers written with a fraction, old maps' 0 / 1 for true and false, a property with no value.
TEST_F(Tessaloom, EveryAcceptedFormOfAMemberReadsAsItsValue) {
  struct Case {
    const char* pointer;
    json value;
    std::function<void(const game::MapGroup&)> check;
  };
  // Returns a reference into the map, which is valid as long as the caller holds the map, as the
  // loop below does.
  const auto ok = [](const game::MapGroup& m) -> const pf::DisplayObject& { return m.findObject("ok")->display(); };
  const Case cases[] = {
      {"/layers/1/objects/0/visible", 0, [&](const auto& m) { EXPECT_FALSE(ok(m).isVisible); }},
      {"/layers/1/objects/0/visible", 1, [&](const auto& m) { EXPECT_TRUE(ok(m).isVisible); }},
      {"/layers/1/visible", 0.0, [](const auto& m) { EXPECT_FALSE(m.findLayer("ui")->isVisible); }},
      {"/layers/1/objects/0/x", 10.5, [&](const auto& m) { EXPECT_FLOAT_EQ(ok(m).x, 35.5f); }},
      // One column: the second id (a.png, 20 x 10) is the first of the next row.
      {"/layers/0/width", 1.0,
       [](const auto& m) {
         const auto& cells = m.findLayer("g")->children();
         ASSERT_EQ(cells.size(), 2u);
         // The picture is 20 x 10 and sits at the bottom left of row 1, whose lower edge is at 64:
         // the centre is 20 / 2 = 10 across and 64 - 5 = 59 down.
         EXPECT_FLOAT_EQ(cells[1]->x, 10);
         EXPECT_FLOAT_EQ(cells[1]->y, 64 - 5);
       }},
      {"/tilesets/0/columns", 1.0,
       [](const auto& m) {
         const auto& cell = std::static_pointer_cast<pf::Image>(m.findLayer("g")->child(0));
         ASSERT_TRUE(cell->source.frame);
         EXPECT_FLOAT_EQ(cell->source.frame->xMax, 32);
       }},
      {"/layers/1/objects/0/properties", json::array({{{"name", "link"}, {"type", "string"}}}),
       [&](const auto& m) { EXPECT_EQ(*ok(m).property("link"), json("")); }},
      {"/layers/1/objects/0/properties",
       json::array({{{"name", "on"}, {"value", false}}, {{"name", "n"}, {"value", 2}}}),
       [&](const auto& m) {
         // Stays a JSON false; it must not turn into 0 or be taken for a missing value.
         EXPECT_EQ(*ok(m).property("on"), json(false));
         EXPECT_EQ(ok(m).numberProperty("n"), 2);
       }},
  };
  for (const auto& c : cases) {
    auto r = game::tessaloom::newMap(app(), mapWith(c.pointer, c.value), {}, "test-map.json");
    ASSERT_TRUE(r) << c.pointer << ": " << r.error();
    SCOPED_TRACE(std::string(c.pointer) + " = " + c.value.dump());
    c.check(*r.value());
    // Looks through the whole log, so one warning from an earlier case would fail the later ones
    // too. The last line is printed to help find it.
    EXPECT_FALSE(loggedContaining("WARNING")) << app().logLines().back();
  }
}

// The depth order is by where each object ends up: after its properties, which may move it or
// size it.
TEST_F(Tessaloom, TheDepthOrderCountsWhatThePropertiesSet) {
  auto map = build(mapOf({objectLayer("l", {rect("moved", 0, 0, 10, 10, {{"y", 500}}), rect("still", 0, 100, 10, 10),
                                            rect("tall", 0, 50, 10, 10, {{"height", 300}})})}));
  std::vector<std::string> order;
  for (const auto& c : map->findLayer("l")->children()) order.push_back(c->name);
  // By the members of the map alone the bottom edges are 10, 110 and 60, which would give moved,
  // tall, still. The properties move the first down to about 500 and make the third 300 high,
  // which puts both below still's 110.
  EXPECT_EQ(order, (std::vector<std::string>{"still", "tall", "moved"}));
}

// Tilesets that name the same picture share its texture, and a missing one is logged once
// for the map, however their tiles alternate.
TEST_F(Tessaloom, TilesetsNamingOnePictureShareItsTexture) {
  for (const char* picture : {"GFX/a.png", "GFX/gone.png"}) {
    // First ids 1 and 3: ids 1 and 3 are the replaced picture in the two tilesets, and ids 2 and 4
    // are b.png.
    json first = tk::collectionTileset(1), second = tk::collectionTileset(3);
    first["tiles"]["0"]["image"] = picture;
    second["tiles"]["0"]["image"] = picture;
    auto map = build(mapOf({tk::tileLayer("g", {1, 3, 1, 2, 3})}, {first, second}));
    const auto& cells = map->findLayer("g")->children();
    ASSERT_EQ(cells.size(), 5u) << picture;
    const auto texture = [&](size_t i) { return std::static_pointer_cast<pf::Image>(cells[i])->texture; };
    // For the missing picture this compares empty textures with each other; the check after the
    // loop on b.png and the one on texture(0) tell the two situations apart.
    for (const size_t i : {1, 2, 4}) EXPECT_EQ(texture(i), texture(0)) << picture << " " << i;
    EXPECT_NE(texture(3), texture(0)) << picture;  // b.png
    EXPECT_EQ(bool(texture(0)), std::string(picture) == "GFX/a.png");
  }
  // Four cells in two tilesets ask for the missing file, in alternation, and one line is written.
  EXPECT_EQ(countLogged("image not found: GFX/gone.png (test-map.json)"), 1u);
}

/// What a load gives, as text: its failure, or the log lines it wrote, the background and
/// every layer and object with its fields and properties.
std::string describe(pf::App& app, const pf::Result<game::MapGroupPtr>& r, size_t logFrom) {
  std::string s;
  for (size_t i = logFrom; i < app.logLines().size(); ++i) s += "log " + app.logLines()[i] + "\n";
  // A failed result holds no map, so the text ends here with the message; the log lines before it
  // are kept in the comparison.
  if (!r) return s + "failure " + r.error() + "\n";
  const pf::Color bg = app.background;
  s += "background " + std::to_string(bg.r) + " " + std::to_string(bg.g) + " " + std::to_string(bg.b) + "\n";
  for (const auto& layer : r.value()->layers()) {
    s += "layer " + layer->name + " " + std::to_string(layer->isVisible) + " " + std::to_string(layer->alpha) + "\n";
    for (const auto& c : layer->children())
      s += "  " + c->name + " " + c->type + " " + std::to_string(c->x) + " " + std::to_string(c->y) + " " +
           std::to_string(c->width()) + " " + std::to_string(c->height()) + " " + std::to_string(c->isVisible) + " " +
           json(c->properties()).dump() + "\n";
  }
  return s;
}

// A map file is read straight from its text, not through a JSON document; what it gives is
// what its document gives, whatever the order of the members, a member named twice (the last
// one counts), members the loader does not read, lists of the wrong entries or nesting.
TEST_F(Tessaloom, AMapFileLoadsAsItsDocumentBuilds) {
  // These two pieces carry no outer braces, so each case can put them before or after its layers
  // and so vary the order of the members.
  const std::string sizes = R"("width": 10, "height": 10, "tilewidth": 32, "tileheight": 32)";
  const std::string sheet = R"("tilesets": [{"firstgid": 1, "name": "sheet", "image": "GFX/tiles.png",
      "imagewidth": 64, "imageheight": 64, "tilewidth": 32, "tileheight": 32, "tilecount": 4, "columns": 2}])";
  // 300 lists inside one another; both ways of reading have to treat such depth alike, even in a
  // member the loader ignores.
  const std::string deep = std::string(300, '[') + std::string(300, ']');
  // No expected result is written down here: a case only has to come out the same both ways,
  // whether that is a map, warnings or an error.
  const std::string cases[] = {
      // Names after the members they name in messages; tilesets after the layers.
      R"({"layers": [{"objects": [{"x": "left", "y": 5, "gid": 2, "name": "ok"}], "type": "objectgroup",
          "name": "ui"}], )" +
          sheet + ", " + sizes + "}",
      // Named twice: the last value counts, lists included.
      R"({"layers": 5, "layers": [{"type": "objectgroup", "name": "a", "objects": [{"name": "r", "x": 1, "x": 2}],
          "objects": [{"name": "s", "width": 3, "width": "4"}]}], )" +
          sizes + "}",
      R"({"layers": [{"type": "objectgroup", "name": "a", "objects": []}], "layers": {"not": "a list"}, )" + sizes +
          "}",
      R"({"layers": [{"type": "objectgroup", "objects": 1, "objects": null, "name": "n", "name": 2}], )" + sizes + "}",
      // Members the loader does not read, nested deep, beside those it reads.
      R"({"editorsettings": {"export": {"target": [1, {"x": [[]]}]}}, "layers": [{"id": 3, "type": "objectgroup",
          "name": "l", "objects": [{"id": 1, "text": {"wrap": true, "text": "hi"}, "name": "t", "ellipse": true,
          "properties": [{"name": "p", "type": "class", "value": {"a": [1, {"b": null}]}}],
          "polygon": [{"x": 0, "y": 0}, {"x": 4, "y": 8}]}]}], )" +
          sizes + R"(, "backgroundcolor": [1, 2, 3]})",
      // Entries of the wrong kind in the lists.
      R"({"layers": [[1, {"name": "x"}], {"type": "objectgroup", "name": "ok"}], )" + sizes + "}",
      R"({"layers": [{"type": "objectgroup", "name": "l", "objects": [{"name": "a"}, [{}], "s"]}], )" + sizes + "}",
      R"({"layers": [{"type": "tilelayer", "name": "g", "width": 2, "height": 1, "data": [1, {"id": 2}]}], )" + sheet +
          ", " + sizes + "}",
      R"({"layers": [{"type": "tilelayer", "name": "g", "width": 2, "height": 1, "data": [4, 0, 1]}, {"type": "group",
          "layers": [{"type": "tilelayer"}]}], )" +
          sheet + ", " + sizes + R"(, "backgroundcolor": "#12345"})",
      // Not a map at all, and nesting deeper than any file needs inside a member never read.
      "[1, 2]",
      "\"map\"",
      R"({"layers": [], "ignored": )" + deep + "}",
  };
  const auto root = app().resources().root();
  size_t n = 0;
  for (const auto& text : cases) {
    // A file name of its own for each text, so no case can be answered from the decode kept for
    // another.
    const std::string file = "map-text" + std::to_string(n++) + ".json";
    std::ofstream(root / file) << text;
    // Set before each of the two loads, because a map without a colour leaves the app's background
    // alone and would otherwise show what the load before it had set.
    app().background = pf::Color::rgb255(9, 9, 9);
    size_t from = app().logLines().size();
    const std::string loaded = describe(app(), game::tessaloom::loadMap(app(), file), from);

    app().background = pf::Color::rgb255(9, 9, 9);
    from = app().logLines().size();
    std::string built;
    // The file name goes to both the parser and the builder so that their messages match those of
    // loadMap. The files lie in the resource root, so the empty image folder matches too.
    if (auto doc = pf::parseJson(text, file))
      built = describe(app(), game::tessaloom::newMap(app(), *doc, {}, file), from);
    else
      built = "failure " + doc.error() + "\n";
    EXPECT_EQ(loaded, built) << text;
  }
}

TEST_F(Tessaloom, LoadMapReadsFilesFromTheResources) {
  const auto dir = app().resources().root();
  std::ofstream(dir / "map-good.json") << mapOf({objectLayer("l", {rect("x", 0, 0, 1, 1)})}).dump();
  // Cut off in the middle of a list, so the text exists and can be read but is not complete JSON.
  std::ofstream(dir / "map-bad.json") << "{\"layers\": [";
  auto good = game::tessaloom::loadMap(app(), "map-good.json");
  ASSERT_TRUE(good) << good.error();
  EXPECT_TRUE(good.value()->findObject("x"));

  // Three separate reasons for failing to load, each with its own wording: bad text, no file, and
  // a path that leaves the resource folder.
  struct Case {
    const char* file;
    const char* expect;
  } cases[] = {
      {"map-bad.json", "map-bad.json: not valid JSON"},
      {"map-none.json", "map-none.json: the map file is missing or unreadable"},
      {"../map-good.json", "../map-good.json: not a path inside the resource folder"},
  };
  for (const auto& c : cases) {
    auto r = game::tessaloom::loadMap(app(), c.file);
    EXPECT_FALSE(r);
    // The message has to start with the expected text; whatever follows, such as a detail from the
    // parser, is left open.
    EXPECT_EQ(r.error().rfind(c.expect, 0), 0u) << r.error();
  }
}

}  // namespace
