// The start-up: language, back key, safe area and label scale, the root group, the save
// files and the first-run branch.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/Store.h"
#include "shell/main.h"
#include "shell/saveAlerts.h"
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

// A second game on the same save files would delete the first one's save in flight: it says
// that the game is already running and touches no file; closing its alert ends it.
TEST(StartUp, ASecondGameOnTheSameSavesSaysSoAndTouchesNothing) {
  harness::TempDir docs{"startup-docs"};
  harness::Options o;
  o.documentsDir = docs.path();
  Start first(o);
  game::runMain(first.app());
  first.app().store().flush();  // the first game's own saves are on the disk
  const auto listing = [&] {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(docs.path())) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  };
  const auto before = listing();
  const auto intro = first.file("intro.json");
  for (const char* locale : {"ja", "en"}) {
    o.locale = locale;
    Start second(o);
    game::runMain(second.app());
    ASSERT_EQ(second.h->alerts().size(), 1u);
    const auto want = game::saveAlerts::alreadyRunningText(std::string(locale) == "ja" ? "jp" : "en");
    EXPECT_EQ(second.h->alerts()[0].title, want.title);
    EXPECT_EQ(second.h->alerts()[0].message, want.message);
    EXPECT_TRUE(second.calls.empty());
    EXPECT_FALSE(game::globals(second.app()).roomsFN);
    ASSERT_TRUE(second.h->tap("alertButton"));
  }
  EXPECT_EQ(listing(), before);
  EXPECT_EQ(first.file("intro.json"), intro);
}

// The hub writes its own files only after the first introduction: a player whose intro.json
// is gone or damaged is not sent back to it.
TEST(StartUp, ADamagedIntroductionFileWithTheHubsFilesIsNoFirstRun) {
  for (const char* damaged : {"", "{\"intro\": tr", "[]"}) {
    SCOPED_TRACE(damaged);
    harness::TempDir docs{"startup-docs"};
    if (*damaged) std::ofstream(docs.path() / "intro.json") << damaged;
    std::ofstream(docs.path() / "monney.json") << R"({"money": 1200})";
    harness::Options o;
    o.documentsDir = docs.path();
    Start s(o);
    game::runMain(s.app());
    EXPECT_NE(game::globals(s.app()).lecture, "intro");
    for (const auto& c : s.calls) EXPECT_NE(c.id, "roomIntro");
    EXPECT_EQ(s.file("monney.json"), (json{{"money", 1200}}));
  }
}

// A purchase stopped between its saves is completed at the next start, before any screen
// reads the files.
TEST(StartUp, APurchaseLeftHalfSavedIsCompletedFirst) {
  harness::TempDir docs{"startup-docs"};
  std::ofstream(docs.path() / "monney.json") << R"({"money": 1000})";
  std::ofstream(docs.path() / "room1.json") << R"(["zabuton"])";
  std::ofstream(docs.path() / "purchase.json")
      << R"({"files": [{"name": "room1.json", "content": ["zabuton"]}, {"name": "monney.json", "content": {"money": 920}}]})";
  harness::Options o;
  o.documentsDir = docs.path();
  const json intro{{"intro", true}, {"introlecture", true}};
  Start s(o, &intro);
  game::runMain(s.app());
  EXPECT_EQ(s.file("monney.json"), (json{{"money", 920}}));
  EXPECT_EQ(s.file("room1.json"), (json{"zabuton"}));
  s.app().store().flush();
  EXPECT_FALSE(std::filesystem::exists(docs.path() / "purchase.json"));
}

TEST(StartUp, RunsOnce) {
  Start s;
  game::runMain(s.app());
  game::runMain(s.app());
  EXPECT_EQ(s.calls.size(), 1u);
}

}  // namespace
