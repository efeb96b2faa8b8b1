#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/render/Renderer.h"
#include "tests/harness/Harness.h"
#include "tests/harness/ResourceFixture.h"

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

// --- Changes held for their pictures, where frames are drawn as they come ---

namespace {

// A scene with one picture, at the place its parameters give ("x", "y"; the middle of the
// content by default).
class Pictured : public pf::Scene {
 public:
  explicit Pictured(std::string path) : path_(std::move(path)) {}
  void create(const nlohmann::json& params) override {
    picture = app().newImage(view(), path_);
    picture->x = params.value("x", 375.f);
    picture->y = params.value("y", 667.f);
  }
  std::shared_ptr<pf::Image> picture;

 private:
  std::string path_;
};

struct Game {
  explicit Game(bool asWindow = true) : h(optionsFor(res, asWindow)) {
    scenes().registerScene("A", [](pf::App&) { return std::make_shared<pf::Scene>(); });
    scenes().registerScene("B", [](pf::App&) { return std::make_shared<Pictured>("GFX/stripes.png"); });
    scenes().gotoScene("A");
    h.app().step();
  }
  static harness::Options optionsFor(const fixture::Resources& r, bool asWindow) {
    harness::Options o = fixture::options(r);
    o.drawsEveryFrame = asWindow;
    return o;
  }
  pf::SceneManager& scenes() { return h.app().scenes(); }
  /// Begins the change in a step, before the frame listeners (as a tap or a timer does).
  void goInAStep(const std::string& id, const std::string& effect, nlohmann::json params = nlohmann::json::object()) {
    h.app().post([this, id, effect, params] { scenes().gotoScene(id, effect, 300, params); });
    h.app().step();
  }
  Pictured& b() { return static_cast<Pictured&>(*scenes().find("B")); }
  /// Where a change from A to B stands: B's x in a slide; B's alpha less A's in a fade.
  float bAt(const std::string& effect) {
    const auto& v = *scenes().find("B")->view();
    return effect == "slideLeft" ? v.x : v.alpha - scenes().find("A")->view()->alpha;
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) h.app().step();
  }

  fixture::Resources res;
  harness::Harness h;
};

