/*
 * Plays seeded random events on a headless game and tests a set of rules on its saves, money,
 * energy, idle loop, leftovers, alerts and log after each event. A Session fills a documents
 * folder, boots the game on it and hangs a Checker on its frames; Hands invents events, and play()
 * passes them to the harness. Both run() and replay() check once before the first event, to give
 * later checks a state to compare with, then alternate play and check until the first failure. The
 * Checker carries state between checks, so none may be skipped. shorten() cuts a failing script
 * down through repeated calls of replay().
 */
#include "tools/monkey/monkey.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "lessons/lessonStage.h"
#include "lessons/quizScene.h"
#include "lessons/testFrameEngine.h"
#include "minigames/minigameFlow.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "shell/hubState.h"
#include "shell/rewards.h"
#include "shell/roomFrameEngine.h"
#include "toolkit/timer2.h"

namespace monkey {

namespace fs = std::filesystem;
using nlohmann::json;

const char* startName(Start s) {
  switch (s) {
    case Start::Fresh:
      return "fresh";
    case Start::FirstRun:
      return "firstrun";
    case Start::Rich:
      return "rich";
    case Start::Poor:
      return "poor";
  }
  // Reached only by a value that the switch does not name.
  return "?";
}

// Compares with startName(), so both directions share one spelling, and case counts: "Rich" gives
// nullopt. A new start has to join this list as well as the switch above.
std::optional<Start> startOfName(const std::string& name) {
  for (Start s : {Start::Fresh, Start::FirstRun, Start::Rich, Start::Poor})
    if (name == startName(s)) return s;
  return std::nullopt;
}

namespace {

void writeJson(const fs::path& file, const json& value) { std::ofstream(file, std::ios::binary) << value.dump(); }

// Takes the shape from the game's own defaults, two levels of group and key, and sets each entry
// to true, so a reward added there is unlocked here with no change.
json everythingUnlocked() {
  json table = game::rewards::defaults();
  for (auto& [group, items] : table.items())
    for (auto& [key, open] : items.items()) open = true;
  return table;
}

}  // namespace

// Has to run before the game boots on the folder. The starts build on each other: Fresh writes no
// saves, FirstRun the intro flags alone, and Rich and Poor add money and energy to those flags,
// with the opened rewards for Rich only.
void prepareDocuments(Start s, const fs::path& docs) {
  fs::create_directories(docs);
  if (s == Start::Fresh) return;
  writeJson(docs / "intro.json", {{"intro", true}, {"introlecture", true}});
  if (s == Start::Rich) {
    writeJson(docs / "monney.json", {{"money", 5'000'000}});
    writeJson(docs / "energy.json", {{"num", game::hubSave::kMaxEnergy}});
    writeJson(docs / "rewards.json", everythingUnlocked());
  } else if (s == Start::Poor) {
    writeJson(docs / "monney.json", {{"money", 0}});
    writeJson(docs / "energy.json", {{"num", 0}});
  }
}

// --- Events ---------------------------------------------------------------------------------

namespace {

// Rounds to the nearest whole number, halves away from zero: 12.6 becomes "13". A script thus
// holds whole coordinates, while an Event in memory keeps its fractions.
std::string number(float v) {
  std::ostringstream out;
  out << std::lround(v);
  return out.str();
}

}  // namespace

// Writes the form that parse() reads back. A tap at 12.6, 40.2 on an object named door gives
// "tapat 13 40  # door"; the name follows a '#', so it is a note for the reader and is lost on
// parsing.
std::string Event::line() const {
  switch (kind) {
    case Kind::TapAt:
      return "tapat " + number(x1) + " " + number(y1) + (target.empty() ? "" : "  # " + target);
    case Kind::Drag:
      return "drag " + number(x1) + " " + number(y1) + " " + number(x2) + " " + number(y2) + " " + std::to_string(ms) +
             (target.empty() ? "" : "  # " + target);
    case Kind::Back:
      return "press back";
    case Kind::Advance:
      return "advance " + std::to_string(ms);
  }
  return "";
}

std::optional<Event> Event::parse(const std::string& text) {
  // With no '#' find() returns npos and substr() keeps the whole text. A blank or comment-only
  // line then yields no word and ends as nullopt.
  std::istringstream in(text.substr(0, text.find('#')));
  std::string word;
  if (!(in >> word)) return std::nullopt;
  Event e;
  // The numbers are read inside the condition, so a command with one missing does not match:
  // "tapat 5" falls through the other words to nullopt. Text after the last number is ignored.
  if (word == "tapat" && in >> e.x1 >> e.y1) {
    e.kind = Kind::TapAt;
  } else if (word == "drag" && in >> e.x1 >> e.y1 >> e.x2 >> e.y2 >> e.ms) {
    e.kind = Kind::Drag;
  } else if (word == "press" && in >> word && word == "back") {
    e.kind = Kind::Back;
  } else if (word == "advance" && in >> e.ms) {
    e.kind = Kind::Advance;
  } else {
    return std::nullopt;
  }
  return e;
}

// Lines that do not parse are skipped, which lets a script carry its '#' header. A file that
// cannot be opened gives an empty list, the same as a file without events.
std::vector<Event> readScript(const fs::path& file) {
  std::ifstream in(file);
  std::vector<Event> out;
  std::string line;
  while (std::getline(in, line))
    if (auto e = Event::parse(line)) out.push_back(*e);
  return out;
}

namespace {

// Shared by run() and replay(), so a script repeats the same harness calls that the random run
// made.
void play(harness::Harness& h, const Event& e) {
  switch (e.kind) {
    case Event::Kind::TapAt:
      h.tapAt(e.x1, e.y1);
      break;
    case Event::Kind::Drag:
      h.drag(e.x1, e.y1, e.x2, e.y2, e.ms);
      break;
    case Event::Kind::Back:
      h.press("back");
      break;
    case Event::Kind::Advance:
      h.advance(e.ms);
      break;
  }
}

// --- The hands --------------------------------------------------------------------------------

void collectTouchables(const pf::DisplayPtr& o, const pf::Rect& screen, std::vector<pf::DisplayPtr>& out) {
  // Returning here drops the object's whole subtree, since its children are visited further down.
  if (!o->takesTouches()) return;
  if (o->hasTouchListeners()) {
    // The strict comparisons leave out boxes that only touch the screen's edge and boxes of no
    // width or height. pointIn() relies on this: what remains after clipping to the screen has a
    // real area.
    const pf::Rect b = o->contentBounds();
    if (b.xMax > screen.xMin && b.xMin < screen.xMax && b.yMax > screen.yMin && b.yMin < screen.yMax &&
        b.xMax > b.xMin && b.yMax > b.yMin)
      out.push_back(o);
  }
  // Children are visited even when the group has no listeners or lies off the screen, because each
  // is judged by its own box.
  if (o->kind() == pf::DisplayObject::Kind::Group)
    for (const auto& c : static_cast<const pf::Group&>(*o).children()) collectTouchables(c, screen, out);
}

// Draws every choice from one generator, so the events follow from the seed and from what is on
// the stage at each call. Adding, removing or reordering a draw changes the events that follow it
// for an existing seed.
class Hands {
 public:
  explicit Hands(uint64_t seed) : rng_(seed) {}

