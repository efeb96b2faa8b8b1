/*
 * Plays a script as a chain of steps over one state kept per App. goTroughFrames turns its
 * parameters into a WeakRun and takes the first step; each step moves currentFrame on and acts on
 * that record. Walks, waits and camera moves carry a continuation that takes the next step, while
 * a line rests until nextFrame or the published nohQuizFrames is called. The generation number
 * ties continuations to their run, so late ones do nothing. Past the last record, end clears the
 * state and leadOn chooses where to go.
 */
#include "lessons/testFrameEngine.h"

#include <algorithm>

#include "platform/random/Random.h"
#include "shell/hubSave.h"
#include "shell/main.h"
#include "toolkit/globals.h"
#include "toolkit/resourceFiles.h"
#include "toolkit/sceneChanges.h"
#include "toolkit/texter.h"

namespace game::testFrameEngine {
namespace {

using nlohmann::json;
using Facing = FrameRecord::Facing;
template <class T>
using Weak = std::weak_ptr<T>;

constexpr int kSlideMs = 300;
constexpr float kPointerMargin = 118;

// What a run plays on, held weakly: the host owns it.
struct WeakRun {
  std::shared_ptr<const json> results;  ///< passed on whole to the results screen
  std::vector<Weak<StageCharacter>> heroes;
  // Shared ownership, unlike the stage parts around it: step and the balloon's tween refer to
  // single records inside it.
  Frames lf;
  std::vector<Weak<pf::DisplayObject>> markers;
  Weak<pf::DisplayObject> stage;
  Weak<MapObject> balloon, point, lines, nametag, nametext;
  Weak<StageCharacter> front, left, right;
  std::array<Weak<MapObject>, 3> answers;
  std::optional<int> doneNumber;
  std::map<std::string, scripts::ShownName> names;
  Writer texter;
  bool quiz = false;
  std::optional<int> hair;  ///< the saved look's, put back after the hero's skins and lines

