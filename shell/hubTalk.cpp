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
// The first column is compared with the speaker's id exactly, so a new speaker needs a row under
// the id that sayLine passes.
constexpr ShownName kNames[] = {
    {"hero", "みれるかぽん", "Mirelkapon"},
    {"ghost1", "ヨリ", "Yori"},
    {"ghost2", "サコニ", "Sakoni"},
    {"ghost3", "リリモ", "Ririmo"},
};

// Any language other than "jp" gets the en column: "ghost1" gives ヨリ for "jp" and Yori for "en".
// An id without a row comes back unchanged, so the name label then shows the id itself.
std::string shownName(const std::string& who, const std::string& language) {
  for (const auto& n : kNames)
    if (who == n.who) return language == "jp" ? n.jp : n.en;
  return who;
}

// Clearing the talk track puts every slot back to its setup attachment, the hair's too.
void stopTalkingHero(pf::App& app) {
  auto* h = app.findState<HubState>();
  if (!h) return;
  for (const auto& v : h->cast.hero)
    if (v) v->stopTrack(2);
  wearHair(h->cast);
}

// Stops track 2 on all ghosts rather than just the current one, so the caller need not know who
// was speaking. Does nothing when there is no HubState.
void stopTalkingGhosts(pf::App& app) {
  auto* h = app.findState<HubState>();
  if (!h) return;
  for (const auto& g : h->cast.ghosts) g->stopTrack(2);
}

std::string prop(const MapObjectPtr& obj, const char* key) { return obj->display().stringProperty(key); }

struct Explanation {
  std::string texten, textjp, heroface, heropos, ghosttexten, ghosttextjp, ghostpos, ghostface;
};

// The values fill Explanation by position. All eight are strings, so a changed field order would
// still compile and mix them up. The Japanese lines come from the keys without a suffix, "text"
// and "ghosttext".
Explanation explanationOf(const MapObjectPtr& piece) {
  return {prop(piece, "texten"),      prop(piece, "text"),      prop(piece, "heroface"), prop(piece, "heropos"),
          prop(piece, "ghosttexten"), prop(piece, "ghosttext"), prop(piece, "ghostpos"), prop(piece, "ghostface")};
}

void explanationFunction(pf::App& app, const Explanation& e) {
  auto& h = hub(app);
  auto& g = globals(app);
  g.block = true;
  h.talk.explaining = true;
  publishStopTalking(app);
  stopIdle(app);
  auto heroMarker = findRoomMarker(h.rooms, e.heropos);
  auto ghostMarker = findRoomMarker(h.rooms, e.ghostpos);
  // Without a place for the hero the explanation is called off, and the flags and the idling
  // changed above are put back. A missing ghost marker is tolerated: the ghost appears where it
  // already stands.
  if (!heroMarker) {
    app.log("hub: no marker named " + e.heropos + " for an explanation");
    h.talk.explaining = false;
    g.block = false;
    resumeIdle(app);
    return;
  }
  const bool hungry = g.hungry.value_or(false);
  heroAnim(h.cast, hungry ? "hungrywalk" : "walk");
  showHeroView(h.cast, viewFacing(h.cast, heroMarker->x));
  // An empty ghost name means that the hero explains alone.
  const std::string roomGhost = ghostOf(h.rooms.shown);
  const bool artRoom = !roomGhost.empty();
  if (artRoom) {
    h.talk.currentGhost = roomGhost;
    if (auto ghost = findGhost(h.cast, h.talk.currentGhost)) {
      if (ghostMarker) {
        ghost->set("x", ghostMarker->x);
        ghost->set("y", ghostMarker->y);
      }
      ghost->setFlipX(e.ghostface == "left");
      pf::TweenParams p;
      p.to = {{"alpha", 1}};
      // As long as the hero's walk below, so the ghost fades in while he is walking.
      p.timeMs = 800;
      app.tweens().to(ghost, std::move(p));
    }
  }
  const auto english = g.language == "en";
  // The lines and the face are copied for the walk's callback, because the explanation passed in
  // is a temporary that is gone by the time he arrives.
  const std::string heroLine = english ? e.texten : e.textjp;
  const std::string ghostLine = english ? e.ghosttexten : e.ghosttextjp;
  const std::string face = e.heroface;
  walkHero(app, h.cast, heroMarker->x, heroMarker->y, 800, [&app, artRoom, heroLine, ghostLine, face] {
    auto& hs = hub(app);
    globals(app).block = true;
    // Any other value, an empty one included, turns him to the centre.
    showHeroView(hs.cast, face == "left" ? HeroView::Left : face == "right" ? HeroView::Right : HeroView::Centre);
    heroAnim(hs.cast, globals(app).hungry.value_or(false) ? "hungryidle" : "idle");
    // Left for tapBalloon, which reads both when the hero's line is tapped away.
    hs.talk.ghostFollows = artRoom;
    hs.talk.pendingGhostLine = artRoom ? ghostLine : std::string();
    sayLine(app, heroLine);
  });
}

