#pragma once
// The room frame player: plays the idle sequences of the hub (a reduced form of the lesson
// frame engine that never ends). A chain is a succession of steps, each started by the end
// of the previous record's tween or wait; one chain plays at a time.
//
// One chain at a time: every start of a chain in this module (the end of a sequence, a
// restart) first ends the running one: it cancels the tweens tagged "room" and the wait in
// `timers` of globals, and moves the chain generation on, so a late continuation of an old
// chain does nothing. runningChains() counts the live continuations for tests and checks:
// a running loop has exactly one (a walk, a wait or a pan), a loop resting on a text record
// or stopped has none.
//
// Shared state (for the whole App): currentFrame here; currentRandomFrames and timers on
// globals. Callers set currentFrame to 0 before they start a sequence from its beginning.
// The sequences are typed frame records (toolkit/frameRecord.h) in shared immutable lists:
// a step holds the current list and reads one record of it, copying nothing. The player
// honours hero, goTo, time, animation, skin, flip, facing, position and text of a record.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/App.h"
#include "toolkit/globals.h"
#include "toolkit/stageCast.h"

namespace game {

/// A character the hub moves: the hub's character objects (the hero views, the ghosts).
using RoomCharacter = StageCharacter;
using RoomCharacterPtr = StageCharacterPtr;

namespace roomFrameEngine {

/// The tween tag of the chains' walks, fades and pans; ending a chain cancels it.
inline constexpr std::string_view kTweenTag = "room";

/// The dialogue writer (wordDivider): label, line, withAnswers, onDone1, onDone2.
using DialogueWriter = std::function<void(const std::shared_ptr<pf::Text>&, const std::string&, bool,
                                          std::function<void()>, std::function<void()>)>;

/// What goTroughFrames plays on (its arguments but the unused sequence and scene manager).
struct Chain {
  std::vector<RoomCharacterPtr> characters;  ///< the three hero views, then the ghosts
  std::vector<pf::DisplayPtr> markers;       ///< the position markers of the room to play in
  pf::DisplayPtr stage;                      ///< the room's map group (moved by `position` pans)
  pf::DisplayPtr balloon, pointer;
  std::shared_ptr<pf::Text> label;
  DialogueWriter writer;
  RoomCharacterPtr center, left, right;
};

/// Plays record currentFrame + 1 of currentRandomFrames at once and goes on by itself. The
/// chain holds what it plays on weakly: once the hub is gone its continuations do nothing.
void goTroughFrames(pf::App& app, const Chain& chain);  // spelt so on purpose: the game's name

/// Draws one of the 11 sequences of the set (the hungry twins when `hungry`), stores it in
/// currentRandomFrames and returns it.
Frames pickRandomMovement(pf::App& app, bool hungry);

/// Ends the running chain: cancels the "room" tweens and the pending wait, sets currentFrame
/// to 0 and freezes the three hero views (the ghosts are left alone). Twice is as once.
void stopChain(pf::App& app, const Chain& chain);

int& currentFrame(pf::App& app);
/// The live continuations of the current chain (see the file comment).
int runningChains(pf::App& app);
/// Whether the chain rests on a text record until a restart.
bool restingOnText(pf::App& app);

}  // namespace roomFrameEngine
}  // namespace game
