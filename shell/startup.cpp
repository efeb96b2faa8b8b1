#include "shell/startup.h"

#include <string>

#include "platform/render/Renderer.h"
#include "toolkit/resourceFiles.h"
#include "toolkit/screenBuild.h"
#include "toolkit/tiledJson.h"

namespace game::startup {

namespace {

const std::string kMapFile = res::mapFile("startupscreen");

// The splash's objects and where the map put them (the tweens' targets).
struct Splash {
  MapGroupPtr map;
  pf::DisplayPtr bg, nohst, kabst, bunst, nohc, kabc, bunc, noht, bunt, kabt, mirepon, mirelt, zilogo;
  float nohcX = 0, kabcX = 0, buncX = 0, nohtX = 0, buntX = 0, kabtX = 0;
  float mireponY = 0, mireltY = 0;
  Phase phase = Phase::Waiting;
};

struct SplashState {
  bool started = false;
  std::shared_ptr<Splash> splash;
};

using Weak = std::weak_ptr<Splash>;

void slide(pf::App& app, const pf::DisplayPtr& target, const char* field, float to, int ms,
           std::function<void()> then = {}) {
  pf::TweenParams p;
  p.to = {{field, to}};
  p.timeMs = ms;
  p.tag = kTweenTag;
  p.onComplete = std::move(then);
  app.tweens().to(target, std::move(p));
}

// The fade's first frame draws all that lies beneath the splash for the first time: the texts'
// rasters are made now, in a step whose frame the splash still covers.
void prepareBeneath(pf::App& app, const pf::DisplayObject& splash) {
  pf::RenderContext rc(app.renderer());
  const pf::Group& stage = *app.stage();
  const pf::Affine base = stage.childrenTransform();
  for (const auto& c : stage.children())
    if (c.get() != &splash && c->isVisible && c->alpha > 0) c->prepare(rc, base * c->localTransform());
}

void fade(pf::App& app, const Weak& weak) {
  auto s = weak.lock();
  if (!s || s->phase == Phase::Fading || s->phase == Phase::Gone) return;
  s->phase = Phase::Fading;
  prepareBeneath(app, *s->map);
  pf::TweenParams p;
  p.to = {{"alpha", 0}};
  p.timeMs = kFadeMs;
  p.tag = kTweenTag;
  p.onComplete = [&app, weak] {
    auto sp = weak.lock();
    if (!sp) return;
    app.tweens().cancel(kTweenTag);
    sp->phase = Phase::Gone;
    sp->map->removeSelf();
    app.state<SplashState>().splash.reset();
  };
  app.tweens().to(s->map, std::move(p));
}

// The timeline: each step begins when a tween of the step before it ends.
void playBunraku(pf::App& app, const Weak& weak) {
  auto s = weak.lock();
  if (!s) return;
  slide(app, s->zilogo, "alpha", 1, 300);
  slide(app, s->bunc, "x", s->bunst->x, 1000, [&app, weak] {
    auto sp = weak.lock();
    if (!sp) return;
    // The pause before the fade is a tween of nothing, so cancelling the tag ends it too.
    pf::TweenParams pause;
    pause.timeMs = 1000;
    pause.tag = kTweenTag;
    pause.onComplete = [&app, weak] { fade(app, weak); };
    app.tweens().to(sp->map, std::move(pause));
  });
}

void playArts(pf::App& app, const Weak& weak) {
  auto s = weak.lock();
  if (!s) return;
  slide(app, s->nohc, "x", s->nohcX, 1000);
  slide(app, s->noht, "x", s->nohtX, 1000, [&app, weak] {
    auto k = weak.lock();
    if (!k) return;
    slide(app, k->kabc, "x", k->kabcX, 1000);
    slide(app, k->nohc, "x", k->nohst->x, 800);
    slide(app, k->bunt, "x", k->buntX, 1000, [&app, weak] {
      auto b = weak.lock();
      if (!b) return;
      slide(app, b->bunc, "x", b->buncX, 1000);
      slide(app, b->kabc, "x", b->kabst->x, 800);
      slide(app, b->kabt, "x", b->kabtX, 1000, [&app, weak] { playBunraku(app, weak); });
    });
  });
}

void play(pf::App& app, const Weak& weak) {
  auto s = weak.lock();
  if (!s || s->phase != Phase::Waiting) return;
  s->phase = Phase::Playing;
  slide(app, s->mirelt, "y", s->mireltY, 1000);
  slide(app, s->mirepon, "y", s->mireponY, 1000, [&app, weak] {
    auto sp = weak.lock();
    if (!sp) return;
    slide(app, sp->mirepon, "y", 3000, 1200, [&app, weak] { playArts(app, weak); });
  });
}

void build(pf::App& app, SplashState& st) {
  auto s = std::make_shared<Splash>();
  s->map = requireMap(app, kMapFile);
  const MapGroup& m = *s->map;
  struct Named {
    const char* name;
    pf::DisplayPtr Splash::*slot;
  };
  static constexpr Named kObjects[] = {
      {"bg", &Splash::bg},         {"nohst", &Splash::nohst},     {"kabst", &Splash::kabst},
      {"bunst", &Splash::bunst},   {"nohc", &Splash::nohc},       {"kabc", &Splash::kabc},
      {"bunc", &Splash::bunc},     {"noht", &Splash::noht},       {"bunt", &Splash::bunt},
      {"kabt", &Splash::kabt},     {"mirepon", &Splash::mirepon}, {"mirelt", &Splash::mirelt},
      {"zilogo", &Splash::zilogo},
  };
  for (const Named& n : kObjects) (*s).*n.slot = requireObject(m, n.name)->displayPtr();

  s->nohcX = s->nohc->x;
  s->kabcX = s->kabc->x;
  s->buncX = s->bunc->x;
  s->nohtX = s->noht->x;
  s->buntX = s->bunt->x;
  s->kabtX = s->kabt->x;
  s->mireponY = s->mirepon->y;
  s->mireltY = s->mirelt->y;

  s->nohc->x = s->nohst->x;
  s->kabc->x = s->kabst->x;
  s->bunc->x = s->bunst->x;
  // Each title comes out with the figure that slides beside it, not with its own art's.
  s->noht->x = s->nohst->x;
  s->bunt->x = s->kabst->x;
  s->kabt->x = s->bunst->x;
  s->mirepon->y = -300;
  s->mirelt->y = -300;
  s->zilogo->alpha = 0;

  Weak weak = s;
  // While it is shown the splash covers the screen, its bleed too, and nothing beneath it
  // hears a touch; a tap on the picture ends it once the title animation has begun.
  auto cover = app.newRect(s->map, pf::App::kContentW / 2.f, pf::App::kContentH / 2.f, 4000, 4000);
  cover->alpha = 0;
  cover->isHitTestable = true;
  cover->toBack();
  cover->addTouchListener([weak](pf::TouchEvent&) { return !weak.expired(); });
  s->bg->addTouchListener([&app, weak](pf::TouchEvent& e) {
    auto sp = weak.lock();
    if (!sp || sp->phase == Phase::Gone) return false;
    if (sp->phase != Phase::Waiting && e.phase == pf::TouchPhase::Ended) fade(app, weak);
    return true;
  });

  app.stage()->insert(s->map);
  st.splash = s;
  app.timer().performWithDelay(kWaitMs, [&app, weak] { play(app, weak); });
}

}  // namespace

bool start(pf::App& app) {
  auto& st = app.state<SplashState>();
  if (st.started) return false;
  st.started = true;
  return buildScreen(app, "the splash", [&] { build(app, st); });
}

std::vector<std::string> pictures(const pf::Resources& res) {
  const auto text = res.readText(kMapFile);
  if (!text) return {};
  const auto map = nlohmann::json::parse(*text, nullptr, false);
  return tiled::pictures(map, kMapFile);
}

Phase phase(pf::App& app) {
  auto* st = app.findState<SplashState>();
  return st && st->splash ? st->splash->phase : Phase::Gone;
}

pf::GroupPtr view(pf::App& app) {
  auto* st = app.findState<SplashState>();
  return st && st->splash ? st->splash->map : nullptr;
}

}  // namespace game::startup
