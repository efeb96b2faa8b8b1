#pragma once
// One App per run: it owns every platform service and, through state<T>(), every module's
// state, so nothing in the program is static and mutable and every test starts clean.
//
// The services are the members listed at the end of this class, made in that order when the
// App is made and destroyed in the reverse order when it goes; each takes only the services
// above it that it uses. Module state (state<T>()) goes before them all, newest first.
//
// Time: the game runs in fixed steps of 1/60 s. Game time is frames × 1000 / 60 ms, from an
// integer frame count (the FrameClock). Each step runs, in this order:
//   - posted tasks (e.g. sound completions from the audio thread), the outcomes of the saves
//     the store's writer has done (Store::deliver), then input (touches, keys)
//   - due timers
//   - tweens
//   - per-frame listeners (character objects advance by exactly 1/60 s)
//   - after a drawn frame, textures made of pictures decoded meanwhile, in what the step left
//     of the frame's upload time (Renderer::finishDecoded)
//   - draw (only with a window; headless runs draw on request: screenshot())
// run() is the real loop: it accumulates wall time, runs the steps that are due (at most
// kMaxCatchUpSteps, so a stall does not fast-forward the game) and presents with vsync.
// advance(ms) runs the same steps without a window or a clock, and waits before each step
// (and at its end) for the saves accepted so far, so that a test sees the same in every run.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/base/Log.h"
#include "platform/clock/FrameClock.h"
#include "platform/device/Device.h"
#include "platform/display/DisplayObject.h"
#include "platform/geom/Content.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/random/Random.h"
#include "platform/resource/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Store.h"
#include "platform/text/TextEngine.h"
#include "platform/timer/Timer.h"
#include "platform/tween/Tween.h"

namespace pf {

class Renderer;
class RenderContext;
struct EarlyPictures;
struct IssuedCopy;

struct AppOptions {
  bool headless = true;
  /// Headless, plays frames as a window does: afterFirstFrame waits for a drawn frame (draw())
  /// and what the game spreads over a window's frames is spread (benchmarks, and the tests of
  /// that spreading). Without a window the caller draws each frame.
  bool drawsEveryFrame = false;
  std::filesystem::path resourceDir;   ///< Where maps, GFX/, SFX/ and the font are.
  std::filesystem::path documentsDir;  ///< Save files; empty: the user's data folder.
  std::string locale;                  ///< Preferred locale ("ja", "en_US"); empty: ask SDL.
  std::string platform;                ///< "Android", "Linux", ...; empty: ask SDL.
  std::optional<SafeArea> safeArea;    ///< Empty: the platform's (zero on desktop).
  std::optional<uint64_t> seed;        ///< Random seed; empty: from the clock.
  int windowW = 0, windowH = 0;        ///< Window size; 0: fit the display.
  std::string title = "Stage Arts";
  bool audio = true;  ///< False: recording audio backend (tests).
  /// The resource paths of the pictures the first frame draws, listed when the App starts:
  /// they are decoded on worker threads while the window and its renderer are made.
  std::function<std::vector<std::string>(const Resources&)> firstPictures;
};

class App {
 public:
  static constexpr int kContentW = pf::kContentW;
  static constexpr int kContentH = pf::kContentH;
  static constexpr int kMaxCatchUpSteps = 4;

  explicit App(AppOptions opts);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  const AppOptions& options() const { return opts_; }

  // --- Time ---
  int64_t frame() const { return clock_.frame(); }
  /// Game time in ms: frame × 1000 / 60.
  int64_t nowMs() const { return clock_.nowMs(); }
  /// Runs one step (see the file comment).
  void step();
  /// Runs steps until game time has moved on by at least `ms` (0 or more), each after the
  /// saves accepted before it are done.
  void advance(int ms);
  /// Runs `fn` once the first frame is shown: at the start of the step after it with a
  /// window (or drawsEveryFrame), at once headless (where frames are drawn only on request). What the first frame
  /// does not need waits there, so that the window shows something as early as it can.
  void afterFirstFrame(std::function<void()> fn);
  /// Whether frames are drawn as they come (a window, or AppOptions::drawsEveryFrame), so that
  /// work too long for one frame is worth spreading over several; headless runs, whose frames
  /// are drawn only on request, do it at once.
  bool drawsEveryFrame() const { return !opts_.headless || opts_.drawsEveryFrame; }
  /// The real main loop until the window closes or quit(); returns the exit code.
  int run();
  /// Ends run() after the current step; run() then returns `exitCode` (non-zero: the game
  /// could not go on).
  void quit(int exitCode) {
    quit_ = true;
    exitCode_ = exitCode;
  }

  /// Per-frame listeners run after the tweens of a step, in the order added; the subscription
  /// removes it.
  [[nodiscard]] Subscription onFrame(std::function<void()> fn) { return clock_.onFrame(std::move(fn)); }
  /// Runs `fn` at the start of the next step. Safe to call from any thread.
  void post(std::function<void()> fn) { clock_.post(std::move(fn)); }

  // --- Services (see the members below) ---
  const Resources& resources() const { return resources_; }
  Tweens& tweens() { return tweens_; }
  Timers& timer() { return timers_; }
  Renderer& renderer() { return *renderer_; }
  TextEngine& text() { return text_; }
  Input& input() { return input_; }
  Random& random() { return random_; }
  Store& store() { return store_; }
  Audio& audio() { return audio_; }
  Device& device() { return device_; }
  Physics& physics() { return physics_; }
  /// The one way to the scene manager.
  SceneManager& scenes() { return scenes_; }

