/*
 * Grants what a finished show earned and shows it with two figures that react to it. quizTier
 * turns the count of wrong answers into a pass flag, an amount, a message and animations;
 * showChanges turns the outcome into one group of file changes. build queues that group, then runs
 * the hooks and fills in the screen. The OK button and the back key share one leave action, which
 * a flag in the State lets run only once.
 */
#include "lessons/quizResult.h"

#include <algorithm>
#include <optional>
#include <string>

#include "lessons/ticks.h"
#include "shell/hubSave.h"
#include "shell/main.h"
#include "shell/saveAlerts.h"
#include "toolkit/SkelvoHelper.h"
#include "toolkit/resourceFiles.h"
#include "toolkit/screenBuild.h"

namespace game {

const QuizResultRow kNohQuizResult{
    "quizResult",
    "nohRoom",
    "rmn-item-",
    {{"karaori", "karaori"}, {"sugatami", "sugatami"}, {"kendai", "kendai"}, {"tansu", "tansu"}, {"tana", "tana"}},
    "nohTicksShow.json",
    &Globals::setNohShowTicksRealFN,
    "yorimo",
    "nohshow"};
// The key is the name saved in "rewards.json" and the word only names the picture: passing with
// "costume" unlocks "costume" and shows rmk-item-shibaraku.
const QuizResultRow kKabukiQuizResult{
    "quizResultKabuki",
    "kabukiRoom",
    "rmk-item-",
    {{"costume", "shibaraku"}, {"mirror", "kesho"}, {"wig", "wig"}, {"byobu", "kocho"}, {"fan", "fan"}},
    "kabukiTicksShow.json",
    &Globals::setKabukiShowTicksRealFN,
    "sakoni",
    "kabukishow"};
// "kendai" and "tana" are also Noh items. The room group keeps the unlocks apart and the prefix
// keeps the pictures apart, so both must differ from the Noh row's.
const QuizResultRow kBunrakuQuizResult{
    "quizResultBunraku",
    "bunrakuRoom",
    "rmb-item-",
    {{"kendai", "kendai"}, {"puppet1", "kuwari"}, {"puppet2", "reganzo"}, {"tana", "tana"}, {"shamisen", "shamisen"}},
    "bunrakuTicksShow.json",
    &Globals::setBunrakuShowTicksRealFN,
    "ririmo",
    "bunrakushow"};

QuizTier quizTier(const scripts::QuizReward& r, int wrong, bool english) {
  // The clamp lets the default branch stand for three or more: 5 becomes 3 and fails, while -1
  // becomes 0 and earns the best tier.
  switch (std::clamp(wrong, 0, 3)) {
    case 0:
      return {true, r.money, english ? r.goodEn : r.goodJp, "jump", nullptr};
    case 1:
      return {true, r.moneyOK, english ? r.okEn : r.okJp, nullptr, nullptr};
    case 2:
      return {true, r.moneyBad, english ? r.badEn : r.badJp, "hungryidle", "angry"};
    default:
      return {false, r.moneyPoor, english ? r.badEn : r.badJp, "hungryidle", "angry"};
  }
}

namespace {

using nlohmann::json;

constexpr int kSlideMs = 300;

// The figure goes into the scene's view after the map was inserted there, which puts it above the
// map.
std::shared_ptr<SkelvoHelper> figureAt(pf::App& app, const pf::GroupPtr& view, const char* folder, const char* name,
                                       const pf::DisplayObject& spot) {
  auto options = SkelvoHelper::folder(res::skelvo(folder));
  options.name = name;
  options.displayGroup = view;
  auto figure = SkelvoHelper::create(app, std::move(options));
  figure->x = spot.x;
  figure->y = spot.y;
  return figure;
}

void putOnLook(pf::Store& store, SkelvoHelper& hero) {
  const auto look = hubSave::readLook(store);
  // Without a saved look the hero keeps the look he was created with; a look without a hair
  // changes the skin alone.
  if (!look) return;
  hero.changeSkin(look->skin);
  if (look->hair) hero.changeItem({"hair", "hair" + std::to_string(*look->hair)});
}

// What a show's result changes, saved together so that a stop never leaves half of it: on a
// pass the chapter's tick and, when it is an item of the art's room, its unlock; a point of
// energy when there is one; and the tier's amount.
std::vector<hubSave::FileChange> showChanges(pf::Store& store, const QuizResultRow& row, int chapter,
                                             const std::optional<std::string>& passedItem, int64_t amount) {
  std::vector<hubSave::FileChange> changes;
  auto change = [&](std::string file, json after) {
    changes.push_back(hubSave::changeFromStore(store, std::move(file), std::move(after)));
  };
  if (passedItem) {
    if (auto t = ticks::ticked(store, row.ticksFile, chapter)) change(row.ticksFile, std::move(*t));
    // An item that is not in this art's table still earns the tick, but is not written to
    // "rewards.json". For example, "wig" as a Noh reward would tick the chapter and unlock
    // nothing.
    if (row.pictures.contains(*passedItem)) {
      json rewards = hubSave::readRewards(store);
      rewards[row.roomGroup][*passedItem] = true;
      change("rewards.json", std::move(rewards));
    }
  }
  if (const int energy = hubSave::readEnergy(store); energy > 0)
    change("energy.json", hubSave::energyContent(energy - 1));
  // Paid on a fail as well, where the amount is the tier's moneyPoor.
  change("monney.json", hubSave::paymentContent(store, amount));
  return changes;
}

// A null name comes from a tier without a reaction and leaves the figure's current animation
// running.
void animate(SkelvoHelper& figure, const char* animation) {
  if (animation) figure.changeAnimation({.newAnimation = animation});
}

}  // namespace

struct QuizResult::State {
  MapGroupPtr map;
  MapObjectPtr ok;
  std::shared_ptr<SkelvoHelper> hero, ghost;
  bool left = false;
  Publications published;
};

std::pair<std::shared_ptr<SkelvoHelper>, std::shared_ptr<SkelvoHelper>> QuizResult::figures() const {
  if (!state_) return {};
  return {state_->hero, state_->ghost};
}

void QuizResult::build(const json& params) {
  pf::App& app = app_;
  auto st = std::make_shared<State>();
  state_ = st;
  st->map = loadMenuMap(app, res::mapFile("res-quiz"));
  view()->insert(st->map);
  // All objects are fetched before anything is granted, so a map that lacks one stops the build
  // with the save untouched.
  auto body = requireObject(*st->map, "body");
  auto money = requireObject(*st->map, "money");
  auto info = requireObject(*st->map, "iteminfo");
  auto name = requireObject(*st->map, "itemname");
  auto place = requireObject(*st->map, "itemreg");
  auto heroSpot = requireObject(*st->map, "ponpos");
  auto ghostSpot = requireObject(*st->map, "ghostpos");
  st->ok = requireObject(*st->map, "ok");
  // Both labels start hidden and are shown only on a pass, so a failed show names no item.
  info->myText->alpha = 0;
  name->myText->alpha = 0;

  const bool english = globals(app).language == "en";
  const int done = params.value("doneNumber", 0);
  auto reward = scripts::readQuizReward(params.value("results", json::object()), id());
  if (!reward) app.log("ERROR: " + reward.error() + " (nothing granted)");
  // With an unreadable reward and no wrong count this tier still says passed, so each later use of
  // it also tests reward. The tier owns its message as a string, so it outlives the temporary
  // reward used here.
  const QuizTier tier = quizTier(reward ? *reward : scripts::QuizReward{}, globals(app).wrong.value_or(0), english);
  pf::Store& store = app.store();

  if (reward && tier.passed) {
    info->myText->setText(info->display().stringProperty(english ? "texten" : "text"));
    name->myText->setText(english ? reward->itemNameen : reward->itemName);
    info->myText->alpha = name->myText->alpha = 1;
    const auto word = row_.pictures.find(reward->item);
    if (word != row_.pictures.end()) {
      auto& at = place->display();
      auto picture = app.newImage(at.parent(), res::gfxPng(row_.picturePrefix + word->second));
      picture->x = at.x;
      picture->y = at.y;
    }
  }
  if (reward) {
    // An empty value tells showChanges that the show was failed, which leaves the energy and the
    // amount as the only changes.
    const std::optional<std::string> passed = tier.passed ? std::optional(reward->item) : std::nullopt;
    saveAlerts::queueTogether(app, showChanges(store, row_, done, passed, tier.amount));
  }
  // Kept apart from the first pass block because the hook refreshes the list's ticks and has to
  // follow the queued save.
  if (reward && tier.passed) {
    callIfSet(globals(app).*row_.hook);
    // The same test as in showChanges, so loadRewards runs just when the group held an unlock.
    if (row_.pictures.contains(reward->item)) {
      callIfSet(globals(app).loadRewards);
    } else {
      app.log("ERROR: " + id() + ": " + reward->item + " is no item of " + row_.roomGroup + " (nothing unlocked)");
    }
  }

  st->hero = figureAt(app, view(), "char-f", "hero", heroSpot->display());
  putOnLook(store, *st->hero);
  st->ghost = figureAt(app, view(), "ghosts", "ghost", ghostSpot->display());
  st->ghost->changeSkin(row_.ghostSkin);

  std::weak_ptr<State> weak = st;
  auto leave = [&app, weak, list = std::string(row_.showList)] {
    auto s = weak.lock();
    // A second tap or the back key during the 300 ms slide finds left set and returns, so the
    // figures are removed and the scene is changed once.
    if (!s || s->left) return;
    s->left = true;
    for (const auto& figure : {s->hero, s->ghost}) {
      figure->stopAnimation();
      figure->remove();
    }
    callIfSet(globals(app).resumeAnimation);
    gotoScene(app, list, "slideRight", kSlideMs);
  };
  st->ok->action = leave;
  st->published.put(app, &Globals::back, leave);

  callIfSet(globals(app).updateEnegry);

  // Without a reward the map's own texts stay and the figures are given no reaction.
  if (reward) {
    body->myText->setText(tier.message);
    money->myText->setText(std::to_string(tier.amount));
    animate(*st->hero, tier.heroAnimation);
    animate(*st->ghost, tier.ghostAnimation);
  }
  callIfSet(globals(app).updateMoney);
}

}  // namespace game
