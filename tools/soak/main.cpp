// The soak: a simulated day of the game, time advanced rather than waited. Each simulated hour
// plays one tour through every scene by real taps (each art's first lesson and first show to
// their results, both of its games to theirs or as far as the tour's taps take them, the
// about screen, the venue map, the hub room's four rooms), then leaves the hero idling in the
// hub room for the rest of the hour. At the end of each hour, in the hub room, it samples the
// memory (resident and in use by the heap) and the counts of display objects, tweens, timers,
// cached textures and cached text rasters, and prints one line.
//
//   soak [--hours N] [--seed N] [--locale en|ja] [--legs on] [--table on] [--heap-slack KB]
//        [--resident-slack KB]
//
// (--legs on prints each way to a results screen with the game time it took; --table on
// prints the hours' samples again as a Markdown table.)
//
// The first tour loads what every later one uses again, so the hour after it is the measure:
// every later hour must hold no more display objects than it, no more textures (and texture
// bytes) or text rasters than a quarter more (caches keep what was shown last), and no more
// heap beside the caches (the textures, the rasters and the log, each bounded on its own) and
// trimmed resident memory than it with the slack given. Each hour ends with its last seconds
// drawn at 60 frames a second, so the text engine lets go of the rasters and the font faces
// only the tour used, as it would on a phone. The heap's slack (3 MB by default) is the script
// modules a later tour reaches first (each is read once and kept; all 17 hold 1.4 MB, the
// first tour reads about 5), the recorded sounds until their record is full (about 0.5 MB)
// and the allocator's rounding (0.2 MB); a scene kept by every tour would show at once in the
// display objects and the textures. The resident slack (16 MB by default) is the heap's and
// the pages the allocator cannot give back because a block still lives in them: trimmed,
// resident memory still gains about 0.3 MB an hour over the first day, more slowly later.
// The tweens and the timers are sampled at every minute of the idling, as the idle loop walks
// (tweens) or waits (a timer): no hour's fewest may pass the first hour's most.
// Exits 0 when they stayed flat, 1 when one grew (naming it), 2 on bad usage.

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "lessons/scriptModules.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/text/TextEngine.h"
#include "tests/harness/Harness.h"

namespace {

constexpr int kMinuteMs = 60 * 1000;
constexpr int kHourMs = 60 * kMinuteMs;
constexpr int kTapEveryMs = 300;

struct Sample {
  int hour = 0;
  int64_t tourMs = 0;
  size_t residentKb = 0, heapKb = 0;
  /// Resident memory once the allocator has given back the free pages it keeps: glibc keeps the
  /// pages of what was freed in the middle of its heap (the font faces a tour opens and the
  /// idling closes are thousands of small blocks), so the first figure creeps towards the
  /// tour's peak while what the game holds stays flat. This one is what the game holds.
  size_t trimmedResidentKb = 0;
  size_t displayObjects = 0, tweens = 0, timers = 0, textures = 0, textureKb = 0, rasters = 0, rasterKb = 0, logKb = 0;
  size_t modules = 0;  ///< script modules kept (each read once, when a tour first reaches it)
  size_t faces = 0;    ///< font faces open
  /// The fewest and the most tweens and timers alive at the minutes of the hour's idling: the
  /// idle loop walks (tweens) or waits (a timer), so one moment says little.
  size_t fewestTweens = 0, mostTweens = 0, fewestTimers = 0, mostTimers = 0;
  /// The heap less what the caches bound on their own: the text rasters, the textures (their
  /// pixels live on the heap in a headless run) and the log's kept lines.
  size_t heapBesideCachesKb() const {
    const size_t caches = rasterKb + textureKb + logKb;
    return heapKb > caches ? heapKb - caches : 0;
  }
};

size_t residentKb() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE)) / 1024;
}

size_t countObjects(const pf::DisplayPtr& o) {
  size_t n = 1;
  if (o->kind() == pf::DisplayObject::Kind::Group)
    for (const auto& c : static_cast<const pf::Group&>(*o).children()) n += countObjects(c);
  return n;
}

class Tour {
 public:
  /// With `printLegs`, each way to a results screen is printed with the game time it took.
  bool printLegs = false;

  Tour(harness::Harness& h, uint64_t seed) : h_(h), rng_(seed) {
    watching_ = h.app().onFrame([this] { seen_.insert(scene()); });
  }
  /// The scenes shown so far.
  const std::set<std::string>& seen() const { return seen_; }

