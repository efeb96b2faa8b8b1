// A tour of every scene of the real game, headless: each one entered, played for two seconds
// and drawn every frame as a window draws it (`--draw-every N`: every Nth frame only), then
// left and dropped. The caches count their idle time in drawn frames, so drawing fewer keeps
// what they hold longer than a player's game would. Run whole by an outside timer
// (farm-bench), whose peak memory is the tour's; it prints its own peak (the process's largest
// resident size) too, and as each scene is left, the cached pictures, the open font faces and
// the peak so far.

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "bench/game.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/text/TextEngine.h"

namespace {

double peakMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Where the memory stands as a scene is left: its pictures and those kept from before.
void printScene(const char* id, const pf::Renderer& r, const pf::TextEngine& text) {
  std::printf("%-24s textures %3zu, %6.1f MB; font faces %2zu; peak so far %.1f MB\n", id, r.cachedTextures(),
              static_cast<double>(r.cachedTextureBytes()) / (1024.0 * 1024.0), text.openFaces(), peakMb());
}

}  // namespace

int main(int argc, char** argv) {
  int drawEvery = 1;
  if (argc == 3 && std::string(argv[1]) == "--draw-every") drawEvery = std::max(1, std::atoi(argv[2]));
  try {
    bench::BootedGame game;
    harness::Harness& h = *game.h;
    for (const bench::SceneCase& c : bench::everyScene()) {
      auto& scenes = h.app().scenes();
      scenes.gotoScene(c.id, "", 0, c.params);
      for (int frame = 0; frame < 120; ++frame) {
        h.app().step();
        if (frame % drawEvery == 0) h.app().draw();
      }
      printScene(c.id, h.app().renderer(), h.app().text());
      scenes.gotoScene(c.id == std::string("mainmenu") ? "about" : "mainmenu", "", 0);
      h.app().step();
      scenes.removeHidden();
      h.app().step();
    }
    std::printf("peak %.1f MB\n", peakMb());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tour: %s\n", e.what());
    return 1;
  }
}
