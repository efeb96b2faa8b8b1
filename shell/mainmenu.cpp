/*
 * Builds the home screen from two complete layouts, one per language, stacked in the same view and
 * switched by alpha alone, so a change of language loads nothing. Both layouts get the same scene
 * links and differ only in the language their "lang" button sets. The shared Layouts object and
 * `language` on globals change together in that button's action.
 */
#include "shell/mainmenu.h"

#include <string>

#include "shell/artsmenu.h"
#include "shell/main.h"
#include "toolkit/globals.h"
#include "toolkit/resourceFiles.h"

namespace game {

namespace {

const std::string kJpFile = res::mapFile("menu-main-jp");
const std::string kEnFile = res::mapFile("menu-main-en");
const std::string kArtsFile = res::mapFile("menu-arts");
const std::string kAboutFile = res::mapFile("about");
constexpr int kSlideMs = 300;

// Shows the layout of `language` and hides the other.
void applyLanguage(mainmenu::Layouts& l, const std::string& language) {
  // Any value other than "jp" shows the English layout, so exactly one of the two is opaque.
  const bool jp = language == "jp";
  l.jp->alpha = jp ? 1 : 0;
  l.en->alpha = jp ? 0 : 1;
}

// `weak` keeps the actions, which the layouts' own buttons hold, from owning Layouts in a cycle
// that would never be freed.
void wire(pf::App& app, const MapGroup& layout, const char* switchTo, std::weak_ptr<mainmenu::Layouts> weak) {
  struct Link {
    const char* button;
    const char* scene;
    const char* effect;
  };
  for (const Link& l : {Link{"room", "mainRoom", "slideLeft"}, Link{"arts", "artsmenu", "slideLeft"},
                        Link{"about", "about", "slideDown"}, Link{"map", "mainmap", "slideDown"}}) {
    requireObject(layout, l.button)->action = [&app, scene = std::string(l.scene), effect = std::string(l.effect)] {
      gotoScene(app, scene, effect, kSlideMs);
    };
  }
  requireObject(layout, "lang")->action = [&app, weak, language = std::string(switchTo)] {
    auto layouts = weak.lock();
    if (!layouts) return;
    applyLanguage(*layouts, language);
    Globals& g = globals(app);
    // Set before the callback runs, so that the strips are relabelled in the new language.
    g.language = language;
    callIfSet(g.changeLowerItems);
  };
}

}  // namespace

void mainmenu::create(const pf::GroupPtr& view) {
  layouts_ = std::make_shared<Layouts>();
  layouts_->jp = loadMenuMap(app_, kJpFile);
  layouts_->en = loadMenuMap(app_, kEnFile);
  view->insert(layouts_->jp);
  view->insert(layouts_->en);
  applyLanguage(*layouts_, globals(app_).language);
  wire(app_, *layouts_->jp, "en", layouts_);
  wire(app_, *layouts_->en, "jp", layouts_);
  callIfSet(globals(app_).changeLowerItems);
}

void mainmenu::show(std::string_view phase) {
  if (phase == "will") {
    goToRoomIfSet(app_, "home");
  } else if (phase == "did") {
    removeHiddenScenes(app_);
    // A map still held is kept, so a repeated "did" without a hide between loads nothing twice.
    if (!ahead_) ahead_ = loadMenuMapAhead(app_, kArtsFile);
    if (!aboutAhead_) aboutAhead_ = loadMenuMapAhead(app_, kAboutFile);
  }
}

void mainmenu::hide(std::string_view phase) {
  // The scene it goes to is built and holds its own pictures; under it these would only add.
  if (phase != "will") return;
  ahead_.reset();
  aboutAhead_.reset();
}

}  // namespace game
