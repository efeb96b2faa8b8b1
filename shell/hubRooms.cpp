// The hub's four rooms: their maps, markers and furniture, and the switch between them.

#include <algorithm>

#include "platform/render/Renderer.h"
#include "platform/store/Store.h"
#include "shell/hubState.h"
#include "toolkit/globals.h"
#include "toolkit/resourceFiles.h"

namespace game {
namespace {

// A switch has three steps of this length, 1500 ms in all: the walk to the door (startSwitch), the
// slide of the maps (slideRooms) and the walk in (enterRoom).
constexpr int kSwitchStepMs = 500;

struct RoomTable {
  const char* id;
  const char* map;  ///< the map's screen word (res::mapFile)
  const char* file;
  const char* ghost;
};
// Looked up by indexOf(room), so the rows must stay in that order. `file` is the save that lists
// the room's bought pieces; an empty `ghost` means the room has none.
constexpr std::array<RoomTable, kRoomCount> kRoomTable{{
    {"home", "room1", "room1.json", ""},
    {"noh", "room-noh", "room2.json", "ghost1"},
    {"kabuki", "room-kabuki", "room3.json", "ghost2"},
    {"bunraku", "room-bunraku", "room4.json", "ghost3"},
}};

const RoomTable& tableOf(Room room) { return kRoomTable[indexOf(room)]; }

// A name here is used twice, as an object in the room's map and as an entry in its save file, so a
// rename must reach both. "tatami" can recur because the rooms have separate maps and files.
const std::vector<std::string>& furnitureOf(Room room) {
  static const std::array<std::vector<std::string>, kRoomCount> table{{
      {"zabuton", "table", "bonsai", "portrait", "kakejiku", "tatami1", "tatami2"},
      {"karaori", "tatami", "sugatami", "kendai", "tansu", "tana"},
      {"wig", "byobu", "fan", "mirror", "costume", "tatami"},
      {"tana", "puppet1", "puppet2", "kendai", "shamisen", "tatami"},
  }};
  return table[indexOf(room)];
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

// Furniture shows only once bought.
void registerFurniture(HubRoom& r, Room room) {
  for (const auto& piece : furnitureOf(room)) {
    auto obj = requireObject(*r.map, piece);
    const bool bought = std::find(r.bought.begin(), r.bought.end(), piece) != r.bought.end();
    obj->display().alpha = bought ? 1 : 0;
    // Unbought pieces are kept too, unseen, so that showBought only has to raise the alpha.
    r.furniture.emplace_back(piece, obj);
  }
}

}  // namespace

// Works down through nested groups to the images. One that has its texture already is not fetched
// again, so a repeated call changes nothing.
void holdImages(pf::App& app, pf::DisplayObject& object, bool held) {
  using Kind = pf::DisplayObject::Kind;
  if (object.kind() == Kind::Group) {
    for (const auto& child : static_cast<pf::Group&>(object).children()) holdImages(app, *child, held);
    return;
  }
  if (object.kind() != Kind::Image) return;
  auto& image = static_cast<pf::Image&>(object);
  if (image.source.path.empty()) return;  // nothing to take it back by
  if (!held)
    image.texture.reset();
  else if (!image.texture)
    image.texture = app.renderer().texture(app.resources(), image.source.path);
}

namespace {

// --- Switching ----------------------------------------------------------------------------
//
// Overlapping calls: a call while a switch runs either goes where that switch goes already
// (nothing to do), or ends the running switch at once in its room and then switches on from
// there. So after the last call the hub shows that room, holds that room's strip alone in
// the lower view, and runs one idle chain (every chain start ends the running one).

bool goesRight(const HubRooms::Switch& s) { return s.to > s.from; }

void finishSwitch(pf::App& app) {
  globals(app).roomChanger = false;
  holdSeenPictures(app);  // the room left is off the screen now
  restartSequence(app);
}

void enterRoom(pf::App& app, uint64_t gen) {
  auto& h = hub(app);
  const auto& s = h.rooms.switching;
  // A callback of a switch that was ended meanwhile carries an old number and must not move the
  // hub.
  if (s.generation != gen) return;
  const bool right = goesRight(s);
  // Set before the lookups below, which search the current room: the markers wanted are those of
  // the room being entered.
  h.rooms.shown = s.to;
  // Going right, the hero comes in at "el" and stops at "m1"; going left, it comes in at "er" and
  // stops at "m8".
  auto entry = findRoomMarker(h.rooms, right ? "el" : "er");
  auto target = findRoomMarker(h.rooms, right ? "m1" : "m8");
  if (!entry || !target) return;
  placeHero(h.cast, *entry);
  placeGhosts(h.cast, *entry, target->x, target->y);
  showHeroView(h.cast, right ? HeroView::Right : HeroView::Left);
  scrollLowerToStart(h.shop, kSwitchStepMs);
  walkHero(app, h.cast, target->x, target->y, kSwitchStepMs, [&app, gen] {
    if (hub(app).rooms.switching.generation == gen) finishSwitch(app);
  });
}

void slideRooms(pf::App& app, uint64_t gen) {
  auto& h = hub(app);
  const auto& s = h.rooms.switching;
  if (s.generation != gen) return;
  const bool right = goesRight(s);
  showLowerStrip(h.shop, s.to);
  if (s.to == Room::Home) lightTab(h.controls, Room::Home);
  // No hero is seen while the maps move; enterRoom shows one view again.
  for (const auto& v : h.cast.hero) v->set("alpha", 0);
  auto& newMap = h.rooms[s.to].map;
  auto& oldMap = h.rooms[s.from].map;
  // From Noh to Kabuki the new map runs from 1000 to 0 while the old one leaves for -1000; on the
  // way back the signs are reversed.
  newMap->x = right ? 1000 : -1000;
  pf::TweenParams p;
  p.to = {{"x", right ? -1000 : 1000}};
  p.timeMs = kSwitchStepMs;
  p.tag = kHubTweenTag;
  app.tweens().to(oldMap, p);
  p.to = {{"x", 0}};
  // Added after the old map's tween has been started, so that enterRoom is called once, by the new
  // map's tween.
  p.onComplete = [&app, gen] { enterRoom(app, gen); };
  app.tweens().to(newMap, p);
}

// Ends a running switch at once, as if its slide and walk had run to their end.
void snapSwitch(pf::App& app) {
  auto& h = hub(app);
  app.tweens().cancel(kHubTweenTag);
  auto& s = h.rooms.switching;
  // Makes the callbacks of the ended switch stale, should one still come.
  ++s.generation;
  const bool right = goesRight(s);
  // Rooms before the target wait on the left, later ones on the right: ended in Kabuki, Home and
  // Noh stand at -1000 and Bunraku at 1000.
  for (Room room : kRooms) h.rooms[room].map->x = room == s.to ? 0.f : (room < s.to ? -1000.f : 1000.f);
  showLowerStrip(h.shop, s.to);
  if (s.to == Room::Home) lightTab(h.controls, Room::Home);
  h.rooms.shown = s.to;
  if (auto target = findRoomMarker(h.rooms, right ? "m1" : "m8")) {
    placeHero(h.cast, *target);
    placeGhosts(h.cast, *target, target->x, target->y);
  }
  showHeroView(h.cast, right ? HeroView::Right : HeroView::Left);
  resetLowerScroll(h.shop);
}

void startSwitch(pf::App& app, Room room) {
  auto& h = hub(app);
  auto& g = globals(app);
  auto& s = h.rooms.switching;
  s.from = h.rooms.shown;
  s.to = room;
  const uint64_t gen = ++s.generation;
  g.roomChanger = true;
  holdSeenPictures(app);  // the walk to the door gives the room ahead time to decode
  stopIdle(app);
  heroAnim(h.cast, g.hungry.value_or(false) ? "hungrywalk" : "walk");
  const bool right = goesRight(s);
  showHeroView(h.cast, right ? HeroView::Right : HeroView::Left);
  auto door = findRoomMarker(h.rooms, right ? "er" : "el");
  if (!door) return;
  walkHero(app, h.cast, door->x, door->y, kSwitchStepMs, [&app, gen] { slideRooms(app, gen); });
}

void goToRoom(pf::App& app, const std::string& id) {
  auto& h = hub(app);
  const auto room = roomOfId(id);
  if (!h.built || !room) return;
  if (globals(app).roomChanger.value_or(false)) {
    if (*room == h.rooms.switching.to) return;  // the running switch goes there already
    // Say Home to Noh is running: a call for Kabuki first lands the hub in Noh, then starts Noh to
    // Kabuki. A call for Home likewise lands in Noh and walks back from there.
    snapSwitch(app);
    if (*room == h.rooms.shown) {
      finishSwitch(app);
      return;
    }
  } else if (*room == h.rooms.shown) {
    return;
  }
  startSwitch(app, *room);
}

}  // namespace

const char* roomId(Room room) { return tableOf(room).id; }

std::optional<Room> roomOfId(std::string_view id) {
  for (Room room : kRooms)
    if (id == roomId(room)) return room;
  return std::nullopt;
}

const char* roomFile(Room room) { return tableOf(room).file; }
const char* ghostOf(Room room) { return tableOf(room).ghost; }

// Searches the current room alone, so the object found for "m1" changes once `shown` moves on.
// Null when no marker has the name.
pf::DisplayPtr findRoomMarker(const HubRooms& rooms, std::string_view name) {
  for (const auto& m : rooms.current().markers)
    if (m->name == name) return m;
  return nullptr;
}

void loadRoom(pf::App& app, HubRooms& rooms, Room room) {
  HubRoom& r = rooms[room];
  r.map = requireMap(app, res::mapFile(tableOf(room).map));
  // Read before registerFurniture, which shows pieces by this list. Markers and furniture are
  // appended, so loading a room twice would list them twice.
  r.bought = hubSave::readRoom(app.store(), roomFile(room));
  for (const auto& n : markerNames()) r.markers.push_back(requireObject(*r.map, n)->displayPtr());
  registerFurniture(r, room);
}

void loadRooms(pf::App& app, HubRooms& rooms) {
  for (Room room : kRooms) loadRoom(app, rooms, room);
}

void placeArtRoomsAside(HubRooms& rooms) {
  for (Room room : {Room::Noh, Room::Kabuki, Room::Bunraku}) rooms[room].map->x = 1000;
}

// Changes the picture and the list in memory; nothing is written to the room's save file here.
void showBought(HubRooms& rooms, Room room, const std::string& piece) {
  HubRoom& r = rooms[room];
  for (auto& [name, obj] : r.furniture)
    if (name == piece) obj->display().alpha = 1;
  r.bought.push_back(piece);
}

void holdRoomPictures(pf::App& app, HubRoom& room, bool held) {
  // A room without a map keeps its flag as it is, so the same call still takes effect once the map
  // is loaded.
  if (room.picturesHeld == held || !room.map) return;
  holdImages(app, *room.map, held);
  room.picturesHeld = held;
}

void publishRoomSwitching(pf::App& app) {
  globals(app).roomChanger = false;
  hub(app).published.put(app, &Globals::goToRoom, [&app](const std::string& room) { goToRoom(app, room); });
}

}  // namespace game
