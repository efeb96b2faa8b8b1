#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/app/App.h"
#include "platform/render/Renderer.h"
#include "tests/harness/ResourceFixture.h"

namespace {

// A busy picture under an opaque picture stretched over the whole output, varied so that it
// covers or does not.
struct Case {
  const char* what;
  float alpha;
  float rotation;
  float x;  ///< the cover's centre; 375 is the middle of the content
  bool covers;
};

TEST(Occlusion, WhatAnOpaqueFullScreenPictureHidesIsNotDrawn) {
  const Case cases[] = {
      {"opaque, upright, over everything", 1, 0, 375, true},
      {"a little transparent", 0.99f, 0, 375, false},
      {"turned", 1, 1, 375, false},
      {"slid aside, uncovering the left edge", 1, 0, 520, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::Resources res;
    harness::Harness h(fixture::options(res));
    auto& app = h.app();
    auto under = app.newGroup(app.stage());
    for (int i = 0; i < 5; ++i) app.newImage(under, "GFX/stripes.png")->x = float(100 * i);
    app.newText(under, "hidden", 100, 100, 30);
    auto overlay = app.newGroup(app.stage());
    auto cover = app.newImage(overlay, "red.png", 1000, 1600);
    cover->x = c.x;
    cover->y = 667;
    cover->alpha = c.alpha;
    cover->rotation = c.rotation;
    auto above = app.newImage(overlay, "GFX/stripes.png");  // in front of the cover: drawn
    above->x = 300;
    app.draw();
    EXPECT_EQ(app.renderer().lastCalls(), c.covers ? 2 : 8);
  }
}

TEST(Occlusion, ACoveredSceneDrawsAgainOnceTheCoverGoes) {
  fixture::Resources res;
  harness::Harness h(fixture::options(res));
  auto& app = h.app();
  app.newImage(app.stage(), "GFX/stripes.png");
  auto cover = app.newImage(app.stage(), "red.png", 1000, 1600);
  cover->x = 375;
  cover->y = 667;
  app.draw();
  EXPECT_EQ(app.renderer().lastCalls(), 1);
  cover->isVisible = false;
  app.draw();
  EXPECT_EQ(app.renderer().lastCalls(), 1);
  cover->isVisible = true;
  cover->effect.kind = pf::FillEffect::Kind::BlurHorizontal;  // a blur softens the edges
  cover->effect.blurSize = 4;
  app.draw();
  EXPECT_EQ(app.renderer().lastCalls(), 2);
}

}  // namespace
