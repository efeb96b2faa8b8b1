/*
 * Carries out what frame records ask of characters and the camera, either by starting a tween or
 * by setting fields at once. A marker gives a move its target: position from its x and y, depth
 * from the layer that is its parent. The functions for the hero loop over his three views and skip
 * empty ones, which keeps the views alike.
 */
#include "toolkit/stageCast.h"

#include "toolkit/animationManipulation.h"
#include "toolkit/globals.h"
#include "toolkit/resourceFiles.h"

namespace game {

void SkelvoCharacter::changeAnim(const std::string& animation) { animationManipulation::changeAnim(*c_, animation); }
void SkelvoCharacter::combineAnim(const std::string& animation) { animationManipulation::combineAnim(*c_, animation); }
void SkelvoCharacter::stopTrack(int track) { animationManipulation::stopTrack(*c_, track); }

std::shared_ptr<SkelvoCharacter> makeCharacter(pf::App& app, const std::string& folder, const std::string& name) {
  auto c = SkelvoHelper::create(app, SkelvoHelper::folder(res::skelvo(folder)));
  c->name = name;
  return std::make_shared<SkelvoCharacter>(std::move(c), app.tweens());
}

namespace stageCast {

using Facing = FrameRecord::Facing;
using Position = FrameRecord::Position;

namespace {

// Whether `target` lies behind `current` among the layers of one map.
bool behind(const pf::GroupPtr& target, const pf::GroupPtr& current) {
  if (!target || !current || target == current) return false;
  auto map = target->parent();
  // Target at index 1 and current at 3 gives true; layers under different parents have no common
  // order and give false.
  return map && map == current->parent() && map->indexOf(target.get()) < map->indexOf(current.get());
}

}  // namespace

pf::TweenHandle walkTo(pf::App& app, const StageCharacterPtr& who, const pf::DisplayObject& marker, int ms,
                       std::string_view tag, std::function<void()> onArrive, EnterLayer enter) {
  pf::TweenParams p;
  p.to = {{"x", marker.x}, {"y", marker.y}};
  if (marker.hasProperty("charscaling")) {
    const double s = marker.numberProperty("charscaling", 1);
    p.to.push_back({"scaleX", s});
    p.to.push_back({"scaleY", s});
  }
  p.timeMs = ms;
  p.tag = std::string(tag);
  const auto layer = marker.parent();
  const bool later = enter == EnterLayer::BackAtArrival && behind(layer, who->group());
  if (later) {
    // Weak pointers, so a walk under way keeps neither the character nor the layer alive through
    // this callback. If either is gone the layer change is skipped, but onArrive still runs;
    // otherwise it runs after the change and sees the new layer.
    std::weak_ptr<StageCharacter> weakWho = who;
    std::weak_ptr<pf::Group> weakLayer = layer;
    p.onComplete = [weakWho, weakLayer, onArrive = std::move(onArrive)] {
      auto c = weakWho.lock();
      auto l = weakLayer.lock();
      if (c && l) c->changeGroup(l);
      if (onArrive) onArrive();
    };
  } else {
    p.onComplete = std::move(onArrive);
  }
  auto handle = app.tweens().to(who, std::move(p));
  if (layer && !later) who->changeGroup(layer);
  return handle;
}

void placeAt(StageCharacter& who, const pf::DisplayObject& marker) {
  who.set("x", marker.x);
  who.set("y", marker.y);
  if (auto layer = marker.parent()) who.changeGroup(layer);
}

void showView(const HeroViews& views, Facing facing) {
  // Any facing other than left or right picks the front. If the picked view is empty, the others
  // still get alpha 0 and nothing shows.
  const auto shown = facing == Facing::Left ? views.left : facing == Facing::Right ? views.right : views.front;
  for (const auto& v : views.all())
    if (v) v->set("alpha", v == shown ? 1 : 0);
}

void face(StageCharacter& who, Facing facing) {
  if (facing == Facing::Left)
    who.setFlipX(true);
  else if (facing == Facing::Right)
    who.setFlipX(false);
}

void flipTogether(const HeroViews& views) {
  if (!views.front) return;
  // Read once from the front view, so views that were out of step end up mirrored alike.
  const bool flip = !views.front->flipX();
  for (const auto& v : views.all())
    if (v) v->setFlipX(flip);
}

void wearHair(const HeroViews& views, std::optional<int> hair) {
  if (!hair) return;
  for (const auto& v : views.all())
    if (v) v->changeItem("hair", "hair" + std::to_string(*hair));
}

void wearSkin(const HeroViews& views, const std::string& skin, std::optional<int> hair) {
  for (const auto& v : views.all())
    if (v) v->changeSkin(skin);
  wearHair(views, hair);
}

// The stage moves against the view: with contentW 1000, left gives 900, center 500 and right 100.
double cameraX(std::optional<Position> position, double current, float contentW) {
  const double half = contentW / 2;
  if (position == Position::Left) return half + 400;
  if (position == Position::Center) return half;
  if (position == Position::Right) return half - 400;
  return current;
}

pf::TweenHandle panCamera(pf::App& app, const pf::DisplayPtr& stage, std::optional<Position> position,
                          std::optional<int> ms, std::string_view tag, std::function<void()> onDone) {
  pf::TweenParams p;
  // Without a position the target is the x read now, yet the tween is still started with its time
  // and onDone. `stage` must not be null.
  p.to = {{"x", cameraX(position, stage->x, process(app).contentW)}};
  p.timeMs = ms;
  p.easing = pf::Easing::InOutSine;
  p.tag = std::string(tag);
  p.onComplete = std::move(onDone);
  return app.tweens().to(stage, std::move(p));
}

}  // namespace stageCast
}  // namespace game
