/*
 * Turns a parsed JSON list into a shared, immutable list of records, giving up on the whole list
 * at the first bad one. readFrames walks the list inside pf::readJson, readRecord checks one
 * object and fills its fields, and choice maps fixed words to enum values. Failures go through
 * pf::JsonReader::fail together with the place of the record.
 */
#include "toolkit/frameRecord.h"

#include <array>
#include <utility>

#include "platform/base/JsonReader.h"

namespace game {

namespace {

using nlohmann::json;

/// No script waits an hour; a longer time is a broken value, not a slow scene.
constexpr int64_t kMaxTimeMs = 3'600'000;

// Looks the word up in `names`, case-sensitively; an absent field gives an empty optional.
// `allowed` grows with each miss, so it is complete when the search fails: "shut" for maku ends
// in: "maku" is "shut", not one of "open", "close".
template <class Enum, size_t N>
std::optional<Enum> choice(const pf::JsonReader& r, const json& rec, std::string_view key,
                           const std::array<std::pair<std::string_view, Enum>, N>& names, const std::string& where) {
  const auto word = r.optionalString(rec, key, where);
  if (!word) return std::nullopt;
  std::string allowed;
  for (const auto& [name, value] : names) {
    if (*word == name) return value;
    allowed += (allowed.empty() ? "\"" : ", \"") + std::string(name) + "\"";
  }
  pf::JsonReader::fail(where, "\"" + std::string(key) + "\" is \"" + *word + "\", not one of " + allowed);
}

// Each field once: the reader below and the check for unknown fields use the same list.
using StringField = std::optional<std::string> FrameRecord::*;
constexpr std::pair<std::string_view, StringField> kStringFields[] = {
    {"hero", &FrameRecord::hero},           {"goTo", &FrameRecord::goTo},
    {"animation", &FrameRecord::animation}, {"skin", &FrameRecord::skin},
    {"item", &FrameRecord::item},           {"slot", &FrameRecord::slot},
    {"playsound", &FrameRecord::playsound}, {"text", &FrameRecord::text},
    {"texten", &FrameRecord::texten},       {"answer", &FrameRecord::answer},
    {"wrong1", &FrameRecord::wrong1},       {"wrong2", &FrameRecord::wrong2},
    {"answeren", &FrameRecord::answeren},   {"wrong1en", &FrameRecord::wrong1en},
    {"wrong2en", &FrameRecord::wrong2en},
};
// Each of these needs its own read in readRecord: a name listed here without one would be accepted
// and then ignored.
constexpr std::string_view kOtherFields[] = {"time", "facing", "flip", "maku", "position"};

bool known(std::string_view key) {
  for (const auto& [name, field] : kStringFields)
    if (key == name) return true;
  for (std::string_view name : kOtherFields)
    if (key == name) return true;
  return false;
}

FrameRecord readRecord(const pf::JsonReader& r, const json& rec, const std::string& where) {
  r.requireObject(rec, where);
  // Names are checked before values, so an unknown field is reported ahead of a wrong type
  // elsewhere in the record.
  for (const auto& [key, value] : rec.items())
    if (!known(key)) pf::JsonReader::fail(where, "unknown field \"" + key + "\"");
  FrameRecord f;
  for (const auto& [name, field] : kStringFields) f.*field = r.optionalString(rec, name, where);
  // The upper limit of 3600000 fits a 32-bit int, so the narrowing cast loses nothing.
  if (auto t = r.optionalInteger(rec, "time", 0, kMaxTimeMs, where)) f.time = static_cast<int>(*t);
  f.flip = r.optionalBoolean(rec, "flip", where);
  using F = FrameRecord;
  f.facing = choice(
      r, rec, "facing",
      std::array{std::pair{std::string_view("f"), F::Facing::Front}, std::pair{std::string_view("l"), F::Facing::Left},
                 std::pair{std::string_view("r"), F::Facing::Right}},
      where);
  f.maku = choice(r, rec, "maku",
                  std::array{std::pair{std::string_view("open"), F::Maku::Open},
                             std::pair{std::string_view("close"), F::Maku::Close}},
                  where);
  f.position = choice(r, rec, "position",
                      std::array{std::pair{std::string_view("left"), F::Position::Left},
                                 std::pair{std::string_view("center"), F::Position::Center},
                                 std::pair{std::string_view("right"), F::Position::Right}},
                      where);
  return f;
}

}  // namespace

pf::Result<Frames> readFrames(const json& list, std::string_view source) {
  return pf::readJson<Frames>(source, [&] {
    const pf::JsonReader r;
    // No record has been reached yet, so the place is left empty.
    if (!list.is_array()) pf::JsonReader::fail({}, "the records are not a list");
    FrameList records;
    records.reserve(list.size());
    // Messages count from 1: index 2 is reported as "record 3". An empty list is no failure and
    // gives an empty script.
    for (size_t i = 0; i < list.size(); ++i)
      records.push_back(readRecord(r, list[i], "record " + std::to_string(i + 1)));
    return makeFrames(std::move(records));
  });
}

// Taking the list by value lets readFrames move its records in without copying their strings.
Frames makeFrames(FrameList records) { return std::make_shared<const FrameList>(std::move(records)); }

}  // namespace game
