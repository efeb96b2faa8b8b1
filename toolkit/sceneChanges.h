#pragma once
// How the game's screens and buttons change scene: gotoScene and removeHiddenScenes here, and
// nothing else. They go through the App's scene changes (sceneServices), which lead to the
// App's scene manager (app.scenes()); a test of a screen puts a recorder in their place.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/app/App.h"

namespace game {

/// What the screens need of the scene manager.
struct SceneServices {
  /// Both lead to `app`'s scene manager.
  explicit SceneServices(pf::App& app);

  /// Change scene: id, effect ("" for none, "slideLeft", "crossFade", ...), time in ms, parameters.
  std::function<void(const std::string& id, const std::string& effect, int timeMs, const nlohmann::json& params)>
      gotoScene;
  /// Drop every hidden scene.
  std::function<void()> removeHidden;
};

/// The App's scene changes.
inline SceneServices& sceneServices(pf::App& app) { return app.state<SceneServices>(); }

/// Changes scene through the App's scene changes; logs when there are none.
void gotoScene(pf::App& app, const std::string& id, const std::string& effect, int timeMs,
               const nlohmann::json& params = nlohmann::json::object());
/// Drops every hidden scene through the App's scene changes.
void removeHiddenScenes(pf::App& app);

}  // namespace game
