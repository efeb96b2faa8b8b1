/*
 * Thin wrappers that fill in an AnimationChange or pass on a track number; the character does the
 * work and nothing is kept here.
 */
#include "toolkit/animationManipulation.h"

namespace game::animationManipulation {

void changeAnim(SkelvoHelper& character, const std::string& animation) {
  // playAnimation does nothing while a step is installed, so stopping first makes it install a new
  // one.
  character.stopAnimation();
  SkelvoHelper::AnimationChange change;
  change.newAnimation = animation;
  character.changeAnimation(change);
  character.playAnimation();
}

void combineAnim(SkelvoHelper& character, const std::string& animation) {
  SkelvoHelper::AnimationChange change;
  change.newAnimation = animation;
  change.track = 2;
  character.changeAnimation(change);
}

void stopTrack(SkelvoHelper& character, int track) { character.clearTrack(track); }

}  // namespace game::animationManipulation
