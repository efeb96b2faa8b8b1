#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/App.h"
#include "tests/harness/ResourceFixture.h"

namespace {

using pf::Vec2;

void expectNear(Vec2 a, Vec2 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3) << what;
}

struct TransformCase {
  const char* name;
  float gx, gy, gxs, gys, grot;        // parent group
  float x, y, xs, ys, rot, ax, ay;     // 40 x 20 image
  Vec2 topLeft, topRight, bottomLeft;  // expected content corners of the image's box
};

class Transforms : public ::testing::TestWithParam<TransformCase> {};

TEST_P(Transforms, CornersLandWhereExpected) {
  const auto& c = GetParam();
  fixture::Resources res;
  harness::Harness h(fixture::options(res));
  auto g = h.app().newGroup(h.app().stage());
  g->x = c.gx;
  g->y = c.gy;
  g->xScale = c.gxs;
  g->yScale = c.gys;
  g->rotation = c.grot;
  auto img = h.app().newImage(g, "red.png");
  ASSERT_EQ(img->width(), 40);
  ASSERT_EQ(img->height(), 20);
  img->x = c.x;
  img->y = c.y;
  img->xScale = c.xs;
  img->yScale = c.ys;
  img->rotation = c.rot;
  img->anchorX = c.ax;
  img->anchorY = c.ay;
  const pf::Rect b = img->localBounds();
  expectNear(img->localToContent({b.xMin, b.yMin}), c.topLeft, "top-left");
  expectNear(img->localToContent({b.xMax, b.yMin}), c.topRight, "top-right");
  expectNear(img->localToContent({b.xMin, b.yMax}), c.bottomLeft, "bottom-left");
}

