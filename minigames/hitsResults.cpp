/*
 * Turns two counts into a verdict and a reward and shows them on a results map.
 * HitsResults::create reads the counts from the scene parameters named in its row, passes them to
 * the row's judge function, then fills the labels and pays. loadResults also serves results
 * screens that judge differently.
 */
#include "minigames/hitsResults.h"

#include "minigames/minigameFlow.h"
#include "shell/main.h"
#include "toolkit/globals.h"

namespace game {

namespace minigames {

// A tie is bad, 0 to 0 included. Otherwise 5 to 3 earns 150, while 20 to 4 earns 10: only the
// number of wrong taps separates the upper two verdicts.
Judgement judgeTsuke(int corr, int wrong) {
  if (wrong >= corr) return {Verdict::bad, 0};
  return wrong <= 3 ? Judgement{Verdict::good, 150} : Judgement{Verdict::soso, 10};
}

Judgement judgeNingyozukai(int rights, int wrongs) {
  if (wrongs >= rights) return {Verdict::bad, 0};
  return wrongs == 0 ? Judgement{Verdict::good, 100} : Judgement{Verdict::soso, 10};
}

std::string countsText(int hits, int misses, const std::string& language) {
  // Every language other than "en" gets the Japanese text.
  const bool en = language == "en";
  return std::string(en ? "Hits: " : "当たった数: ") + std::to_string(hits) + "\n" +
         (en ? " Misses: " : " 外れた数: ") + std::to_string(misses);
}

MapGroupPtr loadResults(pf::App& app, const pf::GroupPtr& view, const std::string& mapFile, const char* button,
                        const std::string& menu, bool resumesIdle) {
  auto map = loadMenuMap(app, mapFile);
  view->insert(map);
  requireObject(*map, button)->action = [&app, menu, resumesIdle] { leaveTo(app, menu, resumesIdle); };
  return map;
}

}  // namespace minigames

namespace {

const resultsTexts::Text& verdictText(const resultsTexts::Verdicts& texts, minigames::Verdict v) {
  switch (v) {
    case minigames::Verdict::good:
      return texts.good;
    case minigames::Verdict::soso:
      return texts.soso;
    case minigames::Verdict::bad:
      // Leaves the switch for the final return, so the function returns a text for any value.
      break;
  }
  return texts.bad;
}

}  // namespace

void HitsResults::create(const pf::GroupPtr& view, const nlohmann::json& params) {
  auto map = minigames::loadResults(app_, view, row_.mapFile, row_.button, row_.menu, row_.resumesIdle);
  const int hits = minigames::countParam(params, row_.hits), misses = minigames::countParam(params, row_.misses);
  const minigames::Judgement judged = row_.judge(hits, misses);
  const std::string& language = globals(app_).language;
  // In other languages the name stays as the map shows it.
  if (language == "en") minigames::showLanguage(requireObject(*map, "name"), language, "texten");
  minigames::setLabel(*map, "title", verdictText(*row_.texts, judged.verdict).in(language));
  minigames::setLabel(*map, "text", minigames::countsText(hits, misses, language));
  minigames::setLabel(*map, "money", std::to_string(judged.reward));
  minigames::payReward(app_, judged.reward);
}

}  // namespace game
