#pragma once
// The hub room scene `mainRoom`: uncovers the hub and shows its back bar and room tabs.
// The scene manager's scene class forwards its events here:
//   create            roomInterfaceGroup shown at once (alpha 1)
//   show "did"        hidden scenes dropped; roomInterfaceGroup fades in, BackPanel out (200 ms);
//                     from here on the hub's controls act (tabs, back bar, strips, furniture):
//                     drawn during the slide in, they do nothing there
//   hide "will"       the controls stop acting; the shop indicators stop pulsing for the rest
//                     of the run (tag "indic")
// The back bar stops the controls at once, so neither it nor a tab acts during its fade.
// It stores no `back` on globals.

#include <string_view>

#include "platform/app/App.h"

namespace game {

class mainRoom {
 public:
  explicit mainRoom(pf::App& app) : app_(app) {}
  void create();
  /// phase "will" or "did".
  void show(std::string_view phase);
  void hide(std::string_view phase);
  void destroy() {}

 private:
  pf::App& app_;
};

}  // namespace game
