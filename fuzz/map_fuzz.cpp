// The map loader on arbitrary bytes: a map file that is not a map must give an error value or
// a MapGroup, never a crash, a hang or a leak. The bytes are read as a map file through the
// loader's file entry point, then the loaded map is decorated and searched like a screen does.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "platform/app/App.h"
#include "toolkit/tessaloom.h"

namespace {

/// One App for the whole run: making one per input would measure SDL's start-up, not the
/// loader. Its resource folder holds the input as "map-fuzz.json" and one small image.
struct Fixture {
  std::filesystem::path dir;
  std::unique_ptr<pf::App> app;

  Fixture() {
    dir = std::filesystem::temp_directory_path() / ("map-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "GFX");
    pf::AppOptions o;
    o.headless = true;
    o.resourceDir = dir;
    o.windowW = 16;
    o.windowH = 16;
    o.audio = false;
    o.seed = 1;
    app = std::make_unique<pf::App>(o);
    app->quietLog = true;
  }
  ~Fixture() {
    app.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fx;
  {
    std::ofstream out(fx.dir / "map-fuzz.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  auto r = game::tessaloom::loadMap(*fx.app, "map-fuzz.json");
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
