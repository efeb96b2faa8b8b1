/*
 * Turns the hub's JSON save files into checked values and back. A reader takes what has the right
 * shape, puts a default in place of the rest and gathers its complaints in a Findings, which logs
 * them as one line. Building content is kept apart from saving it, so the same JSON can go out
 * alone or as one of several files in saveTogether. That call hands the store a journal along with
 * the changes, and finishInterruptedPurchase writes a leftover journal's files again; it has to
 * run before the readers, which would otherwise see a half-saved purchase.
 */
#include "shell/hubSave.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/JsonReader.h"
#include "shell/rewards.h"

namespace game::hubSave {
namespace {

using nlohmann::json;

/// What a reader found wrong in one file, said in one log line when it is done, worded like
/// the store's line for a file that does not parse.
class Findings {
 public:
  Findings(pf::Store& store, std::string_view file) : store_(store), file_(file) {}
  Findings(const Findings&) = delete;
  Findings& operator=(const Findings&) = delete;
  // Runs on whichever return the reader takes, so early returns are logged too. Two problems a and
  // b come out as "(a; b)"; with none it stays silent.
  ~Findings() {
    if (problems_.empty()) return;
    std::string all;
    for (const auto& p : problems_) all += (all.empty() ? "" : "; ") + p;
    store_.log()("Store: " + file_ + " is unreadable in part (" + all + "); read as the defaults there");
  }
  void add(std::string problem) { problems_.push_back(std::move(problem)); }

