// The venue map, played through the real game on the built resources: opened from the main
// menu, dragged to each edge of phones and a tablet, its markers filling the info sheet in both
// languages, the sheet's links opened, the category toggles, the list panel and its legend,
// and the way back.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/SceneManager.h"
#include "tests/flows/flowGame.h"
#include "toolkit/mapObject.h"
#include "toolkit/tessaloom.h"

namespace {

using flows::findIn;
using flows::Game;
using flows::kIntroDone;
using flows::kNotched;
using flows::kPhone;
using flows::kTablet;
using flows::options;
using flows::Shape;

// The venue map's screen as the player has it in front of him, by its drawing order.
struct VenueScreen {
  explicit VenueScreen(Game& game) : g(game) {
    g.h.advance(9000);
    EXPECT_EQ(g.scene(), "mainmenu");
    EXPECT_TRUE(g.h.tap("map"));
    g.h.advance(400);
    EXPECT_EQ(g.scene(), "mainmap");
    view = g.app().scenes().current()->view();
    EXPECT_EQ(view->numChildren(), 5u);
    bigMap = std::dynamic_pointer_cast<game::MapGroup>(view->child(0));
    controls = std::dynamic_pointer_cast<pf::Group>(view->child(1));
    sheet = std::dynamic_pointer_cast<pf::Group>(view->child(3));
    panel = std::dynamic_pointer_cast<pf::Group>(view->child(4));
  }
  game::MapObjectPtr object(const pf::GroupPtr& in, const std::string& name) const {
    return game::asMapObject(findIn(in, name));
  }
  game::MapObjectPtr marker(const std::string& name) const { return object(bigMap, name); }
  std::string label(const pf::GroupPtr& in, const std::string& name) const {
    auto o = object(in, name);
    return o && o->myText ? o->myText->text() : "(no label " + name + ")";
  }
  std::string sheetLabel(const std::string& name) const { return label(sheet, name); }
  pf::Rect screen() const { return g.app().screenBounds(); }
  pf::Rect mapBox() const {
    return {bigMap->x, bigMap->y, bigMap->x + bigMap->designedWidth, bigMap->y + bigMap->designedHeight};
  }
  static pf::Vec2 centre(const pf::DisplayObject& d) {
    const pf::Rect b = d.contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
  }
  /// Taps the middle of an object where it is drawn.
  void tap(const game::MapObjectPtr& obj) {
    ASSERT_TRUE(obj);
    const pf::Vec2 c = centre(obj->display());
    g.h.tapAt(c.x, c.y);
  }
  /// Taps a marker, which must be on the screen.
  void tapMarker(const std::string& name) {
    auto m = marker(name);
    ASSERT_TRUE(m) << name;
    const pf::Vec2 c = centre(m->display());
    ASSERT_TRUE(screen().contains(c)) << name << " is off the screen at " << c.x << ", " << c.y;
    g.h.tapAt(c.x, c.y);
  }
  /// Whether a touch at p begins on the big map itself (not a marker, a bar or a control).
  bool onTheMap(pf::Vec2 p) const {
    const auto hits = g.app().input().hitList(p);
    return !hits.empty() && hits.front() == bigMap;
  }
  /// Drags the map from a point of it near the middle of the screen, clear of its markers.
  void dragMapBy(float dx, float dy) {
    for (float ox : {0, -120, 120, -240, 240})
      for (float oy : {0, -120, 120, -240, 240}) {
        const pf::Vec2 from{375 + ox, 667 + oy};
        if (!onTheMap(from)) continue;
        g.h.drag(from.x, from.y, from.x + dx, from.y + dy, 300);
        return;
      }
    ADD_FAILURE() << "markers everywhere near the middle of the screen";
  }

