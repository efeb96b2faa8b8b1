#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include "tests/harness/Harness.h"

namespace {

using pf::ScenePhase;

/// What the scenes did, in order: "B show will @300".
struct Journal {
  std::vector<std::string> lines;
  pf::App* app = nullptr;
  void add(const std::string& s) { lines.push_back(s + " @" + std::to_string(app->nowMs())); }
  std::vector<std::string> take() { return std::exchange(lines, {}); }
};

class Recorder : public pf::Scene {
 public:
  Recorder(Journal& j, std::function<void(Recorder&, const std::string&)> hook = {}) : j_(j), hook_(std::move(hook)) {}
  void create(const nlohmann::json& params) override {
    app().newRect(view(), 375, 667, 750, 1334)->name = id() + "-bg";
    created = params;
    event("create");
  }
  void show(ScenePhase p, const nlohmann::json& params) override {
    shown = params;
    event(std::string("show ") + pf::phaseName(p));
  }
  void hide(ScenePhase p) override { event(std::string("hide ") + pf::phaseName(p)); }
  void destroy() override { event("destroy"); }

  nlohmann::json created, shown;

 private:
  void event(const std::string& what) {
    j_.add(id() + " " + what);
    if (hook_) hook_(*this, what);
  }
  Journal& j_;
  std::function<void(Recorder&, const std::string&)> hook_;
};

class SceneTest : public ::testing::Test {
 protected:
  SceneTest() {
    journal.app = &h.app();
    below = h.app().newGroup(h.app().stage());  // made before the manager, like the hub's root
    below->name = "below";
  }
  pf::SceneManager& scenes() { return h.app().scenes(); }
  void add(const std::string& id, std::function<void(Recorder&, const std::string&)> hook = {}) {
    scenes().registerScene(id, [this, hook](pf::App&) { return std::make_shared<Recorder>(journal, hook); });
  }
  float viewX(const std::string& id) { return scenes().find(id)->view()->x; }
  float viewAlpha(const std::string& id) { return scenes().find(id)->view()->alpha; }