  Event next(pf::App& app) {
    const pf::Rect screen = app.screenBounds();
    // The thresholds are cumulative: 0 to 44 taps an object (45 in 100), 45 to 59 taps any point
    // (15), 60 to 69 drags (10), 70 to 74 presses back (5) and 75 to 99 waits (25).
    const int roll = pick(0, 99);
    if (roll < 45) return tapObject(app, screen);
    if (roll < 60) return tapPoint(screen);
    if (roll < 70) return drag(app, screen);
    if (roll < 75) return Event{Event::Kind::Back};
    return wait();
  }

 private:
  // Both ends are included, so an index into a list needs size() - 1 as its upper end.
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  float between(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

  pf::DisplayPtr touchable(pf::App& app, const pf::Rect& screen) {
    std::vector<pf::DisplayPtr> all;
    collectTouchables(app.stage(), screen, all);
    // An empty list must leave before pick(), whose upper end would be -1. Callers take the null
    // as a sign to use a bare point of the screen.
    if (all.empty()) return nullptr;
    return all[static_cast<size_t>(pick(0, static_cast<int>(all.size()) - 1))];
  }

  // A point of the object's box that lies on the screen, near its centre more often than not.
  pf::Vec2 pointIn(const pf::DisplayObject& o, const pf::Rect& screen) {
    // Clips the box to its visible part, so the centre below is that of the visible part: x from
    // -50 to 30 on a screen that starts at 0 becomes 0 to 30, with its centre at 15.
    pf::Rect b = o.contentBounds();
    b.xMin = std::max(b.xMin, screen.xMin);
    b.yMin = std::max(b.yMin, screen.yMin);
    b.xMax = std::min(b.xMax, screen.xMax);
    b.yMax = std::min(b.yMax, screen.yMax);
    if (pick(0, 1) == 0) return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    return {between(b.xMin, b.xMax), between(b.yMin, b.yMax)};
  }

  Event tapObject(pf::App& app, const pf::Rect& screen) {
    auto o = touchable(app, screen);
    if (!o) return tapPoint(screen);
    const pf::Vec2 p = pointIn(*o, screen);
    Event e{Event::Kind::TapAt, p.x, p.y};
    // play() uses the coordinates alone; the name only ends up in the script line.
    e.target = o->name.empty() ? "(unnamed)" : o->name;
    return e;
  }

  Event tapPoint(const pf::Rect& screen) {
    return Event{Event::Kind::TapAt, between(screen.xMin, screen.xMax), between(screen.yMin, screen.yMax)};
  }

  Event drag(pf::App& app, const pf::Rect& screen) {
    Event e{Event::Kind::Drag};
    // Half of the drags try to start on a touchable object; the others, and those that find none,
    // start anywhere. The end point is anywhere on the screen in both cases.
    auto o = pick(0, 1) == 0 ? touchable(app, screen) : nullptr;
    const pf::Vec2 from =
        o ? pointIn(*o, screen) : pf::Vec2{between(screen.xMin, screen.xMax), between(screen.yMin, screen.yMax)};
    if (o) e.target = o->name.empty() ? "(unnamed)" : o->name;
    e.x1 = from.x;
    e.y1 = from.y;
    e.x2 = between(screen.xMin, screen.xMax);
    e.y2 = between(screen.yMin, screen.yMax);
    // One drag in four is a flick of 0 to 60 ms; the others last 100 to 1500 ms.
    e.ms = pick(0, 3) == 0 ? pick(0, 60) : pick(100, 1500);
    return e;
  }

  Event wait() {
    // Each entry is equally likely. As 25 rolls in 100 wait, about 3 events in 100 jump the full
    // 12000 ms.
    static constexpr std::array<int, 8> kWaits{0, 16, 50, 200, 500, 1500, 4000, 12000};
    Event e{Event::Kind::Advance};
    e.ms = kWaits[static_cast<size_t>(pick(0, static_cast<int>(kWaits.size()) - 1))];
    return e;
  }

  std::mt19937_64 rng_;
};

// --- The promises -----------------------------------------------------------------------------

const std::vector<std::string> kPurchaseFiles{"energy.json", "heroLook.json", "hairInd.json", "upperItemsSaved.json",
                                              "room1.json",  "room2.json",    "room3.json",   "room4.json"};

// Leaves out the first letter so that ids with "Results" and with "results" both match.
bool isResults(const std::string& scene) { return scene.find("esult") != std::string::npos; }

// A file that cannot be opened reads as empty text, which is not valid JSON and so fails the parse
// test in checkSaves().
std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Whether a tweened object is somewhere a player may see it: on the stage, or in a group the
// hub keeps off it for later (the strips of the rooms not shown wait there, pulse and all).
bool kept(pf::App& app, const pf::DisplayObject& o) {
  if (o.isRemoved()) return false;
  const pf::DisplayObject* top = &o;
  // Climbs to the topmost ancestor; an object without a parent is its own top and counts as kept
  // only if it is the stage or the parking group itself.
  for (auto p = o.parent(); p; p = p->parent()) top = p.get();
  if (top == app.stage().get()) return true;
  return game::hubBuilt(app) && top == game::hub(app).shop.stripParking.get();
}

// Judges the game partly by change: money, purchase files, idle state and off-stage tweens are
// compared with the previous check, and alerts and log lines are read from where that check
// stopped. Call watch() once, then check() after each event.
class Checker {
 public:
  Checker(harness::Harness& h) : h_(h) {}

