#include "shell/mainRoom.h"

#include "shell/hubState.h"
#include "toolkit/globals.h"

namespace game {

void mainRoom::create() {
  if (auto g = process(app_).roomInterfaceGroup) g->alpha = 1;
}

void mainRoom::show(std::string_view phase) {
  if (phase != "did") return;
  auto& h = hub(app_);
  if (h.services.removeHidden) h.services.removeHidden();
  auto& pv = process(app_);
  pf::TweenParams p;
  p.timeMs = 200;
  p.to = {{"alpha", 1}};
  if (pv.roomInterfaceGroup) app_.tweens().to(pv.roomInterfaceGroup, p);
  p.to = {{"alpha", 0}};
  if (pv.BackPanel) app_.tweens().to(pv.BackPanel, p);
}

void mainRoom::hide(std::string_view phase) {
  // The shop indicators stop pulsing for the rest of the run once the hub room is left.
  if (phase == "will") app_.tweens().cancel(kIndicatorTweenTag);
}

}  // namespace game
