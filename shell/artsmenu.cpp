#include "shell/artsmenu.h"

#include <functional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/store/Store.h"
#include "shell/hubSave.h"
#include "shell/main.h"
#include "toolkit/globals.h"
#include "toolkit/resourceFiles.h"

namespace game {

namespace {

using nlohmann::json;

const std::string kBackFile = res::mapFile("back");
const std::string kArtsFile = res::mapFile("menu-arts");
const std::string kModulesFile = res::mapFile("menu-modules");
constexpr int kSlideMs = 300;

struct ArtEntry {
  const char* button;
  const char* menu;       ///< The art menu of the normal mode.
  const char* ticksFile;  ///< First run: the lesson ticks file created when missing.
  const char* stage;      ///< First run: the stage of the first lesson.
  const char* frames;
};

constexpr ArtEntry kArts[] = {
    {"nohgaku", "nohgakumenu", "nohTicks.json", "nohstage", "data-noh1"},
    {"kabuki", "kabukimenu", "kabukiTicks.json", "kabukistage", "data-kabuki1"},
    {"bunraku", "bunrakumenu", "bunrakuTicks.json", "bunrakustage", "data-bunraku1"},
};

bool roomChanging(pf::App& app) { return globals(app).roomChanger.value_or(false); }

// The back button's action, also published as `back` for as long as the screen holds the
// registration: `leave` runs unless the screen is gone or the hub is still switching rooms.
[[nodiscard]] pf::Subscription setBackAction(pf::App& app, const std::shared_ptr<MenuMaps>& maps,
                                             std::function<void()> leave) {
  std::weak_ptr<MenuMaps> weak = maps;
  auto back = [&app, weak, leave = std::move(leave)] {
    if (weak.expired() || roomChanging(app)) return;
    leave();
  };
  maps->backBTN->action = back;
  return publish(app, &Globals::back, back);
}

// show "will": the back button at full alpha (a hidden one stays hidden) and the hub in the
// menu's room; show "did": the hidden scenes go.
void showOverRoom(pf::App& app, const std::shared_ptr<MenuMaps>& maps, std::string_view phase,
                  const std::string& room) {
  if (phase == "will") {
    if (maps && maps->backBTN) maps->backBTN->display().alpha = 1;
    goToRoomIfSet(app, room);
  } else if (phase == "did") {
    removeHiddenScenes(app);
  }
}

bool introLectureDone(pf::App& app) { return hubSave::readIntro(app.store()).introlecture; }

}  // namespace

std::shared_ptr<MenuMaps> loadMenuOverBackBar(pf::App& app, const pf::GroupPtr& view, const std::string& menuFile) {
  auto maps = std::make_shared<MenuMaps>();
  maps->backBar = loadMenuMap(app, kBackFile);
  maps->menu = loadMenuMap(app, menuFile);
  maps->backBTN = requireObject(*maps->backBar, "back");
  view->insert(maps->backBar);
  view->insert(maps->menu);
  return maps;
}

MapGroupPtr loadMenuMapAhead(pf::App& app, const std::string& file) {
  auto map = tessaloom::loadMap(app, file);
  if (!map) return nullptr;
  map.value()->extend("button", "text");
  return std::move(map).value();
}

void artsmenu::create(const pf::GroupPtr& view) {
  maps_ = loadMenuOverBackBar(app_, view, kArtsFile);
  const bool english = globals(app_).language == "en";
  for (const ArtEntry& art : kArts) {
    auto btn = requireObject(*maps_->menu, art.button);
    if (english) showEnglishLabel(btn);
  }

  firstRun_ = !introLectureDone(app_);
  pf::App& app = app_;
  if (firstRun_) {
    hideButton(maps_->backBTN);
    for (const ArtEntry& art : kArts) {
      requireObject(*maps_->menu, art.button)->action = [&app, art] {
        pf::Store& store = app.store();
        if (!store.load(art.ticksFile))  // no ticks, as a missing file reads: its loss costs nothing
          store.save(art.ticksFile, json::array({false, false, false, false, false}), pf::Store::OnFailure::quiet);
        callIfSet(globals(app).stopAnimation);
        gotoScene(app, art.stage, "slideLeft", kSlideMs, json{{"frames", art.frames}, {"doneNumber", 1}});
      };
    }
    return;
  }

  for (const ArtEntry& art : kArts) {
    requireObject(*maps_->menu, art.button)->action = [&app, menu = std::string(art.menu)] {
      gotoScene(app, menu, "slideLeft", kSlideMs);
    };
  }
  back_ = setBackAction(app_, maps_, [&app] { gotoScene(app, "mainmenu", "slideRight", kSlideMs); });
}

void artsmenu::show(std::string_view phase) {
  showOverRoom(app_, maps_, phase, "home");
  if (phase == "did" && maps_ && !maps_->ahead && !firstRun_) maps_->ahead = loadMenuMapAhead(app_, kModulesFile);
}

void ArtMenu::create(const pf::GroupPtr& view) {
  maps_ = loadMenuOverBackBar(app_, view, kModulesFile);
  const bool english = globals(app_).language == "en";
  pf::App& app = app_;
  for (auto [button, scene] :
       {std::pair{"learn", row_.learn}, std::pair{"show", row_.show}, std::pair{"game", row_.game}}) {
    auto btn = requireObject(*maps_->menu, button);
    if (english) showEnglishLabel(btn);
    btn->action = [&app, target = std::string(scene)] { gotoScene(app, target, "slideLeft", kSlideMs); };
  }
  back_ = setBackAction(app_, maps_, [&app] {
    goToRoomIfSet(app, "home");
    gotoScene(app, "artsmenu", "slideRight", kSlideMs);
  });
  // The shared map holds a banner for each art; the menu names its own.
  for (const std::string art : {"noh", "kabuki", "bunraku"})
    requireObject(*maps_->menu, "banner-" + art)->display().alpha = art == row_.room ? 1.f : 0.f;
}

void ArtMenu::show(std::string_view phase) {
  showOverRoom(app_, maps_, phase, row_.room);
  if (phase == "did" && maps_ && !maps_->ahead) maps_->ahead = loadMenuMapAhead(app_, row_.gamesMap);
}

}  // namespace game
