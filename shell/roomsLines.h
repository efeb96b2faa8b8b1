#pragma once
// The hero's shop line, in both languages.

#include <string>

namespace game::roomsLines {

struct Lines {
  std::string reallyBuy;
};

inline const Lines linesEn{"Should I buy that?"};
inline const Lines linesJp{"これを買おうかな？"};

/// The lines of a language: English for "en", else Japanese.
inline const Lines& lines(const std::string& language) { return language == "en" ? linesEn : linesJp; }

}  // namespace game::roomsLines