  // --- Display ---
  /// The stage: the root of everything drawn. Groups inserted later draw on top.
  const GroupPtr& stage() const { return stage_; }
  Color background{0, 0, 0, 1};
  /// The visible screen's edges in content units.
  Rect screenBounds() const;

  GroupPtr newGroup(const GroupPtr& parent = nullptr);
  /// An image from a resource file, at its own size (or w x h when given).
  std::shared_ptr<Image> newImage(const GroupPtr& parent, const std::string& path, std::optional<float> w = {},
                                  std::optional<float> h = {});
  std::shared_ptr<Text> newText(const GroupPtr& parent, const std::string& text, float x, float y, float fontSize,
                                float wrapWidth = 0, TextAlign align = TextAlign::Left,
                                const std::string& font = "NotoSans-Bold.ttf");
  std::shared_ptr<RectShape> newRect(const GroupPtr& parent, float x, float y, float w, float h);

  /// Draws the current tree to a PNG with the software renderer, filtered as a window filters
  /// (linearly), so the picture shows what a player sees.
  bool screenshot(const std::filesystem::path& png);
  /// Draws one frame now (benchmarks; the real loop does it itself).
  void draw();
  /// draw(), appending every picture copy it issues to SDL to `issued` (benchmarks).
  void draw(std::vector<IssuedCopy>& issued);

  // --- Log ---
  /// Console output of the game ("progress is logged with plain prints"); kept for tests.
  /// Every service writes its lines here (through logSink()).
  void log(const std::string& line);
  /// A sink that writes to log(), for the services.
  LogSink logSink() {
    return [this](const std::string& line) { log(line); };
  }
  const std::vector<std::string>& logLines() const { return logLines_; }
  bool quietLog = false;  ///< Keep lines but do not print them (tests).

  // --- Module state ---
  /// The App's one instance of a module's state T, made on first use with T(App&) (or T()).
  /// Module states are destroyed first when the App goes, newest first (a state may use the
  /// states made before it in its destructor, never those made after). Platform services
  /// are members, not module state.
  template <class T>
  T& state() {
    if (T* found = findState<T>()) return *found;
    std::unique_ptr<StateOf<T>> made;
    if constexpr (std::is_constructible_v<T, App&>)
      made = std::make_unique<StateOf<T>>(*this);
    else
      made = std::make_unique<StateOf<T>>();
    T& value = made->value;
    stateIndex_.emplace(std::type_index(typeid(T)), made.get());
    states_.push_back(std::move(made));
    return value;
  }
  /// The state T when it has been made, else null.
  template <class T>
  T* findState() {
    auto it = stateIndex_.find(std::type_index(typeid(T)));
    return it == stateIndex_.end() ? nullptr : &static_cast<StateOf<T>*>(it->second)->value;
  }

 private:
  /// A module's state, held by the App through its base so that one list can destroy them all.
  struct StateBase {
    virtual ~StateBase() = default;
  };
  template <class T>
  struct StateOf final : StateBase {
    template <class... A>
    explicit StateOf(A&&... a) : value(std::forward<A>(a)...) {}
    T value;
  };
  /// SDL, SDL_ttf and SDL_image for the App's life: started first, stopped last.
  struct SdlSession {
    explicit SdlSession(bool headless);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    bool headless;
  };
  /// SDL's video for a window's App, from before its renderer to after it.
  struct VideoSession {
    explicit VideoSession(bool headless);
    ~VideoSession();
    VideoSession(const VideoSession&) = delete;
    VideoSession& operator=(const VideoSession&) = delete;
    bool started = false;
  };

  void pumpEvents();
  /// Starts a frame and draws the stage into it.
  void drawStage(RenderContext& rc);
  void drawFrame(std::vector<IssuedCopy>* issued);
  void destroyStates();

  AppOptions opts_;
  bool quit_ = false;
  bool drawnSinceStep_ = false;
  bool frameShown_ = false;
  std::vector<std::function<void()>> afterFirstFrame_;
  int exitCode_ = 0;
  std::vector<std::string> logLines_;  ///< Before the services: they log while they start.

  // What the App owns, in order of construction (destruction runs the other way). Each
  // service takes what it needs of those above it (and logSink()).
  SdlSession sdl_;
  FrameClock clock_;                      ///< Frames, game time, per-frame listeners, posted tasks.
  Resources resources_;                   ///< The resource folder.
  std::unique_ptr<EarlyPictures> early_;  ///< The first frame's pictures, decoding; for the renderer.
  VideoSession video_;                    ///< The display, while the pictures decode.
  Tweens tweens_;                         ///< On the clock.
  Timers timers_;                         ///< On the clock.
  std::unique_ptr<Renderer> renderer_;    ///< The window (or the headless surface) and its textures.
  TextEngine text_;                       ///< Fonts from the resources, text rasters.
  GroupPtr stage_;                        ///< The root of the display tree.
  Input input_;                           ///< Touches and keys, delivered on the stage.
  Random random_;                         ///< Seeded from the options.
  Store store_;                           ///< Save files in the options' documents folder.
  Audio audio_;                           ///< Reads the resources, posts completions to the clock.
  Device device_;                         ///< Locale, platform, safe area; alerts on the stage.
  Physics physics_;                       ///< Steps on the clock.
  SceneManager scenes_;                   ///< Its group on the stage, transitions on the clock.

  // Module state, destroyed before any service (see destroyStates).
  std::vector<std::unique_ptr<StateBase>> states_;  ///< In order of creation.
  std::unordered_map<std::type_index, StateBase*> stateIndex_;
};

}  // namespace pf
