// The shop strips: the upper strip (hair draw, foods, costumes) and one lower strip of
// furniture per room, with their purchases and unlocks.

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/input/Input.h"
#include "platform/random/Random.h"
#include "platform/store/Store.h"
#include "shell/hubState.h"
#include "shell/roomsLines.h"
#include "toolkit/globals.h"
#include "toolkit/resourceFiles.h"

namespace game {
namespace {

constexpr int kHairPrice = 50;
constexpr float kDragSlop = 10;
/// Scrolled to its end, a strip stops with its last item's shelf cell at the view's right
/// edge: each item has its cell, and no empty one trails behind the last.
constexpr float kStripEndPadding = 0;

// The strips' screen words (res::mapFile).
constexpr std::array<const char*, kRoomCount> kLowerMaps{"items-rm1b", "items-rmnoh", "items-rmkabuki",
                                                         "items-rmbunraku"};
/// The groups of the unlock table ("rewards.json") for the lower strips, by room.
constexpr std::array<const char*, kRoomCount> kRewardGroups{"heya1", "nohRoom", "kabukiRoom", "bunrakuRoom"};

MapGroupPtr loadStripMap(pf::App& app, const std::string& file, bool buttons) {
  auto map = requireMap(app, file);
  if (buttons)
    map->extend("button", "text");
  else
    map->extend("text");
  return map;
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

StripItem makeItem(const MapGroup& map, int i, bool withTick) {
  const std::string n = std::to_string(i);
  StripItem it;
  it.item = requireObject(map, "item" + n);
  it.key = it.item->display().stringProperty("target");
  it.healing = static_cast<int>(it.item->display().numberProperty("healing", 0));
  it.priceLabel = requireObject(map, "itemprice" + n);
  it.price = priceOf(it.priceLabel);
  it.nameObject = requireObject(map, "itemname" + n);
  it.coin = requireObject(map, "coin" + n);
  if (withTick) it.tick = requireObject(map, "tick" + n);
  return it;
}

bool tickShown(const StripItem& it) { return it.tick && it.tick->display().alpha > 0; }

void markOwned(StripItem& it) {
  setShown(it.tick, true);
  setShown(it.priceLabel, false);
  setShown(it.coin, false);
}

StripView makeView(pf::App& app, const MapGroup& overlay, const pf::GroupPtr& into, const std::string& box,
                   float rightPadding) {
  const auto& d = requireObject(overlay, box)->display();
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
  v.view = pf::ScrollView::create(app, into, o);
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
  p.tag = kIndicatorTweenTag;
  p.onComplete = [&app, weak, ms, grow] { pulse(app, weak, ms, !grow); };
  app.tweens().to(obj, std::move(p));
}

// --- Purchases ------------------------------------------------------------------------------
//
// A purchase saves what is bought and the money together (saveHubFiles), the item first, and
// changes what the hub holds and shows only once both are saved: a purchase that cannot be
// saved does not happen.

hubSave::FileChange moneyChange(const HubMeters& meters, int64_t price) {
  return {"monney.json", hubSave::moneyContent(meters.money), hubSave::moneyContent(meters.money - price)};
}

hubSave::FileChange lookChange(const HubCast& cast, const hubSave::Look& look) {
  return {"heroLook.json", hubSave::lookContent(cast.look), hubSave::lookContent(look)};
}

// The hero wears the costume whether or not it is owned or can be paid; it is bought with it
// when it is not owned yet and the money is enough.
void wearCostume(pf::App& app, StripItem& it) {
  auto& h = hub(app);
  hubSave::Look look = h.cast.look;
  look.skin = it.key;
  const bool buys = !tickShown(it) && h.meters.money >= it.price;
  std::vector<hubSave::FileChange> changes{lookChange(h.cast, look)};
  auto owned = h.shop.owned;
  if (buys) {
    owned.insert(it.key);
    changes.push_back({"upperItemsSaved.json", hubSave::ownedContent(h.shop.owned), hubSave::ownedContent(owned)});
    changes.push_back(moneyChange(h.meters, it.price));
  }
  if (!saveHubFiles(app, changes)) return;
  putOnLook(h.cast, look);
  if (!buys) return;
  h.shop.owned = owned;
  moneySpent(app, it.price);
  markOwned(it);
}

// A food is eaten when the hero is not full and the money is enough.
void eat(pf::App& app, const StripItem& it) {
  auto& h = hub(app);
  if (h.meters.energy >= hubSave::kMaxEnergy || h.meters.money < it.price) return;
  const int fed = std::min(hubSave::kMaxEnergy, h.meters.energy + it.healing);
  if (!saveHubFiles(app, {{"energy.json", hubSave::energyContent(h.meters.energy), hubSave::energyContent(fed)},
                          moneyChange(h.meters, it.price)}))
    return;
  h.meters.energy = fed;
  moneySpent(app, it.price);
}

void upperAct(pf::App& app, size_t index) {
  auto& h = hub(app);
  StripItem& it = h.shop.upper.items[index];
  if (h.shop.upper.indicator) h.shop.upper.indicator->display().x = it.item->display().x;
  if (it.key == "kamigacha")
    hairGacha(app);
  else if (it.tick)
    wearCostume(app, it);
  else
    eat(app, it);
  showEnergy(app);
}

// Ends the purchase question. A tap on the balloon while the question is open closes the line
// and restarts the idle loop while the buttons and the lock stay; the answer then restarts the
// current sequence, and since every start of a chain ends the running one, one chain runs.
void closeQuestion(pf::App& app) {
  auto& h = hub(app);
  auto& shop = h.shop;
  setShown(shop.btnyes, false);
  setShown(shop.btnno, false);
  hideBalloon(h.talk);
  restartSequence(app);
  if (shop.purchase)
    if (auto& indicator = shop.lower[indexOf(shop.purchase->room)].indicator) indicator->display().alpha = 0;
  shop.purchase.reset();
}

void stopTalkingPair(pf::App& app) {
  auto& g = globals(app);
  if (auto f = g.stopTalkingHero) f();
  if (auto f = g.stopTalkingGhosts) f();
}

void answerYes(pf::App& app) {
  auto& h = hub(app);
  if (globals(app).block.value_or(false) || !h.shop.purchase) return;
  stopTalkingPair(app);
  const auto [room, item] = *h.shop.purchase;
  StripItem& it = h.shop.lower[indexOf(room)].items[item];
  if (h.meters.money < it.price) return;  // the question stays open
  auto bought = h.rooms[room].bought;
  bought.push_back(it.key);
  const std::string file = roomFile(room);
  // Before the first purchase in a room its file may not exist; undoing the change removes it.
  std::optional<nlohmann::json> before;
  if (!h.rooms[room].bought.empty() || app.store().exists(file)) before = hubSave::roomContent(h.rooms[room].bought);
  if (saveHubFiles(app, {{file, before, hubSave::roomContent(bought)}, moneyChange(h.meters, it.price)})) {
    showBought(h.rooms, room, it.key);
    moneySpent(app, it.price);
    markOwned(it);
  }
  closeQuestion(app);
}

void answerNo(pf::App& app) {
  auto& h = hub(app);
  if (globals(app).block.value_or(false) || !h.shop.purchase) return;
  stopTalkingPair(app);
  closeQuestion(app);
}

// The hero walks to the middle of the room and asks whether to buy the piece.
void lowerAct(pf::App& app, Room room, size_t index) {
  auto& h = hub(app);
  if (room != h.rooms.shown) return;
  auto& furniture = h.rooms[room].furniture;
  Strip& strip = h.shop.lower[indexOf(room)];
  StripItem& it = strip.items[index];
  auto piece = std::find_if(furniture.begin(), furniture.end(), [&](const auto& f) { return f.first == it.key; });
  if (piece == furniture.end()) return;
  if (auto& ind = strip.indicator) {
    ind->display().x = it.item->display().x;
    ind->display().alpha = 1;
  }
  if (tickShown(it)) return;
  h.shop.purchase = HubShop::Purchase{room, index};
  if (it.key == "tatami1" || it.key == "tatami2") piece->second->display().toFront();
  stopIdle(app);
  heroAnim(h.cast, "walk");
  auto m5 = findRoomMarker(h.rooms, "m5");
  if (!m5) return;
  showHeroView(h.cast, viewFacing(h.cast, m5->x));
  walkHero(app, h.cast, m5->x, m5->y, 500, [&app] {
    auto& hs = hub(app);
    heroAnim(hs.cast, "idle");
    globals(app).block = true;
    showHeroView(hs.cast, HeroView::Centre);
    // The answers show inside the grown balloon, not beside it while it grows.
    sayLine(app, roomsLines::lines(globals(app).language).reallyBuy, [&app] {
      auto& shop = hub(app).shop;
      if (!shop.purchase) return;
      setShown(shop.btnyes, true);
      setShown(shop.btnno, true);
    });
  });
}

bool canAct(pf::App& app, const StripItem& it) { return !it.locked && hubIdle(app); }

// The touches of a strip's items. The strip listens for them (rather than each item) so that
// what lies over an item (the indicator, the labels, the coin, the tick) cannot pass the touch
// to the scroll view before the item hears it. A touch that begins on an item holds it: a
// horizontal move past the slop hands the touch to the strip's view, which scrolls (the item
// does not act then); the release acts. Every phase of such a touch is consumed; touches
// beside the items go on to the view.
void wireStrip(pf::App& app, const MapGroupPtr& map, std::optional<Room> lowerOf) {
  std::weak_ptr<pf::Group> weakMap = map;
  auto pressed = std::make_shared<std::map<int64_t, size_t>>();  // touch id -> item index
  map->addTouchListener([&app, weakMap, pressed, lowerOf](pf::TouchEvent& e) {
    auto& shop = hub(app).shop;
    auto strip = weakMap.lock();
    if (!strip) return false;
    const bool upper = !lowerOf;
    auto& items = upper ? shop.upper.items : shop.lower[indexOf(*lowerOf)].items;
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
        if (auto& v = (upper ? shop.upperView : shop.lowerView).view) v->takeFocus(e);
      }
      return true;
    }
    pressed->erase(held);
    app.input().setFocus(nullptr, e.id);
    if (e.phase == pf::TouchPhase::Ended && canAct(app, items[index])) {
      if (upper)
        upperAct(app, index);
      else
        lowerAct(app, *lowerOf, index);
    }
    return true;
  });
}

void applyUnlock(StripItem& item, bool forSale) {
  auto& image = item.item->display();
  const float labels = forSale ? 1.f : 0.3f;
  if (!forSale) {
    image.effect.kind = pf::FillEffect::Kind::Saturate;
    image.effect.intensity = 0;
  } else if (image.effect.kind != pf::FillEffect::Kind::None) {
    image.effect.intensity = 1;
  }
  if (item.nameObject && item.nameObject->myText) item.nameObject->myText->alpha = labels;
  // An owned item (its tick shows) had its price and coin hidden when it was bought; a later
  // reload of the unlocks must not bring back a price for something already owned.
  if (item.priceLabel && item.priceLabel->myText && !tickShown(item)) item.priceLabel->myText->alpha = labels;
  item.locked = !forSale;
}

void applyGroup(Strip& strip, const nlohmann::json& group) {
  if (!group.is_object()) return;
  for (auto& [key, value] : group.items()) {
    if (!value.is_boolean()) continue;
    for (auto& item : strip.items)
      if (item.key == key) applyUnlock(item, value.get<bool>());
  }
}

void buildUpperStrip(pf::App& app, HubShop& shop) {
  const std::string file = res::mapFile("items-rm1t");
  shop.upper.map = loadStripMap(app, file, true);
  shop.upper.indicator = requireObject(*shop.upper.map, "select1");
  shop.upper.indicator->display().alpha = 1;
  shop.owned = hubSave::readOwned(app.store());
  for (int i = 1; i <= 11; ++i) {
    shop.upper.items.push_back(makeItem(*shop.upper.map, i, i >= 5));
    StripItem& it = shop.upper.items.back();
    if (it.tick) {
      if (shop.owned.count(it.key))
        markOwned(it);
      else
        setShown(it.tick, false);
    }
    applyUnlock(it, false);  // until loadRewards unlocks it: greyed, as it does nothing
  }
  placeStrip(shop.upperView, shop.upper.map);
}

// The rooms' strips; the ones of the rooms not shown wait in the parking group.
void buildLowerStrips(pf::App& app, HubShop& shop, const HubRooms& rooms) {
  shop.stripParking = std::make_shared<pf::Group>();
  shop.stripParking->alpha = 0;
  shop.stripParking->isVisible = false;
  for (Room room : kRooms) {
    const std::string file = res::mapFile(kLowerMaps[indexOf(room)]);
    Strip& s = shop.lower[indexOf(room)];
    s.map = loadStripMap(app, file, room == Room::Home);
    s.indicator = requireObject(*s.map, "select2");
    s.indicator->display().alpha = 0;
    const auto& bought = rooms[room].bought;
    for (int i = 1; i <= 6; ++i) {
      s.items.push_back(makeItem(*s.map, i, true));
      StripItem& it = s.items.back();
      if (std::find(bought.begin(), bought.end(), it.key) != bought.end())
        markOwned(it);
      else
        setShown(it.tick, false);
    }
  }
  showLowerStrip(shop, Room::Home);
}

void wireQuestion(pf::App& app, HubShop& shop, const MapGroup& overlay) {
  shop.btnyes = requireObject(overlay, "btnyes");
  shop.btnno = requireObject(overlay, "btnno");
  shop.btnyes->action = [&app] { answerYes(app); };
  shop.btnno->action = [&app] { answerNo(app); };
  setShown(shop.btnyes, false);
  setShown(shop.btnno, false);
}

}  // namespace

