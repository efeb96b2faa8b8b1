// The hub's other save files on arbitrary bytes: the hero's look, the unlock table, a room's
// pieces, the hair draw, the owned costumes and the journal of a purchase that a stop left
// half-saved ("purchase.json"). The input's first byte picks the file, the rest is its
// content. The start-up's order is followed: the journal is finished first (it may write any
// content into the files a purchase changes), the missing files are created, then every file
// is read. Nothing of it may stop the game, each read gives what the hub can build with, and
// what is read, saved and read again is the same.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/saveFolder.h"
#include "platform/store/Store.h"
#include "shell/hubSave.h"
#include "shell/rewards.h"

namespace {

namespace hubSave = game::hubSave;

constexpr const char* kFiles[] = {"heroLook.json", "rewards.json",         "room1.json",
                                  "hairInd.json",  "upperItemsSaved.json", "purchase.json"};

void check(bool held) {
  if (!held) __builtin_trap();
}

void readLook(pf::Store& store) {
  const auto look = hubSave::readLook(store);
  if (!look) return;
  check(std::find(hubSave::kCostumes.begin(), hubSave::kCostumes.end(), look->skin) != hubSave::kCostumes.end());
  check(!look->hair || (*look->hair >= hubSave::kFirstHair && *look->hair <= hubSave::kLastHair));
  check(hubSave::saveLook(store, *look) && hubSave::readLook(store) == look);
}

void readUnlocks(pf::Store& store) {
  const auto table = hubSave::readRewards(store);
  const auto defaults = game::rewards::defaults();
  for (const auto& [group, entries] : defaults.items()) {
    check(table.contains(group) && table[group].is_object());
    for (const auto& [key, value] : table[group].items()) check(value.is_boolean());
  }
}

void readPieces(pf::Store& store) {
  for (const char* room : {"room1.json", "room2.json"}) {
    const auto pieces = hubSave::readRoom(store, room);
    check(store.save(room, hubSave::roomContent(pieces)) && hubSave::readRoom(store, room) == pieces);
  }
  const auto hair = hubSave::readHairList(store);
  check(!hair.empty());
  for (int h : hair) check(h >= hubSave::kFirstHair && h <= hubSave::kLastHair);
  const auto owned = hubSave::readOwned(store);
  check(owned.count(std::string(hubSave::kDefaultSkin)) == 1);
  check(store.save("upperItemsSaved.json", hubSave::ownedContent(owned)) && hubSave::readOwned(store) == owned);
}

/// The files a journal may have written.
void readMeters(pf::Store& store) {
  check(hubSave::readMoney(store) >= 0);
  const int energy = hubSave::readEnergy(store);
  check(energy >= 0 && energy <= hubSave::kMaxEnergy);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzzing::SaveFolder folder("hubsave-fuzz");
  const auto picked = fuzzing::pickFile(data, size, std::size(kFiles));
  const auto opened = folder.storeWith(kFiles[picked.index], picked.bytes, picked.size);
  pf::Store& store = *opened;

  check(hubSave::finishInterruptedPurchase(store));
  check(!store.exists(std::string(hubSave::kJournalFile)));
  readMeters(store);
  check(hubSave::createMissing(store));
  readLook(store);
  readUnlocks(store);
  readPieces(store);
  readMeters(store);
  return 0;
}
