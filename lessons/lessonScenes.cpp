/*
 * Gives the scene manager a factory for each scene id of the lessons and shows. Classes that serve
 * several arts are registered once per table row, and the row supplies both the id and the scene's
 * settings.
 */
#include "lessons/lessonScenes.h"

#include "lessons/chapterList.h"
#include "lessons/lectureResult.h"
#include "lessons/lessonStage.h"
#include "lessons/quizResult.h"
#include "lessons/quizScene.h"
#include "lessons/roomIntro.h"

namespace game {

namespace {

// The factory keeps a reference to the row, so pass a constant of namespace scope, not a
// temporary.
template <class Scene, class Row>
void registerWithRow(pf::SceneManager& scenes, const Row& row) {
  scenes.registerScene(row.id, [&row](pf::App& app) -> pf::ScenePtr { return std::make_shared<Scene>(app, row); });
}

}  // namespace

void registerLessonScenes(pf::SceneManager& scenes) {
  for (const StageRow* row : {&kNohStage, &kKabukiStage, &kBunrakuStage}) registerWithRow<LessonStage>(scenes, *row);
  for (const ListRow& row : kChapterLists) registerWithRow<ChapterList>(scenes, row);
  for (const ResultRow* row : {&kNohResult, &kKabukiResult, &kBunrakuResult})
    registerWithRow<LectureResult>(scenes, *row);
  // This scene has no row, so its id is written here.
  scenes.registerScene<roomIntro>("roomIntro");
  for (const QuizRow* row : {&kNohQuiz, &kKabukiQuiz, &kBunrakuQuiz}) registerWithRow<QuizScene>(scenes, *row);
  for (const QuizResultRow* row : {&kNohQuizResult, &kKabukiQuizResult, &kBunrakuQuizResult})
    registerWithRow<QuizResult>(scenes, *row);
}

}  // namespace game
