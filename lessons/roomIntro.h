#pragma once
// The introduction stage `roomIntro`: plays "dataintro" or "dataintro2" (the scene parameter
// `frames`) in the hero's bare home room, "map-room1.json" (its seven pieces of furniture
// hidden, its 26 markers b1..b7, m1..m8, f1..f9, er, el used as they are), under
// "map-introui.json" (the balloon as on a lesson stage, and the button "start").
//
// The hero's views start at "b4" (the front one shown, in "yukata"), every other character at
// "el", all in the layer of "b2"; the guide ghosts wait there unseen ("invisible") until the
// script places them. The stage publishes stopTalkingHero (track 2 of the hero
// views cleared), stopTalkingGhosts (track 2 of the ghosts it made) and goToMainMenu (every
// tween cancelled, the engine's wait too, the characters gone, then roomsFN of globals). The
// run starts on "start", or at once when `secondIntro` of globals is true or `lecture` is
// "aboutintro"; the saved look goes on the hero after that, when one is saved.
// show "will": the hub's idle loop stops (when the hub exists). hide "did": every hidden
// scene, this one with them, is dropped, so each entry builds the stage afresh.
//
// The device's back key while it is shown does nothing: the stage puts an empty action in
// `back`, so that no earlier screen's action runs under the introduction.

#include <memory>

#include "lessons/lessonScene.h"
#include "platform/app/App.h"

namespace game {

class roomIntro final : public LessonScene {
 public:
  explicit roomIntro(pf::App& app) : LessonScene(app) {}
  void show(pf::ScenePhase phase, const nlohmann::json& params) override;
  void hide(pf::ScenePhase phase) override;

  struct State;

 private:
  void build(const nlohmann::json& params) override;

  std::shared_ptr<State> state_;
};

}  // namespace game
