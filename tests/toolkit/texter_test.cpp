/*
 * Checks the babble and release of a spoken line: game::texter::wordDivider puts text on a label,
 * schedules short sound blips, and some time later runs the callbacks and clears the block flag.
 * The tests drive a simulated clock with advance() and then read what was recorded: the audio log,
 * the label's fields and the flags on the globals blackboard. Nothing that is timed shows up until
 * the clock has been advanced past it.
 */
#include "toolkit/texter.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "tests/toolkit/ToolkitFixture.h"
#include "toolkit/globals.h"

namespace {

class Texter : public tk::AppTest {
 protected:
  // The label sits at y 0 while its originalY property says 300, so a placement computed from the
  // wrong one of the two gives a visibly different result.
  std::shared_ptr<pf::Text> balloonLabel() {
    auto label = app().newText(app().stage(), "", 375, 0, 40, 400);
    label->setProperty("originalY", 300);
    return label;
  }
  /// The blips played so far, as (game time, path).
  std::vector<std::pair<int64_t, std::string>> blips() {
    std::vector<std::pair<int64_t, std::string>> out;
    for (const auto& p : app().audio().played()) out.emplace_back(p.startMs, p.path);
    return out;
  }
};

TEST_F(Texter, EveryLineBabblesFourToEightBlipsSixtyMillisecondsApart) {
  std::set<size_t> counts;
  const std::string lines[] = {"", "あ", std::string(200, 'x'), "能は室町時代に大成されました。"};
  for (int round = 0; round < 12; ++round) {
    const std::string& line = lines[round % 4];
    // The audio log keeps growing through the rounds, so the blips of this round are the entries
    // from this index on.
    const size_t before = blips().size();
    const int64_t start = app().nowMs();
    game::globals(app()).block = true;
    game::texter::wordDivider(app(), balloonLabel(), line);
    // Eight blips at 60 ms apart end at 480 ms, so 600 ms covers the longest babble and the
    // release, and no timer leaks into the next round's count.
    app().advance(600);
    const auto all = blips();
    const size_t n = all.size() - before;
    EXPECT_GE(n, 4u) << line;
    EXPECT_LE(n, 8u) << line;
    counts.insert(n);
    for (size_t i = 0; i < n; ++i) {
      const auto& [at, path] = all[before + i];
      // Timers fire in the first frame that reaches their time.
      const int64_t due = start + static_cast<int64_t>(i + 1) * 60;
      EXPECT_GE(at, due);
      EXPECT_LT(at, due + 17);
      EXPECT_EQ(path.rfind("SFX/", 0), 0u);
      // Together with the prefix check this allows exactly one character between "SFX/" and the
      // four-character extension.
      EXPECT_EQ(path.size(), std::string("SFX/g.mp3").size()) << path;
    }
    EXPECT_EQ(game::globals(app()).block, false);
  }
  EXPECT_GT(counts.size(), 1u);  // the count is drawn, not fixed
}

TEST_F(Texter, TheLineIsPlacedFromItsRestingPoint) {
  auto label = balloonLabel();
  game::texter::wordDivider(app(), label, "一行");
  EXPECT_EQ(label->text(), "一行");
  EXPECT_FLOAT_EQ(label->anchorY, 0);
  EXPECT_FLOAT_EQ(label->alpha, 1);
  const float oneLine = label->height();
  // The expected offset is a quarter of the measured height: a label 40 high would stand at 300 -
  // 10 = 290.
  EXPECT_FLOAT_EQ(label->y, 300 - oneLine / 4);
  // A longer line starts higher by a quarter of its height, from the same resting point.
  game::texter::wordDivider(app(), label, std::string(300, 'w') + " " + std::string(300, 'w'));
  EXPECT_GT(label->height(), oneLine);
  EXPECT_FLOAT_EQ(label->y, 300 - label->height() / 4);
}

TEST_F(Texter, TheReleaseCallsInOrderAt200Ms) {
  auto& g = game::globals(app());
  std::vector<std::string> calls;
  // The flag is written into the record at the moment of the call, which proves that block is
  // still set while showAnswers runs and is cleared only afterwards.
  g.showAnswers = [&] { calls.push_back(std::string("showAnswers block=") + (*g.block ? "1" : "0")); };
  g.stopTalkingHero = [&] { calls.push_back("stopTalkingHero"); };
  g.stopTalkingGhosts = [&] { calls.push_back("stopTalkingGhosts"); };

  g.block = true;
  game::texter::wordDivider(app(), balloonLabel(), "問題です。", true);
  // This stops 17 ms short of the release, so a release that came a frame early would fail here.
  app().advance(183);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(g.block, true);
  app().advance(17);  // 200 ms
  EXPECT_EQ(calls, (std::vector<std::string>{"showAnswers block=1", "stopTalkingHero", "stopTalkingGhosts"}));
  EXPECT_EQ(g.block, false);

  // The caller's own functions replace the blackboard's; no answers without withAnswers.
  calls.clear();
  game::texter::wordDivider(
      app(), balloonLabel(), "いらっしゃい", false, [&] { calls.push_back("hub hero"); },
      [&] { calls.push_back("hub ghosts"); });
  app().advance(200);
  EXPECT_EQ(calls, (std::vector<std::string>{"hub hero", "hub ghosts"}));
}

TEST_F(Texter, MissingCallbacksAreSkippedAndAGoneLabelIsHarmless) {
  auto label = balloonLabel();
  game::globals(app()).block = true;
  game::texter::wordDivider(app(), label, "さようなら");
  label->removeSelf();
  // Dropping the test's own reference after removeSelf leaves the pending blips and the release to
  // run without its help in keeping the label alive.
  label.reset();
  app().advance(600);
  EXPECT_EQ(game::globals(app()).block, false);
}

TEST_F(Texter, ATapIsIgnoredUntilTheLineIsReleased) {
  // The balloon of a stage: a tap closes it only once block is false.
  auto balloon = app().newRect(app().stage(), 375, 300, 600, 200);
  // The listener belongs to the balloon, so a shared pointer captured in it would make the balloon
  // keep itself alive.
  std::weak_ptr<pf::RectShape> weak = balloon;
  pf::App& a = app();
  balloon->addTouchListener([&a, weak](pf::TouchEvent& e) {
    if (e.phase != pf::TouchPhase::Ended) return true;
    auto& g = game::globals(a);
    // An unset block counts as released, so a tap then hides the balloon.
    if (g.block.value_or(false)) {
      g.stop = true;
    } else if (auto b = weak.lock()) {
      b->isVisible = false;
    }
    return true;
  });
  // Times must be passed in rising order, each at least 17 ms ahead of the clock, or the advance
  // would be negative. From a clock at 117, tapAt(250) advances 116 ms to 233, queues both touches
  // and runs on to 267.
  auto tapAt = [&](int atMs) {
    app().advance(static_cast<int>(atMs - app().nowMs()) - 17);  // the release lands at atMs
    app().input().queueTouch(pf::TouchPhase::Began, atMs, 375, 300);
    app().input().queueTouch(pf::TouchPhase::Ended, atMs, 375, 300);
    app().advance(34);
  };
  game::globals(app()).block = true;
  game::texter::wordDivider(app(), balloonLabel(), "ようこそ");
  // At 100 ms the line is still blocked, so the tap only sets stop; by 250 ms the release at 200
  // ms has passed.
  tapAt(100);
  EXPECT_TRUE(balloon->isVisible);
  EXPECT_EQ(game::globals(app()).stop, true);
  tapAt(250);
  EXPECT_FALSE(balloon->isVisible);
}

TEST_F(Texter, TheBlipsAreLoadedOncePerApp) {
  const auto& blips1 = app().state<game::texter::Blips>();
  for (const auto& s : blips1.sounds) EXPECT_TRUE(s);
  game::texter::wordDivider(app(), balloonLabel(), "a");
  game::texter::wordDivider(app(), balloonLabel(), "b");
  // Comparing addresses shows that both calls used the same Blips object instead of building a new
  // one.
  EXPECT_EQ(&app().state<game::texter::Blips>(), &blips1);
  EXPECT_EQ(game::texter::blipPath("g"), "SFX/g.mp3");
}

}  // namespace
