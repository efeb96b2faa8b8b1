#pragma once
// texter, the dialogue writer: puts one line into a speech balloon's label, babbles it with
// random voice blips and, 200 ms later, releases the pacing gate that the caller closed
// (`block` of globals, which the caller set to true before the line).
//
// The voice blips are "SFX/g.mp3", "SFX/k.mp3", ... "SFX/o.mp3" (g k s c n j a i u e o),
// loaded once per App. A line plays 4 to 8 blips (all counts equally likely), one every 60 ms
// from 60 ms on, each letter drawn from the App's random source. At 200 ms, in this order:
// showAnswers of globals (when withAnswers), then onDone1 and onDone2 (or, when neither is
// given, stopTalkingHero and stopTalkingGhosts of globals, each when set), then block = false.
//
// The writer keeps no handles: the blips and the release always run, also when the caller's
// screen is gone; they touch nothing of the label.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/app/App.h"
#include "platform/audio/Audio.h"
#include "platform/display/DisplayObject.h"

namespace game::texter {

inline constexpr std::array<std::string_view, 11> kBlipLetters{"g", "k", "s", "c", "n", "j", "a", "i", "u", "e", "o"};
inline constexpr int kBlipStepMs = 60;
inline constexpr int kMinBlips = 4, kMaxBlips = 8;
inline constexpr int kReleaseMs = 200;

/// The loaded voice blips of an App (made on first use: the module's load).
struct Blips {
  explicit Blips(pf::App& app);
  std::array<pf::SoundHandle, kBlipLetters.size()> sounds;
};

/// "SFX/" + letter + ".mp3".
std::string blipPath(std::string_view letter);

/// Shows `line` in `label` and babbles it (see the file comment). The label carries its
/// resting y as the custom property `originalY` (set by the caller; when missing, its y at the
/// first line is taken and kept): it gets its top anchor and y = originalY − height / 4, and
/// alpha 1. `onDone1` and `onDone2` are the caller's stop-talking functions.
void wordDivider(pf::App& app, const std::shared_ptr<pf::Text>& label, const std::string& line,
                 bool withAnswers = false, std::function<void()> onDone1 = {}, std::function<void()> onDone2 = {});

}  // namespace game::texter