  /// Keeps, frame by frame, the scenes shown since the last check: an event may pass through
  /// a scene (a results screen that pays, then leads on) without ending on it.
  void watch(pf::App& app) {
    // The callback holds this Checker and the app by address, so neither may move while frames
    // run. An id equal to the last one is not added again, so a scene shown for many frames takes
    // one entry.
    watching_ = app.onFrame([this, &app] {
      const std::string id = app.scenes().currentSceneId();
      if (trail_.empty() || trail_.back() != id) trail_.push_back(id);
    });
  }
  // Holds the scenes since the last check only, as check() resets it; read it before checking.
  const std::vector<std::string>& trail() const { return trail_; }

  // The order matters. checkScene() sets scene_ and checkSaves() fills files_, which the later
  // checks read. As fail() keeps the first failure, the order also decides which promise is
  // reported when several break.
  std::optional<Failure> check(int event) {
    event_ = event;
    failure_.reset();
    auto& app = h_.app();
    checkScene(app);
    checkSaves();
    checkMoney(app);
    checkEnergy(app);
    checkIdle(app);
    checkLeftovers(app);
    checkAlerts();
    checkLog(app);
    // Starts the next trail with the scene the game stands on now, so that an event which leaves
    // it at once still counts as having passed through it.
    trail_.assign(1, scene_);
    return failure_;
  }