  // Locks each view separately, so one that is gone comes back null; actors checks for that.
  HeroViews views() const { return {front.lock(), left.lock(), right.lock()}; }
};
using RunPtr = std::shared_ptr<const WeakRun>;

struct EngineState {
  // Counts from 1 while a record plays, as step raises it before reading the record.
  int currentFrame = 0;
  uint64_t generation = 0;  ///< moves on with every run and when a run ends or is left
  RunPtr run;
  pf::TimerHandle timers;
  std::function<void()> stopTalking;  ///< the module's stopTalkingHero
  Publications published;
};

EngineState& engine(pf::App& app) { return app.state<EngineState>(); }

void step(pf::App& app);

// A call of the step that belongs to the current run and does nothing once it is over.
std::function<void()> continuation(pf::App& app) {
  // Taken when the continuation is made, not when it runs. One made in generation 4 does nothing
  // once a new run has raised the number to 5. Within its run it may be called repeatedly, and
  // each call takes a step; nohQuizFrames relies on that.
  const uint64_t gen = engine(app).generation;
  // The App owns the tweens, timers and globals that keep this, so the reference outlives them.
  return [&app, gen] {
    if (engine(app).generation == gen) step(app);
  };
}

void cancelWait(pf::App& app) {
  auto& st = engine(app);
  if (st.timers) app.timer().cancel(pf::TimerSelector{st.timers});
  // Emptied so that timers() does not go on handing out a cancelled wait.
  st.timers = {};
}

bool shortened(pf::App& app) {
  const auto& g = globals(app);
  // The comparison is strict: with finalFrame 10, records 1 to 9 are shortened and record 10 keeps
  // its own time.
  return g.speedRun && engine(app).currentFrame < g.finalFrame;
}

// The characters a record acts on: the three hero views, or the last one of that name.
std::vector<StageCharacterPtr> actors(const WeakRun& run, const std::string& key) {
  // The hero counts as present only with all three views alive; if one is gone the list is empty
  // and he is treated as missing.
  if (key == "hero") {
    auto v = run.views();
    if (!v.front || !v.left || !v.right) return {};
    return {v.front, v.left, v.right};
  }
  if (auto c = stageCast::findCharacter(run.heroes, key)) return {c};
  return {};
}

void playSound(pf::App& app, const std::string& name) {
  auto& audio = app.audio();
  const pf::SoundHandle sound = audio.loadSound(res::sfx(name));
  if (!sound) return;
  pf::PlayOptions once;
  // The sound is released when it ends, whatever the flag says, since this handle is used for one
  // play.
  once.onComplete = [&app, sound](bool) { app.audio().dispose(sound); };
  audio.play(sound, std::move(once));
}

// --- quiz mode ------------------------------------------------------------------------------

const std::string& answerText(const FrameRecord& f, Answer a, bool english) {
  // Static because the function returns a reference: a field the record lacks yields this empty
  // string, which must outlive the call.
  static const std::string none;
  const auto& field = a == Answer::Right    ? (english ? f.answeren : f.answer)
                      : a == Answer::Wrong1 ? (english ? f.wrong1en : f.wrong1)
                                            : (english ? f.wrong2en : f.wrong2);
  return field ? *field : none;
}

void dealAnswers(pf::App& app, const WeakRun& run, const FrameRecord& f) {
  // upTo(6) draws 1 to 6, so the index runs from 0 to 5. Index 2, for example, puts wrong2 on the
  // first button, the right answer on the second and wrong1 on the third.
  const auto& row = kAnswerOrder[static_cast<size_t>(app.random().upTo(kAnswerOrder.size()) - 1)];
  const bool english = globals(app).language == "en";
  for (size_t i = 0; i < run.answers.size(); ++i) {
    auto button = run.answers[i].lock();
    if (!button) continue;
    if (button->myText) button->myText->setText(answerText(f, row.buttons[i], english));
    // Written as true or false on each live button, so the mark of the question before does not
    // linger.
    button->display().setProperty("right", static_cast<int>(i) == row.right);
  }
}

void slideAnswers(pf::App& app, const std::array<float, 3>& ys) {
  // Looks up the run at the time of the call. The published callbacks stay on globals after a run,
  // and then find none here or one without answers.
  auto run = engine(app).run;
  if (!run || !run->quiz) return;
  for (size_t i = 0; i < run->answers.size(); ++i) {
    auto button = run->answers[i].lock();
    if (!button) continue;
    std::vector<pf::DisplayPtr> parts{button->displayPtr()};
    if (button->myText) parts.push_back(button->myText);
    for (size_t k = 0; k < parts.size(); ++k) {
      pf::TweenParams p;
      // Index 0 is the button and 1 its label: a button sent to 967 has its label sent to 965.
      p.to = {{"y", ys[i] - (k == 0 ? 0.f : 2.f)}};
      p.timeMs = 200;
      p.tag = std::string(kTweenTag);
      app.tweens().to(parts[k], std::move(p));
    }
  }
}

// --- a line ---------------------------------------------------------------------------------

std::string shownName(pf::App& app, const WeakRun& run, const std::string& speaker) {
  auto it = run.names.find(speaker);
  // A speaker without an entry gets an empty plate, not the text of the speaker before.
  if (it == run.names.end()) return {};
  return globals(app).language == "en" ? it->second.en : it->second.jp;
}

// When the balloon has grown: the plate, the pointer and the line show, and the writer puts
// the line up.
void putUpLine(pf::App& app, const RunPtr& run, const FrameRecord& f) {
  if (auto tag = run->nametag.lock()) {
    tag->display().alpha = 1;
    if (auto text = run->nametext.lock(); text && text->myText) {
      text->myText->alpha = 1;
      text->myText->setText(shownName(app, *run, f.hero.value_or("")));
    }
  }
  // The growing tween overshoots to 1.05; this sets the balloon to its proper size.
  if (auto balloon = run->balloon.lock()) balloon->display().xScale = balloon->display().yScale = 1;
  if (auto point = run->point.lock()) point->display().alpha = 1;
  auto lines = run->lines.lock();
  if (!lines || !lines->myText) return;
  // Emptied before it becomes visible, so the previous line does not flash up.
  lines->myText->setText("");
  lines->myText->alpha = 1;
  const bool english = globals(app).language == "en";
  const std::string& line = english ? f.texten.value_or("") : f.text.value_or("");
  if (run->texter)
    run->texter(app, lines->myText, line, true);
  else
    texter::wordDivider(app, lines->myText, line, true);
}

void placePointer(pf::App& app, const WeakRun& run, const StageCharacter& speaker) {
  auto point = run.point.lock();
  auto balloon = run.balloon.lock();
  auto stage = run.stage.lock();
  if (!point || !balloon || !stage) return;
  const auto& b = balloon->display();
  // Brings the speaker's stage x to the screen by adding the camera shift. With contentW 1000 and
  // the stage at x 900, a speaker at 200 gets 200 + 400 = 600. A balloon at x 500 and 800 wide
  // allows 218 to 782, so 600 stays, while a speaker at 500 would give 900 and be held at 782.
  float x = static_cast<float>(speaker.get("x")) + (stage->x - process(app).contentW / 2);
  x = std::max(x, b.x - b.width() / 2 + kPointerMargin);
  x = std::min(x, b.x + b.width() / 2 - kPointerMargin);
  point->display().x = x;
}

void publishStopTalking(pf::App& app, const RunPtr& run, const std::string& speaker) {
  // Held weakly because the callback stays on globals after the run and must not keep removed
  // characters alive.
  std::vector<Weak<StageCharacter>> talking;
  for (const auto& c : actors(*run, speaker)) talking.push_back(c);
  const bool hero = speaker == "hero";
  Weak<const WeakRun> weakRun = run;
  auto stop = [talking, hero, weakRun] {
    for (const auto& w : talking)
      if (auto c = w.lock()) c->stopTrack(2);
    if (auto r = weakRun.lock(); r && hero) stageCast::wearHair(r->views(), r->hair);
  };
  // Kept twice: the module's stopTalkingHero calls this one, other code the one on globals. A line
  // without a speaker replaces neither.
  engine(app).stopTalking = stop;
  engine(app).published.put(app, &Globals::stopTalkingHero, stop);
}

void setUpLine(pf::App& app, const RunPtr& run, const FrameRecord& f) {
  // From here listenToTaps ignores taps, so the line cannot be dismissed while the balloon grows.
  // The engine does not set it back to false itself.
  globals(app).block = true;
  if (auto balloon = run->balloon.lock()) {
    auto& b = balloon->display();
    b.xScale = b.yScale = 0.8f;
    b.alpha = 1;
    pf::TweenParams p;
    p.to = {{"xScale", 1.05}, {"yScale", 1.05}};
    p.timeMs = 50;
    p.tag = std::string(kTweenTag);
    const uint64_t gen = engine(app).generation;
    // `lf` holds the record for as long as the tween may need it.
    p.onComplete = [&app, gen, weakRun = Weak<const WeakRun>(run), lf = run->lf, rec = &f] {
      auto r = weakRun.lock();
      // Both checks count: the run's data may be gone, or a newer run may have begun within the 50
      // ms.
      if (r && engine(app).generation == gen) putUpLine(app, r, *rec);
    };
    app.tweens().to(balloon->displayPtr(), std::move(p));
  }
  const auto speakers = f.hero ? actors(*run, *f.hero) : std::vector<StageCharacterPtr>{};
  for (const auto& c : speakers) c->combineAnim("talk");
  if (run->quiz) dealAnswers(app, *run, f);
  // No continuation is passed, since a line waits for the tap or the judged answer; the end of the
  // camera move must not step past it.
  if (f.position)
    if (auto stage = run->stage.lock()) stageCast::panCamera(app, stage, f.position, f.time, kTweenTag, nullptr);
  if (!speakers.empty()) {
    // The hero's three views walk together, so the last one gives the same x as the others.
    placePointer(app, *run, *speakers.back());
    publishStopTalking(app, run, *f.hero);
  }
}

// --- the character part ------------------------------------------------------------------

void characterPart(pf::App& app, const RunPtr& run, const FrameRecord& f) {
  // Needs `hero` to be set, which step checks. The list holds three views for the hero and a
  // single character otherwise, which is why the branches below use who.front() for the others.
  const auto who = actors(*run, *f.hero);
  if (who.empty()) {
    app.log("testFrameEngine: no character named " + *f.hero);
    return;
  }
  const bool hero = *f.hero == "hero";
  if (f.item && f.slot)
    for (const auto& c : who) c->changeItem(*f.slot, *f.item);
  if (f.goTo) {
    auto marker = stageCast::findMarker(run->markers, *f.goTo);
    if (!marker) {
      app.log("testFrameEngine: no marker named " + *f.goTo);
    } else {
      const int ms = shortened(app) ? kSpeedRunMs : f.time.value_or(0);
      for (size_t i = 0; i < who.size(); ++i)
        stageCast::walkTo(app, who[i], *marker, ms, kTweenTag, i == 0 ? continuation(app) : nullptr,
                          stageCast::EnterLayer::BackAtArrival);
    }
  } else if (f.time && !f.isLine()) {
    // A walk takes precedence over a wait, as `time` is then the walk's duration. Lines are left
    // out because a timer would step on before the player has dismissed them.
    engine(app).timers = app.timer().performWithDelay(shortened(app) ? kSpeedRunMs : *f.time, continuation(app));
  }
  if (f.animation)
    for (const auto& c : who) c->changeAnim(*f.animation);
  if (f.skin) {
    if (hero)
      stageCast::wearSkin(run->views(), *f.skin, run->hair);
    else
      who.front()->changeSkin(*f.skin);
  }
  if (f.flips()) {
    if (hero)
      stageCast::flipTogether(run->views());
    else
      who.front()->setFlipX(!who.front()->flipX());
  }
  // The hero turns by showing another of his three views; other characters have a single figure,
  // which face turns.
  if (f.facing) {
    if (hero)
      stageCast::showView(run->views(), *f.facing);
    else
      stageCast::face(*who.front(), *f.facing);
  }
}

// --- the end ------------------------------------------------------------------------------

void leadOn(pf::App& app, const WeakRun& run) {
  auto& g = globals(app);
  auto slideTo = [&](const char* scene) {
    json params{{"results", *run.results}};
    // Without a number the key is left out altogether, so the results scene can tell "none" from a
    // value.
    if (run.doneNumber) params["doneNumber"] = *run.doneNumber;
    gotoScene(app, scene, "slideRight", kSlideMs, params);
  };
  if (run.quiz) {
    const std::string quiz = g.currentQuiz.value_or("");
    if (quiz == "noh") return slideTo("quizResult");
    if (quiz == "kabuki") return slideTo("quizResultKabuki");
    if (quiz == "bunraku") return slideTo("quizResultBunraku");
    // Stops here so that a quiz with an unlisted name does not go on to be judged by `lecture`.
    return;
  }
  const std::string lecture = g.lecture.value_or("");
  if (lecture == "kabuki") return slideTo("kabukilectureResult");
  if (lecture == "bunraku") return slideTo("bunrakulectureResult");
  if (lecture == "noh") return slideTo("lectureResult");
  if (lecture == "intro") return callIfSet(g.goToMainMenu);
  if (lecture == "intro2") return callIfSet(g.unlockEverythingFN);
  if (lecture == "aboutintro") return callIfSet(g.backToMe);
}

void end(pf::App& app, const RunPtr& run) {
  // Tweens and wait go before the characters are removed, so neither acts on the figures being
  // taken down.
  app.tweens().cancel(kTweenTag);
  cancelWait(app);
  for (const auto& w : run->heroes)
    if (auto c = w.lock()) {
      c->stopAnimation();
      c->remove();
    }
  auto& st = engine(app);
  st.currentFrame = 0;
  ++st.generation;  // nothing of the run steps again
  st.run = nullptr;
  // Comes last because it may run host callbacks or change the scene: a run started from there
  // would be wiped out if the state were cleared afterwards. `run` is still valid here, since step
  // holds its own reference.
  leadOn(app, *run);
}

void step(pf::App& app) {
  auto& st = engine(app);
  // A copy, not a reference: end clears st.run while this step is still working, and the record
  // `f` lives inside the run's script.
  const RunPtr run = st.run;
  if (!run || !run->lf) return;
  ++st.currentFrame;
  // With five records the sixth step ends the run; an empty script ends on the first.
  if (st.currentFrame > static_cast<int>(run->lf->size())) {
    end(app, run);
    return;
  }
  const FrameRecord& f = (*run->lf)[static_cast<size_t>(st.currentFrame - 1)];
  auto& g = globals(app);
  if (f.maku == FrameRecord::Maku::Open) callIfSet(g.makuOpen);
  if (f.maku == FrameRecord::Maku::Close) callIfSet(g.makuClose);
  // The line test comes first, so a line without `hero` is not taken for a camera record. A line
  // that has `hero` also reaches characterPart below and can change skin, facing or animation as
  // it is spoken.
  if (f.isLine()) {
    setUpLine(app, run, f);
  } else if (!f.hero) {
    if (auto stage = run->stage.lock())
      stageCast::panCamera(app, stage, f.position, f.time, kTweenTag, continuation(app));
  }
  if (f.playsound) playSound(app, *f.playsound);
  if (f.hero) characterPart(app, run, f);
}

RunPtr weaken(pf::App& app, const Run& r) {
  auto w = std::make_shared<WeakRun>();
  w->results = std::make_shared<const json>(r.results);
  for (const auto& c : r.heroes) w->heroes.push_back(c);
  w->lf = r.lf;
  for (const auto& m : r.positionHolder) w->markers.push_back(m);
  w->stage = r.stage;
  w->balloon = r.balloon;
  w->point = r.point;
  w->lines = r.lines;
  w->nametag = r.nametag;
  w->nametext = r.nametext;
  w->front = r.hero.front;
  w->left = r.hero.left;
  w->right = r.hero.right;
  for (size_t i = 0; i < r.answers.size(); ++i) w->answers[i] = r.answers[i];
  w->doneNumber = r.doneNumber;
  w->names = r.nameHolder;
  w->texter = r.texter;
  // The first answer button alone decides; the other two may be absent and are then skipped
  // wherever buttons are used.
  w->quiz = r.answers[0] != nullptr;
  // Read once at the start, so a look saved during the run takes effect with the next one.
  if (auto look = hubSave::readLook(app.store())) w->hair = look->hair;
  return w;
}

}  // namespace

void goTroughFrames(pf::App& app, Run run) {
  auto& st = engine(app);
  // The old wait goes and the generation moves on before the new run is stored; otherwise a
  // leftover timer or tween could step the new script. currentFrame is not reset: were it still 3,
  // play would begin with record 4.
  cancelWait(app);
  ++st.generation;  // an earlier run's continuations end here
  st.run = weaken(app, run);
  st.published.put(app, &Globals::showAnswers, [&app] { slideAnswers(app, kAnswerShownY); });
  st.published.put(app, &Globals::nohQuizhideAnswers, [&app] { slideAnswers(app, kAnswerHiddenY); });
  step(app);
  st.published.put(app, &Globals::nohQuizFrames, continuation(app));
}

void nextFrame(pf::App& app) {
  // Works on whichever run is current and needs no generation check; after an end or a leave there
  // is none and the call does nothing.
  if (engine(app).run) step(app);
}

void stopTalkingHero(pf::App& app) {
  // Called through a copy, so the function stays alive even if a new one is stored while it runs.
  auto stop = engine(app).stopTalking;
  if (stop) stop();
}

void leaveRun(pf::App& app) {
  // Unlike end, this neither resets currentFrame nor leads on to another scene.
  cancelWait(app);
  ++engine(app).generation;
  engine(app).run = nullptr;
}

// Returned by reference so that a host can write 0 through it before it starts a run.
int& currentFrame(pf::App& app) { return engine(app).currentFrame; }
pf::TimerHandle timers(pf::App& app) { return engine(app).timers; }
// False whenever no run is stored, so also after a quiz has ended or been left.
bool quizMode(pf::App& app) {
  const auto& run = engine(app).run;
  return run && run->quiz;
}

}  // namespace game::testFrameEngine
