/*
 * Plays one chapter's lesson on an art's stage. build loads the maps, collects the position
 * markers, places the characters at the start marker and hands them all to the frame engine, which
 * plays the script from there. The order matters: the markers supply the characters' layer, and
 * the cast must be complete before the engine starts. The curtain and back callbacks hold their
 * targets weakly, so a late call does nothing.
 */
#include "lessons/lessonStage.h"

#include "lessons/stageHost.h"
#include "lessons/testFrameEngine.h"
#include "shell/hubSave.h"
#include "shell/main.h"
#include "toolkit/globals.h"
#include "toolkit/resourceFiles.h"
#include "toolkit/screenBuild.h"

namespace game {

const StageRow kNohStage{"nohstage", "noh", "map-nohstage.json", false, "h1", "nohlearn"};
const StageRow kKabukiStage{"kabukistage", "kabuki", "map-kabukistage.json", true, "d1", "kabukilearn"};
const StageRow kBunrakuStage{"bunrakustage", "bunraku", "map-bunrakustage.json", true, "c1", "bunrakulearn"};

namespace {

using nlohmann::json;

constexpr std::string_view kCurtainTag = "trans";
constexpr int kCurtainMs = 4000;
constexpr int kSlideMs = 300;
constexpr float kShownX = 400;

// Goes letter by letter, so "zh" with 2 gives z1, z2, h1, h2.
void rows(std::vector<std::string>& out, const std::string& letters, int n) {
  for (char r : letters)
    for (int i = 1; i <= n; ++i) out.push_back(std::string(1, r) + std::to_string(i));
}

}  // namespace

// The z row has to come first, because build takes the second name, z2, to find the characters'
// layer. The lists hold 44 names for Noh, 37 for Kabuki and 28 for any other art.
std::vector<std::string> stageMarkers(const StageRow& row) {
  std::vector<std::string> out;
  // Wrapped in a string because comparing two char pointers would compare addresses, not text.
  if (std::string(row.art) == "noh") {
    rows(out, "zhabc", 6);
    rows(out, "x", 4);
    rows(out, "d", 5);
    rows(out, "f", 5);
  } else if (std::string(row.art) == "kabuki") {
    rows(out, "zabcd", 7);
    rows(out, "f", 2);
  } else {
    rows(out, "zabc", 7);
  }
  return out;
}

struct LessonStage::State {
  MapGroupPtr stage, ui;
  stageHost::Balloon balloon;
  HeroViews hero;
  std::vector<StageCharacterPtr> cast;  ///< the hero views first
  MapObjectPtr backBTN;
  Publications published;
};

void LessonStage::build(const json& params) {
  pf::App& app = app_;
  globals(app).lecture = row_.art;  // entering the stage, before anything of it is built
  auto st = std::make_shared<State>();
  state_ = st;
  callIfSet(globals(app).stopAnimation);
  const bool firstRun = !hubSave::readIntro(app.store()).introlecture;

  auto maps = stageHost::loadStageMaps(app, view(), row_.map, res::mapFile("stageui"));
  st->stage = maps.stage;
  st->ui = maps.ui;

  // A row without a curtain neither needs "maku" in its map nor publishes the two curtain
  // functions.
  if (row_.curtain) {
    std::weak_ptr<pf::DisplayObject> maku = requireObject(*st->stage, "maku")->displayPtr();
    auto curtain = [&app, maku](double x, double scale) {
      if (auto m = maku.lock()) {
        pf::TweenParams p;
        p.to = {{"x", x}, {"xScale", scale}};
        p.timeMs = kCurtainMs;
        p.tag = std::string(kCurtainTag);
        app.tweens().to(m, std::move(p));
      }
    };
    st->published.put(app, &Globals::makuOpen, [curtain] { curtain(2000, 0.5); });
    st->published.put(app, &Globals::makuClose, [curtain] { curtain(0, 1); });
  }

  st->balloon = stageHost::prepareBalloon(*st->ui);
  stageHost::listenToTaps(app, st->balloon);

  const auto markers = stageHost::collectMarkers(*st->stage, stageMarkers(row_), true);
  const auto layer = markers.at(1)->parent();  // "z2", the second marker collected
  const auto start = requireObject(*st->stage, row_.start)->displayPtr();
  st->hero = stageHost::makeHeroViews(app, layer, *start, FrameRecord::Facing::Right);
  st->cast = {st->hero.front, st->hero.left, st->hero.right};

  const auto script = stageHost::requireScript(app, params.value("frames", ""));
  const auto& section = script->normalFrames;
  // The key "hero" is skipped because the three hero views already stand for it.
  for (const auto& key : section.heroes)
    if (key != "hero") st->cast.push_back(stageHost::makeAt(app, stageHost::folderOf(key), key, layer, *start));

  // The record counter belongs to the app, not to this scene, so a value left by an earlier stage
  // must be cleared before the engine starts.
  testFrameEngine::currentFrame(app) = 0;
  std::optional<int> done;
  // Only a JSON integer counts: 3 is passed on, while "3" or 3.0 leaves the chapter empty.
  if (params.contains("doneNumber") && params["doneNumber"].is_number_integer()) done = params["doneNumber"].get<int>();
  testFrameEngine::goTroughFrames(
      app, stageHost::lessonRun(section, st->cast, st->hero, markers, st->stage, st->balloon, done));
  // The other characters were added to the layer after the hero and would otherwise be drawn over
  // him.
  for (const auto& v : st->hero.all()) v->toFront();

  st->backBTN = requireObject(*st->ui, "back");
  if (firstRun) {
    hideButton(st->backBTN);
  } else {
    std::weak_ptr<State> weak = st;
    auto back = [&app, weak, list = std::string(row_.lessonList)] {
      auto s = weak.lock();
      if (!s) return;
      // The engine and the characters are stopped before the scene changes, so no further record
      // plays during the slide.
      stageHost::leaveStage(app, s->cast);
      callIfSet(globals(app).resumeAnimation);
      gotoScene(app, list, "slideRight", kSlideMs);
    };
    st->backBTN->action = back;
    st->published.put(app, &Globals::back, back);
  }
  stageHost::putOnSavedLook(app, st->hero);
}

void LessonStage::show(pf::ScenePhase phase, const json&) {
  callIfSet(globals(app_).stopAnimation);
  // Both tests are needed: state_ is null before the build, and a build stopped by a missing map
  // leaves a State without a stage.
  if (phase == pf::ScenePhase::Will && state_ && state_->stage) state_->stage->x = kShownX;
}

}  // namespace game