 private:
  void fail(const std::string& promise, const std::string& detail) {
    if (!failure_) failure_ = Failure{event_, promise, detail};
  }

  void checkScene(pf::App& app) {
    auto& scenes = app.scenes();
    const std::string shown = scenes.currentSceneId();
    scene_ = shown;
    // An empty id is accepted: it means that no scene is shown.
    if (!shown.empty() && !scenes.isRegistered(shown))
      fail("scene", "the scene shown, \"" + shown + "\", is not registered");
    for (const auto& id : scenes.builtScenes())
      if (!scenes.isRegistered(id)) fail("scene", "a built scene, \"" + id + "\", is not registered");
  }

  void checkSaves() {
    files_.clear();
    // With the error code, a folder that cannot be opened gives no entries instead of throwing.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(h_.documents(), ec)) {
      const std::string name = entry.path().filename().string();
      // Tested before the extension filter below, so a set-aside file is noticed whatever it ends
      // in.
      if (name.find(".corrupt-") != std::string::npos) fail("saves", name + ": a save file was set aside as damaged");
      if (name.empty() || name[0] == '.' || entry.path().extension() != ".json") continue;
      const std::string text = readText(entry.path());
      files_[name] = text;
      if (!json::accept(text)) fail("saves", name + " does not parse: " + text.substr(0, 200));
    }
  }

  void checkMoney(pf::App&) {
    int64_t money = 0;
    if (auto it = files_.find("monney.json"); it != files_.end()) {
      // Without exceptions, bad text gives a discarded value, which fails is_object() and is
      // reported instead of ending the program.
      const json doc = json::parse(it->second, nullptr, false);
      if (!doc.is_object() || !doc.contains("money") || !doc["money"].is_number_integer()) {
        fail("money", "monney.json holds no whole money: " + it->second);
        return;
      }
      money = doc["money"].get<int64_t>();
      if (money < 0) fail("money", "the money is negative: " + std::to_string(money));
    }
    // The first check has nothing to compare with. Later, a drop needs mainRoom on the trail and a
    // changed purchase file, and a rise needs a results scene. Going from 500 to 400 in mainRoom
    // passes if room1.json changed too, and fails if only the money did.
    if (previousMoney_ && money != *previousMoney_) {
      const bool purchase = passedThrough("mainRoom") && money < *previousMoney_ && purchaseFilesChanged();
      const bool payment = std::any_of(trail_.begin(), trail_.end(), isResults) && money > *previousMoney_;
      if (!purchase && !payment)
        fail("money", "the money went from " + std::to_string(*previousMoney_) + " to " + std::to_string(money) +
                          " on the way " + trailText() + ", neither a payment nor a purchase");
    }
    previousMoney_ = money;
    // Stored after the comparison above, which needs the older texts. A missing file is stored as
    // empty text, so a purchase that creates the file counts as a change.
    for (const auto& f : kPurchaseFiles) previousPurchaseFiles_[f] = fileOr(f);
  }

