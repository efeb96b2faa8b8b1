#pragma once
// The arts menu `artsmenu`, and the design the three art menus share.
//
// artsmenu: "map-back.json" (button "back") beneath "map-menu-arts.json" (buttons "nohgaku",
// "kabuki", "bunraku", English labels in `text-en`). Built while "intro.json" has
// `introlecture` true it is the normal menu:
//   nohgaku -> nohgakumenu, kabuki -> kabukimenu, bunraku -> bunrakumenu   slideLeft 300 ms
//   back    -> mainmenu slideRight 300 ms, ignored while `roomChanger` is true; published as `back`
// Before that it is the first-run choice: the back button and its label are hidden, have no
// action and no `back` is published; an art button creates the art's lesson ticks file when
// missing (five false values), stops the hub's idle loop and slides left into the art's stage
// with {"frames": "data-<art>1", "doneNumber": 1}.
// show "will": back alpha 1, hub to "home". show "did": hidden scenes dropped, and the art
// menus' map loaded ahead (normal mode only).
//
// ArtMenu (nohgakumenu, kabukimenu, bunrakumenu): "map-back.json" beneath
// "map-menu-modules.json" (buttons "learn", "show", "game", English labels in `text-en`; the
// back bar's label stays as it is). learn / show / game slide left in 300 ms into the art's
// lesson list, show list and games menu. back, unless `roomChanger` is true: the hub goes
// home, then a slide right in 300 ms to artsmenu; published as `back`.
// show "will": back alpha 1, hub to the art's room. show "did": hidden scenes dropped, and the
// art's games menu map loaded ahead.
//
// Loaded ahead (the main menu too, the arts menu's map): a settled menu loads the map of the menu its buttons lead to,
// not shown, and holds it while it stands, so that its pictures are decoded and its parse kept before a tap builds that
// menu: the first frames of the slide then draw them instead of waiting for them. A map that cannot be loaded ahead is
// left for the build to report.
//
// Actions and the published `back` hold the screen weakly: once the scene is gone they do
// nothing, and `back` is taken off globals with the screen (unless another screen's is there).

#include <memory>
#include <string>
#include <string_view>

#include "platform/app/App.h"
#include "toolkit/tessaloom.h"

namespace game {

/// The maps of a menu over the back bar.
struct MenuMaps {
  MapGroupPtr backBar, menu;
  MapObjectPtr backBTN;
  MapGroupPtr ahead;  ///< The map of the menu it leads to, loaded ahead.
};

/// The menu map `file` (decorated as loadMenuMap does) loaded ahead of the build that shows
/// it, or null when it cannot be loaded.
MapGroupPtr loadMenuMapAhead(pf::App& app, const std::string& file);

class artsmenu {
 public:
  explicit artsmenu(pf::App& app) : app_(app) {}
  void create(const pf::GroupPtr& view);
  void show(std::string_view phase);
  void hide(std::string_view) {}
  void destroy() {}

  /// True when built as the first-run choice.
  bool firstRun() const { return firstRun_; }

 private:
  pf::App& app_;
  std::shared_ptr<MenuMaps> maps_;
  pf::Subscription back_;  ///< `back` on globals while the screen stands.
  bool firstRun_ = false;
};

/// What differs between the three art menus.
struct ArtMenuRow {
  const char* id;        ///< The scene id ("nohgakumenu").
  const char* learn;     ///< The lesson list.
  const char* show;      ///< The show list.
  const char* game;      ///< The games menu.
  const char* room;      ///< The hub room shown behind it.
  const char* gamesMap;  ///< The games menu's map, loaded ahead.
};

class ArtMenu {
 public:
  ArtMenu(pf::App& app, const ArtMenuRow& row) : app_(app), row_(row) {}
  void create(const pf::GroupPtr& view);
  void show(std::string_view phase);
  void hide(std::string_view) {}
  void destroy() {}

  const ArtMenuRow& row() const { return row_; }

 private:
  pf::App& app_;
  ArtMenuRow row_;
  std::shared_ptr<MenuMaps> maps_;
  pf::Subscription back_;  ///< `back` on globals while the screen stands.
};

/// Loads the back bar and a menu map (both decorated) into `view`, the bar first.
std::shared_ptr<MenuMaps> loadMenuOverBackBar(pf::App& app, const pf::GroupPtr& view, const std::string& menuFile);

}  // namespace game
