/*
 * Plays a melody that grows by one note a turn and checks the player's repeat of it. create builds
 * the instrument and draws the whole melody, and show starts the pan, whose completion leads to
 * turn 1. From there playTurn and playFrom sound the notes through timed waits and open input, and
 * tap compares each touch with the expected note, then ends the game or schedules the next turn.
 * Callbacks hold the shared Game weakly and do nothing once it is gone, and the input flag keeps
 * taps out of playback and waits.
 */
#include "minigames/bunrakugameShamisen.h"

#include <utility>

#include "minigames/hitsResults.h"
#include "minigames/minigameFlow.h"
#include "minigames/resultsTexts.h"
#include "platform/input/Input.h"
#include "shell/main.h"
#include "toolkit/resourceFiles.h"
#include "toolkit/sceneChanges.h"
#include "toolkit/screenBuild.h"
#include "toolkit/timer2.h"

namespace game {

namespace shamisen {

namespace {

using minigames::after;
using Weak = std::weak_ptr<Game>;

constexpr const char* kMapFile = "map-game7-ui.json";
constexpr const char* kMenu = "bunrakugame";
constexpr const char* kResults = "shamisenResults";
constexpr const char* kPanLayers[] = {"dou", "gen", "overgen", "panel"};

// What the module keeps for the run. Made when the game is first loaded: a run without a
// fixed seed draws its melodies from the clock.
struct Module {
  explicit Module(pf::App& app) {
    timer2::install(app);
    if (!app.options().seed) app.random().seedFromClock();
  }
  // Weak, so that the module does not keep a finished game alive: the scene object's pointer owns
  // it.
  Weak running;
};

Module& module(pf::App& app) { return app.state<Module>(); }

pf::Vec2 centre(const pf::DisplayObject& d) {
  const pf::Rect r = d.contentBounds();
  return {(r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2};
}

void tween(pf::App& app, const pf::DisplayPtr& target, const char* field, float to, int ms, const char* tag,
           std::function<void()> done = nullptr, pf::Easing easing = pf::Easing::Linear) {
  pf::TweenParams p;
  p.to = {{field, to}};
  p.timeMs = ms;
  p.tag = tag;
  p.easing = easing;
  p.onComplete = std::move(done);
  app.tweens().to(target, std::move(p));
}

// --- The instrument -----------------------------------------------------------------------

void pulse(pf::App& app, const Weak& weak, int string) {
  // Strings count from 1. A pulse lasts 1700 ms (100 up, 1600 down) while notes may come 200 ms
  // apart, so a string is often struck again while still blurred; the old tween is then cancelled
  // and the blur set to 0, and the new rise starts from rest.
  auto g = weak.lock();
  if (!g) return;
  String& s = g->instrument.strings[static_cast<size_t>(string - 1)];
  pf::DisplayObject& d = s.obj->display();
  if (s.pulsing) {
    app.tweens().cancel(s.pulse);
    d.effect.blurSize = 0;
  }
  s.pulsing = true;
  pf::TweenParams rise;
  rise.to = {{"blurSize", kBlurSize}};
  rise.timeMs = kBlurRiseMs;
  rise.tag = kBlurTag;
  rise.onComplete = [&app, weak, string] {
    auto game = weak.lock();
    if (!game) return;
    String& str = game->instrument.strings[static_cast<size_t>(string - 1)];
    pf::TweenParams fall;
    fall.to = {{"blurSize", 0}};
    fall.timeMs = kBlurFallMs;
    fall.tag = kBlurTag;
    fall.onComplete = [weak, string] {
      if (auto later = weak.lock()) later->instrument.strings[static_cast<size_t>(string - 1)].pulsing = false;
    };
    // The handle now names the fall, so a new strike cancels whichever half is running.
    str.pulse = app.tweens().to(str.obj->displayPtr(), std::move(fall));
  };
  s.pulse = app.tweens().to(s.obj->displayPtr(), std::move(rise));
}

// A note sounds on its zone: its sound, its string's pulse, the highlight on the zone.
void sound(pf::App& app, const Weak& weak, const Zone& zone) {
  auto g = weak.lock();
  if (!g) return;
  // An earlier fade still running would go on dimming the highlight after it has moved to the new
  // zone.
  app.tweens().cancel(kGlowTag);
  app.audio().play(zone.sound);
  pulse(app, weak, zone.string);
  pf::DisplayObject& glow = g->instrument.glow->display();
  // The centre is in content coordinates, while x and y are relative to the highlight's parent,
  // hence the conversion.
  const pf::Vec2 at = glow.parent()->contentToLocal(centre(zone.obj->display()));
  glow.x = at.x;
  glow.y = at.y;
  glow.alpha = 1;
  tween(app, g->instrument.glow->displayPtr(), "alpha", 0, kGlowMs, kGlowTag);
}

// The zones lie row by row: r1g1, r1g2, r1g3, r2g1, ...
size_t zoneIndex(int row, int string) {
  // Row and string count from 1: r2g3 gives 1 * 3 + 2 = 5, the sixth zone.
  return static_cast<size_t>(row - 1) * kStrings + static_cast<size_t>(string - 1);
}

const Zone& zoneOf(const Game& g, const Note& n) { return g.instrument.zones[zoneIndex(n.row, n.string)]; }

// --- The turns ----------------------------------------------------------------------------

void close(pf::App& app, const Weak& weak, Game& g, int delayMs) {
  // Closed before the wait, so taps during the 1500 ms after the tenth turn neither sound nor
  // count. With no delay the scene change is started within the tap itself.
  g.turns.inputOpen = false;
  auto toResults = [&app](Game& game) {
    game.ended = true;
    gotoScene(app, kResults, "slideDown", minigames::kSlideMs, nlohmann::json{{"corrects", game.turns.corrects}});
  };
  if (delayMs == 0)
    toResults(g);
  else
    after(app, delayMs, weak, toResults);
}

// Plays note j of the turn under way; the turn's last note opens input.
void playFrom(pf::App& app, const Weak& weak, Game& g, int j) {
  // Notes count from 1, so melody[j - 1] sounds now and melody[j] is the next one, whose own pause
  // is waited out. In turn 3 the waits are those of melody[1] and melody[2]; the first note's
  // pause is not used. Since j is below length when melody[j] is read, the index stays within the
  // ten notes.
  Turns& t = g.turns;
  sound(app, weak, zoneOf(g, t.melody[static_cast<size_t>(j - 1)]));
  if (j == t.length) {
    t.inputOpen = true;
    return;
  }
  after(app, t.melody[static_cast<size_t>(j)].pauseMs, weak,
        [&app, weak, j](Game& game) { playFrom(app, weak, game, j + 1); });
}

void playTurn(pf::App& app, const Weak& weak, Game& g, int length) {
  Turns& t = g.turns;
  t.inputOpen = false;
  t.length = length;
  t.input = 1;
  playFrom(app, weak, g, 1);
}

// A touch that begins on a zone while input is open: the note sounds, then it is judged.
void tap(pf::App& app, const Weak& weak, size_t zoneIndex) {
  auto g = weak.lock();
  if (!g || g->ended || !g->turns.inputOpen) return;
  const Zone& zone = g->instrument.zones[zoneIndex];
  // The tapped zone sounds before the judgement, so a wrong note is heard too.
  sound(app, weak, zone);
  Turns& t = g->turns;
  const Note& expected = t.melody[static_cast<size_t>(t.input - 1)];
  if (expected.row != zone.row || expected.string != zone.string) {
    close(app, weak, *g, 0);
    return;
  }
  // In a turn of 3 notes the right taps move input to 2, 3 and then 4; only 4 exceeds the length
  // and completes the repeat.
  if (++t.input <= t.length) return;
  // Tested before the count goes up, so corrects reaches 9 at most, a reward of 135.
  if (t.length == kNotes) {
    close(app, weak, *g, kResultsMs);
    return;
  }
  ++t.corrects;
  t.input = 1;
  t.inputOpen = false;
  after(app, kNextTurnMs, weak, [&app, weak](Game& game) { playTurn(app, weak, game, game.turns.length + 1); });
}

void loadInstrument(pf::App& app, Game& g, const Weak& weak) {
  Instrument& in = g.instrument;
  in.map = loadMenuMap(app, kMapFile);
  g.view->insert(in.map);
  const MapGroup& map = *in.map;
  in.back = requireObject(map, "back");
  in.allgen = requireObject(map, "allgen");
  in.panel = requireObject(map, "panel");
  in.glow = requireObject(map, "glow");
  in.allgen->display().alpha = 1;
  in.panel->display().alpha = 0;
  in.glow->display().alpha = 0;
  for (int s = 1; s <= kStrings; ++s) {
    String& str = in.strings[static_cast<size_t>(s - 1)];
    str.obj = requireObject(map, std::to_string(s) + "gen");
    // The blur starts at size 0, which leaves the string sharp until pulse animates blurSize.
    str.obj->display().effect = {pf::FillEffect::Kind::BlurHorizontal, 1, 0};
  }
  for (int r = 1; r <= kRows; ++r) {
    for (int s = 1; s <= kStrings; ++s) {
      const size_t i = zoneIndex(r, s);
      Zone& z = in.zones[i];
      z.row = r;
      z.string = s;
      z.obj = requireObject(map, Note{r, s}.zone());
      pf::DisplayObject& d = z.obj->display();
      d.isVisible = false;
      // A hidden object must be marked as hit-testable to receive touches.
      d.isHitTestable = true;
      d.addTouchListener([&app, weak, i](pf::TouchEvent& e) {
        if (e.phase == pf::TouchPhase::Began) tap(app, weak, i);
        return true;
      });
      z.sound = app.audio().loadSound(res::sfx("shamisen/" + z.obj->display().name + ".mp3"));
    }
  }
  // The instrument's layers pan as one group, in their place among the map's layers.
  std::vector<pf::GroupPtr> layers;
  // The layers are looked up first, and the group takes the index of "dou" while that layer is
  // still in the map. They then move into the group in the order of kPanLayers, which keeps their
  // stacking.
  for (const char* name : kPanLayers) layers.push_back(requireLayer(map, name));
  in.body = app.newGroup();
  in.map->insert(static_cast<size_t>(in.map->indexOf(layers.front().get())), in.body);
  for (const auto& layer : layers) in.body->insert(layer);
  in.body->y = kPanBelow;
  requireLayer(map, "buttons")->toFront();
}

// The opening: the pan from the head down to the body and back, the zones' marks, turn 1.
void showShamisen(pf::App& app, const Weak& weak) {
  // The stages are written last to first, because each is handed to the one before it as its
  // completion: the body goes from 2800 to -1800, then to 0, and then the marks fade in while the
  // wait for turn 1 runs. Each stage checks ended, so leaving during the pan stops the chain.
  auto g = weak.lock();
  if (!g || g->ended) return;
  auto back = [&app, weak] {
    auto game = weak.lock();
    if (!game || game->ended) return;
    const Instrument& in = game->instrument;
    tween(app, in.panel->displayPtr(), "alpha", 1, kPanelFadeMs, minigames::kTweenTag);
    tween(app, in.allgen->displayPtr(), "alpha", 0, kPanelFadeMs, minigames::kTweenTag);
    after(app, kFirstTurnMs, weak, [&app, weak](Game& later) { playTurn(app, weak, later, 1); });
  };
  auto up = [&app, weak, back] {
    auto game = weak.lock();
    if (game && !game->ended)
      tween(app, game->instrument.body, "y", 0, kPanBackMs, minigames::kTweenTag, back, pf::Easing::InOutSine);
  };
  tween(app, g->instrument.body, "y", -kPanAbove, kPanUpMs, minigames::kTweenTag, up, pf::Easing::InOutSine);
}

// Back: no further note, turn, highlight or results; the hub idles again.
void leave(pf::App& app, const Weak& weak) {
  // Marks the game as ended before cancelling, so a callback that still runs finds it over. The
  // pulses and the highlight have tags of their own and are cancelled by them.
  auto g = weak.lock();
  if (!g) return;
  g->ended = true;
  g->turns.inputOpen = false;
  minigames::cancelGame(app);
  app.tweens().cancel(kBlurTag);
  app.tweens().cancel(kGlowTag);
  minigames::leaveTo(app, kMenu, true);
}

}  // namespace

// The order of the draws matters: with a fixed seed, changing it would give another melody. Notes
// are independent, so the same zone may come twice in a row.
Melody drawMelody(pf::Random& random) {
  Melody m;
  for (Note& n : m) {
    n.string = static_cast<int>(random.range(1, kStrings));
    n.row = static_cast<int>(random.range(1, kRows));
    n.pauseMs = static_cast<int>(random.range(1, 3)) * 200;
  }
  return m;
}

std::shared_ptr<Game> running(pf::App& app) {
  // Only looks the module up: making it here would install the timers and could reseed the random
  // source.
  auto* m = app.findState<Module>();
  return m ? m->running.lock() : nullptr;
}

}  // namespace shamisen

void bunrakugameShamisen::create(const pf::GroupPtr& view) {
  using namespace shamisen;
  // Comes before drawMelody, since making the module may seed the random source the melody is
  // drawn from.
  Module& m = module(app_);
  game_ = std::make_shared<Game>();
  game_->view = view;
  const Weak weak = game_;
  m.running = weak;
  pf::App& app = app_;
  loadInstrument(app, *game_, weak);
  auto back = [&app, weak] { leave(app, weak); };
  game_->instrument.back->action = back;
  game_->published.put(app, &Globals::back, back);
  game_->turns.melody = drawMelody(app.random());
  // Set last, so show does nothing after a build that did not finish.
  built_ = true;
}

void bunrakugameShamisen::show(std::string_view phase) {
  if (!built_) return;
  if (phase == "will") callIfSet(globals(app_).stopAnimation);
  if (phase == "did") shamisen::showShamisen(app_, game_);
}

void bunrakugameShamisen::destroy() {
  if (!game_) return;
  // Releases the nine note sounds that loadInstrument loaded.
  for (const auto& z : game_->instrument.zones) app_.audio().dispose(z.sound);
}

void shamisen::buildResults(pf::App& app, const pf::GroupPtr& view, const nlohmann::json& params) {
  auto map = minigames::loadResults(app, view, "map-game7-res.json", "start", "bunrakugame", true);
  const int corrects = minigames::countParam(params, "corrects");
  // Four full repeats pay 4 * 15 = 60; the payment is made with each build of this screen.
  const int reward = shamisen::reward(corrects);
  const std::string& language = globals(app).language;
  const auto& texts = resultsTexts::shamisenResults;
  minigames::setLabel(*map, "title", texts.title.in(language));
  minigames::setLabel(*map, "text", texts.stats.in(language) + std::to_string(corrects));
  minigames::setLabel(*map, "money", std::to_string(reward));
  minigames::payReward(app, reward);
}

}  // namespace game
