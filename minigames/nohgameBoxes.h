#pragma once
// The mask names game: twenty Noh masks and their names. The start screen `boxesStart` lists
// the masks with their names and readings in a sideways scroll list; the game `nohgameBoxes`
// brings seven masks one after another, each with four name plates, and the player drags
// each mask onto the plate that bears its name; `boxesResults` pays by the wrong drops.
//
// "map-game2-masks.json": the masks "m1" to "m20", hidden, each with `name-jp`, `name-en` and
// `furigana` (the reading). "map-game2-start.json": `title`, `desc`, `start`, `back` and the
// hidden marker `maskpos`, whose y centres the list. "map-game2-ui.json": `back`, the plates
// `ctl`, `ctr`, `cbl`, `cbr` (top left, top right, bottom left, bottom right) and their labels
// `text-tl`, `text-tr`, `text-bl`, `text-br`. "map-game2-res.json": `text`, `money`, `start`.
//
// A turn: four masks drawn from those not asked yet label the plates (the English name in
// English, else the reading); one of them, asked from then on never again, rises from below
// the screen to its rest place (x at the middle, its map y + 830) in 200 ms and can be
// dragged. A drag lifts the mask above everything and centres it and a 50 x 50 probe on the
// finger; the last plate (in the order above) whose box meets the probe's, edges included,
// turns transparent with its label and is the one the mask is over. Released over nothing,
// the mask glides back to its rest place in 300 ms; over a plate, it glides onto the plate
// (20 above its middle, shrinking to 0.7) in 300 ms, vanishes, and the drop is judged: right
// when the plate's label reads the mask's reading or English name. Right: a bell and the next
// turn; wrong: a buzz and the scene shakes (x 40, -20, 0, 50 ms each), then the next turn.
// After seven turns: slide down to `boxesResults` with `wrong`.
//
// back (published as `back`) slides down to `nohgame` at any moment; no turn is set up and
// the results do not open after it, though a glide or a shake under way runs to its end.
// Loading the game loads its two sounds.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "minigames/paidResults.h"
#include "minigames/startScreen.h"
#include "platform/app/App.h"
#include "platform/geom/Rect.h"
#include "platform/random/Random.h"
#include "platform/scroll/ScrollView.h"
#include "toolkit/globals.h"
#include "toolkit/tessaloom.h"

namespace game {

namespace maskNames {

inline constexpr int kMasks = 20;
inline constexpr int kTurns = 7;
inline constexpr size_t kBoxes = 4;
/// The plates in the order in which they are labelled and tested.
inline constexpr std::array<const char*, kBoxes> kBoxNames{"ctl", "ctr", "cbl", "cbr"};
inline constexpr std::array<const char*, kBoxes> kLabelNames{"text-tl", "text-tr", "text-bl", "text-br"};
/// How far below the top of the scene the game lays the mask map.
inline constexpr float kMapDrop = 830;
inline constexpr int kRiseMs = 200, kGlideMs = 300, kShakeStepMs = 50;
inline constexpr float kDropScale = 0.7f, kDropAbove = 20, kProbeSize = 50;

/// A mask of the mask map with its names, read once when a screen is built.
struct Mask {
  MapObjectPtr obj;
  std::string nameJp, nameEn, furigana;
  float mapY = 0;  ///< Its y in the mask map.
};
/// The masks "m1" to "m20" of a loaded mask map (a ResourceFault when one is missing).
std::vector<Mask> readMasks(const MapGroup& map);

/// A drop on a plate whose label reads `label` is right for `mask` when the label is the
/// mask's reading or its English name, whatever the language.
bool rightDrop(const std::string& label, const Mask& mask);

/// The plate whose box meets `probe` (edges that touch count), the last in kBoxNames order
/// when several do; empty when none does.
std::optional<size_t> plateUnder(const std::array<pf::Rect, kBoxes>& plates, const pf::Rect& probe);

/// What the results say and pay for `wrong` wrong drops.
struct Verdict {
  const char* jp;
  const char* en;
  int reward;
};
const Verdict& verdict(int wrong);

/// Four different mask numbers drawn from `pool`, one after another, each uniformly among
/// those not drawn yet.
std::array<int, kBoxes> drawPicks(pf::Random& random, const std::vector<int>& pool);

/// A plate and its label.
struct Plate {
  MapObjectPtr box, label;
};

/// The game's maps and the pieces it uses.
struct Board {
  MapGroupPtr ui, maskMap;
  MapObjectPtr back;
  std::array<Plate, kBoxes> plates;
  std::vector<Mask> masks;               ///< m1 .. m20.
  std::shared_ptr<pf::RectShape> probe;  ///< Invisible; follows the finger.
};

/// The turn under way.
struct Turn {
  std::array<int, kBoxes> picks{};  ///< The masks named on the plates, in kBoxNames order.
  int mask = 0;                     ///< The mask asked, 1 to 20 (0 before the first turn).
  bool draggable = false;           ///< The mask takes touches.
  std::optional<int64_t> touch;     ///< The touch that holds it.
  std::optional<size_t> over;       ///< The plate it is over.
};

/// One game, made afresh with each visit.
struct Game {
  pf::GroupPtr view;
  Board board;
  std::vector<int> pool;  ///< The masks that may still be asked.
  int turns = 0, wrong = 0;
  Turn turn;
  Publications published;  ///< back
  bool started = false;
  bool ended = false;  ///< Left by back or by its end: no further turn, no results.
};

/// The game being played (or the last one, while its scene stands); empty when none.
std::shared_ptr<Game> running(pf::App& app);

}  // namespace maskNames

inline constexpr StartRow kBoxesStart{"boxesStart", "map-game2-start.json", "nohgameBoxes", "nohgame", "desc"};

/// The start screen, with the list of the twenty masks: each at x 100 + 300 i and its map
/// y less 30 in the list's content, its name (36, the English name in English, else the
/// Japanese) at y 540 and its reading (22, in both languages) at y 500 beneath it. The list
/// spans 200 beyond either side of the content area, 680 high about `maskpos`, and stops 100
/// from its left edge and 300 from its right; it only scrolls.
class boxesStart : public StartScreen {
 public:
  explicit boxesStart(pf::App& app) : StartScreen(app, kBoxesStart) {}
  void create(const pf::GroupPtr& view);
  void show(std::string_view phase);

  const std::shared_ptr<pf::ScrollView>& list() const { return list_; }

 private:
  void fillList();

  std::shared_ptr<pf::ScrollView> list_;
  MapGroupPtr maskMap_;
  std::vector<maskNames::Mask> masks_;
  bool filled_ = false;
};

class nohgameBoxes {
 public:
  explicit nohgameBoxes(pf::App& app) : app_(app) {}
  void create(const pf::GroupPtr& view);
  void show(std::string_view phase);
  void hide(std::string_view) {}
  void destroy() {}

 private:
  pf::App& app_;
  std::shared_ptr<maskNames::Game> game_;
  bool built_ = false;
};

namespace maskNames {
/// The results' build: `text` the verdict of `wrong` in `language`, `money` the reward, paid;
/// `start` slides down to `nohgame`.
void buildResults(pf::App& app, const pf::GroupPtr& view, const nlohmann::json& params);
}  // namespace maskNames

class boxesResults : public PaidResults {
 public:
  explicit boxesResults(pf::App& app) : PaidResults(app, &maskNames::buildResults) {}
};

}  // namespace game
