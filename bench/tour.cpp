// A tour of every scene of the real game, headless: each one entered, played for two seconds
// and drawn, then left and dropped. Run whole by an outside timer (farm-bench), whose peak
// memory is the tour's; it prints its own peak (the process's largest resident size) too.

#include <sys/resource.h>

#include <cstdio>
#include <exception>
#include <string>

#include "bench/game.h"
#include "platform/scene/SceneManager.h"

int main() {
  try {
    bench::BootedGame game;
    harness::Harness& h = *game.h;
    for (const bench::SceneCase& c : bench::everyScene()) {
      auto& scenes = h.app().scenes();
      scenes.gotoScene(c.id, "", 0, c.params);
      for (int frame = 0; frame < 120; ++frame) {
        h.app().step();
        if (frame % 10 == 0) h.app().draw();
      }
      scenes.gotoScene(c.id == std::string("mainmenu") ? "about" : "mainmenu", "", 0);
      h.app().step();
      scenes.removeHidden();
      h.app().step();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tour: %s\n", e.what());
    return 1;
  }
}
