#pragma once
// The default unlock table, saved as "rewards.json" when the hub is built and the file is
// missing: six groups, each an object from item key to true (for sale) or false (locked).
// The tatami pieces are in no group, so they are never locked.

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

namespace game::rewards {

/// The groups in their order; each but `hairStyles` belongs to a strip.
inline constexpr std::array<std::string_view, 6> kGroups{"upperItems", "hairStyles", "heya1",
                                                         "nohRoom",    "kabukiRoom", "bunrakuRoom"};

/// The default table.
nlohmann::json defaults();

}  // namespace game::rewards
