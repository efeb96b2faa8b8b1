#pragma once
// The test harness: a headless App with its own documents folder, locale, platform name,
// safe area and random seed, and the player's hands: tap an object by name through the real
// touch path, tap at a point, drag, press a key, advance the clock, take a screenshot.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/audio/Audio.h"
#include "platform/device/Device.h"

namespace harness {

struct Options {
  std::filesystem::path resourceDir;   ///< Empty: the built resource folder.
  std::filesystem::path documentsDir;  ///< Empty: a fresh temporary folder, removed afterwards.
  std::string locale = "en";
  std::string platform = "Linux";
  pf::SafeArea safeArea;
  uint64_t seed = 1;
  int windowW = 0, windowH = 0;
  bool quietLog = true;
  /// Frames played as a window plays them (pf::AppOptions::drawsEveryFrame): the caller draws.
  bool drawsEveryFrame = false;
};

/// A temporary folder removed when the object dies.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "stagearts-test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class Harness {
 public:
  explicit Harness(Options opts = {});
  ~Harness();

  pf::App& app() { return *app_; }
  const std::filesystem::path& documents() const { return documents_; }

  void advance(int ms) { app_->advance(ms); }
  /// The front-most shown object of that name (every ancestor visible and not transparent).
  std::shared_ptr<pf::DisplayObject> find(const std::string& name) const;
  /// The front-most object of that name that a touch can reach: it and every ancestor take
  /// touches (shown, or hit-testable like an invisible tap area).
  std::shared_ptr<pf::DisplayObject> findTouchable(const std::string& name) const;
  /// Taps the centre of find(name): a press, one step, a release, one step. False when absent.
  bool tap(const std::string& name);
  /// Long paths: taps findTouchable(name) every `everyMs` of game time (skipping the taps while
  /// it is absent or takes no touches) until the scene `scene` is shown. False when `limitMs`
  /// of game time ran out first.
  bool tapUntil(const std::string& name, const std::string& scene, int limitMs, int everyMs = kTapEveryMs);
  /// Advances until the scene `scene` is shown; false when `limitMs` ran out first.
  bool advanceUntil(const std::string& scene, int limitMs);
  static constexpr int kTapEveryMs = 300;
  void tapAt(float x, float y);
  /// A press at (x1, y1), moves over `ms`, a release at (x2, y2).
  void drag(float x1, float y1, float x2, float y2, int ms);
  /// A key press and release ("back").
  void press(const std::string& key);
  bool screenshot(const std::filesystem::path& png) { return app_->screenshot(png); }
  /// The display tree as text: one line an object with its name, kind, position and alpha.
  std::string tree() const;

  /// What was played (the recording sound backend), alerted and opened, in order.
  const std::vector<pf::PlayRecord>& sounds() { return app_->audio().played(); }
  const std::vector<pf::Device::AlertRecord>& alerts() { return app_->device().alerts(); }
  const std::vector<std::string>& openedURLs() { return app_->device().openedURLs(); }

  /// The current scene's id, when the game has a scene manager (set by the game's boot).
  std::function<std::string()> sceneId;

 private:
  std::unique_ptr<TempDir> tempDocs_;
  std::filesystem::path documents_;
  std::unique_ptr<pf::App> app_;
  int64_t nextTouch_ = 1;
};

/// The built resource folder (set by the build for tests).
std::filesystem::path builtResources();

}  // namespace harness
