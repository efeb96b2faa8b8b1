#include "shell/mainRoom.h"

#include "shell/hubState.h"
#include "toolkit/globals.h"

namespace game {

void mainRoom::create() { hubRoomCreated(app_); }

void mainRoom::show(std::string_view phase) {
  if (phase != "did") return;
  auto& h = hub(app_);
  if (h.services.removeHidden) h.services.removeHidden();
  hubRoomShown(app_);
}

void mainRoom::hide(std::string_view phase) {
  if (phase != "will") return;
  hubRoomHidden(app_);
  // The shop indicators stop pulsing for the rest of the run once the hub room is left.
  app_.tweens().cancel(kIndicatorTweenTag);
}

}  // namespace game
