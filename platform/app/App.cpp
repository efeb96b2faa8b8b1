#include "platform/app/App.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <stdexcept>

#include "platform/render/Renderer.h"
#include "platform/text/TextEngine.h"

namespace pf {

namespace {
constexpr size_t kMaxLogLines = 20000;
constexpr Uint32 kSubsystemsHeadless = SDL_INIT_TIMER | SDL_INIT_EVENTS;
constexpr Uint32 kSubsystemsWindow = kSubsystemsHeadless | SDL_INIT_VIDEO;
}  // namespace

App::App(AppOptions opts)
    : opts_(std::move(opts)),
      resources_(opts_.resourceDir),
      tweens_(&nowMs_),
      timers_(&nowMs_),
      frameListeners_(std::make_shared<std::vector<std::shared_ptr<FrameListener>>>()) {
  if (SDL_InitSubSystem(opts_.headless ? kSubsystemsHeadless : kSubsystemsWindow) != 0)
    throw std::runtime_error(std::string("SDL could not start: ") + SDL_GetError());
  if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf could not start: ") + TTF_GetError());
  IMG_Init(IMG_INIT_PNG);

  stage_ = std::make_shared<Group>();
  stage_->name = "stage";
  input_ = std::make_unique<Input>(stage_);
  text_ = std::make_unique<TextEngine>(resources_, [this](const std::string& line) { log(line); });
  if (opts_.headless) {
    renderer_ = Renderer::headless(opts_.windowW > 0 ? opts_.windowW : kContentW,
                                   opts_.windowH > 0 ? opts_.windowH : kContentH);
  } else {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    renderer_ = Renderer::window(opts_.title, opts_.windowW, opts_.windowH);
  }
  if (!renderer_) throw std::runtime_error(std::string("no renderer: ") + SDL_GetError());
}

App::~App() {
  // Module state first (newest first): it holds display objects, sounds and callbacks.
  for (auto it = stateOrder_.rbegin(); it != stateOrder_.rend(); ++it) {
    auto s = states_.find(*it);
    if (s != states_.end()) s->second.del(s->second.ptr);
    states_.erase(*it);
  }
  tweens_.cancelAll();
  tweens_.step();
  timers_ = Timers(&nowMs_);
  frameListeners_->clear();
  posted_.clear();
  stage_->removeSelf();
  input_.reset();
  text_.reset();
  renderer_.reset();
  TTF_Quit();
  SDL_QuitSubSystem(opts_.headless ? kSubsystemsHeadless : kSubsystemsWindow);
}

Subscription App::onFrame(std::function<void()> fn) {
  auto entry = std::make_shared<FrameListener>(FrameListener{std::move(fn), true});
  frameListeners_->push_back(entry);
  std::weak_ptr<FrameListener> weak = entry;
  return Subscription([weak] {
    if (auto e = weak.lock()) e->alive = false;
  });
}

void App::post(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(postMutex_);
  posted_.push_back(std::move(fn));
}

void App::runFrameListeners() {
  auto& list = *frameListeners_;
  // Listeners added while dispatching start in the next step; removed ones are skipped at once.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    std::shared_ptr<FrameListener> entry = list[i];  // the vector may grow while it runs
    if (entry->alive) entry->fn();
  }
  std::erase_if(list, [](const std::shared_ptr<FrameListener>& f) { return !f->alive; });
}

void App::step() {
  ++frame_;
  nowMs_ = frame_ * 1000 / 60;
  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard<std::mutex> lock(postMutex_);
    tasks.swap(posted_);
  }
  for (auto& t : tasks) t();
  input_->step();
  timers_.step();
  tweens_.step();
  runFrameListeners();
}

void App::advance(int ms) {
  const int64_t target = nowMs_ + ms;
  while (nowMs_ < target) step();
}

