/*
 * Runs a rhythm game on timers and tweens. startSchedules launches dots that fly from origin to
 * target, checkWindows moves those touching the hitbox from flight to window on each frame, and
 * tap turns matching dots in the window into hits. arrive ends a dot's flight and counts it as
 * wrong unless it was hit. Callbacks hold the Game weakly, and its ended flag stops late ones.
 * create must make the cast and the layer before the sway and the schedules that use them.
 */
#include "minigames/bunrakugameNingyozukai.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "minigames/minigameFlow.h"
#include "platform/random/Random.h"
#include "shell/main.h"
#include "toolkit/resourceFiles.h"
#include "toolkit/sceneChanges.h"
#include "toolkit/screenBuild.h"
#include "toolkit/timer2.h"

namespace game {

namespace ningyozukai {

namespace {

using minigames::after;
using minigames::move;
using Weak = std::weak_ptr<Game>;

constexpr const char* kMapFile = "map-game6-ui.json";
constexpr const char* kMenu = "bunrakugame";
constexpr const char* kResults = "ningyozukaiResults";
constexpr int kBeatMs = 1000;
constexpr int kLeftHandInMs = 6333;
constexpr int kFootInMs = 8666;
constexpr int kWalkInMs = 1000;
constexpr int kButtonInMs = 400;
constexpr int kOffstage = 1000;  ///< How far beside their places the later operators wait.
constexpr int kEndAfterLastMs = 15000;

// What the module keeps for the run.
struct Module {
  Weak running;
};

// --- The dots -----------------------------------------------------------------------------

Part mainPart(std::string_view move) {
  // Tested in order: a name holding both "head" and "rarm" goes to the head, and a name with
  // neither falls to the body.
  if (move.find("head") != std::string_view::npos) return Part::head;
  if (move.find("rarm") != std::string_view::npos) return Part::rarm;
  return Part::body;
}

size_t index(Operator op) { return static_cast<size_t>(op); }

void removeCast(Cast& c) { minigames::removeCharacters(c.all(), c.removed); }

void arrive(pf::App& app, Game& g, const Weak& weak, const DotPtr& dot) {
  Beats& b = g.beats;
  // The dot may still be in a flight or already in the window, so both are searched. The caller
  // passes its own pointer, which keeps the dot alive once the lists drop it.
  for (auto& flight : b.flight) std::erase(flight, dot);
  std::erase(b.window, dot);
  // Only the main schedule sets last. The scores are read when the delay runs out, so dots of the
  // other operators arriving in the meantime still count.
  if (dot->last)
    after(app, kEndAfterLastMs, weak, [&app](Game& game) {
      minigames::cancelGame(app);
      removeCast(game.cast);
      game.ended = true;
      gotoScene(app, kResults, "slideDown", minigames::kSlideMs,
                nlohmann::json{{"rights", game.beats.rights}, {"wrongs", game.beats.wrongs}});
    });
  if (!dot->onTime) {
    minigames::showMark(app, g.view, g.board.hitbox->display(), false);
    ++b.wrongs;
  }
  dot->image->removeSelf();
}

void makeDot(pf::App& app, Game& g, const Weak& weak, Operator op, Part part, std::string_view moveName, bool last) {
  const Board& board = g.board;
  auto dot = std::make_shared<Dot>(
      Dot{part, std::string(moveName), last, false, app.newImage(g.beats.layer, info(part).picture)});
  dot->image->x = board.origin->display().x;
  dot->image->y = board.origin->display().y;
  g.beats.flight[index(op)].push_back(dot);
  // The callback must not own the dot, which owns the image being moved; flight and window keep it
  // alive until arrive.
  std::weak_ptr<Dot> weakDot = dot;
  move(app, dot->image, "x", board.target->display().x, kFlightMs, [&app, weak, weakDot] {
    auto game = weak.lock();
    auto d = weakDot.lock();
    if (game && d && !game->ended) arrive(app, *game, weak, d);
  });
}

// colLsFN: the dots that have reached the zone join the window, the foot operator's first.
void checkWindows(Game& g) {
  Beats& b = g.beats;
  for (Operator op : {Operator::foot, Operator::main, Operator::leftHand}) {
    std::erase_if(b.flight[index(op)], [&](const DotPtr& dot) {
      if (!minigames::overlap(dot->image.get(), &g.board.hitbox->display())) return false;
      // The dot joins window before the predicate returns true and flight drops it, so it always
      // has an owner.
      b.window.push_back(dot);
      return true;
    });
  }
}

// A part button: every dot of its part in the window that is not hit yet is hit.
void tap(pf::App& app, const Weak& weak, Part part) {
  auto g = weak.lock();
  if (!g || g->ended) return;
  Beats& b = g->beats;
  for (const auto& dot : b.window) {
    // onTime keeps a second tap from counting the same dot twice; a tap that finds no dot changes
    // no score.
    if (dot->part != part || dot->onTime) continue;
    dot->onTime = true;
    // Only made invisible: the image flies on so that arrive still runs, which removes the dot
    // and, for the last one, starts the end.
    dot->image->alpha = 0;
    SkelvoHelper::AnimationChange change;
    change.newAnimation = dot->move;
    change.track = info(part).track;
    change.loop = false;
    g->cast.doll->changeAnimation(change);
    minigames::showMark(app, g->view, g->board.hitbox->display(), true);
    ++b.rights;
  }
}

// --- The stage ----------------------------------------------------------------------------

void loadBoard(pf::App& app, Game& g, const Weak& weak) {
  Board& b = g.board;
  b.map = loadMenuMap(app, kMapFile);
  g.view->insert(b.map);
  const MapGroup& map = *b.map;
  for (auto [field, name] : {std::pair{&Board::back, "back"},
                             {&Board::maku, "maku"},
                             {&Board::omopos, "omopos"},
                             {&Board::hidaripos, "hidaripos"},
                             {&Board::ashipos, "ashipos"},
                             {&Board::puppetpos, "puppetpos"},
                             {&Board::origin, "origin"},
                             {&Board::hitbox, "hitbox"},
                             {&Board::target, "target"}})
    b.*field = requireObject(map, name);
  for (size_t i = 0; i < kParts.size(); ++i) {
    b.buttons[i] = requireObject(map, kParts[i].button);
    b.buttons[i]->action = [&app, weak, part = kParts[i].part] { tap(app, weak, part); };
  }
}

// Relies on kParts standing in the order of the Part values, as info does.
MapObjectPtr buttonOf(const Board& b, Part part) { return b.buttons[static_cast<size_t>(part)]; }

// Hidden, a button takes no taps.
void setButtonShown(const MapObjectPtr& button, float alpha) {
  button->display().alpha = alpha;
  if (button->myText) button->myText->alpha = alpha;
}

// A button comes in: from twice its size and hidden, it grows to its size and shows.
void bringIn(pf::App& app, const MapObjectPtr& button) {
  pf::DisplayObject& d = button->display();
  // The scales are doubled first, so the halves given to the tween are the original ones: 0.5
  // jumps to 1 and ends at 0.5. The fade relies on create having set the alpha to 0.
  d.xScale *= 2;
  d.yScale *= 2;
  pf::TweenParams p;
  p.to = {{"xScale", d.xScale / 2}, {"yScale", d.yScale / 2}, {"alpha", 1}};
  p.timeMs = kButtonInMs;
  p.tag = minigames::kTweenTag;
  app.tweens().to(button->displayPtr(), p);
  if (button->myText) {
    p.to = {{"alpha", 1}};
    app.tweens().to(button->myText, p);
  }
}

void makeCast(pf::App& app, Game& g) {
  const Board& b = g.board;
  Cast& c = g.cast;
  auto make = [&](const char* folder, const MapObjectPtr& place, float dx) {
    auto character = minigames::standBehind(app, b.maku, folder, folder);
    character->changeSkin("right");
    character->x = place->display().x + dx;
    character->y = place->display().y;
    return character;
  };
  // The foot operator waits 1000 left of its mark and the left-hand one 1000 right; startSchedules
  // later moves only x, so y is final here.
  c.ashi = make("bunrakuashi", b.ashipos, -kOffstage);
  c.hidari = make("bunrakuhidari", b.hidaripos, kOffstage);
  c.omo = make("bunrakuomo", b.omopos, 0);
  c.doll = make("bunrakudoll", b.puppetpos, 0);
}

// The puppet drifts about its place: one endless chain of moves on x, one on y, each move to the
// place plus, then minus, a distance below 10, in 200 to 2000 ms.
void sway(pf::App& app, const Weak& weak, const char* field, float place, bool plus) {
  auto g = weak.lock();
  if (!g || g->ended) return;
  pf::Random& random = app.random();
  // A draw of 14 gives off = 4: from place 300 the move goes to 304, and the next one, with plus
  // false, subtracts a fresh off. Every target is measured from the fixed place, so the drift does
  // not add up.
  const auto off = static_cast<float>(random.range(1, 20) - 10);
  const int ms = static_cast<int>(random.range(200, 2000));
  move(app, g->cast.doll, field, place + (plus ? off : -off), ms,
       [&app, weak, field, place, plus] { sway(app, weak, field, place, !plus); });
}

// The three schedules, timed from the build.
void startSchedules(pf::App& app, const Weak& weak) {
  // One counter per operator, shared by the callbacks so that each repeat goes on where the last
  // one stopped. A timer repeats as many times as its list has moves, which keeps the index in
  // range.
  auto next = std::make_shared<std::array<size_t, 3>>();
  after(
      app, kBeatMs, weak,
      [&app, weak, next](Game& game) {
        const size_t i = (*next)[index(Operator::main)]++;
        makeDot(app, game, weak, Operator::main, mainPart(kMainMoves[i]), kMainMoves[i], i + 1 == kMainMoves.size());
      },
      kMainMoves.size());
  after(app, kLeftHandInMs, weak, [&app, weak, next](Game& game) {
    bringIn(app, buttonOf(game.board, Part::larm));
    // The walk takes as long as the first beat, so the operator reaches its place as the first dot
    // sets out, at 6333 + 1000 = 7333 ms.
    move(app, game.cast.hidari, "x", game.board.hidaripos->display().x, kWalkInMs);
    after(
        app, kBeatMs, weak,
        [&app, weak, next](Game& later) {
          const size_t i = (*next)[index(Operator::leftHand)]++;
          makeDot(app, later, weak, Operator::leftHand, Part::larm, kLeftHandMoves[i], false);
        },
        kLeftHandMoves.size());
  });
  after(app, kFootInMs, weak, [&app, weak, next](Game& game) {
    bringIn(app, buttonOf(game.board, Part::lfoot));
    bringIn(app, buttonOf(game.board, Part::rfoot));
    move(app, game.cast.ashi, "x", game.board.ashipos->display().x, kWalkInMs);
    after(
        app, kBeatMs, weak,
        [&app, weak, next](Game& later) {
          const size_t i = (*next)[index(Operator::foot)]++;
          // The foot is drawn, but the move comes from the schedule, so the same move name can
          // fall to either button.
          const Part foot = app.random().upTo(2) == 1 ? Part::lfoot : Part::rfoot;
          makeDot(app, later, weak, Operator::foot, foot, kFootMoves[i], false);
        },
        kFootMoves.size());
  });
}

// Back: nothing of the game runs any more, and the hub idles again.
void leave(pf::App& app, const Weak& weak) {
  auto g = weak.lock();
  if (!g) return;
  minigames::cancelGame(app);
  // Set before the cast is removed, so a callback that still comes finds the game over and leaves
  // the doll alone.
  g->ended = true;
  removeCast(g->cast);
  minigames::leaveTo(app, kMenu, true);
}

}  // namespace

const PartInfo& info(Part part) { return kParts[static_cast<size_t>(part)]; }

std::shared_ptr<Game> running(pf::App& app) {
  auto* m = app.findState<Module>();
  return m ? m->running.lock() : nullptr;
}

}  // namespace ningyozukai

void bunrakugameNingyozukai::create(const pf::GroupPtr& view) {
  using namespace ningyozukai;
  timer2::install(app_);
  game_ = std::make_shared<Game>();
  game_->view = view;
  const Weak weak = game_;
  app_.state<Module>().running = weak;
  pf::App& app = app_;
  loadBoard(app, *game_, weak);
  auto back = [&app, weak] { leave(app, weak); };
  game_->board.back->action = back;
  game_->published.put(app, &Globals::back, back);
  makeCast(app, *game_);
  for (Part hidden : {Part::larm, Part::lfoot, Part::rfoot}) setButtonShown(buttonOf(game_->board, hidden), 0);
  game_->beats.layer = app.newGroup(view);
  const pf::DisplayObject& place = game_->board.puppetpos->display();
  sway(app, weak, "x", place.x, true);
  sway(app, weak, "y", place.y, true);
  startSchedules(app, weak);
  // windowsCheck sits in the Game itself, so the frame callback holds the Game weakly to avoid a
  // cycle.
  game_->windowsCheck = app.onFrame([weak] {
    if (auto g = weak.lock(); g && !g->ended) checkWindows(*g);
  });
  // Set last: show and hide do nothing until the whole build has succeeded.
  built_ = true;
}

void bunrakugameNingyozukai::show(std::string_view phase) {
  if (!built_) return;
  if (phase == "will") {
    callIfSet(globals(app_).stopAnimation);
    game_->music = app_.audio().loadStream(res::sfx("shamisen/melody1.mp3"));
  } else if (phase == "did") {
    pf::PlayOptions loop;
    loop.loops = -1;
    game_->playing = app_.audio().play(game_->music, loop);
  }
}

void bunrakugameNingyozukai::hide(std::string_view phase) {
  if (!built_ || phase != "will") return;
  game_->windowsCheck.reset();
  // The stream must stop playing before it is disposed of.
  app_.audio().stop(game_->playing);
  app_.audio().dispose(game_->music);
}

}  // namespace game
