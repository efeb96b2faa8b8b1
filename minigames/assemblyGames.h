#pragma once
// The two assembly games, one design: the mask assembly game of Noh (`masksStart`,
// `nohgameMasks`, `masksResults`) and the kumadori make-up game of Kabuki (`kumadoriStart`,
// `kabukigameKumadori`, `kumadoriResults`). The start screen draws a target face and names
// it; in the game the player rebuilds it part by part with arrow buttons and confirms with
// "ok"; the results show the target beside the player's face and pay by the parts that match.
//
// The face map holds each face part as one hidden variant per face: the part's letter and
// the face's number ("m1" .. "m12"); face k is variant k of every part, and a screen shows
// exactly one variant of each part. The names of face k stand on one part's variant k
// (`name-jp`, `name-en`, and in the Noh game `furigana`). The kumadori map also holds "head"
// and "eyes", shown with every face.
//
// The start screen (start map: `title`, `descr`, `desc` the target's name, in the Noh game
// `furi` its reading, `start`, `back`) slides up to the game with `maskNumber`; the game (its
// map: `back`, `ok`, the arrows "<letter>l" and "<letter>r") starts every part on a variant
// drawn on its own, steps it back or on with wrapping, and "ok" slides down to the results
// with each part's variant under its parameter name and `maskNumber`; the results (`text`,
// `money`, `title`, `title2`, `ok`, in the Noh game the markers `maskreg1` and `maskreg2`)
// pay 100 when every part matches, 10 when all but one do, else 0. Every way back slides down
// to the games menu in 300 ms; start screen and game publish it as `back`; the results
// publish none, so there the back key runs the game's.

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "minigames/startScreen.h"
#include "platform/app/App.h"
#include "platform/geom/Vec2.h"
#include "toolkit/globals.h"
#include "toolkit/tessaloom.h"

namespace game {

namespace assembly {

/// A face part: its letter in the face map and the scene parameter of its chosen variant.
struct Part {
  char letter;
  const char* param;
};

/// Where a face map is laid: its origin and its scale.
struct Placement {
  pf::Vec2 origin;
  float scale = 1;
};

/// What differs between the two games.
struct Row {
  StartRow start;               ///< The start screen; its `game` and `menu` name the other two scenes' ends.
  const char* results;          ///< The results screen's id.
  const char* gameMap;          ///< "map-game1-ui.json".
  const char* resultsMap;       ///< "map-game1-res.json".
  const char* faceMap;          ///< "map-game1-masks.json".
  std::span<const Part> parts;  ///< In the order of the arrows and of the parameters.
  int faces;                    ///< N: the variants of every part.
  bool headAndEyes;             ///< "head" and "eyes" are shown with every face.
  char namesOn;                 ///< The part whose variants carry the face's names.
  bool reading;                 ///< The start screen shows the reading in `furi`.
  Placement onStart, inGame;
  /// On the results both faces are scaled; with markers, each face's middle is put on its
  /// marker, else each face's origin on its place.
  float resultsScale;
  std::array<const char*, 2> resultsMarkers;
  std::array<pf::Vec2, 2> resultsOrigins;
  const char* lowestJp;  ///< The Japanese verdict of the lowest tier.
};

inline constexpr std::array<Part, 4> kMaskParts{
    {{'n', "randomNose"}, {'m', "randomMouths"}, {'e', "randomEyes"}, {'b', "randomBase"}}};
inline constexpr std::array<Part, 3> kKumadoriParts{{{'m', "randomKuma1"}, {'e', "randomKuma2"}, {'b', "randomKuma3"}}};

inline constexpr Row kMasks{{"masksStart", "map-game1-start.json", "nohgameMasks", "nohgame", "descr"},
                            "masksResults",
                            "map-game1-ui.json",
                            "map-game1-res.json",
                            "map-game1-masks.json",
                            kMaskParts,
                            12,
                            false,
                            'b',
                            true,
                            {{100, 250}, 0.75f},
                            {{0, 250}, 1},
                            0.75f,
                            {"maskreg1", "maskreg2"},
                            {},
                            "残念でした。\n もっと頑張りましょう"};

inline constexpr Row kKumadori{{"kumadoriStart", "map-game4-start.json", "kabukigameKumadori", "kabukigame", "descr"},
                               "kumadoriResults",
                               "map-game4-ui.json",
                               "map-game4-res.json",
                               "map-game4-kuma.json",
                               kKumadoriParts,
                               11,
                               true,
                               'm',
                               false,
                               {{100, 240}, 1},
                               {{100, 200}, 1},
                               0.75f,
                               {nullptr, nullptr},
                               {pf::Vec2{0, 250}, pf::Vec2{350, 250}},
                               "残念でした。もっと頑張りましょう"};

/// The variant after `variant` stepping by `by` (-1 back, +1 on), wrapping within 1 .. n.
int stepVariant(int variant, int by, int n);

/// The parts whose chosen variant is the target's.
int matching(std::span<const int> chosen, int target);

/// What the results say and pay for `matching` parts of the row's.
struct Verdict {
  std::string jp, en;
  int reward;
};
Verdict verdict(const Row& row, int matching);

/// A face map with its variants found by part, as a screen shows it.
struct Face {
  MapGroupPtr map;
  std::vector<std::vector<MapObjectPtr>> variants;  ///< By part (Row::parts order), variant 1 first.
  std::vector<int> shown;                           ///< The variant shown of each part; 0 for none.
};

/// Loads the row's face map (a ResourceFault when a variant is missing) into `into`, laid at
/// `at`, and makes "head" and "eyes" visible where the row has them. No variant shows yet.
Face loadFace(pf::App& app, const Row& row, const pf::GroupPtr& into, const Placement& at);
/// Shows variant `variant` of part `part`, hiding the one shown before.
void showVariant(Face& face, size_t part, int variant);
/// Shows face `k`: variant `k` of every part.
void showFace(Face& face, int k);
/// The middle of the face in its map's coordinates (where every variant is centred).
pf::Vec2 faceMiddle(const Face& face);

/// The names of face k: `name-jp`, `name-en` and `furigana` of the names part's variant k.
struct Names {
  std::string jp, en, reading;
};
Names namesOf(const Row& row, const Face& face, int k);

/// The game under way: the target and the player's face.
struct Game {
  const Row* row = nullptr;
  int maskNumber = 1;
  MapGroupPtr map;
  Face face;
  Publications published;  ///< back
};

/// The game being played (or the last one, while its scene stands); empty when none.
std::shared_ptr<Game> running(pf::App& app);

/// The target number passed as `maskNumber`, kept within 1 .. the row's faces.
int targetParam(const Row& row, const nlohmann::json& params);

}  // namespace assembly

/// The start screen: the target face drawn at random, shown and named.
class AssemblyStart : public StartScreen {
 public:
  AssemblyStart(pf::App& app, const assembly::Row& row) : StartScreen(app, row.start), assemblyRow_(row) {}
  void create(const pf::GroupPtr& view);
  void show(std::string_view phase);

