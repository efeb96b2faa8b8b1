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

/// A window the flows play in, with its device's safe area.
struct Shape {
  const char* name;
  int w, h;
  pf::SafeArea safeArea;
};
inline const Shape kPhone{"750x1334", 750, 1334, {}};
inline const Shape kNotched{"1125x2436", 1125, 2436, {0, 132, 0, 102}};  // 19.5:9
inline const Shape kTablet{"1536x2048", 1536, 2048, {}};                 // 4:3

/// Options for a run in that window and locale.
inline harness::Options options(const Shape& shape, const char* locale = "en") {
  harness::Options o;
  o.locale = locale;
  o.windowW = shape.w;
  o.windowH = shape.h;
  o.safeArea = shape.safeArea;
  return o;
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

/// Main menu -> arts -> the art's menu -> its entry ("learn", "show"): the list it opens.
inline void openArtList(Game& g, const char* artButton, const char* entry, const char* list) {
  ASSERT_TRUE(g.h.tap("arts"));
  g.h.advance(400);
  ASSERT_TRUE(g.h.tap(artButton));
  g.h.advance(3000);
  ASSERT_TRUE(g.h.tap(entry));
  g.h.advance(400);
  ASSERT_EQ(g.scene(), list);
}

}  // namespace flows
