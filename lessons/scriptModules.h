#pragma once
// The script modules: the content of every lesson, show and introduction, one JSON file per
// module in the resource folder ("scripts/data-noh1.json", see lessons/scripts/README.md),
// found by the module's name, read once per run and shared from then on: a later request for
// the same name yields the same tables.
//
// A module is read into typed sections and checked on load against the rules the scenes rely
// on without a test, so a broken script is a clear failure naming the file and the record
// ("scripts/data-noh1.json: lf record 12: a line carries no \"time\"") instead of a stage that
// stops half-way:
//   - every record's `hero` is "hero" or a key of its section's `heroes`;
//   - every speaker of a line in a lesson section has an entry in `names`;
//   - every record with `hero` and without `text` carries `time`; lines carry no `time`,
//     `goTo` or `position`, and both `text` and `texten`;
//   - a record without `hero` and `text` (a camera move or a pause) carries `time`;
//   - `maku` stands only in the lesson sections of Kabuki and Bunraku chapters;
//   - in a show every line is a question with all nine fields and `hero` "hero", and the last
//     six records, the closing records, hold no question;
//   - the reward records have their fields; the introductions' are empty.
// That every `goTo` names a marker of the stage that plays it is checked by the content test
// over the built resources (tests/lessons), which knows the maps.

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/app/App.h"
#include "platform/base/Result.h"
#include "toolkit/frameRecord.h"

namespace game::scripts {

/// A speaker's shown name.
struct ShownName {
  std::string en, jp;
  bool operator==(const ShownName&) const = default;
};

/// The reward record of a lesson, read by the lesson results screen.
struct LessonReward {
  std::string title, titleen;  ///< the chapter's title, Japanese and English
  std::string item;            ///< the key unlocked in `upperItems`: a food, a costume or "hair7".."hair12"
  std::string itemName, itemNameen;
};

/// The reward record of a show, read by the quiz results screen.
struct QuizReward {
  std::string item;  ///< the key unlocked in the art's room group
  std::string itemName, itemNameen;
  int money = 0, moneyOK = 0, moneyBad = 0, moneyPoor = 0;  ///< paid for 0, 1, 2, 3 wrong answers
  std::string goodJp, goodEn, okJp, okEn, badJp, badEn;
};

/// `normalFrames`: the lesson (the introductions: their whole script).
struct LessonSection {
  std::vector<std::string> heroes;  ///< the cast, "hero" first
  std::map<std::string, ShownName> names;
  Frames lf;
  nlohmann::json rewards;  ///< the reward record as it stands, passed on as the scene parameter `results`
};

/// `quizFrames`: the show.
struct QuizSection {
  std::vector<std::string> heroes;
  Frames qf;
  nlohmann::json rewards;
};

struct ScriptModule {
  std::string name;  ///< "data-noh1", "dataintro", ...
  LessonSection normalFrames;
  std::optional<QuizSection> quizFrames;  ///< chapters only
};
using ModulePtr = std::shared_ptr<const ScriptModule>;

/// The closing records: the last records of every show, played after a third wrong answer.
inline constexpr size_t kClosingRecords = 6;

/// Whether `name` can be a module's name: letters, digits and "-" only (it becomes a path).
bool validModuleName(std::string_view name);

/// Reads a module from its decoded file; `source` names it in failures.
pf::Result<ModulePtr> readModule(const nlohmann::json& data, std::string_view name, std::string_view source);

/// The module of that name, read from the resource folder on its first request and kept for
/// the run. A name that is no module, a file that is missing or broken, is a failure naming
/// the file (failures are not kept: the next request reads again).
pf::Result<ModulePtr> scriptModule(pf::App& app, std::string_view name);
/// How many modules are kept: one per module file at most, read as a player first reaches it
/// (for memory checks).
size_t keptModules(pf::App& app);

/// Reads a lesson reward record (the scene parameter `results` of a lesson results screen).
pf::Result<LessonReward> readLessonReward(const nlohmann::json& record, std::string_view source);
/// Reads a show's reward record.
pf::Result<QuizReward> readQuizReward(const nlohmann::json& record, std::string_view source);

}  // namespace game::scripts