  Game& g;
  pf::GroupPtr view, controls, sheet, panel;
  std::shared_ptr<game::MapGroup> bigMap;
};

const char* kPrefixes[] = {"nb", "kb", "bb"};

TEST(VenueMapFlow, DraggedToEachEdgeTheMapStillCoversTheScreen) {
  for (const Shape& shape : {kPhone, kNotched, kTablet}) {
    SCOPED_TRACE(shape.name);
    Game g(options(shape), &kIntroDone);
    VenueScreen v(g);
    const pf::Rect s = v.screen();
    // It opens with its centre at (-82, 855), wherever that leaves its edges.
    EXPECT_FLOAT_EQ(v.mapBox().xMin + v.bigMap->designedWidth / 2, -82);
    EXPECT_FLOAT_EQ(v.mapBox().yMin + v.bigMap->designedHeight / 2, 855);
    // Between the edges it follows the finger exactly. (The first position is not held to the
    // screen, so on a tall phone the first move brings its top edge up to the screen's.)
    v.dragMapBy(-60, -40);
    const pf::Rect before = v.mapBox();
    v.dragMapBy(-60, -40);
    EXPECT_FLOAT_EQ(v.mapBox().xMin, before.xMin - 60);
    EXPECT_FLOAT_EQ(v.mapBox().yMin, before.yMin - 40);

    v.dragMapBy(4000, 0);
    EXPECT_FLOAT_EQ(v.mapBox().xMin, s.xMin - 1) << "far right: the left edge 1 beyond the screen's left";
    v.dragMapBy(-4000, 0);
    EXPECT_FLOAT_EQ(v.mapBox().xMax, s.xMax + 1) << "far left: the right edge 1 beyond the screen's right";
    v.dragMapBy(0, 4000);
    EXPECT_FLOAT_EQ(v.mapBox().yMin, s.yMin - 1) << "far down: the top 1 above the screen's top";
    v.dragMapBy(0, -4000);
    EXPECT_FLOAT_EQ(v.mapBox().yMax, s.yMax) << "far up: the bottom on the screen's bottom";
    g.shot("mainmap-bottomright-" + std::string(shape.name) + ".png");

    // A touch that begins on a marker never moves the map, and no drag leaves momentum.
    v.dragMapBy(0, 300);
    v.dragMapBy(-300, 0);
    const pf::Rect still = v.mapBox();
    g.h.advance(1000);
    EXPECT_FLOAT_EQ(v.mapBox().xMin, still.xMin);
    bool dragged = false;
    for (const char* prefix : kPrefixes) {
      for (int i = 1; auto m = v.marker(prefix + std::to_string(i)); ++i) {
        const pf::Vec2 c = VenueScreen::centre(m->display());
        if (!s.contains(c) || g.app().input().hitList(c).front() != m->displayPtr()) continue;
        g.h.drag(c.x, c.y, c.x + 250, c.y + 250, 300);
        dragged = true;
        break;
      }
      if (dragged) break;
    }
    EXPECT_TRUE(dragged) << "no marker in sight to drag from";
    EXPECT_FLOAT_EQ(v.mapBox().xMin, still.xMin);
    EXPECT_FLOAT_EQ(v.mapBox().yMin, still.yMin);
  }
}

TEST(VenueMapFlow, AMarkerFillsTheSheetInEitherLanguage) {
  for (const char* locale : {"ja", "en"}) {
    const bool en = std::string(locale) == "en";
    const std::string lang = en ? "en" : "jp";
    for (const Shape& shape : {kPhone, kNotched, kTablet}) {
      SCOPED_TRACE(std::string(locale) + " " + shape.name);
      Game g(options(shape, locale), &kIntroDone);
      VenueScreen v(g);
      EXPECT_FLOAT_EQ(v.sheet->y, 900);
      g.shot("mainmap-" + lang + "-" + shape.name + ".png");
      // A second marker, above the sheet while it is up, refills it.
      for (const char* name : {"nb1", "bb2"}) {
        v.tapMarker(name);
        g.h.advance(450);
        EXPECT_FLOAT_EQ(v.sheet->y, 0);
        const pf::DisplayObject& m = v.marker(name)->display();
        EXPECT_EQ(v.sheetLabel("title"), m.stringProperty(en ? "nameen" : "namejp")) << name;
        EXPECT_EQ(v.sheetLabel("info"), m.stringProperty(en ? "descen" : "descjp")) << name;
        EXPECT_EQ(v.sheetLabel("address"), m.stringProperty(en ? "addren" : "addrjp")) << name;
        EXPECT_EQ(v.sheetLabel("link"), m.stringProperty("link")) << name;
        g.shot("mainmap-sheet-" + std::string(name) + "-" + lang + "-" + shape.name + ".png");
      }
      // The controls lie under the sheet now: a tap there meets the sheet, not the list button.
      v.tap(v.object(v.controls, "showlist"));
      g.h.advance(600);
      EXPECT_FLOAT_EQ(v.panel->y, 1200);
      v.tap(v.object(v.sheet, "hide"));
      g.h.advance(450);
      EXPECT_FLOAT_EQ(v.sheet->y, 900);
    }
  }
}

TEST(VenueMapFlow, TheAddressOpensTheChosenVenuesPlaceAndTheLinkItsSite) {
  for (const char* locale : {"ja", "en"}) {
    SCOPED_TRACE(locale);
    Game g(options(kPhone, locale), &kIntroDone);
    VenueScreen v(g);
    const auto& opened = g.h.openedURLs();
    // No venue chosen yet: the address and the link have nothing to open.
    v.tap(v.object(v.sheet, "address"));
    v.tap(v.object(v.sheet, "link"));
    EXPECT_TRUE(opened.empty());

    std::vector<std::string> expected;
    for (const char* name : {"nb3", "bb2"}) {  // the second above the sheet that is up
      v.tapMarker(name);
      g.h.advance(450);
      const pf::DisplayObject& m = v.marker(name)->display();
      v.tap(v.object(v.sheet, "address"));
      expected.push_back(m.stringProperty("gmaps"));
      v.tap(v.object(v.sheet, "link"));
      expected.push_back(m.stringProperty("link"));
      EXPECT_EQ(opened, expected) << name;
    }
    // Hidden again, the sheet still remembers the venue shown last.
    v.tap(v.object(v.sheet, "hide"));
    g.h.advance(450);
    v.tapMarker("nb1");
    g.h.advance(450);
    v.tap(v.object(v.sheet, "address"));
    EXPECT_EQ(opened.back(), v.marker("nb1")->display().stringProperty("gmaps"));
  }
}

TEST(VenueMapFlow, TogglesDimTheirCategoryAndRestoreIt) {
  Game g(options(kPhone), &kIntroDone);
  VenueScreen v(g);
  struct Case {
    const char* toggle;
    const char* prefix;
    const char* english;
  };
  const Case cases[] = {{"nohb", "nb", "Noh"}, {"kabukib", "kb", "Kabuki"}, {"bunrakub", "bb", "Bunraku"}};
  auto markers = [&](const char* prefix) {
    std::vector<game::MapObjectPtr> out;
    for (int i = 1; auto m = v.marker(prefix + std::to_string(i)); ++i) out.push_back(m);
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toggle);
    auto toggle = v.object(v.controls, c.toggle);
    auto label = v.object(v.controls, std::string("t") + c.toggle);
    ASSERT_TRUE(toggle && label && label->myText);
    EXPECT_EQ(label->myText->text(), c.english);
    ASSERT_FALSE(markers(c.prefix).empty());
    v.tap(toggle);
    EXPECT_FLOAT_EQ(toggle->display().alpha, 0.5f);
    EXPECT_FLOAT_EQ(label->myText->alpha, 0.5f);
    for (const auto& m : markers(c.prefix)) EXPECT_FLOAT_EQ(m->display().alpha, 0) << m->display().name;
    for (const char* other : kPrefixes) {
      if (other == c.prefix) continue;
      for (const auto& m : markers(other)) EXPECT_FLOAT_EQ(m->display().alpha, 1) << m->display().name;
    }
    g.shot(std::string("mainmap-without-") + c.prefix + ".png");
    v.tap(toggle);
    EXPECT_FLOAT_EQ(toggle->display().alpha, 1);
    EXPECT_FLOAT_EQ(label->myText->alpha, 1);
    for (const auto& m : markers(c.prefix)) EXPECT_FLOAT_EQ(m->display().alpha, 1) << m->display().name;
  }
  // A hidden marker takes no tap: the map beneath gets it, and the sheet stays down.
  v.tap(v.object(v.controls, "nohb"));
  const pf::Vec2 at = VenueScreen::centre(v.marker("nb1")->display());
  EXPECT_TRUE(v.onTheMap(at));
  g.h.tapAt(at.x, at.y);
  g.h.advance(450);
  EXPECT_FLOAT_EQ(v.sheet->y, 900);
  // The toggles without venues stay out of sight and out of reach.
  for (const char* name : {"nohs", "kabukis", "bunrakus"}) {
    auto toggle = v.object(v.controls, name);
    ASSERT_TRUE(toggle);
    EXPECT_FALSE(toggle->display().takesTouches()) << name;
  }
}

