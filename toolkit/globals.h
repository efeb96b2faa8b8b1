#pragma once
// The blackboard through which the game's modules meet: one record per App.
//
// Every field but the two defaults (speedRun false, finalFrame 20) is absent until a module
// writes it: optional values are empty, callbacks are empty std::functions. Callers test a
// callback before they call it where the contract says it may be absent. The last writer
// wins. Nothing here is saved.
//
// Callbacks that outlive their publisher's screen stay set; publishers capture what they
// touch weakly, so a late call does nothing harmful.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/display/DisplayObject.h"
#include "platform/timer/Timer.h"

namespace game {

/// One step of a stage script or an idle sequence (the frame record; defined with the frame
/// engine). The hub keeps its current idle sequence here as JSON records.
using FrameList = std::vector<nlohmann::json>;

struct Globals {
  using Fn = std::function<void()>;

  // --- Values ---
  std::string language = "jp";           ///< "jp" or "en"; set by the start-up from the locale.
  std::optional<std::string> lecture;    ///< "intro", "intro2", "aboutintro", "noh", "kabuki", "bunraku".
  std::optional<bool> secondIntro;
  std::optional<std::string> currentQuiz;  ///< "noh", "kabuki", "bunraku".
  std::optional<int> wrong;                ///< Wrong answers of the latest quiz, 0 to 3.
  std::optional<bool> block;               ///< A line is still being put up.
  std::optional<bool> stop;                ///< Set by a tap while a line is blocked; read by nobody.
  bool speedRun = false;
  int finalFrame = 20;
  std::optional<bool> roomChanger;
  std::optional<bool> hungry;
  FrameList currentRandomFrames;
  pf::TimerHandle timers;  ///< The room frame player's pending wait.

  // --- Callbacks ---
  Fn roomsFN;
  std::function<void(const std::string&)> goToRoom;
  Fn stopAnimation, resumeAnimation;
  Fn updateMoney, updateEnegry, loadRewards, changeLowerItems, updateStopTalkingFN;
  Fn stopTalkingHero, stopTalkingGhosts;
  Fn back;
  Fn backToMe, goToMainMenu, unlockEverythingFN;
  Fn showAnswers, nohQuizhideAnswers, nohQuizFrames;
  Fn makuOpen, makuClose;
  Fn setNohTicksRealFN, setKabukuTicksRealFN, setBunrakuTicksRealFN;
  Fn setNohShowTicksRealFN, setKabukiShowTicksRealFN, setBunrakuShowTicksRealFN;
  Fn playNextFrames, dotKiGenerator, dotTsuGenerator;
};

/// Process-wide values set once by the start-up and the hub.
struct ProcessValues {
  float _W = pf::App::kContentW;
  float _H = pf::App::kContentH;
  float fontScale = 1;
  pf::SafeArea safeArea;
  pf::GroupPtr roomInterfaceGroup;
  pf::DisplayPtr BackPanel;
};

inline Globals& globals(pf::App& app) { return app.state<Globals>(); }
inline ProcessValues& process(pf::App& app) { return app.state<ProcessValues>(); }

}  // namespace game
