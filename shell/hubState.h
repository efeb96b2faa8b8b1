#pragma once
// What the hub keeps for the run, in app.state<HubState>(), and the operations its files share.
// This is the shape of a game module's state: one struct per module in app.state<T>(), made
// of one plain struct per concern, each thing held once.
//
// Each concern holds the display objects and values of one part of the hub. The file named
// beside it owns it: only that file's functions assign its fields. The other files read them,
// call the owner's functions (declared below with the concern) and may move or animate the
// display objects it holds, as the idle loop and the explanations do with the cast.
//   rooms     hubRooms.cpp       the four room maps, their markers and furniture, the room
//                                shown and the running switch between rooms
//   cast      hubCharacters.cpp  the hero's three views, his look, the three guide ghosts
//   talk      hubTalk.cpp        the speech balloon, who speaks, the furniture explanations
//   meters    hubMeters.cpp      energy and money with their displays
//   shop      hubShop.cpp        the two strips and their views, the hair draw, the purchase
//                                question and the unlocks of the strip items
//   controls  hub.cpp            the overlay map, the room tabs, the back bar, whether the
//                                hub is covered
// hub.cpp builds every concern once (buildHub), in the order its build lists, then sets
// `built`: the tabs, the strips, the furniture and goToRoom act only once it is set. The idle loop (hub.cpp) hands the
// room frame player the shown room, the cast and the balloon (hubChain); the player keeps none of the hub's state.
//
// The hub holds only the pictures it can show (holdSeenPictures): the shown room's (during a
// switch, both rooms'; on a screen wide enough to show the edge of a room waiting aside, that
// one's too), the characters' atlases and the pictures of its controls and strips while it can
// be seen (the hub room, the menus that show it through a window or around their edges, a
// change of scene that shows it or goes towards a scene that does); under a scene that covers
// it all, none. What it lets go of stays in the renderer's texture
// cache while the cache's idle budget has room, and is decoded again when it is taken back.
//
// A function takes the concerns it reads or changes, not the whole state. Callbacks are the
// exception: tweens, timers, touch listeners and the callbacks published on globals are kept
// by the App, so they capture the App alone and reach the state through hub(app) when they
// run; display objects they keep are held weakly.
//
// The rooms are `Room` values everywhere inside the hub. Their ids ("home", "noh", "kabuki",
// "bunraku") appear only at its edges: goToRoom's argument on globals and the tab objects'
// names in the overlay map; the save files name the rooms by their own files (roomFile).

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/App.h"
#include "platform/scroll/ScrollView.h"
#include "shell/hub.h"
#include "shell/hubSave.h"
#include "shell/roomFrameEngine.h"
#include "toolkit/resourceFiles.h"
#include "toolkit/screenBuild.h"
#include "toolkit/stageCast.h"
#include "toolkit/tessaloom.h"

namespace game {

struct HubState;

/// The hub's four rooms, in the order of their tabs from left to right: a switch to a room
/// further right walks out of the right door.
enum class Room { Home, Noh, Kabuki, Bunraku };
inline constexpr size_t kRoomCount = 4;
inline constexpr std::array<Room, kRoomCount> kRooms{Room::Home, Room::Noh, Room::Kabuki, Room::Bunraku};
inline constexpr size_t indexOf(Room room) { return static_cast<size_t>(room); }

/// The tween tag of the hub's own walks and slides (the idle loop's are roomFrameEngine's).
inline constexpr std::string_view kHubTweenTag = "hub";
/// The tween tag of the shop indicators' pulse, which stops when the hub room is left.
inline constexpr std::string_view kIndicatorTweenTag = "indic";
/// The overlay map: the balloon, the meters, the strip boxes and the tabs.
inline const std::string kOverlayFile = res::mapFile("roomui");

// --- Rooms (hubRooms.cpp) -----------------------------------------------------------------

/// The room's id: "home", "noh", "kabuki", "bunraku".
const char* roomId(Room room);
/// The room of an id, or nothing for any other string.
std::optional<Room> roomOfId(std::string_view id);
/// The room's save file: "room1.json" .. "room4.json".
const char* roomFile(Room room);
/// The name of the room's guide ghost ("ghost1" .. "ghost3"), "" in the home room.
const char* ghostOf(Room room);

struct HubRoom {
  MapGroupPtr map;
  std::vector<pf::DisplayPtr> markers;                          ///< the 26 markers, b1..b7, m1..m8, f1..f9, er, el
  std::vector<std::pair<std::string, MapObjectPtr>> furniture;  ///< piece name, its object
  std::vector<std::string> bought;                              ///< the pieces in the room file
  bool picturesHeld = true;  ///< its images hold their textures (else they draw nothing)
};

struct HubRooms {
  std::array<HubRoom, kRoomCount> all;
  Room shown = Room::Home;
  /// The latest switch: a new one moves `generation` on, so the old one's callbacks stop.
  struct Switch {
    uint64_t generation = 0;
    Room from = Room::Home, to = Room::Home;
  } switching;

