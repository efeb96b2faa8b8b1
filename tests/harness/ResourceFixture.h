#pragma once
// A small resource folder made for the core tests: the game's font (the system's Noto Sans CJK
// Bold, whose first face is the Japanese one) and a few generated images.

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "tests/harness/Harness.h"

namespace fixture {

inline void writePng(const std::filesystem::path& p, int w, int h, Uint32 argb, bool stripes = false) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<Uint32*>(s->pixels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Uint32 c = argb;
      if (stripes && (y / 10) % 2) c = 0xFF2060C0;  // blue stripes
      if (stripes && x < w / 4) c = 0xFFE0A020;     // a gold band on the left edge
      px[y * (s->pitch / 4) + x] = c;
    }
  IMG_SavePNG(s, p.string().c_str());
  SDL_FreeSurface(s);
}

/// A resource folder with "NotoSans-Bold.ttf", "red.png" (40 x 20) and "stripes.png" (120 x 160).
class Resources {
 public:
  Resources() {
    namespace fs = std::filesystem;
    const fs::path ttc = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
    std::error_code ec;
    fs::create_symlink(ttc, dir_.path() / "NotoSans-Bold.ttf", ec);
    fs::create_directories(dir_.path() / "GFX");
    writePng(dir_.path() / "red.png", 40, 20, 0xFFE03020);
    writePng(dir_.path() / "GFX" / "stripes.png", 120, 160, 0xFFF4EEE1, true);
  }
  const std::filesystem::path& path() const { return dir_.path(); }

 private:
  harness::TempDir dir_{"stagearts-res"};
};

inline harness::Options options(const Resources& r) {
  harness::Options o;
  o.resourceDir = r.path();
  return o;
}

}  // namespace fixture
