#pragma once
// What the flows share: the real game booted headless on a documents folder of its own, and
// small readers of what it shows and logs.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "platform/store/Store.h"
#include "tests/harness/Harness.h"

namespace flows {

using nlohmann::json;

/// A documents folder whose first run is done: the start goes to the main menu.
inline const json kIntroDone{{"intro", true}, {"introlecture", true}};

inline bool logged(pf::App& app, const std::string& part) {
  const auto& lines = app.logLines();
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

/// The first object of that name in a tree, depth first.
inline pf::DisplayPtr findIn(const pf::GroupPtr& group, const std::string& name) {
  for (const auto& child : group->children()) {
    if (child->name == name) return child;
    if (auto g = std::dynamic_pointer_cast<pf::Group>(child))
      if (auto found = findIn(g, name)) return found;
  }
  return nullptr;
}

struct Game {
  /// Boots the game; with `intro`, on a documents folder that already holds that intro.json.
  explicit Game(harness::Options o, const json* intro = nullptr) : h(prepare(std::move(o), intro)) {
    game::bootGame(h.app());
    h.sceneId = [this] { return game::currentSceneId(h.app()); };
  }
  harness::Options prepare(harness::Options o, const json* intro) {
    if (intro) {
      if (o.documentsDir.empty()) o.documentsDir = docs.path();
      std::ofstream(o.documentsDir / "intro.json") << intro->dump();
    }
    return o;
  }
  pf::App& app() { return h.app(); }
  std::string scene() { return game::currentSceneId(app()); }
  json file(const char* name) { return app().store().load(name).value_or(json()); }
  void shot(const std::string& name) {
    std::filesystem::create_directories(GAME_SCREENSHOT_DIR);
    EXPECT_TRUE(h.screenshot(std::filesystem::path(GAME_SCREENSHOT_DIR) / name));
  }
  harness::TempDir docs{"flow-docs"};
  harness::Harness h;
};

}  // namespace flows
