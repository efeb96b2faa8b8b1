// The hub through real taps: building it, entering the hub room, the shop, the hair draw,
// furniture purchases, room switches and explanations. After each flow exactly one idle
// chain must run.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>

#include "platform/store/Store.h"
#include "shell/hub.h"
#include "shell/hubState.h"
#include "shell/mainRoom.h"
#include "shell/saveAlerts.h"
#include "tests/shell/hubFixture.h"
#include "toolkit/globals.h"

namespace {

using nlohmann::json;

struct SceneCall {
  std::string id, effect;
  int ms;
};

class HubTest : public ::testing::Test {
 protected:
  hubfixture::Resources res;
  std::unique_ptr<harness::Harness> h;
  std::vector<SceneCall> scenes;

  harness::Options options() {
    harness::Options o;
    o.resourceDir = res.path();
    return o;
  }

  pf::Store& store() { return h->app().store(); }
  game::HubState& hub() { return game::hub(h->app()); }
  game::Globals& g() { return game::globals(h->app()); }

  void writeSave(const std::string& name, const json& v) { ASSERT_TRUE(store().save(name, v)); }

  void build() {
    game::HubServices s;
    s.gotoScene = [this](const std::string& id, const std::string& effect, int ms) {
      scenes.push_back({id, effect, ms});
    };
    s.removeHidden = [] {};
    ASSERT_NO_THROW(game::buildHub(h->app(), nullptr, s)) << lastLog();
  }

  std::string lastLog() {
    const auto& l = h->app().logLines();
    return l.empty() ? "" : l.back();
  }

  // The hub room scene as the scene manager runs it.
  void enterHubRoom() {
    game::mainRoom scene(h->app());
    scene.create();
    scene.show("will");
    scene.show("did");
    h->advance(250);
  }

  void start(bool enter = true) {
    h = std::make_unique<harness::Harness>(options());
    build();
    if (enter) enterHubRoom();
  }

