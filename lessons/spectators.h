#pragma once
// The three spectators of a show, "al", "am" and "ar" of the quiz stage maps: pictures seen
// from behind that drift in their seats while the show plays and walk out of the hall, one
// at each wrong answer.
//
// Spectator k (1, 2, 3 for "al", "am", "ar") moves only on the tween tag "k" and, while it
// walks out, bobs on "updk", so the three never disturb one another.
//
// Wandering, until it is cancelled: a straight move to its home (`basicX`, `basicY`, custom
// properties the scene gives it) plus dx, dy, each a whole number from 0 to 30, in a whole
// number of ms from 1000 to 14000; then a move home in another such time; and again. It only
// ever drifts right and down of its home.
//
// Leaving: the wandering stops where it is; the spectator rises to y 855.5 (in 1000, 1500 or
// 2000 ms for k = 1, 2, 3), then walks to x -1200 in 9000 ms while bobbing between y 865.5
// and 855.5, 500 ms each way; at the door the bobbing stops. It stays there.
//
// The tweens hold the figure weakly: a figure that is gone ends its loop silently.

#include <array>
#include <string>

#include "platform/app/App.h"
#include "platform/display/DisplayObject.h"

namespace game::spectators {

inline constexpr int kCount = 3;
/// The names of the spectators in the quiz stage maps, spectator 1 first.
inline constexpr std::array<const char*, kCount> kNames{"al", "am", "ar"};
/// Their home positions in stage-map units, the same on every quiz stage.
struct Home {
  float x, y;
};
inline constexpr std::array<Home, kCount> kHomes{{{161.5f, 905.5f}, {387, 887.5f}, {612, 907.5f}}};

inline constexpr int kMaxDrift = 30;
inline constexpr int kShortestLegMs = 1000, kLongestLegMs = 14000;
inline constexpr float kRiseY = 855.5f, kBobY = 865.5f, kDoorX = -1200;
inline constexpr std::array<int, kCount> kRiseMs{1000, 1500, 2000};
inline constexpr int kWalkOutMs = 9000, kBobMs = 500;

/// "1", "2", "3": the tag of spectator k's wandering, rise and walk.
std::string tag(int k);
/// "upd1", "upd2", "upd3": the tag of spectator k's bobbing.
std::string bobTag(int k);

/// Gives the figure its home (`basicX`, `basicY`) and starts its wandering. k is 1 to 3.
void wander(pf::App& app, const pf::DisplayPtr& figure, int k);
/// Spectator k walks out of the hall (see the file comment).
void leave(pf::App& app, const pf::DisplayPtr& figure, int k);

}  // namespace game::spectators
