#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <utility>

#include "platform/base/Assert.h"
#include "platform/geom/Content.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tween.h"

namespace pf {

const char* phaseName(ScenePhase p) { return p == ScenePhase::Will ? "will" : "did"; }

namespace {

enum class Effect { None, SlideLeft, SlideRight, SlideUp, SlideDown, Fade, CrossFade };

std::optional<Effect> effectFromName(const std::string& name) {
  static const std::map<std::string, Effect, std::less<>> kNames = {{"", Effect::None},
                                                                    {"slideLeft", Effect::SlideLeft},
                                                                    {"slideRight", Effect::SlideRight},
                                                                    {"slideUp", Effect::SlideUp},
                                                                    {"slideDown", Effect::SlideDown},
                                                                    {"fade", Effect::Fade},
                                                                    {"crossFade", Effect::CrossFade}};
  auto it = kNames.find(name);
  if (it == kNames.end()) return std::nullopt;
  return it->second;
}

void resetView(DisplayObject& v) {
  v.x = 0;
  v.y = 0;
  v.alpha = 1;
}

}  // namespace

struct SceneManager::Core : std::enable_shared_from_this<SceneManager::Core> {
  struct Request {
    enum class Kind { Goto, RemoveHidden, RemoveScene } kind;
    std::string id;
    std::string effect;
    int timeMs = 0;
    nlohmann::json params;
  };
  // NOLINTNEXTLINE(bugprone-exception-escape): its implicit moves do not throw (json moves are noexcept)
  struct Transition {
    bool active = false;
    ScenePtr from, to;
    Effect effect = Effect::None;
    int64_t startMs = 0;
    int timeMs = 0;
    nlohmann::json params;
    /// The effect waits for the pictures of its frames, since heldSinceMs.
    bool holding = false;
    int64_t heldSinceMs = 0;
    /// Begun after this manager's step in its frame (or between steps): the frame listeners
    /// after it see the change first in the next step, which then shows it as it began.
    bool begunAfterStep = false;
  };

  Core(App& o, FrameClock& c, LogSink l, GroupPtr s, Renderer& r)
      : owner(o), clock(c), log(orDropped(std::move(l))), stage(std::move(s)), renderer(r) {}

  App& owner;
  FrameClock& clock;
  LogSink log;
  GroupPtr stage;
  Renderer& renderer;
  bool holdsForPictures = false;
  GroupPtr group;
  std::shared_ptr<RectShape> blocker;
  std::map<std::string, Factory> factories;
  std::map<std::string, ScenePtr> scenes;
  std::string currentId, previousId;
  bool busy = false;
  std::deque<Request> queue;
  Transition tr;
  Subscription frame;
  /// The frame of this manager's latest step.
  int64_t steppedFrame = -1;

  void setUp() {
    if (group) return;
    group = std::make_shared<Group>();
    stage->insert(group);
    group->name = "scenes";
    // Far larger than any screen, so that a resized window stays covered.
    constexpr float kScreensCovered = 20;
    blocker = std::make_shared<RectShape>(kContentW * kScreensCovered, kContentH * kScreensCovered);
    blocker->x = kContentW / 2.f;
    blocker->y = kContentH / 2.f;
    group->insert(blocker);
    blocker->name = "sceneTouchBlocker";
    blocker->isVisible = false;
    blocker->addTouchListener([](TouchEvent&) { return true; });
    std::weak_ptr<Core> weak = weak_from_this();
    frame = clock.onFrame([weak] {
      if (auto c = weak.lock()) c->advanceTransition();
    });
  }

  ScenePtr sceneOf(const std::string& id) const {
    auto it = scenes.find(id);
    return it == scenes.end() ? nullptr : it->second;
  }

  /// Runs one handler; the scene stays alive through it even if it drops itself.
  template <class Fn>
  void call(const ScenePtr& s, const char* what, Fn&& fn) {
    if (!s || s->dropped_) return;
    ScenePtr hold = s;  // NOLINT(performance-unnecessary-copy-initialization): the handler may drop `s`
    try {
      fn(*hold);
    } catch (const std::exception& e) {
      log("SceneManager: " + hold->id_ + " " + what + " failed: " + e.what());
    }
  }

  void request(Request r) {
    if (busy) {
      queue.push_back(std::move(r));
      return;
    }
    carryOut(std::move(r));
    while (!busy && !queue.empty()) {
      Request next = std::move(queue.front());
      queue.pop_front();
      carryOut(std::move(next));
    }
  }

  void carryOut(Request r) {
    switch (r.kind) {
      case Request::Kind::Goto:
        change(r);
        break;
      case Request::Kind::RemoveHidden: {
        busy = true;
        std::vector<std::string> ids;
        for (const auto& [id, s] : scenes)
          if (id != currentId) ids.push_back(id);
        for (const auto& id : ids) drop(id);
        busy = false;
        break;
      }
      case Request::Kind::RemoveScene:
        if (r.id == currentId) {
          log("SceneManager: removeScene(\"" + r.id + "\") ignored: it is the current scene");
          break;
        }
        busy = true;
        drop(r.id);
        busy = false;
        break;
    }
  }