INSTANTIATE_TEST_SUITE_P(
    Display, Transforms,
    ::testing::Values(
        TransformCase{"centred", 0, 0, 1, 1, 0, 100, 100, 1, 1, 0, 0.5f, 0.5f, {80, 90}, {120, 90}, {80, 110}},
        TransformCase{"top-left anchor", 0, 0, 1, 1, 0, 100, 100, 1, 1, 0, 0, 0, {100, 100}, {140, 100}, {100, 120}},
        TransformCase{"mirrored", 0, 0, 1, 1, 0, 100, 100, -1, 1, 0, 0.5f, 0.5f, {120, 90}, {80, 90}, {120, 110}},
        // Rotated 90 degrees clockwise: the image's x axis points down the screen.
        TransformCase{"rotated", 0, 0, 1, 1, 0, 100, 100, 1, 1, 90, 0.5f, 0.5f, {110, 80}, {110, 120}, {90, 80}},
        // A rotated, mirrored image inside a scaled, moved group.
        TransformCase{"rotated mirrored in scaled group",
                      200,
                      300,
                      2,
                      2,
                      0,
                      10,
                      0,
                      -1,
                      1,
                      90,
                      0.5f,
                      0.5f,
                      {240, 340},
                      {240, 260},
                      {200, 340}},
        // A group rotated 90 degrees: a child at (10, 0) lands below the group's origin.
        TransformCase{
            "in rotated group", 200, 300, 1, 1, 90, 10, 0, 1, 1, 0, 0.5f, 0.5f, {210, 290}, {210, 330}, {190, 290}},
        // Non-uniform parent scale keeps axes for an unrotated child.
        TransformCase{
            "in stretched group", 0, 0, 2, 0.5f, 0, 50, 40, 1, 1, 0, 0.5f, 0.5f, {60, 15}, {140, 15}, {60, 25}}),
    [](const auto& p) {
      std::string n = p.param.name;
      for (auto& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(Display, AnchorChildrenPlacesTheContentBoxAnchor) {
  fixture::Resources res;
  harness::Harness h(fixture::options(res));
  auto g = h.app().newGroup(h.app().stage());
  auto a = h.app().newRect(g, 0, 0, 100, 50);      // covers -50..50, -25..25
  auto b = h.app().newRect(g, 300, 200, 100, 50);  // covers 250..350, 175..225
  g->anchorChildren = true;
  g->x = 375;
  g->y = 667;
  // The content box is 400 x 250 and its centre now sits at (375, 667).
  const pf::Rect cb = g->contentBounds();
  EXPECT_NEAR(cb.xMin, 175, 1e-3);
  EXPECT_NEAR(cb.xMax, 575, 1e-3);
  EXPECT_NEAR(cb.yMin, 542, 1e-3);
  EXPECT_NEAR(cb.yMax, 792, 1e-3);
  EXPECT_NEAR(g->width(), 400, 1e-3);
}

TEST(Display, PropertiesNamedLikeFieldsSetTheFields) {
  fixture::Resources res;
  harness::Harness h(fixture::options(res));
  auto r = h.app().newRect(h.app().stage(), 0, 0, 10, 10);
  r->setProperty("alpha", 0.25);
  r->setProperty("rotation", 45);
  r->setProperty("isVisible", false);
  r->setProperty("link", "data-noh1");
  r->setProperty("charscaling", 0.8);
  EXPECT_FLOAT_EQ(r->alpha, 0.25f);
  EXPECT_FLOAT_EQ(r->rotation, 45);
  EXPECT_FALSE(r->isVisible);
  EXPECT_FALSE(r->hasProperty("alpha"));
  EXPECT_EQ(r->stringProperty("link"), "data-noh1");
  EXPECT_DOUBLE_EQ(r->numberProperty("charscaling"), 0.8);
  // Numeric custom properties are tweenable fields too.
  EXPECT_TRUE(r->setNumber("charscaling", 1.5));
  EXPECT_DOUBLE_EQ(r->numberProperty("charscaling"), 1.5);
}

TEST(Display, OrderInsertAndRemove) {
  fixture::Resources res;
  harness::Harness h(fixture::options(res));
  auto g = h.app().newGroup(h.app().stage());
  auto a = h.app().newRect(g, 0, 0, 1, 1);
  auto b = h.app().newRect(g, 0, 0, 1, 1);
  auto c = h.app().newRect(nullptr, 0, 0, 1, 1);
  g->insert(0, c);
  EXPECT_EQ(g->indexOf(c.get()), 0);
  a->toFront();
  EXPECT_EQ(g->indexOf(a.get()), 2);
  a->toBack();
  EXPECT_EQ(g->indexOf(a.get()), 0);
  // Moving into another group takes the object out of the first.
  auto other = h.app().newGroup(h.app().stage());
  other->insert(b);
  EXPECT_EQ(g->numChildren(), 2u);
  EXPECT_EQ(b->parent(), other);
  // A group cannot be put inside its own child.
  other->insert(g);
  g->insert(other);
  EXPECT_EQ(other->parent(), h.app().stage());

  // Removing a group removes its children; objects held elsewhere stay valid and inert.
  g->removeSelf();
  EXPECT_TRUE(g->isRemoved());
  EXPECT_TRUE(a->isRemoved());
  EXPECT_EQ(a->parent(), nullptr);
  a->x = 50;
  a->toFront();
  a->removeSelf();
  g->insert(h.app().newRect(nullptr, 0, 0, 1, 1));
  EXPECT_EQ(g->numChildren(), 0u);
}

TEST(Display, ImageFromAMissingFileLogsAndDrawsNothing) {
  fixture::Resources res;
  harness::Harness h(fixture::options(res));
  auto img = h.app().newImage(h.app().stage(), "GFX/none.png");
  EXPECT_EQ(img->texture, nullptr);
  ASSERT_FALSE(h.app().logLines().empty());
  EXPECT_EQ(h.app().logLines().back(), "image not found: GFX/none.png");
  EXPECT_EQ(h.app().newImage(h.app().stage(), "../etc/passwd")->texture, nullptr);
}

TEST(Display, AnImageHitByItsPictureTakesTouchesOnlyWhereItIsDrawn) {
  // A 40 x 20 picture whose left half is transparent, drawn mirrored and doubled in size:
  // with hitsPictureOnly only its drawn half, now on the left, takes touches.
  fixture::Resources res;
  fixture::writePng(res.path() / "GFX" / "half.png", 40, 20, 0xFF2060C0);
  {
    SDL_Surface* s = IMG_Load((res.path() / "GFX" / "half.png").string().c_str());
    ASSERT_NE(s, nullptr);
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) static_cast<Uint32*>(c->pixels)[y * (c->pitch / 4) + x] = 0x002060C0;
    IMG_SavePNG(c, (res.path() / "GFX" / "half.png").string().c_str());
    SDL_FreeSurface(c);
  }
  harness::Harness h(fixture::options(res));
  auto img = h.app().newImage(h.app().stage(), "GFX/half.png");
  img->x = 100;
  img->y = 100;
  img->xScale = -2;
  img->yScale = 2;
  const Vec2 drawn{80, 100}, clear{120, 100}, outside{150, 100};
  EXPECT_TRUE(img->hitTest(clear)) << "by its box, the transparent half too";
  img->hitsPictureOnly = true;
  EXPECT_TRUE(img->hitTest(drawn));
  EXPECT_FALSE(img->hitTest(clear));
  EXPECT_FALSE(img->hitTest(outside));
}

}  // namespace
