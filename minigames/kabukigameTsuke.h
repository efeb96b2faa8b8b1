#pragma once
// The tsuke game `kabukigameTsuke`: a Kabuki performer plays one of the two choreographies of
// tsukeFrames behind a curtain, now and then fighting an opponent, and the player beats time
// for him on the tsuke boards (the beat dots: tsukeDots.h).
//
// The timing rests on two copies of the performer from the skeleton "hero-l": the event clock,
// never shown, plays each step "e" + the step's animation kStepLeadMs before the performer
// plays it. Its skeleton events reach the game through the hooks it publishes on globals:
// "tsu" and "ki" make a beat dot (dotTsuGenerator, dotKiGenerator), which reaches the hit zone
// kStepLeadMs later, as the performer strikes that beat; "end" starts the next step
// (playNextFrames), whose visible twin follows kStepLeadMs later.
//
// "map-game5-ui.json": `back`; the curtain `maku` (its map x is the closed place; the
// characters stand in its layer, behind it); the hit zone `dot`; the invisible touch areas
// `left`, `right` (a board beat, "tsu") and `center` (the clappers, "ki"); the sticks at rest
// `ki1l`, `ki1r`, striking `ki2l`, `ki2r`, `ki3lr`, and the flashes `hitl`, `hitr`, `hitc`.
//
// Timeline, T the moment the scene is shown, Vk the k-th visible step:
//   T              applause; the event clock's step 1; the music starts, looping
//   T + 4000       visible step 1; the curtain opens (to x 1700 in 10000 ms)
//   an "end" at t  the event clock's next step at t, its visible twin at t + 4000
//   a beat at t    a dot, at the zone's centre at t + 4000
//   V12 + 4000     applause; the curtain closes (10000 ms)
//   V12 + 18000    the characters go; slide up to `tsukeResults` with `corr` and `wrong`
// A "tsuke-fight" step brings the opponent in (to x 175 in 3000 ms); the step after a
// "tsuke-fight2" sends him off (to x -825 in 500 ms), and he waits for his next entrance at
// x -450.
//
// Back (published as `back`) ends everything the game runs (timers "timers", tweens "trans"),
// slides down to `kabukigame` and removes the characters; nothing of the game happens
// afterwards. It leaves the hub's idle loop alone. Hiding the scene stops the window check and
// the music. Loading the game installs the tagged timers.

#include <memory>
#include <string_view>
#include <vector>

#include "minigames/tsukeDots.h"
#include "minigames/tsukeFrames.h"
#include "platform/app/App.h"
#include "platform/audio/Audio.h"
#include "toolkit/SkelvoHelper.h"
#include "toolkit/globals.h"
#include "toolkit/tessaloom.h"

namespace game {

namespace tsuke {

inline constexpr int kStepLeadMs = 4000;

/// The stage's map and the pieces the game moves.
struct Board {
  MapGroupPtr map;
  MapObjectPtr back, maku, zone, left, right, center;
  MapObjectPtr ki1l, ki1r, ki2l, ki2r, ki3lr, hitl, hitr, hitc;
  float makuClosedX = 0;
};

/// The performer `leftHero`, his event clock `EventleftHero` and the opponent `enemy`.
struct Cast {
  std::shared_ptr<SkelvoHelper> performer, eventClock, enemy;
  bool removed = false;
  std::vector<std::shared_ptr<SkelvoHelper>> all() const { return {performer, eventClock, enemy}; }
};

/// Where the choreography stands.
struct Steps {
  const tsukeFrames::Choreography* choreography = &tsukeFrames::version1;
  size_t eventIndex = 1;    ///< The event clock's next step, from 1.
  size_t visibleIndex = 1;  ///< The performer's next step, from 1.
  bool retreat = false;     ///< The opponent leaves at the next visible step.
};

/// One game, made afresh with each visit.
struct Game {
  pf::GroupPtr view;
  Board board;
  Cast cast;
  Steps steps;
  std::shared_ptr<BeatDots> dots;
  pf::Subscription windowsCheck;  ///< colLsFN, every frame while the scene is shown
  Publications published;         ///< back and the three event hooks
  pf::PlayHandle music;
  bool ended = false;  ///< Left by back or by its end: nothing of it runs any more.
};

/// The game being played (or the last one, while its scene stands); empty when none.
std::shared_ptr<Game> running(pf::App& app);

}  // namespace tsuke

class kabukigameTsuke {
 public:
  explicit kabukigameTsuke(pf::App& app) : app_(app) {}
  void create(const pf::GroupPtr& view);
  void show(std::string_view phase);
  void hide(std::string_view phase);
  void destroy() {}

 private:
  pf::App& app_;
  std::shared_ptr<tsuke::Game> game_;
  bool built_ = false;
};

}  // namespace game