  void drop(const std::string& id) {
    ScenePtr s = sceneOf(id);
    if (!s) return;
    scenes.erase(id);
    call(s, "destroy", [](Scene& sc) { sc.destroy(); });
    s->dropped_ = true;
    s->view_->removeSelf();
  }

  void change(const Request& r) {
    if (r.id == currentId && sceneOf(r.id)) return;
    auto f = factories.find(r.id);
    if (f == factories.end()) return;  // logged when asked
    const auto effect = effectFromName(r.effect);
    if (!effect) log("SceneManager: unknown effect \"" + r.effect + "\" going to " + r.id + "; no effect");

    ScenePtr to = sceneOf(r.id);
    const bool build = !to;
    if (build) {
      to = f->second(owner);
      if (!to) {
        log("SceneManager: the factory of \"" + r.id + "\" made no scene; staying on \"" + currentId + "\"");
        return;
      }
    }
    busy = true;
    ScenePtr from = sceneOf(currentId);
    call(from, "hide", [](Scene& s) { s.hide(ScenePhase::Will); });

    previousId = from ? currentId : std::string();
    currentId = r.id;
    if (build) {
      to->id_ = r.id;
      to->app_ = &owner;
      to->view_ = std::make_shared<Group>();
      group->insert(to->view_);
      to->view_->name = r.id;
      scenes[r.id] = to;
      call(to, "create", [&](Scene& s) { s.create(r.params); });
    }
    to->view_->toFront();
    blocker->toFront();
    to->view_->isVisible = true;
    resetView(*to->view_);

    tr = Transition{true, from, to, effect.value_or(Effect::None), clock.nowMs(), r.timeMs, r.params};
    if (tr.effect == Effect::None || tr.timeMs <= 0) tr.effect = Effect::None;
    tr.holding = holdsForPictures && tr.effect != Effect::None;
    tr.heldSinceMs = tr.startMs;
    tr.begunAfterStep = steppedFrame == clock.frame();
    // Held, B is not drawn at all: as the effect begins it may reach onto the screen already
    // (its pictures' bleed), where a frame would wait for them.
    to->view_->isVisible = !tr.holding;
    applyEffect(0);
    call(to, "show", [&](Scene& s) { s.show(ScenePhase::Will, r.params); });

    if (tr.effect == Effect::None) {
      finishTransition();
    } else {
      blocker->isHitTestable = true;
    }
  }

  void applyEffect(double p) {
    const Rect screen = renderer.viewport().screenInContent();
    const float w = screen.width(), h = screen.height();
    DisplayObject* in = tr.to && tr.to->view_ ? tr.to->view_.get() : nullptr;
    DisplayObject* out = tr.from && tr.from->view_ ? tr.from->view_.get() : nullptr;
    const auto e = static_cast<float>(ease(Easing::OutQuad, p));
    const auto lin = static_cast<float>(p);
    auto slide = [&](float dx, float dy) {
      // `in` comes from (dx, dy) to 0; `out` leaves from 0 to (-dx, -dy).
      if (in) in->x = dx * (1 - e), in->y = dy * (1 - e);
      if (out) out->x = -dx * e, out->y = -dy * e;
    };
    switch (tr.effect) {
      case Effect::None:
        break;
      case Effect::SlideLeft:
        slide(w, 0);
        break;
      case Effect::SlideRight:
        slide(-w, 0);
        break;
      case Effect::SlideUp:
        slide(0, h);
        break;
      case Effect::SlideDown:
        slide(0, -h);
        break;
      case Effect::Fade:
        if (out) out->alpha = std::max(0.f, 1 - 2 * lin);
        if (in) in->alpha = std::max(0.f, 2 * lin - 1);
        break;
      case Effect::CrossFade:
        if (out) out->alpha = 1 - lin;
        if (in) in->alpha = lin;
        break;
    }
  }

  /// Frames of the effect asked about beside its first moving one, evenly across it to its
  /// end, where the scene it goes to lies at rest.
  static constexpr int kFramesAcross = 4;

  /// Whether a frame drawn with the effect at `firstFrame`, or at any of the kFramesAcross
  /// after it, would wait for a picture still on its way; the scenes are left as they lay.
  bool framesWait(double firstFrame) {
    if (!stage->isVisible || stage->alpha <= 0) return false;
    RenderContext rc(renderer);
    auto waitsAt = [&](double p) {
      applyEffect(p);
      return stage->waitsForPictures(rc, stage->localTransform(), stage->alpha);
    };
    DisplayObject* in = tr.to && tr.to->view_ ? tr.to->view_.get() : nullptr;
    const bool shown = in && in->isVisible;
    if (in) in->isVisible = true;
    bool waits = waitsAt(firstFrame);
    for (int i = 1; i <= kFramesAcross && !waits; ++i) waits = waitsAt(double(i) / kFramesAcross);
    if (in) in->isVisible = shown;
    applyEffect(0);
    return waits;
  }

