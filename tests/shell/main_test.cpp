// The start-up: language, back key, safe area and label scale, the root group, the save
// files and the first-run branch.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/Store.h"
#include "shell/main.h"
#include "shell/startup.h"
#include "tests/harness/Harness.h"
#include "tests/shell/menusFixture.h"
#include "toolkit/globals.h"

namespace {

using nlohmann::json;

struct SceneCall {
  std::string id, effect;
  int ms;
  json params;
};

// A start-up on a resource folder holding only the splash, with the scene changes recorded.
struct Start {
  explicit Start(harness::Options o = {}, const json* intro = nullptr) {
    shelltest::writeMap(resources.path(), "map-startupscreen.json", shelltest::splashMap());
    o.resourceDir = resources.path();
    h = std::make_unique<harness::Harness>(o);
    if (intro) app().store().save("intro.json", *intro);
    game::sceneServices(app()).gotoScene = [this](const std::string& id, const std::string& effect, int ms,
                                                  const json& params) {
      calls.push_back({id, effect, ms, params});
    };
  }
  pf::App& app() { return h->app(); }
  json file(const char* name) { return app().store().load(name).value_or(json()); }

  harness::TempDir resources{"startup-res"};
  std::unique_ptr<harness::Harness> h;
  std::vector<SceneCall> calls;
};

TEST(StartUp, LanguageFollowsTheLocale) {
  const std::pair<const char*, const char*> cases[] = {
      {"ja", "jp"}, {"ja_JP.UTF-8", "jp"}, {"en", "en"}, {"en_US", "en"}, {"fr", "en"}};
  for (auto [locale, language] : cases) {
    harness::Options o;
    o.locale = locale;
    Start s(o);
    game::globals(s.app()).language = "xx";
    game::runMain(s.app());
    EXPECT_EQ(game::globals(s.app()).language, language) << "locale " << locale;
  }
}

TEST(StartUp, LabelScaleFollowsTheSafeArea) {
  struct Case {
    pf::SafeArea insets;
    float fontScale;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, 1},          // 750 x 1334: 0.562
      {{0, 167, 0, 167}, 0.65f},  // 750 x 1000: 0.75
      {{0, 20, 0, 40}, 1},        // 750 x 1274: 0.589
      {{0, 33, 0, 30}, 0.65f},    // 750 x 1271: 0.590
  };
  for (const Case& c : cases) {
    harness::Options o;
    o.safeArea = c.insets;
    Start s(o);
    game::runMain(s.app());
    const pf::Rect area = s.app().state<game::StartupValues>().safeArea;
    EXPECT_FLOAT_EQ(area.height(), 1334 - c.insets.top - c.insets.bottom);
    EXPECT_FLOAT_EQ(game::process(s.app()).fontScale, c.fontScale) << "top " << c.insets.top;
  }
  EXPECT_FLOAT_EQ(game::fontScaleFor({0, 0, 750, 0}), 0.65f);  // no height: never a division by zero
}

TEST(StartUp, FreshInstallGoesToTheIntroductionWithoutTheHub) {
  Start s;
  game::runMain(s.app());
  EXPECT_EQ(s.file("intro.json"), (json{{"intro", false}, {"introlecture", false}}));
  EXPECT_EQ(s.file("upperItemsSaved.json"), (json{{"yukata", true}}));
  EXPECT_EQ(game::globals(s.app()).lecture, "intro");
  ASSERT_EQ(s.calls.size(), 1u);
  EXPECT_EQ(s.calls[0].id, "roomIntro");
  EXPECT_EQ(s.calls[0].effect, "");
  EXPECT_EQ(s.calls[0].params, (json{{"frames", "dataintro"}}));
  EXPECT_TRUE(game::globals(s.app()).roomsFN);
  EXPECT_EQ(game::process(s.app()).contentW, 750);
  EXPECT_EQ(game::process(s.app()).contentH, 1334);
  // The hub's root group lies beneath the splash, which is on top.
  const auto& kids = s.app().stage()->children();
  const auto hub = s.app().state<game::StartupValues>().hubGroup;
  ASSERT_TRUE(hub);
  EXPECT_EQ(hub->numChildren(), 0u);
  EXPECT_LT(s.app().stage()->indexOf(hub.get()), s.app().stage()->indexOf(game::startup::view(s.app()).get()));
  EXPECT_EQ(kids.back(), game::startup::view(s.app()));
}

TEST(StartUp, ExistingSavesAreKept) {
  const json intro{{"intro", false}, {"introlecture", false}};
  Start s({}, &intro);
  s.app().store().save("upperItemsSaved.json", json{{"yukata", true}, {"montsuki", true}});
  game::runMain(s.app());
  EXPECT_EQ(s.file("upperItemsSaved.json"), (json{{"yukata", true}, {"montsuki", true}}));
}

TEST(StartUp, BackKeyOnAndroidOnly) {
  for (const char* platform : {"Android", "Linux"}) {
    harness::Options o;
    o.platform = platform;
    Start s(o);
    int passedOn = 0, backs = 0;
    // Listeners run newest first: this one sees only what the start-up's listener lets through.
    s.app().input().addKeyListener([&](const pf::KeyEvent& e) {
      if (e.keyName == "back" && e.down) ++passedOn;
      return false;
    });
    game::runMain(s.app());
    s.h->press("back");  // no back action yet: consumed all the same on Android
    game::globals(s.app()).back = [&] { ++backs; };
    s.h->press("back");
    const bool android = std::string(platform) == "Android";
    EXPECT_EQ(backs, android ? 1 : 0) << platform;
    EXPECT_EQ(passedOn, android ? 0 : 2) << platform;
  }
}

TEST(StartUp, RunsOnce) {
  Start s;
  game::runMain(s.app());
  game::runMain(s.app());
  EXPECT_EQ(s.calls.size(), 1u);
}

}  // namespace
