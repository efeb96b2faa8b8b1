#pragma once
// The Kabuki menu `kabukimenu`: learn, show and game of Kabuki over the hub's Kabuki room
// (the shared design: ArtMenu in shell/artsmenu.h).

#include "shell/artsmenu.h"

namespace game {

inline constexpr ArtMenuRow kKabukiMenu{"kabukimenu", "kabukilearn", "kabukishow",
                                        "kabukigame", "kabuki",      "map-menu-gameskabuki.json"};

class kabukimenu : public ArtMenu {
 public:
  explicit kabukimenu(pf::App& app) : ArtMenu(app, kKabukiMenu) {}
};

}  // namespace game
