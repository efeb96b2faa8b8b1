/*
 * Builds the introduction stage in one pass and leaves the playing to the frame engine. `build`
 * gathers maps, balloon, markers, characters and script into one State that the scene holds, while
 * the callbacks it hands out reach that State only through a weak pointer. The order matters: the
 * room is centred while it holds nothing but its map, the characters exist before the run is put
 * together, and the run exists before anything can start it.
 */
#include "lessons/roomIntro.h"

#include "lessons/stageHost.h"
#include "lessons/testFrameEngine.h"
#include "shell/main.h"
#include "toolkit/globals.h"
#include "toolkit/resourceFiles.h"
#include "toolkit/screenBuild.h"

namespace game {

namespace {

using nlohmann::json;

const char* const kFurniture[] = {"zabuton", "table", "bonsai", "portrait", "kakejiku", "tatami1", "tatami2"};

// The order counts, because `build` picks a marker by index: b1..b7 take 0 to 6, m1..m8 take 7 to
// 14, f1..f9 take 15 to 23, then er is 24 and el 25.
std::vector<std::string> roomMarkers() {
  std::vector<std::string> out;
  for (auto [letter, n] : {std::pair{'b', 7}, std::pair{'m', 8}, std::pair{'f', 9}})
    for (int i = 1; i <= n; ++i) out.push_back(std::string(1, letter) + std::to_string(i));
  out.push_back("er");
  out.push_back("el");
  return out;
}

}  // namespace

struct roomIntro::State {
  MapGroupPtr room, ui;
  stageHost::Balloon balloon;
  HeroViews hero;
  std::vector<StageCharacterPtr> cast;
  // Weak, so this list alone keeps no ghost alive; the callback that walks it skips those already
  // gone.
  std::vector<std::weak_ptr<StageCharacter>> ghosts;
  MapObjectPtr start;
  testFrameEngine::Run run;
  // Set by the first start and not cleared again in this State, so a second tap cannot start the
  // run twice.
  bool started = false;
  Publications published;
};

void roomIntro::build(const json& params) {
  pf::App& app = app_;
  auto st = std::make_shared<State>();
  state_ = st;
  st->room = requireMap(app, res::mapFile("room1"));
  st->ui = loadMenuMap(app, res::mapFile("introui"));
  view()->insert(st->room);
  view()->insert(st->ui);
  // The room's box centred on the screen once, before the characters come in: they move
  // inside it and must not shift it.
  const pf::Rect box = st->room->childrenBounds();
  // Moves the box's middle, not its corner, to the screen's middle. With a content width of 1000
  // and a box from 100 to 700, x becomes 500 - 400 = 100, and the middle at 400 lands on 500.
  st->room->x = process(app).contentW / 2 - (box.xMin + box.xMax) / 2;
  st->room->y = process(app).contentH / 2 - (box.yMin + box.yMax) / 2;

  st->balloon = stageHost::prepareBalloon(*st->ui);
  stageHost::listenToTaps(app, st->balloon);

  const auto markers = stageHost::collectMarkers(*st->room, roomMarkers(), false);
  const auto layer = markers.at(1)->parent();  // "b2", the second marker collected
  st->hero =
      stageHost::makeHeroViews(app, layer, *requireObject(*st->room, "b4")->displayPtr(), FrameRecord::Facing::Front);
  stageCast::wearSkin(st->hero, "yukata", std::nullopt);
  // The three views lead the cast, so the run and the leaving of the stage cover them like the
  // other characters.
  st->cast = {st->hero.front, st->hero.left, st->hero.right};

  const auto script = stageHost::requireScript(app, params.value("frames", ""));
  const auto& section = script->normalFrames;
  const auto door = requireObject(*st->room, "el")->displayPtr();
  for (const auto& key : section.heroes) {
    // The hero is in the cast already as three views; making this key too would put a second hero
    // on the stage.
    if (key == "hero") continue;
    auto c = stageHost::makeAt(app, stageHost::folderOf(key), key, layer, *door);
    st->cast.push_back(c);
    if (key == "ghost1" || key == "ghost2" || key == "ghost3") {
      st->ghosts.push_back(c);
      // The first introduction waits for "start" with the ghosts already at the door: they
      // wait unseen there, as the script's first records then place them.
      c->changeAnim("invisible");
    }
  }
  for (const char* piece : kFurniture) requireObject(*st->room, piece)->display().alpha = 0;

  // The callbacks can outlast the scene, and the button holding one is itself kept by State, so a
  // strong pointer here would form a cycle that never frees it.
  std::weak_ptr<State> weak = st;
  st->published.put(app, &Globals::stopTalkingHero, [weak] {
    if (auto s = weak.lock())
      for (const auto& v : s->hero.all()) v->stopTrack(2);
  });
  st->published.put(app, &Globals::stopTalkingGhosts, [weak] {
    if (auto s = weak.lock())
      for (const auto& w : s->ghosts)
        if (auto g = w.lock()) g->stopTrack(2);
  });

  // The position is reached through the app, not the run, so a value left by an earlier script has
  // to be cleared before this one starts.
  testFrameEngine::currentFrame(app) = 0;
  st->run = stageHost::lessonRun(section, st->cast, st->hero, markers, st->room, st->balloon, std::nullopt);
  st->start = requireObject(*st->ui, "start");
  auto begin = [&app, weak] {
    auto s = weak.lock();
    if (!s || s->started) return;
    s->started = true;
    testFrameEngine::goTroughFrames(app, s->run);
    hideButton(s->start);
  };
  st->start->action = begin;
  const auto& g = globals(app);
  if (g.secondIntro.value_or(false) || g.lecture == "aboutintro") begin();
  for (const auto& v : st->hero.all()) v->toFront();

  st->published.put(app, &Globals::goToMainMenu, [&app, weak] {
    app.tweens().cancelAll();
    if (auto s = weak.lock()) stageHost::leaveStage(app, s->cast);
    testFrameEngine::leaveRun(app);
    // Copied before the call, so the function being run stays alive even if it replaces or clears
    // the one in globals.
    auto rooms = globals(app).roomsFN;
    if (rooms) rooms();
  });
  // No earlier screen's back action runs under the introduction.
  st->published.put(app, &Globals::back, [] {});
  stageHost::putOnSavedLook(app, st->hero);
}

void roomIntro::show(pf::ScenePhase phase, const json&) {
  if (phase == pf::ScenePhase::Will) callIfSet(globals(app_).stopAnimation);
}

void roomIntro::hide(pf::ScenePhase phase) {
  if (phase == pf::ScenePhase::Did) removeHiddenScenes(app_);
}

}  // namespace game
