#pragma once
// The ticks files: which chapters of an art have their lesson done ("nohTicks.json",
// "kabukiTicks.json", "bunrakuTicks.json") or their show passed ("nohTicksShow.json", ...).
// Each is a JSON array of five booleans; element i (from 1) belongs to chapter i. Only the
// boolean true lights a tick; a file that is missing, broken or of another form reads as five
// false values. Nothing ever sets an element back to false.

#include <array>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/store/Store.h"

namespace game::ticks {

inline constexpr int kChapters = 5;
using Ticks = std::array<bool, kChapters>;

/// The ticks of a file; five false values when it is missing or unreadable.
Ticks read(pf::Store& store, const std::string& file);
/// The same, and a missing file is saved with the default first (an existing one is kept).
Ticks readOrCreate(pf::Store& store, const std::string& file);
/// The file's content with chapter `chapter` (1 to 5) set true, to be saved whole (with the
/// other files of the same result); another number changes nothing: no content.
std::optional<nlohmann::json> ticked(pf::Store& store, const std::string& file, int chapter);

}  // namespace game::ticks
