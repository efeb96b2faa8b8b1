// The hub's characters: the cast's operations (hubState.h).

#include "shell/hubState.h"
#include "shell/roomFrames.h"
#include "shell/saveAlerts.h"
#include "toolkit/globals.h"
#include "toolkit/resourceFiles.h"

namespace game {
namespace {

// Dealt out by position in makeGhosts, so this order has to match that of the movement's `heroes`
// list with "hero" left out.
constexpr std::array<const char*, 3> kGhostSkins{"yorimo", "sakoni", "ririmo"};

HeroViews viewsOf(const HubCast& cast) { return {cast.hero[0], cast.hero[1], cast.hero[2]}; }

void wearLook(HubCast& cast) { stageCast::wearSkin(viewsOf(cast), cast.look.skin, cast.look.hair); }

}  // namespace

// The hero's slots come first and are null until makeHeroView fills them, so a caller tests each
// pointer, as holdCastPictures does.
std::vector<RoomCharacterPtr> HubCast::everyone() const {
  std::vector<RoomCharacterPtr> all(hero.begin(), hero.end());
  all.insert(all.end(), ghosts.begin(), ghosts.end());
  return all;
}

void makeHeroView(pf::App& app, HubCast& cast, const pf::DisplayObject& start, HeroView view) {
  const auto i = static_cast<size_t>(view);
  auto v = makeCharacter(app, std::string(stageCast::kHeroFolders[i]), "hero");
  stageCast::placeAt(*v, start);
  v->changeSkin("yukata");
  v->changeItem("hair", "hair6");
  cast.hero[i] = v;
}

void makeHeroViews(pf::App& app, HubCast& cast, const pf::DisplayObject& start) {
  for (HeroView view : {HeroView::Centre, HeroView::Left, HeroView::Right}) makeHeroView(app, cast, start, view);
}

void makeGhosts(pf::App& app, HubCast& cast, const pf::DisplayObject& door) {
  for (const auto& name : roomFrames::randomMovement().heroes) {
    if (name == "hero") continue;
    auto ghost = makeCharacter(app, "ghosts", name);
    stageCast::placeAt(*ghost, door);
    ghost->set("alpha", 0);
    cast.ghosts.push_back(ghost);
  }
  // Stops at the shorter of the two lists: with two ghosts the third skin goes unused, and a
  // fourth ghost would keep the skin it was made with.
  for (size_t i = 0; i < kGhostSkins.size() && i < cast.ghosts.size(); ++i) cast.ghosts[i]->changeSkin(kGhostSkins[i]);
}

RoomCharacterPtr findGhost(const HubCast& cast, std::string_view name) {
  RoomCharacterPtr found;
  for (const auto& g : cast.ghosts)
    if (g->characterName() == name) found = g;
  return found;
}

// A look file that is only partly readable still yields a look and is not rewritten. With no look
// to read, the default is noted and saved but nobody is dressed: the views keep what they wear.
void putOnSavedLook(pf::App& app, HubCast& cast) {
  if (auto look = hubSave::readLook(app.store())) {
    putOnLook(cast, *look);
  } else {
    cast.look = {};
    // Queued, not waited for: the default look is what the hub shows either way.
    saveAlerts::queueTogether(app, {{"heroLook.json", std::nullopt, hubSave::lookContent(cast.look)}});
  }
}

void putOnLook(HubCast& cast, const hubSave::Look& look) {
  cast.look = look;
  wearLook(cast);
}

void wearHair(HubCast& cast) { stageCast::wearHair(viewsOf(cast), cast.look.hair); }

void showHeroView(HubCast& cast, HeroView view) {
  for (size_t i = 0; i < cast.hero.size(); ++i)
    if (cast.hero[i]) cast.hero[i]->set("alpha", i == static_cast<size_t>(view) ? 1 : 0);
}

// Strict on both sides: with the centre view at 400, an x of 401 gives Right, 399 gives Left and
// 400 itself Centre.
HeroView viewFacing(const HubCast& cast, float x) {
  const double cx = cast.view(HeroView::Centre)->get("x");
  return x > cx ? HeroView::Right : x < cx ? HeroView::Left : HeroView::Centre;
}

void heroAnim(HubCast& cast, const std::string& animation) {
  for (const auto& v : cast.hero) v->changeAnim(animation);
}

// The three views walk together, seen or not, so that showHeroView can swap them on the spot. Only
// the centre view's tween carries `onArrive`, which would otherwise run three times.
void walkHero(pf::App& app, HubCast& cast, float x, float y, int ms, std::function<void()> onArrive) {
  for (const auto& v : cast.hero) {
    pf::TweenParams p;
    p.to = {{"x", x}, {"y", y}};
    p.timeMs = ms;
    p.tag = kHubTweenTag;
    if (v == cast.view(HeroView::Centre)) p.onComplete = onArrive;
    app.tweens().to(v, std::move(p));
  }
}

void placeHero(HubCast& cast, const pf::DisplayObject& marker) {
  for (const auto& v : cast.hero) stageCast::placeAt(*v, marker);
}

void holdCastPictures(HubCast& cast, bool held) {
  if (cast.picturesHeld == held) return;
  for (const auto& c : cast.everyone())
    if (c) c->holdPictures(held);
  cast.picturesHeld = held;
}

void placeGhosts(HubCast& cast, const pf::DisplayObject& layerOf, float x, float y) {
  // The ghosts join the group that holds `layerOf`; if it has no parent, they stay in their own
  // group and only move.
  auto layer = layerOf.parent();
  for (const auto& g : cast.ghosts) {
    if (layer) g->changeGroup(layer);
    g->set("x", x);
    g->set("y", y);
  }
}

}  // namespace game