  int maskNumber() const { return maskNumber_; }
  const assembly::Face& face() const { return face_; }

 private:
  const assembly::Row& assemblyRow_;
  assembly::Face face_;
  assembly::Names names_;
  int maskNumber_ = 1;
};

/// The game: the player's face, started at random, changed by the arrows.
class AssemblyGame {
 public:
  AssemblyGame(pf::App& app, const assembly::Row& row) : app_(app), row_(row) {}
  void create(const pf::GroupPtr& view, const nlohmann::json& params);
  void show(std::string_view) {}
  void hide(std::string_view) {}
  void destroy() {}

 private:
  pf::App& app_;
  const assembly::Row& row_;
  std::shared_ptr<assembly::Game> game_;
};

/// The results: the target and the player's face side by side, the verdict and the payment.
class AssemblyResults {
 public:
  AssemblyResults(pf::App& app, const assembly::Row& row) : app_(app), row_(row) {}
  void create(const pf::GroupPtr& view, const nlohmann::json& params);
  void show(std::string_view phase);
  void hide(std::string_view) {}
  void destroy() {}

  /// The target's face and the player's, once built.
  const std::array<assembly::Face, 2>& faces() const { return faces_; }

 private:
  pf::App& app_;
  const assembly::Row& row_;
  MapGroupPtr map_;
  std::array<assembly::Face, 2> faces_;
};

class masksStart : public AssemblyStart {
 public:
  explicit masksStart(pf::App& app) : AssemblyStart(app, assembly::kMasks) {}
};
class nohgameMasks : public AssemblyGame {
 public:
  explicit nohgameMasks(pf::App& app) : AssemblyGame(app, assembly::kMasks) {}
};
class masksResults : public AssemblyResults {
 public:
  explicit masksResults(pf::App& app) : AssemblyResults(app, assembly::kMasks) {}
};
class kumadoriStart : public AssemblyStart {
 public:
  explicit kumadoriStart(pf::App& app) : AssemblyStart(app, assembly::kKumadori) {}
};
class kabukigameKumadori : public AssemblyGame {
 public:
  explicit kabukigameKumadori(pf::App& app) : AssemblyGame(app, assembly::kKumadori) {}
};
class kumadoriResults : public AssemblyResults {
 public:
  explicit kumadoriResults(pf::App& app) : AssemblyResults(app, assembly::kKumadori) {}
};

}  // namespace game
