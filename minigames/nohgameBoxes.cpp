/*
 * Runs a drag-and-drop naming game: a mask rises, the player drops it on a name plate, and the
 * plate's text decides. Control goes in a ring from nextTurn through onMaskTouch, follow and
 * release to judge, which leads back to nextTurn until the turns are used up and the results scene
 * opens. One Game holds the pool of masks still to come, the current turn and the counts; tween
 * callbacks reach it weakly and stop once `ended` is set. The start screen lists masks read by the
 * same reader, and the results screen turns the wrong count into a message and a reward.
 */
#include "minigames/nohgameBoxes.h"

#include <algorithm>
#include <utility>

#include "minigames/hitsResults.h"
#include "minigames/minigameFlow.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "shell/main.h"
#include "toolkit/resourceFiles.h"
#include "toolkit/sceneChanges.h"
#include "toolkit/screenBuild.h"

namespace game {

namespace maskNames {

namespace {

using Weak = std::weak_ptr<Game>;

constexpr const char* kMenu = "nohgame";
constexpr const char* kResults = "boxesResults";
constexpr const char* kMaskMap = "map-game2-masks.json";

// The sounds are loaded with the game's module, once a run.
struct Module {
  explicit Module(pf::App& app)
      : right(app.audio().loadSound(res::sfx("system/maru.mp3"))),
        wrong(app.audio().loadSound(res::sfx("system/batsu.mp3"))) {}
  pf::SoundHandle right, wrong;
  Weak running;
};

Module& module(pf::App& app) { return app.state<Module>(); }

pf::Vec2 centre(const pf::Rect& r) { return {(r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2}; }

// Carries no tag, unlike minigames::move, so cancelGame would not reach these tweens; the
// callbacks that go on with the game check `ended` themselves.
void tween(pf::App& app, const pf::DisplayPtr& target, std::vector<std::pair<std::string, double>> to, int ms,
           std::function<void()> done = nullptr) {
  pf::TweenParams p;
  p.to = std::move(to);
  p.timeMs = ms;
  p.onComplete = std::move(done);
  app.tweens().to(target, std::move(p));
}

// Masks are numbered from 1, so mask 1 is at index 0. This relies on readMasks storing them in
// number order.
Mask& maskOf(Game& g, int number) { return g.board.masks[static_cast<size_t>(number - 1)]; }

void setPlateShown(const Plate& p, float alpha) {
  p.box->display().alpha = alpha;
  // The text is an object with an alpha of its own, so it has to be changed along with the box.
  if (p.label->myText) p.label->myText->alpha = alpha;
}

// Where the mask rests, in the coordinates of the group that holds it now: the middle of the
// screen at its map y, the map lying kMapDrop down.
pf::Vec2 restPlace(pf::App& app, const Game& g, const Mask& m) {
  const pf::Vec2 inMap{process(app).contentW / 2, m.mapY};
  // A mask not yet dragged is still in the mask map, a dragged one is in the view. Going through
  // screen coordinates gives the same spot for both.
  return m.obj->display().parent()->contentToLocal(g.board.maskMap->localToContent(inMap));
}

void nextTurn(pf::App& app, const Weak& weak);

// --- Judging ------------------------------------------------------------------------------

void judge(pf::App& app, const Weak& weak, size_t plate) {
  auto g = weak.lock();
  if (!g || g->ended) return;
  const Plate& p = g->board.plates[plate];
  // follow hid this plate while the mask was over it; now the plate comes back with its name and
  // the mask goes.
  setPlateShown(p, 1);
  maskOf(*g, g->turn.mask).obj->display().alpha = 0;
  const std::string label = p.label->myText ? p.label->myText->text() : std::string();
  if (rightDrop(label, maskOf(*g, g->turn.mask))) {
    app.audio().play(module(app).right);
    ++g->turns;
    nextTurn(app, weak);
    return;
  }
  app.audio().play(module(app).wrong);
  const pf::DisplayPtr view = g->view;
  // The turn and the mistake are counted when the shake has ended, so leaving during it changes no
  // count and starts no turn.
  auto settle = [&app, weak] {
    auto game = weak.lock();
    if (!game || game->ended) return;
    ++game->turns;
    ++game->wrong;
    nextTurn(app, weak);
  };
  // Three legs of kShakeStepMs: to 40, to -20 and back to 0. They are nested so that one starts
  // where the last one stopped, and the view has to finish at 0.
  tween(app, view, {{"x", 40}}, kShakeStepMs, [&app, view, settle] {
    tween(app, view, {{"x", -20}}, kShakeStepMs, [&app, view, settle] {
      tween(app, view, {{"x", 0}}, kShakeStepMs, settle);
    });
  });
}

// --- The drag -----------------------------------------------------------------------------

void follow(pf::App& app, Game& g, Mask& m, const pf::TouchEvent& e) {
  pf::DisplayObject& d = m.obj->display();
  // A rise or glide still running would pull the mask away from the finger.
  app.tweens().cancelTarget(&d);
  g.view->insert(m.obj->displayPtr());  // above everything
  const pf::Vec2 at = g.view->contentToLocal({e.x, e.y});
  d.x = at.x;
  d.y = at.y;
  // The probe, not the mask's picture, is tested against the plates, so the size of a mask plays
  // no part in the choice.
  g.board.probe->x = at.x;
  g.board.probe->y = at.y;
  std::array<pf::Rect, kBoxes> boxes;
  for (size_t i = 0; i < kBoxes; ++i) {
    // Plates are shown again before the new choice is made, so the one the mask has just left
    // reappears.
    setPlateShown(g.board.plates[i], 1);
    boxes[i] = g.board.plates[i].box->display().contentBounds();
  }
  g.turn.over = plateUnder(boxes, g.board.probe->contentBounds());
  if (g.turn.over) setPlateShown(g.board.plates[*g.turn.over], 0);
}

void release(pf::App& app, const Weak& weak, Game& g, Mask& m) {
  pf::DisplayObject& d = m.obj->display();
  // A touch that did not move comes here too, because `over` is still empty; a mask already at
  // rest then needs no tween.
  if (!g.turn.over) {
    const pf::Vec2 rest = restPlace(app, g, m);
    if (d.x != rest.x || d.y != rest.y) tween(app, m.obj->displayPtr(), {{"x", rest.x}, {"y", rest.y}}, kGlideMs);
    return;
  }
  const size_t plate = *g.turn.over;
  // Locks the mask until the next turn. Another drag during the glide would let follow cancel the
  // tween that leads to judge.
  g.turn.draggable = false;
  const pf::Vec2 onPlate = d.parent()->contentToLocal(centre(g.board.plates[plate].box->display().contentBounds()));
  tween(app, m.obj->displayPtr(),
        {{"x", onPlate.x}, {"y", onPlate.y - kDropAbove}, {"xScale", kDropScale}, {"yScale", kDropScale}}, kGlideMs,
        [&app, weak, plate] { judge(app, weak, plate); });
}

bool onMaskTouch(pf::App& app, const Weak& weak, int number, pf::TouchEvent& e) {
  auto g = weak.lock();
  // The listeners stay on the masks for the whole game, so a mask whose turn it is not, or one
  // already dropped, is turned away here.
  if (!g || g->ended || g->turn.mask != number || !g->turn.draggable) return false;
  Turn& t = g->turn;
  Mask& m = maskOf(*g, number);
  switch (e.phase) {
    case pf::TouchPhase::Began:
      if (t.touch) return true;  // held by another finger already
      t.touch = e.id;
      t.over.reset();
      // With the focus set, the finger's later events keep coming to this mask even when it slips
      // off the picture.
      app.input().setFocus(e.target, e.id);
      return true;
    case pf::TouchPhase::Moved:
      if (t.touch == e.id) follow(app, *g, m, e);
      return true;
    case pf::TouchPhase::Ended:
    case pf::TouchPhase::Cancelled:
      // The end of another finger is swallowed. An empty `touch` matches no id either, so release
      // does not run without a drag.
      if (t.touch != e.id) return true;
      app.input().setFocus(nullptr, e.id);
      t.touch.reset();
      release(app, weak, *g, m);
      return true;
  }
  return true;
}

// --- The turns ----------------------------------------------------------------------------

void nextTurn(pf::App& app, const Weak& weak) {
  auto g = weak.lock();
  if (!g || g->ended) return;
  if (g->turns >= kTurns) {
    // Set before the change of scene, so that late touches and callbacks are ignored.
    g->ended = true;
    gotoScene(app, kResults, "slideDown", minigames::kSlideMs, nlohmann::json{{"wrong", g->wrong}});
    return;
  }
  Turn& t = g->turn;
  t = Turn{};
  // The pool must still hold at least kBoxes numbers here; it shrinks by one a turn.
  t.picks = drawPicks(app.random(), g->pool);
  const bool en = globals(app).language == "en";
  for (size_t i = 0; i < kBoxes; ++i) {
    const Mask& named = maskOf(*g, t.picks[i]);
    if (auto& label = g->board.plates[i].label->myText) label->setText(en ? named.nameEn : named.furigana);
  }
  t.mask = t.picks[static_cast<size_t>(app.random().upTo(kBoxes) - 1)];
  // The mask to be named leaves the pool, so it is not asked again. The others on the plates stay
  // in and may return in later turns.
  std::erase(g->pool, t.mask);
  Mask& m = maskOf(*g, t.mask);
  pf::DisplayObject& d = m.obj->display();
  d.isVisible = true;
  d.x = process(app).contentW / 2;
  // At a height of 1000 it starts at 1500, below the screen. These are the mask map's coordinates,
  // which fit because a mask new to its turn has not been dragged into the view yet.
  d.y = 1.5f * process(app).contentH;
  tween(app, m.obj->displayPtr(), {{"y", m.mapY}}, kRiseMs);
  // Open to touches during the rise as well, which follow cancels at the first movement.
  t.draggable = true;
}

void loadBoard(pf::App& app, Game& g, const Weak& weak) {
  Board& b = g.board;
  b.ui = loadMenuMap(app, "map-game2-ui.json");
  g.view->insert(b.ui);
  b.back = requireObject(*b.ui, "back");
  for (size_t i = 0; i < kBoxes; ++i)
    b.plates[i] = {requireObject(*b.ui, kBoxNames[i]), requireObject(*b.ui, kLabelNames[i])};
  b.maskMap = requireMap(app, kMaskMap);
  b.maskMap->y = kMapDrop;
  g.view->insert(b.maskMap);
  // Read while the masks still stand at their map places, since the y found now becomes their
  // resting height.
  b.masks = readMasks(*b.maskMap);
  for (int number = 1; number <= kMasks; ++number) {
    maskOf(g, number).obj->display().addTouchListener(
        [&app, weak, number](pf::TouchEvent& e) { return onMaskTouch(app, weak, number, e); });
  }
  b.probe = app.newRect(g.view, 0, 0, kProbeSize, kProbeSize);
  // Not drawn; follow needs nothing but its bounds.
  b.probe->isVisible = false;
  for (int n = 1; n <= kMasks; ++n) g.pool.push_back(n);
}

void leave(pf::App& app, const Weak& weak) {
  auto g = weak.lock();
  if (!g) return;
  // Tweens under way are not cancelled; this flag makes judge and the end of the shake return
  // without effect.
  g->ended = true;
  g->turn.draggable = false;
  minigames::leaveTo(app, kMenu, false);
}

}  // namespace

std::vector<Mask> readMasks(const MapGroup& map) {
  std::vector<Mask> out;
  for (int i = 1; i <= kMasks; ++i) {
    auto obj = requireObject(map, "m" + std::to_string(i));
    const pf::DisplayObject& d = obj->display();
    out.push_back({obj, d.stringProperty("name-jp"), d.stringProperty("name-en"), d.stringProperty("furigana"), d.y});
  }
  return out;
}

// Compares texts, not plate numbers, and takes either form because nextTurn writes one or the
// other by language. If two masks shared a name, both of their plates would be right.
bool rightDrop(const std::string& label, const Mask& mask) { return label == mask.furigana || label == mask.nameEn; }

std::optional<size_t> plateUnder(const std::array<pf::Rect, kBoxes>& plates, const pf::Rect& probe) {
  std::optional<size_t> over;
  for (size_t i = 0; i < kBoxes; ++i) {
    const pf::Rect& b = plates[i];
    // Touching edges count, and a later plate wins: if plates span 0 to 100 and 100 to 200 across
    // at the same height, a probe from 90 to 110 meets both and the second is taken.
    if (b.xMin <= probe.xMax && probe.xMin <= b.xMax && b.yMin <= probe.yMax && probe.yMin <= b.yMax) over = i;
  }
  return over;
}

const Verdict& verdict(int wrong) {
  static constexpr std::array<Verdict, 4> kVerdicts{{
      {"素晴らしい！大変よくできました！", "Excellent！Very good!", 100},
      {"お疲れ様でした！もう少しで完璧！", "Well done！Just a little more and you'll be perfect!", 10},
      {"もう少しです。今度も頑張りましょう。", "You can do better! Try again next time!", 1},
      {"残念です。もう少し勉強しましょう！", "You should study more!", 0},
  }};
  // No mistakes pay 100, one 10, two 1, and 5 is clamped to 3, which pays 0. The table is static,
  // so the returned reference stays valid.
  return kVerdicts[static_cast<size_t>(std::clamp(wrong, 0, 3))];
}

// Draws without repeats from a copy, leaving the pool as it is. With 1, 2, 3 left, a draw of 2
// takes 2 and leaves 1, 3; a second draw of 2 then takes 3.
std::array<int, kBoxes> drawPicks(pf::Random& random, const std::vector<int>& pool) {
  std::vector<int> left = pool;
  std::array<int, kBoxes> picks{};
  for (int& pick : picks) {
    const auto i = static_cast<size_t>(random.upTo(static_cast<int64_t>(left.size())) - 1);
    pick = left[i];
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return picks;
}

std::shared_ptr<Game> running(pf::App& app) {
  auto* m = app.findState<Module>();
  return m ? m->running.lock() : nullptr;
}

}  // namespace maskNames

void boxesStart::create(const pf::GroupPtr& view) {
  // Has to come first, because map() is used right after it.
  StartScreen::create(view);
  const pf::DisplayObject& pos = requireObject(*map(), "maskpos")->display();
  pf::ScrollOptions o;
  // The list reaches 200 past both sides of the screen: at a width of 750 it runs from -200 to
  // 950. Half of its height is 340, so `maskpos` marks its middle.
  o.left = -200;
  o.top = pos.y - 340;
  o.width = process(app()).contentW + 400;
  o.height = 680;
  o.horizontal = true;
  o.vertical = false;
  o.leftPadding = 100;
  o.rightPadding = 300;
  list_ = pf::ScrollView::create(app(), view, o);
  maskMap_ = requireMap(app(), "map-game2-masks.json");
  masks_ = maskNames::readMasks(*maskMap_);
}

void boxesStart::fillList() {
  const bool en = globals(app()).language == "en";
  const pf::GroupPtr& content = list_->content();
  auto label = [&](const std::string& text, float x, float y, float size) {
    // The text is made at twice the size and scaled by half, so 36 still shows as 36.
    auto t = app().newText(content, text, x, y, 2 * size, 0, pf::TextAlign::Center, std::string(res::kLabelFont));
    t->xScale = t->yScale = 0.5f;
    t->setFillColor(pf::Color{0, 0, 0, 1});
  };
  for (size_t i = 0; i < masks_.size(); ++i) {
    const maskNames::Mask& m = masks_[i];
    pf::DisplayObject& d = m.obj->display();
    // The first mask stands at 400, the second at 700, and so on in steps of 300.
    const float x = 100 + 300 * static_cast<float>(i + 1);
    const float y = m.mapY - 30;
    content->insert(m.obj->displayPtr());
    d.isVisible = true;
    d.x = x;
    d.y = y;
    label(en ? m.nameEn : m.nameJp, x, 540, 36);
    label(m.furigana, x, 500, 22);
  }
}

void boxesStart::show(std::string_view phase) {
  // Filled at the first showing and not in create, so the language is read at that moment. A
  // second filling would put another set of labels over the first.
  if (list_ && phase == "will" && !filled_) {
    fillList();
    filled_ = true;
  }
  StartScreen::show(phase);
}

void nohgameBoxes::create(const pf::GroupPtr& view) {
  using namespace maskNames;
  game_ = std::make_shared<Game>();
  game_->view = view;
  const Weak weak = game_;
  module(app_).running = weak;
  pf::App& app = app_;
  loadBoard(app, *game_, weak);
  auto back = [&app, weak] { leave(app, weak); };
  game_->board.back->action = back;
  game_->published.put(app, &Globals::back, back);
  built_ = true;
}

void nohgameBoxes::show(std::string_view phase) {
  // Being shown again must not start a turn over the one in progress, hence `started`.
  if (!built_ || phase != "did" || game_->started) return;
  game_->started = true;
  maskNames::nextTurn(app_, game_);
}

void maskNames::buildResults(pf::App& app, const pf::GroupPtr& view, const nlohmann::json& params) {
  auto map = minigames::loadResults(app, view, "map-game2-res.json", "start", "nohgame", false);
  const maskNames::Verdict& v = maskNames::verdict(minigames::countParam(params, "wrong"));
  minigames::setLabel(*map, "text", globals(app).language == "en" ? v.en : v.jp);
  minigames::setLabel(*map, "money", std::to_string(v.reward));
  // Paid after both labels are set, so a map without one of them breaks off before money is saved.
  minigames::payReward(app, v.reward);
}

}  // namespace game
