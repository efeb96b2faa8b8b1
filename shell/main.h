#pragma once
// main: the start-up, run once per App before anything is shown.
//
// In order: the audio mixes with other apps' sound where the platform can; `language` comes
// from the device locale ("jp" for "ja", else "en"); on Android the back key's press runs
// `back` of globals when one is set and is consumed either way (every other key passes on);
// the content size (`contentW`, `contentH`); the safe area and `fontScale` (1 when its
// width / height is below 0.59, else 0.65); `hubGroup`, the hub's root group, on the stage before any scene;
// then, when another running game holds the documents folder, the alert that says so and
// nothing more (closing it ends the run); else a purchase that a stop left half-saved is
// completed, "intro.json" ({intro false, introlecture false}, or intro true when the hub's
// files exist) and "upperItemsSaved.json" ({yukata true}) are written when missing (a save
// that fails tells the player once), the splash; `roomsFN` on globals; then the first-run
// branch, once the first frame is shown (App::afterFirstFrame: in a window the splash alone is
// drawn first; headless it runs at once):
//   intro false  `lecture` = "intro", and a change of scene without an effect to `roomIntro`
//                with {"frames": "dataintro"} (where frames are drawn as they come, after
//                what its stage reads was read a step each beneath the splash)
//   otherwise    roomsFN(): the hub is built and opens the arts menu or the main menu.
//                Where frames are drawn as they come (App::drawsEveryFrame) it is built a
//                piece a step instead (beginHub), the rest at once when the splash starts
//                to go or roomsFN is called.
// A hub whose build stops on a fault of the resources ends the run (App::quit(1)): every
// screen stands over it.
// The introduction stage belongs to the lessons (lessons/roomIntro.h); its end calls roomsFN.
// Scenes change through toolkit/sceneChanges.h, as everywhere.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/app/App.h"
#include "platform/display/DisplayObject.h"
#include "toolkit/sceneChanges.h"
#include "toolkit/screenBuild.h"
#include "toolkit/tessaloom.h"

namespace game {

/// A menu map from the resource folder, decorated with the button and then the text plugin.
/// Throws ResourceFault naming the file when it is missing or broken.
MapGroupPtr loadMenuMap(pf::App& app, const std::string& file);
/// Puts the English form `text-en` of a button or text object into its label.
void showEnglishLabel(const MapObjectPtr& obj);
/// Puts the string property `key` of a button or text object into its label; an object
/// without that property (or without a label) keeps what it shows.
void showLabelFrom(const MapObjectPtr& obj, std::string_view key);
/// Hides a button together with its label (the label is a separate object of the layer).
void hideButton(const MapObjectPtr& obj);

/// Calls a callback of globals when it is set (on a copy: it may replace itself).
void callIfSet(const std::function<void()>& fn);
/// Calls `goToRoom` of globals with `room` when the hub has published it.
void goToRoomIfSet(pf::App& app, const std::string& room);

/// What the start-up measured and made, beside globals and the process values.
struct StartupValues {
  pf::Rect safeArea;            ///< The safe area in content units.
  pf::GroupPtr hubGroup;        ///< The hub's root group, beneath every scene.
  pf::Subscription hubBuilder;  ///< `roomsFN` on globals.
  pf::Subscription hubSteps;    ///< The hub's build beneath the splash, a piece a step.
  pf::Subscription introSteps;  ///< The introduction's reads beneath the splash, a step each.
  size_t introReads = 0;
  bool started = false;
  /// Per scene id: whether the scene covered the hub when last shown with every picture there.
  std::map<std::string, bool> coversHub;
};

/// 1 when the safe area's width / height is below 0.59 (phones), else 0.65 (wide screens).
float fontScaleFor(const pf::Rect& safeArea);
/// "jp" for the locale language "ja", else "en".
std::string languageFor(const std::string& localeLanguage);

/// Runs the start-up (see the file comment). A second call does nothing.
void runMain(pf::App& app);

}  // namespace game
