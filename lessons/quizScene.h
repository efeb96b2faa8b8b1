#pragma once
// The quiz scenes `quiz` (Noh), `quizKabuki` and `quizBunraku`: a chapter's show, the
// `quizFrames` of its script module, played on the art's quiz stage before three spectators.
// Entered from the show list with `frames` (the script module) and `doneNumber` (1 to 5).
//
// create, in this order: the quiz stage map (no plugins) and above it "map-stageuiqa.json"
// (buttons, texts); the stage anchored at its centre at x 775, y 667 (the camera "left");
// the line label, the balloon and its pointer hidden, the answer buttons "a1".."a3" and their
// labels off the screen at y 1700, 1845, 1990; the spectators wandering (spectators.h); the
// markers collected in the stage's order, hidden; the hero's three views in the layer of "z2"
// at the start marker, the right one shown, and the script's other characters there too; the
// marks "GFX/maru.png" and "GFX/batsu.png", hidden, at the x of "a2" and y 1112 above the UI;
// `wrong` of globals 0; the answer taps; the frame engine started in quiz mode (record 1
// plays at once); the hero views to the front; the back action; the saved look on the hero.
//
// An answer tap: the balloon, its pointer and the line hide, the engine slides the buttons
// out, the tapped button's `right` judges it: "maru" with "SFX/system/maru.mp3" and one of the
// three applause sounds, or "batsu" with "SFX/system/batsu.mp3" and one of the three shock
// sounds, one more wrong answer in `wrong` of globals and spectator number `wrong` walking out.
// The mark grows in from 1.3 in 100 ms, stands 500 ms and rises to y 900 fading out in 200 ms;
// then the engine plays the next record, 800 ms after the tap. After the third wrong answer
// the engine first jumps to the sixth record from the end, so the closing records play.
// Exactly one judgement per question: a tap is taken only while all three buttons stand where
// the engine slides them in and no judgement is under way; taps while they slide out, while
// they are away and while the next question's buttons are still coming in are refused.
//
// The back action (also `back` of globals): every tween of the App cancelled, the engine's
// pending wait too, the characters gone, then slideRight 300 ms to the art's show list. It
// leaves the hub's idle loop stopped; the hub restarts it at its next change of room.
// show "will": the hub's idle loop stops; show "did": `currentQuiz` becomes the art. The scene
// drops nothing; the show list drops it when it is shown again.

#include <memory>
#include <string>
#include <vector>

#include "lessons/lessonScene.h"
#include "platform/app/App.h"

namespace game {

/// A row of markers: the letters of the rows and how many columns each has ("zhabc", 6 is
/// z1..z6, h1..h6, ...).
struct MarkerRows {
  const char* letters;
  int columns;
};

/// What differs between the three quiz scenes.
struct QuizRow {
  const char* id;        ///< the scene id
  const char* art;       ///< `currentQuiz`: "noh", "kabuki", "bunraku"
  const char* map;       ///< the quiz stage map
  const char* start;     ///< every character's start marker
  const char* showList;  ///< where the back button leads
  std::vector<MarkerRows> markers;
};

extern const QuizRow kNohQuiz, kKabukiQuiz, kBunrakuQuiz;

/// The quiz stage's position markers in the order the scene collects them.
std::vector<std::string> quizMarkers(const QuizRow& row);

/// Where both marks stand, over the middle answer button shown.
inline constexpr float kMarkY = 1112, kMarkRiseY = 900;
inline constexpr int kMarkGrowMs = 100, kMarkStandMs = 500, kMarkRiseMs = 200;
/// Wrong answers that end a show early.
inline constexpr int kWrongToClose = 3;

class QuizScene final : public LessonScene {
 public:
  QuizScene(pf::App& app, const QuizRow& row) : LessonScene(app), row_(row) {}
  void show(pf::ScenePhase phase, const nlohmann::json& params) override;

  struct State;

 private:
  void build(const nlohmann::json& params) override;

  const QuizRow& row_;
  std::shared_ptr<State> state_;
};

}  // namespace game