void buildShop(pf::App& app, HubState& h) {
  auto& shop = h.shop;
  shop.upperView = makeView(app, *h.controls.overlay, h.hubGroup, "topscroll", kStripEndPadding);
  shop.lowerView = makeView(app, *h.controls.overlay, h.hubGroup, "bottomscroll", kStripEndPadding);
  buildUpperStrip(app, shop);
  buildLowerStrips(app, shop, h.rooms);
  wireStrip(app, shop.upper.map, std::nullopt);
  for (Room room : kRooms) wireStrip(app, shop.lower[indexOf(room)].map, room);
  pulse(app, shop.upper.indicator->displayPtr(), std::nullopt, true);
  for (auto& s : shop.lower) pulse(app, s.indicator->displayPtr(), 200, true);
  wireQuestion(app, shop, *h.controls.overlay);
  h.published.put(app, &Globals::loadRewards, [&app] { loadRewards(app); });
  loadRewards(app);
  h.published.put(app, &Globals::changeLowerItems, [&app] { changeLowerItems(app); });
}

void showLowerStrip(HubShop& shop, Room shown) {
  for (Room room : kRooms)
    if (room != shown) shop.stripParking->insert(shop.lower[indexOf(room)].map);
  placeStrip(shop.lowerView, shop.lower[indexOf(shown)].map);
}

