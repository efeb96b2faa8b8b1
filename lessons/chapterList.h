#pragma once
// The chapter lists: `nohlearn`, `kabukilearn`, `bunrakulearn` open a chapter's lesson on the
// art's stage; `nohshow`, `kabukishow`, `bunrakushow` open its show. A list shows the art's
// five entries "ch1".."ch5" of its list map in a vertical scroll view (top contentH/2 + 105,
// left 0, contentW wide, contentH/2 + 100 high, 200 below the content), the back bar
// "map-back.json" above it, and lights tick "cb<i>" when element i of its ticks file is true
// (the file is created with five false values when missing).
//
// An entry: a touch that begins on it scales it to 0.9; a move more than 10 units up or down
// from where it began hands the touch to the scroll view (the entry back to 1, nothing
// opens); the end of a touch it kept opens the chapter: slideLeft 300 ms to the list's target
// with `frames` = the entry's `link` and `doneNumber` = its number. Each entry is covered by
// an invisible tap area of its own, "ch<i>tap", in front of it, that takes its touches.
//
// The list publishes its refresh hook (which re-reads the ticks file and lights the ticks of
// the chapters marked true, never hiding one) and its back action, a slide right in 300 ms to
// the art menu, also as `back` of globals. show "will": the back button at alpha 1, and `back`
// published again (a list shown again behind a stage's back button is its own screen again);
// show "did": every hidden scene is dropped.

#include <array>
#include <memory>

#include "lessons/lessonScene.h"
#include "platform/app/App.h"
#include "toolkit/globals.h"

namespace game {

/// What differs between the six lists.
struct ListRow {
  const char* id;
  const char* map;     ///< the art's list map
  const char* target;  ///< the scene an entry opens
  const char* ticksFile;
  std::function<void()> Globals::*hook;  ///< the refresh hook
  const char* artMenu;                   ///< where the back button leads
};

extern const std::array<ListRow, 6> kChapterLists;

class ChapterList final : public LessonScene {
 public:
  ChapterList(pf::App& app, const ListRow& row) : LessonScene(app), row_(row) {}
  void show(pf::ScenePhase phase, const nlohmann::json& params) override;

  struct State;

 private:
  void build(const nlohmann::json& params) override;

  ListRow row_;
  std::shared_ptr<State> state_;
};

}  // namespace game
