/*
 * Turns a module's JSON into typed sections and refuses the whole module when one rule is broken.
 * `scriptModule` answers from a cache held by the app, or else checks the name, reads and parses
 * the file and passes it to `readModule`, which runs the two section readers. These read cast and
 * records first and run `checkRecords` last, once the data it compares is complete. The helpers
 * have no error result of their own: they report through `JsonReader::fail`, and the public
 * readers wrap them in `pf::readJson` to hand back a failed Result.
 */
#include "lessons/scriptModules.h"

#include <algorithm>
#include <unordered_map>

#include "platform/base/JsonReader.h"
#include "toolkit/resourceFiles.h"

namespace game::scripts {
namespace {

using nlohmann::json;

// Keyed by module name, not by file path, and filled only by `scriptModule` after a module has
// passed its checks.
struct ScriptCache {
  std::unordered_map<std::string, ModulePtr> modules;
};

// The dereference at the end relies on `fail` not coming back; the same holds for the other
// helpers here that use a value right after testing it.
std::string requiredString(const pf::JsonReader& r, const json& obj, std::string_view key, std::string_view where) {
  auto s = r.optionalString(obj, key, where);
  if (!s) pf::JsonReader::fail(where, "\"" + std::string(key) + "\" is missing");
  return *s;
}

// The upper bound of a million keeps the narrowing to int free of loss.
int requiredAmount(const pf::JsonReader& r, const json& obj, std::string_view key, std::string_view where) {
  auto n = r.optionalInteger(obj, key, 0, 1'000'000, where);
  if (!n) pf::JsonReader::fail(where, "\"" + std::string(key) + "\" is missing");
  return static_cast<int>(*n);
}

std::vector<std::string> readCast(const pf::JsonReader& r, const json& section, std::string_view where) {
  const json& list = r.list(section, "heroes", where);
  std::vector<std::string> cast;
  for (const auto& key : list) {
    if (!key.is_string()) pf::JsonReader::fail(where, "\"heroes\" holds a name that is not a text");
    cast.push_back(key.get<std::string>());
  }
  // Emptiness is tested first because `front` on an empty vector is undefined.
  if (cast.empty() || cast.front() != "hero") pf::JsonReader::fail(where, "\"heroes\" does not begin with \"hero\"");
  return cast;
}

Frames readRecords(const json& section, std::string_view key, std::string_view where) {
  const auto* list = pf::JsonReader::member(section, key);
  if (!list) pf::JsonReader::fail(where, "\"" + std::string(key) + "\" is missing");
  auto frames = readFrames(*list, std::string(key));
  if (!frames) pf::JsonReader::fail(where, frames.error());
  return *frames;
}

// Needs the three answers in both languages; speaker and English text are left to `checkRecords`,
// which tests them for every line.
bool isQuestion(const FrameRecord& f) {
  return f.isLine() && f.answer && f.wrong1 && f.wrong2 && f.answeren && f.wrong1en && f.wrong2en;
}
// True for a single field, so one stray answer left in a lesson line or a camera move is enough to
// refuse the record.
bool hasAnswerField(const FrameRecord& f) {
  return f.answer || f.wrong1 || f.wrong2 || f.answeren || f.wrong1en || f.wrong2en;
}

// The data rules of one list of records (see the header).
void checkRecords(const FrameList& list, const std::vector<std::string>& cast,
                  const std::map<std::string, ShownName>* names, bool show, bool curtainAllowed,
                  std::string_view listName) {
  // Records are counted from 1 in messages: index 11 is reported as "record 12".
  auto fail = [&](size_t i, const std::string& what) {
    pf::JsonReader::fail(std::string(listName) + ": record " + std::to_string(i + 1), what);
  };
  for (size_t i = 0; i < list.size(); ++i) {
    const FrameRecord& f = list[i];
    // A record without `hero` passes here, since camera moves and pauses have none; a line without
    // one is caught below.
    if (f.hero && std::find(cast.begin(), cast.end(), *f.hero) == cast.end())
      fail(i, "\"" + *f.hero + "\" is not in the cast");
    if (f.maku && !curtainAllowed) fail(i, "\"maku\" on a stage without a curtain");
    if (f.isLine()) {
      // Has to come before the tests of `names` and of the question's speaker, which dereference
      // `hero` without asking again.
      if (!f.hero) fail(i, "a line names no speaker in \"hero\"");
      if (!f.texten) fail(i, "a line carries no \"texten\"");
      if (f.time) fail(i, "a line carries no \"time\"");
      if (f.goTo) fail(i, "a line carries no \"goTo\"");
      if (f.position) fail(i, "a line carries no \"position\"");
      // `names` is null for a show, whose section has no such table, and the test is then skipped.
      if (names && !names->contains(*f.hero)) fail(i, "the speaker \"" + *f.hero + "\" has no entry in \"names\"");
      if (show && !isQuestion(f)) fail(i, "a line of a show is a question with its six answers");
      if (show && *f.hero != "hero") fail(i, "a question is the hero's");
      if (!show && hasAnswerField(f)) fail(i, "answers stand only in a show");
    } else {
      if (f.texten) fail(i, "\"texten\" without \"text\"");
      if (hasAnswerField(f)) fail(i, "answers without a question");
      if (!f.time)
        fail(i, f.hero ? "a record of a character that is not a line carries \"time\""
                       : "a camera move or pause carries \"time\"");
    }
  }
  if (show) {
    // The size test guards the subtraction below: with 4 records, 4 - 6 in size_t would wrap to a
    // huge index and the loop would check nothing. With 20 records the loop covers indexes 14 to
    // 19, reported as records 15 to 20.
    if (list.size() < kClosingRecords)
      pf::JsonReader::fail(std::string(listName), "a show ends with its six closing records, and this one has " +
                                                      std::to_string(list.size()) + " records");
    for (size_t i = list.size() - kClosingRecords; i < list.size(); ++i)
      if (list[i].isLine()) fail(i, "the last six records of a show, its closing records, hold no question");
  }
}

// The Kabuki and Bunraku chapters play on stages with a curtain.
bool hasCurtain(std::string_view module) {
  // A prefix test, so each chapter of the two arts matches whatever follows, for example
  // "data-kabuki3".
  return module.starts_with("data-kabuki") || module.starts_with("data-bunraku");
}
bool isIntroduction(std::string_view module) { return module == "dataintro" || module == "dataintro2"; }

// Fills one string member per table row through its member pointer; N is deduced from the table,
// so a new text field needs only a new row. A member without a row would stay empty and raise no
// failure.
template <class Record, size_t N>
void readTexts(const pf::JsonReader& r, const json& rec, std::string_view where,
               const std::pair<const char*, std::string Record::*> (&fields)[N], Record& out) {
  for (const auto& [key, field] : fields) out.*field = requiredString(r, rec, key, where);
}

LessonReward lessonReward(const pf::JsonReader& r, const json& rec, std::string_view where) {
  using W = LessonReward;
  static constexpr std::pair<const char*, std::string W::*> kTexts[] = {{"title", &W::title},
                                                                        {"titleen", &W::titleen},
                                                                        {"item", &W::item},
                                                                        {"itemName", &W::itemName},
                                                                        {"itemNameen", &W::itemNameen}};
  r.requireObject(rec, where);
  W w;
  readTexts(r, rec, where, kTexts, w);
  return w;
}

QuizReward quizReward(const pf::JsonReader& r, const json& rec, std::string_view where) {
  using W = QuizReward;
  static constexpr std::pair<const char*, std::string W::*> kTexts[] = {
      {"item", &W::item},     {"itemName", &W::itemName}, {"itemNameen", &W::itemNameen},
      {"goodJp", &W::goodJp}, {"goodEn", &W::goodEn},     {"okJp", &W::okJp},
      {"okEn", &W::okEn},     {"badJp", &W::badJp},       {"badEn", &W::badEn}};
  // Kept apart from the texts because these members are ints and go through the range check of
  // `requiredAmount`.
  static constexpr std::pair<const char*, int W::*> kAmounts[] = {
      {"money", &W::money}, {"moneyOK", &W::moneyOK}, {"moneyBad", &W::moneyBad}, {"moneyPoor", &W::moneyPoor}};
  r.requireObject(rec, where);
  W w;
  readTexts(r, rec, where, kTexts, w);
  for (const auto& [key, field] : kAmounts) w.*field = requiredAmount(r, rec, key, where);
  return w;
}

// `names` may be absent without a failure at this point, but the first line spoken in `lf` then
// fails in `checkRecords`, as its speaker has no entry.
LessonSection lessonSection(const pf::JsonReader& r, const json& data, std::string_view name) {
  const json* sec = r.object(data, "normalFrames", "");
  if (!sec) pf::JsonReader::fail({}, "\"normalFrames\" is missing");
  const std::string where = "normalFrames";
  LessonSection s;
  s.heroes = readCast(r, *sec, where);
  if (const json* names = r.object(*sec, "names", where))
    for (const auto& [key, value] : names->items()) {
      const std::string at = where + ": names: \"" + key + "\"";
      r.requireObject(value, at);
      // Filled by position, so the order must follow the members of ShownName, English before
      // Japanese; swapped, it would still compile.
      s.names[key] = {requiredString(r, value, "en", at), requiredString(r, value, "jp", at)};
    }
  s.lf = readRecords(*sec, "lf", where);
  const json* rewards = r.object(*sec, "rewards", where);
  // A missing record becomes an empty object: that satisfies an introduction, while a chapter then
  // fails on the first required text, "title".
  s.rewards = rewards ? *rewards : json::object();
  if (isIntroduction(name)) {
    if (!s.rewards.empty()) pf::JsonReader::fail(where, "an introduction's \"rewards\" is empty");
  } else {
    // Called for its checks alone and its result dropped, because the section keeps the record as
    // JSON to pass on to the results screen.
    lessonReward(r, s.rewards, where + ": rewards");
  }
  checkRecords(*s.lf, s.heroes, &s.names, false, hasCurtain(name), "normalFrames: lf");
  return s;
}

// Empty for an introduction, where the section's mere presence is a failure; for any other module
// its absence is one.
std::optional<QuizSection> quizSection(const pf::JsonReader& r, const json& data, std::string_view name) {
  const json* sec = r.object(data, "quizFrames", "");
  if (isIntroduction(name)) {
    if (sec) pf::JsonReader::fail({}, "an introduction has no \"quizFrames\"");
    return std::nullopt;
  }
  if (!sec) pf::JsonReader::fail({}, "\"quizFrames\" is missing");
  const std::string where = "quizFrames";
  QuizSection s;
  s.heroes = readCast(r, *sec, where);
  s.qf = readRecords(*sec, "qf", where);
  const json* rewards = r.object(*sec, "rewards", where);
  if (!rewards) pf::JsonReader::fail(where, "\"rewards\" is missing");
  s.rewards = *rewards;
  quizReward(r, s.rewards, where + ": rewards");
  // The curtain is refused here for every art, even in Kabuki and Bunraku modules, whose lesson
  // sections may use `maku`.
  checkRecords(*s.qf, s.heroes, nullptr, true, false, "quizFrames: qf");
  return s;
}

}  // namespace

bool validModuleName(std::string_view name) {
  // `all_of` is true for an empty range, hence the separate test for an empty name. Slashes, dots
  // and spaces are refused, so a name cannot add a folder or an extension to the path.
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
  });
}

