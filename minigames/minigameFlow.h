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

#include <string>

#include "platform/app/App.h"
#include "platform/display/DisplayObject.h"
#include "toolkit/tessaloom.h"

namespace game::minigames {

/// Every change of scene of the minigames lasts this long.
inline constexpr int kSlideMs = 300;
/// The tags of the beat games' timers and tweens, cancelled together when a game ends.
inline constexpr const char* kTimerTag = "timers";
inline constexpr const char* kTweenTag = "trans";

/// The results screens' payment: "monney.json" (its `money` counted from 0 when the file is
/// missing or unreadable) gets `reward` more, is saved at once, and the hub shows the new total
/// (updateMoney). A reward of 0 is saved too.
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

}  // namespace game::minigames
