// The real game in a window, from the process's start to its first drawn and presented frame,
// then out: run whole by an outside timer (farm-bench) to measure the start-up a player waits.
//
//   firstframe [--resources DIR] [--documents DIR]

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "app/Game.h"
#include "platform/app/App.h"

int main(int argc, char** argv) {
  pf::AppOptions opts;
  opts.headless = false;
  opts.firstPictures = game::firstPictures;
  opts.resourceDir = GAME_TEST_RESOURCES;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--resources")
      opts.resourceDir = argv[i + 1];
    else if (a == "--documents")
      opts.documentsDir = argv[i + 1];
  }
  try {
    pf::App app(opts);
    game::bootGame(app);
    app.step();
    app.draw();
    // Out at once: the tear-down is no part of the start-up.
    std::fflush(stdout);
    std::_Exit(0);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "firstframe: %s\n", e.what());
    return 1;
  }
}