void scrollLowerToStart(HubShop& shop, int ms) {
  if (auto& v = shop.lowerView.view) v->scrollTo(pf::ScrollView::End::Left, ms);
}

void resetLowerScroll(HubShop& shop) {
  if (auto& v = shop.lowerView.view) v->setContentPosition({0, 0});
}

// A hair reward adds its number to the hair list with its unlock, so the list is read again
// with the unlocks.
void loadRewards(pf::App& app) {
  auto* h = app.findState<HubState>();
  if (!h) return;
  h->shop.hairList = hubSave::readHairList(app.store());
  const auto table = hubSave::readRewards(app.store());
  applyGroup(h->shop.upper, table["upperItems"]);
  for (Room room : kRooms) applyGroup(h->shop.lower[indexOf(room)], table[kRewardGroups[indexOf(room)]]);
}

void changeLowerItems(pf::App& app) {
  auto* h = app.findState<HubState>();
  if (!h) return;
  const bool english = globals(app).language == "en";
  auto rename = [english](StripItem& it) {
    const auto& d = it.nameObject->display();
    if (it.nameObject->myText) it.nameObject->myText->setText(d.stringProperty(english ? "text-en" : "text"));
  };
  for (auto& it : h->shop.upper.items) rename(it);
  for (auto& s : h->shop.lower)
    for (auto& it : s.items) rename(it);
  relabelMoney(app);
}

// Draws a hair number other than the previous one (1 before the first draw). A list that
// holds no other number gives its first one, so the draw always ends.
void hairGacha(pf::App& app) {
  auto& h = hub(app);
  auto& shop = h.shop;
  const auto& list = shop.hairList;
  if (list.empty()) return;
  const bool other = std::any_of(list.begin(), list.end(), [&](int n) { return n != shop.previousHair; });
  int drawn = list.front();
  if (other) {
    auto& rnd = app.random();
    do {
      drawn = list[static_cast<size_t>(rnd.range(0, static_cast<int64_t>(list.size()) - 1))];
    } while (drawn == shop.previousHair);
  }
  shop.previousHair = drawn;
  if (h.meters.money < kHairPrice) return;
  hubSave::Look look = h.cast.look;
  look.hair = drawn;
  if (!saveHubFiles(app, {lookChange(h.cast, look), moneyChange(h.meters, kHairPrice)})) return;
  putOnLook(h.cast, look);
  moneySpent(app, kHairPrice);
}

}  // namespace game