  void tapObject(const game::MapObjectPtr& o) {
    const auto b = o->display().contentBounds();
    h->tapAt((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
  }

  game::StripItem& upperItem(const std::string& key) {
    for (auto& it : hub().shop.upper.items)
      if (it.key == key) return it;
    throw std::runtime_error("no upper item " + key);
  }
  game::StripItem& lowerItem(game::Room room, const std::string& key) {
    for (auto& it : hub().shop.lower[game::indexOf(room)].items)
      if (it.key == key) return it;
    throw std::runtime_error("no lower item " + key);
  }
  game::MapObjectPtr furniture(game::Room room, const std::string& piece) {
    for (auto& [n, o] : hub().rooms[room].furniture)
      if (n == piece) return o;
    return nullptr;
  }

  int chains() { return game::idleChains(h->app()); }
  bool balloonShown() { return hub().talk.balloon->display().alpha > 0; }
  int money() { return store().load("monney.json").value()["money"].get<int>(); }
  int energy() { return store().load("energy.json").value()["num"].get<int>(); }

  void unlock(const std::string& group, const std::string& key) {
    auto r = store().load("rewards.json").value();
    r[group][key] = true;
    writeSave("rewards.json", r);
    g().loadRewards();
  }
  void setMoney(int m) {
    writeSave("monney.json", {{"money", m}});
    g().updateMoney();
  }
};

TEST_F(HubTest, FreshInstallWritesTheDefaultsAndStartsOneIdleChain) {
  start(false);
  EXPECT_EQ(store().load("intro.json").value()["intro"], true);
  EXPECT_EQ(store().load("heroLook.json").value(), (json{{"skin", "yukata"}}));
  EXPECT_EQ(store().load("energy.json").value(), (json{{"num", 15}}));
  EXPECT_EQ(store().load("monney.json").value(), (json{{"money", 0}}));
  EXPECT_EQ(store().load("hairInd.json").value(), (json{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(store().load("rewards.json").value()["nohRoom"]["kendai"], false);
  EXPECT_FALSE(store().exists("room1.json"));
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0].id, "artsmenu");
  EXPECT_EQ(scenes[0].effect, "crossFade");
  EXPECT_EQ(chains(), 1);
  EXPECT_EQ(g().roomChanger, false);
  EXPECT_EQ(hub().rooms.shown, game::Room::Home);
  // The hub stays covered until the hub room is shown.
  EXPECT_EQ(game::process(h->app()).BackPanel->alpha, 1);
  h->advance(20000);
  EXPECT_EQ(chains(), 1);
}

TEST_F(HubTest, AFieldACharacterLacksIsLoggedOnce) {
  start(false);
  const auto& ghost = hub().cast.ghosts.at(0);
  const auto& hero = hub().cast.hero.at(0);
  ghost->set("xScale", 2);  // characters call it scaleX
  hero->set("xScale", 2);
  ghost->set("x", 10);
  const auto& lines = h->app().logLines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("has no field \"xScale\"") != std::string::npos; }),
            1);
  EXPECT_EQ(ghost->get("x"), 10);
}

TEST_F(HubTest, PartialSaveFilesReadWithDefaultsForWhatIsMissing) {
  h = std::make_unique<harness::Harness>(options());
  writeSave("intro.json", {{"intro", true}, {"introlecture", true}});
  writeSave("energy.json", json::object());
  writeSave("monney.json", {{"money", "lots"}});
  writeSave("heroLook.json", {{"hair", 3}});
  writeSave("rewards.json", {{"upperItems", {{"dengaku", true}}}});
  writeSave("hairInd.json", json::array());
  writeSave("room2.json", {"kendai", 7, "tansu"});
  build();
  EXPECT_EQ(hub().meters.energy, 15);
  EXPECT_EQ(hub().meters.money, 0);
  EXPECT_EQ(hub().cast.look.skin, "yukata");
  EXPECT_EQ(hub().cast.look.hair, 3);
  EXPECT_FALSE(upperItem("dengaku").locked);
  EXPECT_TRUE(lowerItem(game::Room::Noh, "kendai").tick->display().alpha > 0);
  EXPECT_EQ(furniture(game::Room::Noh, "tansu")->display().alpha, 1);
  EXPECT_EQ(scenes.at(0).id, "mainmenu");
  EXPECT_EQ(chains(), 1);
}

TEST_F(HubTest, AMissingObjectStopsTheBuildNamingIt) {
  std::filesystem::remove(res.path() / "map-back3.json");
  h = std::make_unique<harness::Harness>(options());
  EXPECT_FALSE(game::buildHub(h->app(), nullptr, {}));
  ASSERT_FALSE(h->app().logLines().empty());
  const std::string line = h->app().logLines().back();
  EXPECT_EQ(line.rfind("ERROR: ", 0), 0u) << line;
  EXPECT_NE(line.find("map-back3.json"), std::string::npos) << line;
  EXPECT_FALSE(game::hubBuilt(h->app()));
  EXPECT_FALSE(g().goToRoom);
  EXPECT_FALSE(g().updateEnegry);
  h->advance(10000);
  EXPECT_EQ(chains(), 0);
}

TEST_F(HubTest, EnergyPiecesPopInOneAfterTheOther) {
  h = std::make_unique<harness::Harness>(options());
  writeSave("energy.json", {{"num", 12}});
  build();
  h->advance(3000);  // the twelve pieces of the build have popped in
  writeSave("energy.json", {{"num", 15}});
  g().updateEnegry();
  auto alpha = [this](int piece) { return hub().meters.energyPieces[static_cast<size_t>(piece - 1)]->display().alpha; };
  EXPECT_EQ(hub().meters.energyPieces[12]->display().xScale, 1.5f);
  h->advance(150);  // the first of three lasts 300 ms, the second starts at 100
  EXPECT_GT(alpha(13), 0);
  EXPECT_LT(alpha(13), 1);
  EXPECT_GT(alpha(14), 0);
  EXPECT_EQ(alpha(15), 0);
  h->advance(500);
  for (int i = 1; i <= 15; ++i) EXPECT_EQ(alpha(i), 1) << i;
  // Falling to 4: the pieces above go at once.
  writeSave("energy.json", {{"num", 4}});
  g().updateEnegry();
  EXPECT_EQ(alpha(5), 0);
  EXPECT_EQ(alpha(4), 1);
  EXPECT_EQ(chains(), 1);
}

TEST_F(HubTest, EnteringTheHubRoomUncoversIt) {
  start();
  auto& pv = game::process(h->app());
  EXPECT_EQ(pv.roomInterfaceGroup->alpha, 1);
  EXPECT_EQ(pv.BackPanel->alpha, 0);
  EXPECT_EQ(chains(), 1);
  // The back bar covers it again and goes to the main menu.
  ASSERT_TRUE(h->tap("back"));
  h->advance(300);
  EXPECT_EQ(pv.BackPanel->alpha, 1);
  EXPECT_EQ(scenes.back().id, "mainmenu");
  EXPECT_EQ(scenes.back().effect, "slideRight");
}

TEST_F(HubTest, FoodRestoresEnergyForItsPrice) {
  start();
  unlock("upperItems", "dengaku");
  writeSave("energy.json", {{"num", 14}});
  g().updateEnegry();
  setMoney(100);
  tapObject(upperItem("dengaku").item);
  EXPECT_EQ(energy(), 15);  // capped
  EXPECT_EQ(money(), 80);
  EXPECT_EQ(chains(), 1);
  // Full energy: nothing is eaten or paid.
  tapObject(upperItem("dengaku").item);
  EXPECT_EQ(money(), 80);
  EXPECT_EQ(chains(), 1);
}

TEST_F(HubTest, LockedItemsDoNothing) {
  start();
  setMoney(100);
  writeSave("energy.json", {{"num", 5}});
  g().updateEnegry();
  tapObject(upperItem("sushi").item);
  EXPECT_EQ(money(), 100);
  EXPECT_EQ(upperItem("sushi").item->display().effect.intensity, 0);
}

TEST_F(HubTest, CostumeIsWornAlwaysAndBoughtWhenAffordable) {
  start();
  unlock("upperItems", "montsuki");
  tapObject(upperItem("montsuki").item);  // no money
  EXPECT_EQ(store().load("heroLook.json").value()["skin"], "montsuki");
  EXPECT_EQ(upperItem("montsuki").tick->display().alpha, 0);
  EXPECT_FALSE(store().load("upperItemsSaved.json").value_or(json::object()).contains("montsuki"));
  EXPECT_EQ(chains(), 1);

  setMoney(150);
  tapObject(upperItem("montsuki").item);
  EXPECT_EQ(money(), 50);
  EXPECT_EQ(upperItem("montsuki").tick->display().alpha, 1);
  EXPECT_EQ(upperItem("montsuki").coin->display().alpha, 0);
  EXPECT_EQ(store().load("upperItemsSaved.json").value()["montsuki"], true);
  // Owned: wearing it again costs nothing.
  tapObject(upperItem("montsuki").item);
  EXPECT_EQ(money(), 50);
  EXPECT_EQ(chains(), 1);
  // A later reload of the unlocks (after a lesson) shows no price for what is owned.
  g().loadRewards();
  EXPECT_EQ(upperItem("montsuki").priceLabel->myText->alpha, 0);
  EXPECT_EQ(upperItem("montsuki").coin->display().alpha, 0);
}

TEST_F(HubTest, HairDrawNeverRepeatsAndCostsFifty) {
  start();
  setMoney(120);
  tapObject(upperItem("kamigacha").item);
  const int first = store().load("heroLook.json").value()["hair"].get<int>();
  EXPECT_NE(first, 1);
  EXPECT_EQ(money(), 70);
  tapObject(upperItem("kamigacha").item);
  const int second = store().load("heroLook.json").value()["hair"].get<int>();
  EXPECT_NE(second, first);
  EXPECT_EQ(money(), 20);
  // Too poor: the look stays, the draw still moves on.
  tapObject(upperItem("kamigacha").item);
  EXPECT_EQ(store().load("heroLook.json").value()["hair"].get<int>(), second);
  EXPECT_NE(hub().shop.previousHair, second);
  EXPECT_EQ(money(), 20);
  EXPECT_EQ(chains(), 1);
}

TEST_F(HubTest, FurniturePurchaseAsksAndRefusesEarlyAnswers) {
  struct Case {
    const char* answer;
    int money;
    bool bought;
  };
  for (const Case c : {Case{"btnyes", 150, true}, Case{"btnno", 150, false}, Case{"btnyes", 30, false}}) {
    SCOPED_TRACE(std::string(c.answer) + " with " + std::to_string(c.money));
    start();
    setMoney(c.money);
    tapObject(lowerItem(game::Room::Home, "zabuton").item);
    EXPECT_TRUE(hub().shop.purchase.has_value());
    EXPECT_EQ(chains(), 0);  // the idle loop waits for the answer
    h->advance(500);         // the walk to m5
    EXPECT_TRUE(balloonShown());
    // while the balloon grows the answers wait; they show inside it once it has grown
    EXPECT_EQ(h->find("btnyes"), nullptr);
    EXPECT_EQ(h->find("btnno"), nullptr);
    h->advance(300);                                                    // 300 ms into the question: refused
    EXPECT_EQ(hub().talk.lines->myText->text(), "これを買おうかな？");  // full-width, as Japanese writes it
    ASSERT_TRUE(h->tap(c.answer));
    EXPECT_TRUE(hub().shop.purchase.has_value());
    h->advance(150);
    ASSERT_TRUE(h->tap(c.answer));
    EXPECT_EQ(hub().shop.purchase.has_value(), !c.bought && std::string(c.answer) == "btnyes");
    EXPECT_EQ(furniture(game::Room::Home, "zabuton")->display().alpha, c.bought ? 1 : 0);
    EXPECT_EQ(store().exists("room1.json"), c.bought);
    EXPECT_EQ(money(), c.bought ? c.money - hubfixture::priceOf("zabuton") : c.money);
    if (!hub().shop.purchase.has_value()) {
      EXPECT_FALSE(balloonShown());
      EXPECT_EQ(chains(), 1);
    } else {
      ASSERT_TRUE(h->tap("btnno"));  // the question stays open until answered
      EXPECT_EQ(chains(), 1);
    }
    if (c.bought) {
      EXPECT_EQ(store().load("room1.json").value(), (json{"zabuton"}));
      // An owned piece only moves the indicator.
      tapObject(lowerItem(game::Room::Home, "zabuton").item);
      EXPECT_FALSE(hub().shop.purchase.has_value());
    }
    h->advance(3000);
    EXPECT_EQ(chains(), 1);
  }
}

TEST_F(HubTest, DraggingAStripScrollsItInsteadOfBuying) {
  start();
  setMoney(500);
  const auto b = lowerItem(game::Room::Home, "kakejiku").item->display().contentBounds();
  const float x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
  h->drag(x, y, x - 200, y, 300);
  h->advance(1000);
  EXPECT_FALSE(hub().shop.purchase.has_value());
  EXPECT_LT(hub().shop.lowerView.view->contentPosition().x, 0);
  EXPECT_EQ(chains(), 1);
}

TEST_F(HubTest, BalloonTapDuringThePurchaseQuestionLeavesOneChain) {
  start();
  setMoney(150);
  tapObject(lowerItem(game::Room::Home, "table").item);
  h->advance(1000);
  tapObject(hub().talk.balloon);  // closes the line, the loop restarts; the question stays
  EXPECT_FALSE(balloonShown());
  EXPECT_EQ(chains(), 1);
  ASSERT_TRUE(h->tap("btnyes"));
  EXPECT_FALSE(hub().shop.purchase.has_value());
  EXPECT_EQ(chains(), 1);
  h->advance(5000);
  EXPECT_EQ(chains(), 1);
}

TEST_F(HubTest, TabsSwitchRoomsAndRefuseDuringASwitch) {
  start();
  ASSERT_TRUE(h->tap("noh"));
  EXPECT_EQ(g().roomChanger, true);
  h->advance(600);
  ASSERT_TRUE(h->tap("kabuki"));  // refused: a switch runs
  h->advance(1000);
  EXPECT_EQ(hub().rooms.shown, game::Room::Noh);
  EXPECT_EQ(g().roomChanger, false);
  EXPECT_EQ(hub().rooms[game::Room::Noh].map->x, 0);
  EXPECT_EQ(hub().rooms[game::Room::Home].map->x, -1000);
  ASSERT_EQ(hub().shop.lowerView.content()->numChildren(), 1u);
  EXPECT_EQ(hub().shop.lowerView.content()->child(0), hub().shop.lower[game::indexOf(game::Room::Noh)].map);
  EXPECT_EQ(chains(), 1);
  // Back home from the Bunraku room's other side: a left switch.
  ASSERT_TRUE(h->tap("home"));
  h->advance(1600);
  EXPECT_EQ(hub().rooms.shown, game::Room::Home);
  EXPECT_EQ(hub().controls.tabsOn[0]->display().alpha, 1);
  EXPECT_EQ(chains(), 1);
}

TEST_F(HubTest, ASwitchReplaysTheCurrentSequenceInTheNewRoom) {
  start(false);
  h->advance(700);
  const auto before = g().currentRandomFrames;
  g().goToRoom("home");  // the room shown: nothing happens
  EXPECT_EQ(g().roomChanger, false);
  g().goToRoom("bunraku");  // right, in one slide
  h->advance(1100);
  EXPECT_EQ(hub().rooms[game::Room::Noh].map->x, 1000);  // the Noh room stayed where it waits
  h->advance(450);
  EXPECT_EQ(hub().rooms.shown, game::Room::Bunraku);
  EXPECT_EQ(g().currentRandomFrames, before);
  EXPECT_EQ(game::roomFrameEngine::currentFrame(h->app()), 1);
  EXPECT_EQ(chains(), 1);
}

TEST_F(HubTest, OverlappingSwitchesEndInTheLastRoomAsked) {
  struct Case {
    std::vector<std::pair<const char*, int>> calls;  // room, ms to advance after the call
    game::Room room;
  };
  using game::Room;
  const Case cases[] = {
      {{{"noh", 300}, {"home", 0}}, Room::Home},        // back to where it came from
      {{{"noh", 700}, {"bunraku", 0}}, Room::Bunraku},  // during the slide
      {{{"kabuki", 1200}, {"noh", 100}, {"bunraku", 0}}, Room::Bunraku},
      {{{"noh", 200}, {"noh", 0}}, Room::Noh},  // the same room again: the switch goes on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(game::roomId(c.room));
    start(false);
    for (const auto& [room, ms] : c.calls) {
      g().goToRoom(room);
      h->advance(ms);
    }
    h->advance(3100);
    EXPECT_EQ(hub().rooms.shown, c.room);
    EXPECT_EQ(g().roomChanger, false);
    EXPECT_EQ(hub().rooms[c.room].map->x, 0);
    ASSERT_EQ(hub().shop.lowerView.content()->numChildren(), 1u);
    EXPECT_EQ(hub().shop.lowerView.content()->child(0), hub().shop.lower[game::indexOf(c.room)].map);
    EXPECT_EQ(chains(), 1);
  }
}

TEST_F(HubTest, ExplanationInTheHomeRoom) {
  h = std::make_unique<harness::Harness>(options());
  writeSave("room1.json", {"bonsai"});
  build();
  enterHubRoom();
  g().language = "en";
  tapObject(furniture(game::Room::Home, "bonsai"));
  EXPECT_EQ(chains(), 0);
  tapObject(furniture(game::Room::Home, "bonsai"));  // refused: the hero walks there already
  h->advance(800 + 250);
  EXPECT_TRUE(balloonShown());
  EXPECT_EQ(hub().talk.lines->myText->text(), "About the bonsai");
  EXPECT_EQ(hub().talk.nameLabel->myText->text(), "Mirelkapon");
  tapObject(hub().talk.balloon);  // 250 ms after it started to grow: ignored
  EXPECT_TRUE(balloonShown());
  ASSERT_TRUE(h->tap("noh"));  // a tab while the balloon shows: nothing
  EXPECT_EQ(g().roomChanger, false);
  h->advance(400);
  tapObject(hub().talk.balloon);
  EXPECT_FALSE(balloonShown());
  EXPECT_EQ(chains(), 1);
  h->advance(5000);
  EXPECT_EQ(chains(), 1);
}

TEST_F(HubTest, ExplanationInAnArtRoomBringsTheGhost) {
  h = std::make_unique<harness::Harness>(options());
  writeSave("room2.json", {"kendai"});
  build();
  enterHubRoom();
  ASSERT_TRUE(h->tap("noh"));
  h->advance(1600);
  auto ghost = hub().cast.ghosts[0];
  tapObject(furniture(game::Room::Noh, "kendai"));
  h->advance(1300);
  EXPECT_EQ(ghost->get("alpha"), 1);
  EXPECT_TRUE(ghost->flipX());  // ghostface "left"
  EXPECT_EQ(hub().talk.lines->myText->text(), "kendaiのせつめい");
  tapObject(hub().talk.balloon);
  h->advance(500);
  EXPECT_EQ(hub().talk.lines->myText->text(), "ゆうれい kendai");
  EXPECT_EQ(hub().talk.nameLabel->myText->text(), "ヨリ");
  EXPECT_EQ(chains(), 0);
  tapObject(hub().talk.balloon);
  h->advance(250);
  EXPECT_EQ(ghost->get("alpha"), 0);
  EXPECT_FALSE(balloonShown());
  EXPECT_EQ(chains(), 1);
  // A tab while no line shows works again.
  ASSERT_TRUE(h->tap("home"));
  h->advance(1600);
  EXPECT_EQ(hub().rooms.shown, game::Room::Home);
  EXPECT_EQ(chains(), 1);
}

TEST_F(HubTest, HungryHeroPlaysTheHungryTwins) {
  h = std::make_unique<harness::Harness>(options());
  writeSave("energy.json", {{"num", 0}});
  build();
  EXPECT_EQ(g().hungry, true);
  for (const auto& rec : *g().currentRandomFrames)
    if (rec.animation) {
      EXPECT_EQ(rec.animation->rfind("hungry", 0), 0u);
    }
}

// What the strip shows always matches what the shop does: an item is grey exactly when it is
// locked, whatever the unlock file lists.
TEST_F(HubTest, AnUnlockGroupThatListsOnlySomeItemsTakesTheRestFromTheDefaults) {
  h = std::make_unique<harness::Harness>(options());
  writeSave("rewards.json", {{"upperItems", {{"dengaku", true}}}, {"heya1", {{"zabuton", false}}}});
  writeSave("upperItemsSaved.json", json::object());
  build();
  enterHubRoom();
  auto grey = [](const game::StripItem& it) {
    const auto& e = it.item->display().effect;
    return e.kind == pf::FillEffect::Kind::Saturate && e.intensity == 0;
  };
  for (const auto& it : hub().shop.upper.items) EXPECT_EQ(grey(it), it.locked) << it.key;
  for (const auto& strip : hub().shop.lower)
    for (const auto& it : strip.items) EXPECT_EQ(grey(it), it.locked) << it.key;
  EXPECT_FALSE(upperItem("dengaku").locked);
  EXPECT_FALSE(upperItem("kamigacha").locked);  // the default table's
  EXPECT_TRUE(upperItem("montsuki").locked);
  EXPECT_TRUE(lowerItem(game::Room::Home, "zabuton").locked);
  EXPECT_FALSE(lowerItem(game::Room::Home, "table").locked);
  // The yukata is owned from the start, even when the file of owned costumes forgot it.
  EXPECT_EQ(upperItem("yukata").tick->display().alpha, 1);
  setMoney(500);
  tapObject(upperItem("yukata").item);
  EXPECT_EQ(money(), 500);
  tapObject(upperItem("montsuki").item);  // locked: does nothing
  EXPECT_EQ(store().load("heroLook.json").value()["skin"], "yukata");
  EXPECT_EQ(money(), 500);
}

// A hair the skeleton does not have would raise an alert box at every reset of the hero's
// slots: it reads as hair 1, and the hair draw only gives hairs the skeleton has.
TEST_F(HubTest, AHairOutOfRangeIsReadAsTheDefaultAndRaisesNoAlert) {
  for (const json& look : {json{{"skin", "yukata"}, {"hair", 999}}, json{{"skin", "pyjamas"}, {"hair", "3"}}}) {
    SCOPED_TRACE(look.dump());
    h = std::make_unique<harness::Harness>(options());
    writeSave("room1.json", {"bonsai"});
    writeSave("heroLook.json", look);
    writeSave("hairInd.json", {99});
    build();
    enterHubRoom();
    EXPECT_EQ(hub().cast.look, (game::hubSave::Look{"yukata", 1}));
    tapObject(furniture(game::Room::Home, "bonsai"));
    h->advance(1500);  // the hero speaks; the end of his talk puts the saved hair back
    tapObject(hub().talk.balloon);
    setMoney(100);
    tapObject(upperItem("kamigacha").item);
    const int drawn = store().load("heroLook.json").value()["hair"].get<int>();
    EXPECT_GE(drawn, 2);
    EXPECT_LE(drawn, 6);
    h->advance(500);
    EXPECT_TRUE(h->alerts().empty()) << h->alerts().front().message;
  }
}

// A purchase whose save fails does not happen: the money stays, nothing is owned, and the
// player is told once, in the current language, that progress cannot be saved.
TEST_F(HubTest, APurchaseThatCannotBeSavedDoesNotHappen) {
  struct Case {
    const char* what;
    const char* blocked;  // a folder in this file's place; nullptr: no save reaches the disk
    std::function<void()> buy;
  };
  auto furnitureBuy = [this] {
    tapObject(lowerItem(game::Room::Home, "zabuton").item);
    h->advance(1000);
    ASSERT_TRUE(h->tap("btnyes"));
  };
  auto food = [this] { tapObject(upperItem("dengaku").item); };
  auto costume = [this] { tapObject(upperItem("montsuki").item); };
  auto hair = [this] { tapObject(upperItem("kamigacha").item); };
  const Case cases[] = {
      {"furniture", "room1.json", furnitureBuy},
      {"furniture", nullptr, furnitureBuy},
      {"food", "energy.json", food},
      {"food", nullptr, food},
      {"costume", "upperItemsSaved.json", costume},
      {"costume", nullptr, costume},
      {"hair draw", "heroLook.json", hair},
      {"hair draw", nullptr, hair},
  };
  for (const Case& c : cases) {
    for (const char* language : {"jp", "en"}) {
      SCOPED_TRACE(std::string(c.what) + " with " + (c.blocked ? c.blocked : "nothing saved") + " in " + language);
      h = std::make_unique<harness::Harness>(options());
      writeSave("energy.json", {{"num", 5}});
      writeSave("rewards.json", {{"upperItems", {{"dengaku", true}, {"montsuki", true}}}});
      writeSave("monney.json", {{"money", 1000}});
      build();
      enterHubRoom();
      g().language = language;
      const auto files =
          std::vector<std::string>{"monney.json", "energy.json", "heroLook.json", "upperItemsSaved.json"};
      std::map<std::string, std::string> before;
      for (const auto& f : files) before[f] = store().load(f).value_or(json()).dump();
      if (c.blocked) {
        std::filesystem::remove(h->documents() / c.blocked);
        std::filesystem::create_directories(h->documents() / c.blocked);
      } else {
        store().setHooks({.beforeRename = [](const std::filesystem::path&) { return false; }});
      }
      for (int attempt = 0; attempt < 2; ++attempt) {
        if (h->app().device().openAlerts() > 0) {
          ASSERT_TRUE(h->tap("alertButton"));
        }
        c.buy();
        h->advance(300);
      }
      store().setHooks({});
      EXPECT_EQ(hub().meters.money, 1000);
      EXPECT_EQ(hub().meters.energy, 5);
      EXPECT_EQ(hub().cast.look, game::hubSave::Look{});
      EXPECT_EQ(upperItem("montsuki").tick->display().alpha, 0);
      EXPECT_EQ(furniture(game::Room::Home, "zabuton")->display().alpha, 0);
      for (const auto& f : files) {
        if (!c.blocked || f != c.blocked) {
          EXPECT_EQ(store().load(f).value_or(json()).dump(), before[f]) << f;
        }
      }
      EXPECT_FALSE(std::filesystem::is_regular_file(h->documents() / "room1.json"));
      EXPECT_FALSE(store().exists(std::string(game::hubSave::kJournalFile)));
      ASSERT_EQ(h->alerts().size(), 1u);  // once, not once per save
      EXPECT_EQ(h->alerts()[0].title, game::saveAlerts::cannotSaveText(language).title);
      EXPECT_FALSE(hub().shop.purchase.has_value());
      EXPECT_EQ(chains(), 1);
    }
  }
}

// Money beyond a billion is read whole and never cut; the label keeps it on one line, at a
// size a player can read: shrunk to fit, or shortened with its unit when it is very long.
TEST_F(HubTest, LargeAmountsOfMoneyAreKeptWholeAndShownOnOneLine) {
  struct Case {
    int64_t amount;
    const char* language;
    std::string shown;
  };
  const Case cases[] = {
      {2500000000, "jp", "2500000000"},
      {9223372036854775807, "jp", "922京"},
      {9223372036854775807, "en", "9223Q"},
      {123456789012345, "en", "123T"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.amount) + " in " + c.language);
    h = std::make_unique<harness::Harness>(options());
    writeSave("monney.json", {{"money", c.amount}});
    build();
    g().language = c.language;
    g().changeLowerItems();  // what the main menu calls after a change of language
    enterHubRoom();
    EXPECT_EQ(hub().meters.money, c.amount);
    auto label = hub().meters.moneyLabel->myText;
    EXPECT_EQ(label->text(), c.shown);
    EXPECT_EQ(label->lines().size(), 1u);
    EXPECT_LE(label->width() * label->xScale, hub().meters.moneyLabel->display().width() + 1);
    EXPECT_GE(label->fontSize() * label->xScale, 20.f);  // the fixture's label size, already below 22
    tapObject(upperItem("kamigacha").item);
    EXPECT_EQ(store().load("monney.json").value()["money"].get<int64_t>(), c.amount - 50);
    EXPECT_EQ(label->lines().size(), 1u);
  }
}

