// The hub's speech balloon, its stop-talking callbacks and the furniture explanations.

#include "platform/input/Input.h"
#include "shell/hubState.h"
#include "toolkit/globals.h"
#include "toolkit/texter.h"

namespace game {
namespace {

struct ShownName {
  const char* who;
  const char* jp;
  const char* en;
};
constexpr ShownName kNames[] = {
    {"hero", "みれるかぽん", "Mirelkapon"},
    {"ghost1", "ヨリ", "Yori"},
    {"ghost2", "サコニ", "Sakoni"},
    {"ghost3", "リリモ", "Ririmo"},
};

std::string shownName(const std::string& who, const std::string& language) {
  for (const auto& n : kNames)
    if (who == n.who) return language == "jp" ? n.jp : n.en;
  return who;
}

RoomCharacterPtr character(HubState& h, const std::string& name) {
  RoomCharacterPtr found;
  for (const auto& c : h.characters)
    if (c->characterName() == name) found = c;
  return found;
}

void stopTalkingHero(pf::App& app) {
  auto* h = app.findState<HubState>();
  if (!h) return;
  for (const auto& v : {h->center, h->left, h->right}) {
    if (!v) continue;
    v->stopTrack(2);
    if (h->look.hair) v->changeItem("hair", "hair" + std::to_string(*h->look.hair));
  }
}

void stopTalkingGhosts(pf::App& app) {
  auto* h = app.findState<HubState>();
  if (!h) return;
  for (size_t i = 3; i < h->characters.size(); ++i) h->characters[i]->stopTrack(2);
}

std::string prop(const MapObjectPtr& obj, const char* key) { return obj->display().stringProperty(key); }

struct Explanation {
  std::string texten, textjp, heroface, heropos, ghosttexten, ghosttextjp, ghostpos, ghostface;
};

Explanation explanationOf(const MapObjectPtr& piece) {
  return {prop(piece, "texten"),      prop(piece, "text"),      prop(piece, "heroface"), prop(piece, "heropos"),
          prop(piece, "ghosttexten"), prop(piece, "ghosttext"), prop(piece, "ghostpos"), prop(piece, "ghostface")};
}

void explanationFunction(pf::App& app, const Explanation& e) {
  auto& h = hub(app);
  auto& g = globals(app);
  g.block = true;
  h.explaining = true;
  publishStopTalking(app);
  stopIdle(app);
  auto heroMarker = findRoomMarker(h, e.heropos);
  auto ghostMarker = findRoomMarker(h, e.ghostpos);
  if (!heroMarker) {
    app.log("hub: no marker named " + e.heropos + " for an explanation");
    h.explaining = false;
    g.block = false;
    resumeIdle(app);
    return;
  }
  const bool hungry = g.hungry.value_or(false);
  heroAnim(h, hungry ? "hungrywalk" : "walk");
  showHeroView(h, viewFacing(h, heroMarker->x));
  const HubRoom& room = shownRoom(h);
  const bool artRoom = !room.ghost.empty();
  if (artRoom) {
    h.currentGhost = room.ghost;
    if (auto ghost = character(h, h.currentGhost)) {
      if (ghostMarker) {
        ghost->set("x", ghostMarker->x);
        ghost->set("y", ghostMarker->y);
      }
      ghost->setFlipX(e.ghostface == "left");
      pf::TweenParams p;
      p.to = {{"alpha", 1}};
      p.timeMs = 800;
      app.tweens().to(ghost, std::move(p));
    }
  }
  const auto english = g.language == "en";
  const std::string heroLine = english ? e.texten : e.textjp;
  const std::string ghostLine = english ? e.ghosttexten : e.ghosttextjp;
  const std::string face = e.heroface;
  walkHero(app, heroMarker->x, heroMarker->y, 800, [&app, artRoom, heroLine, ghostLine, face] {
    auto& hs = hub(app);
    globals(app).block = true;
    showHeroView(hs, face == "left" ? 1 : face == "right" ? 2 : 0);
    heroAnim(hs, globals(app).hungry.value_or(false) ? "hungryidle" : "idle");
    hs.ghostFollows = artRoom;
    hs.pendingGhostLine = artRoom ? ghostLine : std::string();
    sayLine(app, heroLine);
  });
}

void tapBalloon(pf::App& app) {
  auto& h = hub(app);
  auto& g = globals(app);
  if (g.block.value_or(false)) return;
  hideBalloon(h);
  if (h.ghostSpeaking) {
    h.ghostSpeaking = false;
    if (auto ghost = character(h, h.currentGhost)) {
      pf::TweenParams p;
      p.to = {{"alpha", 0}};
      p.timeMs = 200;
      app.tweens().to(ghost, std::move(p));
    }
  }
  if (!h.ghostFollows) {
    h.explaining = false;
    resumeIdle(app);
  } else {
    h.ghostSpeaking = true;
    h.ghostFollows = false;
    sayLine(app, h.pendingGhostLine);
  }
}

}  // namespace

void publishStopTalking(pf::App& app) {
  auto& g = globals(app);
  g.stopTalkingHero = [&app] { stopTalkingHero(app); };
  g.stopTalkingGhosts = [&app] { stopTalkingGhosts(app); };
}

void hideBalloon(HubState& h) {
  for (const auto& o : {h.balloon, h.nametag, h.nameLabel, h.baltip})
    if (o) o->display().alpha = 0;
  if (h.nameLabel && h.nameLabel->myText) h.nameLabel->myText->alpha = 0;
  if (h.lines && h.lines->myText) h.lines->myText->alpha = 0;
}

void sayLine(pf::App& app, const std::string& line) {
  auto& h = hub(app);
  globals(app).block = true;
  auto& balloon = h.balloon->display();
  balloon.xScale = balloon.yScale = 0.5f;
  balloon.alpha = 1;
  pf::TweenParams p;
  p.to = {{"xScale", 1}, {"yScale", 1}};
  p.timeMs = 200;
  p.onComplete = [&app, line] {
    auto& hs = hub(app);
    auto& g = globals(app);
    publishStopTalking(app);
    hs.nametag->display().alpha = 1;
    hs.nameLabel->myText->alpha = 1;
    hs.baltip->display().alpha = 1;
    if (!hs.ghostSpeaking) {
      hs.nameLabel->myText->setText(shownName("hero", g.language));
      hs.baltip->display().x = static_cast<float>(hs.center->get("x"));
      for (const auto& v : {hs.center, hs.left, hs.right}) v->combineAnim("talk");
    } else if (auto ghost = character(hs, hs.currentGhost)) {
      hs.nameLabel->myText->setText(shownName(hs.currentGhost, g.language));
      hs.baltip->display().x = static_cast<float>(ghost->get("x"));
      ghost->combineAnim("talk");
    }
    auto label = hs.lines->myText;
    label->setText("");
    label->alpha = 1;
    texter::wordDivider(
        app, label, line, false, [&app] { stopTalkingHero(app); }, [&app] { stopTalkingGhosts(app); });
  };
  app.tweens().to(h.balloon->displayPtr(), std::move(p));
}

void wireBalloon(pf::App& app) {
  hub(app).balloon->display().addTouchListener([&app](pf::TouchEvent& e) {
    if (e.phase == pf::TouchPhase::Ended) tapBalloon(app);
    return true;
  });
}

// Touches on furniture are refused while the hero walks on the hub's own errands (a room
// switch, a purchase, another explanation) as well as while the balloon shows: an explanation
// started over a running walk would leave two walks and two chains to resume.
void wireFurniture(pf::App& app) {
  auto& h = hub(app);
  for (auto& room : h.rooms)
    for (auto& [piece, obj] : room.furniture) {
      if (piece.rfind("tatami", 0) == 0) continue;
      std::weak_ptr<MapObject> weak = obj;
      obj->display().addTouchListener([&app, weak](pf::TouchEvent& e) {
        if (e.phase == pf::TouchPhase::Ended && hubIdle(app))
          if (auto touched = weak.lock()) explanationFunction(app, explanationOf(touched));
        return true;
      });
    }
}

}  // namespace game
