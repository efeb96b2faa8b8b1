#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <set>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/render/Renderer.h"
#include "platform/text/TextEngine.h"
#include "tests/harness/ResourceFixture.h"

namespace {

// Counts pixels of one colour family in a screenshot region.
int countPixels(SDL_Surface* s, int x0, int y0, int x1, int y1, bool (*pred)(Uint8, Uint8, Uint8)) {
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(c->h, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(c->w, x1); ++x) {
      const Uint32 p = static_cast<Uint32*>(c->pixels)[y * (c->pitch / 4) + x];
      if (pred(Uint8(p >> 16), Uint8(p >> 8), Uint8(p))) ++n;
    }
  SDL_FreeSurface(c);
  return n;
}

TEST(Render, ScreenshotOfATestScene) {
  fixture::Resources res;
  harness::Harness h(fixture::options(res));
  auto& app = h.app();
  app.background = pf::Color::rgb255(244, 238, 225);
  auto jp = app.newText(app.stage(), "能・歌舞伎・文楽は日本の舞台芸術です。「面」をつけて、ゆっくり舞います。", 375,
                        200, 40, 600, pf::TextAlign::Center);
  jp->setFillColor(pf::Color::rgb255(73, 36, 36));
  auto en = app.newText(app.stage(), "Noh, Kabuki and Bunraku are stage arts of Japan. Tap to go on.", 375, 420, 36,
                        600, pf::TextAlign::Left);
  en->setFillColor(pf::Color::rgb255(30, 30, 30));
  auto rotated = app.newImage(app.stage(), "GFX/stripes.png");
  rotated->x = 200;
  rotated->y = 800;
  rotated->rotation = 30;
  auto grey = app.newImage(app.stage(), "GFX/stripes.png");
  grey->x = 550;
  grey->y = 800;
  grey->effect.kind = pf::FillEffect::Kind::Saturate;
  grey->effect.intensity = 0;
  auto box = app.newRect(app.stage(), 375, 1100, 500, 120);
  box->setFillColor(pf::Color::rgb255(200, 60, 40));
  box->setStrokeColor(pf::Color::rgb255(73, 36, 36));
  box->setStrokeWidth(6);

  const std::string path = ::testing::TempDir() + "/core-scene.png";
  ASSERT_TRUE(h.screenshot(path));
  SDL_Surface* s = IMG_Load(path.c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 750);
  EXPECT_EQ(s->h, 1334);
  auto blue = [](Uint8 r, Uint8 g, Uint8 b) { return b > 150 && r < 80 && g < 120; };
  auto dark = [](Uint8 r, Uint8 g, Uint8 b) { return r < 110 && g < 80 && b < 80; };
  // The rotated image shows its blue stripes; the greyed copy shows none.
  EXPECT_GT(countPixels(s, 80, 680, 320, 920, blue), 2000);
  EXPECT_EQ(countPixels(s, 480, 710, 620, 890, blue), 0);
  // Text was drawn in both places.
  EXPECT_GT(countPixels(s, 75, 150, 675, 300, dark), 500);
  EXPECT_GT(countPixels(s, 75, 380, 675, 520, dark), 500);
  SDL_FreeSurface(s);
  // Also keep a copy in the build folder for people to look at.
  std::filesystem::copy_file(path, "core-scene.png", std::filesystem::copy_options::overwrite_existing);
}

// The colours found in a screenshot region.
size_t coloursIn(const std::string& png, int x0, int y0, int x1, int y1) {
  SDL_Surface* raw = IMG_Load(png.c_str());
  if (!raw) return 0;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  std::set<Uint32> seen;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) seen.insert(static_cast<Uint32*>(c->pixels)[y * (c->pitch / 4) + x]);
  SDL_FreeSurface(c);
  return seen.size();
}

TEST(Render, ScreenshotsFilterLikeTheWindow) {
  // A window samples images linearly; so does a screenshot, though the headless frames drawn
  // for benchmarks take the nearest pixel. A rotated, scaled image shows it: its stripes'
  // edges blend into in-between colours only when filtered.
  fixture::Resources res;
  harness::Harness h(fixture::options(res));
  auto& app = h.app();
  auto img = app.newImage(app.stage(), "GFX/stripes.png");
  img->x = 375;
  img->y = 667;
  img->rotation = 20;
  img->xScale = img->yScale = 1.7f;
  const std::string nearest = ::testing::TempDir() + "/nearest.png", linear = ::testing::TempDir() + "/linear.png";
  app.draw();
  ASSERT_TRUE(app.renderer().savePng(nearest));
  EXPECT_FALSE(app.renderer().linearFiltering());
  ASSERT_TRUE(h.screenshot(linear));
  EXPECT_FALSE(app.renderer().linearFiltering()) << "only the shot is filtered";
  const size_t hard = coloursIn(nearest, 300, 600, 450, 740), soft = coloursIn(linear, 300, 600, 450, 740);
  EXPECT_LE(hard, 8u);
  EXPECT_GT(soft, 4 * hard);
}

TEST(Render, LetterboxReportsTheVisibleScreen) {
  fixture::Resources res;
  auto o = fixture::options(res);
  o.windowW = 750;
  o.windowH = 1624;  // a taller phone: bars above and below
  harness::Harness h(o);
  const pf::Rect s = h.app().screenBounds();
  EXPECT_NEAR(s.xMin, 0, 1e-3);
  EXPECT_NEAR(s.xMax, 750, 1e-3);
  EXPECT_NEAR(s.yMin, -145, 1e-3);
  EXPECT_NEAR(s.yMax, 1334 + 145, 1e-3);
}

}  // namespace
