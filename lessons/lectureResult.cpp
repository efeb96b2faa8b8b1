/*
 * Pays out a finished lesson and shows what it earned, the arts differing only in a table row.
 * lessonChanges works out the new content of the save files, and build queues them as one group
 * before it runs the refresh hooks and draws the reward. The OK button then leads to the second
 * introduction or to the art's lesson list, decided by the saved intro record at the moment of the
 * tap. The scene owns the State and the button's action holds it weakly, so a tap that comes after
 * the scene is gone does nothing.
 */
#include "lessons/lectureResult.h"

#include <algorithm>

#include "lessons/scriptModules.h"
#include "lessons/ticks.h"
#include "shell/hubSave.h"
#include "shell/main.h"
#include "shell/saveAlerts.h"
#include "toolkit/resourceFiles.h"
#include "toolkit/screenBuild.h"

namespace game {

// The scenes and their factories keep a reference to this row, so it has to live as long as the
// program.
const ResultRow kNohResult{"lectureResult",
                           "nohTicks.json",
                           &Globals::setNohTicksRealFN,
                           "nohlearn",
                           {{"dengaku", "dengaku"},
                            {"montsuki", "montsuki"},
                            {"karaori", "karaori"},
                            {"hair8", "kamigacha"},
                            {"hair12", "kamigacha"}}};
// Keys and picture words must not be mixed up here: the item "sushi" shows rm-item-sukeroku, while
// the item "sukeroku" shows rm-item-sukerokuc.
const ResultRow kKabukiResult{"kabukilectureResult",
                              "kabukiTicks.json",
                              &Globals::setKabukuTicksRealFN,
                              "kabukilearn",
                              {{"sushi", "sukeroku"},
                               {"renjishi", "renjishi"},
                               {"sukeroku", "sukerokuc"},
                               {"hair10", "kamigacha"},
                               {"hair9", "kamigacha"}}};
// The three rows share out hairs 7 to 12, two to each art: 8 and 12, 10 and 9, 11 and 7. A hair
// added outside that range would also need new bounds in hairNumber, or it would be unlocked
// without joining the hair list.
const ResultRow kBunrakuResult{"bunrakulectureResult",
                               "bunrakuTicks.json",
                               &Globals::setBunrakuTicksRealFN,
                               "bunrakulearn",
                               {{"takoyaki", "takoyaki"},
                                {"kurogo", "kurogo"},
                                {"kamishimo", "kamishimo"},
                                {"hair11", "kamigacha"},
                                {"hair7", "kamigacha"}}};

namespace {

using nlohmann::json;

constexpr int kLessonPay = 200;
constexpr int kSlideMs = 300;

// "hair7".."hair12": the hair number; anything else: nothing.
std::optional<int> hairNumber(const std::string& item) {
  // The length limit leaves at most two characters after "hair", so the number conversion below
  // cannot overflow.
  if (!item.starts_with("hair") || item.size() > 6) return std::nullopt;
  const std::string digits = item.substr(4);
  // The empty test is needed because all_of is true for an empty string, and stoi would then throw
  // on a plain "hair".
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const int n = std::stoi(digits);
  return n >= 7 && n <= 12 ? std::optional<int>(n) : std::nullopt;
}

// What a finished lesson changes, saved together so that a stop never leaves half of it: 200
// more money, the chapter's tick, a hair new to the draw, the item unlocked and, when there is
// one, a point of energy.
std::vector<hubSave::FileChange> lessonChanges(pf::Store& store, const std::string& ticksFile, int chapter,
                                               const std::string& item) {
  // Each content is built from the store, not from an earlier entry of this group, so a file may
  // appear here only once.
  std::vector<hubSave::FileChange> changes;
  auto change = [&](std::string file, json after) {
    changes.push_back(hubSave::changeFromStore(store, std::move(file), std::move(after)));
  };
  change("monney.json", hubSave::paymentContent(store, kLessonPay));
  if (auto t = ticks::ticked(store, ticksFile, chapter)) change(ticksFile, std::move(*t));
  if (auto n = hairNumber(item)) {
    auto list = hubSave::readHairList(store);
    // Repeating a lesson must not list the same hair twice; a number already there leaves
    // "hairInd.json" out of the group.
    if (std::find(list.begin(), list.end(), *n) == list.end()) {
      list.push_back(*n);
      change("hairInd.json", json(list));
    }
  }
  json rewards = hubSave::readRewards(store);
  // Indexing creates "upperItems" or the item when missing, and setting true again on a repeated
  // lesson changes nothing.
  rewards["upperItems"][item] = true;
  change("rewards.json", std::move(rewards));
  if (const int energy = hubSave::readEnergy(store); energy > 0)
    change("energy.json", hubSave::energyContent(energy - 1));
  return changes;
}

}  // namespace

// Owned through the scene's state_. Since it holds the OK button, an action that held it strongly
// would form a cycle and keep both alive.
struct LectureResult::State {
  MapGroupPtr map;
  MapObjectPtr ok;
  Publications published;
};

void LectureResult::build(const json& params) {
  pf::App& app = app_;
  auto st = std::make_shared<State>();
  state_ = st;
  st->map = loadMenuMap(app, res::mapFile("res-les"));
  view()->insert(st->map);
  // Every map object is fetched before the payment, so a map that lacks one stops the build with
  // nothing saved.
  auto title = requireObject(*st->map, "title");
  auto info = requireObject(*st->map, "iteminfo");
  auto name = requireObject(*st->map, "itemname");
  auto place = requireObject(*st->map, "itemreg");
  st->ok = requireObject(*st->map, "ok");
  const bool english = globals(app).language == "en";
  const int done = params.value("doneNumber", 0);

  auto reward = scripts::readLessonReward(params.value("results", json::object()), id());
  pf::Store& store = app.store();
  if (!reward) {
    app.log("ERROR: " + reward.error() + " (nothing paid)");
  } else {
    title->myText->setText(english ? reward->titleen : reward->title);
    // Queued before the hook on the next line, which refreshes the list whose tick may be in this
    // group.
    saveAlerts::queueTogether(app, lessonChanges(store, row_.ticksFile, done, reward->item));
    callIfSet(globals(app).*row_.hook);
    if (english) info->myText->setText(info->display().stringProperty("texten"));
    name->myText->setText(english ? reward->itemNameen : reward->itemName);
    // An item without a table entry has already been paid and unlocked above; only its picture is
    // left out.
    if (auto word = row_.pictures.find(reward->item); word != row_.pictures.end()) {
      auto& at = place->display();
      // The picture joins the marker's own parent, so the marker's x and y can be used unchanged.
      auto picture = app.newImage(at.parent(), res::gfxPng("rm-item-" + word->second));
      picture->x = at.x;
      picture->y = at.y;
    } else {
      app.log("ERROR: " + id() + ": no picture for the reward " + reward->item);
    }
    callIfSet(globals(app).loadRewards);
  }

  std::weak_ptr<State> weak = st;
  st->ok->action = [&app, weak, list = std::string(row_.lessonList)] {
    auto s = weak.lock();
    if (!s) return;
    auto intro = hubSave::readIntro(app.store());
    if (!intro.introlecture) {
      // Called at the end of the second introduction, while this screen waits hidden.
      s->published.put(app, &Globals::unlockEverythingFN, [&app, intro] {
        // The captured record is const, so a copy takes the new flag and the other intro values
        // stay as they were read at the tap.
        auto finished = intro;
        finished.introlecture = true;
        hubSave::saveIntro(app.store(), finished);
        callIfSet(globals(app).resumeAnimation);
        gotoScene(app, "mainmenu", "slideRight", kSlideMs);
      });
      globals(app).secondIntro = true;
      globals(app).lecture = "intro2";
      gotoScene(app, "roomIntro", "fade", kSlideMs, json{{"frames", "dataintro2"}});
      return;
    }
    callIfSet(globals(app).resumeAnimation);
    gotoScene(app, list, "slideRight", kSlideMs);
  };

  callIfSet(globals(app).updateEnegry);
  callIfSet(globals(app).updateMoney);
}

void LectureResult::show(pf::ScenePhase phase, const json&) {
  if (phase == pf::ScenePhase::Did) removeHiddenScenes(app_);
}

}  // namespace game
