/*
 * Runs a headless App for tests and plays the player's part. Lookups walk the stage tree from its
 * root and yield the front-most match by name; taps aim at the centre of that object's bounds and
 * enter through the App's input queue, so whatever lies in front there may receive them. Queued
 * input is followed by a step, and waiting is counted on the App's own clock, not in real time.
 */
#include "tests/harness/Harness.h"

#include <cmath>
#include <cstdlib>
#include <random>
#include <sstream>

namespace harness {

namespace fs = std::filesystem;

// create_directories returns false for a folder that already exists, so a name in use is not
// shared: another random number is tried, up to 100 times. Errors count as failed tries too.
TempDir::TempDir(const std::string& prefix) {
  std::random_device rd;
  for (int i = 0; i < 100; ++i) {
    fs::path p = fs::temp_directory_path() / (prefix + "-" + std::to_string(rd()));
    std::error_code ec;
    if (fs::create_directories(p, ec)) {
      path_ = p;
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary folder");
}

// The error_code overload reports a failed removal without throwing from the destructor.
TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

// A path set at compile time wins over the GAME_RESOURCES variable; the last resort is relative to
// the working directory.
fs::path builtResources() {
#ifdef GAME_TEST_RESOURCES
  return GAME_TEST_RESOURCES;
#else
  if (const char* p = std::getenv("GAME_RESOURCES")) return p;
  return "resources";
#endif
}

Harness::Harness(Options opts) {
  if (opts.documentsDir.empty()) {
    tempDocs_ = std::make_unique<TempDir>("stagearts-docs");
    documents_ = tempDocs_->path();
  } else {
    documents_ = opts.documentsDir;
  }
  pf::AppOptions a;
  a.headless = true;
  a.drawsEveryFrame = opts.drawsEveryFrame;
  a.resourceDir = opts.resourceDir.empty() ? builtResources() : opts.resourceDir;
  a.documentsDir = documents_;
  a.locale = opts.locale;
  a.platform = opts.platform;
  a.safeArea = opts.safeArea;
  a.seed = opts.seed;
  a.windowW = opts.windowW;
  a.windowH = opts.windowH;
  a.audio = false;
  app_ = std::make_unique<pf::App>(a);
  app_->quietLog = opts.quietLog;
}

// The App ends before the members are destroyed, so a temporary documents folder outlives it.
Harness::~Harness() { app_.reset(); }

namespace {

bool shown(const std::shared_ptr<pf::DisplayObject>& o) {
  for (std::shared_ptr<pf::DisplayObject> p = o; p; p = p->parent())
    if (!p->isVisible || p->alpha <= 0 || p->isRemoved()) return false;
  return true;
}

bool touchable(const std::shared_ptr<pf::DisplayObject>& o) {
  for (std::shared_ptr<pf::DisplayObject> p = o; p; p = p->parent())
    if (!p->takesTouches()) return false;
  return true;
}

// A failing object does not end the search below it, since pass checks the ancestors itself. With
// two matches among siblings the later one wins, and a matching child replaces its matching
// parent.
void findAll(const std::shared_ptr<pf::DisplayObject>& o, const std::string& name,
             bool (*pass)(const std::shared_ptr<pf::DisplayObject>&), std::shared_ptr<pf::DisplayObject>& best) {
  if (o->name == name && pass(o)) best = o;  // later in draw order = more in front
  if (o->kind() == pf::DisplayObject::Kind::Group)
    for (const auto& c : static_cast<const pf::Group&>(*o).children()) findAll(c, name, pass, best);
}

void dump(const std::shared_ptr<pf::DisplayObject>& o, int depth, std::ostringstream& out) {
  // Indexed by the value of Kind, so the order here must follow that enum.
  static const char* kinds[] = {"group", "image", "text", "rect", "polygon", "line", "custom"};
  out << std::string(static_cast<size_t>(depth) * 2, ' ') << kinds[static_cast<int>(o->kind())];
  if (!o->name.empty()) out << " \"" << o->name << "\"";
  out << " x=" << std::lround(o->x) << " y=" << std::lround(o->y);
  if (o->alpha != 1) out << " alpha=" << o->alpha;
  if (!o->isVisible) out << " hidden";
  if (o->kind() == pf::DisplayObject::Kind::Text) out << " text=\"" << static_cast<const pf::Text&>(*o).text() << "\"";
  out << "\n";
  if (o->kind() == pf::DisplayObject::Kind::Group)
    for (const auto& c : static_cast<const pf::Group&>(*o).children()) dump(c, depth + 1, out);
}

}  // namespace

std::shared_ptr<pf::DisplayObject> Harness::find(const std::string& name) const {
  std::shared_ptr<pf::DisplayObject> best;
  findAll(app_->stage(), name, shown, best);
  return best;
}

std::shared_ptr<pf::DisplayObject> Harness::findTouchable(const std::string& name) const {
  std::shared_ptr<pf::DisplayObject> best;
  findAll(app_->stage(), name, touchable, best);
  return best;
}

// The scene is checked before the first tap, so one already shown gives true untouched. Without
// sceneId the wait runs to its limit. A round with a tap lasts everyMs plus the two steps of
// tapAt.
bool Harness::tapUntil(const std::string& name, const std::string& scene, int limitMs, int everyMs) {
  const int64_t end = app_->nowMs() + limitMs;
  while (!(sceneId && sceneId() == scene)) {
    if (app_->nowMs() >= end) return false;
    if (auto o = findTouchable(name)) {
      const pf::Rect b = o->contentBounds();
      tapAt((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }
    advance(everyMs);
  }
  return true;
}

// Goes a step at a time to stop at the first step that shows the scene.
bool Harness::advanceUntil(const std::string& scene, int limitMs) {
  const int64_t end = app_->nowMs() + limitMs;
  while (!(sceneId && sceneId() == scene)) {
    if (app_->nowMs() >= end) return false;
    app_->step();
  }
  return true;
}

// True means that a tap was made, not that this object took it.
bool Harness::tap(const std::string& name) {
  auto o = find(name);
  if (!o) return false;
  const pf::Rect b = o->contentBounds();
  tapAt((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
  return true;
}

// Press and release get a step each, under an id that no other tap or drag of this harness uses.
void Harness::tapAt(float x, float y) {
  const int64_t id = nextTouch_++;
  app_->input().queueTouch(pf::TouchPhase::Began, id, x, y);
  app_->step();
  app_->input().queueTouch(pf::TouchPhase::Ended, id, x, y);
  app_->step();
}

void Harness::drag(float x1, float y1, float x2, float y2, int ms) {
  const int64_t id = nextTouch_++;
  app_->input().queueTouch(pf::TouchPhase::Began, id, x1, y1);
  app_->step();
  const int64_t start = app_->nowMs();
  while (app_->nowMs() - start < ms) {
    // Aims 17 ms ahead of the clock: with ms = 300 the first move goes 17/300 of the way, and from
    // 283 ms on t is held at 1 so that no move passes the end point. With ms = 0 there are no
    // moves, just press and release.
    const float t = std::min(1.f, float(app_->nowMs() - start + 17) / float(std::max(1, ms)));
    app_->input().queueTouch(pf::TouchPhase::Moved, id, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    app_->step();
  }
  app_->input().queueTouch(pf::TouchPhase::Ended, id, x2, y2);
  app_->step();
}

// Unlike a tap, both halves of the key press arrive in one step.
void Harness::press(const std::string& key) {
  app_->input().queueKey({key, true});
  app_->input().queueKey({key, false});
  app_->step();
}

std::string Harness::tree() const {
  std::ostringstream out;
  dump(app_->stage(), 0, out);
  return out.str();
}

}  // namespace harness
