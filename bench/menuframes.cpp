// The frames of the menus and the hub, played through real taps on the real game, headless,
// every frame a step and a drawn frame as a window plays them at 750 x 1334: the main menu
// over the hub, the main menu closing to the hub room and opening again, the arts menu, each
// art's menu with its lessons' and shows' lists and its games menu, a room switch each way,
// the about screen and back. Every flow is played twice in one game: the first pass is cold
// (nothing of it shown before), the second warm. Per flow it prints the worst frame (step +
// draw, and which of the two), and how many frames pass one 120 Hz frame (8.3 ms).
//
//   menuframes [--runs N] [--frames [MS]]
// --runs N plays N fresh games and prints the medians of each flow's figures; --frames lists
// every frame over MS (the budget when left out): flow, pass, frame index, step and draw ms,
// text rasters and pictures made, draw calls, the copies made without blending (how many
// cover half the output or more, and the pixels they fill), the scene shown.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "bench/game.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/text/TextEngine.h"
#include "toolkit/globals.h"

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 120.0;
// Frames played once a flow's changes of scene and rooms are over: what arrives late (pictures
// decoded in the background, texts laid out) lands in these.
constexpr int kSettleFrames = 60;
// A flow that has not reached its scene after this many frames is reported as stuck.
constexpr int kMaxFrames = 1200;

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Frame {
  double stepMs = 0, drawMs = 0;
  std::string scene;
  // What the frame made: text rasters and cached pictures (new less let go of), draw calls.
  long rasters = 0, textures = 0, calls = 0;
  // Copies made without blending (opaque pictures or their opaque bands): how many cover half
  // the output or more, and the output pixels they all fill (millions).
  long largeOpaque = 0;
  double opaqueMpx = 0;
  double total() const { return stepMs + drawMs; }
};

// One tap of a flow: the object tapped and the scene it leads to.
struct Tap {
  const char* name;
  const char* scene;
};

struct Flow {
  const char* name;
  std::vector<Tap> taps;
};

// The flows in the order played; each ends where the next begins (the main menu, or the
// arts menu for the arts' own flows).
const std::vector<Flow>& flows() {
  static const std::vector<Flow> table = {
      {"hub under the main menu", {}},
      {"main menu closes to the room", {{"room", "mainRoom"}}},
      {"main menu opens", {{"back", "mainmenu"}}},
      {"arts menu", {{"arts", "artsmenu"}}},
      {"noh menu", {{"nohgaku", "nohgakumenu"}}},
      {"noh lessons list", {{"learn", "nohlearn"}, {"back", "nohgakumenu"}}},
      {"noh shows list", {{"show", "nohshow"}, {"back", "nohgakumenu"}}},
      {"noh games menu", {{"game", "nohgame"}, {"back", "nohgakumenu"}}},
      {"noh menu back", {{"back", "artsmenu"}}},
      {"kabuki menu", {{"kabuki", "kabukimenu"}}},
      {"kabuki lessons list", {{"learn", "kabukilearn"}, {"back", "kabukimenu"}}},
      {"kabuki shows list", {{"show", "kabukishow"}, {"back", "kabukimenu"}}},
      {"kabuki games menu", {{"game", "kabukigame"}, {"back", "kabukimenu"}}},
      {"kabuki menu back", {{"back", "artsmenu"}}},
      {"bunraku menu", {{"bunraku", "bunrakumenu"}}},
      {"bunraku lessons list", {{"learn", "bunrakulearn"}, {"back", "bunrakumenu"}}},
      {"bunraku shows list", {{"show", "bunrakushow"}, {"back", "bunrakumenu"}}},
      {"bunraku games menu", {{"game", "bunrakugame"}, {"back", "bunrakumenu"}}},
      {"bunraku menu back", {{"back", "artsmenu"}}},
      {"arts menu back", {{"back", "mainmenu"}}},
      {"room switch to noh", {{"room", "mainRoom"}, {"noh", "mainRoom"}}},
      {"room switch home", {{"home", "mainRoom"}, {"back", "mainmenu"}}},
      {"about and back", {{"about", "about"}, {"back", "mainmenu"}}},
  };
  return table;
}

struct FlowResult {
  double worstMs = 0, worstStepMs = 0, worstDrawMs = 0;
  int over = 0, frames = 0;
  bool stuck = false;
};

class Player {
 public:
  explicit Player(double listOverMs) : listOverMs_(listOverMs) {}

  // Plays every flow once; `pass` names the pass in the frame list.
  std::vector<FlowResult> pass(const char* pass) {
    std::vector<FlowResult> results;
    for (const Flow& flow : flows()) results.push_back(play(flow, pass));
    return results;
  }

 private:
  bench::BootedGame game_;
  double listOverMs_;
  FlowResult* current_ = nullptr;
  std::vector<pf::IssuedCopy> issued_;  // the latest frame's copies
  const char* flowName_ = "";
  const char* passName_ = "";

  pf::App& app() { return game_.h->app(); }

  std::string scene() { return app().scenes().currentSceneId(); }

