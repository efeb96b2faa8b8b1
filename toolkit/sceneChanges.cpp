/*
 * Requests are looked up in the App's state when they are made, so whichever callback is installed
 * then receives them; an empty one makes the request do nothing.
 */
#include "toolkit/sceneChanges.h"

namespace game {

// Both lambdas hold `app` by reference, so copies of them must not outlive it.
SceneServices::SceneServices(pf::App& app)
    : gotoScene([&app](const std::string& id, const std::string& effect, int timeMs, const nlohmann::json& params) {
        app.scenes().gotoScene(id, effect, timeMs, params);
      }),
      removeHidden([&app] { app.scenes().removeHidden(); }) {}

void gotoScene(pf::App& app, const std::string& id, const std::string& effect, int timeMs,
               const nlohmann::json& params) {
  auto& s = sceneServices(app);
  if (!s.gotoScene) {
    app.log("gotoScene " + id + ": no scene manager");
    return;
  }
  // The service may replace itself while it runs (a scene's create publishing callbacks).
  auto go = s.gotoScene;
  go(id, effect, timeMs, params);
}

void removeHiddenScenes(pf::App& app) {
  auto& s = sceneServices(app);
  if (!s.removeHidden) return;
  auto drop = s.removeHidden;
  drop();
}

}  // namespace game
