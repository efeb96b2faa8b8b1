/*
 * Makes the game's screens reachable by id in the scene manager and starts the game. Small adapter
 * classes own a screen object and pass the manager's create, show, hide and destroy events on to
 * it, with phases turned into their names. Booting fills the manager's registry first and only
 * then runs the start-up, so a scene opened from there is already known by its id.
 */
#include "app/Game.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "lessons/lessonScenes.h"
#include "minigames/assemblyGames.h"
#include "minigames/bunrakugameNingyozukai.h"
#include "minigames/bunrakugameShamisen.h"
#include "minigames/gamesMenu.h"
#include "minigames/hitsResults.h"
#include "minigames/kabukigameTsuke.h"
#include "minigames/nohgameBoxes.h"
#include "minigames/startScreen.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "shell/about.h"
#include "shell/artsmenu.h"
#include "shell/bunrakumenu.h"
#include "shell/kabukimenu.h"
#include "shell/main.h"
#include "shell/mainRoom.h"
#include "shell/mainmap.h"
#include "shell/mainmenu.h"
#include "shell/nohgakumenu.h"
#include "shell/startup.h"
#include "toolkit/screenBuild.h"

namespace game {

namespace {

// A screen as a scene: the scene manager's events forwarded to the screen. The build goes
// through buildScreen, so a fault of the resources stops it with one log line and the change
// of scene goes on, showing what was built. A screen whose create takes the scene parameters
// gets them.
template <class Screen>
class ScreenScene final : public pf::Scene {
 public:
  explicit ScreenScene(pf::App& app) : screen_(app) {}
  void create(const nlohmann::json& params) override {
    buildScreen(app(), id(), [&] {
      // The test is made at compile time for each Screen, and the branch not taken is never
      // instantiated, so a screen needs just one of the two forms of create. A screen that accepts
      // both gets the one with params.
      if constexpr (requires { screen_.create(view(), params); })
        screen_.create(view(), params);
      else
        screen_.create(view());
    });
  }
  // The parameters stop here: a screen can see them only in create, so it must keep whatever it
  // needs later.
  void show(pf::ScenePhase phase, const nlohmann::json&) override { screen_.show(pf::phaseName(phase)); }
  void hide(pf::ScenePhase phase) override { screen_.hide(pf::phaseName(phase)); }
  void destroy() override { screen_.destroy(); }

 private:
  // Held by value, so the screen object is constructed with its scene and outlives destroy(),
  // until the scene itself is deleted.
  Screen screen_;
};

// The hub room draws nothing of its own: it uncovers the hub beneath the scenes.
class HubRoomScene final : public pf::Scene {
 public:
  explicit HubRoomScene(pf::App& app) : room_(app) {}
  void create(const nlohmann::json&) override {
    // create is called without a view here, unlike in ScreenScene, which is why the hub has an
    // adapter of its own.
    buildScreen(app(), id(), [this] { room_.create(); });
  }
  void show(pf::ScenePhase phase, const nlohmann::json&) override { room_.show(pf::phaseName(phase)); }
  void hide(pf::ScenePhase phase) override { room_.hide(pf::phaseName(phase)); }
  void destroy() override { room_.destroy(); }

 private:
  mainRoom room_;
};

// Screen can't be deduced from the arguments, so callers name it explicitly.
template <class Screen>
void registerScreen(pf::SceneManager& scenes, const char* id) {
  scenes.registerScene<ScreenScene<Screen>>(id);
}

// A start screen's table carries two ids: its own in id and that of the game's scene in game.
// Changing kTsukeStart.game therefore also changes the id kabukigameTsuke is registered under,
// while the literals "shamisenResults" and "boxesResults" have to be kept in step by hand with
// whatever opens those scenes.
void registerMinigames(pf::SceneManager& scenes) {
  registerScreen<nohgame>(scenes, kNohGames.id);
  registerScreen<kabukigame>(scenes, kKabukiGames.id);
  registerScreen<bunrakugame>(scenes, kBunrakuGames.id);
  registerScreen<tsukeStart>(scenes, kTsukeStart.id);
  registerScreen<kabukigameTsuke>(scenes, kTsukeStart.game);
  registerScreen<tsukeResults>(scenes, kTsukeResults.id);
  registerScreen<ningyozukaiStart>(scenes, kNingyozukaiStart.id);
  registerScreen<bunrakugameNingyozukai>(scenes, kNingyozukaiStart.game);
  registerScreen<ningyozukaiResults>(scenes, kNingyozukaiResults.id);
  registerScreen<shamisenStart>(scenes, kShamisenStart.id);
  registerScreen<bunrakugameShamisen>(scenes, kShamisenStart.game);
  registerScreen<shamisenResults>(scenes, "shamisenResults");
  registerScreen<boxesStart>(scenes, kBoxesStart.id);
  registerScreen<nohgameBoxes>(scenes, kBoxesStart.game);
  registerScreen<boxesResults>(scenes, "boxesResults");
  registerScreen<masksStart>(scenes, assembly::kMasks.start.id);
  registerScreen<nohgameMasks>(scenes, assembly::kMasks.start.game);
  registerScreen<masksResults>(scenes, assembly::kMasks.results);
  registerScreen<kumadoriStart>(scenes, assembly::kKumadori.start.id);
  registerScreen<kabukigameKumadori>(scenes, assembly::kKumadori.start.game);
  registerScreen<kumadoriResults>(scenes, assembly::kKumadori.results);
}

void registerScenes(pf::SceneManager& scenes) {
  scenes.registerScene<ScreenScene<mainmenu>>("mainmenu");
  scenes.registerScene<ScreenScene<artsmenu>>("artsmenu");
  scenes.registerScene<ScreenScene<nohgakumenu>>("nohgakumenu");
  scenes.registerScene<ScreenScene<kabukimenu>>("kabukimenu");
  // The id is spelt in lower case although the class is bunrakuMenu; scenes are looked up by the
  // string, not by the type's name.
  scenes.registerScene<ScreenScene<bunrakuMenu>>("bunrakumenu");
  scenes.registerScene<HubRoomScene>("mainRoom");
  registerScreen<about>(scenes, "about");
  registerScreen<mainmap>(scenes, "mainmap");
  registerMinigames(scenes);
  registerLessonScenes(scenes);
}

}  // namespace

void bootGame(pf::App& app) {
  // Washi cream behind everything until the first screen draws its own background.
  app.background = pf::Color::rgb255(244, 238, 225);

  // Must stay ahead of runMain, which may already ask for a scene.
  registerScenes(app.scenes());
  runMain(app);
}

std::vector<std::string> firstPictures(const pf::Resources& res) { return startup::pictures(res); }

std::string currentSceneId(pf::App& app) { return app.scenes().currentSceneId(); }

}  // namespace game
