#pragma once
// The minigames' screens on the built resources, without the hub: a headless App whose scene
// changes are recorded and whose hub callbacks count their calls.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/display/DisplayObject.h"
#include "tests/harness/Harness.h"
#include "toolkit/globals.h"
#include "toolkit/mapObject.h"
#include "toolkit/sceneChanges.h"

namespace minitest {

using nlohmann::json;

struct SceneCall {
  std::string id, effect;
  int ms = 0;
  json params;
  bool operator==(const SceneCall&) const = default;
};

/// The first map object of that name in a tree (shown or not), depth first.
inline game::MapObjectPtr findIn(const pf::GroupPtr& group, const std::string& name) {
  if (!group) return nullptr;
  for (const auto& child : group->children()) {
    if (child->name == name)
      if (auto obj = game::asMapObject(child)) return obj;
    if (auto g = std::dynamic_pointer_cast<pf::Group>(child))
      if (auto found = findIn(g, name)) return found;
  }
  return nullptr;
}

/// What a label of the tree shows ("?" when the object or its label is missing).
inline std::string labelOf(const pf::GroupPtr& group, const std::string& name) {
  auto obj = findIn(group, name);
  return obj && obj->myText ? obj->myText->text() : std::string("?");
}

inline bool builtResourcesThere() { return std::filesystem::exists(harness::builtResources() / "map-game5-ui.json"); }

class Screens : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!builtResourcesThere()) GTEST_SKIP() << "the built resources lack the games' maps";
    h = std::make_unique<harness::Harness>();
    auto& services = game::sceneServices(app());
    services.gotoScene = [this](const std::string& id, const std::string& effect, int ms, const json& params) {
      calls.push_back({id, effect, ms, params});
      events.push_back("goto " + id);
    };
    services.removeHidden = [this] { ++removed; };
    auto& g = game::globals(app());
    g.stopAnimation = [this] { events.push_back("stop"); };
    g.resumeAnimation = [this] { events.push_back("resume"); };
    g.updateMoney = [this] { events.push_back("money"); };
    view = app().newGroup(app().stage());
  }
  pf::App& app() { return h->app(); }
  SceneCall last() const { return calls.empty() ? SceneCall{} : calls.back(); }
  /// Taps a map object of the view by its place, shown or not (the beat games' touch areas
  /// are invisible).
  bool tapObject(const std::string& name) {
    auto obj = findIn(view, name);
    if (!obj) return false;
    const pf::Rect b = obj->display().contentBounds();
    h->tapAt((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    return true;
  }
  void runBack() {
    auto back = game::globals(app()).back;
    ASSERT_TRUE(back);
    back();
  }

  std::unique_ptr<harness::Harness> h;
  pf::GroupPtr view;
  std::vector<SceneCall> calls;
  std::vector<std::string> events;  ///< Scene changes and hub calls, in order.
  int removed = 0;
};

}  // namespace minitest
