/*
 * Checks what the button and text plugins add to map objects, and how buttons answer touches. The
 * fixture builds a one-layer map, puts it on the stage and extends it, so a test begins with
 * decorated objects and reads their label, overlay and scale or sets their action. Touches are
 * queued and then delivered by advancing the app, so presses and releases pass through the app's
 * input, including its focus per touch id. Font scale has to be set before the map is built,
 * because labels are made while it is extended.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "tests/toolkit/ToolkitFixture.h"
#include "toolkit/globals.h"
#include "toolkit/mapPlugins.h"
#include "toolkit/pluginButton.h"
#include "toolkit/pluginColors.h"
#include "toolkit/pluginText.h"
#include "toolkit/screenBuild.h"
#include "toolkit/tessaloom.h"

namespace {

using nlohmann::json;
using tk::mapOf;
using tk::objectLayer;
using tk::rect;

// Most tests take the button from here and press it at its centre, 200, 140.
class Plugins : public tk::AppTest {
 protected:
  /// A map of the given objects in one layer, on the stage, decorated with buttons and texts.
  game::MapGroupPtr screen(json objects) {
    auto r = game::tessaloom::newMap(app(), mapOf({objectLayer("ui", std::move(objects))}));
    EXPECT_TRUE(r) << r.error();
    app().stage()->insert(r.value());
    r.value()->extend("button", "text");
    return r.value();
  }
  // queueTouch only queues the touch. Advancing by 17 ms, about one frame at 60 per second,
  // delivers it, so the caller can check the outcome straight away.
  void touch(pf::TouchPhase phase, float x, float y, int64_t id = 1) {
    app().input().queueTouch(phase, id, x, y);
    app().advance(17);
  }
  // The centre follows from the corner and size: 100 + 200 / 2 = 200 and 100 + 80 / 2 = 140.
  static json button(const std::string& name, json props = json::object()) {
    return rect(name, 100, 100, 200, 80, std::move(props), "button");  // centre 200, 140
  }
};

// --- Labels ---

TEST_F(Plugins, ButtonLabelsAreTextsizeTimesFontScaleOnTheScreen) {
  // The font is made at twice the text size and scaled down by half, times fontScale. With size 30
  // and fontScale 0.65 the font is 60, the scale 0.325 and the size on screen 19.5. The wrap width
  // on screen is 8/9 of the button's width, also times fontScale.
  struct Case {
    float fontScale;
    double textsize;
    float onScreen;
  } cases[] = {{1, 30, 30}, {0.65f, 30, 19.5f}, {1, 36, 36} /* default textsize */};
  for (const auto& c : cases) {
    game::process(app()).fontScale = c.fontScale;
    json props = {{"text", "はじめる"}, {"texty", 12}, {"textalign", "left"}};
    // For 36 the property is left out, so the label shows the plugin's own default.
    if (c.textsize != 36) props["textsize"] = c.textsize;
    auto map = screen({button("go", props)});
    const auto& label = map->findObject("go")->myText;
    ASSERT_TRUE(label);
    EXPECT_FLOAT_EQ(label->fontSize() * label->xScale, c.onScreen);
    EXPECT_FLOAT_EQ(label->fontSize(), 2 * static_cast<float>(c.textsize));
    EXPECT_FLOAT_EQ(label->wrapWidth() * label->xScale, 200.f * 8 / 9 * c.fontScale);
    EXPECT_EQ(label->align(), pf::TextAlign::Left);
    EXPECT_FLOAT_EQ(label->x, 200);
    EXPECT_FLOAT_EQ(label->y, 140 + 12);
    EXPECT_EQ(label->fontPath, "NotoSans-Bold.ttf");
    // Takes this screen off the stage before the next case adds its own.
    map->removeSelf();
  }
}

