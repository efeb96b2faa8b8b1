#pragma once
// The Bunraku menu `bunrakumenu`: learn, show and game of Bunraku over the hub's Bunraku room
// (the shared design: ArtMenu in shell/artsmenu.h).

#include "shell/artsmenu.h"

namespace game {

inline constexpr ArtMenuRow kBunrakuMenu{"bunrakumenu", "bunrakulearn", "bunrakushow",
                                         "bunrakugame", "bunraku",      "map-menu-gamesbunraku.json"};

class bunrakuMenu : public ArtMenu {
 public:
  explicit bunrakuMenu(pf::App& app) : ArtMenu(app, kBunrakuMenu) {}
};

}  // namespace game
