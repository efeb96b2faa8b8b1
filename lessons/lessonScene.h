#pragma once
// The base of the lessons' scenes: create builds the screen through buildScreen, so a fault
// of the resources stops the build with one log line and the change of scene goes on.

#include <nlohmann/json.hpp>

#include "platform/app/App.h"
#include "platform/scene/Scene.h"
#include "toolkit/screenBuild.h"

namespace game {

class LessonScene : public pf::Scene {
 public:
  explicit LessonScene(pf::App& app) : app_(app) {}
  void create(const nlohmann::json& params) final {
    buildScreen(app_, id(), [&] { build(params); });
  }

 protected:
  /// Builds the screen in view(); may throw ResourceFault.
  virtual void build(const nlohmann::json& params) = 0;

  pf::App& app_;
};

}  // namespace game
