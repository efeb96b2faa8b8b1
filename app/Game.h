#pragma once
// Boots the game inside an App: the executable, the test harness's flows and the player
// all start the game through here, so they run the same code.

#include <string>
#include <vector>

#include "platform/app/App.h"

namespace game {

/// Starts the game in `app` (registers the scenes and runs the start-up).
void bootGame(pf::App& app);

/// The pictures of the game's first frame, for AppOptions::firstPictures.
std::vector<std::string> firstPictures(const pf::Resources& res);

/// The current scene's id, or empty before the first scene.
std::string currentSceneId(pf::App& app);

}  // namespace game