  /// While the effect holds: whether it holds on in this step, its start then moved to now. It
  /// does while a frame of the effect would wait for pictures (framesWait), and it has not
  /// held too long.
  bool holdsOn(int64_t elapsed) {
    if (!tr.holding) return false;
    const int64_t now = clock.nowMs();
    if (now - tr.heldSinceMs <= kMostHoldMs && framesWait(std::min(1.0, double(elapsed) / double(tr.timeMs)))) {
      tr.startMs = now;
      return true;
    }
    tr.holding = false;
    if (tr.to && tr.to->view_) tr.to->view_->isVisible = true;
    return false;
  }

  void advanceTransition() {
    steppedFrame = clock.frame();
    if (!tr.active || tr.effect == Effect::None) return;
    const int64_t elapsed = clock.nowMs() - tr.startMs;
    // The step of the change itself shows it as it began, whatever the pictures.
    if (elapsed <= 0) return;
    // A held change waits until what reacts to a change in its frame listeners (a picture
    // asked for again) has seen this one.
    if (tr.holding && std::exchange(tr.begunAfterStep, false)) {
      tr.startMs = clock.nowMs();
      return;
    }
    if (holdsOn(elapsed)) return;
    if (elapsed >= tr.timeMs) {
      finishTransition();
      while (!busy && !queue.empty()) {
        Request next = std::move(queue.front());
        queue.pop_front();
        carryOut(std::move(next));
      }
      return;
    }
    applyEffect(double(elapsed) / double(tr.timeMs));
  }

  void finishTransition() {
    Transition t = std::move(tr);
    tr = Transition{};
    blocker->isHitTestable = false;
    if (t.to && t.to->view_) resetView(*t.to->view_);
    if (t.from && t.from->view_) {
      t.from->view_->isVisible = false;
      resetView(*t.from->view_);
    }
    call(t.from, "hide", [](Scene& s) { s.hide(ScenePhase::Did); });
    call(t.to, "show", [&](Scene& s) { s.show(ScenePhase::Did, t.params); });
    busy = false;
  }
};

SceneManager::SceneManager(App& owner, FrameClock& clock, LogSink log, GroupPtr stage, Renderer& renderer)
    : core_(std::make_shared<Core>(owner, clock, std::move(log), std::move(stage), renderer)) {}

SceneManager::~SceneManager() {
  // The App is going: scenes are freed without their handlers, which may reach other
  // modules' state that is already gone.
  core_->frame.reset();
  for (auto& [id, s] : core_->scenes) s->dropped_ = true;
  if (core_->group) core_->group->removeSelf();
}

void SceneManager::registerScene(const std::string& id, Factory make) {
  PF_ASSERT(make);
  core_->setUp();
  core_->factories[id] = std::move(make);
}

bool SceneManager::isRegistered(const std::string& id) const { return core_->factories.count(id) > 0; }

void SceneManager::gotoScene(const std::string& id, const std::string& effect, int timeMs, nlohmann::json params) {
  core_->setUp();
  if (!isRegistered(id)) {
    core_->log("SceneManager: no scene \"" + id + "\" is registered; staying on \"" + core_->currentId + "\"");
    return;
  }
  if (params.is_null()) params = nlohmann::json::object();
  core_->request({Core::Request::Kind::Goto, id, effect, timeMs, std::move(params)});
}

void SceneManager::removeHidden() { core_->request({Core::Request::Kind::RemoveHidden, {}, {}, 0, {}}); }

void SceneManager::removeScene(const std::string& id) {
  core_->request({Core::Request::Kind::RemoveScene, id, {}, 0, {}});
}

std::string SceneManager::currentSceneId() const { return core_->currentId; }
std::string SceneManager::previousSceneId() const { return core_->previousId; }
ScenePtr SceneManager::current() const { return core_->sceneOf(core_->currentId); }
ScenePtr SceneManager::find(const std::string& id) const { return core_->sceneOf(id); }

std::vector<std::string> SceneManager::builtScenes() const {
  std::vector<std::string> ids;
  for (const auto& [id, s] : core_->scenes) ids.push_back(id);
  return ids;
}

bool SceneManager::changing() const { return core_->busy; }
void SceneManager::holdForPictures(bool on) { core_->holdsForPictures = on; }
bool SceneManager::holding() const { return core_->tr.active && core_->tr.holding; }
const GroupPtr& SceneManager::group() const {
  core_->setUp();
  return core_->group;
}

}  // namespace pf
