#pragma once
// The idle choreography: the short sequences of frame records that the room frame player
// draws at random while the hub is shown. Every record names the hero only, and every marker
// named is one that each room map has, so any sequence plays in any room.

#include <string>
#include <vector>

#include "toolkit/globals.h"

namespace game::roomFrames {

struct RandomMovement {
  std::vector<std::string> heroes;      ///< "hero", "ghost1", "ghost2", "ghost3"
  std::vector<Frames> movements;        ///< 11 sequences, the hero fed
  std::vector<Frames> movementsHungry;  ///< the hungry twins, record for record
};

/// The table `randomMovement`: built once, then shared by every App (its lists never change).
const RandomMovement& randomMovement();

}  // namespace game::roomFrames
