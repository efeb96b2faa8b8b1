/*
 * Drives a timed rhythm game from a hidden skeleton animation, whose events come in through
 * published hooks to make beat dots or start the next step; the visible performer follows
 * kStepLeadMs behind. Touches take another path, from strike through a very short fade to struck,
 * which plays the sound and hands the beat to the dots. Both paths share one Game, owned by the
 * screen object and reached from callbacks through weak pointers, and its ended flag makes late
 * callbacks do nothing. create has to build the board before the cast and the dots, which use its
 * pieces.
 */
#include "minigames/kabukigameTsuke.h"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "minigames/minigameFlow.h"
#include "platform/input/Input.h"
#include "platform/random/Random.h"
#include "shell/main.h"
#include "toolkit/animationManipulation.h"
#include "toolkit/resourceFiles.h"
#include "toolkit/sceneChanges.h"
#include "toolkit/screenBuild.h"
#include "toolkit/timer2.h"

namespace game {

namespace tsuke {

namespace {

using animationManipulation::changeAnim;
using minigames::after;
using minigames::move;
using Weak = std::weak_ptr<Game>;

constexpr const char* kMapFile = "map-game5-ui.json";
constexpr const char* kMenu = "kabukigame";
constexpr const char* kResults = "tsukeResults";
constexpr int kCurtainMs = 10000;
constexpr float kCurtainOpenX = 1700;
constexpr int kEntranceMs = 3000;
constexpr int kExitMs = 500;
// Practically instant; what matters is the end of the fade, which calls struck.
constexpr int kStrikeFadeMs = 1;
constexpr int kStrikeShownMs = 50;

// The sounds are loaded with the game's module, once a run.
struct Sounds {
  explicit Sounds(pf::App& app)
      : applause(app.audio().loadSound(res::sfx("games/applause.mp3"))),
        ki(app.audio().loadSound(res::sfx("games/ki.mp3"))),
        tsuke(app.audio().loadSound(res::sfx("games/tsuke.mp3"))),
        music(app.audio().loadStream(res::sfx("games/kabukibgm.mp3"))) {}
  pf::SoundHandle applause, ki, tsuke, music;
};

// What the module keeps for the run.
struct Module {
  explicit Module(pf::App& app) : sounds(app) {}
  Sounds sounds;
  // Weak, because the module outlives a visit and must not keep a finished game alive.
  Weak running;
};

Module& module(pf::App& app) { return app.state<Module>(); }

// Works on alpha, the field that strike fades, so a stick hidden by that tween comes back when
// struck sets it to 1 again.
void show(const MapObjectPtr& piece, bool shown) { piece->display().alpha = shown ? 1.f : 0.f; }

// --- The board ----------------------------------------------------------------------------

enum class Area { left, right, center };

// The order within `rest` matters: strike fades its last stick, and for the clappers hides its
// first one at once.
struct AreaPieces {
  std::vector<MapObjectPtr> rest;    ///< The sticks at rest, hidden while striking.
  std::vector<MapObjectPtr> strike;  ///< The striking sticks and the flash.
  Beat beat;
};

// Looks the pieces up from the board, so later callbacks need to carry nothing but the area.
// `center` leaves the switch and is served by the final return.
AreaPieces piecesOf(const Board& b, Area area) {
  switch (area) {
    case Area::left:
      return {{b.ki1l}, {b.ki2l, b.hitl}, Beat::tsu};
    case Area::right:
      return {{b.ki1r}, {b.ki2r, b.hitr}, Beat::tsu};
    case Area::center:
      break;
  }
  return {{b.ki1l, b.ki1r}, {b.ki3lr, b.hitc}, Beat::ki};
}

// The strike shows, sounds and is judged once the stick at rest has faded out.
void struck(pf::App& app, const Weak& weak, Area area) {
  auto g = weak.lock();
  // This runs as the completion of a tween, and move, unlike after, does not look at the game, so
  // the check is made here.
  if (!g || g->ended) return;
  const AreaPieces pieces = piecesOf(g->board, area);
  const Sounds& sounds = module(app).sounds;
  app.audio().play(pieces.beat == Beat::ki ? sounds.ki : sounds.tsuke);
  for (const auto& piece : pieces.strike) show(piece, true);
  g->dots->judge(pieces.beat);
  // The sticks change back after 50 ms. If the game ends before that, after drops the call.
  after(app, kStrikeShownMs, weak, [area](Game& game) {
    const AreaPieces p = piecesOf(game.board, area);
    for (const auto& piece : p.strike) show(piece, false);
    for (const auto& piece : p.rest) show(piece, true);
  });
}

// A touch began on a touch area: the sticks strike (the clappers: both at once).
void strike(pf::App& app, const Weak& weak, Area area) {
  auto g = weak.lock();
  if (!g || g->ended) return;
  const AreaPieces pieces = piecesOf(g->board, area);
  // The clappers: the left stick goes at once, the right one fades out.
  if (area == Area::center) show(pieces.rest.front(), false);
  // One tween drives the whole strike: on ki1l for the left area, on ki1r for the clappers, whose
  // ki1l is already hidden. So struck runs once, and two sticks still give one sound and one
  // judgement.
  move(app, pieces.rest.back()->displayPtr(), "alpha", 0, kStrikeFadeMs,
       [&app, weak, area] { struck(app, weak, area); });
}

// Fills the board by pairing member pointers with map names. A piece missing from the map is
// reported here, at loading, and not in the middle of a game.
void loadBoard(pf::App& app, Game& g, const Weak& weak) {
  Board& b = g.board;
  b.map = loadMenuMap(app, kMapFile);
  g.view->insert(b.map);
  const MapGroup& map = *b.map;
  for (auto [field, name] : {std::pair{&Board::back, "back"},
                             {&Board::maku, "maku"},
                             {&Board::zone, "dot"},
                             {&Board::left, "left"},
                             {&Board::right, "right"},
                             {&Board::center, "center"},
                             {&Board::ki1l, "ki1l"},
                             {&Board::ki1r, "ki1r"},
                             {&Board::ki2l, "ki2l"},
                             {&Board::ki2r, "ki2r"},
                             {&Board::ki3lr, "ki3lr"},
                             {&Board::hitl, "hitl"},
                             {&Board::hitr, "hitr"},
                             {&Board::hitc, "hitc"}})
    b.*field = requireObject(map, name);
  for (const auto& piece : {b.hitc, b.hitr, b.hitl, b.ki2r, b.ki2l, b.ki3lr}) show(piece, false);
  for (auto [area, object] : {std::pair{Area::left, b.left}, {Area::right, b.right}, {Area::center, b.center}}) {
    pf::DisplayObject& d = object->display();
    d.isHitTestable = true;  // invisible, they take touches
    // The area is copied into the listener, as the loop variable is gone when a touch comes. The
    // start of a touch strikes; its later phases are taken without effect.
    d.addTouchListener([&app, weak, area = area](pf::TouchEvent& e) {
      if (e.phase == pf::TouchPhase::Began) strike(app, weak, area);
      return true;
    });
  }
  // Read before the curtain first moves; startClosing brings it back to this x.
  b.makuClosedX = b.maku->display().x;
}

// --- The cast -----------------------------------------------------------------------------

void makeCast(pf::App& app, Game& g) {
  // Needs loadBoard first: the characters join the curtain's layer, and standBehind puts the
  // curtain in front again after adding one.
  const ProcessValues& pv = process(app);
  const float stageY = pv.contentH / 2 - 100;
  Cast& c = g.cast;
  c.performer = minigames::standBehind(app, g.board.maku, "hero-l", "leftHero");
  c.performer->changeSkin("right");
  c.performer->changeSkin("sukeroku");
  c.performer->x = pv.contentW / 2 + 100;
  c.performer->y = stageY;
  c.performer->flipX = true;
  c.eventClock = minigames::standBehind(app, g.board.maku, "hero-l", "EventleftHero");
  c.eventClock->changeSkin("right");
  c.eventClock->x = c.performer->x;
  c.eventClock->y = stageY;
  // Hidden by alpha, while its animation has to go on running, since its events drive the game.
  c.eventClock->alpha = 0;
  c.enemy = minigames::standBehind(app, g.board.maku, "enemy1", "enemy");
  c.enemy->x = pv.contentW / 2 - 1200;
  c.enemy->y = stageY;
  c.enemy->alpha = 0;
}

// May run twice, at the end of the game and again from a back action on the results screen; the
// flag in the cast makes the second call do nothing.
void removeCast(Cast& c) { minigames::removeCharacters(c.all(), c.removed); }

// --- The timeline -------------------------------------------------------------------------

void endGame(pf::App& app, Game& g) {
  removeCast(g.cast);
  // From here on the hooks, strikes and pending timers of this game do nothing.
  g.ended = true;
  gotoScene(app, kResults, "slideUp", minigames::kSlideMs,
            nlohmann::json{{"corr", g.dots->corr}, {"wrong", g.dots->wrong}});
}

// Chains a wait of 4000 ms, the curtain's 10000 ms and another 4000 ms, so endGame comes 18000 ms
// after the step that called this.
void startClosing(pf::App& app, const Weak& weak) {
  after(app, kStepLeadMs, weak, [&app, weak](Game& g) {
    app.audio().play(module(app).sounds.applause);
    move(app, g.board.maku->displayPtr(), "x", g.board.makuClosedX, kCurtainMs,
         [&app, weak] { after(app, kStepLeadMs, weak, [&app](Game& game) { endGame(app, game); }); });
  });
}

// The opponent turns away and runs off; he waits for his next entrance nearer the stage.
void sendOff(pf::App& app, const Weak& weak, Game& g) {
  const ProcessValues& pv = process(app);
  g.cast.enemy->flipX = true;
  // Turning him back and hiding him wait for the end of the run, as they would be seen during it.
  move(app, g.cast.enemy, "x", pv.contentW / 2 - 1200, kExitMs, [&app, weak] {
    auto game = weak.lock();
    if (!game || game->ended) return;
    SkelvoHelper& enemy = *game->cast.enemy;
    enemy.flipX = false;
    enemy.alpha = 0;
    enemy.stopAnimation();
    enemy.x = process(app).contentW - 1200;
  });
}

// Takes its place from its own index, not from the caller. playNextFrames sets one timer for one
// step, so both indices walk the same list, 4000 ms apart.
void visibleStep(pf::App& app, const Weak& weak, Game& g) {
  Steps& s = g.steps;
  Cast& c = g.cast;
  // The index counts from 1: it equals the size at the last entry and passes it when the list is
  // used up.
  if (s.visibleIndex > s.choreography->size()) return;
  // Handled before this step's animation is looked at, so a retreat noted by one step takes effect
  // in the following one.
  if (s.retreat) {
    s.retreat = false;
    sendOff(app, weak, g);
  }
  const std::string animation((*s.choreography)[s.visibleIndex - 1].animation);
  changeAnim(*c.performer, animation);
  if (animation == "tsuke-fight") {
    changeAnim(*c.enemy, "tsuke-fight");
    c.enemy->alpha = 1;
    move(app, c.enemy, "x", process(app).contentW / 2 - 200, kEntranceMs);
  } else if (animation == "tsuke-fight2") {
    changeAnim(*c.enemy, "tsuke-fight2");
    s.retreat = true;
  }
  ++s.visibleIndex;
  // Tested after the increment, so the last step but one sets up the closing: in a list of 13,
  // step 12 raises the index to 13. As an equality it holds for a single step, and the closing is
  // set up once.
  if (s.visibleIndex == s.choreography->size()) startClosing(app, weak);
}

// makuOpen calls this for the first step, the published hook for the later ones. The clock is
// stopped before the range check, so it stands still when the steps are used up.
void playNextFrames(pf::App& app, const Weak& weak) {
  auto g = weak.lock();
  if (!g || g->ended) return;
  SkelvoHelper& clock = *g->cast.eventClock;
  clock.stopAnimation();
  Steps& s = g->steps;
  if (s.eventIndex > s.choreography->size()) return;
  // Step 1 is entry 0. For "tsuke-fight" the clock plays "etsuke-fight".
  changeAnim(clock, "e" + std::string((*s.choreography)[s.eventIndex - 1].animation));
  ++s.eventIndex;
  after(app, kStepLeadMs, weak, [&app, weak](Game& game) { visibleStep(app, weak, game); });
}

// The game's own curtain call: applause, the first step, and the curtain opens as the
// performer begins.
void makuOpen(pf::App& app, const Weak& weak) {
  app.audio().play(module(app).sounds.applause);
  playNextFrames(app, weak);
  after(app, kStepLeadMs, weak,
        [&app](Game& g) { move(app, g.board.maku->displayPtr(), "x", kCurtainOpenX, kCurtainMs); });
}

// Back: nothing of the game runs any more.
void leave(pf::App& app, const Weak& weak) {
  auto g = weak.lock();
  // `ended` is not tested, because the back key may still run this on the results screen, where
  // the way to the menu is needed as well.
  if (!g) return;
  minigames::cancelGame(app);
  g->ended = true;
  gotoScene(app, kMenu, "slideDown", minigames::kSlideMs);
  removeCast(g->cast);
}

void publishHooks(pf::App& app, Game& g, const Weak& weak) {
  // The hooks hold the game weakly: it owns these publications, and a shared pointer in them could
  // keep it alive through itself.
  g.published.put(app, &Globals::dotKiGenerator, [weak] {
    if (auto game = weak.lock(); game && !game->ended) game->dots->make(Beat::ki);
  });
  g.published.put(app, &Globals::dotTsuGenerator, [weak] {
    if (auto game = weak.lock(); game && !game->ended) game->dots->make(Beat::tsu);
  });
  const auto& versions = tsukeFrames::frames;
  // upTo counts from 1, hence the minus one: of two versions, a draw of 2 takes index 1.
  g.steps.choreography = versions[static_cast<size_t>(app.random().upTo(static_cast<int64_t>(versions.size()))) - 1];
  g.published.put(app, &Globals::playNextFrames, [&app, weak] { playNextFrames(app, weak); });
}

}  // namespace

std::shared_ptr<Game> running(pf::App& app) {
  // There is no module until the game has been opened once in this run, so null has to be handled.
  auto* m = app.findState<Module>();
  return m ? m->running.lock() : nullptr;
}

}  // namespace tsuke

void kabukigameTsuke::create(const pf::GroupPtr& view) {
  using namespace tsuke;
  // Comes first, since after relies on these timers.
  timer2::install(app_);
  game_ = std::make_shared<Game>();
  game_->view = view;
  const Weak weak = game_;
  module(app_).running = weak;
  pf::App& app = app_;
  loadBoard(app, *game_, weak);
  auto back = [&app, weak] { leave(app, weak); };
  game_->board.back->action = back;
  game_->published.put(app, &Globals::back, back);
  makeCast(app, *game_);
  game_->dots =
      BeatDots::create(app, app.newGroup(view), view, game_->board.zone->displayPtr(), process(app).contentW + 150);
  // Weak again, as the game owns this subscription.
  game_->windowsCheck = app.onFrame([weak] {
    if (auto g = weak.lock()) g->dots->checkWindows();
  });
  publishHooks(app, *game_, weak);
  // Set last: if a missing map object breaks off create, show and hide do nothing.
  built_ = true;
}

void kabukigameTsuke::show(std::string_view phase) {
  if (!built_ || phase != "did") return;
  const tsuke::Weak weak = game_;
  tsuke::makuOpen(app_, weak);
  pf::PlayOptions loop;
  loop.loops = -1;
  // The handle is kept because the loop has no end of its own; hide stops it.
  game_->music = app_.audio().play(tsuke::module(app_).sounds.music, loop);
}

void kabukigameTsuke::hide(std::string_view phase) {
  if (!built_ || phase != "will") return;
  game_->windowsCheck.reset();
  app_.audio().stop(game_->music);
}

}  // namespace game