// Each tap moves the talk on one step. With a ghost, the first tap hides the hero's line and
// starts the ghost's; the second fades the ghost out, clears explaining and resumes the idling.
// Without one, the first tap already ends it.
void tapBalloon(pf::App& app) {
  auto& h = hub(app);
  auto& talk = h.talk;
  if (globals(app).block.value_or(false)) return;
  hideBalloon(talk);
  // Has to come before the branch below, which sets ghostSpeaking for the next line: the other way
  // round, the ghost would fade out as it began to speak.
  if (talk.ghostSpeaking) {
    talk.ghostSpeaking = false;
    if (auto ghost = findGhost(h.cast, talk.currentGhost)) {
      pf::TweenParams p;
      p.to = {{"alpha", 0}};
      p.timeMs = 200;
      app.tweens().to(ghost, std::move(p));
    }
  }
  if (!talk.ghostFollows) {
    talk.explaining = false;
    resumeIdle(app);
  } else {
    // Set before sayLine, whose completion reads it to choose the speaker.
    talk.ghostSpeaking = true;
    talk.ghostFollows = false;
    sayLine(app, talk.pendingGhostLine);
  }
}

}  // namespace

void publishStopTalking(pf::App& app) {
  auto& published = hub(app).published;
  published.put(app, &Globals::stopTalkingHero, [&app] { stopTalkingHero(app); });
  published.put(app, &Globals::stopTalkingGhosts, [&app] { stopTalkingGhosts(app); });
}

void findBalloon(HubTalk& talk, const MapGroup& overlay) {
  talk.balloon = requireObject(overlay, "balloon");
  talk.lines = requireObject(overlay, "lines");
  talk.nametag = requireObject(overlay, "nametag");
  talk.nameLabel = requireObject(overlay, "name");
  talk.baltip = requireObject(overlay, "baltip");
  if (!talk.lines->myText || !talk.nameLabel->myText)
    throw ResourceFault(kOverlayFile + ": \"lines\" and \"name\" must be text objects");
  // Recorded once here, while the label still stands where the map put it.
  talk.lines->myText->setProperty("originalY", talk.lines->myText->y);
  hideBalloon(talk);
}

// The null checks let this run before findBalloon has filled the fields. Of "lines" only the text
// is hidden.
void hideBalloon(HubTalk& talk) {
  for (const auto& o : {talk.balloon, talk.nametag, talk.nameLabel, talk.baltip})
    if (o) o->display().alpha = 0;
  if (talk.nameLabel && talk.nameLabel->myText) talk.nameLabel->myText->alpha = 0;
  if (talk.lines && talk.lines->myText) talk.lines->myText->alpha = 0;
}

// The balloon grows from half to full size in 200 ms; name, tip, talk animation and text start
// only after that. Block is raised at once, so tapBalloon ignores taps meanwhile. The optional
// grown runs as soon as the text has been handed to wordDivider.
void sayLine(pf::App& app, const std::string& line, std::function<void()> grown) {
  auto& talk = hub(app).talk;
  globals(app).block = true;
  auto& balloon = talk.balloon->display();
  balloon.xScale = balloon.yScale = 0.5f;
  balloon.alpha = 1;
  pf::TweenParams p;
  p.to = {{"xScale", 1}, {"yScale", 1}};
  p.timeMs = 200;
  p.onComplete = [&app, line, grown = std::move(grown)] {
    auto& hs = hub(app);
    auto& t = hs.talk;
    auto& g = globals(app);
    publishStopTalking(app);
    t.nametag->display().alpha = 1;
    t.nameLabel->myText->alpha = 1;
    t.baltip->display().alpha = 1;
    if (!t.ghostSpeaking) {
      t.nameLabel->myText->setText(shownName("hero", g.language));
      t.baltip->display().x = static_cast<float>(hs.cast.view(HeroView::Centre)->get("x"));
      // All the hero's views get the animation, whichever of them is showing.
      for (const auto& v : hs.cast.hero) v->combineAnim("talk");
    } else if (auto ghost = findGhost(hs.cast, t.currentGhost)) {
      t.nameLabel->myText->setText(shownName(t.currentGhost, g.language));
      t.baltip->display().x = static_cast<float>(ghost->get("x"));
      ghost->combineAnim("talk");
    }
    auto label = t.lines->myText;
    label->setText("");
    label->alpha = 1;
    texter::wordDivider(
        app, label, line, false, [&app] { stopTalkingHero(app); }, [&app] { stopTalkingGhosts(app); });
    if (grown) grown();
  };
  app.tweens().to(talk.balloon->displayPtr(), std::move(p));
}

void wireBalloon(pf::App& app) {
  hub(app).talk.balloon->display().addTouchListener([&app](pf::TouchEvent& e) {
    if (e.phase == pf::TouchPhase::Ended) tapBalloon(app);
    return true;
  });
}

// Touches on furniture are refused while the hero walks on the hub's own errands (a room
// switch, a purchase, another explanation) as well as while the balloon shows: an explanation
// started over a running walk would leave two walks and two chains to resume.
void wireFurniture(pf::App& app, HubRooms& rooms) {
  for (auto& room : rooms.all)
    for (auto& [piece, obj] : room.furniture) {
      // A prefix test: rfind from position 0 can match only at the start, so "tatami2" is skipped.
      if (piece.rfind("tatami", 0) == 0) continue;
      // Held weakly, so that the listener on the object's own display does not keep the object
      // alive.
      std::weak_ptr<MapObject> weak = obj;
      obj->display().addTouchListener([&app, weak](pf::TouchEvent& e) {
        if (e.phase == pf::TouchPhase::Ended && hubIdle(app))
          if (auto touched = weak.lock()) explanationFunction(app, explanationOf(touched));
        return true;
      });
    }
}

}  // namespace game
