// The shop strips: the upper strip (hair draw, foods, costumes) and one lower strip of
// furniture per room, with their purchases.

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/input/Input.h"
#include "platform/random/Random.h"
#include "platform/store/Store.h"
#include "shell/hubState.h"
#include "shell/roomsLines.h"
#include "toolkit/globals.h"

namespace game {
namespace {

const std::string kIndic = "indic";
constexpr int kHairPrice = 50;
constexpr float kDragSlop = 10;

constexpr std::array<const char*, 4> kLowerMaps{"map-items-rm1b.json", "map-items-rmnoh.json",
                                                "map-items-rmkabuki.json", "map-items-rmbunraku.json"};

MapGroupPtr loadStripMap(pf::App& app, const std::string& file, bool buttons) {
  auto r = tessaloom::loadMap(app, file);
  if (!r) throw std::runtime_error(r.error());
  if (buttons)
    (*r)->extend("button", "text");
  else
    (*r)->extend("text");
  return *r;
}

MapObjectPtr needIn(const MapGroup& map, const std::string& file, const std::string& name) {
  auto obj = map.findObject(name);
  if (!obj) throw std::runtime_error(file + ": no object named \"" + name + "\"");
  return obj;
}

int priceOf(const MapObjectPtr& obj) {
  const auto* v = obj->display().property("text");
  if (!v) return 0;
  if (v->is_number()) return v->get<int>();
  if (v->is_string()) {
    try {
      return std::stoi(v->get<std::string>());
    } catch (const std::exception&) {
      return 0;
    }
  }
  return 0;
}

StripItem makeItem(const MapGroup& map, const std::string& file, int i, bool withTick) {
  const std::string n = std::to_string(i);
  StripItem it;
  it.item = needIn(map, file, "item" + n);
  it.key = it.item->display().stringProperty("target");
  it.healing = static_cast<int>(it.item->display().numberProperty("healing", 0));
  it.priceLabel = needIn(map, file, "itemprice" + n);
  it.price = priceOf(it.priceLabel);
  it.nameObject = needIn(map, file, "itemname" + n);
  it.coin = needIn(map, file, "coin" + n);
  if (withTick) it.tick = needIn(map, file, "tick" + n);
  return it;
}

bool tickShown(const StripItem& it) { return it.tick && it.tick->display().alpha > 0; }

void markOwned(StripItem& it) {
  setShown(it.tick, true);
  setShown(it.priceLabel, false);
  setShown(it.coin, false);
}

StripView makeView(pf::App& app, HubState& h, const std::string& box, float rightPadding) {
  const auto& d = needIn(*h.ui, "map-roomui.json", box)->display();
  pf::ScrollOptions o;
  o.width = d.width() * d.xScale;
  o.height = d.height() * d.yScale;
  o.left = d.x - o.width / 2;
  o.top = d.y - o.height / 2;
  o.scrollWidth = 600;
  o.scrollHeight = 800;
  o.rightPadding = rightPadding;
  o.horizontal = true;
  o.vertical = false;
  StripView v;
  v.view = pf::ScrollView::create(app, h.hubGroup, o);
  v.view->name = box + "View";
  return v;
}

void placeStrip(StripView& v, const MapGroupPtr& strip) {
  v.content()->insert(strip);
  strip->x = kStripX;
  strip->y = kStripY;
}

void pulse(pf::App& app, const std::weak_ptr<pf::DisplayObject>& weak, std::optional<int> ms, bool grow) {
  auto obj = weak.lock();
  if (!obj || obj->isRemoved()) return;
  pf::TweenParams p;
  p.to = {{"xScale", grow ? 1.1 : 1.0}, {"yScale", grow ? 1.1 : 1.0}};
  p.timeMs = ms;
  p.tag = kIndic;
  p.onComplete = [&app, weak, ms, grow] { pulse(app, weak, ms, !grow); };
  app.tweens().to(obj, std::move(p));
}

void dressHero(pf::App& app, const std::string& skin) {
  auto& h = hub(app);
  for (const auto& v : {h.center, h.left, h.right}) {
    v->changeSkin(skin);
    if (h.look.hair) v->changeItem("hair", "hair" + std::to_string(*h.look.hair));
  }
  h.look.skin = skin;
  hubSave::saveLook(app.state<pf::Store>(), h.look);
}

void upperAct(pf::App& app, size_t index) {
  auto& h = hub(app);
  auto& store = app.state<pf::Store>();
  StripItem& it = h.upper.items[index];
  if (h.upper.indicator) h.upper.indicator->display().x = it.item->display().x;
  if (it.key == "kamigacha")
    hairGacha(app);
  else if (it.tick)
    dressHero(app, it.key);
  if (it.tick && !tickShown(it) && h.money >= it.price) {
    spendMoney(app, it.price);
    markOwned(it);
    auto owned = hubSave::readOwned(store);
    owned.insert(it.key);
    hubSave::saveOwned(store, owned);
  }
  if (h.energy < hubSave::kMaxEnergy && h.money >= it.price && !tickShown(it) && it.key != "kamigacha") {
    spendMoney(app, it.price);
    hubSave::saveEnergy(store, std::min(hubSave::kMaxEnergy, h.energy + it.healing));
  }
  updateEnegry(app);
}

// Ends the purchase question. A tap on the balloon while the question is open closes the line
// and restarts the idle loop while the buttons and the lock stay; the answer then restarts the
// current sequence, and since every start of a chain ends the running one, one chain runs.
void closeQuestion(pf::App& app) {
  auto& h = hub(app);
  setShown(h.btnyes, false);
  setShown(h.btnno, false);
  hideBalloon(h);
  restartSequence(app);
  h.purchaseLock = false;
  if (h.purchaseRoom >= 0 && h.lower[static_cast<size_t>(h.purchaseRoom)].indicator)
    h.lower[static_cast<size_t>(h.purchaseRoom)].indicator->display().alpha = 0;
  h.purchaseRoom = h.purchaseItem = -1;
}

void stopTalkingPair(pf::App& app) {
  auto& g = globals(app);
  if (auto f = g.stopTalkingHero) f();
  if (auto f = g.stopTalkingGhosts) f();
}

void answerYes(pf::App& app) {
  auto& h = hub(app);
  if (globals(app).block.value_or(false) || h.purchaseRoom < 0) return;
  stopTalkingPair(app);
  HubRoom& room = h.rooms[static_cast<size_t>(h.purchaseRoom)];
  StripItem& it = h.lower[static_cast<size_t>(h.purchaseRoom)].items[static_cast<size_t>(h.purchaseItem)];
  if (h.money < it.price) return;  // the question stays open
  for (auto& [piece, obj] : room.furniture)
    if (piece == it.key) obj->display().alpha = 1;
  room.bought.push_back(it.key);
  hubSave::saveRoom(app.state<pf::Store>(), room.file, room.bought);
  spendMoney(app, it.price);
  markOwned(it);
  closeQuestion(app);
}

void answerNo(pf::App& app) {
  auto& h = hub(app);
  if (globals(app).block.value_or(false) || h.purchaseRoom < 0) return;
  stopTalkingPair(app);
  closeQuestion(app);
}

void lowerAct(pf::App& app, size_t roomIndex, size_t index) {
  auto& h = hub(app);
  HubRoom& room = h.rooms[roomIndex];
  if (room.id != h.currentHubRoom) return;
  StripItem& it = h.lower[roomIndex].items[index];
  auto piece =
      std::find_if(room.furniture.begin(), room.furniture.end(), [&](const auto& f) { return f.first == it.key; });
  if (piece == room.furniture.end()) return;
  if (auto& ind = h.lower[roomIndex].indicator) {
    ind->display().x = it.item->display().x;
    ind->display().alpha = 1;
  }
  if (tickShown(it)) return;
  h.purchaseLock = true;
  h.purchaseRoom = static_cast<int>(roomIndex);
  h.purchaseItem = static_cast<int>(index);
  if (it.key == "tatami1" || it.key == "tatami2") piece->second->display().toFront();
  stopIdle(app);
  heroAnim(h, "walk");
  auto m5 = findRoomMarker(h, "m5");
  if (!m5) return;
  showHeroView(h, viewFacing(h, m5->x));
  walkHero(app, m5->x, m5->y, 500, [&app] {
    auto& hs = hub(app);
    heroAnim(hs, "idle");
    globals(app).block = true;
    showHeroView(hs, 0);
    sayLine(app, roomsLines::lines(globals(app).language).reallyBuy);
    setShown(hs.btnyes, true);
    setShown(hs.btnno, true);
  });
}

bool canAct(pf::App& app, const StripItem& it) { return !it.locked && hubIdle(app); }

// The touches of a strip's items. The strip listens for them (rather than each item) so that
// what lies over an item (the indicator, the labels, the coin, the tick) cannot pass the touch
// to the scroll view before the item hears it. A touch that begins on an item holds it: a
// horizontal move past the slop hands the touch to the strip's view, which scrolls (the item
// does not act then); the release acts. Every phase of such a touch is consumed; touches
// beside the items go on to the view.
void wireStrip(pf::App& app, const MapGroupPtr& map, bool upper, size_t roomIndex) {
  std::weak_ptr<pf::Group> weakMap = map;
  auto pressed = std::make_shared<std::map<int64_t, size_t>>();  // touch id -> item index
  map->addTouchListener([&app, weakMap, pressed, upper, roomIndex](pf::TouchEvent& e) {
    auto& h = hub(app);
    auto strip = weakMap.lock();
    if (!strip) return false;
    auto& items = upper ? h.upper.items : h.lower[roomIndex].items;
    auto held = pressed->find(e.id);
    if (e.phase == pf::TouchPhase::Began) {
      for (size_t i = 0; i < items.size(); ++i)
        if (items[i].item->display().contentBounds().contains({e.x, e.y})) {
          if (!upper) publishStopTalking(app);
          (*pressed)[e.id] = i;
          app.input().setFocus(strip, e.id);
          return true;
        }
      return false;
    }
    if (held == pressed->end()) return false;
    const size_t index = held->second;
    if (!upper) publishStopTalking(app);
    if (e.phase == pf::TouchPhase::Moved) {
      if (std::abs(e.x - e.xStart) > kDragSlop) {
        pressed->erase(held);
        if (auto& v = (upper ? h.upperView : h.lowerView).view) v->takeFocus(e);
      }
      return true;
    }
    pressed->erase(held);
    app.input().setFocus(nullptr, e.id);
    if (e.phase == pf::TouchPhase::Ended && canAct(app, items[index])) {
      if (upper)
        upperAct(app, index);
      else
        lowerAct(app, roomIndex, index);
    }
    return true;
  });
}

}  // namespace

bool buildStrips(pf::App& app) {
  auto& h = hub(app);
  auto& store = app.state<pf::Store>();
  h.upperView = makeView(app, h, "topscroll", 300);
  h.lowerView = makeView(app, h, "bottomscroll", 250);

  const std::string upperFile = "map-items-rm1t.json";
  h.upper.map = loadStripMap(app, upperFile, true);
  h.upper.indicator = needIn(*h.upper.map, upperFile, "select1");
  h.upper.indicator->display().alpha = 1;
  const auto owned = hubSave::readOwned(store);
  for (int i = 1; i <= 11; ++i) {
    h.upper.items.push_back(makeItem(*h.upper.map, upperFile, i, i >= 5));
    StripItem& it = h.upper.items.back();
    it.locked = true;  // until loadRewards unlocks it
    if (it.tick) {
      if (owned.count(it.key))
        markOwned(it);
      else
        setShown(it.tick, false);
    }
  }
  placeStrip(h.upperView, h.upper.map);

  h.stripParking = std::make_shared<pf::Group>();
  h.stripParking->alpha = 0;
  h.stripParking->isVisible = false;
  for (size_t r = 0; r < 4; ++r) {
    Strip& s = h.lower[r];
    s.map = loadStripMap(app, kLowerMaps[r], r == 0);
    s.indicator = needIn(*s.map, kLowerMaps[r], "select2");
    s.indicator->display().alpha = 0;
    const auto& bought = h.rooms[r].bought;
    for (int i = 1; i <= 6; ++i) {
      s.items.push_back(makeItem(*s.map, kLowerMaps[r], i, true));
      StripItem& it = s.items.back();
      it.room = static_cast<int>(r);
      if (std::find(bought.begin(), bought.end(), it.key) != bought.end())
        markOwned(it);
      else
        setShown(it.tick, false);
    }
  }
  showLowerStrip(app, 0);

  wireStrip(app, h.upper.map, true, 0);
  for (size_t r = 0; r < 4; ++r) wireStrip(app, h.lower[r].map, false, r);

  pulse(app, h.upper.indicator->displayPtr(), std::nullopt, true);
  for (auto& s : h.lower) pulse(app, s.indicator->displayPtr(), 200, true);

  h.btnyes->action = [&app] { answerYes(app); };
  h.btnno->action = [&app] { answerNo(app); };
  setShown(h.btnyes, false);
  setShown(h.btnno, false);
  return true;
}

void showLowerStrip(pf::App& app, int room) {
  auto& h = hub(app);
  for (size_t r = 0; r < 4; ++r) {
    if (static_cast<int>(r) == room) continue;
    h.stripParking->insert(h.lower[r].map);
  }
  placeStrip(h.lowerView, h.lower[static_cast<size_t>(room)].map);
}

void changeLowerItems(pf::App& app) {
  auto* h = app.findState<HubState>();
  if (!h) return;
  const bool english = globals(app).language == "en";
  auto rename = [english](StripItem& it) {
    const auto& d = it.nameObject->display();
    if (it.nameObject->myText) it.nameObject->myText->setText(d.stringProperty(english ? "text-en" : "text"));
  };
  for (auto& it : h->upper.items) rename(it);
  for (auto& s : h->lower)
    for (auto& it : s.items) rename(it);
}

// Draws a hair number other than the previous one (1 before the first draw). A list that
// holds no other number gives its first one, so the draw always ends.
void hairGacha(pf::App& app) {
  auto& h = hub(app);
  auto& store = app.state<pf::Store>();
  const auto list = hubSave::readHairList(store);
  const bool other = std::any_of(list.begin(), list.end(), [&](int n) { return n != h.previousHair; });
  int drawn = list.front();
  if (other) {
    auto& rnd = app.state<pf::Random>();
    do {
      drawn = list[static_cast<size_t>(rnd.range(0, static_cast<int64_t>(list.size()) - 1))];
    } while (drawn == h.previousHair);
  }
  h.previousHair = drawn;
  if (h.money < kHairPrice) return;
  spendMoney(app, kHairPrice);
  for (const auto& v : {h.center, h.left, h.right}) v->changeItem("hair", "hair" + std::to_string(drawn));
  h.look.hair = drawn;
  hubSave::saveLook(store, h.look);
}

}  // namespace game
