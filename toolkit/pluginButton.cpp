#include "toolkit/pluginButton.h"

#include <cmath>

#include "platform/input/Input.h"
#include "toolkit/globals.h"
#include "toolkit/pluginText.h"
#include "toolkit/resourceFiles.h"
#include "toolkit/sceneChanges.h"

namespace game::plugins {

namespace {

constexpr float kPressedScale = 0.95f;
constexpr float kLabelScale = 0.5f;
constexpr float kPressedLabelScale = 0.45f;

// Scales keep their sign, so a mirrored map object stays mirrored while pressed.
void scaleTo(pf::DisplayObject& d, float s) {
  d.xScale = std::copysign(s, d.xScale);
  d.yScale = std::copysign(s, d.yScale);
}

bool overlayShown(const pf::DisplayObject& o) { return o.isVisible && o.alpha > 0; }

void press(pf::App& app, MapObject& b, const pf::TouchEvent& e) {
  pf::DisplayObject& d = b.display();
  app.input().setFocus(b.displayPtr(), e.id);
  const float fontScale = process(app).fontScale;
  scaleTo(d, kPressedScale);
  if (b.myText) scaleTo(*b.myText, kPressedLabelScale * fontScale);
  b.isFocus = true;
  if (auto& o = b.colorOverlay) {
    if (!overlayShown(*o)) {
      d.isVisible = false;
      d.isHitTestable = true;  // hidden, it still takes the next press
      scaleTo(*o, kPressedScale);
      o->isVisible = true;
      o->alpha = 1;
    } else {
      d.isVisible = true;
      o->alpha = 0;
    }
  }
}

// Whether a touch could reach the button now: it and every group above it take touches. A
// button of a screen that was left (hidden behind the next scene, or gone) cannot.
bool reachable(const pf::DisplayObject& d) {
  if (!d.takesTouches()) return false;
  for (auto p = d.parent(); p; p = p->parent())
    if (!p->takesTouches()) return false;
  return true;
}

void release(pf::App& app, MapObject& b, const pf::TouchEvent& e) {
  pf::DisplayObject& d = b.display();
  const float fontScale = process(app).fontScale;
  scaleTo(d, 1);
  if (b.myText) scaleTo(*b.myText, kLabelScale * fontScale);
  // Not focused any more before the focus goes: releasing it sends this button "cancelled".
  b.isFocus = false;
  if (app.input().focusOf(e.id).get() == &d) app.input().setFocus(nullptr, e.id);
  if (b.colorOverlay && overlayShown(*b.colorOverlay)) scaleTo(*b.colorOverlay, 1);
  // A finger put down on a screen that has since been left does nothing when it lifts: the
  // screen shown now is not the one it pressed.
  if (!reachable(d)) return;

  if (const std::string target = d.stringProperty("goto"); !target.empty()) {
    app.log("going to " + target);
    gotoScene(app, target, d.stringProperty("transition"), kButtonTransitionMs);
  } else if (b.action) {
    auto action = b.action;  // the action may replace itself, or end the scene that holds the button
    action();
  } else {
    // The game's own reminder, spelt as it stands ("asign").
    app.log("button name: " + d.name + ", no function assigned to this button... asign function with " + d.name +
            ".action");
  }
}

}  // namespace

MapObjectPtr newButton(pf::App& app, const MapObjectPtr& obj) {
  requirePluginObject(obj);
  pf::DisplayObject& d = obj->display();
  const auto layer = d.parent();
  const float fontScale = process(app).fontScale;

  if (const std::string sel = d.stringProperty("sel"); !sel.empty()) {
    auto overlay = app.newImage(layer, res::gfxPng(sel));
    overlay->x = d.x;
    overlay->y = d.y;
    overlay->alpha = 0;
    obj->colorOverlay = overlay;
    app.log("generating instance " + d.name);
  }

  const float w = d.width();
  const float size = static_cast<float>(d.numberProperty("textsize", 36));
  auto label = app.newText(layer, d.stringProperty("text", kNoText), d.x,
                           d.y + static_cast<float>(d.numberProperty("texty", 0)), 2 * size, 2 * w - w / 4.5f,
                           alignment(d.stringProperty("textalign", "center")), std::string(res::kLabelFont));
  label->xScale = label->yScale = kLabelScale * fontScale;
  obj->myText = label;
  obj->setColor(d.stringProperty("textcol", "black"));

  // The listener holds its button weakly: the button owns the listener.
  std::weak_ptr<pf::DisplayObject> weak = obj->displayPtr();
  d.addTouchListener([&app, weak](pf::TouchEvent& e) {
    auto self = weak.lock();
    auto b = self ? asMapObject(self) : nullptr;
    if (!b) return true;
    if (e.phase == pf::TouchPhase::Began) {
      press(app, *b, e);
    } else if ((e.phase == pf::TouchPhase::Ended || e.phase == pf::TouchPhase::Cancelled) && b->isFocus) {
      release(app, *b, e);
    }
    return true;
  });
  return obj;
}

}  // namespace game::plugins
