/*
 * Measures an MP3 by walking its frame headers. readMp3Info starts after a leading ID3v2 tag and
 * asks frameAt at each position, jumping by the frame's size on a hit and moving one byte on a
 * miss. frameAt runs parseHeader on the frame and on what follows it. The first real frame fixes
 * the sample rate and channels and goes to infoFrame, whose delay and padding come off the sum at
 * the end.
 */
#include "platform/audio/Mp3Info.h"

#include <cstring>

namespace pf {
namespace {

struct Header {
  int version;  // 1, 2 or 25 (2.5)
  int layer;    // 1..3
  int bitrate;  // bits per second
  int sampleRate;
  int padding;
  int channels;
  int size;     // bytes of the whole frame
  int samples;  // per channel
};

uint32_t be32(const unsigned char* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// The bytes FF FB 90 00 give MPEG 1, layer 3, bitrate index 9 (128000), 44100 Hz, two channels and
// no padding, so the size is 144 * 128000 / 44100 = 417 bytes.
std::optional<Header> parseHeader(std::string_view s, size_t pos) {
  if (pos + 4 > s.size()) return std::nullopt;
  const auto* p = reinterpret_cast<const unsigned char*>(s.data() + pos);
  if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return std::nullopt;
  const int versionBits = (p[1] >> 3) & 3, layerBits = (p[1] >> 1) & 3;
  const int bitrateIndex = p[2] >> 4, rateIndex = (p[2] >> 2) & 3;
  // The check also keeps the lookups below in range: layer bits 0 would give layer 4, and the
  // tables have no entry for bitrate index 15 or rate index 3.
  if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
    return std::nullopt;  // reserved values, or free format (no frame size to go by)

  static constexpr int kBitrates[2][3][15] = {{{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
                                               {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
                                               {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
                                              {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
                                               {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
                                               {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
  static constexpr int kRates[3] = {44100, 48000, 32000};

  Header h{};
  h.version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 25;
  h.layer = 4 - layerBits;
  const bool mpeg1 = h.version == 1;
  h.bitrate = kBitrates[mpeg1 ? 0 : 1][h.layer - 1][bitrateIndex] * 1000;
  h.sampleRate = kRates[rateIndex] / (mpeg1 ? 1 : h.version == 2 ? 2 : 4);
  h.padding = (p[2] >> 1) & 1;
  h.channels = (p[3] >> 6) == 3 ? 1 : 2;
  if (h.layer == 1) {
    h.samples = 384;
    h.size = (12 * h.bitrate / h.sampleRate + h.padding) * 4;
  } else {
    h.samples = (h.layer == 3 && !mpeg1) ? 576 : 1152;
    h.size = h.samples / 8 * h.bitrate / h.sampleRate + h.padding;
  }
  if (h.size < 4) return std::nullopt;
  return h;
}

/// A header at `pos` followed by another (or by the end of the data): a real frame, not a
/// stray 0xFF in a tag or in junk.
std::optional<Header> frameAt(std::string_view s, size_t pos) {
  auto h = parseHeader(s, pos);
  if (!h) return std::nullopt;
  const size_t next = pos + size_t(h->size);
  // A frame cut off by the end of the data is refused, so infoFrame can count on all of its bytes.
  if (next > s.size()) return std::nullopt;
  // With fewer than four bytes left there is nothing to check and the frame counts. "APETAGEX" is
  // compared only over the bytes that remain, which keeps memcmp inside the data.
  if (next + 4 <= s.size() && !parseHeader(s, next) && std::memcmp(s.data() + next, "TAG", 3) != 0 &&
      std::memcmp(s.data() + next, "APETAGEX", std::min<size_t>(8, s.size() - next)) != 0)
    return std::nullopt;
  return h;
}

size_t skipId3v2(std::string_view s) {
  if (s.size() < 10 || s.substr(0, 3) != "ID3") return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  if ((p[6] | p[7] | p[8] | p[9]) & 0x80) return 0;  // not a syncsafe size
  // Seven bits per byte: 00 00 02 01 is 2 * 128 + 1 = 257, so without a footer the scan starts at
  // 267.
  const size_t size = size_t(p[6]) << 21 | size_t(p[7]) << 14 | size_t(p[8]) << 7 | p[9];
  const size_t footer = (p[5] & 0x10) ? 10 : 0;
  return std::min(s.size(), 10 + size + footer);
}

struct InfoFrame {
  int64_t delay = 0, padding = 0;
};

/// The Xing/Info or VBRI header in the first frame, which holds no audio of its own.
std::optional<InfoFrame> infoFrame(std::string_view s, size_t pos, const Header& h) {
  const std::string_view frame = s.substr(pos, size_t(h.size));
  const auto* f = reinterpret_cast<const unsigned char*>(frame.data());
  if (frame.size() >= 40 && frame.substr(36, 4) == "VBRI") return InfoFrame{};
  const size_t side = h.version == 1 ? (h.channels == 1 ? 17 : 32) : (h.channels == 1 ? 9 : 17);
  const size_t x = 4 + side;
  if (frame.size() < x + 8) return std::nullopt;
  const std::string_view tag = frame.substr(x, 4);
  if (tag != "Xing" && tag != "Info") return std::nullopt;
  const uint32_t flags = be32(f + x + 4);
  // An optional field takes room only when its flag is set, so the LAME tag moves: in MPEG 1
  // stereo x is 36, and with all four flags the tag is at 156.
  size_t lame = x + 8;
  if (flags & 1) lame += 4;    // frame count
  if (flags & 2) lame += 4;    // byte count
  if (flags & 4) lame += 100;  // seek table
  if (flags & 8) lame += 4;    // quality
  InfoFrame info;
  if (frame.size() >= lame + 24 && frame.substr(lame, 4) == "LAME") {
    // Two 12-bit numbers share three bytes: 24 04 B0 is delay 0x240 = 576 and padding 0x4B0 =
    // 1200.
    const unsigned char* d = f + lame + 21;
    info.delay = int64_t(d[0]) << 4 | d[1] >> 4;
    info.padding = int64_t(d[1] & 0x0F) << 8 | d[2];
  }
  return info;
}

}  // namespace

std::optional<Mp3Info> readMp3Info(std::string_view s) {
  size_t pos = skipId3v2(s);
  Mp3Info out;
  InfoFrame trim;
  bool first = true;
  while (pos + 4 <= s.size()) {
    const auto h = frameAt(s, pos);
    if (!h) {
      if (s.compare(pos, 3, "TAG") == 0 && !first) break;  // ID3v1 at the end
      ++pos;                                               // junk: look for the next frame
      continue;
    }
    if (first) {
      first = false;
      out.sampleRate = h->sampleRate;
      out.channels = h->channels;
      if (auto info = infoFrame(s, pos, *h)) {
        trim = *info;
        pos += size_t(h->size);
        continue;
      }
    }
    // Frames at another rate are stepped over but not counted, since a single rate turns the sum
    // into time.
    if (h->sampleRate == out.sampleRate) {
      ++out.frames;
      out.samples += h->samples;
    }
    pos += size_t(h->size);
  }
  if (out.frames == 0) return std::nullopt;
  // Trims larger than the sum give 0, not a negative length.
  out.samples = std::max<int64_t>(0, out.samples - trim.delay - trim.padding);
  return out;
}

}  // namespace pf
