// Every screen fills the window on a phone, a notched tall phone and a tablet: its picture
// reaches all four edges of the window, so none of the black the renderer leaves outside the
// content area shows as a bar. Each screen is reached through real taps from the main menu
// and judged on the screenshot the player would take.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

#include "tests/flows/flowGame.h"
#include "tests/flows/gamesFlow.h"  // NEED_GAMES_RESOURCES

namespace {

using flows::Game;

struct Step {
  const char* tap;    ///< A shown object to tap.
  const char* scene;  ///< The scene after it.
  int ms;             ///< How long it takes to come in.
};

struct Path {
  const char* screen;       ///< The scene it ends on.
  std::vector<Step> steps;  ///< From the main menu.
  int settleMs;             ///< Played on before the picture is judged.
};

const std::vector<Path> kPaths = {
    {"mainmenu", {}, 0},
    {"mainRoom", {{"room", "mainRoom", 800}}, 400},
    {"nohstage",
     {{"arts", "artsmenu", 400},
      {"nohgaku", "nohgakumenu", 3000},
      {"learn", "nohlearn", 400},
      {"ch1", "nohstage", 400}},
     3000},
    {"quizKabuki",
     {{"arts", "artsmenu", 400},
      {"kabuki", "kabukimenu", 3000},
      {"show", "kabukishow", 400},
      {"ch1", "quizKabuki", 400}},
     6000},
    {"bunrakulearn", {{"arts", "artsmenu", 400}, {"bunraku", "bunrakumenu", 3000}, {"learn", "bunrakulearn", 400}}, 0},
    {"bunrakugameShamisen",
     {{"arts", "artsmenu", 400},
      {"bunraku", "bunrakumenu", 3000},
      {"game", "bunrakugame", 400},
      {"game2", "shamisenStart", 400},
      {"start", "bunrakugameShamisen", 400}},
     2000},
    {"kabukigameTsuke",
     {{"arts", "artsmenu", 400},
      {"kabuki", "kabukimenu", 3000},
      {"game", "kabukigame", 400},
      {"game2", "tsukeStart", 400},
      {"start", "kabukigameTsuke", 400}},
     2000},
    {"nohgameBoxes",
     {{"arts", "artsmenu", 400},
      {"nohgaku", "nohgakumenu", 3000},
      {"game", "nohgame", 400},
      {"game1", "boxesStart", 400},
      {"start", "nohgameBoxes", 400}},
     500},
    {"about", {{"about", "about", 600}}, 0},
    {"mainmap", {{"map", "mainmap", 800}}, 0},
};

struct Edges {
  double top, bottom, left, right;  ///< The share of pure black pixels on each edge.
};

// The share of pure black pixels in a two-pixel strip along each edge of a screenshot. The
// game's own pictures never use pure black (their darkest ink is a brown), so black there is
// the renderer's bar.
Edges blackOnEdges(const std::filesystem::path& png) {
  SDL_Surface* loaded = IMG_Load(png.string().c_str());
  if (!loaded) return {1, 1, 1, 1};
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!s) return {1, 1, 1, 1};
  auto black = [s](int x, int y) {
    const Uint32 p = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    return (p & 0xffffff) == 0;
  };
  auto share = [&](int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) n += black(x, y);
    return static_cast<double>(n) / (w * h);
  };
  const Edges e{share(0, 0, s->w, 2), share(0, s->h - 2, s->w, 2), share(0, 0, 2, s->h), share(s->w - 2, 0, 2, s->h)};
  SDL_FreeSurface(s);
  return e;
}

void expectFilled(Game& g, const std::string& what, const harness::TempDir& dir) {
  const auto png = dir.path() / (what + ".png");
  ASSERT_TRUE(g.h.screenshot(png));
  const Edges e = blackOnEdges(png);
  constexpr double kAtMost = 0.01;  // a stray dark pixel, never a bar
  EXPECT_LE(e.top, kAtMost) << what << ": black along the top";
  EXPECT_LE(e.bottom, kAtMost) << what << ": black along the bottom";
  EXPECT_LE(e.left, kAtMost) << what << ": black along the left";
  EXPECT_LE(e.right, kAtMost) << what << ": black along the right";
}

TEST(FillFlow, EveryScreenReachesTheEdgesOfPhonesAndTablets) {
  NEED_GAMES_RESOURCES();
  harness::TempDir shots{"fill-shots"};
  for (const flows::Shape& shape : {flows::kPhone, flows::kNotched, flows::kTablet}) {
    SCOPED_TRACE(shape.name);
    {
      Game g(flows::options(shape), &flows::kIntroDone);
      g.h.advance(500);
      expectFilled(g, std::string("splash-") + shape.name, shots);
    }
    for (const Path& p : kPaths) {
      SCOPED_TRACE(p.screen);
      Game g(flows::options(shape), &flows::kIntroDone);
      g.h.advance(9000);
      ASSERT_EQ(g.scene(), "mainmenu");
      for (const Step& s : p.steps) {
        ASSERT_TRUE(g.h.tap(s.tap)) << s.tap << " on " << g.scene();
        g.h.advance(s.ms);
        ASSERT_EQ(g.scene(), s.scene) << "after " << s.tap;
      }
      g.h.advance(p.settleMs);
      ASSERT_EQ(g.scene(), p.screen);
      expectFilled(g, std::string(p.screen) + "-" + shape.name, shots);
    }
  }
}

}  // namespace