  bool passedThrough(const std::string& scene) const {
    return std::find(trail_.begin(), trail_.end(), scene) != trail_.end();
  }
  std::string trailText() const {
    std::string out;
    for (const auto& id : trail_) out += (out.empty() ? "" : " > ") + (id.empty() ? std::string("(none)") : id);
    return out;
  }

  std::string fileOr(const std::string& name) const {
    auto it = files_.find(name);
    return it == files_.end() ? std::string() : it->second;
  }

  bool purchaseFilesChanged() const {
    return std::any_of(kPurchaseFiles.begin(), kPurchaseFiles.end(), [&](const std::string& f) {
      auto it = previousPurchaseFiles_.find(f);
      // A file with no stored text yet is no change, so the first check finds none.
      return it != previousPurchaseFiles_.end() && it->second != fileOr(f);
    });
  }

  void checkEnergy(pf::App& app) {
    if (auto it = files_.find("energy.json"); it != files_.end()) {
      const json doc = json::parse(it->second, nullptr, false);
      // The type tests come first, since get() is only meaningful once num is known to be a whole
      // number. A missing file is no failure.
      if (!doc.is_object() || !doc.contains("num") || !doc["num"].is_number_integer() ||
          doc["num"].get<int64_t>() < 0 || doc["num"].get<int64_t>() > game::hubSave::kMaxEnergy)
        fail("energy", "energy.json holds no energy of 0 to 15: " + it->second);
    }
    if (game::hubBuilt(app)) {
      const int shown = game::hub(app).meters.energy;
      if (shown < 0 || shown > game::hubSave::kMaxEnergy)
        fail("energy", "the hub's meter holds " + std::to_string(shown));
    }
  }

  // Two or more chains fail at once, but none at all fails only when two checks in a row find it.
  // If check 7 finds 0 chains, it sets idleBefore_; check 8 fails if it finds 0 again, and clears
  // the flag if it finds 1.
  void checkIdle(pf::App& app) {
    const int chains = game::idleChains(app);
    if (chains > 1) fail("idle", std::to_string(chains) + " idle chains run at once");
    const bool standing = scene_ == "mainRoom" && !app.scenes().changing() && game::hubIdle(app) &&
                          !game::roomFrameEngine::restingOnText(app);
    // The loop may be between two sequences for a step; it must be running by the next check.
    if (standing && chains != 1 && idleBefore_)
      fail("idle", "the hub room stands idle with " + std::to_string(chains) + " idle chains");
    idleBefore_ = standing && chains != 1;
  }

  // Lists the scenes that may keep the frame engine's timers alive: three stages, three quizzes
  // and roomIntro. Another scene that plays on that engine must be added here, or checkLeftovers()
  // reports its timers.
  bool framePlayerBuilt(pf::App& app) const {
    for (const auto& id : app.scenes().builtScenes()) {
      for (const auto* row : {&game::kNohStage, &game::kKabukiStage, &game::kBunrakuStage})
        if (id == row->id) return true;
      for (const auto* row : {&game::kNohQuiz, &game::kKabukiQuiz, &game::kBunrakuQuiz})
        if (id == row->id) return true;
      if (id == "roomIntro") return true;
    }
    return false;
  }

  // Results scenes count as a minigame's unless their id names a lecture or a quiz:
  // "lectureResults" would be turned down, although it contains "esult".
  static bool minigameScene(const std::string& id) {
    return id.find("game") != std::string::npos || id.find("Start") != std::string::npos ||
           (isResults(id) && id.find("ecture") == std::string::npos && id.find("quiz") == std::string::npos);
  }

