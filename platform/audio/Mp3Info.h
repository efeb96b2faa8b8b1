#pragma once
// The length of an MP3 from its frame headers, without decoding it.
//
// Skips an ID3v2 tag, counts MPEG audio frames (layers I to III, MPEG 1, 2 and 2.5), skips
// the Xing/Info or VBRI frame that carries no audio, and takes the encoder delay and
// padding from a LAME tag, so the length is what a gapless decoder plays. Junk between
// frames is skipped by looking for two headers in a row. Bad input gives nothing, never a crash.

#include <cstdint>
#include <optional>
#include <string_view>

namespace pf {

struct Mp3Info {
  int sampleRate = 0;
  int channels = 0;
  int64_t frames = 0;   ///< Audio frames counted.
  int64_t samples = 0;  ///< Samples per channel after the encoder's delay and padding.
  int64_t durationMs() const { return sampleRate > 0 ? samples * 1000 / sampleRate : 0; }
};

std::optional<Mp3Info> readMp3Info(std::string_view bytes);

}  // namespace pf
