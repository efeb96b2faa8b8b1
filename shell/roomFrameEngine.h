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
#include "platform/tween/Tweenable.h"
#include "toolkit/globals.h"

namespace game {

/// A character the hub moves: the hub's character objects (the hero views, the ghosts)
/// through a thin adapter. Tweens change its numeric fields "x", "y", "scaleX", "scaleY" and
/// "alpha" through getNumber/setNumber.
class RoomCharacter : public pf::Tweenable {
 public:
  virtual const std::string& characterName() const = 0;
  double get(std::string_view field) const { return getNumber(field).value_or(0); }
  /// Sets a field by name; a field the character lacks is left out and reported to
  /// unknownField.
  void set(std::string_view field, double v) {
    if (!setNumber(field, v)) unknownField(field);
  }
  virtual bool flipX() const = 0;
  virtual void setFlipX(bool flip) = 0;
  /// Restarts the looping base animation (also plays a frozen character again).
  virtual void changeAnim(const std::string& animation) = 0;
  /// Lays an animation over the base one on track 2 ("talk").
  virtual void combineAnim(const std::string& animation) = 0;
  /// Clears a track; the slots go back to their setup attachments.
  virtual void stopTrack(int track) = 0;
  virtual void changeSkin(const std::string& skin) = 0;
  /// Shows the attachment in the slot.
  virtual void changeItem(const std::string& slot, const std::string& item) = 0;
  /// Moves the drawing into the group, in front of everything in it.
  virtual void changeGroup(const pf::GroupPtr& group) = 0;
  /// Freezes the drawing in its pose until the next changeAnim.
  virtual void stopAnimation() = 0;
  virtual bool animationIsPlaying() const = 0;

 protected:
  /// set() named a field the character lacks. The hub's characters log it, once per kind and
  /// field, as a tween does.
  virtual void unknownField(std::string_view field) { (void)field; }
};
using RoomCharacterPtr = std::shared_ptr<RoomCharacter>;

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
