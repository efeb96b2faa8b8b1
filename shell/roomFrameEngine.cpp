/*
 * Plays frame records in a loop of step() and callbacks. step() raises currentFrame, reads that
 * record from the list in globals and hands it to the function for its kind, which starts a tween
 * or a wait carrying a continuation() that calls step() again. Past the last record endSequence()
 * draws another list and begins at its first record. A text record hands out no continuation, so
 * the loop stays there until goTroughFrames() is called again. The position, the generation and
 * the count of live continuations are kept per App in EngineState.
 */
#include "shell/roomFrameEngine.h"

#include "platform/random/Random.h"
#include "shell/roomFrames.h"

namespace game::roomFrameEngine {
namespace {

using Facing = FrameRecord::Facing;

struct EngineState {
  // The 1-based number of the record played last. It is 0 before a sequence starts, because step()
  // raises it before reading.
  int currentFrame = 0;
  uint64_t generation = 0;       ///< moves on whenever a chain ends
  int pending = 0;               ///< live continuations of the current generation
  bool resting = false;          ///< the chain rests on a text record
  pf::Subscription stopTalking;  ///< `stopTalkingHero` on globals: stops the latest speakers' talk
};

EngineState& engine(pf::App& app) { return app.state<EngineState>(); }

// What a chain plays on, held weakly: tweens and timers keep the chain's continuations.
struct WeakChain {
  std::vector<std::weak_ptr<RoomCharacter>> characters;
  std::vector<std::weak_ptr<pf::DisplayObject>> markers;
  std::weak_ptr<pf::DisplayObject> stage, balloon, pointer;
  std::weak_ptr<pf::Text> label;
  // The one member that is not weak: whatever the writer captures lives as long as a tween or
  // timer holds the chain.
  DialogueWriter writer;
  std::weak_ptr<RoomCharacter> center, left, right;
};
using WeakChainPtr = std::shared_ptr<const WeakChain>;

std::shared_ptr<const WeakChain> makeWeak(const Chain& c) {
  auto w = std::make_shared<WeakChain>();
  for (const auto& ch : c.characters) w->characters.push_back(ch);
  for (const auto& m : c.markers) w->markers.push_back(m);
  w->stage = c.stage;
  w->balloon = c.balloon;
  w->pointer = c.pointer;
  w->label = c.label;
  w->writer = c.writer;
  w->center = c.center;
  w->left = c.left;
  w->right = c.right;
  return w;
}

void step(pf::App& app, const WeakChainPtr& chain);

// A continuation of the current chain: it plays the next record unless the chain has ended
// in the meantime.
std::function<void()> continuation(pf::App& app, const WeakChainPtr& chain) {
  auto& st = engine(app);
  ++st.pending;
  const uint64_t gen = st.generation;
  // The App owns the tweens and timers that keep this, so the reference outlives them.
  return [&app, chain, gen] {
    auto& s = engine(app);
    // A continuation made in generation 4 returns here once endRunningChain() has moved on to 5.
    // It must return before the decrement, because pending was set to 0 then and now counts only
    // the newer chain's continuations.
    if (s.generation != gen) return;
    --s.pending;
    step(app, chain);
  };
}

// Leaves currentFrame as it is, which lets goTroughFrames() go on with the following record;
// endSequence() and stopChain() reset it themselves.
void endRunningChain(pf::App& app) {
  app.tweens().cancel(kTweenTag);
  auto& g = globals(app);
  if (g.timers) {
    app.timer().cancel(pf::TimerSelector{g.timers});
    g.timers = {};
  }
  auto& st = engine(app);
  ++st.generation;
  st.pending = 0;
  st.resting = false;
}

// The record's goTo marker; a missing one is a fault of the data, logged.
std::shared_ptr<pf::DisplayObject> requireMarker(pf::App& app, const WeakChain& chain, const std::string& name) {
  auto marker = stageCast::findMarker(chain.markers, name);
  if (!marker) app.log("roomFrameEngine: no marker named " + name);
  return marker;
}

// With `advance` false the pan only accompanies a text line and does not move the chain on. If the
// stage is gone no continuation is made, and the chain stops.
void panStage(pf::App& app, const WeakChainPtr& chain, const FrameRecord& rec, bool advance) {
  if (auto stage = chain->stage.lock())
    stageCast::panCamera(app, stage, rec.position, rec.time, kTweenTag, advance ? continuation(app, chain) : nullptr);
}

// Globals keep a single wait handle, the one endRunningChain() cancels. That is enough because a
// step starts at most one wait.
void waitThenAdvance(pf::App& app, const WeakChainPtr& chain, int ms) {
  globals(app).timers = app.timer().performWithDelay(ms, continuation(app, chain));
}

// `sequence` holds `rec`: the balloon's tween keeps the list, not a copy of the record.
void showLine(pf::App& app, const WeakChainPtr& chain, const Frames& sequence, const FrameRecord& rec) {
  auto& g = globals(app);
  auto balloon = chain->balloon.lock();
  if (!balloon) return;
  g.block = true;
  engine(app).resting = true;
  // The balloon grows from half to full size in 200 ms; the pointer and the text appear only when
  // that tween completes.
  balloon->xScale = balloon->yScale = 0.5f;
  balloon->alpha = 1;
  pf::TweenParams p;
  p.to = {{"xScale", 1}, {"yScale", 1}};
  p.timeMs = 200;
  p.tag = kTweenTag;
  p.onComplete = [&app, chain, sequence, line = &rec] {
    if (auto pointer = chain->pointer.lock()) pointer->alpha = 1;
    if (auto label = chain->label.lock()) {
      label->setText("");
      label->alpha = 1;
      if (chain->writer) chain->writer(label, line->text.value_or(""), false, {}, {});
    }
    panStage(app, chain, *line, false);
  };
  app.tweens().to(balloon, std::move(p));

  // value_or() returns a temporary, which the const reference keeps alive to the end of the
  // function.
  const std::string& who = rec.hero.value_or("");
  // A line without a speaker leaves the previous line's stopTalking subscription in place.
  if (who.empty()) return;
  std::vector<std::weak_ptr<RoomCharacter>> talking;
  if (who == "hero")
    talking = {chain->center, chain->left, chain->right};
  else if (auto c = stageCast::findCharacter(chain->characters, who))
    talking = {c};
  // For "hero" the first speaker is the centre view, so the pointer takes its x.
  if (auto pointer = chain->pointer.lock(); pointer && !talking.empty())
    if (auto first = talking.front().lock()) pointer->x = static_cast<float>(first->get("x"));
  for (const auto& w : talking)
    if (auto c = w.lock()) c->combineAnim("talk");
  engine(app).stopTalking = publish(app, &Globals::stopTalkingHero, [talking] {
    for (const auto& w : talking)
      if (auto c = w.lock()) c->stopTrack(2);
  });
}

// Plays a record on the three hero views together, so they stay in step whichever one is shown. If
// any of them is gone nothing is played and no continuation is made.
void heroRecord(pf::App& app, const WeakChainPtr& chain, const FrameRecord& rec) {
  auto center = chain->center.lock(), left = chain->left.lock(), right = chain->right.lock();
  if (!center || !left || !right) return;
  const HeroViews views{center, left, right};
  const auto time = rec.time;
  // With goTo the time is the length of the walk, without it a wait. In the idle sequences a
  // record with b1 and 1000 walks for a second, and the next one, with 3000 and no marker, waits
  // three. Only the centre view's walk carries the continuation; one on each view would advance
  // the chain three times.
  if (rec.goTo) {
    auto marker = requireMarker(app, *chain, *rec.goTo);
    if (!marker) return;
    // The hub's hero looks where he walks.
    const double cx = center->get("x");
    stageCast::showView(views, marker->x > cx ? Facing::Right : marker->x < cx ? Facing::Left : Facing::Front);
    for (const auto& v : views.all())
      stageCast::walkTo(app, v, *marker, time.value_or(0), kTweenTag, v == center ? continuation(app, chain) : nullptr);
  } else if (time) {
    waitThenAdvance(app, chain, *time);
  }
  // These changes apply as the walk or wait begins, not when it ends. Facing comes last, so it
  // overrides the view chosen from the walking direction.
  if (rec.animation)
    for (const auto& v : views.all()) v->changeAnim(*rec.animation);
  if (rec.skin) stageCast::wearSkin(views, *rec.skin, std::nullopt);
  if (rec.flips()) stageCast::flipTogether(views);
  if (rec.facing) stageCast::showView(views, *rec.facing);
}

// Does the same for a single character, but does not turn it towards its marker; only the record's
// own flip or facing does. An unknown name or marker is logged and leaves the chain without a
// continuation, so it stops at this record.
void otherRecord(pf::App& app, const WeakChainPtr& chain, const FrameRecord& rec, const std::string& name) {
  auto who = stageCast::findCharacter(chain->characters, name);
  if (!who) {
    app.log("roomFrameEngine: no character named " + name);
    return;
  }
  const auto time = rec.time;
  if (rec.goTo) {
    auto marker = requireMarker(app, *chain, *rec.goTo);
    if (!marker) return;
    stageCast::walkTo(app, who, *marker, time.value_or(0), kTweenTag, continuation(app, chain));
  } else if (time) {
    waitThenAdvance(app, chain, *time);
  }
  if (rec.animation) who->changeAnim(*rec.animation);
  if (rec.skin) who->changeSkin(*rec.skin);
  if (rec.flips()) who->setFlipX(!who->flipX());
  if (rec.facing) stageCast::face(*who, *rec.facing);
}

void endSequence(pf::App& app, const WeakChainPtr& chain) {
  endRunningChain(app);
  engine(app).currentFrame = 0;
  // Hunger is read at each sequence end, so a change shows from the next sequence on; while unset
  // it counts as fed.
  pickRandomMovement(app, globals(app).hungry.value_or(false));
  step(app, chain);
}

void step(pf::App& app, const WeakChainPtr& chain) {
  auto& st = engine(app);
  // Read afresh at every step; holding the list keeps it alive while this step runs even if
  // the step picks another.
  const Frames sequence = globals(app).currentRandomFrames;
  ++st.currentFrame;
  // With three records, currentFrame 3 still plays the last one, at index 2, and 4 ends the
  // sequence.
  if (!sequence || st.currentFrame > static_cast<int>(sequence->size())) {
    endSequence(app, chain);
    return;
  }
  const FrameRecord& rec = (*sequence)[static_cast<size_t>(st.currentFrame - 1)];
  // Text is tested first, so a record with a line plays its position pan and talk, but not its
  // goTo, animation or skin.
  if (rec.isLine()) {
    showLine(app, chain, sequence, rec);
    return;
  }
  const std::string& who = rec.hero.value_or("");
  if (who.empty())
    panStage(app, chain, rec, true);
  else if (who == "hero")
    heroRecord(app, chain, rec);
  else
    otherRecord(app, chain, rec, who);
}

}  // namespace

// Goes on after currentFrame: if the chain rested on a text record as number 2, this call plays
// number 3.
void goTroughFrames(pf::App& app, const Chain& chain) {
  // Whatever chain still runs ends here: its continuations belong to an older generation.
  endRunningChain(app);
  step(app, makeWeak(chain));
}

Frames pickRandomMovement(pf::App& app, bool hungry) {
  const auto& table = roomFrames::randomMovement();
  const auto& set = hungry ? table.movementsHungry : table.movements;
  // Counts the filled sequences up to the first null or empty one, so anything behind a gap is not
  // drawn. The draw is used as 1-based: of 11 sequences, a draw of 11 takes index 10.
  size_t count = 0;
  while (count < set.size() && set[count] && !set[count]->empty()) ++count;
  auto& g = globals(app);
  g.currentRandomFrames =
      count ? set[static_cast<size_t>(app.random().upTo(static_cast<int64_t>(count)) - 1)] : nullptr;
  return g.currentRandomFrames;
}

// currentRandomFrames stays, so a later goTroughFrames() replays the same sequence from its first
// record unless another was picked. Null views are skipped.
void stopChain(pf::App& app, const Chain& chain) {
  endRunningChain(app);
  engine(app).currentFrame = 0;
  for (const auto& v : {chain.center, chain.left, chain.right})
    if (v) v->stopAnimation();
}

// Returns a reference into the engine's state, so callers can set the position through it.
int& currentFrame(pf::App& app) { return engine(app).currentFrame; }
int runningChains(pf::App& app) { return engine(app).pending; }
bool restingOnText(pf::App& app) { return engine(app).resting; }

}  // namespace game::roomFrameEngine
