#include <gtest/gtest.h>

#include <algorithm>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/render/Renderer.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeletondraw/Loader.h"
#include "platform/skeletondraw/SkeletonDrawable.h"
#include "tests/harness/Harness.h"
#include "tests/platform/skeleton/TestFigure.h"

namespace {

namespace sk = pf::skeleton;

struct Rgb {
  int r, g, b;
};

/// Reads one pixel of a PNG.
class Png {
 public:
  explicit Png(const std::filesystem::path& p) {
    SDL_Surface* s = IMG_Load(p.string().c_str());
    if (s) surface_ = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
  }
  ~Png() { SDL_FreeSurface(surface_); }
  bool ok() const { return surface_ != nullptr; }
  Rgb at(int x, int y) const {
    const auto* px = static_cast<const uint32_t*>(surface_->pixels);
    const uint32_t c = px[y * (surface_->pitch / 4) + x];
    return {int((c >> 16) & 255), int((c >> 8) & 255), int(c & 255)};
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

::testing::AssertionResult near(Rgb got, uint32_t want, int tolerance = 12) {
  const Rgb w{int((want >> 16) & 255), int((want >> 8) & 255), int(want & 255)};
  if (std::abs(got.r - w.r) <= tolerance && std::abs(got.g - w.g) <= tolerance && std::abs(got.b - w.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << got.r << "," << got.g << "," << got.b << " want " << w.r << ","
                                       << w.g << "," << w.b;
}

constexpr uint32_t kSkin = 0xF5D0A9, kRed = 0xD8432E, kTrousers = 0x3A3A48, kShoe = 0x221A14, kHair = 0x2B2522;
constexpr uint32_t kBackground = 0xF4EEE1;

class Drawing : public ::testing::Test {
 protected:
  void SetUp() override {
    skeleton_fixture::writeFigure(res_.path());
    harness::Options o;
    o.resourceDir = res_.path();
    h_ = std::make_unique<harness::Harness>(o);
    pf::App& app = h_->app();
    app.background = pf::Color::rgb255(0xF4, 0xEE, 0xE1);
    auto atlas = sk::loadAtlas(app, "GFX/SKELVO/figure/skeleton.atlas", "GFX/SKELVO/figure/");
    ASSERT_TRUE(atlas) << atlas.error();
    auto data = sk::loadSkeletonData(app, "GFX/SKELVO/figure/skeleton.json", atlas.value());
    ASSERT_TRUE(data) << data.error();
    show(data.value());
  }
  /// The figure of `data` in its red skin, three times its size at (375, 900), in place of the
  /// one shown.
  void show(std::shared_ptr<const sk::SkeletonData> data) {
    if (drawing_) drawing_->removeSelf();
    data_ = std::move(data);
    skeleton_ = std::make_shared<sk::Skeleton>(data_);
    skeleton_->flipY = true;  // y-up skeleton data, upright on the y-down screen
    skeleton_->setSkin("red");
    skeleton_->setSlotsToSetupPose();
    drawing_ = std::make_shared<sk::SkeletonDrawable>(skeleton_);
    drawing_->x = 375;
    drawing_->y = 900;
    drawing_->xScale = drawing_->yScale = 3;
    h_->app().stage()->insert(drawing_);
  }
  /// Poses `anim` at `time` seconds.
  void pose(const char* anim, float time) {
    sk::AnimationState state(std::make_shared<sk::AnimationStateData>(data_));
    state.setAnimation(0, anim, true);
    state.update(time);
    state.apply(*skeleton_);
    skeleton_->updateWorldTransform();
  }
  std::filesystem::path shot(const std::string& name) {
    std::filesystem::create_directories(GAME_SCREENSHOT_DIR);
    auto p = std::filesystem::path(GAME_SCREENSHOT_DIR) / name;
    EXPECT_TRUE(h_->screenshot(p));
    return p;
  }

  harness::TempDir res_{"skeleton-drawing"};
  std::unique_ptr<harness::Harness> h_;
  std::shared_ptr<const sk::SkeletonData> data_;
  std::shared_ptr<sk::Skeleton> skeleton_;
  std::shared_ptr<sk::SkeletonDrawable> drawing_;
};

TEST_F(Drawing, FigureMidWalk) {
  // At 0.2 s of walk the limbs pass the vertical and the hip bobs up by 4 units.
  pose("walk", 0.2f);
  const Png png(shot("skeleton-figure-walk-passing.png"));
  ASSERT_TRUE(png.ok());
  // Screen y = 900 - 3 * skeleton y; the hip is at 68.
  EXPECT_TRUE(near(png.at(375, 900 - 3 * 158), kSkin)) << "head centre";
  EXPECT_TRUE(near(png.at(375, 900 - 3 * 98), kRed)) << "body";
  EXPECT_TRUE(near(png.at(375, 900 - 3 * 180), kHair)) << "hair";
  // The leg is stored rotated in the atlas: drawn upright, its shoe is at the bottom.
  EXPECT_TRUE(near(png.at(375 - 33, 900 - 3 * 38), kTrousers)) << "leg";
  EXPECT_TRUE(near(png.at(375 - 33, 900 - 3 * 13), kShoe)) << "shoe";
  EXPECT_TRUE(near(png.at(375 + 33, 900 - 3 * 13), kShoe)) << "other shoe";
  EXPECT_TRUE(near(png.at(375, 900 - 3 * 250), kBackground)) << "above the head";
  EXPECT_TRUE(near(png.at(375, 905), kBackground)) << "below the feet";

  // Half a cycle later the legs swing out: the left foot moves left of where it was.
  pose("walk", 0.4f);
  const Png swing(shot("skeleton-figure-walk.png"));
  EXPECT_FALSE(near(swing.at(375 - 33, 900 - 3 * 13), kShoe)) << "the shoe has moved";

  const pf::Rect box = drawing_->contentBounds();
  EXPECT_LT(box.yMin, 900 - 3 * 190);
  EXPECT_NEAR(box.yMax, 900 - 3 * 6, 3);  // the soles, 6 units above the root
}

TEST_F(Drawing, MirroredTintedAndSkewed) {
  pose("walk", 0.2f);
  // Mirrored through the drawing's x: the figure is symmetric at this pose, so the leg
  // samples land on the same colours; the leg's rotated region must still stand upright.
  skeleton_->flipX = true;
  skeleton_->updateWorldTransform();
  {
    const Png png(shot("skeleton-figure-mirrored.png"));
    EXPECT_TRUE(near(png.at(375 + 33, 900 - 3 * 13), kShoe));
    EXPECT_TRUE(near(png.at(375, 900 - 3 * 158), kSkin));
  }
  // The skeleton's tint multiplies every slot.
  skeleton_->color = {0.5f, 0.5f, 0.5f, 1};
  {
    const Png png(shot("skeleton-figure-tinted.png"));
    EXPECT_TRUE(near(png.at(375, 900 - 3 * 158), 0x7A6854, 14));
  }
  skeleton_->color = {};
  // Sheared by the beat animation's last key: the body is drawn as a skewed quad.
  pose("beat", 0.99f);
  {
    const Png png(shot("skeleton-figure-sheared.png"));
    EXPECT_FALSE(near(png.at(375, 900 - 3 * 98), kBackground));
  }
  // A removed drawing draws nothing.
  drawing_->removeSelf();
  const Png png(shot("skeleton-figure-removed.png"));
  EXPECT_TRUE(near(png.at(375, 900 - 3 * 158), kBackground));
}

TEST_F(Drawing, AFadingFigureDrawsAsOnePicture) {
  // Half faded, the figure must look like its opaque picture laid at half strength over the
  // ground: where its parts overlap (the hair on the head, the arm on the body) the parts
  // behind must not show through. Part by part, those pixels would mix in the hidden parts.
  pose("walk", 0.2f);
  const Png opaque(shot("skeleton-figure-opaque.png"));
  drawing_->alpha = 0.5f;
  const Png faded(shot("skeleton-figure-half-faded.png"));
  ASSERT_TRUE(opaque.ok() && faded.ok());
  const pf::Rect box = drawing_->contentBounds();
  const Rgb ground{0xF4, 0xEE, 0xE1};
  int figure = 0, wrong = 0;
  for (int y = static_cast<int>(box.yMin); y < static_cast<int>(box.yMax); ++y)
    for (int x = static_cast<int>(box.xMin); x < static_cast<int>(box.xMax); ++x) {
      const Rgb o = opaque.at(x, y), f = faded.at(x, y);
      if (o.r == ground.r && o.g == ground.g && o.b == ground.b) continue;
      ++figure;
      const auto off = [](int got, int top, int under) { return std::abs(got - (top + under) / 2) > 4; };
      if (off(f.r, o.r, ground.r) || off(f.g, o.g, ground.g) || off(f.b, o.b, ground.b)) ++wrong;
    }
  EXPECT_GT(figure, 5000);
  EXPECT_EQ(wrong, 0) << "of " << figure << " pixels of the figure";
  // Fully faded, nothing shows.
  drawing_->alpha = 0;
  const Png gone(shot("skeleton-figure-faded-out.png"));
  EXPECT_TRUE(near(gone.at(375, 900 - 3 * 158), kBackground));
}

TEST_F(Drawing, BlendModesAndTheTwoColourTint) {
  // The figure with its lights, on a deep blue ground: normal blending would pull the blue of
  // the ground towards the halo's, adding pushes it up.
  skeleton_fixture::FigureOptions lit;
  lit.folder = "GFX/SKELVO/figure-lit";
  lit.lights = true;
  skeleton_fixture::writeFigure(res_.path(), lit);
  pf::App& app = h_->app();
  app.background = pf::Color::rgb255(0x14, 0x1E, 0xC8);
  auto load = [&] {
    auto atlas = sk::loadAtlas(app, "GFX/SKELVO/figure-lit/skeleton.atlas", "GFX/SKELVO/figure-lit/");
    EXPECT_TRUE(atlas) << atlas.error();
    auto data = sk::loadSkeletonData(app, "GFX/SKELVO/figure-lit/skeleton.json", atlas.value());
    EXPECT_TRUE(data) << data.error();
    return data.value();
  };
  const auto data = load();
  load();  // a second figure of the same file
  // The software renderer has no screen mode: it draws the shine as normal and says so once.
  EXPECT_TRUE(app.renderer().supports(pf::BlendMode::Additive));
  EXPECT_TRUE(app.renderer().supports(pf::BlendMode::Multiply));
  EXPECT_FALSE(app.renderer().supports(pf::BlendMode::Screen));
  const auto& log = app.logLines();
  EXPECT_EQ(std::count(log.begin(), log.end(),
                       "WARNING: this renderer has no blend mode \"screen\" (GFX/SKELVO/figure-lit/skeleton.json, "
                       "slot \"shine\"); such slots are drawn as normal"),
            1);

  drawing_->removeSelf();
  auto skeleton = std::make_shared<sk::Skeleton>(data);
  skeleton->flipY = true;
  skeleton->setSkin("red");
  skeleton->setSlotsToSetupPose();
  skeleton->updateWorldTransform();
  auto lights = std::make_shared<sk::SkeletonDrawable>(skeleton);
  lights->x = 375;
  lights->y = 900;
  lights->xScale = lights->yScale = 3;
  app.stage()->insert(lights);
  const Png png(shot("skeleton-figure-lights.png"));
  ASSERT_TRUE(png.ok());
  // The halo brightens the face to white at its centre and lights the ground round the head.
  const Rgb face = png.at(375, 900 - 3 * 158);
  EXPECT_GE(face.r, 250);
  EXPECT_GE(face.b, 0xA9);
  const Rgb ring = png.at(375 + 3 * 40, 900 - 3 * 158);
  EXPECT_GT(ring.b, 0xC8) << "additive: the ground's blue only grows";
  EXPECT_GT(ring.r, 0x14 + 20);
  // The shadow halves the ground under the feet.
  EXPECT_TRUE(near(png.at(375, 900), 0x0A0F64, 4)) << "multiply";

  // The two-colour tint: a black light colour and a white dark one show the head as its
  // complement, 1 - skin.
  sk::Slot& head = *skeleton->findSlot("head");
  head.color = {0, 0, 0, 1};
  head.dark = {1, 1, 1, 1};
  skeleton->findSlot("glow")->attachment = nullptr;
  const Png negative(shot("skeleton-figure-two-colour.png"));
  EXPECT_TRUE(near(negative.at(375, 900 - 3 * 158), 0xFFFFFF - kSkin, 6)) << "the head in its dark colour";
}

// A drawing whose atlas let go of its pages draws nothing, and the cache may free them; taken
// again, they are decoded anew and the figure draws as before.
TEST_F(Drawing, PagesLetGoOfDrawNothingUntilTakenAgain) {
  pf::App& app = h_->app();
  auto atlas = sk::loadAtlas(app, "GFX/SKELVO/figure/skeleton.atlas", "GFX/SKELVO/figure/");
  ASSERT_TRUE(atlas) << atlas.error();
  auto data = sk::loadSkeletonData(app, "GFX/SKELVO/figure/skeleton.json", atlas.value());
  ASSERT_TRUE(data) << data.error();
  show(data.value());  // the only drawing of this atlas' pages
  pose("walk", 0.2f);
  sk::Atlas& pages = *atlas.value();
  const std::weak_ptr<pf::Texture> page = pages.pages[0].texture;
  app.renderer().setTextureBudget(0);
  sk::holdPages(app, pages, "GFX/SKELVO/figure/", false);
  app.step();  // the cache lets idle textures go once a step
  EXPECT_TRUE(page.expired());
  const Png gone(shot("skeleton-figure-pages-let-go.png"));
  EXPECT_TRUE(near(gone.at(375, 900 - 3 * 158), kBackground)) << "the head is not drawn";
  EXPECT_TRUE(near(gone.at(375, 900 - 3 * 98), kBackground)) << "nor the body";

  sk::holdPages(app, pages, "GFX/SKELVO/figure/", true);
  ASSERT_TRUE(pages.pages[0].texture);
  const Png back(shot("skeleton-figure-pages-taken-again.png"));
  EXPECT_TRUE(near(back.at(375, 900 - 3 * 158), kSkin)) << "head centre";
  EXPECT_TRUE(near(back.at(375, 900 - 3 * 98), kRed)) << "body";
}

TEST_F(Drawing, MissingPagesAndFilesAreErrors) {
  pf::App& app = h_->app();
  auto noPage = sk::loadAtlas(app, "GFX/SKELVO/figure/skeleton.atlas", "GFX/elsewhere/");
  ASSERT_FALSE(noPage);
  EXPECT_NE(noPage.error().find("GFX/elsewhere/figure.png"), std::string::npos) << noPage.error();
  auto noAtlas = sk::loadAtlas(app, "GFX/SKELVO/ghost/skeleton.atlas", "GFX/SKELVO/ghost/");
  ASSERT_FALSE(noAtlas);
  EXPECT_NE(noAtlas.error().find("GFX/SKELVO/ghost/skeleton.atlas"), std::string::npos);
  auto atlas = sk::loadAtlas(app, "GFX/SKELVO/figure/skeleton.atlas", "GFX/SKELVO/figure/");
  ASSERT_TRUE(atlas);
  auto noJson = sk::loadSkeletonData(app, "GFX/SKELVO/figure/missing.json", atlas.value());
  ASSERT_FALSE(noJson);
  EXPECT_NE(noJson.error().find("missing.json"), std::string::npos);
  auto outside = sk::loadSkeletonData(app, "../skeleton.json", atlas.value());
  EXPECT_FALSE(outside);
}

// A skeleton file is parsed once a run: a later load (the next visit of a screen, another view
// of the same character) is served from that parse, linked to its own atlas' pages, and draws
// the same; what is kept holds no picture, so the textures still leave the cache once unused.
TEST_F(Drawing, ALaterLoadSharesTheParseButNotThePictures) {
  pf::App& app = h_->app();
  pose("walk", 0.2f);
  const Png first(shot("skeleton-figure-first-load.png"));
  std::filesystem::remove(res_.path() / "GFX/SKELVO/figure/skeleton.json");
  std::weak_ptr<pf::Texture> page;
  {
    auto atlas = sk::loadAtlas(app, "GFX/SKELVO/figure/skeleton.atlas", "GFX/SKELVO/figure/");
    ASSERT_TRUE(atlas) << atlas.error();
    auto again = sk::loadSkeletonData(app, "GFX/SKELVO/figure/skeleton.json", atlas.value());
    ASSERT_TRUE(again) << again.error();
    EXPECT_NE(again.value(), data_);
    EXPECT_EQ(again.value()->atlas, atlas.value());
    page = atlas.value()->pages.at(0).texture;
    show(again.value());  // the same figure drawn from the second load
    pose("walk", 0.2f);
    const Png second(shot("skeleton-figure-second-load.png"));
    for (int y = 0; y < 1334; y += 7)
      for (int x = 0; x < 750; x += 5) {
        const Rgb a = first.at(x, y), b = second.at(x, y);
        ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << "at " << x << "," << y;
      }
  }
  drawing_->removeSelf();
  drawing_.reset();
  skeleton_.reset();
  data_.reset();
  app.renderer().setTextureBudget(0);
  app.step();
  EXPECT_TRUE(page.expired()) << "the parse kept holds the atlas page's texture";
  // Another scale is another parse, which now needs the file.
  auto atlas = sk::loadAtlas(app, "GFX/SKELVO/figure/skeleton.atlas", "GFX/SKELVO/figure/");
  ASSERT_TRUE(atlas);
  EXPECT_FALSE(sk::loadSkeletonData(app, "GFX/SKELVO/figure/skeleton.json", atlas.value(), 2));
}

TEST_F(Drawing, NewerAtlasLayoutDrawsTheSame) {
  skeleton_fixture::FigureOptions newer;
  newer.folder = "GFX/SKELVO/figure-new";
  newer.layout = skeleton_fixture::AtlasLayout::Newer;
  skeleton_fixture::writeFigure(res_.path(), newer);
  pf::App& app = h_->app();
  auto atlas = sk::loadAtlas(app, "GFX/SKELVO/figure-new/skeleton.atlas", "GFX/SKELVO/figure-new/");
  ASSERT_TRUE(atlas) << atlas.error();
  auto data = sk::loadSkeletonData(app, "GFX/SKELVO/figure-new/skeleton.json", atlas.value());
  ASSERT_TRUE(data) << data.error();
  for (size_t i = 0; i < data_->attachments.size(); ++i)
    for (int c = 0; c < 4; ++c) {
      EXPECT_NEAR(data.value()->attachments[i].corners[c].x, data_->attachments[i].corners[c].x, 1e-4);
      EXPECT_NEAR(data.value()->attachments[i].corners[c].y, data_->attachments[i].corners[c].y, 1e-4);
      EXPECT_NEAR(data.value()->attachments[i].uvs[c].x, data_->attachments[i].uvs[c].x, 1e-6);
    }
}

}  // namespace
