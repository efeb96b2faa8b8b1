#pragma once
// testFrameEngine, the frame engine: plays a stage script, one frame record after the other,
// on a stage that its host scene has built (the lesson stages, the introduction stage, the
// quiz scenes). A record walks characters to markers, changes their animations, skins,
// attachments, facing and mirroring, works the curtain, pans the camera, plays a sound, or
// shows one line in the speech balloon; it ends by itself (a walk, a wait or a camera move)
// or, for a line, on the host's tap or, in quiz mode, on the quiz scene's judged answer.
// After the last record the engine cleans up and leads on (End).
//
// The step, for the record after currentFrame, in this order: the curtain (`maku` calls
// makuOpen / makuClose of globals); a line is set up, or a record without `hero` pans the
// camera to `position` over `time` and then steps; `playsound` plays "SFX/" + value once;
// then for a record with `hero` ("hero": the three views together, else the last character of
// that name): `item` in `slot`, a walk (`goTo`, over `time` or 0, linear, tag "test", into
// the marker's layer at its start, or on arrival when that layer lies further back than the
// character's: the hero walking from the Kabuki hanamichi onto the stage stays in front of
// the opening curtain until he is there; for the hero only the front view's arrival steps) or else a wait of
// `time`, `animation`, `skin` (the hero's followed by the saved hair), `flip`, `facing`.
// Under speedRun of globals, walks and waits of records numbered below finalFrame last 50 ms.
//
// A line: `block` true; the balloon grows from 0.8 to 1.05 in 50 ms, then the name plate
// shows the speaker's shown name (`en` or `jp` by `language`), the pointer and the line show
// and the dialogue writer puts up the line with answers; the speaker talks (track 2); in quiz
// mode the answers are dealt onto the three buttons by a random row of kAnswerOrder; the
// pointer goes under the speaker within the balloon's width less 118 on each side; a new
// stopTalkingHero is published (the hero's puts the saved hair back).
//
// End: the "test" tweens and the pending wait are cancelled, every character stops and goes,
// currentFrame is 0, and the run leads on: in quiz mode by `currentQuiz` to quizResult,
// quizResultKabuki or quizResultBunraku; else by `lecture` to lectureResult,
// kabukilectureResult or bunrakulectureResult (each slideRight 300 ms with `results` and
// `doneNumber`), or to goToMainMenu ("intro"), unlockEverythingFN ("intro2") or backToMe
// ("aboutintro") of globals. Any other value leads nowhere.
//
// Lifetimes: the engine holds what it plays on weakly, and every continuation (tweens, the
// wait, the published step) belongs to one run: a new run, or a host that leaves its run
// (leaveRun), makes the old run's continuations do nothing. The callbacks a run publishes on
// globals (showAnswers, nohQuizhideAnswers, nohQuizFrames, stopTalkingHero) stay until the
// next run replaces them and do nothing once their stage is gone.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "lessons/scriptModules.h"
#include "platform/app/App.h"
#include "toolkit/frameRecord.h"
#include "toolkit/mapObject.h"
#include "toolkit/stageCast.h"

namespace game::testFrameEngine {

/// The tag of every tween of a run (walks, camera, balloon, answer slides).
inline constexpr std::string_view kTweenTag = "test";
/// Walks and waits under speedRun.
inline constexpr int kSpeedRunMs = 50;

/// Which field fills each answer button: answer1, answer2, answer3, and the button that is
/// right (0-based). The English rows use the same order with the "en" fields.
enum class Answer { Right, Wrong1, Wrong2 };
struct AnswerRow {
  std::array<Answer, 3> buttons;
  int right;
};
inline constexpr std::array<AnswerRow, 6> kAnswerOrder{{
    {{Answer::Right, Answer::Wrong2, Answer::Wrong1}, 0},
    {{Answer::Right, Answer::Wrong1, Answer::Wrong2}, 0},
    {{Answer::Wrong2, Answer::Right, Answer::Wrong1}, 1},
    {{Answer::Wrong1, Answer::Right, Answer::Wrong2}, 1},
    {{Answer::Wrong1, Answer::Wrong2, Answer::Right}, 2},
    {{Answer::Wrong2, Answer::Wrong1, Answer::Right}, 2},
}};
/// Where showAnswers slides the buttons (their labels 2 above) and nohQuizhideAnswers hides them.
inline constexpr std::array<float, 3> kAnswerShownY{967, 1112, 1257};
inline constexpr std::array<float, 3> kAnswerHiddenY{1700, 1845, 1990};

/// The dialogue writer's wordDivider as the engine calls it: label, line, withAnswers.
using Writer = std::function<void(pf::App&, const std::shared_ptr<pf::Text>&, const std::string&, bool)>;

/// What goTroughFrames plays on: the run's parameters, kept for the whole run.
struct Run {
  nlohmann::json results = nlohmann::json::object();  ///< the reward record, passed on as `results`
  std::vector<StageCharacterPtr> heroes;              ///< the three hero views first, then the others
  Frames lf;                                          ///< the records to play
  std::vector<pf::DisplayPtr> positionHolder;         ///< the stage's markers
  pf::DisplayPtr stage;                               ///< the stage map; its x is the camera
  MapObjectPtr balloon, point, lines;                 ///< the balloon, its pointer, the line text object
  MapObjectPtr nametag, nametext;                     ///< the name plate and its text object (optional)
  HeroViews hero;                                     ///< centerHero, leftHero, rightHero
  std::array<MapObjectPtr, 3> answers;                ///< answer1..3: quiz mode when given
  std::optional<int> doneNumber;
  std::map<std::string, scripts::ShownName> nameHolder;
  Writer texter;  ///< empty: the game's dialogue writer
};

/// Starts a run: keeps the parameters, loads the saved look, publishes showAnswers and
/// nohQuizhideAnswers, plays one step at once (the record after currentFrame, which the host
/// set to 0) and then publishes the step as nohQuizFrames.
void goTroughFrames(pf::App& app, Run run);  // spelt so on purpose: the game's name

/// The step of the latest run (`nextFrame`): ends the current record and plays the next one.
void nextFrame(pf::App& app);
/// Ends the talk of the latest line's speaker (`stopTalkingHero` of the module).
void stopTalkingHero(pf::App& app);
/// A host that leaves its run: the pending wait is cancelled and nothing of the run steps
/// again (the host cancels the tweens and removes its characters itself).
void leaveRun(pf::App& app);

/// The number of the record in play, from 1; 0 before a run and after its end.
int& currentFrame(pf::App& app);
/// The run's pending wait (`timers`), empty when there is none.
pf::TimerHandle timers(pf::App& app);
/// Whether the latest run is in quiz mode.
bool quizMode(pf::App& app);

}  // namespace game::testFrameEngine
