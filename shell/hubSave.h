#pragma once
// The hub's save files, read through the save store with a default for every field that a
// file lacks or holds in the wrong type or out of range, so a damaged or partial file never
// stops the game and stays readable (the next write of the hub puts its whole content back).
// A file that parses but holds something of the wrong shape is reported in one log line, as
// the store reports one that does not parse; reading never writes a file back.
//
//   "heroLook.json"        {skin: string, hair?: integer}       default skin "yukata", no hair
//   "rewards.json"         six groups of item key -> boolean    rewards::defaults(), key by key
//   "room1.json".."room4"  [piece name, ...]                    missing: an empty room
//   "energy.json"          {num: 0..15}                         15
//   "monney.json"          {money: integer >= 0, 64-bit}        0   (spelt so on purpose: the
//                                                                   game's name for the file)
//   "hairInd.json"         [integer 1..12, ...]                 1..6
//   "upperItemsSaved.json" {costume key: true, ...}             {yukata: true}; the yukata is
//                                                               always owned
//   "intro.json"           {intro: bool, introlecture: bool}    both false; intro true when the
//                                                               hub's own files exist
//
// A purchase changes two or three of these files, and the result of a lesson or a show up to
// five (the money, the energy, the chapter's ticks file, the unlock table and the hair list).
// saveTogether writes them together or not at all, as one write of the store's queue: first
// the journal "purchase.json" (the new content of every file, saved atomically like any file),
// then the files, then the journal is removed. A stop between leaves the journal, and the next
// start writes its files again before anything reads them (finishInterruptedPurchase); writing
// them twice changes nothing.
//
// Every save here is accepted at once and written by the store's writer (pf::Store): the
// functions return false only when the store refuses it, and a write that fails later reaches
// the store's failure listener.

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/Store.h"

namespace game::hubSave {

inline constexpr int kMaxEnergy = 15;
/// The hair styles of the hero's skeleton: "hair1" .. "hair12".
inline constexpr int kFirstHair = 1, kLastHair = 12;
/// The costumes of the upper strip; each is a skin of the hero's skeleton.
inline constexpr std::array<std::string_view, 7> kCostumes{"yukata",   "montsuki", "karaori",  "renjishi",
                                                           "sukeroku", "kurogo",   "kamishimo"};
inline constexpr std::string_view kDefaultSkin = "yukata";

struct Look {
  std::string skin{kDefaultSkin};
  std::optional<int> hair;
  bool operator==(const Look&) const = default;
};

/// The saved look, or nothing when the file is missing (or was set aside as unreadable). A
/// skin that is no costume reads as "yukata", a hair out of 1..12 or not a whole number as 1.
std::optional<Look> readLook(pf::Store& store);
nlohmann::json lookContent(const Look& look);
bool saveLook(pf::Store& store, const Look& look);

/// The unlock table: the default table with each key the file holds as a boolean in its
/// group put over the default's; keys the defaults lack are kept when they are booleans.
nlohmann::json readRewards(pf::Store& store);

/// The bought pieces of a room file ("room1.json"), in the order bought; non-strings dropped.
std::vector<std::string> readRoom(pf::Store& store, const std::string& file);
nlohmann::json roomContent(const std::vector<std::string>& pieces);

/// The energy, 0..15; 15 when the file or its field is missing or not a whole number.
int readEnergy(pf::Store& store);
nlohmann::json energyContent(int energy);
bool saveEnergy(pf::Store& store, int energy);

/// The money, never negative; 0 when the file or its field is missing or not a whole number
/// of the 64-bit range.
int64_t readMoney(pf::Store& store);
nlohmann::json moneyContent(int64_t money);
bool saveMoney(pf::Store& store, int64_t money);
/// `money` after a payment of `amount` (>= 0), held at the largest amount a file can keep
/// rather than wrapping round to nothing.
int64_t paidIn(int64_t money, int64_t amount);
/// What "monney.json" holds once a payment of `amount` is added to the saved money (a missing
/// file counts as 0): the content the results screens save together with their other files.
nlohmann::json paymentContent(pf::Store& store, int64_t amount);
/// Saves the money after a payment of `amount` on its own.
bool payMoney(pf::Store& store, int64_t amount);

/// The hair numbers of the hair draw (those of 1..12); the default 1..6 when the file is
/// missing or holds none.
std::vector<int> readHairList(pf::Store& store);
std::vector<int> defaultHairList();

/// The owned costumes (keys saved as true), the yukata always among them.
std::set<std::string> readOwned(pf::Store& store);
nlohmann::json ownedContent(const std::set<std::string>& owned);

struct Intro {
  bool intro = false;
  bool introlecture = false;
};
/// The one reader of "intro.json": a field the file lacks (or holds as a non-boolean) is false,
/// but `intro` is true whenever the file is missing or damaged while the hub's own files exist
/// (the hub writes them only after the first introduction).
Intro readIntro(pf::Store& store);
bool saveIntro(pf::Store& store, const Intro& intro);
/// readIntro, after writing what it read when the file is missing or unreadable.
Intro readOrCreateIntro(pf::Store& store);

/// Writes every hub file that is missing with its default (not the room files, nor the
/// start-up's "intro.json" and "upperItemsSaved.json"). False when one could not be written.
bool createMissing(pf::Store& store);

// --- Saving several files together ----------------------------------------------------------

inline constexpr std::string_view kJournalFile = "purchase.json";

/// One file of a change: its content now (nothing: the file does not exist) and its new one.
using FileChange = pf::Store::Change;

/// The change of the file `name` from what the store holds now (nothing when it is missing or
/// unreadable) to `after`.
FileChange changeFromStore(pf::Store& store, std::string name, nlohmann::json after);

/// Queues the files' writing in the order given, together or not at all (Store::saveTogether,
/// with this journal). When one cannot be saved, the ones already written get their content
/// back and the journal goes, so nothing has changed; should that fail too, the journal stays
/// and the next start completes the change. Empty when the store refused it.
pf::Store::Ticket saveTogether(pf::Store& store, const std::vector<FileChange>& changes);

/// At start, before any save file is read: writes the files of a journal a stop left behind,
/// then removes it (one write of the queue, which stops at a file that cannot be written and
/// then keeps the journal). A journal that is damaged or names a file that no purchase or
/// result writes is reported and removed. False when the store refused the writes.
bool finishInterruptedPurchase(pf::Store& store);

}  // namespace game::hubSave
