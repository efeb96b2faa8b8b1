/*
 * Builds the about screen from its map and wires its three buttons. create loads the map, collects
 * the labels and sets the actions; show works on those labels, so create has to run first. show
 * stops the hub's idle loop, and the back action resumes it before leaving.
 */
#include "shell/about.h"

#include <string>

#include <nlohmann/json.hpp>

#include "shell/main.h"
#include "toolkit/globals.h"
#include "toolkit/resourceFiles.h"

namespace game {

namespace {

using nlohmann::json;

const std::string kAboutFile = res::mapFile("about");
constexpr int kSlideMs = 300;
constexpr int kReturnMs = 300;
constexpr int kSections = 7;

struct Replay {
  const char* button;
  const char* script;
};
constexpr Replay kReplays[] = {{"howto", "dataintro2"}, {"intro", "dataintro"}};

// The labels that follow the language, in the order the map lists them.
std::vector<MapObjectPtr> findLabels(const MapGroup& map) {
  // The two replay buttons, then desc1 to desc7 and ttl1 to ttl7: 2 + 2 * 7 = 16 labels.
  std::vector<MapObjectPtr> labels;
  for (const Replay& r : kReplays) labels.push_back(requireObject(map, r.button));
  for (const char* prefix : {"desc", "ttl"})
    for (int i = 1; i <= kSections; ++i) labels.push_back(requireObject(map, prefix + std::to_string(i)));
  return labels;
}

void wireButtons(pf::App& app, const MapGroup& map) {
  requireObject(map, "back")->action = [&app] {
    callIfSet(globals(app).resumeAnimation);
    gotoScene(app, "mainmenu", "slideUp", kSlideMs);
  };
  for (const Replay& r : kReplays) {
    requireObject(map, r.button)->action = [&app, script = std::string(r.script)] {
      // Set before the change of scene, so the value is in place whenever roomIntro is built.
      globals(app).lecture = "aboutintro";
      gotoScene(app, "roomIntro", "", 0, json{{"frames", script}});
    };
  }
}

}  // namespace

void about::create(const pf::GroupPtr& view) {
  map_ = loadMenuMap(app_, kAboutFile);
  view->insert(map_);
  labels_ = findLabels(*map_);
  wireButtons(app_, *map_);
  // With this local reference the callback captures the App alone; using app_ inside it would
  // capture the screen object.
  pf::App& app = app_;
  backToMe_ = publish(app_, &Globals::backToMe, [&app] {
    callIfSet(globals(app).resumeAnimation);
    gotoScene(app, "about", "fade", kReturnMs);
  });
}

void about::show(std::string_view phase) {
  if (phase != "will") return;
  if (globals(app_).language == "en")
    for (const auto& label : labels_) showLabelFrom(label, "texten");
  // Shown again after a replay, whose end restarted the idle loop: it stands still here.
  callIfSet(globals(app_).stopAnimation);
}

}  // namespace game
