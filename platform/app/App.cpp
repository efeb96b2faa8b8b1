#include "platform/app/App.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <stdexcept>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/base/Assert.h"
#include "platform/render/LargePages.h"
#include "platform/render/Renderer.h"
#include "platform/text/TextEngine.h"

namespace pf {

namespace {
constexpr size_t kMaxLogLines = 20000;
constexpr Uint32 kSubsystems = SDL_INIT_TIMER | SDL_INIT_EVENTS;

// Pictures are blocks of megabytes, decoded on worker threads and freed on the game thread.
// glibc raises its mmap threshold to the largest block freed so far, after which such blocks
// come from the heap arenas, whose pages stay with the process once the pictures are gone
// (a tour of every scene grew some 60 MB that way). A fixed threshold turns that off: every
// large block has its own mapping, given back when it is freed.
void giveLargeBlocksBack() {
#if defined(__GLIBC__)
  constexpr int kLargeBlock = 128 * 1024;
  mallopt(M_MMAP_THRESHOLD, kLargeBlock);
#endif
}
}  // namespace

App::SdlSession::SdlSession(bool headlessRun) : headless(headlessRun) {
  giveLargeBlocksBack();
  // Before SDL's first block: later, once it holds blocks, it keeps its own functions.
  useLargePagesForSdl();
  if (SDL_InitSubSystem(kSubsystems) != 0)
    throw std::runtime_error(std::string("SDL could not start: ") + SDL_GetError());
  if (TTF_Init() != 0) {
    const std::string why = TTF_GetError();
    SDL_QuitSubSystem(kSubsystems);
    throw std::runtime_error("SDL_ttf could not start: " + why);
  }
  IMG_Init(IMG_INIT_PNG);
}

App::SdlSession::~SdlSession() {
  TTF_Quit();
  SDL_QuitSubSystem(kSubsystems);
}

App::VideoSession::VideoSession(bool headless) {
  if (headless) return;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error(std::string("SDL could not open the display: ") + SDL_GetError());
  started = true;
}

App::VideoSession::~VideoSession() {
  if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

namespace {

std::unique_ptr<Renderer> makeRenderer(const AppOptions& o) {
  std::unique_ptr<Renderer> r;
  if (o.headless) {
    r = Renderer::headless(o.windowW > 0 ? o.windowW : kContentW, o.windowH > 0 ? o.windowH : kContentH);
  } else {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    r = Renderer::window(o.title, o.windowW, o.windowH);
  }
  if (!r) throw std::runtime_error(std::string("no renderer: ") + SDL_GetError());
  return r;
}

GroupPtr makeStage() {
  auto stage = std::make_shared<Group>();
  stage->name = "stage";
  return stage;
}

// Listed here, decoded by the workers while the display opens and the renderer is made. A
// list that cannot be had only means that the first screen decodes its pictures itself.
std::unique_ptr<EarlyPictures> startEarlyPictures(const AppOptions& o, const Resources& res) {
  auto early = std::make_unique<EarlyPictures>();
  if (!o.firstPictures) return early;
  std::vector<std::string> paths;
  try {
    paths = o.firstPictures(res);
  } catch (const std::exception&) {
    return early;
  }
  for (std::string& path : paths) {
    auto file = res.resolve(path);
    if (!file) continue;
    std::string name = file->string();
    const auto size = pngSize(name);
    if (!size) continue;
    if (!early->decoder) early->decoder = std::make_unique<ImageDecoder>(Renderer::kDecoderThreads);
    auto job = early->decoder->submit(name, size_t{4} * size_t(size->first) * size_t(size->second));
    early->pictures.push_back({std::move(path), std::move(name), size->first, size->second, std::move(job)});
  }
  return early;
}

DeviceOptions deviceOptions(const AppOptions& o) { return {o.locale, o.platform, o.safeArea, !o.headless}; }

}  // namespace

App::App(AppOptions opts)
    : opts_(std::move(opts)),
      sdl_(opts_.headless),
      resources_(opts_.resourceDir),
      early_(startEarlyPictures(opts_, resources_)),
      video_(opts_.headless),
      tweens_(clock_, logSink()),
      timers_(clock_),
      renderer_(makeRenderer(opts_)),
      text_(resources_, logSink()),
      stage_(makeStage()),
      input_(stage_),
      random_(opts_.seed, logSink()),
      store_(opts_.documentsDir, logSink()),
      audio_(opts_.audio, resources_, clock_, logSink()),
      device_(deviceOptions(opts_), logSink(), stage_, input_, text_, *renderer_),
      physics_(clock_, logSink()),
      scenes_(*this, clock_, logSink(), stage_, *renderer_) {
  renderer_->adoptDecoding(std::move(*early_));
  early_.reset();
  // Where frames are drawn as they come, a change of scene holds its effect a few frames
  // rather than have a frame wait for the pictures it shows.
  scenes_.holdForPictures(drawsEveryFrame());
}

App::~App() {
  destroyStates();
  // Nothing pending may run while the services go: no tween, timer, frame listener or task.
  tweens_.cancelAll();
  timers_.clear();
  clock_.clear();
  stage_->removeSelf();
}  // then the services, in reverse order of their list in App.h

void App::destroyStates() {
  // Newest first; a destructor that makes a state again adds it to the end, so it goes too.
  while (!states_.empty()) {
    std::unique_ptr<StateBase> last = std::move(states_.back());
    states_.pop_back();
    std::erase_if(stateIndex_, [&](const auto& entry) { return entry.second == last.get(); });
    last.reset();
  }
}

void App::step() {
  const uint64_t uploadsUntil = Renderer::deadlineIn(Renderer::kDecodedMsPerFrame);
  clock_.tick();
  const bool drawn = std::exchange(drawnSinceStep_, false);
  if (drawn) {
    frameShown_ = true;
    for (auto& fn : std::exchange(afterFirstFrame_, {})) fn();
  }
  renderer_->trimCache();
  clock_.runPosted();
  store_.deliver();
  input_.step();
  timers_.step();
  tweens_.step();
  clock_.runFrameListeners();
  // Pictures decoded meanwhile become textures between a shown frame and the next, so that a
  // frame never waits for pictures it does not draw (the first one above all), in what the
  // step's own work left of the frame's upload time: a long step starts no new upload.
  if (drawn) renderer_->finishDecoded(uploadsUntil);
}

void App::afterFirstFrame(std::function<void()> fn) {
  if (!drawsEveryFrame() || frameShown_)
    fn();
  else
    afterFirstFrame_.push_back(std::move(fn));
}

void App::advance(int ms) {
  PF_ASSERT(ms >= 0);
  const int64_t target = nowMs() + ms;
  // Each step sees the outcome of every save made before it, however fast the disk is, so
  // what a test drives happens alike in every run.
  while (nowMs() < target) {
    store_.waitForWrites();
    step();
  }
  store_.waitForWrites();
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
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_TERMINATING:
        // A phone may end a game in the background without a word: its saves reach the disk first.
        store_.waitForWrites();
        break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) renderer_->updateViewport();
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
        {
          const Vec2 p = toContent(float(ev.button.x), float(ev.button.y));
          input_.queueTouch(ev.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended, 0, p.x, p.y);
        }
        break;
      case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID || !(ev.motion.state & SDL_BUTTON_LMASK)) break;
        {
          const Vec2 p = toContent(float(ev.motion.x), float(ev.motion.y));
          input_.queueTouch(TouchPhase::Moved, 0, p.x, p.y);
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        const Vec2 p = toContent(ev.tfinger.x * float(winW), ev.tfinger.y * float(winH));
        const TouchPhase ph = ev.type == SDL_FINGERDOWN ? TouchPhase::Began
                              : ev.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
        input_.queueTouch(ph, 1000 + static_cast<int64_t>(ev.tfinger.fingerId), p.x, p.y);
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
        input_.queueKey(k);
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
  t->engine = &text_;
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

void App::drawStage(RenderContext& rc) {
  // Whether what is drawn covers the whole output, known before drawing: a picture still being
  // decoded does not count (the cover must not wait for it).
  bool covered = false;
  if (renderer_->skipsHidden() && stage_->isVisible && stage_->alpha > 0) {
    OutputCover cover = rc.newCover();
    cover.leaveOutPending();
    stage_->addCover(rc, stage_->localTransform(), stage_->alpha, cover);
    covered = cover.complete();
  }
  renderer_->beginFrame(background, covered);
  if (stage_->isVisible && stage_->alpha > 0) stage_->draw(rc, stage_->localTransform(), stage_->alpha);
}

bool App::screenshot(const std::filesystem::path& png) {
  // The shot shows what a window shows: linear filtering, whatever that one frame costs.
  const bool linear = renderer_->linearFiltering();
  renderer_->setLinearFiltering(true);
  RenderContext rc(*renderer_);
  drawStage(rc);
  // Read the pixels before presenting: a presented back buffer is undefined.
  const bool ok = renderer_->savePng(png);
  renderer_->endFrame(rc);
  renderer_->setLinearFiltering(linear);
  return ok;
}

void App::draw() { drawFrame(nullptr); }

void App::draw(std::vector<IssuedCopy>& issued) { drawFrame(&issued); }

void App::drawFrame(std::vector<IssuedCopy>* issued) {
  RenderContext rc(*renderer_);
  rc.issued = issued;
  drawStage(rc);
  renderer_->endFrame(rc);
  text_.endFrame();
  drawnSinceStep_ = true;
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