  HubRoom& operator[](Room room) { return all[indexOf(room)]; }
  const HubRoom& operator[](Room room) const { return all[indexOf(room)]; }
  const HubRoom& current() const { return (*this)[shown]; }
};

/// The first marker of that name in the shown room, or empty.
pf::DisplayPtr findRoomMarker(const HubRooms& rooms, std::string_view name);
/// Loads a room's map with its markers and furniture, and its saved file; the bought pieces
/// show, the others are hidden. Throws on a missing map or object.
void loadRoom(pf::App& app, HubRooms& rooms, Room room);
/// loadRoom for the four rooms.
void loadRooms(pf::App& app, HubRooms& rooms);
/// The art rooms wait off screen to the right until a switch slides one in.
void placeArtRoomsAside(HubRooms& rooms);
/// A piece just bought (and saved in the room's file) shows in its room.
void showBought(HubRooms& rooms, Room room, const std::string& piece);
/// Publishes goToRoom (and roomChanger false) on globals.
void publishRoomSwitching(pf::App& app);
/// Takes the textures of the room's images from the texture cache, or lets go of them.
void holdRoomPictures(pf::App& app, HubRoom& room, bool held);
/// The images of an object and of everything under it let go of their textures (they then draw
/// nothing), or take them again from the texture cache by their paths.
void holdImages(pf::App& app, pf::DisplayObject& object, bool held);

// --- Cast (hubCharacters.cpp) -------------------------------------------------------------

/// The hero's three views: one shows at a time; the left one is drawn mirrored.
enum class HeroView { Centre, Left, Right };

struct HubCast {
  std::array<RoomCharacterPtr, 3> hero;  ///< by HeroView
  std::vector<RoomCharacterPtr> ghosts;  ///< ghost1..ghost3
  hubSave::Look look;                    ///< what the hero wears (saved in "heroLook.json")
  bool picturesHeld = true;              ///< the characters hold their atlases' textures

