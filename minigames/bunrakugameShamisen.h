#pragma once
// The shamisen game: a melody of ten notes on the instrument's nine note zones, played back
// turn by turn, one note longer each turn, and repeated by the player; the first wrong tap
// ends the game. Three scenes: `shamisenStart` (a start screen: startScreen.h),
// `bunrakugameShamisen` and `shamisenResults`, which pays 15 a turn repeated in full.
//
// "map-game7-ui.json": `back`; the layers "dou", "gen", "overgen" and "panel" make up the
// instrument and pan together in one group, "buttons" stays in front of them; `allgen` (the
// three strings drawn together, shown during the pan), `panel` (the zones' marks, hidden at
// first), the single strings `1gen`, `2gen`, `3gen` (each blurred horizontally while it
// sounds), the highlight `glow` (hidden at first), and the nine note zones "r<row>g<string>",
// invisible but taking touches, each with its note "SFX/shamisen/r<row>g<string>.mp3".
//
// Timeline, T the moment the game scene has been shown:
//   T            the instrument stands kPanBelow below its place and pans up
//   T + 3000     kPanAbove above its place; it turns back (in-out sine both ways)
//   T + 5000     at rest: `panel` fades in and `allgen` out (100 ms)
//   T + 7000     turn 1 plays its one note
//   a turn k     note 1 at once, each further note after its own pause; input opens after
//                the k-th; a repeat in full counts a correct turn and the next turn starts
//                2500 ms later; after the tenth turn the results follow 1500 ms later (the
//                tenth adds nothing); a wrong tap leads to the results at once
// Input is open only from the end of a turn's playback until the turn is repeated or a wrong
// tap comes; a touch at any other time does nothing, not even a sound.
//
// The hub's idle loop stands still while the game is shown; back (published as `back`) ends
// everything the game runs (its waits, the string pulses "blur", the highlight "glow"), starts
// the idle loop again and slides down to `bunrakugame`. Loading the game installs the tagged
// timers and, in a run without a fixed seed, seeds the random source from the clock.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "minigames/paidResults.h"
#include "minigames/startScreen.h"
#include "platform/app/App.h"
#include "platform/audio/Audio.h"
#include "platform/random/Random.h"
#include "platform/tween/Tween.h"
#include "toolkit/globals.h"
#include "toolkit/tessaloom.h"

namespace game {

inline constexpr StartRow kShamisenStart{
    "shamisenStart", "map-game7-start.json", "bunrakugameShamisen", "bunrakugame", "desc", true};

class shamisenStart : public StartScreen {
 public:
  explicit shamisenStart(pf::App& app) : StartScreen(app, kShamisenStart) {}
};

namespace shamisen {

inline constexpr int kNotes = 10;
inline constexpr int kRows = 3, kStrings = 3;
inline constexpr float kPanBelow = 2800, kPanAbove = 1800;
inline constexpr int kPanUpMs = 3000, kPanBackMs = 2000, kPanelFadeMs = 100, kFirstTurnMs = 2000;
inline constexpr int kNextTurnMs = 2500, kResultsMs = 1500;
inline constexpr int kGlowMs = 200;
inline constexpr float kBlurSize = 20;
inline constexpr int kBlurRiseMs = 100, kBlurFallMs = 1600;
inline constexpr int kRewardPerTurn = 15;
/// The tags of the string pulses and of the highlight's fade.
inline constexpr const char* kBlurTag = "blur";
inline constexpr const char* kGlowTag = "glow";

/// One note of the melody: its zone "r<row>g<string>" and the wait before it when it is not
/// the first of its turn.
struct Note {
  int row = 1, string = 1;
  int pauseMs = 200;
  std::string zone() const { return "r" + std::to_string(row) + "g" + std::to_string(string); }
  bool operator==(const Note&) const = default;
};
using Melody = std::array<Note, kNotes>;

/// Ten notes, each drawn on its own: the string (1 to 3), then the row (1 to 3), then the
/// pause (200, 400 or 600 ms).
Melody drawMelody(pf::Random& random);

/// What the results pay for `corrects` turns repeated in full.
inline int reward(int corrects) { return corrects * kRewardPerTurn; }

/// A note zone with its string and its note.
struct Zone {
  MapObjectPtr obj;
  int row = 1, string = 1;
  pf::SoundHandle sound;
};

/// A single string and its pulse.
struct String {
  MapObjectPtr obj;
  bool pulsing = false;
  pf::TweenHandle pulse;
};

/// The instrument: the map, the group of the layers that pan, and the pieces the game uses.
struct Instrument {
  MapGroupPtr map;
  pf::GroupPtr body;  ///< "dou", "gen", "overgen" and "panel", moved together.
  MapObjectPtr back, allgen, panel, glow;
  std::array<String, kStrings> strings;
  std::array<Zone, kRows * kStrings> zones;  ///< r1g1, r1g2, ... r3g3.
};

/// Where the game stands.
struct Turns {
  Melody melody;
  bool inputOpen = false;
  int length = 0;  ///< The turn under way, 1 to 10 (0 before the first).
  int input = 1;   ///< The note the player must tap next, from 1.
  int corrects = 0;
};

/// One game, made afresh with each visit.
struct Game {
  pf::GroupPtr view;
  Instrument instrument;
  Turns turns;
  Publications published;  ///< back
  bool ended = false;      ///< Left by back or by its end: nothing of it runs any more.
};

/// The game being played (or the last one, while its scene stands); empty when none.
std::shared_ptr<Game> running(pf::App& app);

}  // namespace shamisen

class bunrakugameShamisen {
 public:
  explicit bunrakugameShamisen(pf::App& app) : app_(app) {}
  void create(const pf::GroupPtr& view);
  void show(std::string_view phase);
  void hide(std::string_view) {}
  void destroy();

 private:
  pf::App& app_;
  std::shared_ptr<shamisen::Game> game_;
  bool built_ = false;
};

namespace shamisen {
/// The results' build: `title` and `text` from resultsTexts ("Correct repeats: 4"), `money`
/// the reward of `corrects`, paid; `start` starts the hub's idle loop again and slides down
/// to `bunrakugame`.
void buildResults(pf::App& app, const pf::GroupPtr& view, const nlohmann::json& params);
}  // namespace shamisen

class shamisenResults : public PaidResults {
 public:
  explicit shamisenResults(pf::App& app) : PaidResults(app, &shamisen::buildResults) {}
};

}  // namespace game