TEST(VenueMapFlow, TheListPanelAndItsLegend) {
  for (const char* locale : {"ja", "en"}) {
    SCOPED_TRACE(locale);
    const std::string lang = std::string(locale) == "en" ? "en" : "jp";
    Game g(options(kNotched, locale), &kIntroDone);
    VenueScreen v(g);
    auto info = v.panel->child(v.panel->numChildren() - 3);
    auto filter = v.panel->child(v.panel->numChildren() - 1);
    ASSERT_EQ(info->name, "info");
    ASSERT_EQ(filter->name, "filter");
    EXPECT_FLOAT_EQ(v.panel->y, 1200);
    EXPECT_FALSE(filter->isVisible);
    ASSERT_TRUE(g.h.tap("showlist"));
    g.h.advance(550);
    EXPECT_FLOAT_EQ(v.panel->y, 0);
    g.shot("mainmap-list-" + lang + ".png");
    // The list lies over the map: a tap on it reaches nothing beneath.
    v.tap(v.object(v.panel, "rownb1"));
    g.h.advance(450);
    EXPECT_FLOAT_EQ(v.sheet->y, 900);

    v.tap(v.object(v.panel, "filter"));
    EXPECT_TRUE(filter->isVisible);
    EXPECT_EQ(v.panel->children().back(), filter);
    EXPECT_FLOAT_EQ(info->alpha, 0);
    g.shot("mainmap-legend-" + lang + ".png");
    v.tap(v.object(v.panel, "filter"));
    EXPECT_FALSE(filter->isVisible);
    EXPECT_FLOAT_EQ(info->alpha, 1);

    v.tap(v.object(v.panel, "hide"));
    g.h.advance(450);
    EXPECT_FLOAT_EQ(v.panel->y, 1200);
  }
}

