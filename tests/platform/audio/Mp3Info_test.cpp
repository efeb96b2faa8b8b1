#include "platform/audio/Mp3Info.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

namespace {

std::string fixture(const std::string& name) {
  std::ifstream in(std::string(GAME_SOURCE_DIR) + "/tests/platform/audio/fixtures/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Mp3Info, ReadsTheLengthOfEncodedFiles) {
  // blip: 0.3 s at 22050 Hz mono, with a LAME tag (gapless length exact);
  // tone: 0.5 s at 44100 Hz stereo at a bitrate too low for a tag (every frame counts).
  const struct {
    const char* file;
    int rate, channels;
    int64_t samples, ms;
  } cases[] = {
      {"blip-300ms.mp3", 22050, 1, 6615, 300},
      {"tone-500ms-stereo.mp3", 44100, 2, 21 * 1152, 548},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const auto info = pf::readMp3Info(fixture(c.file));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->sampleRate, c.rate);
    EXPECT_EQ(info->channels, c.channels);
    EXPECT_EQ(info->samples, c.samples);
    EXPECT_EQ(info->durationMs(), c.ms);
  }
}

TEST(Mp3Info, TagsAndJunkAroundTheFramesDoNotCount) {
  const std::string mp3 = fixture("blip-300ms.mp3");
  const auto plain = pf::readMp3Info(mp3);
  ASSERT_TRUE(plain);
  // ID3v2 (syncsafe size 20, holding a fake frame sync), junk, then ID3v1 at the end.
  std::string id3 = std::string("ID3\x03\x00\x00\x00\x00\x00\x14", 10) + std::string(20, '\xFF');
  std::string id3v1 = "TAG" + std::string(125, ' ');
  const auto wrapped = pf::readMp3Info(id3 + "junk\xFF\xFB" + mp3 + id3v1);
  ASSERT_TRUE(wrapped);
  EXPECT_EQ(wrapped->samples, plain->samples);
  EXPECT_EQ(wrapped->frames, plain->frames);
}

TEST(Mp3Info, BadInputGivesNothingOrAShorterLength) {
  const std::string mp3 = fixture("tone-500ms-stereo.mp3");
  EXPECT_FALSE(pf::readMp3Info(""));
  EXPECT_FALSE(pf::readMp3Info("ID3"));
  EXPECT_FALSE(pf::readMp3Info(std::string("ID3\x04\x00\x10\x7f\x7f\x7f\x7f", 10)));  // tag past the end
  EXPECT_FALSE(pf::readMp3Info("RIFF....WAVEfmt "));
  std::mt19937 rng(5);
  std::string noise(4096, '\0');
  for (auto& ch : noise) ch = static_cast<char>(rng());
  (void)pf::readMp3Info(noise);  // whatever it finds, it returns
  const auto half = pf::readMp3Info(mp3.substr(0, mp3.size() / 2));
  ASSERT_TRUE(half);
  EXPECT_LT(half->durationMs(), pf::readMp3Info(mp3)->durationMs());
  for (size_t cut = 0; cut < mp3.size(); cut += 37) (void)pf::readMp3Info(mp3.substr(cut));  // never a crash
}

}  // namespace
