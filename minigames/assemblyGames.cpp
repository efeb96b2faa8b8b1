/*
 * Builds the start, game and results screens of both assembly games from one Row, which supplies
 * the maps, parts and layout. loadFace hides every variant and records none as shown; showVariant
 * then keeps one visible per part and remembers its number. The target and the chosen variants
 * travel between scenes as JSON parameters, which the receiving scene clamps. The app state and
 * the button callbacks reach the Game through weak pointers, while its scene owns it.
 */
#include "minigames/assemblyGames.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "minigames/hitsResults.h"
#include "minigames/minigameFlow.h"
#include "platform/base/Assert.h"
#include "shell/main.h"
#include "toolkit/sceneChanges.h"
#include "toolkit/screenBuild.h"

namespace game {

namespace assembly {

namespace {

// The game scene of either assembly game, for the tests and the flows to look at.
struct Module {
  // Held weakly, so the app state does not keep a Game alive after its scene lets go of it.
  std::weak_ptr<Game> running;
};

std::string variantName(char letter, int k) { return std::string(1, letter) + std::to_string(k); }

size_t partIndex(const Row& row, char letter) {
  for (size_t i = 0; i < row.parts.size(); ++i)
    if (row.parts[i].letter == letter) return i;
  PF_ASSERT(false && "the names part is one of the row's parts");
  return 0;
}

void place(const MapGroupPtr& map, const Placement& at) {
  map->x = at.origin.x;
  map->y = at.origin.y;
  map->xScale = map->yScale = at.scale;
}

// Where the results put face `which` (0 the target, 1 the player's) in `view`.
Placement resultsPlacement(const Row& row, const MapGroup& results, const Face& face, const pf::GroupPtr& view,
                           size_t which) {
  // Without a marker the row's fixed origin is used: the kumadori faces go to (0, 250) and (350,
  // 250).
  if (!row.resultsMarkers[which]) return {row.resultsOrigins[which], row.resultsScale};
  const pf::Rect r = requireObject(results, row.resultsMarkers[which])->display().contentBounds();
  // The bounds are in content coordinates while the face map lies in the view, so the marker's
  // centre is converted before it is used.
  const pf::Vec2 marker = view->contentToLocal({(r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2});
  const pf::Vec2 middle = faceMiddle(face);
  // A point p of the map lands at origin + scale * p, so the origin is solved for the face's
  // middle. With marker x 200, middle x 160 and scale 0.75 it is 200 - 120 = 80.
  return {{marker.x - row.resultsScale * middle.x, marker.y - row.resultsScale * middle.y}, row.resultsScale};
}

}  // namespace

// Counts from 0 inside and adds n before the second remainder, because % keeps the sign of a
// negative left side in C++. From 1 back with n = 12: -1 % 12 = -1, plus 12 is 11, and the result
// is 12. From 12 on, 12 % 12 = 0 gives 1.
int stepVariant(int variant, int by, int n) { return ((variant - 1 + by) % n + n) % n + 1; }

int matching(std::span<const int> chosen, int target) {
  return static_cast<int>(std::count(chosen.begin(), chosen.end(), target));
}

Verdict verdict(const Row& row, int matching) {
  const int all = static_cast<int>(row.parts.size());
  // With the four mask parts, 4 matches pay 100, 3 pay 10 and 2 or fewer pay 0; with the three
  // kumadori parts 2 matches already pay 10.
  if (matching >= all) return {"大変よくできました。", "Very well done!", 100};
  if (matching == all - 1) return {"もう少しです。", "Just a bit more...", 10};
  return {row.lowestJp, "Not very good. \n Try again.", 0};
}

Face loadFace(pf::App& app, const Row& row, const pf::GroupPtr& into, const Placement& at) {
  Face face;
  face.map = requireMap(app, row.faceMap);
  for (const Part& part : row.parts) {
    std::vector<MapObjectPtr> variants;
    for (int k = 1; k <= row.faces; ++k) {
      variants.push_back(requireObject(*face.map, variantName(part.letter, k)));
      // Hidden whatever the map file says, since showVariant hides only the variant it knows from
      // shown.
      variants.back()->display().isVisible = false;
    }
    face.variants.push_back(std::move(variants));
  }
  face.shown.assign(row.parts.size(), 0);
  if (row.headAndEyes)
    for (const char* always : {"head", "eyes"}) requireObject(*face.map, always)->display().isVisible = true;
  place(face.map, at);
  into->insert(face.map);
  return face;
}

void showVariant(Face& face, size_t part, int variant) {
  auto& variants = face.variants[part];
  PF_ASSERT(variant >= 1 && variant <= static_cast<int>(variants.size()));
  // The old variant is hidden before the new one is shown; in the other order, choosing the
  // variant already shown would leave the part invisible.
  if (const int before = face.shown[part]; before > 0)
    variants[static_cast<size_t>(before - 1)]->display().isVisible = false;
  variants[static_cast<size_t>(variant - 1)]->display().isVisible = true;
  face.shown[part] = variant;
}

void showFace(Face& face, int k) {
  for (size_t part = 0; part < face.variants.size(); ++part) showVariant(face, part, k);
}

pf::Vec2 faceMiddle(const Face& face) {
  const pf::DisplayObject& d = face.variants.front().front()->display();
  return {d.x, d.y};
}

Names namesOf(const Row& row, const Face& face, int k) {
  const pf::DisplayObject& d = face.variants[partIndex(row, row.namesOn)][static_cast<size_t>(k - 1)]->display();
  return {d.stringProperty("name-jp"), d.stringProperty("name-en"), d.stringProperty("furigana")};
}

std::shared_ptr<Game> running(pf::App& app) {
  auto* m = app.findState<Module>();
  return m ? m->running.lock() : nullptr;
}

int targetParam(const Row& row, const nlohmann::json& params) {
  return std::clamp(minigames::countParam(params, "maskNumber"), 1, row.faces);
}

}  // namespace assembly

void AssemblyStart::create(const pf::GroupPtr& view) {
  StartScreen::create(view);
  pf::App& a = app();
  face_ = assembly::loadFace(a, assemblyRow_, view, assemblyRow_.onStart);
  maskNumber_ = static_cast<int>(a.random().upTo(assemblyRow_.faces));
  assembly::showFace(face_, maskNumber_);
  names_ = assembly::namesOf(assemblyRow_, face_, maskNumber_);
  minigames::setLabel(*map(), "desc", names_.jp);
  if (assemblyRow_.reading) minigames::setLabel(*map(), "furi", names_.reading);
  requireObject(*map(), "start")->action = [&a, game = std::string(row().game), target = maskNumber_] {
    gotoScene(a, game, "slideUp", minigames::kSlideMs, nlohmann::json{{"maskNumber", target}});
  };
}

void AssemblyStart::show(std::string_view phase) {
  StartScreen::show(phase);
  if (map() && phase == "will" && globals(app()).language == "en") minigames::setLabel(*map(), "desc", names_.en);
}

void AssemblyGame::create(const pf::GroupPtr& view, const nlohmann::json& params) {
  using namespace assembly;
  game_ = std::make_shared<Game>();
  Game& g = *game_;
  g.row = &row_;
  g.maskNumber = targetParam(row_, params);
  app_.state<Module>().running = game_;
  g.map = loadMenuMap(app_, row_.gameMap);
  view->insert(g.map);
  g.face = loadFace(app_, row_, view, row_.inGame);
  pf::App& app = app_;
  // The Game owns the map whose buttons hold these callbacks; a strong pointer in them would form
  // a cycle and keep the Game alive.
  const std::weak_ptr<Game> weak = game_;
  auto back = [&app, weak, menu = std::string(row_.start.menu)] {
    if (!weak.expired()) minigames::leaveTo(app, menu, false);
  };
  requireObject(*g.map, "back")->action = back;
  g.published.put(app, &Globals::back, back);
  for (size_t part = 0; part < row_.parts.size(); ++part) {
    // Each part is drawn by itself, so some parts may match the target from the start.
    showVariant(g.face, part, static_cast<int>(app.random().upTo(row_.faces)));
    for (auto [side, by] : {std::pair{'l', -1}, std::pair{'r', 1}}) {
      const std::string arrow = std::string(1, row_.parts[part].letter) + side;
      requireObject(*g.map, arrow)->action = [weak, part, step = by] {
        if (auto game = weak.lock()) {
          const int n = game->row->faces;
          showVariant(game->face, part, stepVariant(game->face.shown[part], step, n));
        }
      };
    }
  }
  requireObject(*g.map, "ok")->action = [&app, weak] {
    auto game = weak.lock();
    if (!game) return;
    // The results read the same parameter names: for the masks maskNumber, randomNose,
    // randomMouths, randomEyes and randomBase.
    nlohmann::json outcome{{"maskNumber", game->maskNumber}};
    for (size_t part = 0; part < game->row->parts.size(); ++part)
      outcome[game->row->parts[part].param] = game->face.shown[part];
    gotoScene(app, game->row->results, "slideDown", minigames::kSlideMs, outcome);
  };
}

void AssemblyResults::create(const pf::GroupPtr& view, const nlohmann::json& params) {
  using namespace assembly;
  map_ = minigames::loadResults(app_, view, row_.resultsMap, "ok", row_.start.menu, false);
  const int target = targetParam(row_, params);
  std::vector<int> chosen;
  for (const Part& part : row_.parts)
    chosen.push_back(std::clamp(minigames::countParam(params, part.param), 1, row_.faces));
  for (size_t which = 0; which < faces_.size(); ++which) {
    // Laid at the default first: resultsPlacement needs the loaded variants to find the face's
    // middle, and place then sets the final position.
    Face& face = faces_[which] = loadFace(app_, row_, view, {});
    place(face.map, resultsPlacement(row_, *map_, face, view, which));
    for (size_t part = 0; part < chosen.size(); ++part) showVariant(face, part, which == 0 ? target : chosen[part]);
  }
  const Verdict v = verdict(row_, matching(chosen, target));
  minigames::setLabel(*map_, "text", globals(app_).language == "en" ? v.en : v.jp);
  minigames::setLabel(*map_, "money", std::to_string(v.reward));
  // Paid during the build, so a repeated show does not pay again.
  minigames::payReward(app_, v.reward);
}

void AssemblyResults::show(std::string_view phase) {
  if (!map_ || phase != "will") return;
  const std::string& language = globals(app_).language;
  for (const char* title : {"title", "title2"}) minigames::showLanguage(map_->findObject(title), language, "texten");
}

}  // namespace game
