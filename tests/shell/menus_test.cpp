// The main menu, the arts menu and the art menus on small maps: what each button does, the
// language, the first-run choice, the back actions and the room behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/Store.h"
#include "shell/artsmenu.h"
#include "shell/bunrakumenu.h"
#include "shell/kabukimenu.h"
#include "shell/main.h"
#include "shell/mainmenu.h"
#include "shell/nohgakumenu.h"
#include "tests/harness/Harness.h"
#include "tests/shell/menusFixture.h"
#include "toolkit/globals.h"
#include "toolkit/resourceCheck.h"
#include "toolkit/screenBuild.h"

namespace {

using nlohmann::json;

using shelltest::Button;

// Drives the menus through real taps on small generated maps and checks what they ask for, while
// scene changes, room changes and relabelling are replaced by recorders. The fixture writes the
// maps, starts a harness on them and hooks the recorders in; a test then sets the language, the
// room flag or the saved introduction state, creates a menu in a view and taps by object name.
// What is recorded is compared as whole values, effect, time and parameters included. The last
// test instead holds the list of required objects against the same generated maps.
struct SceneCall {
  std::string id, effect;
  int ms;
  json params;
  bool operator==(const SceneCall&) const = default;
};

class Menus : public ::testing::Test {
 protected:
  // The maps are written before the harness starts on their folder, and the hooks are in place
  // before a test creates its menu. The hooks only note the request, so no scene or room really
  // changes and a menu stays on the stage to be tapped again.
  void SetUp() override {
    shelltest::writeMenuResources(resources.path());
    harness::Options o;
    o.resourceDir = resources.path();
    h = std::make_unique<harness::Harness>(o);
    game::sceneServices(app()).gotoScene = [this](const std::string& id, const std::string& effect, int ms,
                                                  const json& params) {
      calls.push_back({id, effect, ms, params});
    };
    game::sceneServices(app()).removeHidden = [this] { ++removed; };
    auto& g = game::globals(app());
    g.goToRoom = [this](const std::string& room) { rooms.push_back(room); };
    g.changeLowerItems = [this] { ++relabels; };
    g.stopAnimation = [this] { ++stops; };
    view = app().newGroup(app().stage());
  }
  // Replaces one of the maps SetUp wrote, so it has to run before the menu that uses the map is
  // created.
  void write(const std::string& file, const std::vector<Button>& buttons) {
    shelltest::writeMap(resources.path(), file, shelltest::buttonMap(buttons, 200));
  }
  // Sets the state that decides the arts menu's first-run choice: the introduction itself counts
  // as seen either way, and only the lecture flag varies.
  void introLecture(bool done) { app().store().save("intro.json", json{{"intro", true}, {"introlecture", done}}); }
  pf::App& app() { return h->app(); }
  // Gives "?" for an object without a text, so a missing label shows up as a failed comparison and
  // not as a null dereference.
  std::string label(const std::string& name) {
    auto d = h->find(name);
    auto obj = game::asMapObject(d);
    return obj && obj->myText ? obj->myText->text() : std::string("?");
  }
  // With nothing recorded this is an empty call, whose blank id and null params match no expected
  // scene change.
  SceneCall last() { return calls.empty() ? SceneCall{} : calls.back(); }

