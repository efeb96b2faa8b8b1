#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/render/Renderer.h"
#include "platform/text/TextEngine.h"
#include "tests/harness/ResourceFixture.h"

namespace {

// A busy picture under an opaque picture stretched over the whole output, varied so that it
// covers or does not.
struct Case {
  const char* what;
  float alpha;
  float rotation;
  float x;    ///< the cover's centre; 375 is the middle of the content
  int calls;  ///< the cover and the picture above it, and what is seen beside them
};

TEST(Occlusion, WhatAnOpaqueFullScreenPictureHidesIsNotDrawn) {
  const Case cases[] = {
      {"opaque, upright, over everything", 1, 0, 375, 2},
      {"a little transparent", 0.99f, 0, 375, 8},
      {"turned", 1, 1, 375, 8},
      // Only the picture reaching into the uncovered edge is seen.
      {"slid aside, uncovering the left edge", 1, 0, 520, 3},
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
    EXPECT_EQ(app.renderer().lastCalls(), c.calls);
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

// A picture whose first `clearRows` rows are transparent and the rest opaque, like a stage
// under its sky.
void writeBandPng(const std::filesystem::path& p, int w, int h, int clearRows) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<Uint32*>(s->pixels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[y * (s->pitch / 4) + x] = y < clearRows ? 0x00FFFFFFu : 0xFF30A050u;
  IMG_SavePNG(s, p.string().c_str());
  SDL_FreeSurface(s);
}

std::vector<Uint32> outputPixels(pf::App& app) {
  const pf::Viewport& vp = app.renderer().viewport();
  std::vector<Uint32> px(static_cast<size_t>(vp.outW) * static_cast<size_t>(vp.outH));
  SDL_RenderReadPixels(app.renderer().sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), vp.outW * 4);
  return px;
}

// A panel opaque above and below a window of pixels of every alpha, with soft edges of ten
// rows at its top and bottom, the pixels of each row varied.
void writePanelPng(const std::filesystem::path& p, int w, int h, int windowTop, int windowBottom) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<Uint32*>(s->pixels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool inWindow = (y >= windowTop && y < windowBottom) || y < 10 || y >= h - 10;
      const Uint32 alpha = inWindow ? Uint32(x * 7 + y * 3) % 256u : 255u;
      px[y * (s->pitch / 4) + x] = alpha << 24 | Uint32(x * 5 % 256) << 16 | Uint32(y % 256) << 8 | 0x40u;
    }
  IMG_SavePNG(s, p.string().c_str());
  SDL_FreeSurface(s);
}

// A picture placed by its box in content units (the centre is what the app takes).
struct Placed {
  const char* path;
  float x0, y0, w, h;
};

struct PartCase {
  const char* what;
  std::vector<Placed> over;  ///< in front of a busy picture, back to front
  bool hides;                ///< whether they hide all of it together
};

// Draws a busy picture under the case's pictures and returns how many copies of it were made.
long busyCopiesUnder(pf::App& app, const PartCase& c) {
  auto under = app.newGroup(app.stage());
  SDL_Texture* stripes = nullptr;
  for (int i = 0; i < 7; ++i) {
    auto busy = app.newImage(under, "GFX/stripes.png", 130, 1400);
    busy->x = float(110 * i);
    busy->y = 667;
    stripes = busy->texture->sdl();
  }
  auto overlay = app.newGroup(app.stage());
  for (const Placed& p : c.over) {
    auto img = app.newImage(overlay, p.path, p.w, p.h);
    img->x = p.x0 + p.w / 2;
    img->y = p.y0 + p.h / 2;
  }
  std::vector<pf::IssuedCopy> issued;
  app.draw(issued);
  return std::count_if(issued.begin(), issued.end(),
                       [&](const pf::IssuedCopy& copy) { return copy.texture == stripes; });
}

// Pictures opaque only in part, or side by side, over a busy picture: whether they hide it is
// found from their opaque rows and edges as the software renderer rounds them, so that skipping
// what they hide draws exactly the pixels that drawing everything does.
TEST(Occlusion, PicturesHideWhatTheyCoverTogetherAndNothingMore) {
  // band.png: 100 x 160, its top 20 rows transparent; drawn 750 x 1334 its opaque part starts
  // 166.75 units down. wide.png: 760 x 1400, its top 100 rows transparent.
  const PartCase cases[] = {
      {"a stage alone, its sky clear", {{"band.png", 0, 0, 750, 1334}}, false},
      {"a header over the stage's sky", {{"band.png", 0, 0, 750, 1334}, {"red.png", -10, -10, 770, 200}}, true},
      {"a header ending a row above the opaque part",
       {{"band.png", 0, 0, 750, 1334}, {"red.png", -10, -10, 770, 170.75f}},
       false},
      {"a stage at its own size, a header meeting its first opaque row",
       {{"wide.png", -5, -5, 760, 1400}, {"red.png", -10, -10, 770, 105}},
       true},
      {"a stage at its own size, a header a row short of it",
       {{"wide.png", -5, -5, 760, 1400}, {"red.png", -10, -10, 770, 104}},
       false},
      {"two halves meeting on a pixel's edge", {{"red.png", -5, -5, 380, 1344}, {"red.png", 375, -5, 380, 1344}}, true},
      // panel.png: 760 x 1400, its window rows 600 to 890 and its first and last ten rows
      // soft, placed so that those lie off the output.
      {"a panel at its own size, opaque above and below its window, alone", {{"panel.png", -5, -15, 760, 1400}}, false},
      {"a panel at its own size, a picture over its window",
       {{"panel.png", -5, -15, 760, 1400}, {"red.png", -10, 585, 770, 290}},
       true},
      {"a panel at its own size, a picture a row short of its window's bottom",
       {{"panel.png", -5, -15, 760, 1400}, {"red.png", -10, 585, 770, 289}},
       false},
      {"a panel stretched, a picture over its window",
       {{"panel.png", -5, -20, 760, 1380}, {"red.png", -10, 560, 770, 310}},
       true},
      {"two halves meeting inside a pixel, as the renderer rounds them",
       {{"red.png", -5, -5, 380.5f, 1344}, {"red.png", 375.5f, -5, 380, 1344}},
       true},
      {"a half that ends inside a pixel, filling only up to it",
       {{"red.png", -5, -5, 380.9f, 1344}, {"red.png", 376, -5, 380, 1344}},
       false},
      {"two halves a pixel apart", {{"red.png", -5, -5, 380, 1344}, {"red.png", 376, -5, 380, 1344}}, false},
      {"four tiles",
       {{"red.png", -5, -5, 380, 600},
        {"red.png", 375, -5, 380, 600},
        {"red.png", -5, 595, 380, 750},
        {"red.png", 375, 595, 380, 750}},
       true},
  };
  for (const bool linear : {false, true}) {
    for (const PartCase& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (linear ? ", filtered" : ""));
      fixture::Resources res;
      writeBandPng(res.path() / "band.png", 100, 160, 20);
      writeBandPng(res.path() / "wide.png", 760, 1400, 100);
      writePanelPng(res.path() / "panel.png", 760, 1400, 600, 890);
      harness::Harness h(fixture::options(res));
      auto& app = h.app();
      app.renderer().setLinearFiltering(linear);
      const long busyCopies = busyCopiesUnder(app, c);
      const std::vector<Uint32> skipping = outputPixels(app);
      app.renderer().setSkipsHidden(false);
      app.draw();
      EXPECT_EQ(busyCopies == 0, c.hides);
      EXPECT_TRUE(outputPixels(app) == skipping) << "skipping changed pixels";
    }
  }
}