  const RoomCharacterPtr& view(HeroView v) const { return hero[static_cast<size_t>(v)]; }
  /// The hero's views, then the ghosts: the characters the idle loop plays on.
  std::vector<RoomCharacterPtr> everyone() const;
};

/// Makes a hero view at `start` (a marker), wearing the yukata and hair 6.
void makeHeroView(pf::App& app, HubCast& cast, const pf::DisplayObject& start, HeroView view);
/// makeHeroView for the three views.
void makeHeroViews(pf::App& app, HubCast& cast, const pf::DisplayObject& start);
/// Makes the guide ghosts at `door`, hidden, in their skins.
void makeGhosts(pf::App& app, HubCast& cast, const pf::DisplayObject& door);
/// The ghost of that name, or empty.
RoomCharacterPtr findGhost(const HubCast& cast, std::string_view name);
/// Puts the saved look on the hero; with none saved, saves the default one.
void putOnSavedLook(pf::App& app, HubCast& cast);
/// Dresses the hero in a look (already saved) and keeps it.
void putOnLook(HubCast& cast, const hubSave::Look& look);
/// Puts the look's hair, when it has one, back on the three views.
void wearHair(HubCast& cast);
/// Shows exactly one of the hero views.
void showHeroView(HubCast& cast, HeroView view);
/// The view that faces a point: Right when it lies right of the hero, Left, or Centre.
HeroView viewFacing(const HubCast& cast, float x);
/// Starts a base animation on the three hero views.
void heroAnim(HubCast& cast, const std::string& animation);
/// Tweens the three hero views to (x, y) over `ms` (tag kHubTweenTag), staying in their layer;
/// `onArrive` runs when the centre view arrives.
void walkHero(pf::App& app, HubCast& cast, float x, float y, int ms, std::function<void()> onArrive);
/// Moves the hero's views to a marker, into its layer.
void placeHero(HubCast& cast, const pf::DisplayObject& marker);
/// Moves the ghosts to (x, y), into the layer of `layerOf`.
void placeGhosts(HubCast& cast, const pf::DisplayObject& layerOf, float x, float y);
/// Takes the characters' atlas textures from the texture cache, or lets go of them: they go
/// on playing where they are, drawing nothing meanwhile.
void holdCastPictures(HubCast& cast, bool held);

// --- Talk (hubTalk.cpp) -------------------------------------------------------------------

struct HubTalk {
  MapObjectPtr balloon, lines, nametag, nameLabel, baltip;  ///< the balloon's parts
  bool explaining = false;                                  ///< an explanation's walk or lines are under way
  bool ghostSpeaking = false;                               ///< the balloon holds the ghost's line
  bool ghostFollows = false;                                ///< the ghost speaks after the hero's line
  std::string pendingGhostLine;
  std::string currentGhost;  ///< the ghost of the latest explanation
};

/// Finds the balloon's parts in the overlay map and hides them. Throws when one is missing.
void findBalloon(HubTalk& talk, const MapGroup& overlay);
/// Puts up a line in the balloon, spoken by the hero or, while ghostSpeaking, the ghost;
/// `grown` runs once the balloon has grown to its size, as the line shows.
void sayLine(pf::App& app, const std::string& line, std::function<void()> grown = {});
void hideBalloon(HubTalk& talk);
void publishStopTalking(pf::App& app);
void wireBalloon(pf::App& app);
/// Touching a piece of furniture (not the tatami) starts its explanation.
void wireFurniture(pf::App& app, HubRooms& rooms);

// --- Meters (hubMeters.cpp) ---------------------------------------------------------------

struct HubMeters {
  int energy = hubSave::kMaxEnergy;
  int64_t money = 0;
  std::array<MapObjectPtr, hubSave::kMaxEnergy> energyPieces;  ///< m1..m15 of the overlay
  MapObjectPtr moneyLabel;
  float moneyFontSize = 0;  ///< the label's size in the map; long amounts are drawn smaller
  MapObjectPtr spend;       ///< the float that shows what a purchase spent
  float spendRestY = 0;
};

/// Finds the meters in the overlay map, shows the saved energy and money and publishes
/// updateEnegry and updateMoney. Throws when an object is missing.
void buildMeters(pf::App& app, HubMeters& meters, const MapGroup& overlay);
/// Re-read the file and show it (the callbacks other scenes call after they wrote it).
void updateEnegry(pf::App& app);  // spelt so on purpose: the game's name for it
void updateMoney(pf::App& app);
/// Shows the energy the hub holds: the meter, `hungry`, and the idle loop restarted.
void showEnergy(pf::App& app);
/// Shows the money again in the current language (a long amount is shortened with its unit).
void relabelMoney(pf::App& app);
/// The money was saved `amount` lower: keeps it and shows it with the spend.
void moneySpent(pf::App& app, int64_t amount);
/// Puts the spend float above the strips, which would hide it as it rises to the money.
void liftSpendAboveStrips(const HubMeters& meters, const pf::GroupPtr& hubGroup);

// --- Shop (hubShop.cpp) -------------------------------------------------------------------

/// Where a strip map sits in its view.
inline constexpr float kStripX = 130, kStripY = 17;

struct StripItem {
  std::string key;
  int price = 0;
  int healing = 0;
  MapObjectPtr item, priceLabel, nameObject, coin, tick;
  bool locked = false;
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

struct HubShop {
  Strip upper;                          ///< the hair draw, foods, costumes
  std::array<Strip, kRoomCount> lower;  ///< each room's furniture
  StripView upperView, lowerView;       ///< the lower view holds the shown room's strip
  pf::GroupPtr stripParking;            ///< the other rooms' strips, hidden
  MapObjectPtr btnyes, btnno;           ///< the purchase question's answers
  std::set<std::string> owned;          ///< the costumes owned ("upperItemsSaved.json")
  std::vector<int> hairList;            ///< what the hair draw gives ("hairInd.json")
  int previousHair = 1;                 ///< the hair draw never gives this one
  struct Purchase {
    Room room;
    size_t item;
  };
  std::optional<Purchase> purchase;  ///< the open purchase question; it locks the hub's controls
};

/// Builds both strips and their views into the hub, unlocks what the saved rewards unlock
/// and publishes loadRewards and changeLowerItems. Throws on a missing map or object.
void buildShop(pf::App& app, HubState& h);
/// Puts a room's strip into the lower view (the others into stripParking).
void showLowerStrip(HubShop& shop, Room room);
/// Scrolls the lower view back to its left end over `ms`.
void scrollLowerToStart(HubShop& shop, int ms);
/// Puts the lower view's content back at its origin at once.
void resetLowerScroll(HubShop& shop);
void loadRewards(pf::App& app);
void changeLowerItems(pf::App& app);
void hairGacha(pf::App& app);

// --- Controls (hub.cpp) -------------------------------------------------------------------

struct HubControls {
  MapGroupPtr overlay;  ///< kOverlayFile
  MapGroupPtr backBar;
  std::array<MapObjectPtr, kRoomCount> tabs, tabsOn;  ///< each room's tab and its lit twin
  MapObjectPtr back;
  /// The hub room is shown: from its show "did" until its back or its hide "will". The
  /// controls are drawn from its create on, but act only while this holds.
  bool roomShown = false;
  /// A scene covers all of the hub (HubServices::covered, asked once a step).
  bool covered = false;
  /// The covering scene leaves only for one that shows the hub (HubServices::showsNext): its
  /// pictures are asked for again ahead of that.
  bool showsNext = false;
  /// The pictures of everything but the rooms and the characters (the overlay, the strips,
  /// the parked ones too, the tabs and back bar, BackPanel) hold their textures.
  bool picturesHeld = true;
  pf::Subscription coverWatch;
};

/// Lights one room's tab: its lit twin shows, the other tabs show, their lit twins hide.
void lightTab(HubControls& controls, Room room);

/// The hub room scene's events (mainRoom.h): created (the controls show at once, but do not
/// act yet), shown (the hub is uncovered and its controls act), hidden (they stop acting).
void hubRoomCreated(pf::App& app);
void hubRoomShown(pf::App& app);
void hubRoomHidden(pf::App& app);

// --- The whole hub (hub.cpp) --------------------------------------------------------------

/// The build, a piece at a time (beginHub): the next piece, and what the first one read.
struct HubBuild {
  size_t next = 0;
  bool failed = false;
  hubSave::Intro intro;
};

struct HubState {
  bool built = false;
  HubBuild building;
  pf::GroupPtr hubGroup;
  HubServices services;

