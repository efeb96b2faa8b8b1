#pragma once
// The Noh menu `nohgakumenu`: learn, show and game of Noh over the hub's Noh room
// (the shared design: ArtMenu in shell/artsmenu.h).

#include "shell/artsmenu.h"

namespace game {

inline constexpr ArtMenuRow kNohMenu{"nohgakumenu", "nohlearn", "nohshow", "nohgame", "noh", "map-menu-gamesnoh.json"};

class nohgakumenu : public ArtMenu {
 public:
  explicit nohgakumenu(pf::App& app) : ArtMenu(app, kNohMenu) {}
};

}  // namespace game