// A window's renderer may paint the pixel beside a picture's edge only in part (it fills by
// pixel centres and filters across the edge): there covers leave out two pixels at each edge
// inside the output, so what lies just beside an edge is drawn; edges past the output's keep
// their pixels.
TEST(Occlusion, AWindowsCoversLeaveOutThePixelsBesideTheirEdges) {
  const PartCase cases[] = {
      {"a full-screen picture bleeding past the output", {{"red.png", -10, -10, 770, 1354}}, true},
      {"a full-screen picture of the output's own size", {{"red.png", 0, 0, 750, 1334}}, true},
      {"a stage at its own size, a header meeting its first opaque row",
       {{"wide.png", -5, -5, 760, 1400}, {"red.png", -10, -10, 770, 105}},
       false},
      {"a stage at its own size, a header over its first opaque rows",
       {{"wide.png", -5, -5, 760, 1400}, {"red.png", -10, -10, 770, 109}},
       true},
      {"two halves meeting on a pixel's edge",
       {{"red.png", -5, -5, 380, 1344}, {"red.png", 375, -5, 380, 1344}},
       false},
      {"two halves overlapping by four pixels",
       {{"red.png", -5, -5, 382, 1344}, {"red.png", 373, -5, 382, 1344}},
       true},
  };
  for (const PartCase& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::Resources res;
    writeBandPng(res.path() / "wide.png", 760, 1400, 100);
    harness::Harness h(fixture::options(res));
    auto& app = h.app();
    app.renderer().setCoverInset(pf::Renderer::kWindowCoverInset);
    EXPECT_EQ(busyCopiesUnder(app, c) == 0, c.hides);
  }
}

