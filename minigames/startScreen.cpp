/*
 * Builds a minigame's start screen from its map, wires the two buttons, and puts the texts into
 * the current language each time the screen is about to appear. `create` must come first: until it
 * has stored the map, `show` does nothing.
 */
#include "minigames/startScreen.h"

#include <string>

#include "minigames/minigameFlow.h"
#include "shell/main.h"
#include "toolkit/globals.h"
#include "toolkit/sceneChanges.h"

namespace game {

void StartScreen::create(const pf::GroupPtr& view) {
  auto map = loadMenuMap(app_, row_.mapFile);
  view->insert(map);
  requireObject(*map, "title");
  requireObject(*map, row_.descName);
  pf::App& app = app_;
  requireObject(*map, "start")->action = [&app, game = std::string(row_.game)] {
    gotoScene(app, game, "slideUp", minigames::kSlideMs);
  };
  // Held weakly because the map owns the button whose action this becomes; once the map is gone,
  // back does nothing.
  std::weak_ptr<MapGroup> weak = map;
  auto back = [&app, weak, menu = std::string(row_.menu), resumes = row_.pausesIdle] {
    if (!weak.expired()) minigames::leaveTo(app, menu, resumes);
  };
  requireObject(*map, "back")->action = back;
  back_ = publish(app_, &Globals::back, back);
  map_ = map;
}

void StartScreen::show(std::string_view phase) {
  if (!map_ || phase != "will") return;
  const std::string& language = globals(app_).language;
  for (const char* text : {"title", row_.descName}) minigames::showLanguage(map_->findObject(text), language, "texten");
  if (row_.pausesIdle) callIfSet(globals(app_).stopAnimation);
}

}  // namespace game