// The text plugin reads fsize, col and align where the button reads textsize, textcol and
// textalign, and it wraps at the full object width. The label sits at the centre of the 300 by 60
// object, 150, 30. An object without a text gets a fixed message in black.
TEST_F(Plugins, TextLabelsTakeThePlaceOfTheirHiddenPlaceholder) {
  auto map = screen(
      {rect("title", 0, 0, 300, 60, {{"text", "能"}, {"fsize", 40}, {"col", "gold"}, {"align", "right"}}, "text"),
       rect("empty", 0, 100, 300, 60, nullptr, "text")});
  auto title = map->findObject("title");
  EXPECT_FLOAT_EQ(title->display().alpha, 0);
  const auto& label = title->myText;
  EXPECT_EQ(label->text(), "能");
  EXPECT_FLOAT_EQ(label->fontSize() * label->xScale, 40);  // fontScale does not apply
  EXPECT_FLOAT_EQ(label->wrapWidth() * label->xScale, 300);
  EXPECT_EQ(label->align(), pf::TextAlign::Right);
  EXPECT_FLOAT_EQ(label->x, 150);
  EXPECT_FLOAT_EQ(label->y, 30);
  EXPECT_EQ(label->fillColor(), pf::Color::rgb255(255, 147, 30));
  EXPECT_EQ(map->findObject("empty")->myText->text(), "no text entered...");
  EXPECT_EQ(map->findObject("empty")->myText->fillColor(), pf::Color::rgb255(0, 0, 0));
}

TEST_F(Plugins, LabelsLieInFrontOfTheirLayerAndDoNotFollowTheObject) {
  auto map = screen({button("b", {{"sel", "glow"}}), rect("front", 0, 900, 10, 10)});
  auto b = map->findObject("b");
  const auto& kids = map->findLayer("ui")->children();
  // Two objects, one overlay and one label make at least four children. Later children are drawn
  // in front, so the overlay and then the label lie over even the object that follows the button.
  ASSERT_GE(kids.size(), 4u);
  EXPECT_EQ(kids[kids.size() - 2], b->colorOverlay);
  EXPECT_EQ(kids.back(), b->myText);
  // The label belongs to the layer, not to the button, so code that moves a button has to move its
  // label too.
  b->display().x += 50;
  EXPECT_FLOAT_EQ(b->myText->x, 200);
}

// The limit counts characters, not UTF-8 bytes. Each kana takes three bytes, yet five of them stay
// whole at a limit of 5, and a sixth is replaced by the ellipsis. The ellipsis comes on top of the
// limit.
TEST_F(Plugins, TextsAreTruncatedByCharacters) {
  struct Case {
    const char* text;
    int truncate;
    const char* shown;
  } cases[] = {
      {"ぶんらくにん", 5, "ぶんらくに…"},
      {"ぶんらく", 5, "ぶんらく"},
      {"ぶんらくに", 5, "ぶんらくに"},
      {"Kabuki", 3, "Kab…"},
  };
  for (const auto& c : cases) {
    auto map = screen({rect("t", 0, 0, 100, 40, {{"text", c.text}, {"truncate", c.truncate}}, "text")});
    EXPECT_EQ(map->findObject("t")->myText->text(), c.shown) << c.text;
    map->removeSelf();
  }
  // turncateFN cuts the label's current text again; an English text put in later is whole.
  auto map = screen({rect("t", 0, 0, 100, 40, {{"text", "能楽"}, {"truncate", 3}}, "text")});
  auto t = map->findObject("t");
  t->myText->setText("Noh theatre");
  EXPECT_EQ(t->myText->text(), "Noh theatre");
  // The limit of 3 from the map still holds for the new text, which keeps "Noh" and the ellipsis.
  t->turncateFN();
  EXPECT_EQ(t->myText->text(), "Noh…");
}

TEST_F(Plugins, ThePaletteHasItsTwelveColoursAndIgnoresOtherNames) {
  struct Case {
    const char* name;
    int r, g, b;
  } cases[] = {{"grey", 150, 150, 150}, {"black", 0, 0, 0},       {"white", 255, 255, 255}, {"yellow", 255, 236, 100},
               {"brown", 73, 36, 36},   {"cream", 244, 238, 225}, {"red", 255, 54, 78},     {"blue", 44, 215, 225},
               {"green", 67, 255, 89},  {"orange", 255, 166, 59}, {"gold", 255, 147, 30},   {"purple", 202, 100, 225}};
  auto map = screen({button("b")});
  auto b = map->findObject("b");
  for (const auto& c : cases) {
    b->setColor(c.name);
    EXPECT_EQ(b->myText->fillColor(), pf::Color::rgb255(c.r, c.g, c.b)) << c.name;
  }
  // Purple was the last colour of the loop, so an unknown name must leave purple in place.
  b->setColor("vermilion");
  EXPECT_EQ(b->myText->fillColor(), pf::Color::rgb255(202, 100, 225));
  auto unknown = screen({button("u", {{"textcol", "teal"}})});
  EXPECT_EQ(unknown->findObject("u")->myText->fillColor(), pf::Color{});  // left as it was
}

