// The hub's build, its controls (tabs, back bar, BackPanel) and its idle loop.

#include "shell/hub.h"

#include <tuple>
#include <utility>

#include "platform/random/Random.h"
#include "platform/render/Renderer.h"
#include "platform/store/Store.h"
#include "shell/hubState.h"
#include "shell/saveAlerts.h"
#include "toolkit/globals.h"
#include "toolkit/screenBuild.h"
#include "toolkit/texter.h"

namespace game {
namespace {

// Moves an object with its label and overlay into a group.
void moveWithParts(const MapObjectPtr& obj, const pf::GroupPtr& group) {
  group->insert(obj->displayPtr());
  if (obj->myText) group->insert(obj->myText);
  if (obj->colorOverlay) group->insert(obj->colorOverlay);
}

// --- Controls -----------------------------------------------------------------------------

void makeBackPanel(pf::App& app, const pf::GroupPtr& hubGroup) {
  auto panel = requireMap(app, res::mapFile("menu-basepanel"));
  auto cover = app.newRect(panel, pf::App::kContentW / 2.f, pf::App::kContentH / 2.f, 4000, 4000);
  cover->alpha = 0;
  cover->isHitTestable = true;  // swallows touches while the panel itself is shown
  cover->addTouchListener([](pf::TouchEvent&) { return true; });
  panel->addTouchListener([](pf::TouchEvent&) { return true; });
  hubGroup->insert(panel);
  process(app).BackPanel = panel;
}

// The covering takes over from an uncovering still under way.
void leaveForMainMenu(pf::App& app) {
  if (!hubIdle(app)) return;
  hub(app).controls.roomShown = false;
  auto& pv = process(app);
  app.tweens().cancelTarget(pv.roomInterfaceGroup.get());
  if (pv.BackPanel) app.tweens().cancelTarget(pv.BackPanel.get());
  pf::TweenParams p;
  p.to = {{"alpha", 0}};
  p.timeMs = 200;
  app.tweens().to(pv.roomInterfaceGroup, p);
  p.to = {{"alpha", 1}};
  if (pv.BackPanel) app.tweens().to(pv.BackPanel, p);
  if (auto go = hub(app).services.gotoScene) go("mainmenu", "slideRight", 300);
}

void wireTabs(pf::App& app, HubControls& controls) {
  auto& pv = process(app);
  for (Room room : kRooms) {
    const size_t i = indexOf(room);
    controls.tabs[i] = requireObject(*controls.overlay, roomId(room));
    controls.tabsOn[i] = requireObject(*controls.overlay, std::string(roomId(room)) + "on");
  }
  // "homeon" lit, "home" and the other lit tabs hidden; the other tabs keep the map's look.
  setShown(controls.tabsOn[0], true);
  for (size_t i = 0; i < kRoomCount; ++i) {
    if (i == 0)
      setShown(controls.tabs[i], false);
    else
      setShown(controls.tabsOn[i], false);
  }
  for (Room room : kRooms) {
    const size_t i = indexOf(room);
    moveWithParts(controls.tabs[i], pv.roomInterfaceGroup);
    moveWithParts(controls.tabsOn[i], pv.roomInterfaceGroup);
    controls.tabs[i]->action = [&app, room] {
      if (!hubIdle(app)) return;
      lightTab(hub(app).controls, room);
      if (auto go = globals(app).goToRoom) go(roomId(room));
    };
  }
  controls.back = requireObject(*controls.backBar, "back");
  controls.back->action = [&app] { leaveForMainMenu(app); };
}

// --- Build --------------------------------------------------------------------------------

// The first introduction has run once the hub is built; the next start skips it.
hubSave::Intro markIntroductionRun(pf::App& app) {
  auto intro = hubSave::readIntro(app.store());
  if (!intro.intro) {
    intro.intro = true;
    if (!hubSave::saveIntro(app.store(), intro)) saveAlerts::cannotSave(app);
  }
  return intro;
}

// The group of the hub's controls lies on top of the stage, above every scene. The controls
// stay hidden until the hub room is shown.
void makeInterfaceGroup(pf::App& app) {
  auto& pv = process(app);
  pv.roomInterfaceGroup = app.newGroup(app.stage());
  pv.roomInterfaceGroup->name = "roomInterfaceGroup";
  pv.roomInterfaceGroup->alpha = 0;
}

void loadControls(pf::App& app, HubControls& controls) {
  controls.overlay = requireMap(app, kOverlayFile);
  controls.backBar = requireMap(app, res::mapFile("back3"));
}

// The button and text plugins on the maps that have buttons and labels.
void decorateMaps(HubState& h) {
  h.controls.backBar->extend("button", "text");
  h.rooms[Room::Home].map->extend("button", "text");
  h.controls.overlay->extend("button", "text");
}

// The rooms under the overlay; the back bar with the other controls.
void stackLayers(pf::App& app, HubState& h) {
  for (auto& r : h.rooms.all) h.hubGroup->insert(r.map);
  h.hubGroup->insert(h.controls.overlay);
  process(app).roomInterfaceGroup->insert(h.controls.backBar);
}

// The centre view shows; the left one is drawn mirrored.
void faceFront(HubCast& cast) {
  showHeroView(cast, HeroView::Centre);
  cast.view(HeroView::Left)->setFlipX(true);
}

void startIdleLoop(pf::App& app, const HubRoom& room) {
  roomFrameEngine::currentFrame(app) = 0;
  roomFrameEngine::goTroughFrames(app, hubChain(app, room));
}

// What scenes call on the hub to make it talk, idle and stop.
void publishTalkAndIdle(pf::App& app) {
  auto& published = hub(app).published;
  publishStopTalking(app);
  published.put(app, &Globals::updateStopTalkingFN, [&app] { publishStopTalking(app); });
  published.put(app, &Globals::resumeAnimation, [&app] { resumeIdle(app); });
  published.put(app, &Globals::stopAnimation, [&app] { stopIdle(app); });
}

// Whether the hub is covered now, and whether the scene covering it leaves only for one that
// shows the hub.
std::pair<bool, bool> coverNow(pf::App& app) {
  const auto& s = hub(app).services;
  const bool covered = s.covered && s.covered();
  return {covered, covered && s.showsNext && s.showsNext()};
}

// Once a step: the hub lets go of its pictures when a scene comes to cover it all, and takes
// them back as soon as it may be seen again (a change of scene towards a scene that shows it
// begins, or a change shows it on its way), or earlier, as soon as the scene covering it is
// one that leaves only for a scene that shows it.
void watchCover(pf::App& app, HubControls& controls) {
  auto check = [&app] {
    auto& c = hub(app).controls;
    const auto [covered, next] = coverNow(app);
    if (covered == c.covered && next == c.showsNext) return;
    c.covered = covered;
    c.showsNext = next;
    holdSeenPictures(app);
  };
  std::tie(controls.covered, controls.showsNext) = coverNow(app);
  holdSeenPictures(app);
  controls.coverWatch = app.onFrame(check);
}

// The arts menu until the second introduction has ended, then the main menu.
void openFirstMenu(const HubServices& services, const hubSave::Intro& intro) {
  if (services.gotoScene) services.gotoScene(intro.introlecture ? "mainmenu" : "artsmenu", "crossFade", 300);
}

// A fixed seed, as tests and flows give, is kept.
void freshRandomness(pf::App& app) {
  if (!app.options().seed) app.random().seedFromClock();
}

// The build's pieces, in order: each is short enough to share a window's frame with its
// drawing, so the hub can be built over the splash's first frames (beginHub).
void readIntroduction(pf::App& app, HubState& h) { h.building.intro = markIntroductionRun(app); }

template <Room room>
void loadRoomPiece(pf::App& app, HubState& h) {
  loadRoom(app, h.rooms, room);
}

template <HeroView view>
void makeHeroPiece(pf::App& app, HubState& h) {
  makeHeroView(app, h.cast, *findRoomMarker(h.rooms, "f5"), view);
}

void dressAndPlace(pf::App& app, HubState& h) {
  putOnSavedLook(app, h.cast);
  if (!hubSave::createMissing(app.store())) saveAlerts::cannotSave(app);
  makeInterfaceGroup(app);
  placeArtRoomsAside(h.rooms);
}

void buildControls(pf::App& app, HubState& h) {
  loadControls(app, h.controls);
  decorateMaps(h);
  findBalloon(h.talk, *h.controls.overlay);
  stackLayers(app, h);
  wireBalloon(app);
}

void buildMetersPiece(pf::App& app, HubState& h) { buildMeters(app, h.meters, *h.controls.overlay); }

void buildShopPiece(pf::App& app, HubState& h) {
  buildShop(app, h);
  liftSpendAboveStrips(h.meters, h.hubGroup);
  faceFront(h.cast);
  pickIdleSequence(app);
}

void makeGhostsPiece(pf::App& app, HubState& h) { makeGhosts(app, h.cast, *findRoomMarker(h.rooms, "el")); }

void startHub(pf::App& app, HubState& h) {
  startIdleLoop(app, h.rooms[Room::Home]);
  publishTalkAndIdle(app);
  wireFurniture(app, h.rooms);
  publishRoomSwitching(app);
  wireTabs(app, h.controls);
  makeBackPanel(app, h.hubGroup);  // on top of the hub
  freshRandomness(app);
  watchCover(app, h.controls);
  h.built = true;
  openFirstMenu(h.services, h.building.intro);
}

using BuildPiece = void (*)(pf::App&, HubState&);
constexpr BuildPiece kBuildPieces[] = {
    readIntroduction,
    loadRoomPiece<Room::Home>,
    loadRoomPiece<Room::Noh>,
    loadRoomPiece<Room::Kabuki>,
    loadRoomPiece<Room::Bunraku>,
    makeHeroPiece<HeroView::Centre>,
    makeHeroPiece<HeroView::Left>,
    makeHeroPiece<HeroView::Right>,
    dressAndPlace,
    buildControls,
    buildMetersPiece,
    buildShopPiece,
    makeGhostsPiece,
    startHub,
};

// A failed build leaves nothing on globals and nothing running that reaches its half-made
// state: its callbacks come off, the idle loop and the hub's own tweens stop.
void abandonBuild(pf::App& app, HubState& h) {
  h.published.clear();
  roomFrameEngine::stopChain(app, {});
  app.tweens().cancel(kHubTweenTag);
  app.tweens().cancel(kIndicatorTweenTag);
}

// Everything of the hub's that is neither a room nor a character: the overlay, the strips (the
// parked ones too), the spend display, BackPanel, and the tabs and back bar above the scenes.
void holdControlPictures(pf::App& app, HubState& h, bool held) {
  auto& c = h.controls;
  if (c.picturesHeld == held || !h.hubGroup) return;
  for (const auto& child : h.hubGroup->children()) {
    const bool room = std::any_of(h.rooms.all.begin(), h.rooms.all.end(),
                                  [&](const HubRoom& r) { return r.map && r.map.get() == child.get(); });
    if (!room) holdImages(app, *child, held);
  }
  if (h.shop.stripParking) holdImages(app, *h.shop.stripParking, held);
  if (const auto& top = process(app).roomInterfaceGroup) holdImages(app, *top, held);
  c.picturesHeld = held;
}

bool overlaps(const pf::Rect& a, const pf::Rect& b) {
  return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

}  // namespace

// --- Shared helpers -----------------------------------------------------------------------

void lightTab(HubControls& controls, Room lit) {
  for (Room room : kRooms) {
    const bool on = room == lit;
    setShown(controls.tabs[indexOf(room)], !on);
    setShown(controls.tabsOn[indexOf(room)], on);
  }
}

roomFrameEngine::Chain hubChain(pf::App& app, const HubRoom& room) {
  auto& h = hub(app);
  roomFrameEngine::Chain c;
  c.characters = h.cast.everyone();
  c.markers = room.markers;
  c.stage = room.map;
  if (h.talk.balloon) c.balloon = h.talk.balloon->displayPtr();
  if (h.talk.baltip) c.pointer = h.talk.baltip->displayPtr();
  if (h.talk.lines) c.label = h.talk.lines->myText;
  c.writer = [&app](const std::shared_ptr<pf::Text>& label, const std::string& line, bool withAnswers,
                    std::function<void()> d1, std::function<void()> d2) {
    texter::wordDivider(app, label, line, withAnswers, std::move(d1), std::move(d2));
  };
  c.center = h.cast.view(HeroView::Centre);
  c.left = h.cast.view(HeroView::Left);
  c.right = h.cast.view(HeroView::Right);
  return c;
}

void stopIdle(pf::App& app) {
  auto& h = hub(app);
  roomFrameEngine::stopChain(app, hubChain(app, h.rooms.current()));
}

// While a room switch runs, its end restarts the loop: a restart asked for meanwhile (a scene
// calling resumeAnimation or updateEnegry) would start a chain over the switch's walk.
void resumeIdle(pf::App& app) {
  auto& h = hub(app);
  if (globals(app).roomChanger.value_or(false)) return;
  stopIdle(app);
  pickIdleSequence(app);
  roomFrameEngine::goTroughFrames(app, hubChain(app, h.rooms.current()));
}

void restartSequence(pf::App& app) {
  auto& h = hub(app);
  roomFrameEngine::currentFrame(app) = 0;
  roomFrameEngine::goTroughFrames(app, hubChain(app, h.rooms.current()));
}

void pickIdleSequence(pf::App& app) {
  const bool hungry = hub(app).meters.energy == 0;
  globals(app).hungry = hungry;
  roomFrameEngine::pickRandomMovement(app, hungry);
}

bool saveHubFiles(pf::App& app, const std::vector<hubSave::FileChange>& changes) {
  return saveAlerts::saveTogether(app, changes);
}

void setShown(const MapObjectPtr& obj, bool shown) {
  if (!obj) return;
  obj->display().alpha = shown ? 1 : 0;
  if (obj->myText) obj->myText->alpha = shown ? 1 : 0;
  if (obj->colorOverlay && !shown) obj->colorOverlay->alpha = 0;
}

void hubRoomCreated(pf::App& app) {
  if (auto g = process(app).roomInterfaceGroup) g->alpha = 1;
}

void hubRoomShown(pf::App& app) {
  auto& h = hub(app);
  h.controls.roomShown = true;
  auto& pv = process(app);
  pf::TweenParams p;
  p.timeMs = 200;
  p.to = {{"alpha", 1}};
  if (pv.roomInterfaceGroup) app.tweens().to(pv.roomInterfaceGroup, p);
  p.to = {{"alpha", 0}};
  if (pv.BackPanel) app.tweens().to(pv.BackPanel, p);
}

void hubRoomHidden(pf::App& app) { hub(app).controls.roomShown = false; }

void holdSeenPictures(pf::App& app) {
  auto& h = hub(app);
  const bool seen = !h.controls.covered || h.controls.showsNext;
  const bool switching = globals(app).roomChanger.value_or(false);
  const auto& s = h.rooms.switching;
  const pf::Rect screen = app.renderer().viewport().screenInContent();
  for (Room room : kRooms) {
    const bool inSwitch = switching && (room == s.from || room == s.to);
    // A room waiting aside still shows its edge on a screen wider than the rooms' bleed.
    const bool peeks = h.rooms[room].map && overlaps(h.rooms[room].map->contentBounds(), screen);
    holdRoomPictures(app, h.rooms[room], seen && (room == h.rooms.shown || inSwitch || peeks));
  }
  holdCastPictures(h.cast, seen);
  holdControlPictures(app, h, seen);
}

bool hubIdle(pf::App& app) {
  auto& h = hub(app);
  return h.built && h.controls.roomShown && !h.shop.purchase && !globals(app).roomChanger.value_or(false) &&
         !h.talk.explaining && h.talk.balloon->display().alpha == 0;
}

void beginHub(pf::App& app, const pf::GroupPtr& hubGroup, HubServices services) {
  auto& h = hub(app);
  if (h.hubGroup) return;
  h.hubGroup = hubGroup ? hubGroup : app.newGroup(app.stage());
  h.services = std::move(services);
}

HubProgress continueHub(pf::App& app, bool whole) {
  auto& h = hub(app);
  auto& b = h.building;
  if (h.built) return HubProgress::Built;
  if (b.failed || !h.hubGroup) return HubProgress::Failed;
  const bool ok = buildScreen(app, "the hub", [&] {
    do kBuildPieces[b.next++](app, h);
    while (whole && b.next < std::size(kBuildPieces));
  });
  if (!ok) {
    b.failed = true;
    abandonBuild(app, h);
    return HubProgress::Failed;
  }
  return h.built ? HubProgress::Built : HubProgress::Building;
}

bool buildHub(pf::App& app, const pf::GroupPtr& hubGroup, HubServices services) {
  auto& h = hub(app);
  if (h.built) return true;
  beginHub(app, hubGroup, std::move(services));
  return continueHub(app, true) == HubProgress::Built;
}

bool hubBuilt(pf::App& app) {
  auto* h = app.findState<HubState>();
  return h && h->built;
}

}  // namespace game
