#pragma once
// One App per run: it owns every platform service and, through state<T>(), every module's
// state, so nothing in the program is static and mutable and every test starts clean.
//
// Time: the game runs in fixed steps of 1/60 s. Game time is frames × 1000 / 60 ms, from an
// integer frame count. Each step runs, in this order:
//   - posted tasks (e.g. sound completions from the audio thread), then input (touches, keys)
//   - due timers
//   - tweens
//   - per-frame listeners (character objects advance by exactly 1/60 s)
//   - draw (only with a window; headless runs draw on request: screenshot())
// run() is the real loop: it accumulates wall time, runs the steps that are due (at most
// kMaxCatchUpSteps, so a stall does not fast-forward the game) and presents with vsync.
// advance(ms) runs the same steps without a window or a clock.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/input/Input.h"
#include "platform/resource/Resources.h"
#include "platform/timer/Timer.h"
#include "platform/tween/Tween.h"

namespace pf {

class Renderer;
class RenderContext;
class TextEngine;

struct SafeArea {
  float left = 0, top = 0, right = 0, bottom = 0;  ///< Insets in content units.
};

struct AppOptions {
  bool headless = true;
  std::filesystem::path resourceDir;   ///< Where maps, GFX/, SFX/ and the font are.
  std::filesystem::path documentsDir;  ///< Save files; empty: the user's data folder.
  std::string locale;                  ///< Preferred locale ("ja", "en_US"); empty: ask SDL.
  std::string platform;                ///< "Android", "Linux", ...; empty: ask SDL.
  std::optional<SafeArea> safeArea;    ///< Empty: the platform's (zero on desktop).
  std::optional<uint64_t> seed;        ///< Random seed; empty: from the clock.
  int windowW = 0, windowH = 0;        ///< Window size; 0: fit the display.
  std::string title = "Stage Arts";
  bool audio = true;  ///< False: recording audio backend (tests).
};

/// Owns one registration; unregisters when destroyed or reset.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  Subscription(Subscription&& o) noexcept : cancel_(std::move(o.cancel_)) { o.cancel_ = nullptr; }
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      reset();
      cancel_ = std::move(o.cancel_);
      o.cancel_ = nullptr;
    }
    return *this;
  }
  ~Subscription() { reset(); }
  void reset() {
    if (cancel_) {
      auto c = std::move(cancel_);
      cancel_ = nullptr;
      c();
    }
  }
  explicit operator bool() const { return static_cast<bool>(cancel_); }

 private:
  std::function<void()> cancel_;
};

class App {
 public:
  static constexpr int kContentW = 750;
  static constexpr int kContentH = 1334;
  static constexpr int kMaxCatchUpSteps = 4;

  explicit App(AppOptions opts);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  const AppOptions& options() const { return opts_; }

  // --- Time ---
  int64_t frame() const { return frame_; }
  /// Game time in ms: frame × 1000 / 60.
  int64_t nowMs() const { return nowMs_; }
  /// Runs one step (see the file comment).
  void step();
  /// Runs steps until game time has moved on by at least `ms`.
  void advance(int ms);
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
  [[nodiscard]] Subscription onFrame(std::function<void()> fn);
  /// Runs `fn` at the start of the next step. Safe to call from any thread.
  void post(std::function<void()> fn);

  // --- Services ---
  Tweens& tweens() { return tweens_; }
  Timers& timer() { return timers_; }
  Input& input() { return *input_; }
  const Resources& resources() const { return resources_; }
  Renderer& renderer() { return *renderer_; }
  TextEngine& text() { return *text_; }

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
  std::shared_ptr<PathShape> newPolygon(const GroupPtr& parent, float x, float y, std::vector<Vec2> pts);

  /// Draws the current tree to a PNG with the software renderer.
  bool screenshot(const std::filesystem::path& png);
  /// Draws one frame now (benchmarks; the real loop does it itself).
  void draw();

  // --- Log ---
  /// Console output of the game ("progress is logged with plain prints"); kept for tests.
  void log(const std::string& line);
  const std::vector<std::string>& logLines() const { return logLines_; }
  bool quietLog = false;  ///< Keep lines but do not print them (tests).

  // --- Module state ---
  /// The App's one instance of T, made on first use with T(App&) (or T()), destroyed with
  /// the App in reverse order of creation.
  template <class T>
  T& state() {
    auto it = states_.find(std::type_index(typeid(T)));
    if (it != states_.end()) return *static_cast<T*>(it->second.ptr);
    T* p;
    if constexpr (std::is_constructible_v<T, App&>) {
      p = new T(*this);
    } else {
      p = new T();
    }
    states_.emplace(std::type_index(typeid(T)), Slot{p, [](void* q) { delete static_cast<T*>(q); }});
    stateOrder_.push_back(std::type_index(typeid(T)));
    return *p;
  }
  template <class T>
  T* findState() {
    auto it = states_.find(std::type_index(typeid(T)));
    return it == states_.end() ? nullptr : static_cast<T*>(it->second.ptr);
  }

 private:
  struct Slot {
    void* ptr;
    void (*del)(void*);
  };
  void pumpEvents();
  /// Starts a frame and draws the stage into it.
  void drawStage(RenderContext& rc);
  void runFrameListeners();

  AppOptions opts_;
  int64_t frame_ = 0;
  int64_t nowMs_ = 0;
  bool quit_ = false;
  int exitCode_ = 0;
  Resources resources_;
  Tweens tweens_;
  Timers timers_;
  GroupPtr stage_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<TextEngine> text_;
  std::unique_ptr<Renderer> renderer_;

  struct FrameListener {
    std::function<void()> fn;
    bool alive = true;
  };
  // Entries are shared so a step can hold one while its listener adds others (no copy of
  // the function, no allocation per step).
  std::shared_ptr<std::vector<std::shared_ptr<FrameListener>>> frameListeners_;
  std::mutex postMutex_;
  std::vector<std::function<void()>> posted_;

  std::vector<std::string> logLines_;
  std::unordered_map<std::type_index, Slot> states_;
  std::vector<std::type_index> stateOrder_;
};

}  // namespace pf