  /// Every scene once, from the main menu back to it; the game time it took.
  int64_t play() {
    const int64_t began = h_.app().nowMs();
    home();
    for (const char* art : {"nohgaku", "kabuki", "bunraku"}) {
      for (const char* entry : {"learn", "show"}) {
        intoArt(art);
        tapNamed(entry);
        tapNamed("ch1");
        playToResults();
        home();
      }
      for (const char* game : {"game1", "game2"}) {
        intoArt(art);
        tapNamed("game");
        tapNamed(game);
        tapNamed("start");
        playToResults();
        home();
      }
    }
    for (const char* screen : {"about", "map"}) {
      tapNamed(screen);
      h_.advance(3000);
      home();
    }
    intoHubRoom();
    for (const char* room : {"noh", "kabuki", "bunraku", "home"}) {
      tapNamed(room);
      h_.advance(4000);
    }
    return h_.app().nowMs() - began;
  }

  /// Into the hub room, where the hero idles.
  void intoHubRoom() {
    home();
    tapNamed("room");
    h_.advance(1000);
  }

 private:
  std::string scene() { return game::currentSceneId(h_.app()); }

  // Taps the object where a touch reaches it, then lets the screen answer; a missing one is
  // left out (the tour goes on as a player would, with the next thing it can touch).
  void tapNamed(const std::string& name) {
    tapIfThere(name);
    h_.advance(3000);
    draw();
  }

  void intoArt(const char* art) {
    tapNamed("arts");
    tapNamed(art);
  }

