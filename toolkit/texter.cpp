/*
 * Shows a line in a label at once and leaves the sounds and the release to timers. wordDivider
 * queues one delayed play per blip, using the handles that Blips loaded, and one last callback
 * that runs the answers and the stop-talking functions, taken from its arguments or from the
 * shared globals.
 */
#include "toolkit/texter.h"

#include "platform/random/Random.h"
#include "toolkit/globals.h"
#include "toolkit/resourceFiles.h"

namespace game::texter {

std::string blipPath(std::string_view letter) { return res::sfx(std::string(letter) + ".mp3"); }

Blips::Blips(pf::App& app) {
  auto& audio = app.audio();
  for (size_t i = 0; i < kBlipLetters.size(); ++i) sounds[i] = audio.loadSound(blipPath(kBlipLetters[i]));
}

void wordDivider(pf::App& app, const std::shared_ptr<pf::Text>& label, const std::string& line, bool withAnswers,
                 std::function<void()> onDone1, std::function<void()> onDone2) {
  const Blips& blips = app.state<Blips>();

  if (label) {
    if (!label->hasProperty("originalY")) label->setProperty("originalY", label->y);
    // The stored rest position keeps repeated lines from drifting upwards: with rest 100 and
    // height 40, y is 90 each time.
    const double restY = label->numberProperty("originalY", label->y);
    label->anchorY = 0;
    label->setText(line);
    label->y = static_cast<float>(restY - label->height() / 4);
    label->alpha = 1;
  }

  auto& random = app.random();
  // Blips may outlast the release: the fourth plays at 240 ms, an eighth at 480 ms.
  const int64_t n = random.range(kMinBlips, kMaxBlips);
  for (int64_t i = 1; i <= n; ++i) {
    const pf::SoundHandle blip = blips.sounds[static_cast<size_t>(random.range(0, kBlipLetters.size() - 1))];
    // The App outlives its timers; the sound handle is generation-checked.
    app.timer().performWithDelay(static_cast<int>(i) * kBlipStepMs, [&app, blip] { app.audio().play(blip); });
  }

  app.timer().performWithDelay(kReleaseMs, [&app, withAnswers, d1 = std::move(onDone1), d2 = std::move(onDone2)] {
    Globals& g = globals(app);
    if (withAnswers && g.showAnswers) {
      auto f = g.showAnswers;
      f();
    }
    if (d1 || d2) {
      if (d1) d1();
      if (d2) d2();
    } else {
      // Copies: a callback may publish the next speaker's callbacks while it runs.
      if (auto f = g.stopTalkingHero) f();
      if (auto f = g.stopTalkingGhosts) f();
    }
    // Cleared last, after the callbacks have returned.
    globals(app).block = false;
  });
}

}  // namespace game::texter
