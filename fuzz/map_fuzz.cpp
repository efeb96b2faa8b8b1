// The map loader on arbitrary bytes: a map file that is not a map must give an error value or
// a MapGroup, never a crash, a hang or a leak. The bytes are read as a map file through the
// loader's file entry point, then the loaded map is decorated and searched like a screen does.
//
// Every input gets an App of its own, so nothing one input leaves behind (log lines, module
// state, cached textures) is still there for the next, and libFuzzer's leak check can see
// each input alone. The resource folder is made once: the images and the font that inputs
// may name, and the input itself, written as "map-fuzz.json" beside them like the game's maps.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/app/App.h"
#include "toolkit/tessaloom.h"

namespace {

namespace fs = std::filesystem;

void writePng(const fs::path& file, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return;
  SDL_FillRect(s, nullptr, 0xFF80A040);
  IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
}

/// In memory where the system has such a folder: rewriting a file on a disk's file system
/// for every input makes the run wait on the disk most of the time.
fs::path scratch() {
  std::error_code ec;
  if (fs::is_directory("/dev/shm", ec)) return "/dev/shm";
  return fs::temp_directory_path();
}

/// The resource folder shared by every input; removed at exit. SDL stays started for the
/// whole run (its subsystems count their users), so that an App's start and end per input do
/// not start and stop SDL's threads each time.
struct Folder {
  fs::path dir = scratch() / ("map-fuzz-" + std::to_string(::getpid()));

  Folder() {
    SDL_InitSubSystem(SDL_INIT_TIMER | SDL_INIT_EVENTS);
    TTF_Init();
    fs::create_directories(dir / "GFX");
    fs::create_directories(dir / "documents");
    writePng(dir / "GFX" / "tiles.png", 64, 64);
    writePng(dir / "GFX" / "a.png", 20, 10);
    std::error_code ec;
    fs::create_symlink("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", dir / "NotoSans-Bold.ttf", ec);
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(dir, ec);
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_TIMER | SDL_INIT_EVENTS);
  }

  pf::AppOptions options() const {
    pf::AppOptions o;
    o.headless = true;
    o.resourceDir = dir;
    o.documentsDir = dir / "documents";
    o.windowW = 16;
    o.windowH = 16;
    o.audio = false;
    o.seed = 1;
    o.locale = "en";
    o.platform = "Linux";
    return o;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Folder folder;
  {
    std::ofstream out(folder.dir / "map-fuzz.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  pf::App app(folder.options());
  app.quietLog = true;
  auto r = game::tessaloom::loadMap(app, "map-fuzz.json");
  if (!r) {
    if (r.error().empty()) __builtin_trap();  // a failure must say why
    return 0;
  }
  r.value()->extend("button", "text");
  (void)r.value()->findObject("ok");
  (void)r.value()->listTypes("button", "text");
  r.value()->centerObject("ok");
  r.value()->removeSelf();
  return 0;
}