// The effect keeps A where it began and B undrawn while a picture that one of its frames shows
// is still on its way, touches held back; it starts in the step after the picture is there. A
// picture off the screen through the whole effect holds nothing, and headless runs, whose
// frames are drawn only on request, never hold.
TEST(HeldChange, AnEffectWaitsForThePicturesItsFramesShow) {
  struct Case {
    const char* what;
    const char* effect;
    float x;  ///< where B's picture lies at rest
    bool asWindow;
    bool holds;
  };
  const Case cases[] = {
      {"a slide", "slideLeft", 375, true, true},
      {"a cross-fade", "crossFade", 375, true, true},
      {"a fade", "fade", 375, true, true},
      {"a picture seen only as the slide begins (left of the screen at rest)", "slideLeft", -300, true, true},
      {"a picture off the screen throughout", "slideLeft", -2000, true, false},
      {"headless, frames drawn on request", "slideLeft", 375, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g(c.asWindow);
    int tapped = 0;
    auto button = g.h.app().newRect(g.scenes().find("A")->view(), 375, 667, 750, 1334);
    button->addTouchListener([&](pf::TouchEvent& e) {
      tapped += e.phase == pf::TouchPhase::Began ? 1 : 0;
      return true;
    });
    g.goInAStep("B", c.effect, {{"x", c.x}});
    const float begun = g.bAt(c.effect);
    ASSERT_TRUE(g.b().picture->texture->loading());
    g.steps(1);
    EXPECT_EQ(g.scenes().holding(), c.holds);
    EXPECT_EQ(g.bAt(c.effect) == begun, c.holds);
    if (!c.holds) continue;
    g.steps(5);
    g.h.tapAt(375, 667);
    EXPECT_EQ(g.bAt(c.effect), begun);
    EXPECT_TRUE(g.scenes().holding());
    EXPECT_FALSE(g.scenes().find("B")->view()->isVisible) << "B drawn while held";
    EXPECT_EQ(tapped, 0) << "a touch reached the scene left";
    g.b().picture->texture->finishLoading();
    g.steps(1);
    EXPECT_FALSE(g.scenes().holding());
    EXPECT_TRUE(g.scenes().find("B")->view()->isVisible);
    EXPECT_NE(g.bAt(c.effect), begun);
    const int64_t started = g.h.app().nowMs();
    g.h.advance(300);
    EXPECT_FALSE(g.scenes().changing());
    EXPECT_LE(g.h.app().nowMs() - started, 300 + 17) << "the effect ran its full time from its start";
  }
}

// What reacts to a change in its frame listeners sees it before the effect is asked whether it
// waits, even when the change begins after this step's transitions (here between two steps):
// a picture asked for then holds it too (as the hub's, taken back as a change towards a scene
// that shows it begins).
TEST(HeldChange, APictureAskedForAsTheChangeBeginsHoldsItToo) {
  Game g;
  g.scenes().registerScene("plain", [](pf::App&) { return std::make_shared<pf::Scene>(); });
  std::shared_ptr<pf::Image> asked;
  auto below = g.h.app().newGroup(g.h.app().stage());
  below->toBack();
  const pf::Subscription watch = g.h.app().onFrame([&] {
    if (g.scenes().changing() && !asked) asked = g.h.app().newImage(below, "red.png", 750, 1334);
  });
  g.scenes().gotoScene("plain", "crossFade", 300);
  g.steps(3);
  ASSERT_TRUE(asked);
  ASSERT_TRUE(asked->texture->loading());
  EXPECT_TRUE(g.scenes().holding());
  EXPECT_EQ(g.scenes().find("plain")->view()->alpha, 0);
  asked->texture->finishLoading();
  g.steps(1);
  EXPECT_FALSE(g.scenes().holding());
}

// A picture that never arrives holds the effect kMostHoldMs at most; one that fails to decode
// counts as there.
TEST(HeldChange, APictureThatNeverArrivesOrCannotBeDecodedHoldsNotForLong) {
  {
    SCOPED_TRACE("never there");
    Game g;
    g.goInAStep("B", "slideLeft");
    const int64_t begun = g.h.app().nowMs();
    while (g.scenes().holding() && g.h.app().nowMs() - begun < 10000) g.steps(1);
    const int64_t held = g.h.app().nowMs() - begun;
    EXPECT_GE(held, pf::SceneManager::kMostHoldMs);
    EXPECT_LE(held, pf::SceneManager::kMostHoldMs + 17);
    EXPECT_TRUE(g.b().picture->texture->loading());
    EXPECT_LT(g.bAt("slideLeft"), 750);
    g.h.advance(300);
    EXPECT_FALSE(g.scenes().changing());
  }
  {
    SCOPED_TRACE("a broken file");
    Game g;
    // A PNG's signature and size, and nothing of its pixels.
    std::filesystem::resize_file(g.res.path() / "GFX" / "stripes.png", 40);
    g.scenes().registerScene("broken", [](pf::App&) { return std::make_shared<Pictured>("GFX/stripes.png"); });
    g.goInAStep("broken", "slideLeft");
    auto& picture = *static_cast<Pictured&>(*g.scenes().find("broken")).picture;
    ASSERT_TRUE(picture.texture->loading());
    for (int wait = 0; wait < 5000 && !picture.texture->decoded(); ++wait) SDL_Delay(1);
    ASSERT_TRUE(picture.texture->decoded());
    g.h.app().draw();  // frames as a window draws them: its decoded pixels are taken after one
    g.steps(2);
    EXPECT_FALSE(picture.texture->loading());
    EXPECT_FALSE(g.scenes().holding());
    EXPECT_LT(g.scenes().find("broken")->view()->x, 750);
  }
}

// Nothing ends badly while a change holds: changes asked for meanwhile wait for it and come in
// order, a picture let go of no longer holds it, and the App may go.
TEST(HeldChange, WhatHappensDuringTheHoldIsHarmless) {
  {
    SCOPED_TRACE("changes asked for during the hold");
    Game g;
    g.goInAStep("B", "slideLeft");
    g.steps(2);
    ASSERT_TRUE(g.scenes().holding());
    g.scenes().removeHidden();
    g.scenes().gotoScene("A", "slideRight", 300);
    EXPECT_EQ(g.scenes().currentSceneId(), "B");
    g.b().picture->texture->finishLoading();
    g.h.advance(700);
    EXPECT_EQ(g.scenes().currentSceneId(), "A");
    EXPECT_FALSE(g.scenes().changing());
    EXPECT_EQ(g.scenes().builtScenes(), (std::vector<std::string>{"A", "B"}));  // A dropped, then built again
  }
  {
    SCOPED_TRACE("the picture let go of");
    Game g;
    g.goInAStep("B", "slideLeft");
    g.steps(2);
    ASSERT_TRUE(g.scenes().holding());
    g.b().picture->removeSelf();
    g.steps(1);
    EXPECT_FALSE(g.scenes().holding());
  }
  {
    SCOPED_TRACE("the App going");
    auto g = std::make_unique<Game>();
    g->goInAStep("B", "slideLeft");
    g->steps(2);
    ASSERT_TRUE(g->scenes().holding());
    g.reset();
  }
}

}  // namespace
