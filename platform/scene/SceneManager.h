#pragma once
// The scene manager: scenes registered by id, changes of scene with a transition effect,
// and the dropping of hidden scenes.
//
// gotoScene(id, effect, timeMs, params) runs, for a change from scene A to scene B, in order:
//   A: hide "will"
//   B: create(params)          (only on B's first visit, or after B was dropped)
//   B: show "will" (params)
//   the effect, over timeMs of game time (none, or timeMs <= 0: at once)
//   A: hide "did"              (A is then hidden: invisible, kept built)
//   B: show "did" (params)
// With no scene before (the first change), A's two hides are left out. Effects:
// "slideLeft" (B comes in from the right, A leaves to the left), "slideRight", "slideUp"
// (B comes in from below), "slideDown", "fade" (A fades out in the first half, then B fades
// in), "crossFade" (both at once); an empty or unknown name is no effect (an unknown name is
// also logged). While the effect runs, touches on the scenes are held back.
//
// Where frames are drawn as they come (holdForPictures), an effect starts only once the
// pictures its frames would draw are there: until then the change holds A where it began and
// does not draw B, steps and draws them, touches held back as during the effect, so that no
// frame waits for a decode; at most kMostHoldMs, so a picture that never arrives cannot hold
// the game. A picture that fails to decode counts as there. The hold is asked once a step, of
// the whole stage laid out as the effect's first moving frame and frames across it to its end
// would draw it (DisplayObject::waitsForPictures); a change whose pictures are there holds no
// frame (but one begun after the manager's step in a frame, or between steps, holds that next
// step, so that the frame listeners after the manager's, which may ask for pictures as a
// change begins, see it first). Headless runs, whose frames are drawn only on request, never
// hold: each drawn frame waits for its pictures itself, and game time runs as it would without
// pictures at all.
//
// Nothing changes the scenes in the middle of a change: a gotoScene, removeHidden or
// removeScene asked for while a change runs (from A's hide "will" to B's show "did": from a
// handler, or during the effect) waits and is carried out after B's show "did", in the order
// asked. Going to an id that is not registered logs one line and changes nothing; going to
// the current scene does nothing.
//
// removeHidden() drops every scene but the current one, so asked for in A's hide handler or
// in B's show handler it drops A (once A's hide "did" has run). A dropped scene gets
// destroy() and its view is removed; going to it again builds it afresh. A handler that
// throws is logged and the change goes on.
//
// Transitions run on the clock's per-frame pass on their own, so cancelling every tween or
// pausing every timer does not stop them. Scenes draw in one group on the stage, made when
// the manager is first used (its first registration or change of scene): above every group
// made before that, below every group made after it.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/clock/FrameClock.h"
#include "platform/display/DisplayObject.h"
#include "platform/scene/Scene.h"

namespace pf {

class App;
class Renderer;

class SceneManager {
 public:
  static constexpr int kDefaultTimeMs = 500;
  /// The longest an effect waits for the pictures of its first moving frame.
  static constexpr int kMostHoldMs = 500;

  /// `owner` is handed to the scenes (their factories and Scene::app()); the manager itself
  /// runs its transitions on `clock`, puts its group on `stage`, slides over the screen that
  /// `renderer` shows and logs to `log`. Each of them outlives the manager.
  SceneManager(App& owner, FrameClock& clock, LogSink log, GroupPtr stage, Renderer& renderer);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  using Factory = std::function<ScenePtr(App&)>;
  /// Registers a scene factory (not empty) under `id` (a later registration of the id
  /// replaces the factory).
  void registerScene(const std::string& id, Factory make);
  template <class T>
  void registerScene(const std::string& id) {
    registerScene(id, [](App& app) -> ScenePtr {
      if constexpr (std::is_constructible_v<T, App&>)
        return std::make_shared<T>(app);
      else
        return std::make_shared<T>();
    });
  }
  bool isRegistered(const std::string& id) const;

  void gotoScene(const std::string& id, const std::string& effect = {}, int timeMs = kDefaultTimeMs,
                 nlohmann::json params = nlohmann::json::object());
  void removeHidden();
  /// Drops one scene that is not the current one.
  void removeScene(const std::string& id);

  /// The scene being shown (during a change, from A's hide "will" on: B); empty before the first.
  std::string currentSceneId() const;
  /// The scene shown before the current one; empty when none.
  std::string previousSceneId() const;
  ScenePtr current() const;
  /// A built scene (shown or hidden), or null.
  ScenePtr find(const std::string& id) const;
  /// Ids of the built scenes, current and hidden.
  std::vector<std::string> builtScenes() const;
  /// True while a change runs, from A's hide "will" to B's show "did".
  bool changing() const;
  /// Whether effects wait for the pictures of their first moving frame (see the file comment);
  /// the App sets it where frames are drawn as they come. Off by default.
  void holdForPictures(bool on);
  /// True while a change holds its effect for pictures.
  bool holding() const;

  /// The group all scenes draw in.
  const GroupPtr& group() const;

  struct Core;

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace pf