// The opaque bands of a picture are copied without blending: the same pixels as one blended
// copy, wherever the picture lies, and only where the copy samples it one to one.
TEST(Occlusion, OpaqueBandsCopiedApartGiveTheSamePixels) {
  struct BandCase {
    const char* what;
    float x0, y0, w, h;
    float alpha;
    size_t copies;  ///< the copies the picture is drawn in: two bands and the rows around them
  };
  const BandCase cases[] = {
      {"at whole pixels", 200, 300, 120, 300, 1, 5},
      {"partly above and left of the output", -30, -140, 120, 300, 1, 5},
      {"partly below the output", 600, 1200, 120, 300, 1, 5},
      {"inside a pixel", 200.5f, 300.25f, 120, 300, 1, 1},
      {"scaled", 200, 300, 121, 300, 1, 1},
      {"a little transparent", 200, 300, 120, 300, 0.99f, 1},
  };
  for (const bool linear : {false, true}) {
    for (const BandCase& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (linear ? ", filtered" : ""));
      fixture::Resources res;
      writePanelPng(res.path() / "panel.png", 120, 300, 90, 230);
      harness::Harness h(fixture::options(res));
      auto& app = h.app();
      app.renderer().setLinearFiltering(linear);
      for (int i = 0; i < 7; ++i) {
        auto busy = app.newImage(app.stage(), "GFX/stripes.png", 130, 1400);
        busy->x = float(110 * i);
        busy->y = 667;
      }
      auto panel = app.newImage(app.stage(), "panel.png", c.w, c.h);
      panel->x = c.x0 + c.w / 2;
      panel->y = c.y0 + c.h / 2;
      panel->alpha = c.alpha;
      std::vector<pf::IssuedCopy> issued;
      app.draw(issued);
      const std::vector<Uint32> apart = outputPixels(app);
      EXPECT_EQ(issued.size(), 7 + c.copies);
      app.renderer().setSkipsHidden(false);
      issued.clear();
      app.draw(issued);
      EXPECT_EQ(issued.size(), 8u);
      EXPECT_TRUE(outputPixels(app) == apart) << "copying the bands apart changed pixels";
    }
  }
}

// A picture or a text wholly off the output draws nothing: it is not copied, a picture still
// being decoded is not waited for, a text makes no raster. One reaching into the output by a
// little is drawn.
TEST(Occlusion, WhatLiesOffTheOutputIsNeitherDrawnNorWaitedFor) {
  struct OffCase {
    const char* what;
    float x, y;  ///< the centre of a 100 x 160 picture and of a text beside it
    float rotation;
    bool drawn;
  };
  const OffCase cases[] = {
      {"on the output", 375, 667, 0, true},
      {"right of it", 1000, 667, 0, false},
      {"left of it", -200, 667, 0, false},
      {"above it", 375, -300, 0, false},
      {"below it", 375, 1600, 0, false},
      {"reaching in from the right by a few pixels", 795, 667, 0, true},
      {"turned so that a corner reaches in", 800, 667, 45, true},
  };
  for (const OffCase& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::Resources res;
    writeBandPng(res.path() / "band.png", 100, 160, 20);
    harness::Harness h(fixture::options(res));
    auto& app = h.app();
    app.renderer().setDecodingInBackground(true);
    auto picture = app.newImage(app.stage(), "band.png", 100, 160);
    picture->x = c.x;
    picture->y = c.y;
    picture->rotation = c.rotation;
    ASSERT_TRUE(picture->texture->loading());
    app.draw();
    EXPECT_EQ(app.renderer().lastCalls(), c.drawn ? 1 : 0);
    EXPECT_EQ(picture->texture->loading(), !c.drawn) << "the pixels were waited for";
    picture->isVisible = false;
    auto text = app.newText(app.stage(), "label", c.x, c.y, 30);
    text->rotation = c.rotation;
    app.draw();
    EXPECT_EQ(app.text().rasterCount(), c.drawn ? 1u : 0u);
  }
}

