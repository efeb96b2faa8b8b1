#pragma once
// A scene: one screen of the game, built by the scene manager on its first visit and kept,
// hidden, until the manager drops it (removeHidden, removeScene).
//
// Its handlers, in the order the manager calls them, are create (once, on the first visit),
// show ("will", then "did"), hide ("will", then "did") and destroy (once, when dropped).
// Everything the scene shows goes into view(), a group that the manager owns and moves
// during transitions; a scene must not move or remove its view itself.
//
// Callbacks that a scene hands to tweens, timers, touch listeners or `globals` should hold
// the scene weakly (weakSelf()), since the scene may be dropped while they are pending.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/display/DisplayObject.h"

namespace pf {

class App;

enum class ScenePhase { Will, Did };
const char* phaseName(ScenePhase p);

class Scene : public std::enable_shared_from_this<Scene> {
 public:
  virtual ~Scene() = default;

  /// The first visit, before the first show: build the screen in view().
  virtual void create(const nlohmann::json& params) { (void)params; }
  virtual void show(ScenePhase phase, const nlohmann::json& params) {
    (void)phase;
    (void)params;
  }
  virtual void hide(ScenePhase phase) { (void)phase; }
  /// The scene is dropped: its view goes right after this returns.
  virtual void destroy() {}

  const GroupPtr& view() const { return view_; }
  const std::string& id() const { return id_; }
  App& app() const { return *app_; }
  std::weak_ptr<Scene> weakSelf() { return weak_from_this(); }

 private:
  friend class SceneManager;
  GroupPtr view_;
  std::string id_;
  App* app_ = nullptr;
  bool dropped_ = false;
};

using ScenePtr = std::shared_ptr<Scene>;

}  // namespace pf
