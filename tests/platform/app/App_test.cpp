#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/render/Renderer.h"
#include "tests/harness/ResourceFixture.h"

namespace {

TEST(App, TheOrderOfWorkInsideOneStep) {
  harness::Harness h;
  std::vector<std::string> order;
  auto r = h.app().newRect(h.app().stage(), 100, 100, 50, 50);
  r->addTouchListener([&](pf::TouchEvent&) {
    order.push_back("input");
    return true;
  });
  h.app().timer().performWithDelay(0, [&] { order.push_back("timer"); });
  pf::TweenParams p;
  p.to = {{"x", 0}};
  p.timeMs = 0;
  p.onComplete = [&] { order.push_back("tween"); };
  h.app().tweens().to(r, p);
  auto sub = h.app().onFrame([&] { order.push_back("frame"); });
  h.app().post([&] { order.push_back("posted"); });
  h.app().input().queueTouch(pf::TouchPhase::Began, 1, 100, 100);
  h.app().step();
  EXPECT_EQ(order, (std::vector<std::string>{"posted", "input", "timer", "tween", "frame"}));
  sub.reset();
  order.clear();
  h.app().step();
  EXPECT_TRUE(order.empty());
}

TEST(App, GameTimeComesFromTheFrameCount) {
  harness::Harness h;
  h.advance(1000);
  EXPECT_EQ(h.app().frame(), 60);
  EXPECT_EQ(h.app().nowMs(), 1000);
  h.advance(100);  // 6 frames reach 1100
  EXPECT_EQ(h.app().nowMs(), 1100);
  h.advance(10);
  EXPECT_EQ(h.app().frame(), 67);
}

TEST(App, FrameListenersAddedOrRemovedWhileDispatching) {
  harness::Harness h;
  int a = 0, b = 0;
  pf::Subscription subB;
  pf::Subscription subA = h.app().onFrame([&] {
    ++a;
    if (a == 1) subB = h.app().onFrame([&] { ++b; });
    if (a == 3) subA.reset();
  });
  h.advance(100);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 5);  // started one step after it was added
}

TEST(App, StateIsPerAppAndDestroyedNewestFirst) {
  std::vector<std::string> gone;
  struct First {
    std::vector<std::string>* log = nullptr;
    ~First() {
      if (log) log->push_back("first");
    }
  };
  struct Second {
    std::vector<std::string>* log = nullptr;
    ~Second() {
      if (log) log->push_back("second");
    }
  };
  {
    harness::Harness h;
    h.app().state<First>().log = &gone;
    h.app().state<Second>().log = &gone;
    EXPECT_EQ(&h.app().state<First>(), h.app().findState<First>());
  }
  EXPECT_EQ(gone, (std::vector<std::string>{"second", "first"}));
  harness::Harness fresh;
  EXPECT_EQ(fresh.app().findState<First>(), nullptr);
}

TEST(App, ModuleStateGoesBeforeTheServicesItUses) {
  // A state that saves and schedules in its destructor, as a module holding a save file might.
  struct Saver {
    explicit Saver(pf::App& a) : app(a) {}
    ~Saver() {
      app.store().save("last.json", {{"saved", true}});
      app.timer().performWithDelay(10, [] {});
    }
    pf::App& app;
  };
  harness::TempDir docs;
  {
    harness::Options o;
    o.documentsDir = docs.path();
    harness::Harness h(o);
    h.app().state<Saver>();
  }
  EXPECT_TRUE(std::filesystem::exists(docs.path() / "last.json"));
}

// The first frame's pictures start decoding before the renderer exists; the screen that then
// asks for them gets those very textures. A listed picture that cannot be had is passed over,
// and a list that fails leaves the screens to load their pictures themselves.
TEST(App, TheFirstFramesPicturesAreDecodedWhileItStarts) {
  struct Case {
    const char* name;
    std::function<std::vector<std::string>(const pf::Resources&)> list;
    size_t cached;
  };
  const Case cases[] = {
      {"listed",
       [](const pf::Resources&) {
         return std::vector<std::string>{"red.png", "GFX/stripes.png"};
       },
       2},
      {"unusable entries",
       [](const pf::Resources&) {
         return std::vector<std::string>{"missing.png", "../red.png", "notes.txt", "red.png", "red.png"};
       },
       1},
      {"a list that fails", [](const pf::Resources&) -> std::vector<std::string> { throw std::runtime_error("no"); },
       0},
  };
  for (const Case& c : cases) {
    fixture::Resources res;
    std::ofstream(res.path() / "notes.txt") << "not a picture";
    harness::TempDir docs;
    pf::AppOptions o;
    o.resourceDir = res.path();
    o.documentsDir = docs.path();
    o.audio = false;
    o.firstPictures = c.list;
    pf::App app(o);
    EXPECT_EQ(app.renderer().cachedTextures(), c.cached) << c.name;
    const pf::Texture* early = c.cached ? app.renderer().texture(app.resources(), "red.png").get() : nullptr;
    auto img = app.newImage(app.stage(), "red.png");
    ASSERT_TRUE(img->texture) << c.name;
    if (early) {
      EXPECT_EQ(img->texture.get(), early) << c.name;
    }
    EXPECT_EQ(img->texture->width(), 40) << c.name;
    EXPECT_EQ(img->texture->height(), 20) << c.name;
    EXPECT_TRUE(img->texture->opaque()) << c.name;
  }
}

// Headless, frames are drawn only on request: what waits for the first frame runs at once, in
// the order asked, and what it asks for in turn runs at once too.
TEST(App, WorkAfterTheFirstFrameRunsAtOnceHeadless) {
  harness::Harness h;
  std::vector<int> order;
  h.app().afterFirstFrame([&] {
    order.push_back(1);
    h.app().afterFirstFrame([&] { order.push_back(2); });
  });
  order.push_back(3);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// A window on SDL's display without OpenGL (its dummy driver): the window is still made, for
// the software renderer; the first frame's pictures are decoded for it; and what waits for the
// first frame runs in the step after one is drawn, not before.
TEST(App, AWindowShowsItsFirstFrameBeforeWhatWaitsForIt) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  fixture::Resources res;
  harness::TempDir docs;
  pf::AppOptions o;
  o.headless = false;
  o.windowW = 150;
  o.windowH = 267;
  o.resourceDir = res.path();
  o.documentsDir = docs.path();
  o.audio = false;
  o.firstPictures = [](const pf::Resources&) { return std::vector<std::string>{"red.png"}; };
  {
    pf::App app(o);
    EXPECT_EQ(app.renderer().cachedTextures(), 1u);
    int ran = 0;
    app.afterFirstFrame([&] { ++ran; });
    app.step();
    EXPECT_EQ(ran, 0) << "no frame drawn yet";
    app.newImage(app.stage(), "red.png");
    app.draw();
    EXPECT_EQ(ran, 0) << "the frame is shown; the work waits for the next step";
    app.step();
    EXPECT_EQ(ran, 1);
    app.afterFirstFrame([&] { ++ran; });
    EXPECT_EQ(ran, 2) << "after the first frame, at once";
    app.draw();
    app.step();
    EXPECT_EQ(ran, 2) << "each runs once";
  }
  unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
