#include "app/Game.h"

namespace game {

void bootGame(pf::App& app) {
  // Washi cream behind everything until the first screen draws its own background.
  app.background = pf::Color::rgb255(244, 238, 225);
}

std::string currentSceneId(pf::App&) { return {}; }

}  // namespace game