void App::pumpEvents() {
  SDL_Event ev;
  int winW = 1, winH = 1;
  if (renderer_->sdlWindow()) SDL_GetWindowSize(renderer_->sdlWindow(), &winW, &winH);
  const Viewport& vp = renderer_->viewport();
  // Window coordinates to content units (the output may have more pixels than the window).
  auto toContent = [&](float wx, float wy) {
    const float ox = wx * float(vp.outW) / float(std::max(1, winW));
    const float oy = wy * float(vp.outH) / float(std::max(1, winH));
    return Vec2{(ox - vp.offsetX) / vp.scale, (oy - vp.offsetY) / vp.scale};
  };
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) renderer_->updateViewport();
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
        {
          const Vec2 p = toContent(float(ev.button.x), float(ev.button.y));
          input_->queueTouch(ev.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended, 0, p.x, p.y);
        }
        break;
      case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID || !(ev.motion.state & SDL_BUTTON_LMASK)) break;
        {
          const Vec2 p = toContent(float(ev.motion.x), float(ev.motion.y));
          input_->queueTouch(TouchPhase::Moved, 0, p.x, p.y);
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        const Vec2 p = toContent(ev.tfinger.x * float(winW), ev.tfinger.y * float(winH));
        const TouchPhase ph = ev.type == SDL_FINGERDOWN ? TouchPhase::Began
                              : ev.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
        input_->queueTouch(ph, 1000 + static_cast<int64_t>(ev.tfinger.fingerId), p.x, p.y);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        KeyEvent k;
        k.down = ev.type == SDL_KEYDOWN;
        if (ev.key.keysym.sym == SDLK_AC_BACK) {
          k.keyName = "back";
        } else {
          std::string n = SDL_GetKeyName(ev.key.keysym.sym);
          for (auto& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
          k.keyName = n;
        }
        input_->queueKey(k);
        break;
      }
      default:
        break;
    }
  }
}

int App::run() {
  const double freq = double(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  double acc = 0;
  constexpr double kStepMs = 1000.0 / 60.0;
  while (!quit_) {
    pumpEvents();
    const Uint64 now = SDL_GetPerformanceCounter();
    acc += double(now - last) * 1000.0 / freq;
    last = now;
    int steps = 0;
    while (acc >= kStepMs && steps < kMaxCatchUpSteps) {
      step();
      acc -= kStepMs;
      ++steps;
    }
    if (steps == kMaxCatchUpSteps) acc = 0;  // after a stall, go on from now
    draw();
    // Without vsync (software fallback) do not spin.
    const double spent = double(SDL_GetPerformanceCounter() - now) * 1000.0 / freq;
    if (spent < kStepMs / 2) SDL_Delay(1);
  }
  return exitCode_;
}

Rect App::screenBounds() const { return renderer_->viewport().screenInContent(); }

GroupPtr App::newGroup(const GroupPtr& parent) {
  auto g = std::make_shared<Group>();
  if (parent) parent->insert(g);
  return g;
}

std::shared_ptr<Image> App::newImage(const GroupPtr& parent, const std::string& path, std::optional<float> w,
                                     std::optional<float> h) {
  auto img = std::make_shared<Image>();
  img->source.path = path;
  img->texture = renderer_->texture(resources_, path);
  if (!img->texture) log("image not found: " + path);
  const float tw = img->texture ? float(img->texture->width()) : 0.f;
  const float th = img->texture ? float(img->texture->height()) : 0.f;
  img->setWidth(w.value_or(tw));
  img->setHeight(h.value_or(th));
  if (parent) parent->insert(img);
  return img;
}

std::shared_ptr<Text> App::newText(const GroupPtr& parent, const std::string& text, float x, float y, float fontSize,
                                   float wrapWidth, TextAlign align, const std::string& font) {
  auto t = std::make_shared<Text>();
  t->engine = text_.get();
  t->fontPath = font;
  t->setText(text);
  t->setFontSize(fontSize);
  t->setWrapWidth(wrapWidth);
  t->setAlign(align);
  t->x = x;
  t->y = y;
  if (parent) parent->insert(t);
  return t;
}

std::shared_ptr<RectShape> App::newRect(const GroupPtr& parent, float x, float y, float w, float h) {
  auto r = std::make_shared<RectShape>(w, h);
  r->x = x;
  r->y = y;
  if (parent) parent->insert(r);
  return r;
}

std::shared_ptr<PathShape> App::newPolygon(const GroupPtr& parent, float x, float y, std::vector<Vec2> pts) {
  auto p = std::make_shared<PathShape>(DisplayObject::Kind::Polygon, std::move(pts));
  p->x = x;
  p->y = y;
  if (parent) parent->insert(p);
  return p;
}

void App::drawStage(RenderContext& rc) {
  renderer_->beginFrame(background);
  if (stage_->isVisible && stage_->alpha > 0) stage_->draw(rc, stage_->localTransform(), stage_->alpha);
}

bool App::screenshot(const std::filesystem::path& png) {
  RenderContext rc(*renderer_);
  drawStage(rc);
  // Read the pixels before presenting: a presented back buffer is undefined.
  const bool ok = renderer_->savePng(png);
  renderer_->endFrame(rc);
  return ok;
}

void App::draw() {
  RenderContext rc(*renderer_);
  drawStage(rc);
  renderer_->endFrame(rc);
}

void App::log(const std::string& line) {
  if (!quietLog) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
  }
  if (logLines_.size() >= kMaxLogLines) logLines_.erase(logLines_.begin(), logLines_.begin() + kMaxLogLines / 2);
  logLines_.push_back(line);
}

}  // namespace pf