  harness::Harness h;
  Journal journal;
  pf::GroupPtr below;
};

TEST_F(SceneTest, HandlersRunInTheirOrderAroundASlideAndACrossFade) {
  add("A");
  add("B");
  scenes().gotoScene("A", "", 0, {{"frames", "data-noh1"}});
  EXPECT_EQ(journal.take(), (std::vector<std::string>{"A create @0", "A show will @0", "A show did @0"}));
  EXPECT_EQ(scenes().currentSceneId(), "A");
  EXPECT_EQ(static_cast<Recorder&>(*scenes().current()).created, nlohmann::json({{"frames", "data-noh1"}}));

  h.advance(100);
  scenes().gotoScene("B", "slideLeft", 300, {{"doneNumber", 2}});
  EXPECT_EQ(journal.take(), (std::vector<std::string>{"A hide will @100", "B create @100", "B show will @100"}));
  EXPECT_EQ(scenes().currentSceneId(), "B");
  EXPECT_TRUE(scenes().changing());
  EXPECT_FLOAT_EQ(viewX("B"), 750);  // B starts off the right edge
  h.advance(150);
  EXPECT_GT(viewX("B"), 0);
  EXPECT_LT(viewX("B"), 750);
  EXPECT_LT(viewX("A"), 0);  // A leaves to the left
  EXPECT_GT(viewX("A"), -750);
  EXPECT_TRUE(journal.take().empty());  // nothing "did" while the effect runs
  h.advance(150);
  EXPECT_EQ(journal.take(), (std::vector<std::string>{"A hide did @400", "B show did @400"}));
  EXPECT_FALSE(scenes().changing());
  EXPECT_FLOAT_EQ(viewX("B"), 0);
  EXPECT_FALSE(scenes().find("A")->view()->isVisible);  // hidden, kept built
  EXPECT_EQ(static_cast<Recorder&>(*scenes().current()).shown, nlohmann::json({{"doneNumber", 2}}));

  // Back to the hidden A: no second create.
  scenes().gotoScene("A", "crossFade", 400);
  EXPECT_EQ(journal.take(), (std::vector<std::string>{"B hide will @400", "A show will @400"}));
  EXPECT_FLOAT_EQ(viewAlpha("A"), 0);
  h.advance(200);
  EXPECT_NEAR(viewAlpha("A"), 0.5, 0.05);
  EXPECT_NEAR(viewAlpha("B"), 0.5, 0.05);
  EXPECT_TRUE(journal.take().empty());
  h.advance(200);
  EXPECT_EQ(journal.take(), (std::vector<std::string>{"B hide did @800", "A show did @800"}));
  EXPECT_FLOAT_EQ(viewAlpha("A"), 1);
  EXPECT_EQ(scenes().previousSceneId(), "B");
  EXPECT_EQ(scenes().builtScenes(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(SceneTest, EveryEffectMovesTheRightWayAndEndsInPlace) {
  add("A");
  add("B");
  scenes().gotoScene("A");  // the default time with no effect: at once
  const struct {
    const char* effect;
    float inX, inY, inAlpha;  // B at a quarter of the way
  } cases[] = {
      {"slideLeft", +1, 0, 1}, {"slideRight", -1, 0, 1}, {"slideUp", 0, +1, 1},
      {"slideDown", 0, -1, 1}, {"fade", 0, 0, 0},        {"crossFade", 0, 0, 0.25f},
  };
  const char* ids[] = {"B", "A"};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.effect);
    const std::string to = ids[n++ % 2];
    scenes().gotoScene(to, c.effect, 400);
    h.advance(100);
    const auto& v = *scenes().find(to)->view();
    EXPECT_EQ(v.x > 0, c.inX > 0);
    EXPECT_EQ(v.x < 0, c.inX < 0);
    EXPECT_EQ(v.y > 0, c.inY > 0);
    EXPECT_EQ(v.y < 0, c.inY < 0);
    EXPECT_NEAR(v.alpha, c.inAlpha, 0.05);
    h.advance(300);
    EXPECT_FALSE(scenes().changing());
    EXPECT_FLOAT_EQ(v.x, 0);
    EXPECT_FLOAT_EQ(v.y, 0);
    EXPECT_FLOAT_EQ(v.alpha, 1);
  }
  scenes().gotoScene("B", "spin", 300);
  EXPECT_FALSE(scenes().changing());  // unknown effect: no effect, logged
  EXPECT_NE(h.app().logLines().back().find("unknown effect \"spin\""), std::string::npos);
}

TEST_F(SceneTest, AnUnregisteredSceneLogsOneLineAndChangesNothing) {
  add("A");
  scenes().gotoScene("A");
  journal.take();
  const size_t lines = h.app().logLines().size();
  scenes().gotoScene("nosuchscene", "slideLeft", 300);
  ASSERT_EQ(h.app().logLines().size(), lines + 1);
  EXPECT_EQ(h.app().logLines().back(), "SceneManager: no scene \"nosuchscene\" is registered; staying on \"A\"");
  EXPECT_EQ(scenes().currentSceneId(), "A");
  EXPECT_FALSE(scenes().changing());
  h.advance(500);
  EXPECT_TRUE(journal.take().empty());
  scenes().gotoScene("A", "fade", 300);  // the current scene: nothing
  EXPECT_TRUE(journal.take().empty());
}

TEST_F(SceneTest, RemoveHiddenFromAHideHandlerDropsTheSceneBeingHidden) {
  add("intro", [this](Recorder&, const std::string& what) {
    if (what == "hide did") scenes().removeHidden();
  });
  add("menu");
  scenes().gotoScene("intro");
  std::weak_ptr<pf::Scene> intro = scenes().find("intro");
  const auto introView = scenes().find("intro")->view();
  journal.take();
  scenes().gotoScene("menu", "fade", 200);
  h.advance(200);
  EXPECT_EQ(journal.take(),
            (std::vector<std::string>{"intro hide will @0", "menu create @0", "menu show will @0",
                                      "intro hide did @200", "menu show did @200", "intro destroy @200"}));
  EXPECT_EQ(scenes().builtScenes(), std::vector<std::string>{"menu"});
  EXPECT_TRUE(introView->isRemoved());
  EXPECT_TRUE(intro.expired());  // freed, not kept by the manager

  // Going back builds it afresh.
  scenes().gotoScene("intro");
  EXPECT_EQ(journal.take()[1], "intro create @200");
}

TEST_F(SceneTest, RemoveHiddenFromShowDidDropsThePreviousScene) {
  add("A");
  add("B", [this](Recorder&, const std::string& what) {
    if (what == "show did") scenes().removeHidden();
  });
  add("C");
  scenes().gotoScene("A");
  scenes().gotoScene("C");
  scenes().gotoScene("B", "slideRight", 300);
  h.advance(300);
  EXPECT_EQ(scenes().builtScenes(), std::vector<std::string>{"B"});
  const auto lines = journal.take();
  EXPECT_EQ(lines[lines.size() - 2], "A destroy @300");
  EXPECT_EQ(lines.back(), "C destroy @300");
  scenes().removeScene("B");  // the current scene stays
  EXPECT_EQ(scenes().builtScenes(), std::vector<std::string>{"B"});
}

TEST_F(SceneTest, AChangeAskedForDuringATransitionWaitsForIt) {
  add("A");
  add("B", [this](Recorder&, const std::string& what) {
    if (what == "show will") scenes().gotoScene("C", "slideUp", 100);  // from a handler: waits
  });
  add("C");
  scenes().gotoScene("A");
  journal.take();
  scenes().gotoScene("B", "slideLeft", 300);
  h.advance(100);
  scenes().gotoScene("A", "slideRight", 100);  // during the effect: waits behind C
  h.advance(250);
  EXPECT_EQ(journal.take(),
            (std::vector<std::string>{"A hide will @0", "B create @0", "B show will @0", "A hide did @300",
                                      "B show did @300", "B hide will @300", "C create @300", "C show will @300"}));
  h.advance(300);
  EXPECT_EQ(journal.take(), (std::vector<std::string>{"B hide did @400", "C show did @400", "C hide will @400",
                                                      "A show will @400", "C hide did @500", "A show did @500"}));
  EXPECT_EQ(scenes().currentSceneId(), "A");
}

TEST_F(SceneTest, TransitionsIgnoreCancelledTweensAndPausedTimers) {
  add("A");
  add("B");
  scenes().gotoScene("A");
  scenes().gotoScene("B", "slideLeft", 300);
  h.app().tweens().cancelAll();  // what the stages' back buttons do
  h.app().timer().pause();
  h.advance(300);
  EXPECT_FALSE(scenes().changing());
  EXPECT_FLOAT_EQ(viewX("B"), 0);
}

TEST_F(SceneTest, ScenesDrawBetweenOlderAndNewerGroupsAndTouchesWaitForTheEffect) {
  add("A", [this](Recorder& r, const std::string& what) {
    if (what != "create") return;
    auto button = r.app().newRect(r.view(), 375, 667, 200, 100);
    button->name = "Abutton";
    button->addTouchListener([this](pf::TouchEvent& e) {
      if (e.phase == pf::TouchPhase::Began) journal.add("A tapped");
      return true;
    });
  });
  add("B");
  scenes().gotoScene("B");
  auto above = h.app().newGroup(h.app().stage());  // made after the manager, like roomInterfaceGroup
  const auto& stage = h.app().stage()->children();
  const auto at = [&](const pf::DisplayPtr& g) { return std::find(stage.begin(), stage.end(), g) - stage.begin(); };
  EXPECT_LT(at(below), at(scenes().group()));
  EXPECT_LT(at(scenes().group()), at(above));
  EXPECT_EQ(scenes().find("B")->view()->parent(), scenes().group());

  journal.take();
  scenes().gotoScene("A", "crossFade", 300);
  h.advance(150);
  h.tapAt(375, 667);
  EXPECT_EQ(journal.take().size(), 3u);  // hide will, create, show will; no tap
  h.advance(200);
  journal.take();
  h.tapAt(375, 667);
  EXPECT_EQ(journal.take(), std::vector<std::string>{"A tapped @400"});
}

TEST_F(SceneTest, AThrowingHandlerIsLoggedAndTheChangeGoesOn) {
  struct Broken : pf::Scene {
    void create(const nlohmann::json& params) override { (void)params.at("frames").get<std::string>(); }
  };
  scenes().registerScene<Broken>("broken");
  add("A");
  scenes().gotoScene("A");
  scenes().gotoScene("broken", "", 0, {{"doneNumber", 1}});
  EXPECT_EQ(scenes().currentSceneId(), "broken");
  EXPECT_NE(h.app().logLines().back().find("SceneManager: broken create failed"), std::string::npos);
  scenes().gotoScene("A");
  EXPECT_EQ(scenes().currentSceneId(), "A");
}

}  // namespace
