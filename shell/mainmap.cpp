#include "shell/mainmap.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/Input.h"
#include "platform/tween/Tween.h"
#include "shell/main.h"
#include "toolkit/globals.h"
#include "toolkit/resourceFiles.h"

namespace game {

/// One venue as its marker carries it: the pairs in Japanese and English, and its two links.
struct Venue {
  std::string namejp, nameen, descjp, descen, addrjp, addren, gmaps, link;
};

struct VenueMapState {
  struct BigMap {
    MapGroupPtr group;
    float w = 0, h = 0;            ///< The map's area; its centre is the map's position.
    std::optional<int64_t> touch;  ///< The touch that drags it, from its beginning on the map.
    pf::Vec2 offset;               ///< The map's centre less the touch point at that beginning.
    std::vector<MapObjectPtr> placeNames;
  };
  struct Category {
    MapObjectPtr toggle, label;
    std::vector<MapObjectPtr> markers;
  };
  struct Sheet {
    MapGroupPtr group;
    MapObjectPtr title, info, address, link;
    std::string gmaps;  ///< The map-service address of the venue shown last; empty before the first.
    pf::TweenHandle slide;
  };
  struct Panel {
    pf::GroupPtr group, info, filter;
    pf::TweenHandle slide;
  };

  BigMap map;
  std::vector<Category> categories;
  Sheet sheet;
  Panel panel;
  MapGroupPtr controls, backBar;
};

namespace {

using Weak = std::weak_ptr<VenueMapState>;

const std::string kBigMapFile = res::mapFile("map-bigmap");
const std::string kControlsFile = res::mapFile("map-main");
const std::string kSheetFile = res::mapFile("map-info");
const std::string kBackBarFile = res::mapFile("back2");

constexpr pf::Vec2 kMapStart{-82, 855};
constexpr float kSheetDown = 900;
constexpr float kPanelDown = 1200;
constexpr int kSheetMs = 400;
constexpr int kPanelUpMs = 500;
constexpr int kPanelDownMs = 400;
constexpr int kSlideMs = 300;
constexpr float kDimmed = 0.5f;
constexpr float kDescriptionMargin = 16;

struct CategoryRow {
  const char* toggle;
  const char* label;
  const char* prefix;  ///< The markers' name prefix; empty: a category without markers.
};
constexpr CategoryRow kCategories[] = {
    {"nohb", "tnohb", "nb"},     {"nohs", "tnohs", ""},           {"kabukib", "tkabukib", "kb"},
    {"kabukis", "tkabukis", ""}, {"bunrakub", "tbunrakub", "bb"}, {"bunrakus", "tbunrakus", ""},
};

// The objects named prefix + 1, prefix + 2, ... up to the first number missing.
std::vector<MapObjectPtr> numbered(const MapGroup& map, const std::string& prefix) {
  std::vector<MapObjectPtr> out;
  for (int i = 1; auto obj = map.findObject(prefix + std::to_string(i)); ++i) out.push_back(std::move(obj));
  return out;
}

Venue venueOf(const MapObject& marker) {
  const pf::DisplayObject& d = marker.display();
  return {d.stringProperty("namejp"), d.stringProperty("nameen"), d.stringProperty("descjp"),
          d.stringProperty("descen"), d.stringProperty("addrjp"), d.stringProperty("addren"),
          d.stringProperty("gmaps"),  d.stringProperty("link")};
}

void setLabel(const MapObjectPtr& obj, const std::string& text) {
  if (obj->myText) obj->myText->setText(text);
}

// Touches that land on `obj` stop there: what is drawn beneath it does not answer them.
void takeTouches(const MapObjectPtr& obj) {
  obj->display().addTouchListener([](pf::TouchEvent&) { return true; });
}

// Runs `onEnd` when a touch ends on `obj`; every touch on it stops there.
void onTouchEnd(const MapObjectPtr& obj, std::function<void()> onEnd) {
  obj->display().addTouchListener([onEnd = std::move(onEnd)](pf::TouchEvent& e) {
    if (e.phase == pf::TouchPhase::Ended) onEnd();
    return true;
  });
}

void slide(pf::App& app, const pf::GroupPtr& group, float y, int ms, pf::Easing easing, pf::TweenHandle& running) {
  // A new slide takes over from one still under way, so the two never pull against each other.
  app.tweens().cancel(running);
  running = app.tweens().to(group, pf::TweenParams{.to = {{"y", y}}, .timeMs = ms, .easing = easing});
}

// --- The big map --------------------------------------------------------------------------

pf::Vec2 centreOf(const VenueMapState::BigMap& m) { return {m.group->x + m.w / 2, m.group->y + m.h / 2}; }

void centreAt(VenueMapState::BigMap& m, pf::Vec2 c) {
  m.group->x = c.x - m.w / 2;
  m.group->y = c.y - m.h / 2;
}

void drag(pf::App& app, VenueMapState::BigMap& m, const pf::TouchEvent& e) {
  switch (e.phase) {
    case pf::TouchPhase::Began: {
      app.input().setFocus(m.group, e.id);
      m.touch = e.id;
      const pf::Vec2 c = centreOf(m);
      m.offset = {c.x - e.x, c.y - e.y};
      break;
    }
    case pf::TouchPhase::Moved:
      // Only the touch that began on the map moves it (not one that began on a marker).
      if (m.touch == e.id)
        centreAt(m, holdToScreen({e.x + m.offset.x, e.y + m.offset.y}, m.w, m.h, app.screenBounds()));
      break;
    case pf::TouchPhase::Ended:
    case pf::TouchPhase::Cancelled:
      if (m.touch == e.id) {
        m.touch.reset();
        if (app.input().focusOf(e.id) == m.group) app.input().setFocus(nullptr, e.id);
      }
      break;
  }
}

void buildBigMap(pf::App& app, const std::shared_ptr<VenueMapState>& s, const pf::GroupPtr& view) {
  auto& m = s->map;
  m.group = loadMenuMap(app, kBigMapFile);
  view->insert(m.group);
  m.w = m.group->designedWidth;
  m.h = m.group->designedHeight;
  centreAt(m, kMapStart);
  m.placeNames = numbered(*m.group, "label");
  // The map hears the touches on everything of it that does not take them itself.
  m.group->addTouchListener([&app, weak = Weak(s)](pf::TouchEvent& e) {
    if (auto state = weak.lock()) drag(app, state->map, e);
    return true;
  });
}

// --- The info sheet -----------------------------------------------------------------------

void showVenue(pf::App& app, VenueMapState::Sheet& sheet, const Venue& v) {
  const bool en = globals(app).language == "en";
  setLabel(sheet.title, en ? v.nameen : v.namejp);
  setLabel(sheet.info, en ? v.descen : v.descjp);
  setLabel(sheet.address, en ? v.addren : v.addrjp);
  setLabel(sheet.link, v.link);
  sheet.gmaps = v.gmaps;
  slide(app, sheet.group, 0, kSheetMs, pf::Easing::OutBack, sheet.slide);
}

// A description of a line or two starts under the title instead of floating in the middle of
// its box, a little below the box's top edge, on which the rule under the title is drawn.
void topAlign(const MapObjectPtr& obj) {
  if (!obj->myText) return;
  const pf::DisplayObject& box = obj->display();
  obj->myText->anchorY = 0;
  obj->myText->y = box.y - box.height() / 2 + kDescriptionMargin;
}

void openIfSet(pf::App& app, const std::string& url) {
  if (!url.empty()) app.device().openURL(url);
}

void buildSheet(pf::App& app, const std::shared_ptr<VenueMapState>& s, const pf::GroupPtr& view) {
  auto& sheet = s->sheet;
  sheet.group = loadMenuMap(app, kSheetFile);
  view->insert(sheet.group);
  sheet.group->y = kSheetDown;
  sheet.title = requireObject(*sheet.group, "title");
  sheet.info = requireObject(*sheet.group, "info");
  sheet.address = requireObject(*sheet.group, "address");
  sheet.link = requireObject(*sheet.group, "link");
  topAlign(sheet.info);
  takeTouches(requireObject(*sheet.group, "sheet"));
  const Weak weak = s;
  requireObject(*sheet.group, "hide")->action = [&app, weak] {
    if (auto state = weak.lock())
      slide(app, state->sheet.group, kSheetDown, kSheetMs, pf::Easing::InBack, state->sheet.slide);
  };
  // The two rows' placeholders are invisible; they take the taps all the same.
  sheet.address->display().isHitTestable = true;
  sheet.link->display().isHitTestable = true;
  onTouchEnd(sheet.address, [&app, weak] {
    if (auto state = weak.lock()) openIfSet(app, state->sheet.gmaps);
  });
  onTouchEnd(sheet.link, [&app, weak] {
    auto state = weak.lock();
    if (state && state->sheet.link->myText) openIfSet(app, state->sheet.link->myText->text());
  });
}

// --- The markers and the category toggles ------------------------------------------------

void toggle(VenueMapState::Category& c) {
  const bool dim = c.toggle->display().alpha >= 1;
  c.toggle->display().alpha = dim ? kDimmed : 1;
  if (c.label->myText) c.label->myText->alpha = dim ? kDimmed : 1;
  for (const auto& marker : c.markers) marker->display().alpha = dim ? 0 : 1;
}

void buildCategories(pf::App& app, const std::shared_ptr<VenueMapState>& s) {
  const Weak weak = s;
  for (const CategoryRow& row : kCategories) {
    VenueMapState::Category c{requireObject(*s->controls, row.toggle), requireObject(*s->controls, row.label), {}};
    if (*row.prefix) c.markers = numbered(*s->map.group, row.prefix);
    for (const auto& marker : c.markers) {
      // Transparent markers (a hidden category) take no touches: the map beneath gets them.
      onTouchEnd(marker, [&app, weak, venue = venueOf(*marker)] {
        if (auto state = weak.lock()) showVenue(app, state->sheet, venue);
      });
    }
    c.toggle->action = [weak, i = s->categories.size()] {
      if (auto state = weak.lock()) toggle(state->categories[i]);
    };
    s->categories.push_back(std::move(c));
  }
}

// --- The list panel ------------------------------------------------------------------------

// Moves a decorated map object into `group` with its overlay and label, in their order.
void moveWithLabel(const pf::GroupPtr& group, const MapObjectPtr& obj) {
  group->insert(obj->displayPtr());
  if (obj->colorOverlay) group->insert(obj->colorOverlay);
  if (obj->myText) group->insert(obj->myText);
}

void switchFilter(VenueMapState::Panel& p) {
  if (!p.filter->isVisible) {
    p.filter->isVisible = true;
    p.filter->toFront();
    p.info->alpha = 0;
  } else {
    p.filter->isVisible = false;
    p.info->alpha = 1;
  }
}

void buildPanel(pf::App& app, const std::shared_ptr<VenueMapState>& s, const pf::GroupPtr& view) {
  auto& p = s->panel;
  const MapGroup& controls = *s->controls;
  // Everything is found before anything moves: the map finds only what is still in its layers.
  auto paper = requireObject(controls, "panel");
  auto filterBTN = requireObject(controls, "filter");
  auto hideBTN = requireObject(controls, "hide");
  p.info = requireLayer(controls, "info");
  auto list = requireLayer(controls, "list");
  p.filter = requireLayer(controls, "filter");

  p.group = app.newGroup(view);
  for (const auto& obj : {paper, filterBTN, hideBTN}) moveWithLabel(p.group, obj);
  for (const auto& layer : {p.info, list, p.filter}) p.group->insert(layer);
  p.group->y = kPanelDown;
  takeTouches(paper);

  const Weak weak = s;
  requireObject(controls, "showlist")->action = [&app, weak] {
    if (auto state = weak.lock())
      slide(app, state->panel.group, 0, kPanelUpMs, pf::Easing::OutBack, state->panel.slide);
  };
  hideBTN->action = [&app, weak] {
    if (auto state = weak.lock())
      slide(app, state->panel.group, kPanelDown, kPanelDownMs, pf::Easing::InBack, state->panel.slide);
  };
  filterBTN->action = [weak] {
    if (auto state = weak.lock()) switchFilter(state->panel);
  };
}

}  // namespace

pf::Vec2 holdToScreen(pf::Vec2 c, float w, float h, const pf::Rect& screen) {
  if (c.x - w / 2 > screen.xMin) c.x = screen.xMin - 1 + w / 2;
  if (c.x + w / 2 < screen.xMax) c.x = screen.xMax + 1 - w / 2;
  if (c.y - h / 2 > screen.yMin) c.y = screen.yMin - 1 + h / 2;
  if (c.y + h / 2 < screen.yMax) c.y = screen.yMax - h / 2;
  return c;
}

void mainmap::create(const pf::GroupPtr& view) {
  state_ = std::make_shared<VenueMapState>();
  auto& s = state_;
  // Drawn from the bottom: the big map, the controls, the back bar, the sheet, the panel.
  buildBigMap(app_, s, view);
  s->controls = loadMenuMap(app_, kControlsFile);
  view->insert(s->controls);
  s->backBar = loadMenuMap(app_, kBackBarFile);
  view->insert(s->backBar);
  takeTouches(requireObject(*s->controls, "bar"));
  takeTouches(requireObject(*s->backBar, "bar"));
  buildSheet(app_, s, view);
  buildPanel(app_, s, view);
  buildCategories(app_, s);
  pf::App& app = app_;
  requireObject(*s->backBar, "back")->action = [&app] { gotoScene(app, "mainmenu", "slideDown", kSlideMs); };
}

void mainmap::show(std::string_view phase) {
  if (phase == "will") {
    const bool en = globals(app_).language == "en";
    // The categories without markers keep their labels as the map gives them.
    for (size_t i = 0; en && i < state_->categories.size(); ++i)
      if (*kCategories[i].prefix) showLabelFrom(state_->categories[i].label, "texten");
    for (const auto& name : state_->map.placeNames) showLabelFrom(name, en ? "texten" : "text");
  } else if (phase == "did") {
    removeHiddenScenes(app_);
  }
}

}  // namespace game
