/*
 * Builds the stage that the frame engine plays on and takes it down again. The maps come first,
 * because the balloon's parts, the tap area and the markers are looked up in them; lessonRun then
 * gathers these and the characters into one Run. During play the tap listener drives the engine:
 * it clears the line on show and asks for the next record. The engine keeps weak references, so
 * the host must hold on to the maps and characters for as long as the run lasts.
 */
#include "lessons/stageHost.h"

#include "platform/input/Input.h"
#include "shell/hubSave.h"
#include "shell/main.h"
#include "toolkit/globals.h"
#include "toolkit/screenBuild.h"

namespace game::stageHost {

namespace {

// The label has an alpha of its own, so hiding the object alone would leave its text on the
// screen.
void hide(const MapObjectPtr& o) {
  o->display().alpha = 0;
  if (o->myText) o->myText->alpha = 0;
}

}  // namespace

StageMaps loadStageMaps(pf::App& app, const pf::GroupPtr& view, const std::string& stageMap, const std::string& uiMap) {
  StageMaps maps{requireMap(app, stageMap), loadMenuMap(app, uiMap)};
  view->insert(maps.stage);
  view->insert(maps.ui);
  const auto& pv = process(app);
  maps.stage->anchorChildren = true;
  maps.stage->anchorX = maps.stage->anchorY = 0.5f;
  // The camera is the x of the stage map. At "left" it is contentW / 2 + 400; the engine's
  // placePointer takes contentW / 2 off again and is left with the shift of 400.
  maps.stage->x = static_cast<float>(stageCast::cameraX(FrameRecord::Position::Left, 0, pv.contentW));
  maps.stage->y = pv.contentH / 2;
  return maps;
}

Balloon prepareBalloon(const MapGroup& ui) {
  Balloon b;
  // All lookups come before the hiding, so a missing part throws while the map is still unchanged.
  b.lines = requireObject(ui, "lines");
  b.balloon = requireObject(ui, "balloon");
  b.point = requireObject(ui, "point");
  b.nametag = requireObject(ui, "nametag");
  b.name = requireObject(ui, "name");
  b.touchreg = requireObject(ui, "touchreg");
  for (const auto& o : {b.lines, b.balloon, b.point, b.nametag, b.name}) hide(o);
  if (b.lines->myText) b.lines->myText->setProperty("originalY", b.lines->myText->y);
  return b;
}

void listenToTaps(pf::App& app, const Balloon& balloon) {
  auto& area = balloon.touchreg->display();
  area.isHitTestable = true;
  // The listener sits on an object of the same map; strong references here would keep the
  // balloon's parts alive for as long as that listener exists.
  struct Parts {
    std::weak_ptr<MapObject> lines, balloon, point, nametag, name;
  };
  Parts parts{balloon.lines, balloon.balloon, balloon.point, balloon.nametag, balloon.name};
  area.addTouchListener([&app, parts](pf::TouchEvent& e) {
    if (e.phase != pf::TouchPhase::Ended) return true;
    auto shown = parts.balloon.lock();
    if (!shown || shown->display().alpha != 1) return true;
    if (globals(app).block.value_or(false)) return true;  // the line is still being put up
    // Hide and stop first, step last: nextFrame may set up another line at once, which shows the
    // balloon again and publishes a new stopTalkingHero. In the other order the new line would be
    // hidden and its speaker silenced.
    for (const auto& w : {parts.balloon, parts.name, parts.nametag, parts.point, parts.lines})
      if (auto o = w.lock()) hide(o);
    testFrameEngine::stopTalkingHero(app);
    testFrameEngine::nextFrame(app);
    return true;
  });
}

std::vector<pf::DisplayPtr> collectMarkers(const MapGroup& stage, const std::vector<std::string>& names,
                                           bool hideThem) {
  std::vector<pf::DisplayPtr> out;
  for (const auto& name : names) {
    auto m = requireObject(stage, name)->displayPtr();
    if (hideThem) m->alpha = 0;
    out.push_back(m);
  }
  return out;
}

// Tests the prefix, so "ghost1" and "ghost2" share the folder "ghosts", while "abc" stays "abc".
std::string folderOf(const std::string& key) { return key.starts_with("ghost") ? "ghosts" : key; }

StageCharacterPtr makeAt(pf::App& app, const std::string& folder, const std::string& key, const pf::GroupPtr& layer,
                         const pf::DisplayObject& at) {
  auto c = makeCharacter(app, folder, key);
  c->changeGroup(layer);
  c->set("x", at.x);
  c->set("y", at.y);
  return c;
}

// All three views start at the same point because the engine walks them together; turning the hero
// merely changes which one is visible.
HeroViews makeHeroViews(pf::App& app, const pf::GroupPtr& layer, const pf::DisplayObject& at,
                        FrameRecord::Facing shown) {
  HeroViews v;
  v.front = makeAt(app, std::string(stageCast::kHeroFolders[0]), "hero", layer, at);
  v.left = makeAt(app, std::string(stageCast::kHeroFolders[1]), "hero", layer, at);
  v.right = makeAt(app, std::string(stageCast::kHeroFolders[2]), "hero", layer, at);
  v.left->setFlipX(true);
  stageCast::showView(v, shown);
  return v;
}

void putOnSavedLook(pf::App& app, const HeroViews& hero) {
  if (auto look = hubSave::readLook(app.store())) stageCast::wearSkin(hero, look->skin, look->hair);
}

// `answers` and `texter` stay empty, which means no quiz mode and the game's own dialogue writer.
testFrameEngine::Run lessonRun(const scripts::LessonSection& section, const std::vector<StageCharacterPtr>& cast,
                               const HeroViews& hero, const std::vector<pf::DisplayPtr>& markers,
                               const pf::DisplayPtr& stage, const Balloon& balloon, std::optional<int> doneNumber) {
  testFrameEngine::Run run;
  run.results = section.rewards;
  run.heroes = cast;
  run.lf = section.lf;
  run.positionHolder = markers;
  run.stage = stage;
  run.balloon = balloon.balloon;
  run.point = balloon.point;
  run.lines = balloon.lines;
  run.nametag = balloon.nametag;
  run.nametext = balloon.name;
  run.hero = hero;
  run.doneNumber = doneNumber;
  run.nameHolder = section.names;
  return run;
}

// Cancels tweens of all tags, not just the engine's. currentFrame keeps its value, unlike at a
// run's normal end, so it has to be set to 0 before the next run.
void leaveStage(pf::App& app, const std::vector<StageCharacterPtr>& cast) {
  app.tweens().cancelAll();
  testFrameEngine::leaveRun(app);
  for (const auto& c : cast) {
    c->stopAnimation();
    c->remove();
  }
}

scripts::ModulePtr requireScript(pf::App& app, const std::string& name) {
  auto module = scripts::scriptModule(app, name);
  if (!module) throw ResourceFault(module.error());
  return *module;
}

}  // namespace game::stageHost
