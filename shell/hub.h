#pragma once
// The hub: four rooms with the idle hero, the guide ghosts, the speech balloon, the money and
// energy displays and the two shop strips. It is built once per run into `hubGroup` (the root
// group the start-up makes before the scene manager, so every scene draws above it) and lives
// until the App ends.
//
// The start-up publishes `roomsFN` on globals and calls buildHub from it. Everything the hub
// keeps lives in app.state<HubState>(); the callbacks it publishes on globals (goToRoom,
// stopAnimation, resumeAnimation, updateMoney, updateEnegry, loadRewards, changeLowerItems,
// stopTalkingHero, stopTalkingGhosts, updateStopTalkingFN) reach that state through the App;
// their registrations are held in that state (HubState::published), so they go with it.
//
// The hub needs two services of the scene manager; the start-up hands them over so that the
// hub does not depend on how scenes are kept:
//   gotoScene(id, effect, ms)  change scene ("artsmenu" / "mainmenu" with "crossFade" at the
//                              end of the build, "mainmenu" with "slideRight" from the back bar)
//   removeHidden()             drop every hidden scene (the hub room's show "did")
//   covered()                  whether the scenes hide all of the hub in the frame drawn next,
//                              covering the whole screen with opaque pictures, and during a
//                              change of scene the scene it goes to will hide it too (the hub
//                              then lets go of its pictures; asked once a step)
//   showsNext()                whether the scene shown, covering the hub, leaves only for a
//                              scene that shows it (a lesson's or a show's results): the hub
//                              then takes its pictures back while still covered, so that they
//                              are decoded before it shows again (asked once a step)

#include <functional>
#include <string>

#include "platform/app/App.h"

namespace game {

struct HubServices {
  std::function<void(const std::string& sceneId, const std::string& effect, int timeMs)> gotoScene;
  std::function<void()> removeHidden;
  std::function<bool()> covered;
  std::function<bool()> showsNext;
};

/// Builds the hub into `hubGroup` (its children, bottom to top: the four rooms, the UI
/// overlay, the two strip views, BackPanel) and ends with a change of scene to "artsmenu"
/// (first run) or "mainmenu"; returns true. Calling it a second time in a run does nothing;
/// while a build begun by beginHub is under way, it builds what is left of that one.
/// A missing map file, required object or skeleton is a fault of the resources: the build
/// stops there with one log line naming the file and the name (buildScreen), takes back what
/// it published on globals, and returns false.
bool buildHub(pf::App& app, const pf::GroupPtr& hubGroup, HubServices services);

/// The same build in pieces, for a window whose frames it would stall: beginHub readies it
/// (nothing is built yet; a second call, or one after buildHub, does nothing), and each
/// continueHub builds the next piece, none longer than a room's map or a character, or with
/// `whole` every piece left. The last piece ends as buildHub does; a fault of the resources
/// in a piece ends it as there.
enum class HubProgress { Building, Built, Failed };
void beginHub(pf::App& app, const pf::GroupPtr& hubGroup, HubServices services);
HubProgress continueHub(pf::App& app, bool whole);

/// Whether the hub has been built in this App.
bool hubBuilt(pf::App& app);

}  // namespace game
