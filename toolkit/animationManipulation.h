#pragma once
// animationManipulation: the three helpers through which the hub, the room frame player and
// the frame engine animate characters.

#include <string>

#include "toolkit/SkelvoHelper.h"

namespace game::animationManipulation {

/// Switches the character's looping base animation on track 0, with no mix time; it also
/// restarts a character that was stopped.
void changeAnim(SkelvoHelper& character, const std::string& animation);
/// Lays an animation over the base one on track 2, looping until the track is cleared.
void combineAnim(SkelvoHelper& character, const std::string& animation);
/// Clears a track; the skeleton returns to its setup pose (slots included, so a hair set
/// with changeItem must be put back by the caller).
void stopTrack(SkelvoHelper& character, int track);

}  // namespace game::animationManipulation