// Whether the next frame would wait for a picture still being decoded: only for one it draws
// on the output and not under opaque pictures in front of it; asking waits for nothing.
TEST(Occlusion, AFrameWaitsOnlyForPicturesOnTheOutputThatNothingHides) {
  struct WaitCase {
    const char* what;
    float x;
    bool visible;
    float alpha;
    bool coverInFront;  ///< an opaque picture over the whole output, its pixels there
    bool coverPending;  ///< that cover still being decoded itself
    bool waits;
  };
  const WaitCase cases[] = {
      {"on the output", 375, true, 1, false, false, true},
      {"off the output", 1200, true, 1, false, false, false},
      {"hidden", 375, false, 1, false, false, false},
      {"transparent", 375, true, 0, false, false, false},
      {"under an opaque picture", 375, true, 1, true, false, false},
      {"under an opaque picture still being decoded", 375, true, 1, true, true, true},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::Resources res;
    harness::Harness h(fixture::options(res));
    auto& app = h.app();
    app.renderer().setDecodingInBackground(true);
    auto group = app.newGroup(app.stage());
    auto picture = app.newImage(group, "GFX/stripes.png");
    picture->x = c.x;
    picture->y = 667;
    picture->isVisible = c.visible;
    picture->alpha = c.alpha;
    std::shared_ptr<pf::Image> cover;
    if (c.coverInFront) {
      cover = app.newImage(app.stage(), "red.png", 1000, 1600);
      cover->x = 375;
      cover->y = 667;
      if (!c.coverPending) cover->texture->finishLoading();
    }
    ASSERT_TRUE(picture->texture->loading());
    pf::RenderContext rc(app.renderer());
    EXPECT_EQ(app.stage()->waitsForPictures(rc, app.stage()->localTransform(), 1), c.waits);
    EXPECT_TRUE(picture->texture->loading()) << "the pixels were waited for";
    if (cover) {
      EXPECT_EQ(cover->texture->loading(), c.coverPending) << "the cover's pixels were waited for";
    }
    picture->texture->finishLoading();
    if (cover) cover->texture->finishLoading();
    EXPECT_FALSE(app.stage()->waitsForPictures(rc, app.stage()->localTransform(), 1)) << "all there";
  }
}

TEST(Occlusion, ACoverThatLeavesOutPendingPicturesNeverWaitsForOne) {
  fixture::Resources res;
  harness::Harness h(fixture::options(res));
  auto& app = h.app();
  app.renderer().setDecodingInBackground(true);
  auto group = app.newGroup(app.stage());
  auto cover = app.newImage(group, "red.png", 1000, 1600);
  cover->x = 375;
  cover->y = 667;
  auto covered = [&](bool leaveOutPending) {
    pf::RenderContext rc(app.renderer());
    pf::OutputCover c = rc.newCover();
    if (leaveOutPending) c.leaveOutPending();
    group->addCover(rc, app.stage()->childrenTransform() * group->localTransform(), 1, c);
    return c.complete();
  };
  ASSERT_TRUE(cover->texture->loading());
  EXPECT_FALSE(covered(true));
  EXPECT_TRUE(cover->texture->loading()) << "the pixels were waited for";
  EXPECT_TRUE(covered(false));  // waits for them, as a draw does
  EXPECT_FALSE(cover->texture->loading());
  EXPECT_TRUE(covered(true));
}

