// A tour of every scene of the real game, headless: each one entered, played for two seconds
// and drawn every frame as a window draws it (`--draw-every N`: every Nth frame only), then
// left and dropped. The caches count their idle time in drawn frames, so drawing fewer keeps
// what they hold longer than a player's game would. Run whole by an outside timer
// (farm-bench), whose peak memory is the tour's; it prints its own peak (the process's largest
// resident size) too, and as each scene is left, the cached pictures, the open font faces and
// the peak so far, and what the pictures took at the scene's most resident frame. `--trim`
// gives the heap's free pages back after each change of scene and prints what that took.

#include <sys/resource.h>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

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

double residentMb() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double mb(size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

// The pictures at the scene's most resident moment: the frame where its memory peaked.
struct ScenePeak {
  double mostMb = 0;
  pf::Renderer::TextureUse use;
  void sample(const pf::Renderer& r) {
    const double now = residentMb();
    if (now < mostMb) return;
    mostMb = now;
    use = r.textureUse();
  }
};

// Where the memory stands as a scene is left (its pictures and those kept from before), and
// what the pictures took at its most resident frame.
void printScene(const char* id, const pf::Renderer& r, const pf::TextEngine& text, const ScenePeak& peak) {
  std::printf(
      "%-24s textures %3zu, %6.1f MB; font faces %2zu; peak so far %.1f MB; at the scene's peak %.1f MB: "
      "pictures in use %.1f, idle %.1f, in flight %.1f MB\n",
      id, r.cachedTextures(), mb(r.cachedTextureBytes()), text.openFaces(), peakMb(), peak.mostMb, mb(peak.use.inUse),
      mb(peak.use.idle), mb(peak.use.inFlight));
}

// Hands the heap's free pages back to the system (what glibc keeps after the blocks in them
// were freed), timed: `--trim` does it once each change of scene has settled, to see whether
// the resident peak is pages glibc keeps.
double timedTrim() {
#if defined(__GLIBC__)
  const auto t0 = std::chrono::steady_clock::now();
  malloc_trim(0);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
#else
  return 0;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  int drawEvery = 1;
  bool trim = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--draw-every" && i + 1 < argc) drawEvery = std::max(1, std::atoi(argv[++i]));
    if (arg == "--trim") trim = true;
  }
  std::vector<double> trimMs;
  try {
    bench::BootedGame game;
    harness::Harness& h = *game.h;
    for (const bench::SceneCase& c : bench::everyScene()) {
      auto& scenes = h.app().scenes();
      scenes.gotoScene(c.id, "", 0, c.params);
      ScenePeak peak;
      for (int frame = 0; frame < 120; ++frame) {
        h.app().step();
        peak.sample(h.app().renderer());
        if (frame % drawEvery == 0) h.app().draw();
        peak.sample(h.app().renderer());
      }
      printScene(c.id, h.app().renderer(), h.app().text(), peak);
      scenes.gotoScene(c.id == std::string("mainmenu") ? "about" : "mainmenu", "", 0);
      h.app().step();
      scenes.removeHidden();
      h.app().step();
      if (trim) trimMs.push_back(timedTrim());
    }
    if (!trimMs.empty()) {
      std::sort(trimMs.begin(), trimMs.end());
      std::printf("malloc_trim after each change of scene: median %.2f ms, worst %.2f ms\n", trimMs[trimMs.size() / 2],
                  trimMs.back());
    }
    std::printf("peak %.1f MB\n", peakMb());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tour: %s\n", e.what());
    return 1;
  }
}