// The hub reads each file once when it is built, and again only when a scene that wrote it
// says so (updateEnegry, updateMoney, loadRewards): taps on the shop read nothing.
TEST_F(HubTest, TapsOnTheShopReadNoFileAgain) {
  start();
  setMoney(500);
  unlock("upperItems", "montsuki");
  std::ofstream(h->documents() / "energy.json") << R"({"num": 3})";
  std::ofstream(h->documents() / "hairInd.json") << "[11]";
  tapObject(upperItem("montsuki").item);
  EXPECT_EQ(hub().meters.energy, 15);
  tapObject(upperItem("kamigacha").item);
  EXPECT_NE(hub().cast.look.hair, 11);
  g().updateEnegry();
  EXPECT_EQ(hub().meters.energy, 3);
  g().loadRewards();
  tapObject(upperItem("kamigacha").item);
  EXPECT_EQ(hub().cast.look.hair, 11);
}

// The game's own hub maps and skeletons, once the resource build has made them.
TEST(HubResources, TheBuiltHubBuildsAndIdles) {
  const auto dir = harness::builtResources();
  if (!std::filesystem::exists(dir / "map-room1.json") || !std::filesystem::exists(dir / "map-roomui.json"))
    GTEST_SKIP() << "the hub maps are not built yet";
  harness::Harness h;
  game::HubServices s;
  std::vector<std::string> scenes;
  s.gotoScene = [&](const std::string& id, const std::string&, int) { scenes.push_back(id); };
  ASSERT_NO_THROW(game::buildHub(h.app(), nullptr, s)) << (h.app().logLines().empty() ? "" : h.app().logLines().back());
  EXPECT_EQ(scenes, (std::vector<std::string>{"artsmenu"}));
  h.advance(10000);
  EXPECT_EQ(game::idleChains(h.app()), 1);
  game::globals(h.app()).goToRoom("kabuki");
  h.advance(2000);
  EXPECT_EQ(game::hub(h.app()).rooms.shown, game::Room::Kabuki);
  EXPECT_EQ(game::idleChains(h.app()), 1);
}