  HubRooms rooms;
  HubCast cast;
  HubTalk talk;
  HubMeters meters;
  HubShop shop;
  HubControls controls;

  /// The callbacks the hub put on globals; taken off with the hub, or when its build fails.
  Publications published;
};

inline HubState& hub(pf::App& app) { return app.state<HubState>(); }

/// The room frame player's view of the hub for the room given.
roomFrameEngine::Chain hubChain(pf::App& app, const HubRoom& room);

/// The idle loop: stop (the published stopAnimation), restart on a new pick
/// (resumeAnimation), restart the current sequence from its first record in the shown room.
void stopIdle(pf::App& app);
void resumeIdle(pf::App& app);
void restartSequence(pf::App& app);
/// Draws the next idle sequence (a hungry one when the energy is 0).
void pickIdleSequence(pf::App& app);

/// Holds the pictures the hub can show now or next and lets go of the others: when it is not
/// covered, or is covered by a scene that leaves only for one that shows it,
/// the shown room's (while a switch runs, also the rooms it goes from and to; and a room aside
/// whose edge lies on the screen), the characters' and those of its controls and strips; else
/// none.
void holdSeenPictures(pf::App& app);

/// Saves the files of one change together (hubSave::saveTogether). When they cannot be saved,
/// nothing has changed on the disk and the player is told (once in a run) that progress
/// cannot be saved; the caller then changes nothing either.
bool saveHubFiles(pf::App& app, const std::vector<hubSave::FileChange>& changes);

/// Shows or hides a map object with its label; hiding also hides its selection overlay.
void setShown(const MapObjectPtr& obj, bool shown);
/// Whether a tab, the back bar, a strip or a piece of furniture may act now.
bool hubIdle(pf::App& app);

/// For tests: the live continuations of the idle loop (one while it plays).
inline int idleChains(pf::App& app) { return roomFrameEngine::runningChains(app); }

}  // namespace game
