#pragma once
// The quiz results `quizResult` (Noh), `quizResultKabuki` and `quizResultBunraku`: entered at
// the end of a show with `results` (the show's reward record) and `doneNumber`, while `wrong`
// of globals holds the show's wrong answers.
//
// Everything is granted while the screen is built, before the player sees it. The result is
// saved first, all its files together (hubSave::saveTogether: a stop never leaves half of it,
// and a save that fails changes nothing and is told once): on a pass (fewer than three wrong
// answers) the chapter's tick in the art's show ticks file and the item unlocked in the art's
// room group of "rewards.json"; one point less in "energy.json" when above 0; the tier's
// amount added to "monney.json". Then on a pass the reward line ("iteminfo"'s `text` or
// `texten`) and the item's name show, the room item's picture stands on "itemreg", the list's
// refresh hook runs (when set) and loadRewards; the hero, one front-facing figure in his saved
// look, stands on "ponpos" and the art's guide ghost on "ghostpos", above the map;
// updateEnegry; the tier's message in "body" and its amount in "money", then updateMoney; and
// the figures react:
//
//   wrong  message   amount      hero          ghost    item, tick, unlock
//   0      good      money       "jump"        idle     yes
//   1      ok        moneyOK     idle          idle     yes
//   2      bad       moneyBad    "hungryidle"  "angry"  yes
//   3      bad       moneyPoor   "hungryidle"  "angry"  no
//
// OK: the figures stop and go, the hub's idle loop restarts, and the screen slides right in
// 300 ms to the art's show list, which finds its tick already lit. The device's back key does
// what OK does. The screen drops nothing; the show list drops it when it is shown again.
//
// A `results` that is not a show's reward record (a programming fault of whoever changed
// scene) grants nothing: the screen logs it and shows its figures and its OK button only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "lessons/lessonScene.h"
#include "lessons/scriptModules.h"
#include "platform/app/App.h"
#include "toolkit/globals.h"

namespace game {

class SkelvoHelper;

struct QuizResultRow {
  const char* id;
  const char* roomGroup;                        ///< the art's group of "rewards.json"
  const char* picturePrefix;                    ///< "GFX/" + prefix + picture word + ".png"
  std::map<std::string, std::string> pictures;  ///< room item -> picture word
  const char* ticksFile;                        ///< the art's show ticks file
  std::function<void()> Globals::*hook;         ///< the show list's refresh hook
  const char* ghostSkin;
  const char* showList;  ///< where OK leads
};

extern const QuizResultRow kNohQuizResult, kKabukiQuizResult, kBunrakuQuizResult;

/// What a show's wrong count earns.
struct QuizTier {
  bool passed;                ///< the item is shown, ticked and unlocked
  int amount;                 ///< added to the money and shown
  std::string message;        ///< in the language asked for
  const char* heroAnimation;  ///< nullptr: the hero keeps idling
  const char* ghostAnimation;
};
/// The tier of `wrong` (0 to 3; below 0 counts as 0, above 3 as 3).
QuizTier quizTier(const scripts::QuizReward& reward, int wrong, bool english);

class QuizResult final : public LessonScene {
 public:
  QuizResult(pf::App& app, const QuizResultRow& row) : LessonScene(app), row_(row) {}

  /// The hero and the ghost standing on the screen (empty before the build).
  std::pair<std::shared_ptr<SkelvoHelper>, std::shared_ptr<SkelvoHelper>> figures() const;

  struct State;

 private:
  void build(const nlohmann::json& params) override;

  const QuizResultRow& row_;
  std::shared_ptr<State> state_;
};

}  // namespace game