  void frame() {
    const auto rasters = long(app().text().rasterCount());
    const auto textures = long(app().renderer().cachedTextures());
    const auto t0 = Clock::now();
    app().step();
    const auto t1 = Clock::now();
    issued_.clear();
    app().draw(issued_);
    Frame f{msBetween(t0, t1),
            msBetween(t1, Clock::now()),
            scene(),
            long(app().text().rasterCount()) - rasters,
            long(app().renderer().cachedTextures()) - textures,
            long(app().renderer().lastCalls())};
    const pf::Viewport& vp = app().renderer().viewport();
    const double outPx = double(vp.outW) * double(vp.outH);
    for (const pf::IssuedCopy& c : issued_) {
      if (c.blended) continue;
      const double px = double(c.dstW) * double(c.dstH);
      f.opaqueMpx += px / 1e6;
      if (px >= outPx / 2) ++f.largeOpaque;
    }
    FlowResult& r = *current_;
    if (f.total() > r.worstMs) {
      r.worstMs = f.total();
      r.worstStepMs = f.stepMs;
      r.worstDrawMs = f.drawMs;
    }
    if (f.total() > kFrameBudgetMs) ++r.over;
    if (f.total() > listOverMs_)
      std::printf(
          "  over: %-30s %-5s frame %4d  step %6.2f  draw %6.2f  rasters %+3ld  pictures %+3ld  calls %3ld  opaque %ld "
          "large, %.2f Mpx  %s\n",
          flowName_, passName_, r.frames, f.stepMs, f.drawMs, f.rasters, f.textures, f.calls, f.largeOpaque,
          f.opaqueMpx, f.scene.c_str());
    ++r.frames;
  }

  bool settled() { return !app().scenes().changing() && !game::globals(app()).roomChanger.value_or(false); }

  // A press and a release on the object as a finger gives them, a frame after each.
  bool tap(const std::string& name) {
    auto o = game_.h->findTouchable(name);
    if (!o) return false;
    const pf::Rect b = o->contentBounds();
    const float x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
    app().input().queueTouch(pf::TouchPhase::Began, 1, x, y);
    frame();
    app().input().queueTouch(pf::TouchPhase::Ended, 1, x, y);
    frame();
    return true;
  }

  FlowResult play(const Flow& flow, const char* pass) {
    FlowResult r;
    current_ = &r;
    flowName_ = flow.name;
    passName_ = pass;
    for (const Tap& t : flow.taps) {
      // A button may take touches only once its screen has settled (a back arrow fading in).
      int waited = 0;
      while (!tap(t.name)) {
        frame();
        if (++waited > kMaxFrames) {
          std::fprintf(stderr, "menuframes: %s: no %s to tap on %s\n", flow.name, t.name, scene().c_str());
          r.stuck = true;
          return r;
        }
      }
      int frames = 0;
      while (!(scene() == t.scene && settled())) {
        frame();
        if (++frames > kMaxFrames) {
          std::fprintf(stderr, "menuframes: %s: %s did not lead to %s (on %s)\n", flow.name, t.name, t.scene,
                       scene().c_str());
          r.stuck = true;
          return r;
        }
      }
      for (int i = 0; i < kSettleFrames; ++i) frame();
    }
    if (flow.taps.empty())
      for (int i = 0; i < 2 * kSettleFrames; ++i) frame();
    current_ = nullptr;
    return r;
  }
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 1;
  double listOverMs = 1e9;  // none
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--frames") {
      listOverMs = kFrameBudgetMs;
      if (i + 1 < argc && argv[i + 1][0] != '-') listOverMs = std::atof(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: menuframes [--runs N] [--frames [MS]]\n");
      return 2;
    }
  }
  try {
    // Per flow and pass, each run's figures.
    std::vector<std::vector<FlowResult>> cold, warm;
    for (int run = 0; run < runs; ++run) {
      Player p(listOverMs);
      cold.push_back(p.pass("cold"));
      warm.push_back(p.pass("warm"));
    }
    auto medianOf = [&](const std::vector<std::vector<FlowResult>>& all, size_t flow, auto field) {
      std::vector<double> v;
      v.reserve(all.size());
      for (const auto& run : all) v.push_back(field(run[flow]));
      return median(v);
    };
    const auto worst = [](const FlowResult& r) { return r.worstMs; };
    const auto step = [](const FlowResult& r) { return r.worstStepMs; };
    const auto over = [](const FlowResult& r) { return double(r.over); };
    const auto frames = [](const FlowResult& r) { return double(r.frames); };
    std::printf("%-30s | %-28s | %-28s | frames\n", "flow (medians of runs, ms)", "warm: worst (step) over 8.3",
                "cold: worst (step) over 8.3");
    bool stuck = false;
    for (size_t f = 0; f < flows().size(); ++f) {
      for (const auto* all : {&cold, &warm})
        for (const auto& run : *all) stuck = stuck || run[f].stuck;
      std::printf("%-30s | %7.2f (%6.2f) %5.0f       | %7.2f (%6.2f) %5.0f       | %5.0f\n", flows()[f].name,
                  medianOf(warm, f, worst), medianOf(warm, f, step), medianOf(warm, f, over), medianOf(cold, f, worst),
                  medianOf(cold, f, step), medianOf(cold, f, over), medianOf(warm, f, frames));
    }
    return stuck ? 1 : 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "menuframes: %s\n", e.what());
    return 1;
  }
}