  // Plays until a results screen shows: the lines of a lesson by their tap area, the first
  // answer of each question, points of the screen for the games, and a game's "ok" after a
  // while. Gives up after half an hour of game time.
  void playToResults() {
    std::uniform_real_distribution<float> x(60, 690), y(200, 1200);
    const int64_t began = h_.app().nowMs();
    const std::string from = scene();
    for (int t = 0; t < 30 * 60 * 1000; t += kTapEveryMs) {
      const std::string id = scene();
      if (id.find("esult") != std::string::npos) break;
      pf::DisplayPtr o;
      for (const char* name : {"touchreg", "a1"})
        if (!o) o = h_.findTouchable(name);
      if (!o && t > 20000) o = h_.findTouchable("ok");
      if (o) {
        const pf::Rect b = o->contentBounds();
        h_.tapAt((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
      } else if (auto piece = (t / kTapEveryMs) % 2 ? anyTouchable() : nullptr) {
        // The games whose pieces are dragged: one of what takes touches, to some point.
        const pf::Rect b = piece->contentBounds();
        h_.drag((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2, x(rng_), y(rng_), 400);
      } else {
        h_.tapAt(x(rng_), y(rng_));
      }
      h_.advance(kTapEveryMs);
      if (t % 3000 == 0) draw();
    }
    if (printLegs)
      std::printf("  %s to %s: %lld s\n", from.c_str(), scene().c_str(),
                  static_cast<long long>((h_.app().nowMs() - began) / 1000));
    h_.advance(2000);
    draw();
  }

  // Back to the main menu, each try another way where the last one left the screen as it was:
  // the results' "ok" (or "start", which some results call their way back), the back key,
  // the screen's back button.
  void home() {
    for (int i = 0; i < 60 && scene() != "mainmenu"; ++i) {
      const std::string id = scene();
      switch (i % 3) {
        case 0:
          if (!tapIfThere("ok") && id.find("esult") != std::string::npos) tapIfThere("start");
          break;
        case 1:
          h_.press("back");
          break;
        default:
          tapIfThere("back");
          break;
      }
      h_.advance(1500);
      draw();
    }
    h_.advance(3000);
  }

  pf::DisplayPtr anyTouchable() {
    std::vector<pf::DisplayPtr> all;
    collect(h_.app().stage(), all);
    if (all.empty()) return nullptr;
    return all[std::uniform_int_distribution<size_t>(0, all.size() - 1)(rng_)];
  }
  static void collect(const pf::DisplayPtr& o, std::vector<pf::DisplayPtr>& out) {
    if (!o->takesTouches()) return;
    if (o->hasTouchListeners()) out.push_back(o);
    if (o->kind() == pf::DisplayObject::Kind::Group)
      for (const auto& c : static_cast<const pf::Group&>(*o).children()) collect(c, out);
  }

  bool tapIfThere(const std::string& name) {
    auto o = h_.findTouchable(name);
    if (!o) return false;
    const pf::Rect b = o->contentBounds();
    h_.tapAt((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    return true;
  }

  // A frame drawn now and then, as a screen shows: text rasters and textures are made at draw.
  void draw() { h_.app().draw(); }

  harness::Harness& h_;
  std::mt19937_64 rng_;
  std::set<std::string> seen_;
  pf::Subscription watching_;
};

Sample sample(harness::Harness& h, int hour, int64_t tourMs) {
  pf::App& app = h.app();
  Sample s;
  s.hour = hour;
  s.tourMs = tourMs;
  s.residentKb = residentKb();
  malloc_trim(0);
  s.trimmedResidentKb = residentKb();
  const auto heap = mallinfo2();
  s.heapKb = (heap.uordblks + heap.hblkhd) / 1024;  // the mapped large blocks too
  s.displayObjects = countObjects(app.stage());
  s.tweens = app.tweens().active();
  s.timers = app.timer().active();
  s.textures = app.renderer().cachedTextures();
  s.rasters = app.text().rasterCount();
  s.rasterKb = app.text().rasterBytes() / 1024;
  s.textureKb = app.renderer().cachedTextureBytes() / 1024;
  // The log's lines and the room the vector holds for them: the vector keeps its room after
  // it lets the older half of its lines go.
  size_t logBytes = app.logLines().capacity() * sizeof(std::string);
  for (const auto& line : app.logLines()) logBytes += line.capacity() > 15 ? line.capacity() + 1 : 0;
  s.logKb = logBytes / 1024;
  s.modules = game::scripts::keptModules(app);
  s.faces = app.text().openFaces();
  return s;
}

void print(const Sample& s, const std::string& scene) {
  std::printf(
      "hour %2d: resident %6zu KB (%6zu trimmed), heap %6zu KB (%6zu beside the caches), "
      "%3zu display objects, %zu-%zu tweens, %zu-%zu timers, %2zu textures of %6zu KB, "
      "%3zu text rasters of %5zu KB, log %4zu KB, %2zu script modules, %zu font faces (tour %lld s, on %s)\n",
      s.hour, s.residentKb, s.trimmedResidentKb, s.heapKb, s.heapBesideCachesKb(), s.displayObjects, s.fewestTweens,
      s.mostTweens, s.fewestTimers, s.mostTimers, s.textures, s.textureKb, s.rasters, s.rasterKb, s.logKb, s.modules,
      s.faces, static_cast<long long>(s.tourMs / 1000), scene.c_str());
  std::fflush(stdout);
}

// The samples as a Markdown table, for a note.
void printTable(const std::vector<Sample>& samples) {
  std::printf(
      "\n| hour | heap beside the caches (KB) | resident, trimmed (KB) | display objects | tweens | timers "
      "| textures (KB) | text rasters (KB) | script modules |\n"
      "|---|---|---|---|---|---|---|---|---|\n");
  for (const Sample& s : samples)
    std::printf("| %d | %zu | %zu, %zu | %zu | %zu-%zu | %zu-%zu | %zu (%zu) | %zu (%zu) | %zu |\n", s.hour,
                s.heapBesideCachesKb(), s.residentKb, s.trimmedResidentKb, s.displayObjects, s.fewestTweens,
                s.mostTweens, s.fewestTimers, s.mostTimers, s.textures, s.textureKb, s.rasters, s.rasterKb, s.modules);
}

// The hour's last seconds drawn at 60 frames a second, as a screen shows them: the idle
// minutes draw one frame each, too few for the text engine to let go of the rasters and the
// font faces that only the tour used, which a phone idling for the same minutes would have.
void settle(harness::Harness& h) {
  for (int i = 0; i <= pf::TextEngine::kRasterIdleFrames; ++i) {
    h.advance(16);
    h.app().draw();
  }
}

int usage(const std::string& why) {
  std::cerr << "soak: " << why << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int hours = 24;
  uint64_t seed = 1;
  std::string locale = "en";
  bool legs = false, table = false;
  size_t heapSlackKb = 3072, residentSlackKb = 16384;
  try {
    for (int i = 1; i < argc; ++i) {
      const std::string a = argv[i];
      if (i + 1 >= argc) return usage(a + " needs a value");
      const std::string v = argv[++i];
      if (a == "--hours")
        hours = std::stoi(v);
      else if (a == "--seed")
        seed = std::stoull(v);
      else if (a == "--locale")
        locale = v;
      else if (a == "--legs")
        legs = v == "on";
      else if (a == "--table")
        table = v == "on";
      else if (a == "--heap-slack")
        heapSlackKb = std::stoul(v);
      else if (a == "--resident-slack")
        residentSlackKb = std::stoul(v);
      else
        return usage("unknown option " + a);
    }
  } catch (const std::exception& e) {
    return usage(e.what());
  }
  if (hours < 2) return usage("--hours must be 2 or more: the first hour is the measure of the others");

  harness::TempDir docs("soak-docs");
  std::ofstream(docs.path() / "intro.json") << nlohmann::json{{"intro", true}, {"introlecture", true}}.dump();
  harness::Options o;
  o.documentsDir = docs.path();
  o.seed = seed;
  o.locale = locale;
  harness::Harness h(o);
  game::bootGame(h.app());
  h.sceneId = [&h] { return game::currentSceneId(h.app()); };
  h.advance(9000);

  Tour tour(h, seed);
  tour.printLegs = legs;
  std::vector<Sample> samples;
  for (int hour = 1; hour <= hours; ++hour) {
    const int64_t began = h.app().nowMs();
    const int64_t tourMs = tour.play();
    tour.intoHubRoom();
    // The hero idles for the rest of the hour, a frame drawn every simulated minute.
    Sample idle = sample(h, hour, tourMs);
    idle.fewestTweens = idle.mostTweens = idle.tweens;
    idle.fewestTimers = idle.mostTimers = idle.timers;
    while (h.app().nowMs() - began < kHourMs) {
      h.advance(static_cast<int>(std::min<int64_t>(kMinuteMs, kHourMs - (h.app().nowMs() - began))));
      h.app().draw();
      const size_t tweens = h.app().tweens().active(), timers = h.app().timer().active();
      idle.fewestTweens = std::min(idle.fewestTweens, tweens);
      idle.mostTweens = std::max(idle.mostTweens, tweens);
      idle.fewestTimers = std::min(idle.fewestTimers, timers);
      idle.mostTimers = std::max(idle.mostTimers, timers);
    }
    settle(h);
    if (hour == 1) {
      std::printf("the tour shows %zu scenes:", tour.seen().size());
      for (const auto& id : tour.seen()) std::printf(" %s", id.c_str());
      std::printf("\n");
    }
    Sample end = sample(h, hour, tourMs);
    end.fewestTweens = idle.fewestTweens;
    end.mostTweens = idle.mostTweens;
    end.fewestTimers = idle.fewestTimers;
    end.mostTimers = idle.mostTimers;
    samples.push_back(end);
    print(end, game::currentSceneId(h.app()));
  }

  if (table) printTable(samples);
  const Sample& measure = samples.front();
  int grown = 0;
  auto check = [&](const Sample& s, const char* what, size_t value, size_t most) {
    if (value <= most) return;
    std::printf("hour %d: %s grew to %zu, past %zu\n", s.hour, what, value, most);
    ++grown;
  };
  for (const Sample& s : samples) {
    check(s, "display objects", s.displayObjects, measure.displayObjects);
    // A leak raises the floor: the fewest of an hour above the most of the first one.
    check(s, "the fewest tweens", s.fewestTweens, measure.mostTweens);
    check(s, "the fewest timers", s.fewestTimers, measure.mostTimers);
    // The caches keep what was shown last (idle textures up to their budget, rasters drawn
    // lately), so their contents wander with the tour: a quarter above the first hour's is
    // wandering, a leak goes past it.
    check(s, "cached textures", s.textures, measure.textures + measure.textures / 4);
    check(s, "text rasters", s.rasters, measure.rasters + measure.rasters / 4);
    check(s, "KB of cached textures", s.textureKb, measure.textureKb + measure.textureKb / 4);
    check(s, "heap KB beside the caches", s.heapBesideCachesKb(), measure.heapBesideCachesKb() + heapSlackKb);
    check(s, "trimmed resident KB", s.trimmedResidentKb, measure.trimmedResidentKb + residentSlackKb);
  }
  std::printf("%s\n", grown ? "the soak grew" : "flat after the first tour");
  return grown ? 1 : 0;
}
