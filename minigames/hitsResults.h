#pragma once
// The results screens of the two beat games, `tsukeResults` and `ningyozukaiResults`: one
// design that judges the hits and misses a game passed, shows the verdict and pays its reward.
//
// "map-game<n>-res.json": text objects `name` (the game's name, English in `texten`), `title`
// (the verdict, from resultsTexts), `text` (the counts) and `money` (the reward), and the
// button that leads back to the games menu (minigameFlow.h's leaveTo: a Bunraku game's also
// starts the hub's idle loop again). Everything happens when the screen is built: the labels
// in `language` and the payment (payReward), once per screen. It publishes no `back`.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "minigames/resultsTexts.h"
#include "platform/app/App.h"
#include "toolkit/tessaloom.h"

namespace game {

namespace minigames {

enum class Verdict { good, soso, bad };
struct Judgement {
  Verdict verdict;
  int reward;
  bool operator==(const Judgement&) const = default;
};

/// The tsuke game: more hits than wrong taps and at most 3 wrong taps is `good` (150); more
/// hits and 4 or more wrong taps `soso` (10); else `bad` (0).
Judgement judgeTsuke(int corr, int wrong);
/// The ningyozukai game: more hits than misses and no miss is `good` (100); more hits and a
/// miss or more `soso` (10); else `bad` (0).
Judgement judgeNingyozukai(int rights, int wrongs);

/// The counts as the results screens show them: "Hits: 3\n Misses: 1" ("当たった数: 3\n 外れた数: 1").
std::string countsText(int hits, int misses, const std::string& language);

/// A results map in `view`, decorated; its `button` leads to `menu` (leaveTo).
MapGroupPtr loadResults(pf::App& app, const pf::GroupPtr& view, const std::string& mapFile, const char* button,
                        const std::string& menu, bool resumesIdle);

}  // namespace minigames

/// What differs between the two results screens.
struct HitsResultsRow {
  const char* id;
  const char* mapFile;
  const char* button;
  const char* menu;
  bool resumesIdle;
  const char* hits;    ///< The scene parameter of the hits.
  const char* misses;  ///< The scene parameter of the misses.
  minigames::Judgement (*judge)(int hits, int misses);
  const resultsTexts::Verdicts* texts;  ///< The verdicts' texts.
};

inline constexpr HitsResultsRow kTsukeResults{
    "tsukeResults",        "map-game5-res.json",       "ok", "kabukigame", false, "corr", "wrong",
    minigames::judgeTsuke, &resultsTexts::tsukeResults};
inline constexpr HitsResultsRow kNingyozukaiResults{"ningyozukaiResults",
                                                    "map-game6-res.json",
                                                    "start",
                                                    "bunrakugame",
                                                    true,
                                                    "rights",
                                                    "wrongs",
                                                    minigames::judgeNingyozukai,
                                                    &resultsTexts::nigyozukaiResults};

class HitsResults {
 public:
  HitsResults(pf::App& app, const HitsResultsRow& row) : app_(app), row_(row) {}
  void create(const pf::GroupPtr& view, const nlohmann::json& params);
  void show(std::string_view) {}
  void hide(std::string_view) {}
  void destroy() {}

 private:
  pf::App& app_;
  HitsResultsRow row_;
};

class tsukeResults : public HitsResults {
 public:
  explicit tsukeResults(pf::App& app) : HitsResults(app, kTsukeResults) {}
};
class ningyozukaiResults : public HitsResults {
 public:
  explicit ningyozukaiResults(pf::App& app) : HitsResults(app, kNingyozukaiResults) {}
};

}  // namespace game
