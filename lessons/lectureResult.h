#pragma once
// The lesson results `lectureResult` (Noh), `kabukilectureResult`, `bunrakulectureResult`:
// entered at the end of a lesson with `results` (the lesson's reward record) and `doneNumber`.
//
// Everything is paid while the screen is built, before the player sees it: the title
// (`title` or `titleen`); the result saved, all its files together (hubSave::saveTogether, so
// that a stop never leaves half of it, and a save that fails changes nothing and is told once):
// 200 more in "monney.json" (a missing file becomes 200), the chapter's tick in the art's
// lesson ticks file, a hair reward ("hair7".."hair12") appended to "hairInd.json" when its
// number is not there yet, the item unlocked in `upperItems` of "rewards.json" and one point
// less in "energy.json" when above 0; then the list's refresh hook when set; the reward line
// ("iteminfo"'s `text` or `texten`) and the item's name; the reward's picture "GFX/rm-item-" +
// its picture word + ".png" centred on "itemreg"; loadRewards; then updateEnegry and
// updateMoney.
// OK: on the first run ("intro.json" without `introlecture`) it publishes unlockEverythingFN
// (introlecture saved true, the idle loop restarted, slideRight 300 ms to the main menu), sets
// `secondIntro` and `lecture` "intro2" and fades in 300 ms to roomIntro with "dataintro2";
// otherwise it restarts the idle loop and slides right in 300 ms to the art's lesson list.
// show "did": every hidden scene is dropped. It publishes no `back`.
//
// A `results` that is not a lesson's reward record (a programming fault of whoever changed
// scene) pays nothing: the screen logs it and shows its OK button only.

#include <map>
#include <memory>
#include <string>

#include "lessons/lessonScene.h"
#include "platform/app/App.h"
#include "toolkit/globals.h"

namespace game {

struct ResultRow {
  const char* id;
  const char* ticksFile;
  std::function<void()> Globals::*hook;
  const char* lessonList;
  std::map<std::string, std::string> pictures;  ///< reward item -> picture word
};

extern const ResultRow kNohResult, kKabukiResult, kBunrakuResult;

class LectureResult final : public LessonScene {
 public:
  LectureResult(pf::App& app, const ResultRow& row) : LessonScene(app), row_(row) {}
  void show(pf::ScenePhase phase, const nlohmann::json& params) override;

  struct State;

 private:
  void build(const nlohmann::json& params) override;

  const ResultRow& row_;
  std::shared_ptr<State> state_;
};

}  // namespace game