  void checkLeftovers(pf::App& app) {
    // A tween of an object that left the display ends in the next tween pass: seen twice in a
    // row (each event runs at least one step), it is one that outlived its scene.
    std::vector<std::weak_ptr<pf::Tweenable>> offStage;
    for (const auto& t : app.tweens().alive()) {
      auto* o = dynamic_cast<pf::DisplayObject*>(t.target.get());
      if (!o || kept(app, *o)) continue;
      // Weak pointers keep the list from holding dead objects alive. One that has expired locks to
      // null and so cannot match the live target.
      const bool seenBefore = std::any_of(offStageBefore_.begin(), offStageBefore_.end(),
                                          [&](const auto& w) { return w.lock() == t.target; });
      if (seenBefore)
        fail("leftover", "a tween (tag \"" + t.tag + "\"" + (t.paused ? ", paused" : "") + ") of \"" + o->name +
                             "\", which left the display, runs on " + scene_);
      offStage.push_back(t.target);
    }
    offStageBefore_ = std::move(offStage);

    if (app.timer().isAlive(game::testFrameEngine::timers(app)) && !framePlayerBuilt(app))
      fail("leftover", "the frame engine waits on " + scene_ + " with no stage built to play on");

    // The tagged timers are looked at only once timer2 is installed. A listed timer counts if it
    // carries the minigames' tag and is still alive.
    if (auto* tagged = game::timer2::installed(app)) {
      const auto built = app.scenes().builtScenes();
      const bool minigameBuilt = std::any_of(built.begin(), built.end(), minigameScene);
      for (const auto& t : tagged->timer2timers())
        if (t.tag && *t.tag == game::minigames::kTimerTag && app.timer().isAlive(t.handle) && !minigameBuilt)
          fail("leftover", "a minigame's timer runs on " + scene_ + " with no minigame built");
    }
    // Sampled at each check, so a peak that rises and falls within one event is not counted.
    peakTweens = std::max(peakTweens, app.tweens().active());
    peakTimers = std::max(peakTimers, app.timer().active());
  }

  void checkAlerts() {
    const auto& alerts = h_.alerts();
    // Reports the first new alert; the count then moves past any others that came with it.
    if (alerts.size() > alertsSeen_)
      fail("alerts", "an alert: \"" + alerts[alertsSeen_].title + "\": " + alerts[alertsSeen_].message);
    alertsSeen_ = alerts.size();
  }

  void checkLog(pf::App& app) {
    const auto& lines = app.logLines();
    // The log keeps its newer lines only: when it has dropped some, it is read again from its
    // start (the lines read before held no error, or the run would have stopped).
    if (lines.size() < linesSeen_) linesSeen_ = 0;
    for (; linesSeen_ < lines.size(); ++linesSeen_)
      if (lines[linesSeen_].find("ERROR") != std::string::npos) fail("log", lines[linesSeen_]);
  }

  harness::Harness& h_;
  pf::Subscription watching_;
  std::vector<std::string> trail_;
  int event_ = -1;
  std::optional<Failure> failure_;
  std::string scene_;
  std::map<std::string, std::string> files_;
  // Empty until a check has read the money, which tells "no earlier value" from a balance of 0.
  std::optional<int64_t> previousMoney_;
  std::map<std::string, std::string> previousPurchaseFiles_;
  bool idleBefore_ = false;
  std::vector<std::weak_ptr<pf::Tweenable>> offStageBefore_;
  size_t alertsSeen_ = 0, linesSeen_ = 0;

