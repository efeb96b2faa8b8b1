#include "shell/hubSave.h"

#include <algorithm>

#include "platform/base/JsonReader.h"
#include "shell/rewards.h"

namespace game::hubSave {
namespace {

using nlohmann::json;

// Save files are read leniently: a field of the wrong type reads as absent.
const json* field(const pf::Result<json>& doc, const char* key) {
  return doc ? pf::JsonReader::member(*doc, key) : nullptr;
}

std::optional<int> intField(const pf::Result<json>& doc, const char* key) {
  const auto d = doc ? pf::JsonReader::numberIf(*doc, key) : std::nullopt;
  if (!d) return std::nullopt;
  return static_cast<int>(std::clamp(*d, -1e9, 1e9));
}

bool boolField(const pf::Result<json>& doc, const char* key, bool def) {
  return (doc ? pf::JsonReader::booleanIf(*doc, key) : std::nullopt).value_or(def);
}

}  // namespace

std::optional<Look> readLook(pf::Store& store) {
  auto doc = store.load("heroLook.json");
  if (!doc) return std::nullopt;
  Look look;
  if (const json* s = field(doc, "skin"); s && s->is_string() && !s->get<std::string>().empty())
    look.skin = s->get<std::string>();
  look.hair = intField(doc, "hair");
  return look;
}

void saveLook(pf::Store& store, const Look& look) {
  json doc{{"skin", look.skin}};
  if (look.hair) doc["hair"] = *look.hair;
  store.save("heroLook.json", doc);
}

nlohmann::json readRewards(pf::Store& store) {
  auto doc = store.load("rewards.json");
  json table = rewards::defaults();
  if (!doc || !doc->is_object()) return table;
  for (auto& [group, entries] : table.items()) {
    const json* saved = field(doc, group.c_str());
    if (!saved || !saved->is_object()) continue;
    json kept = json::object();
    for (auto& [key, value] : saved->items())
      if (value.is_boolean()) kept[key] = value;
    entries = kept;
  }
  return table;
}

std::vector<std::string> readRoom(pf::Store& store, const std::string& file) {
  std::vector<std::string> pieces;
  auto doc = store.load(file);
  if (!doc || !doc->is_array()) return pieces;
  for (const json& v : *doc)
    if (v.is_string()) pieces.push_back(v.get<std::string>());
  return pieces;
}

void saveRoom(pf::Store& store, const std::string& file, const std::vector<std::string>& pieces) {
  store.save(file, json(pieces));
}

int readEnergy(pf::Store& store) {
  return std::clamp(intField(store.load("energy.json"), "num").value_or(kMaxEnergy), 0, kMaxEnergy);
}

void saveEnergy(pf::Store& store, int energy) {
  store.save("energy.json", json{{"num", std::clamp(energy, 0, kMaxEnergy)}});
}

int readMoney(pf::Store& store) { return std::max(0, intField(store.load("monney.json"), "money").value_or(0)); }

void saveMoney(pf::Store& store, int money) { store.save("monney.json", json{{"money", std::max(0, money)}}); }

std::vector<int> defaultHairList() { return {1, 2, 3, 4, 5, 6}; }

std::vector<int> readHairList(pf::Store& store) {
  auto doc = store.load("hairInd.json");
  std::vector<int> list;
  if (doc && doc->is_array())
    for (const json& v : *doc)
      if (v.is_number_integer()) list.push_back(v.get<int>());
  return list.empty() ? defaultHairList() : list;
}

std::set<std::string> readOwned(pf::Store& store) {
  std::set<std::string> owned;
  auto doc = store.load("upperItemsSaved.json");
  if (!doc || !doc->is_object()) return {"yukata"};
  for (auto& [key, value] : doc->items())
    if (value.is_boolean() && value.get<bool>()) owned.insert(key);
  return owned;
}

void saveOwned(pf::Store& store, const std::set<std::string>& owned) {
  json doc = json::object();
  for (const auto& key : owned) doc[key] = true;
  store.save("upperItemsSaved.json", doc);
}

Intro readIntro(pf::Store& store) {
  auto doc = store.load("intro.json");
  return {boolField(doc, "intro", false), boolField(doc, "introlecture", false)};
}

void saveIntro(pf::Store& store, const Intro& intro) {
  store.save("intro.json", json{{"intro", intro.intro}, {"introlecture", intro.introlecture}});
}

Intro readOrCreateIntro(pf::Store& store) {
  if (!store.load("intro.json")) saveIntro(store, Intro{});
  return readIntro(store);
}

void createMissing(pf::Store& store) {
  if (!store.exists("heroLook.json")) saveLook(store, Look{});
  if (!store.exists("rewards.json")) store.save("rewards.json", rewards::defaults());
  if (!store.exists("energy.json")) saveEnergy(store, kMaxEnergy);
  if (!store.exists("monney.json")) saveMoney(store, 0);
  if (!store.exists("hairInd.json")) store.save("hairInd.json", json(defaultHairList()));
}

}  // namespace game::hubSave
