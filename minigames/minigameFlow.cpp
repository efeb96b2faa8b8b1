/*
 * Supplies steps that several minigames share: placing and removing characters, moving things,
 * changing scenes, paying rewards and testing beat hits. The functions keep no state of their own
 * and work on the app and on what the caller passes in. Tweens started by move carry the tag that
 * cancelGame clears along with the tagged timers, so one call stops both.
 */
#include "minigames/minigameFlow.h"

#include <cmath>

#include "shell/hubSave.h"
#include "shell/main.h"
#include "shell/saveAlerts.h"
#include "toolkit/globals.h"
#include "toolkit/resourceFiles.h"
#include "toolkit/sceneChanges.h"
#include "toolkit/screenBuild.h"

namespace game::minigames {

namespace {

constexpr int kMarkMs = 400;
constexpr float kMarkRise = 200;

pf::Vec2 centre(const pf::Rect& r) { return {(r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2}; }

}  // namespace

void move(pf::App& app, const std::shared_ptr<pf::Tweenable>& target, const char* field, float to, int ms,
          std::function<void()> done) {
  pf::TweenParams p;
  p.to = {{field, to}};
  p.timeMs = ms;
  p.tag = kTweenTag;
  p.onComplete = std::move(done);
  app.tweens().to(target, std::move(p));
}

std::shared_ptr<SkelvoHelper> standBehind(pf::App& app, const MapObjectPtr& front, const char* folder,
                                          const char* name) {
  auto c = SkelvoHelper::create(app, SkelvoHelper::folder(res::skelvo(folder)));
  c->name = name;
  c->changeGroup(front->display().parent());
  // Raised after the newcomer has joined the layer, so that the character ends up behind it.
  front->display().toFront();
  return c;
}

void removeCharacters(const std::vector<std::shared_ptr<SkelvoHelper>>& characters, bool& removed) {
  if (removed) return;
  for (const auto& c : characters)
    if (c) c->remove();
  removed = true;
}

void cancelGame(pf::App& app) {
  app.timer().cancel(std::string(kTimerTag));
  app.tweens().cancel(kTweenTag);
}

void payReward(pf::App& app, int reward) {
  pf::Store& store = app.store();
  saveAlerts::queueTogether(app, {{"monney.json", std::nullopt, hubSave::paymentContent(store, reward)}});
  callIfSet(globals(app).updateMoney);
}

void leaveTo(pf::App& app, const std::string& menu, bool resumesIdle) {
  if (resumesIdle) callIfSet(globals(app).resumeAnimation);
  gotoScene(app, menu, "slideDown", kSlideMs);
}

void showMark(pf::App& app, const pf::GroupPtr& over, const pf::DisplayObject& zone, bool right) {
  if (!over) return;
  auto mark = app.newImage(over, right ? kRightMark : kWrongMark);
  // The zone may lie in another group, so its centre goes through screen coordinates into those of
  // `over`.
  const pf::Vec2 at = over->contentToLocal(centre(zone.contentBounds()));
  mark->x = at.x;
  mark->y = at.y;
  pf::TweenParams p;
  p.to = {{"alpha", 0}, {"y", at.y - kMarkRise}};
  p.timeMs = kMarkMs;
  // Weak, so that the callback does not keep the mark alive by itself.
  std::weak_ptr<pf::Image> weak = mark;
  p.onComplete = [weak] {
    if (auto m = weak.lock()) m->removeSelf();
  };
  // Carries no tag, so cancelGame leaves a mark to finish its fade and remove itself.
  app.tweens().to(mark, std::move(p));
}

bool overlap(const pf::DisplayObject* dot, const pf::DisplayObject* zone) {
  if (!dot || !zone) return false;
  const pf::Rect a = dot->contentBounds(), b = zone->contentBounds();
  const pf::Vec2 ca = centre(a), cb = centre(b);
  // With widths of 100 and 60 the limit is 80: a distance of 79 counts, one of 80 does not.
  return std::hypot(ca.x - cb.x, ca.y - cb.y) < (a.width() + b.width()) / 2;
}

void showLanguage(const MapObjectPtr& obj, const std::string& language, const char* enKey) {
  if (!obj || !obj->myText) return;
  // A property that is absent or not a string leaves the label as it was.
  const char* key = language == "en" ? enKey : "text";
  if (const auto* t = obj->display().property(key); t && t->is_string()) obj->myText->setText(t->get<std::string>());
}

int countParam(const nlohmann::json& params, const char* key) {
  const auto it = params.find(key);
  // A 3.0 is a floating-point number in JSON, so it gives 0 as a text would.
  return it != params.end() && it->is_number_integer() ? it->get<int>() : 0;
}

void setLabel(const MapGroup& map, const char* name, const std::string& text) {
  if (auto& label = requireObject(map, name)->myText) label->setText(text);
}

}  // namespace game::minigames
