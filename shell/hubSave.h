#pragma once
// The hub's save files, read through the save store with a default for every field that a
// file lacks or holds in the wrong type, so a damaged or partial file never stops the game
// and stays readable (the next write of the hub puts its whole content back).
//
//   "heroLook.json"        {skin: string, hair?: integer}       default skin "yukata", no hair
//   "rewards.json"         six groups of item key -> boolean    rewards::defaults()
//   "room1.json".."room4"  [piece name, ...]                    missing: an empty room
//   "energy.json"          {num: 0..15}                         15
//   "monney.json"          {money: integer >= 0}                0   (spelt so on purpose: the
//                                                                   game's name for the file)
//   "hairInd.json"         [integer, ...]                       1..6
//   "upperItemsSaved.json" {costume key: true, ...}             {yukata: true}
//   "intro.json"           {intro: bool, introlecture: bool}    both false

#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/Store.h"

namespace game::hubSave {

inline constexpr int kMaxEnergy = 15;

struct Look {
  std::string skin = "yukata";
  std::optional<int> hair;
};

/// The saved look, or nothing when the file is missing.
std::optional<Look> readLook(pf::Store& store);
void saveLook(pf::Store& store, const Look& look);

/// The unlock table: every group the file lacks (or holds as a non-object) is the default
/// group; within a group, entries that are not booleans are left out.
nlohmann::json readRewards(pf::Store& store);

/// The bought pieces of a room file ("room1.json"), in the order bought; non-strings dropped.
std::vector<std::string> readRoom(pf::Store& store, const std::string& file);
void saveRoom(pf::Store& store, const std::string& file, const std::vector<std::string>& pieces);

/// The energy, clamped to 0..15; 15 when the file or its field is missing.
int readEnergy(pf::Store& store);
void saveEnergy(pf::Store& store, int energy);

/// The money, never negative; 0 when the file or its field is missing.
int readMoney(pf::Store& store);
void saveMoney(pf::Store& store, int money);

/// The hair numbers of the hair draw; the default 1..6 when the file is missing or holds no
/// integer at all.
std::vector<int> readHairList(pf::Store& store);
std::vector<int> defaultHairList();

/// The owned costumes (keys saved as true).
std::set<std::string> readOwned(pf::Store& store);
void saveOwned(pf::Store& store, const std::set<std::string>& owned);

struct Intro {
  bool intro = false;
  bool introlecture = false;
};
/// The one reader of "intro.json": a field the file lacks (or holds as a non-boolean) is false.
Intro readIntro(pf::Store& store);
void saveIntro(pf::Store& store, const Intro& intro);
/// readIntro, after writing the defaults when the file is missing or unreadable.
Intro readOrCreateIntro(pf::Store& store);

/// Writes every hub file that is missing with its default (not the room files, nor the
/// start-up's "intro.json" and "upperItemsSaved.json").
void createMissing(pf::Store& store);

}  // namespace game::hubSave
