#pragma once
// The blackboard through which the game's modules meet: one record per App.
//
// Every field but the two defaults (speedRun false, finalFrame 20) is absent until a module
// writes it: optional values are empty, callbacks are empty std::functions, the handle and the
// list are empty. `language` is the one exception in form: the start-up writes it before any
// screen exists, so it holds "jp" until then instead of being optional. Callers test a
// callback before they call it (an empty std::function must never be called). The last writer
// wins. Nothing here is saved: a new App starts again from the defaults.
//
// Modules put their callbacks here through publish() (below), which hands back the
// registration: when it goes (reset, or destroyed with the screen or the module state that
// holds it) the callback is taken off again, unless the slot holds another publisher's by
// then. So a screen's teardown cannot leave one behind, nor take away its successor's.
// Publishers capture what they touch weakly, so a call while their screen goes does nothing
// harmful. Call a callback on a copy when it may replace itself while it runs. (Tests may set
// the slots directly.)

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/App.h"
#include "platform/display/DisplayObject.h"
#include "platform/timer/Timer.h"
#include "toolkit/frameRecord.h"

namespace game {

class SkelvoHelper;

struct Globals {
  using Fn = std::function<void()>;

  // --- Values (writer: reader) ---
  std::string language = "jp";  ///< "jp" or "en". Start-up, main menu: every screen.
  std::optional<std::string>
      lecture;  ///< "intro", "intro2", "aboutintro", "noh", "kabuki", "bunraku": where a finished script leads.
  std::optional<bool> secondIntro;         ///< true once the first lesson's results start the second introduction.
  std::optional<std::string> currentQuiz;  ///< "noh", "kabuki", "bunraku": which quiz results follow a quiz.
  std::optional<int> wrong;                ///< Wrong answers of the latest quiz, 0 to 3.
  std::optional<bool> block;               ///< A line is still being put up: taps that would close or advance wait.
  std::optional<bool> stop;                ///< Set by a tap while a line is blocked; read by nobody.
  bool speedRun = false;                   ///< A build switch: records below finalFrame walk and wait 50 ms.
  int finalFrame = 20;                     ///< The first record number that speedRun no longer shortens.
  std::optional<bool> roomChanger;         ///< A change of room is animating (the hub).
  std::optional<bool> hungry;              ///< The energy is 0: hungry walks and idles.
  Frames currentRandomFrames;              ///< The idle sequence being played (shared, never copied).
  pf::TimerHandle timers;                  ///< The room frame player's pending wait.

  // --- Callbacks (publisher) ---
  Fn roomsFN;                                        ///< start-up: builds the hub once
  std::function<void(const std::string&)> goToRoom;  ///< hub: "home", "noh", "kabuki", "bunraku"
  Fn stopAnimation, resumeAnimation;                 ///< hub: stop / restart the idle loop
  // `updateEnegry` and `setKabukuTicksRealFN` below are spelt so on purpose: the other modules
  // of the game call them by these names.
  Fn updateMoney, updateEnegry, loadRewards;                          ///< hub: re-read a save file into the hub
  Fn changeLowerItems;                                                ///< hub: relabel the shop strips in `language`
  Fn updateStopTalkingFN;                                             ///< hub: put its own stop-talking callbacks back
  Fn stopTalkingHero, stopTalkingGhosts;                              ///< the latest speaker's publisher
  Fn back;                                                            ///< the current screen's back action
  Fn backToMe;                                                        ///< about screen
  Fn goToMainMenu;                                                    ///< introduction stage
  Fn unlockEverythingFN;                                              ///< lesson results on the first run
  Fn showAnswers, nohQuizhideAnswers, nohQuizFrames;                  ///< frame engine
  Fn makuOpen, makuClose;                                             ///< Kabuki and Bunraku stages: the curtain
  Fn setNohTicksRealFN, setKabukuTicksRealFN, setBunrakuTicksRealFN;  ///< lesson lists
  Fn setNohShowTicksRealFN, setKabukiShowTicksRealFN, setBunrakuShowTicksRealFN;  ///< show lists
  Fn playNextFrames, dotKiGenerator, dotTsuGenerator;  ///< tsuke game: skeleton events "end", "ki", "tsu"

  /// Held weakly by the registrations of publish(): they leave a gone blackboard alone.
  std::shared_ptr<const int> lifetime = std::make_shared<const int>(0);
};

/// Process-wide values set once by the start-up and the hub (and the hero views by the
/// stages that make them); read by many.
struct ProcessValues {
  // The game's `_W` and `_H` (names with a leading underscore and a capital are reserved in C++).
  float contentW = pf::App::kContentW;  ///< The content width, 750.
  float contentH = pf::App::kContentH;  ///< The content height, 1334.
  float fontScale = 1;                  ///< Scale of button labels: 1, or 0.65 on wide safe areas.
  pf::SafeArea safeArea;
  pf::GroupPtr roomInterfaceGroup;  ///< The hub's controls, shown only in the hub room.
  pf::DisplayPtr BackPanel;         ///< The panel that covers the hub behind the menus.
  /// The hero's three views (front, left, right) where he is on stage; empty elsewhere.
  std::shared_ptr<SkelvoHelper> centerHero, leftHero, rightHero;
};

inline Globals& globals(pf::App& app) { return app.state<Globals>(); }
inline ProcessValues& process(pf::App& app) { return app.state<ProcessValues>(); }

namespace detail {
/// A published callback as its slot holds it: the callable and the mark of its registration.
template <class F>
struct Published {
  F fn;
  std::shared_ptr<const int> mark;
  template <class... A>
  decltype(auto) operator()(A&&... a) const {
    return fn(std::forward<A>(a)...);
  }
};
}  // namespace detail

/// Puts `fn` on the callback `slot` of the App's globals (`&Globals::back`, ...). The
/// registration returned takes it off again when it goes, unless the slot holds another
/// callback by then.
template <class R, class... A, class F>
[[nodiscard]] pf::Subscription publish(pf::App& app, std::function<R(A...)> Globals::*slot, F fn) {
  using Stored = detail::Published<F>;
  Globals& g = globals(app);
  auto mark = std::make_shared<const int>(0);
  g.*slot = Stored{std::move(fn), mark};
  std::weak_ptr<const int> alive = g.lifetime;
  return pf::Subscription([alive, board = &g, slot, mark] {
    if (alive.expired()) return;
    auto& held = board->*slot;
    if (const auto* s = held.template target<Stored>(); s && s->mark == mark) held = nullptr;
  });
}

/// Registrations kept together, at most one per slot: publishing on a slot again replaces the
/// registration of the earlier callback (which then leaves the slot to the new one).
class Publications {
 public:
  template <class R, class... A, class F>
  void put(pf::App& app, std::function<R(A...)> Globals::*slot, F fn) {
    auto reg = publish(app, slot, std::move(fn));
    const void* key = &(globals(app).*slot);
    for (auto& [k, r] : entries_)
      if (k == key) {
        r = std::move(reg);
        return;
      }
    entries_.emplace_back(key, std::move(reg));
  }
  /// Takes every callback off (those still its own).
  void clear() { entries_.clear(); }

 private:
  std::vector<std::pair<const void*, pf::Subscription>> entries_;
};

}  // namespace game
