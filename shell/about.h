#pragma once
// The about screen `about`: seven titled texts about the game and the three arts, and two
// replays of the introductions on the introduction stage.
//
// "map-about.json" (button and text labels): the buttons "back", "howto" and "intro", the
// titles "ttl1" to "ttl7" and the texts "desc1" to "desc7"; all but "back" carry their
// English form in `texten`.
//
//   back   resumeAnimation, then mainmenu slideUp 300 ms (a touch only: no `back` is published)
//   howto  `lecture` = "aboutintro", then roomIntro without an effect, {"frames": "dataintro2"}
//   intro  the same with {"frames": "dataintro"}
//
// create: the map, the actions, and `backToMe` on globals (resumeAnimation, then a fade to
// `about` in 300 ms), which the frame engine calls at the end of a replay; it is taken off
// with the screen. show "will", on every show (also back from a replay): in English the
// sixteen labels show their `texten`, then the hub's idle loop is stopped. The screen drops
// no hidden scenes, so it waits, hidden, through a replay and is shown again as it was left.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/app/App.h"
#include "toolkit/tessaloom.h"

namespace game {

class about {
 public:
  explicit about(pf::App& app) : app_(app) {}
  void create(const pf::GroupPtr& view);
  void show(std::string_view phase);
  void hide(std::string_view) {}
  void destroy() {}

 private:
  pf::App& app_;
  MapGroupPtr map_;
  std::vector<MapObjectPtr> labels_;  ///< The sixteen labels that switch language.
  pf::Subscription backToMe_;         ///< `backToMe` on globals while the screen stands.
};

}  // namespace game