  // Members are destroyed in reverse order, so the harness is gone before the folder it runs on is
  // removed.
  harness::TempDir resources{"menus-res"};
  std::unique_ptr<harness::Harness> h;
  pf::GroupPtr view;
  std::vector<SceneCall> calls;
  std::vector<std::string> rooms;
  // Running totals for the whole test: a loop over several menus adds up unless the test resets
  // them.
  int removed = 0, relabels = 0, stops = 0;
};

TEST_F(Menus, MainMenuButtonsLeadOnInBothLayouts) {
  const std::pair<const char*, SceneCall> cases[] = {
      {"room", {"mainRoom", "slideLeft", 300, json::object()}},
      {"arts", {"artsmenu", "slideLeft", 300, json::object()}},
      {"about", {"about", "slideDown", 300, json::object()}},
      {"map", {"mainmap", "slideDown", 300, json::object()}},
  };
  for (const char* language : {"jp", "en"}) {
    game::globals(app()).language = language;
    view = app().newGroup(app().stage());
    game::mainmenu menu(app());
    menu.create(view);
    for (const auto& [button, call] : cases) {
      ASSERT_TRUE(h->tap(button)) << button;
      EXPECT_EQ(last(), call) << language << " " << button;
    }
    // Takes this round's buttons off the stage, so the next round's lookup by name cannot meet the
    // old ones.
    view->removeSelf();
  }
}

TEST_F(Menus, MainMenuSwitchesTheLanguageBothWays) {
  game::globals(app()).language = "en";
  game::mainmenu menu(app());
  menu.create(view);
  EXPECT_EQ(relabels, 1);  // the shop strips follow the language from the start
  EXPECT_EQ(label("room"), "Room");
  ASSERT_TRUE(h->tap("lang"));
  EXPECT_EQ(game::globals(app()).language, "jp");
  EXPECT_EQ(label("room"), "へや");
  EXPECT_EQ(relabels, 2);
  ASSERT_TRUE(h->tap("lang"));
  EXPECT_EQ(game::globals(app()).language, "en");
  EXPECT_EQ(label("room"), "Room");
  EXPECT_EQ(relabels, 3);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(game::globals(app()).back);

  // The room behind is asked for when the menu is about to appear; the hidden scenes are removed
  // only once it has appeared.
  menu.show("will");
  EXPECT_EQ(rooms, std::vector<std::string>{"home"});
  menu.show("did");
  EXPECT_EQ(removed, 1);
}

TEST_F(Menus, ArtsMenuLeadsToTheArtMenusAndBackUnlessTheRoomChanges) {
  introLecture(true);
  game::globals(app()).language = "en";
  game::artsmenu menu(app());
  menu.create(view);
  menu.show("will");
  EXPECT_FALSE(menu.firstRun());
  EXPECT_EQ(rooms, std::vector<std::string>{"home"});
  EXPECT_EQ(label("nohgaku"), "Nohgaku");
  EXPECT_EQ(label("back"), "もどる");
  const std::pair<const char*, const char*> arts[] = {
      {"nohgaku", "nohgakumenu"}, {"kabuki", "kabukimenu"}, {"bunraku", "bunrakumenu"}};
  game::globals(app()).roomChanger = true;  // the art buttons do not wait for the hub
  for (auto [button, scene] : arts) {
    ASSERT_TRUE(h->tap(button));
    EXPECT_EQ(last(), (SceneCall{scene, "slideLeft", 300, json::object()}));
  }
  calls.clear();
  // The tap itself still lands on the button; while the room is changing, it and the back key's
  // action both lead nowhere.
  ASSERT_TRUE(h->tap("back"));
  ASSERT_TRUE(game::globals(app()).back);
  game::globals(app()).back();
  EXPECT_TRUE(calls.empty());
  game::globals(app()).roomChanger = false;
  ASSERT_TRUE(h->tap("back"));
  EXPECT_EQ(last(), (SceneCall{"mainmenu", "slideRight", 300, json::object()}));
  // The back key's action does the same as the button, so the count since the clear goes from one
  // to two.
  game::globals(app()).back();
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(Menus, FirstRunChoiceStartsTheFirstLesson) {
  introLecture(false);
  auto& store = app().store();
  // One art already has progress, the other two have no ticks file. The choice must keep the first
  // as it is and create the others with five unticked entries.
  store.save("bunrakuTicks.json", json::array({true, false, false, false, false}));
  game::artsmenu menu(app());
  menu.create(view);
  menu.show("will");
  EXPECT_TRUE(menu.firstRun());
  EXPECT_FALSE(h->find("back"));  // hidden with its label
  EXPECT_FALSE(game::globals(app()).back);
  EXPECT_EQ(label("kabuki"), "歌舞伎");

  struct Case {
    const char* button;
    const char* ticks;
    const char* stage;
    const char* frames;
  };
  const Case cases[] = {{"nohgaku", "nohTicks.json", "nohstage", "data-noh1"},
                        {"kabuki", "kabukiTicks.json", "kabukistage", "data-kabuki1"},
                        {"bunraku", "bunrakuTicks.json", "bunrakustage", "data-bunraku1"}};
  game::globals(app()).roomChanger = true;  // not looked at on the first run
  int n = 0;
  for (const Case& c : cases) {
    // Read before the tap, because the tap itself creates the file when there is none.
    const bool existed = store.exists(c.ticks);
    ASSERT_TRUE(h->tap(c.button));
    EXPECT_EQ(stops, ++n);
    EXPECT_EQ(last(), (SceneCall{c.stage, "slideLeft", 300, json{{"frames", c.frames}, {"doneNumber", 1}}}));
    const json ticks = store.load(c.ticks).value_or(json());
    if (existed)
      EXPECT_EQ(ticks, json::array({true, false, false, false, false})) << c.ticks;
    else
      EXPECT_EQ(ticks, json::array({false, false, false, false, false})) << c.ticks;
  }
}

TEST_F(Menus, ArtMenusOpenTheirListsOverTheirRoom) {
  struct Case {
    game::ArtMenuRow row;
    const char* learn;
    const char* show;
    const char* game;
    // Serves twice: the room asked for behind the menu, and the ending of the one banner that may
    // show.
    const char* room;
  };
  const Case cases[] = {
      {game::kNohMenu, "nohlearn", "nohshow", "nohgame", "noh"},
      {game::kKabukiMenu, "kabukilearn", "kabukishow", "kabukigame", "kabuki"},
      {game::kBunrakuMenu, "bunrakulearn", "bunrakushow", "bunrakugame", "bunraku"},
  };
  game::globals(app()).language = "en";
  for (const Case& c : cases) {
    view = app().newGroup(app().stage());
    rooms.clear();
    calls.clear();
    game::ArtMenu menu(app(), c.row);
    menu.create(view);
    menu.show("will");
    EXPECT_EQ(rooms, std::vector<std::string>{c.room});
    EXPECT_EQ(label("learn"), "Learn");
    EXPECT_EQ(label("back"), "もどる");  // the back bar keeps its label
    // the shared map's banners: each menu names its own art
    for (const std::string art : {"noh", "kabuki", "bunraku"})
      EXPECT_EQ(h->find("banner-" + art) != nullptr, art == c.room) << c.room << " shows the banner of " << art;
    // Stays set for the list buttons and the first back, which shows that only back waits for the
    // room. The held back must not ask for the home room either, so the list of rooms keeps its
    // single entry.
    game::globals(app()).roomChanger = true;
    for (auto [button, scene] : {std::pair{"learn", c.learn}, std::pair{"show", c.show}, std::pair{"game", c.game}}) {
      ASSERT_TRUE(h->tap(button));
      EXPECT_EQ(last(), (SceneCall{scene, "slideLeft", 300, json::object()}));
    }
    calls.clear();
    ASSERT_TRUE(h->tap("back"));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(rooms.size(), 1u);
    game::globals(app()).roomChanger = false;
    game::globals(app()).back();
    EXPECT_EQ(rooms.back(), "home");
    EXPECT_EQ(last(), (SceneCall{"artsmenu", "slideRight", 300, json::object()}));
    menu.show("did");
    view->removeSelf();
  }
  // One removal for each of the three menus, as this count is not cleared between rounds.
  EXPECT_EQ(removed, 3);
}

TEST_F(Menus, BackOfAGoneMenuDoesNothing) {
  calls.clear();
  std::function<void()> kept;
  {
    // The inner scope ends the menu while the copied action lives on. By the time the copy is
    // called both menu and view are gone, so it must notice that without touching either.
    game::nohgakumenu menu(app());
    menu.create(view);
    kept = game::globals(app()).back;  // a copy, as a caller takes before it calls
  }
  view->removeSelf();
  EXPECT_FALSE(game::globals(app()).back);  // taken off with the screen
  ASSERT_TRUE(kept);
  kept();
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(rooms.empty());
}

TEST_F(Menus, MissingObjectNamesTheMapAndTheObject) {
  // Leaves out the third button, so creating the menu has to stop with an error that names the
  // file and the object.
  write("map-menu-modules.json", {{"learn", "まなぶ", "Learn"}, {"show", "みる", "Show"}});
  game::kabukimenu menu(app());
  try {
    menu.create(view);
    // Fails by returning from the test, not by throwing, so the handler below sees only what the
    // menu threw.
    FAIL() << "no error";
  } catch (const game::ResourceFault& e) {
    EXPECT_STREQ(e.what(), "map-menu-modules.json: missing object \"game\"");
  }
}

}  // namespace

namespace {

// The names the start-up and the menus need (in shell/required-resources.json, which the
// shipped-resource check reads) hold for the shell's own test maps, so the list and the code
// name the same objects.
TEST(ShellResources, RequirementsHoldForTheTestMaps) {
  harness::TempDir dir("shell-req");
  shelltest::writeMenuResources(dir.path());
  std::ifstream in(std::string(GAME_SOURCE_DIR) + "/shell/required-resources.json");
  const json req = json::parse(in);
  // Only the six maps written to the folder are copied over, so an entry for another map would not
  // be reported as a problem here.
  json menus{{"maps", json::object()}};
  for (const char* map : {"map-startupscreen.json", "map-menu-main-jp.json", "map-menu-main-en.json", "map-back.json",
                          "map-menu-arts.json", "map-menu-modules.json"}) {
    // Must come before the lookup: reading an absent key from a const json object is undefined
    // behaviour.
    ASSERT_TRUE(req["maps"].contains(map)) << map;
    menus["maps"][map] = req["maps"][map];
  }
  const auto problems = game::rescheck::check(dir.path(), menus, "shell");
  // Joined into one text so that a failure lists every problem at once.
  std::string all;
  for (const auto& p : problems) all += p + "\n";
  EXPECT_TRUE(problems.empty()) << all;
}

}  // namespace
