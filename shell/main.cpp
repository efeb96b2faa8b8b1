#include "shell/main.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/audio/Audio.h"
#include "platform/device/Device.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Store.h"
#include "shell/hub.h"
#include "shell/hubSave.h"
#include "shell/saveAlerts.h"
#include "shell/startup.h"
#include "toolkit/globals.h"
#include "toolkit/resourceFiles.h"
#include "toolkit/stageCast.h"

namespace game {

using nlohmann::json;

MapGroupPtr loadMenuMap(pf::App& app, const std::string& file) {
  auto map = requireMap(app, file);
  map->extend("button", "text");
  return map;
}

void showEnglishLabel(const MapObjectPtr& obj) { showLabelFrom(obj, "text-en"); }

void showLabelFrom(const MapObjectPtr& obj, std::string_view key) {
  if (!obj || !obj->myText) return;
  if (const auto* text = obj->display().property(key); text && text->is_string())
    obj->myText->setText(text->get<std::string>());
}

void hideButton(const MapObjectPtr& obj) {
  if (!obj) return;
  obj->display().isVisible = false;
  if (obj->myText) obj->myText->isVisible = false;
  if (obj->colorOverlay) obj->colorOverlay->isVisible = false;
}

void callIfSet(const std::function<void()>& fn) {
  if (!fn) return;
  auto f = fn;
  f();
}

void goToRoomIfSet(pf::App& app, const std::string& room) {
  auto go = globals(app).goToRoom;
  if (go) go(room);
}

float fontScaleFor(const pf::Rect& safeArea) {
  const float h = safeArea.height();
  if (h <= 0) return 0.65f;  // no usable height: the smaller labels are the safe choice
  return safeArea.width() / h < 0.59f ? 1.0f : 0.65f;
}

std::string languageFor(const std::string& localeLanguage) { return localeLanguage == "ja" ? "jp" : "en"; }

namespace {

bool createWhenMissing(pf::Store& store, const char* name, const json& value) {
  return store.load(name) || store.save(name, value);
}

// The main menu's switch is not saved: every start follows the device again.
void followDeviceLanguage(Globals& g, pf::Device& device) { g.language = languageFor(device.localeLanguage()); }

// Android's back key runs the current screen's back action; other keys pass on.
void listenToBackKey(pf::App& app, pf::Device& device) {
  if (device.platformName() != "Android") return;
  app.input().addKeyListener([&app](const pf::KeyEvent& e) {
    if (e.keyName != "back") return false;
    if (!e.down) return false;
    auto back = globals(app).back;  // the action may publish a new one while it runs
    if (back) back();
    return true;
  });
}

// The content size, and the safe area: the visible content less the device's insets.
void measureScreen(pf::App& app, pf::Device& device, ProcessValues& pv, StartupValues& values) {
  pv.contentW = pf::App::kContentW;
  pv.contentH = pf::App::kContentH;
  const pf::SafeArea insets = device.safeArea();
  const pf::Rect screen = app.screenBounds();
  values.safeArea = {screen.xMin + insets.left, screen.yMin + insets.top, screen.xMax - insets.right,
                     screen.yMax - insets.bottom};
  pv.safeArea = insets;
  pv.fontScale = fontScaleFor(values.safeArea);
}

// The hub's root group goes first, so every scene draws above it. The scene manager may
// already have made its group (scenes are registered before the start-up runs), so the hub's
// group goes to the very back rather than on top.
void makeHubGroup(pf::App& app, StartupValues& values) {
  values.hubGroup = std::make_shared<pf::Group>();
  app.stage()->insert(0, values.hubGroup);
  values.hubGroup->name = "hubGroup";
}

// A purchase that a stop left half-saved is completed before anything reads the files; then
// the two save files the first screen relies on. Returns "intro.json".
hubSave::Intro createFirstSaves(pf::App& app) {
  auto& store = app.store();
  bool saved = hubSave::finishInterruptedPurchase(store);
  const hubSave::Intro intro = hubSave::readOrCreateIntro(store);
  saved = store.exists("intro.json") && saved;
  saved = createWhenMissing(store, "upperItemsSaved.json", json{{"yukata", true}}) && saved;
  if (!saved) saveAlerts::cannotSave(app);
  return intro;
}

// Whether the splash has begun to go (tapped away, or at its end), showing what lies beneath.
bool splashUncovers(pf::App& app) {
  const startup::Phase phase = startup::phase(app);
  return phase == startup::Phase::Fading || phase == startup::Phase::Gone;
}

// The cover of the scenes' group, or of one scene in it, asked outside a draw: `mayWait` waits
// for pictures on the screen still being decoded, else they do not count.
bool coveredBy(pf::App& app, const pf::DisplayObject& object, const pf::Affine& world, float alpha, bool mayWait) {
  pf::RenderContext rc(app.renderer());
  pf::OutputCover cover = rc.newCover();
  if (!mayWait) cover.leaveOutPending();
  object.addCover(rc, world, alpha, cover);
  return cover.complete();
}

// Whether any image under an object waits for its pixels.
bool picturesPending(const pf::DisplayObject& object) {
  using Kind = pf::DisplayObject::Kind;
  if (object.kind() == Kind::Image) {
    const auto& texture = static_cast<const pf::Image&>(object).texture;
    return texture && texture->loading();
  }
  if (object.kind() != Kind::Group) return false;
  const auto& children = static_cast<const pf::Group&>(object).children();
  return std::any_of(children.begin(), children.end(), [](const auto& c) { return picturesPending(*c); });
}

// Whether the scene that a change of scene goes to will cover the hub once the change has
// ended: asked of its pictures where it will then lie, without waiting for those still being
// decoded (it may lie off the screen for now, where no frame waits for them); while some are,
// as it was when last shown, and nothing when it was never shown.
std::optional<bool> coversOnceShown(pf::App& app, const pf::Affine& groupWorld, float alpha) {
  auto& scenes = app.scenes();
  const auto to = scenes.current();
  if (!to || !to->view()) return false;
  const pf::DisplayObject& view = *to->view();
  const pf::Affine atRest = groupWorld * scenes.group()->childrenTransform() * pf::Affine::translate(-view.x, -view.y) *
                            view.localTransform();
  if (coveredBy(app, view, atRest, alpha, false)) return true;
  if (!picturesPending(view)) return false;
  const auto& known = app.state<StartupValues>().coversHub;
  const auto it = known.find(scenes.currentSceneId());
  if (it == known.end()) return std::nullopt;
  return it->second;
}

// Whether none of the hub can be seen in the frame drawn next: the scenes cover the whole screen
// with opaque pictures. Asked once a step, after the change of scene running has moved them for
// the frame. Once the splash has begun to go, every frame waits for the scenes' pictures on the
// screen, so this waits for them too (but for a change of scene holding its effect until its
// pictures are there, whose frames do not wait); beneath the splash they do not count until
// they are there.
// (The splash itself is left out: it covers the hub only for the start, and the screen under it
// shows the hub at once.) While a change of scene runs, the hub counts as seen when the scene it
// goes to will show it, so that a change towards a scene that shows the hub takes the hub's
// pictures back as it begins and they are decoded while it runs; a change between two scenes
// that cover the hub (or towards one not yet known) takes them back only where it shows the
// hub meanwhile.
bool hubCovered(pf::App& app) {
  auto& scenes = app.scenes();
  const pf::Group& stage = *app.stage();
  const pf::Group& group = *scenes.group();
  if (!group.isVisible || group.alpha <= 0) return false;
  const pf::Affine world = stage.childrenTransform() * group.localTransform();
  const float alpha = stage.alpha * group.alpha;
  const bool changing = scenes.changing();
  if (changing && !coversOnceShown(app, world, alpha).value_or(true)) return false;
  // A change of scene holding its effect for pictures draws frames that do not wait for them.
  const bool mayWait = splashUncovers(app) && !scenes.holding();
  const bool covered = coveredBy(app, group, world, alpha, mayWait);
  if (!changing && mayWait) app.state<StartupValues>().coversHub[scenes.currentSceneId()] = covered;
  return covered;
}

// The results of a lesson or of a show: each leaves only by its OK, for the lesson or show
// list (or, on the first run, the introduction), scenes that show the hub.
constexpr std::string_view kScenesBeforeTheHub[] = {"lectureResult", "kabukilectureResult", "bunrakulectureResult",
                                                    "quizResult",    "quizResultKabuki",    "quizResultBunraku"};

// Whether the scene shown leaves only for a scene that shows the hub; not while a change of
// scene runs, when the scene it leaves (a lesson stage's large pictures) is still held.
bool hubShowsNext(pf::App& app) {
  const auto& scenes = app.scenes();
  if (scenes.changing() || !scenes.current()) return false;
  const std::string id = scenes.currentSceneId();
  return std::find(std::begin(kScenesBeforeTheHub), std::end(kScenesBeforeTheHub), id) != std::end(kScenesBeforeTheHub);
}

HubServices hubServices(pf::App& app) {
  HubServices services;
  services.gotoScene = [&app](const std::string& id, const std::string& effect, int ms) {
    gotoScene(app, id, effect, ms);
  };
  services.removeHidden = [&app] { removeHiddenScenes(app); };
  services.covered = [&app] { return hubCovered(app); };
  services.showsNext = [&app] { return hubShowsNext(app); };
  return services;
}

// The hub puts its controls' group on top of the stage; the splash stays above it.
void keepSplashOnTop(pf::App& app) {
  if (auto splash = startup::view(app)) splash->toFront();
}

// Every screen stands over the hub: without it the game cannot go on. (A build under way
// beneath the splash is finished here.)
void publishHubBuilder(pf::App& app, StartupValues& values) {
  values.hubBuilder = publish(app, &Globals::roomsFN, [&app] {
    if (!buildHub(app, app.state<StartupValues>().hubGroup, hubServices(app))) {
      app.quit(1);
      return;
    }
    keepSplashOnTop(app);
  });
}

// One piece of the hub a step while the splash covers it, so that no frame of the splash
// waits for the whole build; once the splash goes (tapped away, or at its end) what is left
// is built in that step, before anything of the hub can be seen.
void buildHubInSteps(pf::App& app) {
  auto& values = app.state<StartupValues>();
  beginHub(app, values.hubGroup, hubServices(app));
  values.hubSteps = app.onFrame([&app] {
    const HubProgress progress = continueHub(app, splashUncovers(app));
    keepSplashOnTop(app);
    if (progress == HubProgress::Building) return;
    app.state<StartupValues>().hubSteps.reset();
    if (progress == HubProgress::Failed) app.quit(1);
  });
}

void openIntroduction(pf::App& app) { gotoScene(app, "roomIntro", "", 0, json{{"frames", "dataintro"}}); }

// What the introduction's stage reads, read a step each before its scene is built: the maps'
// decodes and the skeletons' parses are kept, so the scene's own build finds them (its fonts
// opened too). A fault here is left for the scene's build to report.
using ReadAhead = void (*)(pf::App&);
void readMenuMap(pf::App& app, const std::string& file) {
  if (auto map = tessaloom::loadMap(app, file)) map.value()->extend("button", "text");
}
void readHero(pf::App& app, size_t view) {
  try {
    makeCharacter(app, std::string(stageCast::kHeroFolders[view]), "hero");
  } catch (const ResourceFault&) {
  }
}
constexpr ReadAhead kIntroductionReads[] = {
    [](pf::App& app) { (void)tessaloom::loadMap(app, res::mapFile("room1")); },
    [](pf::App& app) { readMenuMap(app, res::mapFile("introui")); },
    [](pf::App& app) { readHero(app, 0); },
    [](pf::App& app) { readHero(app, 1); },
    [](pf::App& app) { readHero(app, 2); },
};

// Beneath the splash, a read a step, then the introduction's scene; at once when the splash
// starts to go.
void openIntroductionInSteps(pf::App& app) {
  app.state<StartupValues>().introSteps = app.onFrame([&app] {
    auto& values = app.state<StartupValues>();
    if (!splashUncovers(app) && values.introReads < std::size(kIntroductionReads)) {
      kIntroductionReads[values.introReads++](app);
      return;
    }
    values.introSteps.reset();
    openIntroduction(app);
  });
}

// The first run starts with the introduction; every later start builds the hub. Either is
// built once the first frame is shown: the splash covers it for its first seconds.
void openFirstScreen(pf::App& app, Globals& g, const hubSave::Intro& intro) {
  if (!intro.intro) {
    g.lecture = "intro";
    app.afterFirstFrame([&app] {
      if (app.drawsEveryFrame())
        openIntroductionInSteps(app);
      else
        openIntroduction(app);
    });
  } else {
    app.afterFirstFrame([&app] {
      if (app.drawsEveryFrame())
        buildHubInSteps(app);
      else
        callIfSet(globals(app).roomsFN);
    });
  }
}

}  // namespace

void runMain(pf::App& app) {
  auto& values = app.state<StartupValues>();
  if (values.started) return;
  values.started = true;
  Globals& g = globals(app);
  ProcessValues& pv = process(app);
  pf::Device& device = app.device();
  // Our sound should not silence the player's music.
  app.audio().mixWithOtherApps();
  followDeviceLanguage(g, device);
  listenToBackKey(app, device);
  measureScreen(app, device, pv, values);
  makeHubGroup(app, values);
  // Another game plays on these save files: this one says so and touches none of them.
  if (app.store().inUseElsewhere()) {
    saveAlerts::alreadyRunning(app, [&app] { app.quit(0); });
    return;
  }
  saveAlerts::listen(app);
  const hubSave::Intro intro = createFirstSaves(app);
  startup::start(app);  // the splash, on top of everything
  publishHubBuilder(app, values);
  openFirstScreen(app, g, intro);
}

}  // namespace game