// The first argument moves the label down and the second sideways, and shifts add up: y is 140 +
// 10 + 5 = 155 and x is 200 - 4 = 196. The second may be left out and then counts as 0.
TEST_F(Plugins, MoveTextShiftsTheLabel) {
  auto map = screen({button("b")});
  auto b = map->findObject("b");
  b->moveText(10, -4);
  b->moveText(5);
  EXPECT_FLOAT_EQ(b->myText->y, 155);
  EXPECT_FLOAT_EQ(b->myText->x, 196);
}

TEST_F(Plugins, WithoutAnObjectThePluginsStop) {
  // A plugin that returns normally reaches ADD_FAILURE, and an exception of another type passes
  // the catch and fails the test.
  for (auto plugin : {game::plugins::newButton, game::plugins::newText}) {
    try {
      plugin(app(), nullptr);
      ADD_FAILURE() << "no error";
    } catch (const game::ResourceFault& e) {
      EXPECT_STREQ(e.what(), "ERROR: Expected display object");
    }
  }
}

// The plugin's name is the map's extensions prefix followed by the object's type. Under the
// default prefix nothing is found, which logs an error and does not throw. After the prefix is
// changed both objects are visited, the last one first.
TEST_F(Plugins, ExtendFindsPluginsUnderItsPrefix) {
  auto r = game::tessaloom::newMap(
      app(),
      mapOf({objectLayer("l", {rect("a", 0, 0, 1, 1, nullptr, "star"), rect("b", 0, 5, 1, 1, nullptr, "star")})}));
  ASSERT_TRUE(r);
  std::vector<std::string> seen;
  game::mapPlugins(app()).add("my.plugins.star", [&](pf::App&, const game::MapObjectPtr& o) {
    seen.push_back(o->display().name);
    return o;
  });
  r.value()->extend("star");
  EXPECT_TRUE(logged("ERROR: no map plugin \"com.quillfen.plugins.star\""));
  r.value()->extensions = "my.plugins.";
  r.value()->extend("star");
  EXPECT_EQ(seen, (std::vector<std::string>{"b", "a"}));
}

// --- Button touches, through the real touch path ---

TEST_F(Plugins, APressScalesAndAReleaseAnywhereRunsTheAction) {
  // At rest the label's scale is 0.5 * 0.65 = 0.325. Pressed, it is 0.45 * 0.65 = 0.2925, so the
  // label shrinks to 0.9 of its size while the button shrinks to 0.95.
  game::process(app()).fontScale = 0.65f;
  auto map = screen({button("ok")});
  auto ok = map->findObject("ok");
  int runs = 0;
  ok->action = [&] { ++runs; };

  touch(pf::TouchPhase::Began, 200, 140);
  EXPECT_TRUE(ok->isFocus);
  EXPECT_FLOAT_EQ(ok->display().xScale, 0.95f);
  EXPECT_FLOAT_EQ(ok->myText->xScale, 0.45f * 0.65f);
  touch(pf::TouchPhase::Moved, 600, 1000);
  EXPECT_EQ(runs, 0);
  // The press gave the button the focus of this touch, so the release reaches it wherever it
  // happens. Afterwards the focus must be free again.
  touch(pf::TouchPhase::Ended, 700, 1200);  // far outside the button
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(ok->isFocus);
  EXPECT_FLOAT_EQ(ok->display().xScale, 1);
  EXPECT_FLOAT_EQ(ok->myText->xScale, 0.5f * 0.65f);
  EXPECT_FALSE(app().input().focusOf(1));
}

TEST_F(Plugins, ACancelledTouchRunsTheActionLikeARelease) {
  // A scroll view that takes the touch over after a drag: the button gets "cancelled".
  auto map = screen({button("item")});
  auto item = map->findObject("item");
  int runs = 0;
  item->action = [&] { ++runs; };
  auto scroller = app().newRect(app().stage(), 375, 667, 750, 1334);
  scroller->alpha = 0;
  touch(pf::TouchPhase::Began, 200, 140);
  // Handing the focus over cancels the button's touch at once, so the action has run before any
  // further advance. The later release goes to the scroller and must not run it again.
  app().input().setFocus(scroller, 1);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(app().input().focusOf(1), scroller);  // the button left the new holder its focus
  touch(pf::TouchPhase::Ended, 200, 140);
  EXPECT_EQ(runs, 1);
}

