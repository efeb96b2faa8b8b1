#pragma once
// What the six minigames share: the way through them, the payment of their results screens,
// the right and wrong marks and the overlap test of the two dot games.
//
// The way through, every change of scene in 300 ms:
//   games menu      game1 / game2 -> its start screen   slideLeft
//                   back          -> the art menu        slideRight
//   start screen    start         -> the game scene      slideUp
//                   back          -> the games menu      slideDown
//   game scene      back          -> the games menu      slideDown
//                   its end       -> its results screen  slideDown (the tsuke game: slideUp)
//   results screen  its button    -> the games menu      slideDown
// The games menus, start screens and game scenes publish their back action as `back` of
// globals; the results screens publish none, so there the back key runs the back action of the
// game before it, which leads to the games menu as the results button does.
//
// The Bunraku minigames pause the hub's idle loop: their start screens and game scenes stop it
// when they are about to be shown, and every way out of them starts it again before the change
// of scene (leaveTo with resumesIdle).

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/app/App.h"
#include "platform/display/DisplayObject.h"
#include "toolkit/SkelvoHelper.h"
#include "toolkit/tessaloom.h"
#include "toolkit/timer2.h"

namespace game::minigames {

/// Every change of scene of the minigames lasts this long.
inline constexpr int kSlideMs = 300;
/// The tags of the beat games' timers and tweens, cancelled together when a game ends.
inline constexpr const char* kTimerTag = "timers";
inline constexpr const char* kTweenTag = "trans";

/// Runs `fn` on the game held by `weak` `ms` from now (`iterations` times, one every `ms`),
/// unless the game is gone or has ended (its `ended`) by then. Tagged "timers".
template <class Game, class F>
void after(pf::App& app, int ms, const std::weak_ptr<Game>& weak, F fn, int iterations = 1) {
  timer2::startTimer(
      app, ms,
      [weak, fn = std::move(fn)] {
        if (auto g = weak.lock(); g && !g->ended) fn(*g);
      },
      iterations, kTimerTag);
}

/// Moves one field of `target` linearly to `to` in `ms`, then runs `done`. Tagged "trans".
void move(pf::App& app, const std::shared_ptr<pf::Tweenable>& target, const char* field, float to, int ms,
          std::function<void()> done = nullptr);

/// A character of a beat game from its skeleton folder ("GFX/SKELVO/" + `folder`), playing
/// "idle": it stands in the layer of `front` (the curtain, the partition), behind it.
std::shared_ptr<SkelvoHelper> standBehind(pf::App& app, const MapObjectPtr& front, const char* folder,
                                          const char* name);

/// Stops and removes a game's characters, once: `removed` says they are gone already (a game's
/// back action on its results screen finds them gone).
void removeCharacters(const std::vector<std::shared_ptr<SkelvoHelper>>& characters, bool& removed);

/// Ends everything a beat game runs: its timers ("timers") and its tweens ("trans").
void cancelGame(pf::App& app);

/// The results screens' payment: "monney.json" (its `money` counted from 0 when the file is
/// missing or unreadable) gets `reward` more, is saved at once, and the hub shows the new total
/// (updateMoney). A reward of 0 is saved too. A save that fails is told to the player once.
void payReward(pf::App& app, int reward);

/// Starts the hub's idle loop again when `resumesIdle` (the Bunraku minigames), then slides down
/// to the games menu `menu`.
void leaveTo(pf::App& app, const std::string& menu, bool resumesIdle);

/// The right or the wrong mark over `zone`: put at the zone's place in front of everything in
/// `over`, it rises 200 while it fades out in 400 ms, then it is removed.
void showMark(pf::App& app, const pf::GroupPtr& over, const pf::DisplayObject& zone, bool right);
/// The marks' pictures.
inline constexpr const char* kRightMark = "GFX/Game5/maru.png";
inline constexpr const char* kWrongMark = "GFX/Game5/batsu.png";

/// A beat dot has reached a hit zone: the distance between their centres is strictly less than
/// half the sum of their widths on the screen (heights play no part). False when either is missing.
bool overlap(const pf::DisplayObject* dot, const pf::DisplayObject* zone);

/// Puts the form of `language` into a label: the map object's `enKey` property ("texten",
/// "text-en") for "en", its Japanese `text` otherwise.
void showLanguage(const MapObjectPtr& obj, const std::string& language, const char* enKey);

/// A whole-number scene parameter of a game's outcome; 0 when it is absent or not a whole number.
int countParam(const nlohmann::json& params, const char* key);

/// Puts `text` into the label of the map's object `name` (a ResourceFault when it is missing).
void setLabel(const MapGroup& map, const char* name, const std::string& text);

}  // namespace game::minigames
