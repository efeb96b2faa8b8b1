#pragma once
// The ningyozukai game `bunrakugameNingyozukai`: a Bunraku puppet and its three operators. Beat
// dots, each naming a part of the puppet, fly from `origin` through the hit zone `hitbox` to
// the x of `target`; the player taps the button of that part while the dot is in the zone, and
// the puppet moves the part.
//
// "map-game6-ui.json": `back`; `maku`, the partition in front of the characters' layer; the
// places `omopos`, `hidaripos`, `ashipos`, `puppetpos`; the part buttons `head`, `rarm`,
// `torso`, `larm`, `lfoot`, `rfoot`; `origin`, `hitbox` and `target`.
//
// Timeline, from the build of the scene (it slides up during the first 300 ms):
//   0               the four characters placed; the puppet sways about its place
//   1000 .. 7000    the main operator's seven dots, one a second (head, right arm, body)
//   6333            the left-hand operator walks in (1000 ms); `larm` comes in (400 ms)
//   7333 .. 11333   his five left-arm dots
//   8666            the foot operator walks in; `lfoot` and `rfoot` come in
//   9666 .. 13666   his five foot dots, each the left or the right foot at random
//   26000           15000 ms after the seventh main dot has arrived: the characters go; slide
//                   down to `ningyozukaiResults` with `rights` and `wrongs` (17 in all)
// A dot flies 4000 ms. From the frame it first overlaps the zone until it arrives it is in the
// beat window; a tap hits every dot of the button's part there that is not hit yet (each a
// right mark, a hit, and the part's move on the puppet, played once over its idle). A dot that
// arrives unhit is a miss (a wrong mark). A tap that finds nothing changes nothing. A button
// that has not come in takes no taps.
//
// The hub's idle loop stands still while the game is shown; back (published as `back`) ends
// everything the game runs (timers "timers", tweens "trans"), removes the characters, starts the
// idle loop again and slides down to `bunrakugame`. The music plays while the scene is shown.
// Loading the game installs the tagged timers.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/App.h"
#include "platform/audio/Audio.h"
#include "toolkit/SkelvoHelper.h"
#include "toolkit/globals.h"
#include "toolkit/tessaloom.h"

namespace game {

namespace ningyozukai {

inline constexpr int kFlightMs = 4000;

enum class Part { head, rarm, body, larm, lfoot, rfoot };

/// What a dot of a part shows, the button that hits it and the puppet's track for its moves.
struct PartInfo {
  Part part;
  const char* picture;
  const char* button;
  int track;
};
inline constexpr std::array<PartInfo, 6> kParts{{
    {Part::head, "GFX/Game6/dot-head.png", "head", 2},
    {Part::rarm, "GFX/Game6/dot-rhand.png", "rarm", 3},
    {Part::body, "GFX/Game6/dot-body.png", "torso", 4},
    {Part::larm, "GFX/Game6/dot-lhand.png", "larm", 5},
    {Part::lfoot, "GFX/Game6/dot-lfoot.png", "lfoot", 6},
    {Part::rfoot, "GFX/Game6/dot-rfoot.png", "rfoot", 6},
}};
const PartInfo& info(Part part);

/// The three operators, each with his schedule of part moves, one dot a move.
enum class Operator { main, leftHand, foot };
inline constexpr std::array<std::string_view, 7> kMainMoves{"head2", "rarm2", "head3", "body1",
                                                            "body2", "rarm5", "rarm3"};
inline constexpr std::array<std::string_view, 5> kLeftHandMoves{"larm1", "larm1", "larm2", "larm5", "larm4"};
inline constexpr std::array<std::string_view, 5> kFootMoves{"legs2", "legs1", "legs3", "legs1", "legs2"};
/// Dots in all.
inline constexpr int kDots = kMainMoves.size() + kLeftHandMoves.size() + kFootMoves.size();

struct Dot {
  Part part;
  std::string move;     ///< The puppet's part move it stands for.
  bool last = false;    ///< The main operator's last dot: its arrival sets the end.
  bool onTime = false;  ///< Hit.
  std::shared_ptr<pf::Image> image;
};
using DotPtr = std::shared_ptr<Dot>;

/// The stage's map and the pieces the game uses.
struct Board {
  MapGroupPtr map;
  MapObjectPtr back, maku, omopos, hidaripos, ashipos, puppetpos, origin, hitbox, target;
  std::array<MapObjectPtr, 6> buttons;  ///< In the order of kParts.
};

/// The foot operator, the left-hand operator, the main operator and the puppet.
struct Cast {
  std::shared_ptr<SkelvoHelper> ashi, hidari, omo, doll;
  bool removed = false;
  std::vector<std::shared_ptr<SkelvoHelper>> all() const { return {ashi, hidari, omo, doll}; }
};

/// The dots on their way and in the window, and the counts.
struct Beats {
  pf::GroupPtr layer;                         ///< Where the dots are drawn.
  std::array<std::vector<DotPtr>, 3> flight;  ///< By operator: not at the zone yet.
  std::vector<DotPtr> window;                 ///< At the zone, in order of arrival, until they arrive.
  int rights = 0, wrongs = 0;
};

/// One game, made afresh with each visit.
struct Game {
  pf::GroupPtr view;
  Board board;
  Cast cast;
  Beats beats;
  pf::Subscription windowsCheck;  ///< colLsFN, every frame while the scene is shown
  Publications published;         ///< back
  pf::SoundHandle music;
  pf::PlayHandle playing;
  bool ended = false;  ///< Left by back or by its end: nothing of it runs any more.
};

/// The game being played (or the last one, while its scene stands); empty when none.
std::shared_ptr<Game> running(pf::App& app);

}  // namespace ningyozukai

class bunrakugameNingyozukai {
 public:
  explicit bunrakugameNingyozukai(pf::App& app) : app_(app) {}
  void create(const pf::GroupPtr& view);
  void show(std::string_view phase);
  void hide(std::string_view phase);
  void destroy() {}

 private:
  pf::App& app_;
  std::shared_ptr<ningyozukai::Game> game_;
  bool built_ = false;
};

}  // namespace game