TEST(HubResources, TheBuiltHubSellsFurnitureThatThenExplainsItself) {
  const auto dir = harness::builtResources();
  if (!std::filesystem::exists(dir / "map-room1.json") || !std::filesystem::exists(dir / "map-roomui.json"))
    GTEST_SKIP() << "the hub maps are not built yet";
  harness::Harness h;
  auto& app = h.app();
  ASSERT_NO_THROW(game::buildHub(app, nullptr, {}));
  game::mainRoom room(app);
  room.create();
  room.show("did");
  h.advance(300);
  app.store().save("monney.json", {{"money", 1000}});
  game::globals(app).updateMoney();
  auto& hs = game::hub(app);
  const auto tapAt = [&](const pf::DisplayObject& o) {
    const auto b = o.contentBounds();
    h.tapAt((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
  };
  game::StripItem* zabuton = nullptr;
  for (auto& it : hs.shop.lower[game::indexOf(game::Room::Home)].items)
    if (it.key == "zabuton") zabuton = &it;
  ASSERT_NE(zabuton, nullptr);
  tapAt(zabuton->item->display());
  h.advance(1000);
  ASSERT_TRUE(h.tap("btnyes"));
  EXPECT_EQ(app.store().load("room1.json").value(), (json{"zabuton"}));
  EXPECT_EQ(game::idleChains(app), 1);
  for (auto& [piece, obj] : hs.rooms[game::Room::Home].furniture)
    if (piece == "zabuton") tapAt(obj->display());
  h.advance(1500);
  EXPECT_GT(hs.talk.balloon->display().alpha, 0);
  EXPECT_FALSE(hs.talk.lines->myText->text().empty());
  tapAt(hs.talk.balloon->display());
  EXPECT_EQ(hs.talk.balloon->display().alpha, 0);
  EXPECT_EQ(game::idleChains(app), 1);
}

// Whether `a` is drawn before `b` in a tree (depth first, children in order).
bool drawnBefore(const pf::GroupPtr& root, const pf::DisplayObject* a, const pf::DisplayObject* b) {
  std::vector<const pf::DisplayObject*> order;
  std::function<void(const pf::GroupPtr&)> walk = [&](const pf::GroupPtr& g) {
    for (const auto& child : g->children()) {
      order.push_back(child.get());
      if (auto sub = std::dynamic_pointer_cast<pf::Group>(child)) walk(sub);
    }
  };
  walk(root);
  const auto ia = std::find(order.begin(), order.end(), a), ib = std::find(order.begin(), order.end(), b);
  return ia != order.end() && ib != order.end() && ia < ib;
}

// The money readout's coin lies over its plate: the layer draws lower bottom edges in front,
// so the two must not share one.
TEST(HubResources, TheMoneyReadoutShowsItsCoin) {
  const auto dir = harness::builtResources();
  if (!std::filesystem::exists(dir / "map-roomui.json")) GTEST_SKIP() << "the hub maps are not built yet";
  harness::Harness h;
  ASSERT_TRUE(game::buildHub(h.app(), nullptr, {}));
  const auto& overlay = *game::hub(h.app()).controls.overlay;
  const auto coin = overlay.findObject("moneycoin"), plate = overlay.findObject("moneyplate");
  ASSERT_TRUE(coin && plate);
  EXPECT_TRUE(drawnBefore(game::hub(h.app()).hubGroup, &plate->display(), &coin->display()));
  const auto label = game::hub(h.app()).meters.moneyLabel->myText;
  EXPECT_TRUE(drawnBefore(game::hub(h.app()).hubGroup, &plate->display(), label.get()));
}

}  // namespace
