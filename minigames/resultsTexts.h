#pragma once
// resultsTexts: the short texts of three results screens, each in English (`en`) and Japanese
// (`jp`). The screens of the mask names, mask assembly and kumadori games hold their texts
// themselves, so their tables are empty.

#include <string>

namespace game::resultsTexts {

struct Text {
  const char* en;
  const char* jp;
  /// The form of `language` ("en" or "jp").
  std::string in(const std::string& language) const { return language == "en" ? en : jp; }
};

/// The verdicts of the tsuke and ningyozukai results.
struct Verdicts {
  Text good, soso, bad;
};
inline constexpr Verdicts kVerdicts{
    {"Excellent!", "大変よくできました"},
    {"You did so-so...", "もう少しです。"},
    {"Try again", "もっと頑張りましょう"},
};
inline constexpr const Verdicts& tsukeResults = kVerdicts;
// Spelt so on purpose: the game's name for the table.
inline constexpr const Verdicts& nigyozukaiResults = kVerdicts;

struct ShamisenTexts {
  Text title, stats;
};
inline constexpr ShamisenTexts shamisenResults{{"Results", "成績"}, {"Correct repeats: ", "正しい回数："}};

struct NoTexts {};
inline constexpr NoTexts masksResults{}, boxesResults{}, kumadoriResults{};

}  // namespace game::resultsTexts