// What opaque pictures in front hide of a picture behind them is left out although they cover
// only part of the output (a screen's header and footer over the hub): a picture wholly under
// them is not drawn, a copy at its own size at whole pixels leaves out the rows they hide
// above and below it, any other copy is drawn whole; the pixels are those of drawing all.
TEST(Occlusion, WhatPicturesInFrontHideOfOneBehindIsLeftOut) {
  struct HiddenCase {
    const char* what;
    const char* path;  ///< stripes.png is 120 x 160; tall.png 120 x 1400, of every alpha
    float x0, y0, w, h;
    float rotation;
    int firstRow, rows;  ///< the source rows copied (none: not drawn)
  };
  // The header hides output rows [0, 290), the footer [1044, 1334), each the output's width.
  const HiddenCase cases[] = {
      {"under the header", "GFX/stripes.png", 100, 50, 120, 160, 0, 0, 0},
      {"across the header's lower edge, at its own size", "GFX/stripes.png", 100, 200, 120, 160, 0, 90, 70},
      {"across it inside a pixel", "GFX/stripes.png", 100.5f, 200, 120, 160, 0, 0, 160},
      {"across it, scaled", "GFX/stripes.png", 100, 200, 121, 160, 0, 0, 160},
      {"between the header and the footer", "GFX/stripes.png", 100, 500, 120, 160, 0, 0, 160},
      {"across the footer's upper edge", "GFX/stripes.png", 600, 1000, 120, 160, 0, 0, 44},
      {"from above the header to below the footer", "tall.png", 300, -30, 120, 1400, 0, 320, 754},
      {"turned, under the header", "GFX/stripes.png", 100, 50, 120, 160, 20, 0, 0},
      {"turned, reaching out of the header", "GFX/stripes.png", 100, 150, 120, 160, 20, 0, 160},
      {"under the header and off the output's side", "GFX/stripes.png", 700, 100, 120, 160, 0, 0, 0},
  };
  for (const bool linear : {false, true}) {
    for (const HiddenCase& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (linear ? ", filtered" : ""));
      fixture::Resources res;
      writePanelPng(res.path() / "tall.png", 120, 1400, 600, 890);
      fixture::writePng(res.path() / "busy.png", 60, 80, 0xFF8090A0, true);
      harness::Harness h(fixture::options(res));
      auto& app = h.app();
      app.renderer().setLinearFiltering(linear);
      // The picture lies in a group of its own behind a group holding the header and footer,
      // as the hub lies behind a menu.
      auto under = app.newGroup(app.stage());
      for (int i = 0; i < 7; ++i) {
        auto busy = app.newImage(under, "busy.png", 130, 1400);
        busy->x = float(110 * i);
        busy->y = 667;
        busy->alpha = 0.5f;  // not a cover itself
      }
      auto picture = app.newImage(app.newGroup(under), c.path, c.w, c.h);
      picture->x = c.x0 + c.w / 2;
      picture->y = c.y0 + c.h / 2;
      picture->rotation = c.rotation;
      picture->alpha = 0.99f;  // blended, and not a cover of the busy pictures
      auto overlay = app.newGroup(app.stage());
      for (const float y0 : {-10.f, 1044.f}) {
        auto bar = app.newImage(overlay, "red.png", 770, 300);
        bar->x = 375;
        bar->y = y0 + 150;
      }
      SDL_Texture* texture = picture->texture->sdl();
      std::vector<pf::IssuedCopy> issued;
      app.draw(issued);
      const std::vector<Uint32> skipping = outputPixels(app);
      std::vector<pf::IssuedCopy> copies;
      std::copy_if(issued.begin(), issued.end(), std::back_inserter(copies),
                   [&](const pf::IssuedCopy& copy) { return copy.texture == texture; });
      if (c.rows == 0) {
        EXPECT_TRUE(copies.empty());
      } else {
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(copies[0].srcY, c.firstRow);
        EXPECT_EQ(copies[0].srcH, c.rows);
      }
      app.renderer().setSkipsHidden(false);
      app.draw();
      EXPECT_TRUE(outputPixels(app) == skipping) << "leaving out what is hidden changed pixels";
    }
  }
}

// A text wholly under an opaque picture in front makes no raster; one beside it does.
TEST(Occlusion, ATextUnderAPictureInFrontMakesNoRaster) {
  fixture::Resources res;
  harness::Harness h(fixture::options(res));
  auto& app = h.app();
  auto under = app.newGroup(app.stage());
  auto hidden = app.newText(under, "hidden", 200, 120, 30);
  auto header = app.newImage(app.newGroup(app.stage()), "red.png", 770, 300);
  header->x = 375;
  header->y = 140;
  app.draw();
  EXPECT_EQ(app.text().rasterCount(), 0u);
  hidden->y = 400;
  app.draw();
  EXPECT_EQ(app.text().rasterCount(), 1u);
}

