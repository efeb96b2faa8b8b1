#pragma once
// startup: the animated title overlay shown while the first screen gets ready beneath it.
//
// The splash is a MapGroup of "map-startupscreen.json" (no plugins) put on top of the stage.
// It waits 1000 ms, then plays its title timeline (tag "introtrans", linear tweens):
//   1000  mirelt and mirepon drop from y -300 to their map y (1000 ms)
//   2000  mirepon falls on to y 3000 (1200 ms)
//   3200  nohc and noht slide from the x of nohst to their map x (1000 ms)
//   4200  kabc and bunt come out from kabst (1000 ms); nohc goes back (800 ms)
//   5200  bunc and kabt come out from bunst (1000 ms); kabc goes back (800 ms)
//   6200  zilogo fades in (300 ms); bunc goes back (1000 ms)
//   7200  a pause (1000 ms)
//   8200  the whole splash fades out (600 ms)
// From 1000 ms on, a touch that ends on `bg` starts the fade at once. Until the fade ends the
// splash consumes every touch over the whole screen, its first second included, so nothing
// beneath it is touched while it covers it. When the fade ends every splash tween still
// running is cancelled and the splash is removed: it takes no touches for the rest of the run.
//
// Errors: a missing or broken map, or a missing object, stops the splash's build
// (screenBuild.h) with one line naming the file and the object
// ("ERROR: map-startupscreen.json: missing object \"bg\" (while building the splash)"), and
// the game starts without its splash, as it goes on past any screen whose build stops.

#include <memory>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/display/DisplayObject.h"

namespace game::startup {

inline constexpr int kWaitMs = 1000;
inline constexpr int kFadeMs = 600;
/// The tween tag of the splash title timeline.
inline constexpr std::string_view kTweenTag = "introtrans";

enum class Phase { Waiting, Playing, Fading, Gone };

/// Loads the splash, puts it on top of everything drawn so far and starts its clock; false
/// (and the error line) when its map cannot be used. Runs once per App; a second call does
/// nothing and returns false.
bool start(pf::App& app);

/// The pictures the splash draws (its map's), for decoding while the window opens: they are
/// the whole first frame. Empty when its map cannot be read (start() then says why).
std::vector<std::string> pictures(const pf::Resources& res);

/// Where the splash stands (Gone also before start()).
Phase phase(pf::App& app);

/// The splash's root group while it exists (empty once it is gone), so the start-up can keep
/// it above the scenes.
pf::GroupPtr view(pf::App& app);

}  // namespace game::startup
