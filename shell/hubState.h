#pragma once
// What the hub keeps for the run, in app.state<HubState>(), and the hub's inner operations
// shared by its modules (build, talk, meters, shop). Callbacks that tweens, timers, touch
// listeners and globals keep reach this state through the App (which owns them all) and hold
// display objects weakly.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/scroll/ScrollView.h"
#include "shell/hub.h"
#include "shell/hubCharacters.h"
#include "shell/hubSave.h"
#include "shell/roomFrameEngine.h"
#include "toolkit/tessaloom.h"

namespace game {

inline constexpr std::array<const char*, 4> kRoomIds{"home", "noh", "kabuki", "bunraku"};
/// Where a strip map sits in its view.
inline constexpr float kStripX = 130, kStripY = 17;

struct HubRoom {
  std::string id;  ///< "home", "noh", "kabuki", "bunraku"
  MapGroupPtr map;
  std::vector<pf::DisplayPtr> markers;  ///< the 26 markers, b1..b7, m1..m8, f1..f9, er, el
  std::vector<std::pair<std::string, MapObjectPtr>> furniture;
  std::string file;                 ///< "room1.json" .. "room4.json"
  std::vector<std::string> bought;  ///< the pieces in the room file
  std::string ghost;                ///< the room's guide ghost ("" in the home room)
};

struct StripItem {
  std::string key;
  int price = 0;
  int healing = 0;
  MapObjectPtr item, priceLabel, nameObject, coin, tick;
  bool locked = false;
  int room = -1;  ///< lower items: the index of their room
};

struct Strip {
  MapGroupPtr map;
  MapObjectPtr indicator;
  std::vector<StripItem> items;
};

/// A strip view: a horizontal scroll view over a box of the overlay; its content holds one
/// strip map at a time, at kStripX, kStripY.
struct StripView {
  std::shared_ptr<pf::ScrollView> view;
  const pf::GroupPtr& content() const { return view->content(); }
};

struct HubState {
  bool built = false;
  pf::GroupPtr hubGroup;
  HubServices services;

  std::array<HubRoom, 4> rooms;
  MapGroupPtr ui, backBar, panel;
  MapObjectPtr balloon, lines, nametag, nameLabel, baltip, btnyes, btnno;
  MapObjectPtr moneyLabel, spend;
  float spendRestY = 0;
  std::array<MapObjectPtr, 15> meter;
  std::array<MapObjectPtr, 4> tabs, tabsOn;
  MapObjectPtr back;

  std::vector<RoomCharacterPtr> characters;  ///< centre, left, right, ghost1..3
  RoomCharacterPtr center, left, right;

  std::string currentHubRoom = "home";
  bool purchaseLock = false;
  bool explaining = false;  ///< an explanation's walk or lines are under way
  int energy = hubSave::kMaxEnergy;
  int money = 0;
  hubSave::Look look;

  // Room switch (overlapping calls: see hub.cpp).
  uint64_t switchGeneration = 0;
  std::string switchFrom, switchTo;

  // Talk.
  bool ghostSpeaking = false, ghostFollows = false;
  std::string pendingGhostLine;
  std::string currentGhost;

  // Shop.
  Strip upper;
  std::array<Strip, 4> lower;
  StripView upperView, lowerView;
  pf::GroupPtr stripParking;
  int previousHair = 1;
  int purchaseRoom = -1, purchaseItem = -1;  ///< the open purchase question
};

inline HubState& hub(pf::App& app) { return app.state<HubState>(); }

/// The index of a room id (0 home .. 3 bunraku), -1 for none.
int roomIndex(const std::string& id);
const HubRoom& shownRoom(HubState& h);
/// The first marker of that name in the shown room, or empty.
pf::DisplayPtr findRoomMarker(HubState& h, const std::string& name);
/// The room frame player's view of the hub for the room given.
roomFrameEngine::Chain hubChain(pf::App& app, const HubRoom& room);

/// The idle loop: stop (the published stopAnimation), restart on a new pick
/// (resumeAnimation), restart the current sequence from its first record in the shown room.
void stopIdle(pf::App& app);
void resumeIdle(pf::App& app);
void restartSequence(pf::App& app);

/// Shows or hides a map object with its label; hiding also hides its selection overlay.
void setShown(const MapObjectPtr& obj, bool shown);
/// Shows exactly one of the hero views (0 centre, 1 left, 2 right).
void showHeroView(HubState& h, int view);
/// The view that faces a point: right when it lies right of the hero, left, or centre.
int viewFacing(HubState& h, float x);
/// Walks the three hero views to (x, y) over `ms`, staying in their layer; `onArrive` runs
/// when the centre view arrives unless `generation` no longer matches.
void walkHero(pf::App& app, float x, float y, int ms, std::function<void()> onArrive);
/// Starts a base animation on the three hero views.
void heroAnim(HubState& h, const std::string& animation);
/// Whether a tab, the back bar, a strip or a piece of furniture may act now.
bool hubIdle(pf::App& app);

// Talk (hubTalk.cpp).
void sayLine(pf::App& app, const std::string& line);
void hideBalloon(HubState& h);
void publishStopTalking(pf::App& app);
void wireBalloon(pf::App& app);
void wireFurniture(pf::App& app);

// Meters (hubMeters.cpp).
void updateEnegry(pf::App& app);
void updateMoney(pf::App& app);
void loadRewards(pf::App& app);
void showSpend(pf::App& app, int amount);
/// Takes `amount` from the money, saves it, shows it and the spend.
void spendMoney(pf::App& app, int amount);

// Shop (hubShop.cpp).
bool buildStrips(pf::App& app);
void changeLowerItems(pf::App& app);
void hairGacha(pf::App& app);
/// Puts a room's strip into the lower view (the others into stripParking).
void showLowerStrip(pf::App& app, int room);

/// For tests: the live continuations of the idle loop (one while it plays).
inline int idleChains(pf::App& app) { return roomFrameEngine::runningChains(app); }

}  // namespace game