TEST_F(Plugins, AButtonWithoutGotoOrActionLogsTheReminder) {
  auto map = screen({button("mystery")});
  touch(pf::TouchPhase::Began, 200, 140);
  touch(pf::TouchPhase::Ended, 200, 140);
  EXPECT_TRUE(
      logged("button name: mystery, no function assigned to this button... asign function with mystery.action"));
}

TEST_F(Plugins, AnActionMayReplaceItselfAndRemoveItsScreen) {
  auto map = screen({button("once")});
  auto once = map->findObject("once");
  int runs = 0;
  std::weak_ptr<game::MapGroup> weakMap = map;
  std::weak_ptr<game::MapObject> weakOnce = once;
  // The function holds weak pointers, because strong ones would let the button's own action keep
  // the button and its map alive.
  once->action = [&runs, weakMap, weakOnce] {
    ++runs;
    // The captured weakMap is still read after this, so whoever calls the action has to keep the
    // function alive until the call returns.
    if (auto o = weakOnce.lock()) o->action = nullptr;  // destroys this very function
    if (auto m = weakMap.lock()) m->removeSelf();
  };
  // The test drops its own pointers, so they do not keep the screen alive when the action removes
  // it.
  once.reset();
  map.reset();
  touch(pf::TouchPhase::Began, 200, 140);
  touch(pf::TouchPhase::Ended, 200, 140);
  EXPECT_EQ(runs, 1);
}

// A press swaps the button and its overlay: one is hidden while the other shows. The release
// restores the scale and leaves the swap, so two full taps return to the start.
TEST_F(Plugins, EachPressTogglesTheOverlay) {
  auto map = screen({button("pick", {{"sel", "glow"}})});
  auto pick = map->findObject("pick");
  EXPECT_TRUE(logged("generating instance pick"));
  ASSERT_TRUE(pick->colorOverlay);
  EXPECT_FLOAT_EQ(pick->colorOverlay->alpha, 0);
  EXPECT_FLOAT_EQ(pick->colorOverlay->x, 200);
  int runs = 0;
  pick->action = [&] { ++runs; };

  touch(pf::TouchPhase::Began, 200, 140);
  EXPECT_FALSE(pick->display().isVisible);
  EXPECT_FLOAT_EQ(pick->colorOverlay->alpha, 1);
  EXPECT_FLOAT_EQ(pick->colorOverlay->xScale, 0.95f);
  touch(pf::TouchPhase::Ended, 200, 140);
  EXPECT_FLOAT_EQ(pick->colorOverlay->alpha, 1);  // the release does not toggle back
  EXPECT_FLOAT_EQ(pick->colorOverlay->xScale, 1);

  touch(pf::TouchPhase::Began, 200, 140);  // the hidden button still takes the press
  EXPECT_TRUE(pick->display().isVisible);
  EXPECT_FLOAT_EQ(pick->colorOverlay->alpha, 0);
  touch(pf::TouchPhase::Ended, 200, 140);
  EXPECT_EQ(runs, 2);
}

TEST_F(Plugins, GotoChangesSceneOnReleaseInsteadOfTheAction) {
  auto map = screen({button("home", {{"goto", "mainmenu"}, {"transition", "slideRight"}})});
  bool ran = false;
  map->findObject("home")->action = [&] { ran = true; };
  auto& scenes = app().scenes();
  // The scene has to be known before the release, which changes to it straight away.
  scenes.registerScene<pf::Scene>("mainmenu");
  touch(pf::TouchPhase::Began, 200, 140);
  touch(pf::TouchPhase::Ended, 740, 10);  // released outside the button
  EXPECT_TRUE(logged("going to mainmenu"));
  EXPECT_FALSE(ran);
  EXPECT_EQ(scenes.currentSceneId(), "mainmenu");
  // The release already advanced 17 ms, so at most 167 of the 200 ms have passed here. The next 67
  // ms bring it to at least 217, past the end.
  app().advance(150);
  EXPECT_TRUE(scenes.changing());  // the first change has no scene to slide away: still 200 ms
  app().advance(67);
  EXPECT_FALSE(scenes.changing());
}

}  // namespace