pf::Result<ModulePtr> readModule(const json& data, std::string_view name, std::string_view source) {
  return pf::readJson<ModulePtr>(source, [&] {
    const pf::JsonReader r;
    r.requireObject(data, "the module");
    // Runs before the sections are read, so a misspelt key such as "quizFrame" is reported by its
    // own name and not as a missing "quizFrames".
    for (const auto& [key, value] : data.items())
      if (key != "normalFrames" && key != "quizFrames") pf::JsonReader::fail({}, "unknown section \"" + key + "\"");
    auto m = std::make_shared<ScriptModule>();
    m->name = std::string(name);
    m->normalFrames = lessonSection(r, data, name);
    m->quizFrames = quizSection(r, data, name);
    // The module is filled through a non-const pointer and becomes const here, so those who share
    // it afterwards cannot change it for each other.
    return ModulePtr(std::move(m));
  });
}

pf::Result<ModulePtr> scriptModule(pf::App& app, std::string_view name) {
  auto& cache = app.state<ScriptCache>().modules;
  // Looking up before checking the name is sound because only names that passed the check are ever
  // stored.
  if (auto it = cache.find(std::string(name)); it != cache.end()) return pf::Result<ModulePtr>::success(it->second);
  if (!validModuleName(name))
    return pf::Result<ModulePtr>::failure("\"" + std::string(name) + "\" is not the name of a script module");
  const std::string file = res::scriptFile(name);
  const auto text = app.resources().readText(file);
  if (!text) return pf::Result<ModulePtr>::failure(file + ": missing");
  auto doc = pf::parseJson(*text, file);
  if (!doc) return pf::Result<ModulePtr>::failure(doc.error());
  auto module = readModule(*doc, name, file);
  // Stores the pointer, not a copy of the tables, so this first caller and later ones hold the
  // same module.
  if (module) cache.emplace(std::string(name), *module);
  return module;
}

size_t keptModules(pf::App& app) { return app.state<ScriptCache>().modules.size(); }

// Applies the same reader as the check on load, so a record that passed there with its module is
// read here by the same rules.
pf::Result<LessonReward> readLessonReward(const json& record, std::string_view source) {
  return pf::readJson<LessonReward>(source, [&] { return lessonReward(pf::JsonReader(), record, "rewards"); });
}

pf::Result<QuizReward> readQuizReward(const json& record, std::string_view source) {
  return pf::readJson<QuizReward>(source, [&] { return quizReward(pf::JsonReader(), record, "rewards"); });
}

}  // namespace game::scripts