 public:
  size_t peakTweens = 0, peakTimers = 0;
};

// A game on a documents folder of its own, prepared for the start.
struct Session {
  Session(Start start, uint64_t seed, const std::string& locale, const fs::path& resources)
      : h(options(start, seed, locale, resources)), checker(h) {
    // The watch starts after the boot, so the trail holds no scenes from the boot itself.
    game::bootGame(h.app());
    // Captures this, so a Session has to stay where it was built.
    h.sceneId = [this] { return game::currentSceneId(h.app()); };
    checker.watch(h.app());
  }
  // Also writes the starting saves. It runs while h is being initialised, so they are in place
  // before the harness and the game exist.
  harness::Options options(Start start, uint64_t seed, const std::string& locale, const fs::path& resources) {
    prepareDocuments(start, docs.path());
    harness::Options o;
    o.documentsDir = docs.path();
    o.seed = seed;
    o.locale = locale;
    o.resourceDir = resources;
    return o;
  }
  // The declaration order is needed: options() uses docs to build h, and checker keeps a reference
  // to h. Destruction runs the other way, so the folder outlives the game.
  harness::TempDir docs{"monkey-docs"};
  harness::Harness h;
  Checker checker;
};

void finish(Report& r, const Session& s) {
  r.gameMs = const_cast<Session&>(s).h.app().nowMs();
  r.peakTweens = s.checker.peakTweens;
  r.peakTimers = s.checker.peakTimers;
}

}  // namespace

Report run(const Options& opts) {
  Session s(opts.start, opts.seed, opts.locale, opts.resources);
  // The hands of each start play their own events, so one seed tries four different runs.
  Hands hands(opts.seed * 4 + static_cast<uint64_t>(opts.start));
  Report r;
  // A failure here carries event -1 and ends the run with no events played.
  r.failure = s.checker.check(-1);
  for (int i = 0; i < opts.events && !r.failure; ++i) {
    const Event e = hands.next(s.h.app());
    // Recorded before it is played, so the list ends with the event that broke the promise.
    r.events.push_back(e);
    // Counts the scene the event was played on, not the one it led to.
    ++r.scenes[s.h.app().scenes().currentSceneId()];
    play(s.h, e);
    r.failure = s.checker.check(i);
  }
  finish(r, s);
  return r;
}

Report replay(const std::vector<Event>& events, Start start, uint64_t seed, const std::string& locale, bool trace) {
  // Needs the start, seed and locale of the run that produced the events, as the game is booted
  // afresh from them.
  Session s(start, seed, locale, {});
  Report r;
  r.failure = s.checker.check(-1);
  for (size_t i = 0; i < events.size() && !r.failure; ++i) {
    r.events.push_back(events[i]);
    ++r.scenes[s.h.app().scenes().currentSceneId()];
    play(s.h, events[i]);
    // Printed before the check, which cuts the trail back to the current scene.
    if (trace) {
      std::cout << i << ": " << events[i].line() << " ->";
      for (const auto& id : s.checker.trail()) std::cout << " " << id;
      std::cout << " at " << s.h.app().nowMs() << " ms" << std::endl;
    }
    r.failure = s.checker.check(static_cast<int>(i));
  }
  finish(r, s);
  return r;
}

// Each try boots a new game, so tries bounds the cost. If no cut reproduces the failure, the
// events come back unchanged.
std::vector<Event> shorten(std::vector<Event> events, const std::string& promise, Start start, uint64_t seed,
                           const std::string& locale, int tries) {
  auto stillFails = [&](const std::vector<Event>& candidate, std::vector<Event>& upTo) {
    Report r = replay(candidate, start, seed, locale);
    // Another broken promise does not count, or the script could drift to a different failure. The
    // detail and the event number may differ.
    if (!r.failure || r.failure->promise != promise) return false;
    // replay() stops at the failure, so its list also loses whatever followed the breaking event.
    upTo = std::move(r.events);
    return true;
  };
  // Drop pieces, large first, keeping every cut that still breaks the promise.
  for (size_t piece = std::max<size_t>(1, events.size() / 2); piece >= 1 && tries > 0; piece /= 2) {
    // With 8 events the first piece is 4: events 0 to 3 are left out, and if the promise still
    // breaks, the rest becomes the new script and the position stays, as later events have moved
    // into the gap. Otherwise the position moves on by 4. Pieces of 2 and 1 follow.
    for (size_t at = 0; at < events.size() && tries > 0;) {
      std::vector<Event> candidate(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(at));
      candidate.insert(candidate.end(),
                       events.begin() + static_cast<std::ptrdiff_t>(std::min(events.size(), at + piece)), events.end());
      // Spent even when the candidate is empty, which is never replayed.
      --tries;
      std::vector<Event> upTo;
      if (!candidate.empty() && stillFails(candidate, upTo))
        events = std::move(upTo);
      else
        at += piece;
    }
    if (piece == 1) break;
  }
  return events;
}

}  // namespace monkey