 private:
  pf::Store& store_;
  std::string file_;
  std::vector<std::string> problems_;
};

/// The file's content, or nothing when it is missing or was set aside (the store said why).
std::optional<json> contentOf(pf::Store& store, std::string_view file) {
  auto doc = store.load(file);
  if (!doc) return std::nullopt;
  return std::move(*doc);
}

/// The file's content when it is an object; reports any other shape.
std::optional<json> objectOf(pf::Store& store, std::string_view file, Findings& findings) {
  auto doc = contentOf(store, file);
  // A missing file is no finding: it passes through as nothing, without a word.
  if (doc && !doc->is_object()) {
    findings.add("it holds " + std::string(doc->type_name()) + ", not an object");
    return std::nullopt;
  }
  return doc;
}

/// A whole number of the 64-bit range (5000 and 5000.0 alike), else nothing.
std::optional<int64_t> wholeNumber(const json& v) {
  if (v.is_number_integer()) {
    // The JSON library counts unsigned values as integers too; one above the signed maximum would
    // turn negative in the conversion below.
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
      return std::nullopt;
    return v.get<int64_t>();
  }
  if (v.is_number_float()) {
    // The range is tested before the cast, which is undefined for a double that int64_t cannot
    // hold. 5000.5 fails the floor test and gives nothing.
    const double d = v.get<double>();
    // 2^63 itself is out of range; every double below it converts exactly.
    if (std::isfinite(d) && d == std::floor(d) && d >= -9.2233720368547758e18 && d < 9.2233720368547758e18)
      return static_cast<int64_t>(d);
  }
  return std::nullopt;
}

/// The member `key` as a whole number from lo to hi. Absent: nothing, silently; anything else
/// out of place is reported and read as nothing.
std::optional<int64_t> wholeField(const json& doc, const char* key, int64_t lo, int64_t hi, Findings& findings) {
  const json* v = pf::JsonReader::member(doc, key);
  if (!v) return std::nullopt;
  const auto n = wholeNumber(*v);
  if (!n || *n < lo || *n > hi) {
    findings.add("\"" + std::string(key) + "\" is " + v->dump() + ", not a whole number from " + std::to_string(lo) +
                 " to " + std::to_string(hi));
    return std::nullopt;
  }
  return n;
}

bool isCostume(const std::string& skin) {
  return std::find(kCostumes.begin(), kCostumes.end(), skin) != kCostumes.end();
}

/// The files of the hub that are written only after the first introduction.
constexpr std::array<std::string_view, 5> kHubFiles{"heroLook.json", "rewards.json", "energy.json", "monney.json",
                                                    "hairInd.json"};

/// The files a purchase or a result changes; a journal may name no other.
bool journalledFile(const std::string& name) {
  // A file that a purchase starts to write must be added here as well: finishInterruptedPurchase
  // drops the whole journal when it names a file outside this set, "intro.json" for example.
  static const std::set<std::string> files{
      "monney.json",       "energy.json",       "heroLook.json",        "upperItemsSaved.json",
      "room1.json",        "room2.json",        "room3.json",           "room4.json",
      "rewards.json",      "hairInd.json",      "nohTicks.json",        "kabukiTicks.json",
      "bunrakuTicks.json", "nohTicksShow.json", "kabukiTicksShow.json", "bunrakuTicksShow.json"};
  return files.count(name) > 0;
}

}  // namespace

// Nothing comes back only when there is no content to read, which makes putOnSavedLook save a
// default. Content of the wrong shape gives a default Look instead, so that file is left as it is.
std::optional<Look> readLook(pf::Store& store) {
  Findings findings(store, "heroLook.json");
  auto raw = contentOf(store, "heroLook.json");
  if (!raw) return std::nullopt;
  Look look;
  if (!raw->is_object()) {
    findings.add("it holds " + std::string(raw->type_name()) + ", not an object");
    return look;
  }
  if (const json* s = pf::JsonReader::member(*raw, "skin")) {
    if (s->is_string() && isCostume(s->get<std::string>()))
      look.skin = s->get<std::string>();
    else
      findings.add("\"skin\" is " + s->dump() + ", no costume");
  }
  // An absent hair stays unset, while one that is present but unusable becomes kFirstHair.
  if (pf::JsonReader::member(*raw, "hair")) {
    const auto hair = wholeField(*raw, "hair", kFirstHair, kLastHair, findings);
    look.hair = hair ? static_cast<int>(*hair) : kFirstHair;
  }
  return look;
}

json lookContent(const Look& look) {
  json doc{{"skin", look.skin}};
  // An unset hair is left out rather than written as null, so that readLook finds it unset again.
  if (look.hair) doc["hair"] = *look.hair;
  return doc;
}

bool saveLook(pf::Store& store, const Look& look) { return store.save("heroLook.json", lookContent(look)); }

json readRewards(pf::Store& store) {
  Findings findings(store, "rewards.json");
  json table = rewards::defaults();
  const auto doc = objectOf(store, "rewards.json", findings);
  if (!doc) return table;
  // The defaults decide which groups exist: a saved group they lack is dropped without a finding.
  // Inside a known group any key with a true or false is taken over, even one the defaults do not
  // have.
  for (auto& [group, entries] : table.items()) {
    const json* saved = pf::JsonReader::member(*doc, group);
    if (!saved) continue;
    if (!saved->is_object()) {
      findings.add(group + " is " + saved->dump() + ", not an object");
      continue;
    }
    for (auto& [key, value] : saved->items()) {
      if (value.is_boolean())
        entries[key] = value;
      else
        findings.add(group + "." + key + " is " + value.dump() + ", not true or false");
    }
  }
  return table;
}

std::vector<std::string> readRoom(pf::Store& store, const std::string& file) {
  Findings findings(store, file);
  std::vector<std::string> pieces;
  const auto doc = contentOf(store, file);
  if (!doc) return pieces;
  if (!doc->is_array()) {
    findings.add("it holds " + std::string(doc->type_name()) + ", not a list");
    return pieces;
  }
  for (const json& v : *doc) {
    if (v.is_string())
      pieces.push_back(v.get<std::string>());
    else
      findings.add("the entry " + v.dump() + " is no piece name");
  }
  return pieces;
}

json roomContent(const std::vector<std::string>& pieces) { return json(pieces); }

int readEnergy(pf::Store& store) {
  Findings findings(store, "energy.json");
  const auto doc = objectOf(store, "energy.json", findings);
  if (!doc) return kMaxEnergy;
  return static_cast<int>(wholeField(*doc, "num", 0, kMaxEnergy, findings).value_or(kMaxEnergy));
}

// Clamped because readEnergy refuses a number out of range and falls back to full energy: a -1
// written as it is would come back as kMaxEnergy, not 0.
json energyContent(int energy) { return json{{"num", std::clamp(energy, 0, kMaxEnergy)}}; }

bool saveEnergy(pf::Store& store, int energy) { return store.save("energy.json", energyContent(energy)); }

int64_t readMoney(pf::Store& store) {
  Findings findings(store, "monney.json");
  const auto doc = objectOf(store, "monney.json", findings);
  if (!doc) return 0;
  return wholeField(*doc, "money", 0, std::numeric_limits<int64_t>::max(), findings).value_or(0);
}

json moneyContent(int64_t money) { return json{{"money", std::max<int64_t>(0, money)}}; }

bool saveMoney(pf::Store& store, int64_t money) { return store.save("monney.json", moneyContent(money)); }

// Adds without overflow by first working out how much still fits. With money 5 below the maximum
// and an amount of 10, `room` is 5 and the sum stops at the maximum. A negative amount adds 0, and
// negative money counts as 0, so -20 and 50 give 50.
int64_t paidIn(int64_t money, int64_t amount) {
  const int64_t room = std::numeric_limits<int64_t>::max() - std::max<int64_t>(0, money);
  return std::max<int64_t>(0, money) + std::clamp<int64_t>(amount, 0, room);
}

// Starts from the sum in the store at this moment, so two payments built before either is saved
// would both add to the same sum, and the later save would win.
json paymentContent(pf::Store& store, int64_t amount) { return moneyContent(paidIn(readMoney(store), amount)); }

bool payMoney(pf::Store& store, int64_t amount) { return store.save("monney.json", paymentContent(store, amount)); }

std::vector<int> defaultHairList() { return {1, 2, 3, 4, 5, 6}; }

std::vector<int> readHairList(pf::Store& store) {
  Findings findings(store, "hairInd.json");
  std::vector<int> list;
  const auto doc = contentOf(store, "hairInd.json");
  if (doc && !doc->is_array()) findings.add("it holds " + std::string(doc->type_name()) + ", not a list");
  if (doc && doc->is_array())
    for (const json& v : *doc) {
      const auto n = wholeNumber(v);
      if (n && *n >= kFirstHair && *n <= kLastHair)
        list.push_back(static_cast<int>(*n));
      else
        findings.add("the entry " + v.dump() + " is no hair from " + std::to_string(kFirstHair) + " to " +
                     std::to_string(kLastHair));
    }
  // The list is never empty: ["x", 2] gives just 2, but ["x"] alone, a wrong shape or a missing
  // file gives the default six.
  return list.empty() ? defaultHairList() : list;
}

std::set<std::string> readOwned(pf::Store& store) {
  Findings findings(store, "upperItemsSaved.json");
  // The default skin is owned whatever the file says; even a saved false for it does not take it
  // out.
  std::set<std::string> owned{std::string(kDefaultSkin)};
  const auto doc = objectOf(store, "upperItemsSaved.json", findings);
  if (!doc) return owned;
  for (auto& [key, value] : doc->items()) {
    if (!value.is_boolean())
      findings.add("\"" + key + "\" is " + value.dump() + ", not true or false");
    else if (value.get<bool>())
      owned.insert(key);
  }
  return owned;
}

json ownedContent(const std::set<std::string>& owned) {
  json doc = json::object();
  for (const auto& key : owned) doc[key] = true;
  return doc;
}

Intro readIntro(pf::Store& store) {
  Findings findings(store, "intro.json");
  const auto doc = objectOf(store, "intro.json", findings);
  std::optional<bool> intro;
  Intro read;
  if (doc) {
    intro = pf::JsonReader::booleanIf(*doc, "intro");
    if (!intro) findings.add("\"intro\" is missing or not true or false");
    read.introlecture = pf::JsonReader::booleanIf(*doc, "introlecture").value_or(false);
  }
  // Without a usable answer, the presence of any later file shows that the introduction was
  // passed: a lone energy.json gives true. This must therefore come before createMissing, whose
  // new files would make the answer true for a new player.
  if (!intro)
    intro = std::any_of(kHubFiles.begin(), kHubFiles.end(), [&](std::string_view f) { return store.exists(f); });
  read.intro = *intro;
  return read;
}

bool saveIntro(pf::Store& store, const Intro& intro) {
  return store.save("intro.json", json{{"intro", intro.intro}, {"introlecture", intro.introlecture}});
}

Intro readOrCreateIntro(pf::Store& store) {
  const bool present = store.exists("intro.json");
  const Intro intro = readIntro(store);
  // Asked again because reading can set a broken file aside. The answer worked out from the other
  // files is then saved at once; a file that is still there is not rewritten, even when part of it
  // was unreadable.
  if (!present || !store.exists("intro.json")) saveIntro(store, intro);
  return intro;
}

bool createMissing(pf::Store& store) {
  bool saved = true;
  const auto create = [&](std::string_view name, const json& value) {
    // The save stands before `&& saved` so that one failure does not keep the remaining files from
    // being created. Existing files are left alone.
    if (!store.exists(name)) saved = store.save(name, value) && saved;
  };
  create("heroLook.json", lookContent(Look{}));
  create("rewards.json", rewards::defaults());
  create("energy.json", energyContent(kMaxEnergy));
  create("monney.json", moneyContent(0));
  create("hairInd.json", json(defaultHairList()));
  return saved;
}

// --- Saving several files together ----------------------------------------------------------

FileChange changeFromStore(pf::Store& store, std::string name, json after) {
  // Loaded before `name` is moved into the result. A missing file is recorded as nothing, which
  // differs from empty content.
  auto now = store.load(name);
  return {std::move(name), now ? std::optional<json>(std::move(*now)) : std::nullopt, std::move(after)};
}

pf::Store::Ticket saveTogether(pf::Store& store, const std::vector<FileChange>& changes) {
  json files = json::array();
  // The journal carries whole new contents, such as "monney.json" with {"money": 120}, not
  // differences, so writing them a second time gives the same result.
  for (const auto& c : changes) files.push_back({{"name", c.name}, {"content", c.after}});
  return store.saveTogether(kJournalFile, json{{"files", files}}, changes);
}

bool finishInterruptedPurchase(pf::Store& store) {
  if (!store.exists(kJournalFile)) return true;
  Findings findings(store, kJournalFile);
  const auto doc = contentOf(store, kJournalFile);
  std::vector<std::pair<std::string, json>> files;
  bool sound = doc && doc->is_object();
  if (sound) {
    const json* list = pf::JsonReader::member(*doc, "files");
    sound = list && list->is_array();
    // Entries are gathered first and nothing is written yet: one bad entry ends the loop and voids
    // the whole journal, so a purchase is not completed in part.
    for (size_t i = 0; sound && i < list->size(); ++i) {
      const json& f = (*list)[i];
      const auto name = f.is_object() ? pf::JsonReader::stringIf(f, "name") : std::nullopt;
      sound = name && journalledFile(*name) && f.contains("content");
      if (sound) files.emplace_back(*name, f["content"]);
    }
  }
  if (!sound) {
    // Without a document the store has already logged why. The journal is removed in both cases,
    // so the next start does not meet it again, and true means that nothing is left to finish.
    if (doc) findings.add("it is no list of files that a purchase writes; nothing of it is written");
    store.remove(kJournalFile);
    return true;
  }
  if (!store.saveInOrder(files, kJournalFile)) return false;
  store.log()("Store: a purchase that a stop left half-saved is completed: its " + std::to_string(files.size()) +
              " files are written again");
  return true;
}

}  // namespace game::hubSave
