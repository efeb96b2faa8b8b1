// The game's executable: opens the window and runs the game until it is closed.

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include "app/Game.h"
#include "platform/app/App.h"
#include "toolkit/resourceFiles.h"

namespace {

// Tries resources beside the executable, then one folder up, and accepts a folder only if it holds
// the label font, so an unrelated folder of that name is passed over. For example,
// /opt/bin/../resources comes back as /opt/resources.
std::filesystem::path defaultResources() {
  namespace fs = std::filesystem;
  // SDL hands over ownership of this string, or null on failure, when the current folder serves
  // instead.
  char* base = SDL_GetBasePath();
  fs::path dir = base ? fs::path(base) : fs::current_path();
  SDL_free(base);
  for (const fs::path& p : {dir / "resources", dir / ".." / "resources"})
    if (fs::exists(p / game::res::kLabelFont)) return fs::weakly_canonical(p);
  return dir / "resources";
}

}  // namespace

int main(int argc, char** argv) {
  pf::AppOptions opts;
  opts.headless = false;
  opts.firstPictures = game::firstPictures;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Steps i past the value it takes; an option given last yields an empty string, so a trailing
    // --resources still gets the default folder.
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
    if (a == "--resources")
      opts.resourceDir = next();
    else if (a == "--documents")
      opts.documentsDir = next();
    else if (a == "--locale")
      opts.locale = next();
    else {
      std::fprintf(stderr, "usage: %s [--resources DIR] [--documents DIR] [--locale ja|en]\n", argv[0]);
      return 2;
    }
  }
  if (opts.resourceDir.empty()) opts.resourceDir = defaultResources();
  // The App is built inside the try, so its start-up exceptions also end in exit code 1.
  try {
    pf::App app(opts);
    game::bootGame(app);
    return app.run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "stagearts: %s\n", e.what());
    return 1;
  }
}
