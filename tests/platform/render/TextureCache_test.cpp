#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/render/ImageDecoder.h"
#include "platform/render/Renderer.h"
#include "tests/harness/ResourceFixture.h"

namespace {

struct Fixture {
  fixture::Resources res;
  std::unique_ptr<harness::Harness> h;
  Fixture() {
    // A picture with transparent pixels beside the fixture's opaque ones.
    fixture::writePng(res.path() / "ghost.png", 30, 30, 0x80FFFFFF);
    h = std::make_unique<harness::Harness>(fixture::options(res));
  }
  pf::Renderer& renderer() { return h->app().renderer(); }
  std::shared_ptr<pf::Texture> load(const std::string& path) { return renderer().texture(h->app().resources(), path); }
};

// Waits until the pixels on their way are `bytes`: a worker may still count, for a moment, the
// room it took for a picture it has just decoded or that the one who took it decoded.
void settle(const pf::Renderer& r, size_t bytes = 0) {
  for (int wait = 0; wait < 5000 && r.decodingBytes() != bytes; ++wait) SDL_Delay(1);
}

TEST(TextureCache, KeepsIdlePicturesAtOnceAndAsksForThemAgainWithoutADecode) {
  Fixture f;
  f.renderer().setDecodingInBackground(false);
  const pf::Texture* red = f.load("red.png").get();
  f.h->app().step();
  // Nobody holds it now: asked again, it is the same texture, not a second decode.
  EXPECT_EQ(f.load("red.png").get(), red);
  const size_t redBytes = size_t{40} * 20 * 4, stripesBytes = size_t{120} * 160 * 4;
  auto stripes = f.load("GFX/stripes.png");
  EXPECT_EQ(f.renderer().cachedTextureBytes(), redBytes + stripesBytes);
  const pf::Renderer::TextureUse use = f.renderer().textureUse();
  EXPECT_EQ(use.inUse, stripesBytes);
  EXPECT_EQ(use.idle, redBytes);
  f.renderer().setTextureBudget(0);
  EXPECT_EQ(f.renderer().cachedTextureBytes(), stripesBytes);  // one in use stays whatever the budget
  stripes.reset();
  f.h->app().step();
  EXPECT_EQ(f.renderer().cachedTextureBytes(), 0u);
}

// One budget over all pictures: those in use are never let go, the idle ones keep what the
// pictures in use and the pixels in flight leave of it, the least recently used leaving first.
TEST(TextureCache, OneBudgetOverThePicturesInUseIdleAndInFlight) {
  constexpr int kSide = 50;
  constexpr size_t kPicture = size_t{kSide} * kSide * 4;
  struct Case {
    const char* what;
    size_t budget;                   ///< in pictures of kPicture
    const char* inFlight;            ///< held, decoded, its texture not made yet (or none)
    std::vector<const char*> idle;   ///< let go of, oldest first
    std::vector<const char*> inUse;  ///< held
    std::vector<const char*> kept;   ///< cached after the trim, in the order loaded
  };
  const Case cases[] = {
      {"idle pictures fill what the pictures in use leave",
       5,
       nullptr,
       {"c", "d", "e"},
       {"a", "b"},
       {"c", "d", "e", "a", "b"}},
      {"past the total the least recently used idle ones go first",
       4,
       nullptr,
       {"c", "d", "e"},
       {"a", "b"},
       {"d", "e", "a", "b"}},
      {"pictures in use stay past the total, and no idle one beside them",
       2,
       nullptr,
       {"d"},
       {"a", "b", "c"},
       {"a", "b", "c"}},
      {"a scene that holds much keeps the latest sixteenth idle",
       32,
       nullptr,
       {"a", "b", "c"},
       {"huge"},
       {"b", "c", "huge"}},
      {"pixels in flight count beside the texture they will be", 5, "p", {"c", "d", "e"}, {"a"}, {"p", "d", "e", "a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    // Each its own colour: files with the same bytes would be one picture.
    Uint32 colour = 0xFF336600;
    for (const char* name : {"a", "b", "c", "d", "e", "p"})
      fixture::writePng(f.res.path() / (std::string(name) + ".png"), kSide, kSide, ++colour);
    fixture::writePng(f.res.path() / "huge.png", 8 * kSide, 8 * kSide, 0xFF996633);  // 64 pictures
    f.renderer().setTextureBudget(c.budget * kPicture);
    std::vector<std::shared_ptr<pf::Texture>> held;
    std::vector<std::pair<std::string, std::weak_ptr<pf::Texture>>> made;
    auto load = [&](const char* name) {
      auto t = f.load(std::string(name) + ".png");
      made.emplace_back(name, t);
      return t;
    };
    if (c.inFlight) {
      auto t = load(c.inFlight);
      ASSERT_TRUE(t->loading());
      for (int wait = 0; wait < 5000 && !t->decoded(); ++wait) SDL_Delay(1);
      ASSERT_TRUE(t->decoded());
      settle(f.renderer(), kPicture);
      held.push_back(std::move(t));
    }
    f.renderer().setDecodingInBackground(false);
    for (const char* name : c.idle) ASSERT_NE(load(name)->sdl(), nullptr);
    for (const char* name : c.inUse) held.push_back(load(name));
    f.renderer().trimCache();
    std::vector<std::string> kept;
    for (const auto& [name, weak] : made)
      if (!weak.expired()) kept.push_back(name);
    EXPECT_EQ(kept, std::vector<std::string>(c.kept.begin(), c.kept.end()));
    EXPECT_EQ(f.renderer().textureUse().inFlight, c.inFlight ? kPicture : 0);
  }
}

// A large picture's pixels go into its texture a band of rows a frame; whether the bands run
// to the end or a draw needs the picture half-way, it is drawn whole, every row in its place.
TEST(TextureCache, ALargePictureIsUploadedInBandsAndDrawnWhole) {
  struct Case {
    const char* what;
    int bandsBeforeDraw;  ///< -1: until the upload ends
  };
  const Case cases[] = {{"every band", -1}, {"drawn after one band", 1}, {"drawn before any", 0}};
  for (const Case& c : cases) {
    Fixture f;
    const int w = 400, h = 700;  // several bands of rows, the last one short
    fixture::writePng(f.res.path() / "big.png", w, h, 0xFFF4EEE1, true);
    auto big = f.load("big.png");
    for (int wait = 0; wait < 5000 && !big->decoded(); ++wait) SDL_Delay(1);
    ASSERT_TRUE(big->decoded()) << c.what;
    int bands = 0;
    const int limit = c.bandsBeforeDraw < 0 ? h : c.bandsBeforeDraw;
    bool whole = false;
    while (!whole && bands < limit) {
      whole = big->loadSome(0);  // the deadline long past: one band each time
      ++bands;
      EXPECT_EQ(big->loading(), !whole) << c.what;
      // The budget sees the decoded rows beside the texture until the last band is in.
      const size_t picture = size_t{w} * h * 4;
      EXPECT_EQ(big->bytes(), whole ? picture : 2 * picture) << c.what << ", band " << bands;
    }
    if (c.bandsBeforeDraw < 0) {
      EXPECT_GT(bands, 2) << c.what << ": a band is a part of the picture";
    }
    if (c.bandsBeforeDraw > 0) {
      EXPECT_TRUE(big->loading()) << c.what;
    }

    SDL_Renderer* r = f.renderer().sdl();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    const SDL_Rect at{0, 0, w, h};
    SDL_RenderCopy(r, big->sdl(), nullptr, &at);
    EXPECT_FALSE(big->loading()) << c.what;
    std::vector<Uint32> px(static_cast<size_t>(w) * h);
    SDL_RenderReadPixels(r, &at, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4);
    int wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Uint32 want = x < w / 4 ? 0xFFE0A020 : (y / 10) % 2 ? 0xFF2060C0 : 0xFFF4EEE1;
        wrong += px[static_cast<size_t>(y) * w + x] != want;
      }
    EXPECT_EQ(wrong, 0) << c.what;
  }
}

TEST(TextureCache, HoldsNoCpuCopyUnlessAnEffectNeedsOne) {
  Fixture f;
  auto stripes = f.load("GFX/stripes.png");
  ASSERT_NE(stripes->sdl(), nullptr);
  const size_t picture = size_t{120} * 160 * 4;
  EXPECT_EQ(stripes->bytes(), picture);
  // A hit test reads the opacities again from the file and keeps only them.
  EXPECT_EQ(stripes->alphaAt(5, 5), 255);
  EXPECT_EQ(stripes->alphaAt(-1, 5), 0);
  EXPECT_EQ(stripes->bytes(), picture + 120 * 160);
  // A greyed copy needs the pixels, which then stay for the copies that follow.
  pf::FillEffect grey{pf::FillEffect::Kind::Saturate};
  grey.intensity = 0;
  ASSERT_NE(stripes->withEffect(grey), stripes->sdl());
  EXPECT_EQ(stripes->bytes(), 3 * picture + 120 * 160);
}

TEST(TextureCache, KnowsWhichPicturesAreOpaque) {
  Fixture f;
  EXPECT_TRUE(f.load("red.png")->opaque());
  EXPECT_FALSE(f.load("ghost.png")->opaque());
  EXPECT_EQ(f.load("ghost.png")->alphaAt(3, 3), 0x80);
}

TEST(TextureCache, BackgroundDecodingGivesTheSizeAtOnceAndThePixelsWhenNeeded) {
  for (const bool background : {true, false}) {
    SCOPED_TRACE(background ? "in the background" : "at once");
    Fixture f;
    f.renderer().setDecodingInBackground(background);
    auto t = f.load("GFX/stripes.png");
    EXPECT_EQ(t->width(), 120);
    EXPECT_EQ(t->height(), 160);
    ASSERT_NE(t->sdl(), nullptr);  // waits for its pixels if they are not there yet
    EXPECT_FALSE(t->loading());
    EXPECT_EQ(f.load("missing.png"), nullptr);
  }
}

TEST(TextureCache, PicturesDecodedInTheBackgroundDrawTheSame) {
  auto bytes = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  };
  std::vector<std::string> shots;
  for (const bool background : {true, false}) {
    Fixture f;
    auto& app = f.h->app();
    f.renderer().setDecodingInBackground(background);
    // A large picture too: read row by row.
    fixture::writePng(f.res.path() / "large.png", 1030, 1030, 0xC0406080, true);
    ASSERT_TRUE(pf::decodedByRows(1030, 1030));
    auto large = app.newImage(app.stage(), "large.png");
    large->xScale = large->yScale = 0.5f;
    for (int i = 0; i < 6; ++i) {
      auto img = app.newImage(app.stage(), i % 2 ? "GFX/stripes.png" : "ghost.png");
      img->x = float(100 + 100 * i);
      img->y = float(200 + 150 * i);
      img->rotation = float(20 * i);
    }
    app.step();
    // Inside the fixture's own folder, so runs of this test side by side never share a file.
    const auto path = f.res.path() / "decoded.png";
    ASSERT_TRUE(f.h->screenshot(path.string()));
    shots.push_back(bytes(path));
  }
  EXPECT_TRUE(shots[0] == shots[1]);
  EXPECT_FALSE(shots[0].empty());
}

TEST(TextureCache, APictureLetGoOfWhileItIsDecodedIsDroppedSafely) {
  Fixture f;
  fixture::writePng(f.res.path() / "large.png", 1030, 1030, 0xFF406080, true);
  f.renderer().setTextureBudget(0);
  // Let go of at once, while queued or while a worker writes it, many times over.
  for (int i = 0; i < 20; ++i) {
    auto t = f.load("large.png");
    ASSERT_TRUE(t->loading());
    if (i % 2) SDL_Delay(1);
    t.reset();
    f.renderer().trimCache();
    EXPECT_EQ(f.renderer().cachedTextures(), 0u);
  }
  // And one kept is whole.
  auto t = f.load("large.png");
  ASSERT_NE(t->sdl(), nullptr);
  EXPECT_TRUE(t->opaque());
  settle(f.renderer());
  const pf::Renderer::TextureUse use = f.renderer().textureUse();
  EXPECT_EQ(use.inUse, size_t{1030} * 1030 * 4);
  EXPECT_EQ(use.inFlight, 0u);
}

// The colour a texture draws at its pixel (1, 1).
Uint32 drawnColour(pf::Renderer& r, SDL_Texture* t) {
  SDL_SetRenderDrawColor(r.sdl(), 0, 0, 0, 255);
  SDL_RenderClear(r.sdl());
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(r.sdl(), t, nullptr, nullptr);
  Uint32 px = 0;
  const SDL_Rect at{1, 1, 1, 1};
  SDL_RenderReadPixels(r.sdl(), &at, SDL_PIXELFORMAT_ARGB8888, &px, 4);
  return px;
}

// Files with the same bytes under two paths are one picture: decoded once, counted once, kept
// while either path holds it. Files of the same length with other bytes stay apart.
TEST(TextureCache, PathsToTheSameBytesShareOneTexture) {
  namespace fs = std::filesystem;
  constexpr int kSide = 30;
  constexpr size_t kPicture = size_t{kSide} * kSide * 4;
  constexpr Uint32 kFirst = 0xFF3366CC;
  struct Case {
    const char* what;
    Uint32 second;  ///< the second file's colour (the first's: a copy of its file)
    bool background;
    bool shared;
  };
  const Case cases[] = {
      {"a copy of the file, decoded in the background", kFirst, true, true},
      {"a copy of the file, decoded at once", kFirst, false, true},
      {"another picture as long in bytes", 0xFF3366CD, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    const fs::path first = f.res.path() / "GFX" / "left.png", second = f.res.path() / "right.png";
    fixture::writePng(first, kSide, kSide, kFirst);
    fixture::writePng(second, kSide, kSide, c.second);
    // Bytes past a PNG's end are not read: the shorter file grows to the other's length.
    const uintmax_t longer = std::max(fs::file_size(first), fs::file_size(second));
    for (const fs::path& p : {first, second}) {
      std::ofstream(p, std::ios::binary | std::ios::app) << std::string(longer - fs::file_size(p), '\0');
    }
    ASSERT_EQ(fs::file_size(first), fs::file_size(second));
    f.renderer().setDecodingInBackground(c.background);

    auto left = f.load("GFX/left.png");
    auto right = f.load("right.png");
    ASSERT_NE(left->sdl(), nullptr);
    ASSERT_NE(right->sdl(), nullptr);
    EXPECT_EQ(left == right, c.shared);
    EXPECT_EQ(f.renderer().cachedTextures(), c.shared ? 1u : 2u);
    EXPECT_EQ(f.renderer().textureUse().inUse, (c.shared ? 1 : 2) * kPicture);
    EXPECT_EQ(drawnColour(f.renderer(), left->sdl()), kFirst);
    EXPECT_EQ(drawnColour(f.renderer(), right->sdl()), c.second);

    // An effect's copy of one leaves the picture the other path draws as it was.
    pf::FillEffect grey{pf::FillEffect::Kind::Saturate};
    grey.intensity = 0;
    SDL_Texture* greyed = left->withEffect(grey);
    ASSERT_NE(greyed, left->sdl());
    EXPECT_NE(drawnColour(f.renderer(), greyed), kFirst);
    EXPECT_EQ(drawnColour(f.renderer(), right->sdl()), c.second);

    // Let go through one path, the picture stays for the other, whatever the budget.
    const pf::Texture* rightTexture = right.get();
    left.reset();
    f.renderer().setTextureBudget(0);
    EXPECT_EQ(f.renderer().cachedTextures(), 1u);
    EXPECT_EQ(f.load("right.png").get(), rightTexture);
    EXPECT_EQ(drawnColour(f.renderer(), right->sdl()), c.second);
    EXPECT_EQ(f.load("GFX/left.png").get() == rightTexture, c.shared);
    right.reset();
    f.renderer().trimCache();
    EXPECT_EQ(f.renderer().cachedTextures(), 0u);
    // Asked for again once both went, each path finds its picture anew.
    EXPECT_EQ(drawnColour(f.renderer(), f.load("GFX/left.png")->sdl()), kFirst);
    EXPECT_EQ(drawnColour(f.renderer(), f.load("right.png")->sdl()), c.second);
  }
}

TEST(ImageDecoderHold, PicturesPastTheHoldAreDecodedWhenTakenAndNothingStaysCounted) {
  fixture::Resources res;
  fixture::writePng(res.path() / "a.png", 40, 30, 0xFF336699);
  const std::string file = (res.path() / "a.png").string();
  constexpr size_t kPicture = 40 * 30 * 4;
  // Room for one picture only, given at the start or narrowed later (as the renderer does
  // when the pictures in use leave little): the worker waits while one is held, so the others
  // are decoded by whoever takes them; those never taken are counted out as they go.
  for (const bool narrowedLater : {false, true}) {
    SCOPED_TRACE(narrowedLater ? "narrowed later" : "from the start");
    pf::ImageDecoder decoder(1, narrowedLater ? pf::ImageDecoder::kDefaultHeldBytes : kPicture);
    if (narrowedLater) decoder.setHeldBytes(kPicture);
    std::vector<std::shared_ptr<pf::ImageDecoder::Job>> jobs;
    for (int i = 0; i < 5; ++i) jobs.push_back(decoder.submit(file, kPicture));
    for (size_t i = 0; i < 3; ++i) {
      const pf::DecodedImage img = pf::ImageDecoder::take(*jobs[i]);
      ASSERT_NE(img.surface, nullptr);
      EXPECT_EQ(img.surface->w, 40);
      EXPECT_TRUE(img.opaque);
      SDL_FreeSurface(img.surface);
      // One picture being decoded (its inflated rows beside its pixels) or one waiting.
      EXPECT_LE(decoder.heldBytes(), 2 * kPicture);
    }
    jobs.clear();
    // The worker may still be finishing a job it was on when they went.
    for (int wait = 0; wait < 5000 && decoder.heldBytes() != 0; ++wait) SDL_Delay(1);
    EXPECT_EQ(decoder.heldBytes(), 0u);
  }
}

}  // namespace