TEST(VenueMapFlow, BackSlidesDownToAMainMenuBuiltAfresh) {
  harness::Options o = options(kPhone);
  o.platform = "Android";
  Game g(o, &kIntroDone);
  VenueScreen v(g);
  // Shown, the venue map dropped the main menu behind it.
  EXPECT_EQ(g.app().scenes().builtScenes(), std::vector<std::string>{"mainmap"});
  // It publishes no back action: the device's back key finds none.
  g.h.press("back");
  g.h.advance(400);
  EXPECT_EQ(g.scene(), "mainmap");
  // Left while the sheet and the panel are still sliding: their slides end with the screen.
  v.tapMarker("nb1");
  ASSERT_TRUE(g.h.tap("showlist"));
  ASSERT_TRUE(g.h.tap("back"));
  g.h.advance(600);
  EXPECT_EQ(g.scene(), "mainmenu");
  EXPECT_EQ(g.app().scenes().builtScenes(), std::vector<std::string>{"mainmenu"});
  // Built afresh on the next visit: the map at its start, the sheet down.
  VenueScreen again(g);
  EXPECT_FLOAT_EQ(again.mapBox().xMin + again.bigMap->designedWidth / 2, -82);
  EXPECT_FLOAT_EQ(again.sheet->y, 900);
}

}  // namespace
