#include "shell/hub.h"

#include <stdexcept>

#include "platform/random/Random.h"
#include "platform/store/Store.h"
#include "shell/hubState.h"
#include "shell/roomFrames.h"
#include "toolkit/globals.h"
#include "toolkit/texter.h"

namespace game {
namespace {

// A fault of the resources found during the build: one line naming the file and the name.
struct MissingResource : std::runtime_error {
  using std::runtime_error::runtime_error;
};

const std::string kHubTag = "hub";  // the hub's own walks and slides (not the idle loop's "room")
constexpr int kSwitchStepMs = 500;

constexpr std::array<const char*, 4> kRoomMaps{"map-room1.json", "map-room-noh.json", "map-room-kabuki.json",
                                               "map-room-bunraku.json"};
constexpr std::array<const char*, 4> kRoomFiles{"room1.json", "room2.json", "room3.json", "room4.json"};
constexpr std::array<const char*, 4> kGhostOfRoom{"", "ghost1", "ghost2", "ghost3"};
constexpr std::array<const char*, 3> kGhostSkins{"yorimo", "sakoni", "ririmo"};

const std::vector<std::vector<std::string>>& furnitureTable() {
  static const std::vector<std::vector<std::string>> table{
      {"zabuton", "table", "bonsai", "portrait", "kakejiku", "tatami1", "tatami2"},
      {"karaori", "tatami", "sugatami", "kendai", "tansu", "tana"},
      {"wig", "byobu", "fan", "mirror", "costume", "tatami"},
      {"tana", "puppet1", "puppet2", "kendai", "shamisen", "tatami"},
  };
  return table;
}

std::vector<std::string> markerNames() {
  std::vector<std::string> names;
  for (int i = 1; i <= 7; ++i) names.push_back("b" + std::to_string(i));
  for (int i = 1; i <= 8; ++i) names.push_back("m" + std::to_string(i));
  for (int i = 1; i <= 9; ++i) names.push_back("f" + std::to_string(i));
  names.push_back("er");
  names.push_back("el");
  return names;
}

MapGroupPtr needMap(pf::App& app, const std::string& file) {
  auto r = tessaloom::loadMap(app, file);
  if (!r) throw MissingResource(r.error());
  return *r;
}

MapObjectPtr need(const MapGroup& map, const std::string& file, const std::string& name) {
  auto obj = map.findObject(name);
  if (!obj) throw MissingResource(file + ": no object named \"" + name + "\"");
  return obj;
}

// Moves an object with its label and overlay into a group.
void moveWithParts(const MapObjectPtr& obj, const pf::GroupPtr& group) {
  group->insert(obj->displayPtr());
  if (obj->myText) group->insert(obj->myText);
  if (obj->colorOverlay) group->insert(obj->colorOverlay);
}

// Lights one tab: its lit twin shows, the other tabs show, their lit twins hide.
void lightTabs(HubState& h, int lit) {
  for (size_t i = 0; i < 4; ++i) {
    const bool on = static_cast<int>(i) == lit;
    setShown(h.tabs[i], !on);
    setShown(h.tabsOn[i], on);
  }
}

void hubPick(pf::App& app) {
  auto& h = hub(app);
  globals(app).hungry = h.energy == 0;
  roomFrameEngine::pickRandomMovement(app, h.energy == 0);
}

// --- Room switching ---------------------------------------------------------------------
//
// Overlapping calls: a call while a switch runs either goes where that switch goes already
// (nothing to do), or ends the running switch at once in its room and then switches on from
// there. So after the last call the hub shows that room, holds that room's strip alone in
// the lower view, and runs one idle chain (every chain start ends the running one).

void placeViews(HubState& h, const pf::DisplayObject& marker) {
  auto layer = marker.parent();
  for (const auto& v : {h.center, h.left, h.right}) {
    v->set("x", marker.x);
    v->set("y", marker.y);
    if (layer) v->changeGroup(layer);
  }
}

void placeGhosts(HubState& h, const pf::DisplayObject& layerOf, float x, float y) {
  auto layer = layerOf.parent();
  for (size_t i = 3; i < h.characters.size(); ++i) {
    if (layer) h.characters[i]->changeGroup(layer);
    h.characters[i]->set("x", x);
    h.characters[i]->set("y", y);
  }
}

// The lower view back at its left end.
void scrollLowerToStart(pf::App& app, int ms) {
  if (auto& v = hub(app).lowerView.view) v->scrollTo(pf::ScrollView::End::Left, ms);
}

void finishSwitch(pf::App& app) {
  globals(app).roomChanger = false;
  restartSequence(app);
}

void enterRoom(pf::App& app, uint64_t gen) {
  auto& h = hub(app);
  if (h.switchGeneration != gen) return;
  const bool right = roomIndex(h.switchTo) > roomIndex(h.switchFrom);
  h.currentHubRoom = h.switchTo;
  auto entry = findRoomMarker(h, right ? "el" : "er");
  auto target = findRoomMarker(h, right ? "m1" : "m8");
  if (!entry || !target) return;
  placeViews(h, *entry);
  placeGhosts(h, *entry, target->x, target->y);
  showHeroView(h, right ? 2 : 1);
  scrollLowerToStart(app, kSwitchStepMs);
  walkHero(app, target->x, target->y, kSwitchStepMs, [&app, gen] {
    if (hub(app).switchGeneration == gen) finishSwitch(app);
  });
}

void slideRooms(pf::App& app, uint64_t gen) {
  auto& h = hub(app);
  if (h.switchGeneration != gen) return;
  const int from = roomIndex(h.switchFrom), to = roomIndex(h.switchTo);
  const bool right = to > from;
  showLowerStrip(app, to);
  if (to == 0) lightTabs(h, 0);
  for (const auto& v : {h.center, h.left, h.right}) v->set("alpha", 0);
  auto& newMap = h.rooms[static_cast<size_t>(to)].map;
  auto& oldMap = h.rooms[static_cast<size_t>(from)].map;
  newMap->x = right ? 1000 : -1000;
  pf::TweenParams p;
  p.to = {{"x", right ? -1000 : 1000}};
  p.timeMs = kSwitchStepMs;
  p.tag = kHubTag;
  app.tweens().to(oldMap, p);
  p.to = {{"x", 0}};
  p.onComplete = [&app, gen] { enterRoom(app, gen); };
  app.tweens().to(newMap, p);
}

// Ends a running switch at once, as if its slide and walk had run to their end.
void snapSwitch(pf::App& app) {
  auto& h = hub(app);
  app.tweens().cancel(kHubTag);
  ++h.switchGeneration;
  const int from = roomIndex(h.switchFrom), to = roomIndex(h.switchTo);
  const bool right = to > from;
  for (int i = 0; i < 4; ++i) h.rooms[static_cast<size_t>(i)].map->x = i == to ? 0.f : (i < to ? -1000.f : 1000.f);
  showLowerStrip(app, to);
  if (to == 0) lightTabs(h, 0);
  h.currentHubRoom = h.switchTo;
  if (auto target = findRoomMarker(h, right ? "m1" : "m8")) {
    placeViews(h, *target);
    placeGhosts(h, *target, target->x, target->y);
  }
  showHeroView(h, right ? 2 : 1);
  if (auto& v = h.lowerView.view) v->setContentPosition({0, 0});
}

void startSwitch(pf::App& app, const std::string& room) {
  auto& h = hub(app);
  auto& g = globals(app);
  h.switchFrom = h.currentHubRoom;
  h.switchTo = room;
  const uint64_t gen = ++h.switchGeneration;
  g.roomChanger = true;
  stopIdle(app);
  heroAnim(h, g.hungry.value_or(false) ? "hungrywalk" : "walk");
  const bool right = roomIndex(room) > roomIndex(h.switchFrom);
  showHeroView(h, right ? 2 : 1);
  auto door = findRoomMarker(h, right ? "er" : "el");
  if (!door) return;
  walkHero(app, door->x, door->y, kSwitchStepMs, [&app, gen] { slideRooms(app, gen); });
}

void goToRoom(pf::App& app, const std::string& room) {
  auto& h = hub(app);
  auto& g = globals(app);
  if (!h.built || roomIndex(room) < 0) return;
  if (g.roomChanger.value_or(false)) {
    if (room == h.switchTo) return;  // the running switch goes there already
    snapSwitch(app);
    if (room == h.currentHubRoom) {
      finishSwitch(app);
      return;
    }
  } else if (room == h.currentHubRoom) {
    return;
  }
  startSwitch(app, room);
}

// --- Build ------------------------------------------------------------------------------

void loadRooms(pf::App& app, HubState& h) {
  const auto names = markerNames();
  for (size_t i = 0; i < 4; ++i) {
    HubRoom& r = h.rooms[i];
    r.id = kRoomIds[i];
    r.file = kRoomFiles[i];
    r.ghost = kGhostOfRoom[i];
    r.map = needMap(app, kRoomMaps[i]);
  }
  auto& store = app.state<pf::Store>();
  for (size_t i = 0; i < 4; ++i) {
    HubRoom& r = h.rooms[i];
    r.bought = hubSave::readRoom(store, r.file);
    for (const auto& n : names) r.markers.push_back(need(*r.map, kRoomMaps[i], n)->displayPtr());
  }
}

void registerFurniture(HubState& h) {
  for (size_t i = 0; i < 4; ++i) {
    HubRoom& r = h.rooms[i];
    for (const auto& piece : furnitureTable()[i]) {
      auto obj = need(*r.map, kRoomMaps[i], piece);
      obj->display().alpha = 0;
      r.furniture.emplace_back(piece, obj);
    }
  }
}

void makeHeroViews(pf::App& app, HubState& h) {
  auto start = findRoomMarker(h, "f5");
  for (const char* f : {"f", "l", "r"}) {
    auto v = makeHubCharacter(app, std::string("char-") + f, "hero");
    v->set("x", start->x);
    v->set("y", start->y);
    if (auto layer = start->parent()) v->changeGroup(layer);
    v->changeSkin("yukata");
    v->changeItem("hair", "hair6");
    h.characters.push_back(v);
  }
  h.center = h.characters[0];
  h.left = h.characters[1];
  h.right = h.characters[2];
}

void applySavedLook(pf::App& app, HubState& h) {
  auto& store = app.state<pf::Store>();
  if (auto look = hubSave::readLook(store)) {
    h.look = *look;
    for (const auto& v : {h.center, h.left, h.right}) {
      v->changeSkin(look->skin);
      if (look->hair) v->changeItem("hair", "hair" + std::to_string(*look->hair));
    }
  } else {
    h.look = {};
    hubSave::saveLook(store, h.look);
  }
}

void makeBackPanel(pf::App& app, HubState& h) {
  h.panel = needMap(app, "map-menu-basepanel.json");
  auto cover = app.newRect(h.panel, pf::App::kContentW / 2.f, pf::App::kContentH / 2.f, 4000, 4000);
  cover->alpha = 0;
  cover->isHitTestable = true;  // swallows touches while the panel itself is shown
  cover->addTouchListener([](pf::TouchEvent&) { return true; });
  h.panel->addTouchListener([](pf::TouchEvent&) { return true; });
  h.hubGroup->insert(h.panel);
  process(app).BackPanel = h.panel;
}

void wireTabs(pf::App& app, HubState& h) {
  auto& pv = process(app);
  for (size_t i = 0; i < 4; ++i) {
    h.tabs[i] = need(*h.ui, "map-roomui.json", kRoomIds[i]);
    h.tabsOn[i] = need(*h.ui, "map-roomui.json", std::string(kRoomIds[i]) + "on");
  }
  // "homeon" lit, "home" and the other lit tabs hidden; the other tabs keep the map's look.
  setShown(h.tabsOn[0], true);
  for (size_t i = 0; i < 4; ++i) {
    if (i == 0)
      setShown(h.tabs[i], false);
    else
      setShown(h.tabsOn[i], false);
  }
  for (size_t i = 0; i < 4; ++i) {
    moveWithParts(h.tabs[i], pv.roomInterfaceGroup);
    moveWithParts(h.tabsOn[i], pv.roomInterfaceGroup);
    const std::string room = kRoomIds[i];
    const int index = static_cast<int>(i);
    h.tabs[i]->action = [&app, room, index] {
      if (!hubIdle(app)) return;
      lightTabs(hub(app), index);
      if (auto go = globals(app).goToRoom) go(room);
    };
  }
  h.back = need(*h.backBar, "map-back3.json", "back");
  h.back->action = [&app] {
    if (!hubIdle(app)) return;
    auto& pvals = process(app);
    pf::TweenParams p;
    p.to = {{"alpha", 0}};
    p.timeMs = 200;
    app.tweens().to(pvals.roomInterfaceGroup, p);
    p.to = {{"alpha", 1}};
    if (pvals.BackPanel) app.tweens().to(pvals.BackPanel, p);
    if (auto go = hub(app).services.gotoScene) go("mainmenu", "slideRight", 300);
  };
}

// The first introduction has run once the hub is built; the next start skips it.
hubSave::Intro markIntroductionRun(pf::Store& store) {
  auto intro = hubSave::readIntro(store);
  if (!intro.intro) {
    intro.intro = true;
    hubSave::saveIntro(store, intro);
  }
  return intro;
}

void loadOverlay(pf::App& app, HubState& h) {
  h.ui = needMap(app, "map-roomui.json");
  h.balloon = need(*h.ui, "map-roomui.json", "balloon");
}

void showBoughtFurniture(HubState& h) {
  for (auto& r : h.rooms)
    for (auto& [piece, obj] : r.furniture)
      if (std::find(r.bought.begin(), r.bought.end(), piece) != r.bought.end()) obj->display().alpha = 1;
}

// The group of the hub's controls lies on top of the stage, above every scene.
void makeInterfaceGroup(pf::App& app) {
  auto& pv = process(app);
  pv.roomInterfaceGroup = app.newGroup(app.stage());
  pv.roomInterfaceGroup->name = "roomInterfaceGroup";
}

// The art rooms wait off screen to the right until a switch slides one in.
void placeArtRoomsAside(HubState& h) {
  for (size_t i = 1; i < 4; ++i) h.rooms[i].map->x = 1000;
}

void loadBackBar(pf::App& app, HubState& h) {
  h.backBar = needMap(app, "map-back3.json");
  h.backBar->extend("button", "text");
  h.rooms[0].map->extend("button", "text");
  h.ui->extend("button", "text");
}

// The balloon's parts and the purchase question's buttons; the lines keep where they rest.
void findBalloonParts(HubState& h) {
  const std::string ui = "map-roomui.json";
  h.lines = need(*h.ui, ui, "lines");
  h.nametag = need(*h.ui, ui, "nametag");
  h.nameLabel = need(*h.ui, ui, "name");
  h.baltip = need(*h.ui, ui, "baltip");
  h.btnyes = need(*h.ui, ui, "btnyes");
  h.btnno = need(*h.ui, ui, "btnno");
  if (!h.lines->myText || !h.nameLabel->myText)
    throw MissingResource(ui + ": \"lines\" and \"name\" must be text objects");
  h.lines->myText->setProperty("originalY", h.lines->myText->y);
  h.lines->myText->alpha = 0;
}

// The rooms under the overlay; the back bar with the other controls.
void stackLayers(pf::App& app, HubState& h) {
  for (auto& r : h.rooms) h.hubGroup->insert(r.map);
  h.hubGroup->insert(h.ui);
  process(app).roomInterfaceGroup->insert(h.backBar);
}

void buildEnergyMeter(pf::App& app, HubState& h) {
  for (int i = 0; i < 15; ++i) {
    h.meter[static_cast<size_t>(i)] = need(*h.ui, "map-roomui.json", "m" + std::to_string(i + 1));
    h.meter[static_cast<size_t>(i)]->display().alpha = 0;
  }
  updateEnegry(app);
  globals(app).updateEnegry = [&app] {
    if (app.findState<HubState>()) updateEnegry(app);
  };
}

// The money and the float that shows what a purchase spent, hidden at its resting place.
void buildMoney(pf::App& app, HubState& h) {
  h.moneyLabel = need(*h.ui, "map-roomui.json", "money");
  h.spend = need(*h.ui, "map-roomui.json", "moneyminusreg");
  if (auto t = h.spend->myText) {
    h.spendRestY = t->y;
    t->alpha = 0;
  }
  globals(app).updateMoney = [&app] { updateMoney(app); };
  updateMoney(app);
}

void buildShop(pf::App& app) {
  auto& g = globals(app);
  buildStrips(app);
  g.loadRewards = [&app] { loadRewards(app); };
  loadRewards(app);
  g.changeLowerItems = [&app] { changeLowerItems(app); };
}

// The centre view shows; the left one is the right one mirrored.
void faceFront(HubState& h) {
  showHeroView(h, 0);
  h.left->setFlipX(true);
}

// The guide ghosts wait hidden at the left door until an explanation calls one.
void makeGhosts(pf::App& app, HubState& h) {
  auto el = findRoomMarker(h, "el");
  for (const auto& name : roomFrames::randomMovement().heroes) {
    if (name == "hero") continue;
    auto ghost = makeHubCharacter(app, "ghosts", name);
    ghost->set("x", el->x);
    ghost->set("y", el->y);
    if (auto layer = el->parent()) ghost->changeGroup(layer);
    ghost->set("alpha", 0);
    h.characters.push_back(ghost);
  }
}

void startIdleLoop(pf::App& app, HubState& h) {
  roomFrameEngine::currentFrame(app) = 0;
  roomFrameEngine::goTroughFrames(app, hubChain(app, h.rooms[0]));
}

void dressGhosts(HubState& h) {
  for (size_t i = 0; i < 3 && 3 + i < h.characters.size(); ++i) h.characters[3 + i]->changeSkin(kGhostSkins[i]);
}

// What scenes call on the hub to make it talk, idle and stop.
void publishTalkAndIdle(pf::App& app) {
  auto& g = globals(app);
  publishStopTalking(app);
  g.updateStopTalkingFN = [&app] { publishStopTalking(app); };
  g.resumeAnimation = [&app] { resumeIdle(app); };
  g.stopAnimation = [&app] { stopIdle(app); };
  wireFurniture(app);
}

void publishRoomSwitching(pf::App& app) {
  auto& g = globals(app);
  g.roomChanger = false;
  g.goToRoom = [&app](const std::string& room) { goToRoom(app, room); };
}

// The controls stay hidden until the hub room is shown.
void wireControls(pf::App& app, HubState& h) {
  wireTabs(app, h);
  process(app).roomInterfaceGroup->alpha = 0;
}

// A fixed seed, as tests and flows give, is kept.
void freshRandomness(pf::App& app) {
  if (!app.options().seed) app.state<pf::Random>().seedFromClock();
}

void build(pf::App& app, HubState& h) {
  auto& store = app.state<pf::Store>();
  const auto intro = markIntroductionRun(store);
  loadRooms(app, h);
  loadOverlay(app, h);
  registerFurniture(h);
  makeHeroViews(app, h);
  showBoughtFurniture(h);
  applySavedLook(app, h);
  hubSave::createMissing(store);
  makeInterfaceGroup(app);
  placeArtRoomsAside(h);
  loadBackBar(app, h);
  findBalloonParts(h);
  stackLayers(app, h);
  hideBalloon(h);
  wireBalloon(app);
  buildEnergyMeter(app, h);
  buildMoney(app, h);
  buildShop(app);
  faceFront(h);
  hubPick(app);
  makeGhosts(app, h);
  startIdleLoop(app, h);
  dressGhosts(h);
  publishTalkAndIdle(app);
  publishRoomSwitching(app);
  wireControls(app, h);
  makeBackPanel(app, h);  // on top of the hub
  freshRandomness(app);
  h.built = true;
  if (h.services.gotoScene) h.services.gotoScene(intro.introlecture ? "mainmenu" : "artsmenu", "crossFade", 300);
}

// A failed build leaves nothing running and nothing on globals that reaches its half-made state.
void unpublish(pf::App& app) {
  auto& g = globals(app);
  for (auto* fn : {&g.stopAnimation, &g.resumeAnimation, &g.updateMoney, &g.updateEnegry, &g.loadRewards,
                   &g.changeLowerItems, &g.updateStopTalkingFN, &g.stopTalkingHero, &g.stopTalkingGhosts})
    *fn = nullptr;
  g.goToRoom = nullptr;
  app.tweens().cancel(std::string("room"));
  app.tweens().cancel(kHubTag);
  app.tweens().cancel(std::string("indic"));
  if (g.timers) app.timer().cancel(pf::TimerSelector{g.timers});
  g.timers.reset();
}

}  // namespace

// --- Shared helpers ---------------------------------------------------------------------

int roomIndex(const std::string& id) {
  for (size_t i = 0; i < kRoomIds.size(); ++i)
    if (id == kRoomIds[i]) return static_cast<int>(i);
  return -1;
}

const HubRoom& shownRoom(HubState& h) {
  const int i = roomIndex(h.currentHubRoom);
  return h.rooms[static_cast<size_t>(i < 0 ? 0 : i)];
}

pf::DisplayPtr findRoomMarker(HubState& h, const std::string& name) {
  for (const auto& m : shownRoom(h).markers)
    if (m->name == name) return m;
  return nullptr;
}

roomFrameEngine::Chain hubChain(pf::App& app, const HubRoom& room) {
  auto& h = hub(app);
  roomFrameEngine::Chain c;
  c.characters = h.characters;
  c.markers = room.markers;
  c.stage = room.map;
  if (h.balloon) c.balloon = h.balloon->displayPtr();
  if (h.baltip) c.pointer = h.baltip->displayPtr();
  if (h.lines) c.label = h.lines->myText;
  c.writer = [&app](const std::shared_ptr<pf::Text>& label, const std::string& line, bool withAnswers,
                    std::function<void()> d1, std::function<void()> d2) {
    texter::wordDivider(app, label, line, withAnswers, std::move(d1), std::move(d2));
  };
  c.center = h.center;
  c.left = h.left;
  c.right = h.right;
  return c;
}

void stopIdle(pf::App& app) {
  auto& h = hub(app);
  roomFrameEngine::stopChain(app, hubChain(app, shownRoom(h)));
}

// While a room switch runs, its end restarts the loop: a restart asked for meanwhile (a scene
// calling resumeAnimation or updateEnegry) would start a chain over the switch's walk.
void resumeIdle(pf::App& app) {
  auto& h = hub(app);
  if (globals(app).roomChanger.value_or(false)) return;
  stopIdle(app);
  hubPick(app);
  roomFrameEngine::goTroughFrames(app, hubChain(app, shownRoom(h)));
}

void restartSequence(pf::App& app) {
  auto& h = hub(app);
  roomFrameEngine::currentFrame(app) = 0;
  roomFrameEngine::goTroughFrames(app, hubChain(app, shownRoom(h)));
}

void setShown(const MapObjectPtr& obj, bool shown) {
  if (!obj) return;
  obj->display().alpha = shown ? 1 : 0;
  if (obj->myText) obj->myText->alpha = shown ? 1 : 0;
  if (obj->colorOverlay && !shown) obj->colorOverlay->alpha = 0;
}

void showHeroView(HubState& h, int view) {
  const RoomCharacterPtr views[] = {h.center, h.left, h.right};
  for (int i = 0; i < 3; ++i)
    if (views[i]) views[i]->set("alpha", i == view ? 1 : 0);
}

int viewFacing(HubState& h, float x) {
  const double cx = h.center->get("x");
  return x > cx ? 2 : x < cx ? 1 : 0;
}

void walkHero(pf::App& app, float x, float y, int ms, std::function<void()> onArrive) {
  auto& h = hub(app);
  for (const auto& v : {h.center, h.left, h.right}) {
    pf::TweenParams p;
    p.to = {{"x", x}, {"y", y}};
    p.timeMs = ms;
    p.tag = kHubTag;
    if (v == h.center) p.onComplete = onArrive;
    app.tweens().to(v, std::move(p));
  }
}

void heroAnim(HubState& h, const std::string& animation) {
  for (const auto& v : {h.center, h.left, h.right}) v->changeAnim(animation);
}

bool hubIdle(pf::App& app) {
  auto& h = hub(app);
  return h.built && !h.purchaseLock && !globals(app).roomChanger.value_or(false) && !h.explaining &&
         h.balloon->display().alpha == 0;
}

bool buildHub(pf::App& app, const pf::GroupPtr& hubGroup, HubServices services) {
  auto& h = hub(app);
  if (h.built || h.hubGroup) return h.built;
  h.hubGroup = hubGroup ? hubGroup : app.newGroup(app.stage());
  h.services = std::move(services);
  try {
    build(app, h);
  } catch (const std::exception& e) {
    unpublish(app);
    const std::string line = std::string("ERROR: the hub cannot be built: ") + e.what();
    app.log(line);
    throw std::runtime_error(line);
  }
  return true;
}

bool hubBuilt(pf::App& app) {
  auto* h = app.findState<HubState>();
  return h && h->built;
}

}  // namespace game
