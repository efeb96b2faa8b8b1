/*
 * Runs a show in which the player answers by tapping one of three buttons while the frame engine
 * plays the script's records. build sets up the stage and gives the engine its objects. A tap then
 * starts a chain: answerTapped judges it and hides the question, showMark brings in the mark and
 * lets it stand, and markLeaves sends it off and calls nohQuizFrames to play on. The judging flag
 * in the State refuses other taps during that chain, and wrong decides when the closing records
 * begin. The callbacks hold the State weakly, so they end quietly once the scene is gone.
 */
#include "lessons/quizScene.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "lessons/spectators.h"
#include "lessons/stageHost.h"
#include "lessons/testFrameEngine.h"
#include "platform/random/Random.h"
#include "shell/main.h"
#include "toolkit/globals.h"
#include "toolkit/resourceFiles.h"
#include "toolkit/screenBuild.h"

namespace game {

// The start marker must lie within the rows listed here, since build looks it up among the
// collected markers: h1 comes from "zhabc" with 6 columns.
const QuizRow kNohQuiz{"quiz", "noh", "map-nohstageqa.json", "h1", "nohshow", {{"zhabc", 6}, {"x", 4}, {"d", 5}}};
const QuizRow kKabukiQuiz{"quizKabuki", "kabuki", "map-kabukistageqa.json", "d1", "kabukishow", {{"zabcd", 7}}};
const QuizRow kBunrakuQuiz{"quizBunraku", "bunraku", "map-bunrakustageqa.json", "c1", "bunrakushow", {{"zabc", 7}}};

// Noh gives z1 to z6, then h1 and so on, 39 names in all; Kabuki gives 35 and Bunraku 28. Each
// list must begin with the z row, because build takes its second name, z2, for the layer.
std::vector<std::string> quizMarkers(const QuizRow& row) {
  std::vector<std::string> out;
  for (const MarkerRows& rows : row.markers)
    for (const char* r = rows.letters; *r; ++r)
      for (int i = 1; i <= rows.columns; ++i) out.push_back(std::string(1, *r) + std::to_string(i));
  return out;
}

namespace {

using nlohmann::json;
namespace tfe = testFrameEngine;

constexpr int kSlideMs = 300;
// The mark comes in at 1.3 times its size and settles to 1, so it shrinks into place while it
// fades in.
constexpr float kGrownFrom = 1.3f;

// The sounds of a judgement, loaded with the scenes' module, once a run.
struct QuizSounds {
  explicit QuizSounds(pf::App& app) {
    auto& audio = app.audio();
    maru = audio.loadSound(res::sfx("system/maru.mp3"));
    batsu = audio.loadSound(res::sfx("system/batsu.mp3"));
    // The array index starts at 0 and the file names at 1: index 0 loads applause1 and shock1. One
    // loop serves both arrays because they have the same length.
    for (size_t i = 0; i < applause.size(); ++i) {
      applause[i] = audio.loadSound(res::sfx("system/applause" + std::to_string(i + 1) + ".mp3"));
      shock[i] = audio.loadSound(res::sfx("system/shock" + std::to_string(i + 1) + ".mp3"));
    }
  }
  pf::SoundHandle maru, batsu;
  std::array<pf::SoundHandle, 3> applause, shock;
};

// The label is a display object of its own, so hiding the picture alone would leave its text on
// the screen; some objects have no label.
void hideWithLabel(const MapObjectPtr& o) {
  o->display().alpha = 0;
  if (o->myText) o->myText->alpha = 0;
}

}  // namespace

struct QuizScene::State {
  MapGroupPtr stage, ui;
  MapObjectPtr lines, balloon, point, backBTN;
  std::array<MapObjectPtr, 3> answers;
  std::array<pf::DisplayPtr, spectators::kCount> spectators;
  std::vector<pf::DisplayPtr> markers;
  std::shared_ptr<pf::Image> maru, batsu;
  HeroViews hero;
  std::vector<StageCharacterPtr> cast;  ///< the hero views first
  size_t records = 0;                   ///< of the show's record list
  int wrong = 0;
  bool judging = false;  ///< from an accepted tap until the engine plays on
  bool left = false;     ///< the back action ran: the scene slides away and takes no more taps
  Publications published;

  /// `getPosition`: the first collected marker of that name.
  pf::DisplayPtr getPosition(const std::string& name) const {
    for (const auto& m : markers)
      if (m->name == name) return m;
    // Null means the name was not collected; build turns that into a ResourceFault for the start
    // marker.
    return nullptr;
  }

