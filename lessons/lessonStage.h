#pragma once
// The lesson stages `nohstage`, `kabukistage` and `bunrakustage`: one chapter's lesson played
// on the art's stage, entered with the scene parameters `frames` (the script module) and
// `doneNumber` (the chapter, 1 to 5).
//
// create, in this order: `lecture` becomes the art; the hub's idle loop stops; the stage map
// (no plugins) and above it "map-stageui.json" (buttons, texts); the stage map anchored at its
// centre at x 775, y 667; on the Kabuki and Bunraku stages makuOpen (the curtain "maku" to
// x 2000, xScale 0.5) and makuClose (x 0, xScale 1), 4000 ms linear, tag "trans"; the balloon
// prepared and the tap area listening; the markers collected in the stage's order, hidden;
// the hero's three views in the layer of "z2" at the start marker, the right one shown; the
// script's other characters there too; the frame engine started (record 1 plays at once); the
// hero views to the front; the back button, or, on the first run ("intro.json" without
// `introlecture`), no back button and no `back`; the saved look on the hero.
// The back action cancels every tween, the engine's wait and the characters, restarts the
// hub's idle loop and slides right to the art's lesson list; it is also `back` of globals.
// show "will": the idle loop stops and the stage map stands at x 400; show "did": it stops
// again. The stage drops nothing; the lists and results that surround it do.

#include <memory>
#include <string>
#include <vector>

#include "lessons/lessonScene.h"
#include "platform/app/App.h"

namespace game {

/// What differs between the three lesson stages.
struct StageRow {
  const char* id;          ///< the scene id
  const char* art;         ///< `lecture`: "noh", "kabuki", "bunraku"
  const char* map;         ///< the stage map
  bool curtain;            ///< the map's "maku"
  const char* start;       ///< every character's start marker
  const char* lessonList;  ///< where the back button leads
};

extern const StageRow kNohStage, kKabukiStage, kBunrakuStage;

/// The stage's position markers in the order the stage collects them.
std::vector<std::string> stageMarkers(const StageRow& row);

class LessonStage final : public LessonScene {
 public:
  LessonStage(pf::App& app, const StageRow& row) : LessonScene(app), row_(row) {}
  void show(pf::ScenePhase phase, const nlohmann::json& params) override;

  struct State;

 private:
  void build(const nlohmann::json& params) override;

  StageRow row_;
  std::shared_ptr<State> state_;
};

}  // namespace game
