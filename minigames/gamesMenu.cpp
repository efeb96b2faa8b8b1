/*
 * Builds a two-game menu from its row of scene names and keeps the global back action tied to its
 * own back button, renewing it each time the menu is about to be shown.
 */
#include "minigames/gamesMenu.h"

#include <string>

#include "minigames/minigameFlow.h"
#include "toolkit/globals.h"
#include "toolkit/sceneChanges.h"
#include "toolkit/screenBuild.h"

namespace game {

using minigames::kSlideMs;

void GamesMenu::create(const pf::GroupPtr& view) {
  maps_ = loadMenuOverBackBar(app_, view, row_.menuFile);
  pf::App& app = app_;
  for (auto [button, scene] : {std::pair{"game1", row_.game1}, std::pair{"game2", row_.game2}}) {
    requireObject(*maps_->menu, button)->action = [&app, target = std::string(scene)] {
      gotoScene(app, target, "slideLeft", kSlideMs);
    };
  }
  // The button belongs to the maps, so a strong pointer in its action would make a cycle and keep
  // them alive. Called after the maps are gone, the action does nothing.
  std::weak_ptr<MenuMaps> weak = maps_;
  maps_->backBTN->action = [&app, weak, artMenu = std::string(row_.artMenu)] {
    if (!weak.expired()) gotoScene(app, artMenu, "slideRight", kSlideMs);
  };
  publishBack();
  built_ = true;
}

void GamesMenu::publishBack() { back_ = publish(app_, &Globals::back, maps_->backBTN->action); }

void GamesMenu::show(std::string_view phase) {
  if (!built_) return;  // a build stopped by a fault of the resources
  if (phase == "will") {
    const std::string& language = globals(app_).language;
    for (const char* button : {"game1", "game2"})
      minigames::showLanguage(maps_->menu->findObject(button), language, "text-en");
    publishBack();
  } else if (phase == "did") {
    removeHiddenScenes(app_);
  }
}

}  // namespace game
