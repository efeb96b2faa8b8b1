#pragma once
// The monkey: the real game, booted headless, played by random hands (taps on the objects
// that take touches and on random points, drags, the back key, waits), with the game's
// promises checked after every event. A run is fixed by its seed and its start, so any fault
// it finds can be played again, and shortened to the few events that show it.
//
// The promises (checkGame):
//   money    "monney.json" parses, holds a whole `money` of 0 or more, and changes only on a
//            payment (up, while a results screen shows) or a purchase (down, in the hub room,
//            with another of the hub's files changed by the same event)
//   energy   "energy.json" holds a whole `num` of 0 to 15, and so does the hub's meter
//   idle     the hub's idle loop runs at most one chain, and exactly one while the hub room
//            stands idle (shown, no change of scene, no explanation, no purchase question)
//   leftover no tween runs on an object that left the display for two checks in a row, the
//            frame engine waits only while a scene that plays it is built, and the minigames'
//            timers run only while a minigame is built
//   alerts   no alert box was raised (a skeleton missing an animation, a slot or an
//            attachment raises one; so does a save that failed)
//   saves    every save file in the documents folder parses and none was set aside
//   scene    the scene shown, and every scene built, is a registered one
//   log      no line of the log reports an error

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/harness/Harness.h"

namespace monkey {

/// What the documents folder holds when the game starts.
enum class Start {
  Fresh,     ///< nothing: a fresh install plays its first run
  FirstRun,  ///< a finished first run, the hub's files at their defaults
  Rich,      ///< a finished first run, a fortune, full energy, everything unlocked
  Poor,      ///< a finished first run, no money, no energy
};
const char* startName(Start s);
std::optional<Start> startOfName(const std::string& name);
/// Writes the start's files into an empty documents folder.
void prepareDocuments(Start s, const std::filesystem::path& docs);

/// One thing the hands do, as a line of the command-line player's scripts.
struct Event {
  enum class Kind { TapAt, Drag, Back, Advance } kind = Kind::Advance;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int ms = 0;
  std::string target;  ///< the name of the object aimed at, for the script's reader
  std::string line() const;
  /// The event of a script line, or nothing for a line that is none (a comment, a blank).
  static std::optional<Event> parse(const std::string& line);
};

struct Options {
  uint64_t seed = 1;
  int events = 1000;
  Start start = Start::FirstRun;
  std::string locale = "en";
  std::filesystem::path resources;  ///< empty: the built resources
};

struct Failure {
  int event = -1;       ///< the index of the event after which it showed (-1: at boot)
  std::string promise;  ///< "money", "energy", ... (see the file comment)
  std::string detail;
};

struct Report {
  std::vector<Event> events;  ///< what was played, up to and with the first failure
  std::optional<Failure> failure;
  std::map<std::string, int> scenes;  ///< events played on each scene
  int64_t gameMs = 0;
  size_t peakTweens = 0, peakTimers = 0;
};

/// Plays `opts.events` random events, stopping at the first broken promise.
Report run(const Options& opts);
/// Plays the given events from the start given (seeded as `seed`), checking as run() does;
/// with `trace`, prints each event with the scene it left the game on.
Report replay(const std::vector<Event>& events, Start start, uint64_t seed, const std::string& locale = "en",
              bool trace = false);
/// The shortest run of `events` found (by dropping pieces and replaying) that still breaks
/// `promise`, trying at most `tries` replays.
std::vector<Event> shorten(std::vector<Event> events, const std::string& promise, Start start, uint64_t seed,
                           const std::string& locale, int tries);

/// Reads a script of events (the player's tapat, drag, press back and advance lines).
std::vector<Event> readScript(const std::filesystem::path& file);

}  // namespace monkey
