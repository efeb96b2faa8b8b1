#pragma once
// A minigame's results screen whose whole work is done when it is built: it loads its map,
// judges the outcome passed as scene parameters, fills its labels in `language` and pays
// (minigameFlow.h's payReward), once. It publishes no `back`. Each game gives the build.

#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/app/App.h"

namespace game {

class PaidResults {
 public:
  using Build = void (*)(pf::App& app, const pf::GroupPtr& view, const nlohmann::json& params);
  PaidResults(pf::App& app, Build build) : app_(app), build_(build) {}
  void create(const pf::GroupPtr& view, const nlohmann::json& params) { build_(app_, view, params); }
  void show(std::string_view) {}
  void hide(std::string_view) {}
  void destroy() {}

 private:
  pf::App& app_;
  Build build_;
};

}  // namespace game
