// Every sound of the game plays at one loudness: a bell, a buzz, a voice blip, a crowd and a
// game's music sit within 2 dB of -16 dB RMS, as sox measures the MP3 (its encoder's silence
// included), and no peak reaches -1 dBFS.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "skeletonFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr double kHouseRmsDb = -16.0, kToleranceDb = 2.0, kPeakCeilingDb = -1.0;

std::vector<fs::path> everySound() {
  std::vector<fs::path> out;
  const fs::path sfx = fs::path(GAME_TEST_RESOURCES) / "SFX";
  for (const auto& e : fs::recursive_directory_iterator(sfx))
    if (e.is_regular_file() && e.path().extension() == ".mp3") out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(SoundLevels, EverySoundHasTheOneLoudnessWithItsPeaksUnderTheCeiling) {
  const auto sounds = everySound();
  // the voice blips, the answer bell and buzz, the applause and shocks, the clappers, the
  // games' sounds, notes and music
  ASSERT_GE(sounds.size(), 30u);
  double quietest = 0, loudest = -100;
  for (const auto& file : sounds) {
    SCOPED_TRACE(fs::relative(file, fs::path(GAME_TEST_RESOURCES) / "SFX").string());
    const arttest::Stat s = arttest::soxStat(file);
    ASSERT_GT(s.rms, 0) << "sox could not read " << file << " (is sox with MP3 support installed?)";
    const double rmsDb = 20 * std::log10(s.rms), peakDb = 20 * std::log10(s.peak());
    EXPECT_NEAR(rmsDb, kHouseRmsDb, kToleranceDb);
    EXPECT_LT(peakDb, kPeakCeilingDb);
    quietest = std::min(quietest, rmsDb);
    loudest = std::max(loudest, rmsDb);
  }
  RecordProperty("rmsSpreadDb", std::to_string(loudest - quietest));
}

}  // namespace
