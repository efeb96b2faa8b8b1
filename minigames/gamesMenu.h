#pragma once
// The three games menus `nohgame`, `kabukigame` and `bunrakugame`: one design, two minigames
// each, over the hub in the art's room (which the art menu chose; a games menu does not move it).
//
// "map-back.json" (button `back`) beneath the menu map (buttons `game1` and `game2`, Japanese in
// `text`, English in `text-en`). game1 / game2 slide left in 300 ms to their start screens;
// back slides right in 300 ms to the art menu, at once (it does not wait for the hub's room
// switch) and is published as `back`.
// show "will": game1 and game2 take the labels of `language`, and `back` is published again:
// a games menu is shown again, without being built anew, when the player comes back from a
// minigame, and the back key must then do what its back button does, not what the minigame's
// did. show "did": hidden scenes dropped, so every minigame is built afresh on its next visit.

#include <memory>

#include "platform/app/App.h"
#include "shell/artsmenu.h"

namespace game {

/// What differs between the games menus.
struct GamesMenuRow {
  const char* id;        ///< The scene id ("kabukigame").
  const char* menuFile;  ///< "map-menu-gameskabuki.json".
  const char* game1;     ///< The start screen of game1.
  const char* game2;     ///< The start screen of game2.
  const char* artMenu;   ///< Where back leads.
};

inline constexpr GamesMenuRow kNohGames{"nohgame", "map-menu-gamesnoh.json", "boxesStart", "masksStart", "nohgakumenu"};
inline constexpr GamesMenuRow kKabukiGames{"kabukigame", "map-menu-gameskabuki.json", "kumadoriStart", "tsukeStart",
                                           "kabukimenu"};
inline constexpr GamesMenuRow kBunrakuGames{"bunrakugame", "map-menu-gamesbunraku.json", "ningyozukaiStart",
                                            "shamisenStart", "bunrakumenu"};

class GamesMenu {
 public:
  GamesMenu(pf::App& app, const GamesMenuRow& row) : app_(app), row_(row) {}
  void create(const pf::GroupPtr& view);
  void show(std::string_view phase);
  void hide(std::string_view) {}
  void destroy() {}

  const GamesMenuRow& row() const { return row_; }

 private:
  void publishBack();

  pf::App& app_;
  GamesMenuRow row_;
  std::shared_ptr<MenuMaps> maps_;
  pf::Subscription back_;  ///< `back` on globals while the screen stands.
  bool built_ = false;
};

class nohgame : public GamesMenu {
 public:
  explicit nohgame(pf::App& app) : GamesMenu(app, kNohGames) {}
};
class kabukigame : public GamesMenu {
 public:
  explicit kabukigame(pf::App& app) : GamesMenu(app, kKabukiGames) {}
};
class bunrakugame : public GamesMenu {
 public:
  explicit bunrakugame(pf::App& app) : GamesMenu(app, kBunrakuGames) {}
};

}  // namespace game
