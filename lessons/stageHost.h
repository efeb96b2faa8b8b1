#pragma once
// What the frame engine's hosts with a tap area (the three lesson stages and the introduction
// stage) do alike: prepare the balloon of their UI map, take the taps that dismiss a line,
// make the hero's three views and the script's other characters, dress the hero in the saved
// look, hand it all to the frame engine, and leave a run early.
//
// The UI map holds "lines" (the line text), "balloon", "point" (its pointer), "nametag" (the
// name plate), "name" (the name text, only its label shows) and "touchreg" (the invisible tap
// area). Prepared, all are hidden and the line label carries its resting y as `originalY`.
// A tap that ends on "touchreg" while the balloon shows and `block` of globals is false hides
// the balloon's parts, ends the speaker's talk and plays the next record; any other touch, or
// one while the line is still being put up, does nothing.

#include <memory>
#include <string>
#include <vector>

#include "lessons/scriptModules.h"
#include "lessons/testFrameEngine.h"
#include "platform/app/App.h"
#include "toolkit/stageCast.h"
#include "toolkit/tessaloom.h"

namespace game::stageHost {

/// A stage's two maps: the stage map (no plugins) and the UI map drawn above it.
struct StageMaps {
  MapGroupPtr stage, ui;
};
/// Loads both into `view`, the UI map decorated with buttons and texts, and anchors the stage
/// map at its centre with the camera "left" (x contentW / 2 + 400, y contentH / 2). Throws
/// ResourceFault when a map is missing or broken.
StageMaps loadStageMaps(pf::App& app, const pf::GroupPtr& view, const std::string& stageMap, const std::string& uiMap);

struct Balloon {
  MapObjectPtr lines, balloon, point, nametag, name, touchreg;
};

/// Finds the balloon's parts and the tap area in a decorated UI map and hides them. Throws
/// ResourceFault when one is missing.
Balloon prepareBalloon(const MapGroup& ui);
/// Makes "touchreg" hit-testable and gives it the tap that dismisses a line. The listener
/// holds the parts weakly.
void listenToTaps(pf::App& app, const Balloon& balloon);

/// The stage's markers by name in the order given, each set to alpha 0. Throws ResourceFault
/// naming the first one the map lacks.
std::vector<pf::DisplayPtr> collectMarkers(const MapGroup& stage, const std::vector<std::string>& names, bool hide);

/// A character from its skeleton folder, named `key`, in `layer` at (x, y) of `at`.
StageCharacterPtr makeAt(pf::App& app, const std::string& folder, const std::string& key, const pf::GroupPtr& layer,
                         const pf::DisplayObject& at);
/// The skeleton folder of a script's character key: "ghosts" for the guide ghosts, else the key.
std::string folderOf(const std::string& key);
/// The hero's three views ("char-f", "char-l", "char-r", named "hero") in `layer` at `at`;
/// the left one mirrored, `shown` the one with alpha 1.
HeroViews makeHeroViews(pf::App& app, const pf::GroupPtr& layer, const pf::DisplayObject& at,
                        FrameRecord::Facing shown);

/// Puts the saved look of "heroLook.json" on the views, when it is saved.
void putOnSavedLook(pf::App& app, const HeroViews& hero);

/// The engine's run for a lesson section played on this stage.
testFrameEngine::Run lessonRun(const scripts::LessonSection& section, const std::vector<StageCharacterPtr>& cast,
                               const HeroViews& hero, const std::vector<pf::DisplayPtr>& markers,
                               const pf::DisplayPtr& stage, const Balloon& balloon, std::optional<int> doneNumber);

/// Leaves a run early: every tween of the App is cancelled, the engine's pending wait too,
/// and every character stops and goes.
void leaveStage(pf::App& app, const std::vector<StageCharacterPtr>& cast);

/// The module named by a scene's `frames`; a failure is a ResourceFault with its message.
scripts::ModulePtr requireScript(pf::App& app, const std::string& name);

}  // namespace game::stageHost