  /// Whether a tap may judge now: no judgement under way, the show still asking, and every
  /// button standing where the engine slides it in.
  bool takesAnswer() const {
    if (left || judging || wrong >= kWrongToClose) return false;
    // Half a unit of slack allows for rounding at the end of a slide: a button 0.4 away counts as
    // arrived, one 0.6 away still refuses the tap. One button out of place is enough to refuse.
    for (size_t i = 0; i < answers.size(); ++i)
      if (std::abs(answers[i]->display().y - tfe::kAnswerShownY[i]) > 0.5f) return false;
    return true;
  }
};

namespace {

using StatePtr = std::shared_ptr<QuizScene::State>;
using WeakState = std::weak_ptr<QuizScene::State>;

void playPair(pf::App& app, pf::SoundHandle mark, const std::array<pf::SoundHandle, 3>& crowd) {
  app.audio().play(mark);
  // The draw counts from 1, so with three crowd sounds the subtraction gives index 0, 1 or 2.
  app.audio().play(crowd[static_cast<size_t>(app.random().upTo(static_cast<int64_t>(crowd.size())) - 1)]);
}

// The mark rises away and the engine plays on: the next question, the next record, or after
// the third wrong answer the first of the closing records.
void markLeaves(pf::App& app, const WeakState& weak, const std::shared_ptr<pf::Image>& mark) {
  auto s = weak.lock();
  if (!s) return;
  // The counter is 0 before the first record plays, so setting it to the list's length less the
  // closing records makes the first closing record the next one. The list must hold at least that
  // many records.
  if (s->wrong >= kWrongToClose) tfe::currentFrame(app) = static_cast<int>(s->records - scripts::kClosingRecords);
  pf::TweenParams p;
  p.to = {{"y", kMarkRiseY}, {"alpha", 0}};
  p.timeMs = kMarkRiseMs;
  p.onComplete = [&app, weak] {
    auto st = weak.lock();
    if (!st) return;
    // Cleared before the engine goes on, so that the next question can be answered; until its
    // buttons have slid in, takesAnswer still refuses taps.
    st->judging = false;
    callIfSet(globals(app).nohQuizFrames);
  };
  app.tweens().to(mark, std::move(p));
}

void showMark(pf::App& app, const StatePtr& s, const std::shared_ptr<pf::Image>& mark) {
  // The same image serves every judgement of its kind. Its last use left it risen and transparent,
  // so height and scale are set back here, while alpha is already 0.
  mark->y = kMarkY;
  mark->xScale = mark->yScale = kGrownFrom;
  pf::TweenParams grow;
  grow.to = {{"xScale", 1}, {"yScale", 1}, {"alpha", 1}};
  grow.timeMs = kMarkGrowMs;
  WeakState weak = s;
  // Held weakly so that a waiting tween does not keep the image alive after the scene has gone.
  std::weak_ptr<pf::Image> weakMark = mark;
  grow.onComplete = [&app, weak, weakMark] {
    auto st = weak.lock();
    if (!st) return;
    // The mark stands: a tween of the UI that changes nothing, so that the back action's
    // cancelling of every tween ends the judgement too.
    pf::TweenParams stand;
    stand.timeMs = kMarkStandMs;
    stand.onComplete = [&app, weak, weakMark] {
      if (auto m = weakMark.lock()) markLeaves(app, weak, m);
    };
    app.tweens().to(st->ui, std::move(stand));
  };
  app.tweens().to(mark, std::move(grow));
}

void answerTapped(pf::App& app, const StatePtr& s, size_t button) {
  if (!s->takesAnswer()) return;
  // Set before any sound or tween starts, so a second tap on this or another button is refused at
  // once.
  s->judging = true;
  hideWithLabel(s->balloon);
  hideWithLabel(s->point);
  if (s->lines->myText) s->lines->myText->alpha = 0;
  callIfSet(globals(app).nohQuizhideAnswers);
  const json* flag = s->answers[button]->display().property("right");
  // A missing flag or one that is not a JSON boolean counts as a wrong answer: the string "true"
  // is wrong.
  const bool right = flag && flag->is_boolean() && flag->get<bool>();
  auto& sounds = app.state<QuizSounds>();
  if (right) {
    playPair(app, sounds.maru, sounds.applause);
  } else {
    playPair(app, sounds.batsu, sounds.shock);
    ++s->wrong;
    // Copied to the globals because the result screen reads the count there to choose its tier.
    globals(app).wrong = s->wrong;
    // The first wrong answer sends off the spectator at index 0 under number 1. takesAnswer stops
    // at kWrongToClose, so there must be at least that many spectators.
    spectators::leave(app, s->spectators[static_cast<size_t>(s->wrong - 1)], s->wrong);
  }
  showMark(app, s, right ? s->maru : s->batsu);
}

std::shared_ptr<pf::Image> makeMark(pf::App& app, const QuizScene::State& s, const char* picture) {
  auto mark = app.newImage(s.ui, res::gfxPng(picture));
  // Index 1 is the button "a2", so the answers must be filled in before a mark is made.
  mark->x = s.answers[1]->display().x;
  mark->y = kMarkY;
  mark->alpha = 0;
  return mark;
}

}  // namespace

void QuizScene::build(const json& params) {
  pf::App& app = app_;
  app.state<QuizSounds>();  // the module's sounds, loaded with its first scene
  auto st = std::make_shared<State>();
  state_ = st;

  auto maps = stageHost::loadStageMaps(app, view(), row_.map, res::mapFile("stageuiqa"));
  st->stage = maps.stage;
  st->ui = maps.ui;

  st->lines = requireObject(*st->ui, "lines");
  st->balloon = requireObject(*st->ui, "balloon");
  st->point = requireObject(*st->ui, "point");
  if (st->lines->myText) {
    st->lines->myText->alpha = 0;
    st->lines->myText->setProperty("originalY", st->lines->myText->y);
  }
  st->balloon->display().alpha = 0;
  st->point->display().alpha = 0;
  for (size_t i = 0; i < st->answers.size(); ++i) {
    st->answers[i] = requireObject(*st->ui, "a" + std::to_string(i + 1));
    // The buttons start at their hidden height, which also keeps takesAnswer false until the
    // engine slides them in.
    st->answers[i]->display().y = tfe::kAnswerHiddenY[i];
    if (st->answers[i]->myText) st->answers[i]->myText->y = tfe::kAnswerHiddenY[i];
  }

  for (int k = 1; k <= spectators::kCount; ++k) {
    // The spectator functions number the figures from 1 and the arrays from 0, hence the
    // subtraction.
    auto& figure = st->spectators[static_cast<size_t>(k - 1)];
    figure = requireObject(*st->stage, spectators::kNames[static_cast<size_t>(k - 1)])->displayPtr();
    spectators::wander(app, figure, k);
  }

  st->markers = stageHost::collectMarkers(*st->stage, quizMarkers(row_), true);
  const auto layer = st->markers.at(1)->parent();  // "z2", the second marker collected
  const auto start = st->getPosition(row_.start);
  if (!start) throw ResourceFault(std::string(row_.map) + ": missing marker \"" + row_.start + "\"");
  st->hero = stageHost::makeHeroViews(app, layer, *start, FrameRecord::Facing::Right);
  st->cast = {st->hero.front, st->hero.left, st->hero.right};

  const auto script = stageHost::requireScript(app, params.value("frames", ""));
  // A script may hold a lesson without a show; the build then stops here, before the engine has
  // started.
  if (!script->quizFrames) throw ResourceFault(script->name + ": no show");
  const auto& section = *script->quizFrames;
  for (const auto& key : section.heroes)
    if (key != "hero") st->cast.push_back(stageHost::makeAt(app, stageHost::folderOf(key), key, layer, *start));
  st->records = section.qf ? section.qf->size() : 0;

  st->maru = makeMark(app, *st, "maru");
  st->batsu = makeMark(app, *st, "batsu");

  st->wrong = 0;
  // The globals may still hold the count of an earlier show, which would otherwise reach this
  // show's result if no answer were wrong.
  globals(app).wrong = 0;
  WeakState weak = st;
  // The State owns the buttons and the buttons own these actions, so a strong pointer here would
  // keep all of them alive for good.
  for (size_t i = 0; i < st->answers.size(); ++i)
    st->answers[i]->action = [&app, weak, i] {
      if (auto s = weak.lock()) answerTapped(app, s, i);
    };

  tfe::currentFrame(app) = 0;
  tfe::Run run;
  run.results = section.rewards;
  run.heroes = st->cast;
  run.lf = section.qf;
  run.positionHolder = st->markers;
  run.stage = st->stage;
  run.balloon = st->balloon;
  run.point = st->point;
  run.lines = st->lines;
  run.hero = st->hero;
  run.answers = st->answers;
  if (params.contains("doneNumber") && params["doneNumber"].is_number_integer())
    run.doneNumber = params["doneNumber"].get<int>();
  tfe::goTroughFrames(app, std::move(run));
  for (const auto& v : st->hero.all()) v->toFront();

  st->backBTN = requireObject(*st->ui, "back");
  auto back = [&app, weak, list = std::string(row_.showList)] {
    auto s = weak.lock();
    if (!s || s->left) return;
    // takesAnswer reads this flag too, so no answer is judged while the scene slides away.
    s->left = true;
    stageHost::leaveStage(app, s->cast);
    gotoScene(app, list, "slideRight", kSlideMs);
  };
  st->backBTN->action = back;
  st->published.put(app, &Globals::back, back);
  stageHost::putOnSavedLook(app, st->hero);
}

void QuizScene::show(pf::ScenePhase phase, const json&) {
  // build does not touch the idle loop, so a show stops it here.
  if (phase == pf::ScenePhase::Will)
    callIfSet(globals(app_).stopAnimation);
  else
    globals(app_).currentQuiz = row_.art;
}

}  // namespace game
