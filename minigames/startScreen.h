#pragma once
// The start screen of a minigame: its title, what the game asks of the player, and the buttons
// `start` and `back`.
//
// "map-game<n>-start.json": text objects `title` and the description (`desc`, or `descr` where
// `desc` names the game's target), Japanese in `text`, English in `texten`; buttons `start`
// and `back`. start slides up in 300 ms to the game scene; back leads to the games menu
// (minigameFlow.h's leaveTo) and is published as `back`.
// show "will": the texts take the form of `language`; a Bunraku start screen stops the hub's
// idle loop, and its back starts it again.

#include <memory>
#include <string_view>

#include "platform/app/App.h"
#include "toolkit/tessaloom.h"

namespace game {

/// What differs between the start screens.
struct StartRow {
  const char* id;           ///< The scene id ("tsukeStart").
  const char* mapFile;      ///< "map-game5-start.json".
  const char* game;         ///< The game scene that start opens.
  const char* menu;         ///< The games menu that back returns to.
  const char* descName;     ///< The description's object: "desc" or "descr".
  bool pausesIdle = false;  ///< A Bunraku minigame: the hub's idle loop stands still.
};

inline constexpr StartRow kTsukeStart{"tsukeStart", "map-game5-start.json", "kabukigameTsuke", "kabukigame", "desc"};
inline constexpr StartRow kNingyozukaiStart{
    "ningyozukaiStart", "map-game6-start.json", "bunrakugameNingyozukai", "bunrakugame", "desc", true};

class StartScreen {
 public:
  StartScreen(pf::App& app, const StartRow& row) : app_(app), row_(row) {}
  void create(const pf::GroupPtr& view);
  void show(std::string_view phase);
  void hide(std::string_view) {}
  void destroy() {}

  const StartRow& row() const { return row_; }
  /// The start map, once built (a screen that adds to it finds its objects there).
  const MapGroupPtr& map() const { return map_; }
  pf::App& app() const { return app_; }

 private:
  pf::App& app_;
  StartRow row_;
  MapGroupPtr map_;
  pf::Subscription back_;  ///< `back` on globals while the screen stands.
};

class tsukeStart : public StartScreen {
 public:
  explicit tsukeStart(pf::App& app) : StartScreen(app, kTsukeStart) {}
};
class ningyozukaiStart : public StartScreen {
 public:
  explicit ningyozukaiStart(pf::App& app) : StartScreen(app, kNingyozukaiStart) {}
};

}  // namespace game
