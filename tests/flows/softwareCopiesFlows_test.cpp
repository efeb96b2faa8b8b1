// The real game drawn by the headless software renderer's own copies and by SDL's alone gives
// the same pixels, frame for frame, on a phone (most pictures at their own size) and on a
// notched phone and a tablet (every picture scaled): the splash playing and fading over the
// main menu, the main menu, the about screen sliding in and shown, the arts menu, the hub's room.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "tests/flows/flowGame.h"

namespace {

using flows::Game;

std::vector<uint32_t> drawnPixels(pf::App& app) {
  app.draw();
  const pf::Viewport& vp = app.renderer().viewport();
  std::vector<uint32_t> px(size_t(vp.outW) * size_t(vp.outH));
  SDL_RenderReadPixels(app.renderer().sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), vp.outW * 4);
  return px;
}

// The frame drawn both ways; the first differing pixel as text, empty when none.
std::string differenceOfCopies(pf::App& app) {
  app.renderer().setOwnCopies(false);
  const std::vector<uint32_t> bySdl = drawnPixels(app);
  app.renderer().setOwnCopies(true);
  const std::vector<uint32_t> own = drawnPixels(app);
  const int w = app.renderer().viewport().outW;
  for (size_t i = 0; i < own.size(); ++i)
    if (own[i] != bySdl[i]) {
      char text[80];
      std::snprintf(text, sizeof text, "at %d,%d own %08x SDL %08x", int(i % size_t(w)), int(i / size_t(w)), own[i],
                    bySdl[i]);
      return text;
    }
  return {};
}

TEST(SoftwareCopiesFlow, TheGamesFramesAreSdlsOnEveryWindowShape) {
  struct Moment {
    const char* what;
    const char* tap;  ///< tapped first, or null
    int advanceMs;
  };
  const Moment moments[] = {
      {"the splash playing", nullptr, 1500},     {"the splash fading", nullptr, 6800},
      {"the main menu", nullptr, 1500},          {"the about screen sliding in", "about", 120},
      {"the about screen", nullptr, 1500},       {"back at the main menu", "back", 600},
      {"the arts menu sliding in", "arts", 150}, {"the arts menu", nullptr, 1500},
      {"the main menu again", "back", 600},      {"the hub's room", "room", 800},
  };
  for (const flows::Shape& shape : {flows::kPhone, flows::kNotched, flows::kTablet}) {
    harness::Options o = flows::options(shape, "ja");
    o.platform = "Android";
    Game g(o, &flows::kIntroDone);
    for (const Moment& m : moments) {
      SCOPED_TRACE(std::string(shape.name) + ": " + m.what);
      if (m.tap) {
        ASSERT_TRUE(g.h.tap(m.tap));
      }
      g.h.advance(m.advanceMs);
      EXPECT_EQ(differenceOfCopies(g.app()), "");
    }
  }
}

}  // namespace
