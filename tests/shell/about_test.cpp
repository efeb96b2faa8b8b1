// The about screen on the built map: what its three buttons do and in which order, the way
// back from a replay it publishes, its labels in both languages and the idle loop it stops on
// every show.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/about.h"
#include "tests/harness/Harness.h"
#include "toolkit/globals.h"
#include "toolkit/sceneChanges.h"

namespace {

using nlohmann::json;

class About : public ::testing::Test {
 protected:
  void SetUp() override {
    h = std::make_unique<harness::Harness>();
    // One log of what the screen asks for, in order: the hub's loop and the changes of scene.
    game::sceneServices(app()).gotoScene = [this](const std::string& id, const std::string& effect, int ms,
                                                  const json& params) {
      events.push_back("goto " + id + " " + effect + " " + std::to_string(ms) + " " + params.dump());
    };
    game::sceneServices(app()).removeHidden = [this] { events.push_back("removeHidden"); };
    auto& g = game::globals(app());
    g.stopAnimation = [this] { events.push_back("stop"); };
    g.resumeAnimation = [this] { events.push_back("resume"); };
    view = app().newGroup(app().stage());
  }
  pf::App& app() { return h->app(); }
  // The map object of that name in the screen, shown or not (a text object's placeholder is
  // transparent).
  game::MapObjectPtr object(const pf::GroupPtr& group, const std::string& name) {
    for (const auto& child : group->children()) {
      if (child->name == name)
        if (auto obj = game::asMapObject(child)) return obj;
      if (auto g = std::dynamic_pointer_cast<pf::Group>(child))
        if (auto found = object(g, name)) return found;
    }
    return nullptr;
  }
  std::string label(const std::string& name) {
    auto obj = object(view, name);
    return obj && obj->myText ? obj->myText->text() : std::string("?");
  }
  std::string property(const std::string& name, const char* key) {
    auto obj = object(view, name);
    return obj ? obj->display().stringProperty(key, "?") : std::string("?");
  }

  std::unique_ptr<harness::Harness> h;
  pf::GroupPtr view;
  std::vector<std::string> events;
};

TEST_F(About, ButtonsLeadBackAndToTheTwoReplays) {
  game::about screen(app());
  screen.create(view);
  struct Case {
    const char* button;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"howto", {R"(goto roomIntro  0 {"frames":"dataintro2"})"}},
      {"intro", {R"(goto roomIntro  0 {"frames":"dataintro"})"}},
      // the loop goes on before the main menu slides back in
      {"back", {"resume", "goto mainmenu slideUp 300 {}"}},
  };
  for (const Case& c : cases) {
    events.clear();
    game::globals(app()).lecture.reset();
    ASSERT_TRUE(h->tap(c.button)) << c.button;
    EXPECT_EQ(events, c.events) << c.button;
    const bool replay = std::string(c.button) != "back";
    EXPECT_EQ(game::globals(app()).lecture, replay ? std::optional<std::string>("aboutintro") : std::nullopt);
  }
  // Its back is a button for touches only: the device's back key finds nothing of it.
  EXPECT_FALSE(game::globals(app()).back);
}

TEST_F(About, TheWayBackFromAReplayGoesWithTheScreen) {
  std::function<void()> kept;
  {
    game::about screen(app());
    screen.create(view);
    ASSERT_TRUE(game::globals(app()).backToMe);
    events.clear();
    kept = game::globals(app()).backToMe;
    kept();
    EXPECT_EQ(events, (std::vector<std::string>{"resume", "goto about fade 300 {}"}));
    // shown again: the loop that backToMe restarted stands still again
    events.clear();
    screen.show("will");
    screen.show("did");
    EXPECT_EQ(events, std::vector<std::string>{"stop"});  // and no hidden scene is dropped
  }
  EXPECT_FALSE(game::globals(app()).backToMe);
}

TEST_F(About, SixteenLabelsFollowTheLanguageOnEveryShow) {
  std::vector<std::string> names = {"howto", "intro"};
  for (int i = 1; i <= 7; ++i) {
    names.push_back("ttl" + std::to_string(i));
    names.push_back("desc" + std::to_string(i));
  }
  for (const char* language : {"jp", "en"}) {
    game::globals(app()).language = language;
    view = app().newGroup(app().stage());
    game::about screen(app());
    screen.create(view);
    for (int show = 0; show < 2; ++show) {
      events.clear();
      screen.show("will");
      EXPECT_EQ(events, std::vector<std::string>{"stop"});
      for (const auto& name : names) {
        const std::string want = property(name, std::string(language) == "en" ? "texten" : "text");
        EXPECT_NE(want, "?") << name;
        EXPECT_EQ(label(name), want) << language << " " << name;
      }
    }
    view->removeSelf();
  }
}

}  // namespace