// Preparing a tree makes ahead the rasters its first draw would make, whatever covers it then:
// the frame that first shows it makes none. What a draw would not show makes none either.
TEST(Occlusion, APreparedTreeMakesTheRastersItsFirstDrawWould) {
  struct PrepareCase {
    const char* what;
    float x, scale, alpha;
    bool visible;
    size_t rasters;  ///< made by preparing it
  };
  const PrepareCase cases[] = {
      {"shown", 200, 1, 1, true, 1},           {"in a group drawn at twice its size", 200, 2, 1, true, 1},
      {"hidden", 200, 1, 1, false, 0},         {"fully transparent", 200, 1, 0, true, 0},
      {"off the output", 2000, 1, 1, true, 0},
  };
  for (const PrepareCase& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::Resources res;
    harness::Harness h(fixture::options(res));
    auto& app = h.app();
    auto scene = app.newGroup(app.stage());
    auto beneath = app.newGroup(scene);
    beneath->xScale = beneath->yScale = c.scale;
    auto text = app.newText(app.newGroup(beneath), "beneath", c.x, 300, 30);
    text->isVisible = c.visible;
    beneath->alpha = c.alpha;
    auto cover = app.newImage(app.stage(), "red.png", 800, 1400);  // hides it while prepared
    cover->x = 375;
    cover->y = 667;
    pf::RenderContext rc(app.renderer());
    scene->prepare(rc, app.stage()->childrenTransform() * scene->localTransform());
    EXPECT_EQ(app.text().rasterCount(), c.rasters);
    cover->isVisible = false;
    app.draw();
    EXPECT_EQ(app.text().rasterCount(), c.rasters) << "the first draw made a raster of its own";
  }
}

// A frame whose pictures cover the whole output opaquely is not cleared first: whatever the
// frame before showed, its pixels are those of a cleared frame. One that leaves a pixel
// uncovered, or whose cover is still being decoded, is cleared.
TEST(Occlusion, AFrameIsClearedUnlessItsPicturesCoverEveryPixel) {
  struct ClearCase {
    const char* what;
    float x0, w;  ///< the cover's left edge and width, from above to below the output
    bool decoding;
  };
  const ClearCase cases[] = {
      {"covered whole", -10, 770, false},
      {"a column short on the right", -10, 759, false},
      {"a column short on the left", 1, 770, false},
      {"covered whole by a picture still being decoded", -10, 770, true},
  };
  for (const ClearCase& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::Resources res;
    fixture::writePng(res.path() / "green.png", 40, 20, 0xFF20E040);
    harness::Harness h(fixture::options(res));
    auto& app = h.app();
    app.background = {0.2f, 0.3f, 0.4f, 1};
    // The frame before: green everywhere.
    auto before = app.newImage(app.stage(), "green.png", 800, 1400);
    before->x = 375;
    before->y = 667;
    app.draw();
    before->isVisible = false;
    app.renderer().setDecodingInBackground(c.decoding);
    auto cover = app.newImage(app.stage(), "red.png", c.w, 1400);
    cover->x = c.x0 + c.w / 2;
    cover->y = 667;
    auto busy = app.newImage(app.stage(), "GFX/stripes.png", 120, 160);
    busy->x = 300;
    busy->y = 500;
    busy->alpha = 0.5f;
    ASSERT_EQ(cover->texture->loading(), c.decoding);
    app.draw();
    const std::vector<Uint32> drawn = outputPixels(app);
    app.renderer().setSkipsHidden(false);  // always cleared
    app.draw();
    EXPECT_TRUE(outputPixels(app) == drawn) << "pixels of the frame before show";
  }
}

TEST(Occlusion, ACoverIsCompleteOnlyWhenItsRectanglesLeaveNoPixel) {
  struct Rects {
    const char* what;
    std::vector<std::vector<int>> boxes;  // x0, y0, x1, y1 each
    bool complete;
  };
  const Rects cases[] = {
      {"the whole output", {{-5, -5, 800, 1400}}, true},
      {"the whole output less its last column", {{0, 0, 749, 1334}}, false},
      {"an upper and a lower half", {{0, 0, 750, 667}, {0, 667, 750, 1334}}, true},
      {"halves a row apart", {{0, 0, 750, 667}, {0, 668, 750, 1334}}, false},
      {"overlapping in an L with the corner open", {{0, 0, 750, 700}, {0, 0, 400, 1334}}, false},
      {"a middle strip too thin to count", {{0, 0, 750, 640}, {0, 640, 750, 680}, {0, 680, 750, 1334}}, false},
  };
  for (const Rects& c : cases) {
    SCOPED_TRACE(c.what);
    pf::OutputCover cover(750, 1334);
    for (const auto& b : c.boxes) cover.add(b[0], b[1], b[2], b[3]);
    EXPECT_EQ(cover.complete(), c.complete);
  }
}

}  // namespace
