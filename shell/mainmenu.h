#pragma once
// The main menu `mainmenu`: the home screen once the first run is over.
//
// It holds one layout per language, "map-menu-main-jp.json" beneath "map-menu-main-en.json",
// each with the buttons "room", "arts", "lang", "about" and "map" labelled by its own map.
// The layout of the current `language` is shown (alpha 1), the other is transparent and so
// takes no touches. "lang" shows the other layout, sets `language` ("en" from the Japanese
// layout, "jp" from the English one) and relabels the hub's shop strips; the choice lasts
// for the run only.
//
//   room   -> mainRoom   slideLeft 300 ms       about -> about    slideDown 300 ms
//   arts   -> artsmenu   slideLeft 300 ms       map   -> mainmap  slideDown 300 ms
//
// create: both layouts, the actions, changeLowerItems. show "will": the hub goes to the home
// room. show "did": every hidden scene is dropped, and the arts menu's and the about screen's
// maps are loaded ahead (loadMenuMapAhead, shell/artsmenu.h); hide "will" lets them go. It
// publishes no `back`.

#include <memory>
#include <string_view>

#include "platform/app/App.h"
#include "toolkit/tessaloom.h"

namespace game {

class mainmenu {
 public:
  explicit mainmenu(pf::App& app) : app_(app) {}
  void create(const pf::GroupPtr& view);
  void show(std::string_view phase);
  void hide(std::string_view phase);
  void destroy() {}

  struct Layouts {
    MapGroupPtr jp, en;
  };

 private:
  pf::App& app_;
  std::shared_ptr<Layouts> layouts_;
  MapGroupPtr ahead_;       ///< The arts menu's map, loaded ahead.
  MapGroupPtr aboutAhead_;  ///< The about screen's, whose background is a large picture.
};

}  // namespace game
