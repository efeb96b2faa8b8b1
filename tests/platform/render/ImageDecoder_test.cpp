#include "platform/render/ImageDecoder.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <stb_image.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

// A PNG writer of every colour type and bit depth, with its pixels in stored (uncompressed)
// deflate blocks, so the decoder sees the kinds of file a painting program may write.
struct PngSpec {
  const char* name;
  int w, h;
  uint8_t colourType;  // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
  uint8_t bitDepth;
  int paletteSize = 0;       // entries of a palette picture
  int transparentCount = 0;  // tRNS entries: palette alphas, or the one transparent grey or RGB
};

uint32_t crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
  }
  return ~crc;
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  put32(out, static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  put32(out, crc32(body.data(), body.size()));
}

std::vector<uint8_t> zlibStored(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> z = {0x78, 0x01};
  size_t at = 0;
  do {
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    z.push_back(at + n == raw.size() ? 1 : 0);
    z.push_back(static_cast<uint8_t>(n));
    z.push_back(static_cast<uint8_t>(n >> 8));
    z.push_back(static_cast<uint8_t>(~n));
    z.push_back(static_cast<uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + static_cast<ptrdiff_t>(at), raw.begin() + static_cast<ptrdiff_t>(at + n));
    at += n;
  } while (at < raw.size());
  uint32_t a = 1, b = 0;
  for (uint8_t c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  put32(z, (b << 16) | a);
  return z;
}

int channelsOf(uint8_t colourType) {
  switch (colourType) {
    case 2:
      return 3;
    case 4:
      return 2;
    case 6:
      return 4;
    default:
      return 1;
  }
}

// Samples vary by position and channel, and cover the whole range of the depth (a palette
// picture's indices its palette), so a swapped channel or a misplaced row shows.
std::vector<uint8_t> writePng(const std::filesystem::path& file, const PngSpec& s) {
  const int channels = channelsOf(s.colourType);
  const uint32_t top = s.colourType == 3 ? static_cast<uint32_t>(s.paletteSize) : (1U << s.bitDepth);
  std::vector<uint8_t> raw;
  for (int y = 0; y < s.h; ++y) {
    raw.push_back(0);  // no filter
    uint32_t bits = 0;
    int held = 0;
    for (int x = 0; x < s.w; ++x)
      for (int c = 0; c < channels; ++c) {
        const uint32_t v = static_cast<uint32_t>(x * 37 + y * 91 + c * 53 + x * y * 7) % top;
        if (s.bitDepth == 16) {
          raw.push_back(static_cast<uint8_t>(v >> 8));
          raw.push_back(static_cast<uint8_t>(v));
          continue;
        }
        bits = (bits << s.bitDepth) | v;
        held += s.bitDepth;
        if (held == 8) {
          raw.push_back(static_cast<uint8_t>(bits));
          bits = 0;
          held = 0;
        }
      }
    if (held > 0) raw.push_back(static_cast<uint8_t>(bits << (8 - held)));
  }
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  put32(ihdr, static_cast<uint32_t>(s.w));
  put32(ihdr, static_cast<uint32_t>(s.h));
  ihdr.insert(ihdr.end(), {s.bitDepth, s.colourType, 0, 0, 0});
  chunk(png, "IHDR", ihdr);
  if (s.colourType == 3) {
    std::vector<uint8_t> plte;
    for (int i = 0; i < s.paletteSize; ++i)
      plte.insert(plte.end(), {static_cast<uint8_t>(i * 29 + 3), static_cast<uint8_t>(i * 71 + 100),
                               static_cast<uint8_t>(255 - i * 13)});
    chunk(png, "PLTE", plte);
  }
  if (s.transparentCount > 0) {
    std::vector<uint8_t> trns;
    if (s.colourType == 3) {
      for (int i = 0; i < s.transparentCount; ++i) trns.push_back(static_cast<uint8_t>(i * 40));
    } else {
      // The sample value of the first pixel, so some pixels are keyed out.
      for (int c = 0; c < channels; ++c) trns.insert(trns.end(), {0, static_cast<uint8_t>(c * 53 % top)});
    }
    chunk(png, "tRNS", trns);
  }
  chunk(png, "IDAT", zlibStored(raw));
  chunk(png, "IEND", {});
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return png;
}

// How pictures became ARGB8888 before: stb_image's RGBA, then SDL's conversion into a copy.
SDL_Surface* decodeByConversion(const std::string& file) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* rgba = stbi_load(file.c_str(), &w, &h, &channels, 4);
  if (!rgba) return nullptr;
  SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(rgba, w, h, 32, 4 * w, SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* out = view ? SDL_ConvertSurfaceFormat(view, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  SDL_FreeSurface(view);
  stbi_image_free(rgba);
  return out;
}

std::vector<uint32_t> pixelsOf(const SDL_Surface* s) {
  std::vector<uint32_t> px;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      uint32_t v = 0;
      std::memcpy(&v, row + static_cast<ptrdiff_t>(x) * 4, 4);
      px.push_back(v);
    }
  }
  return px;
}

struct TempDir {
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("image-decoder-test-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
  TempDir() { std::filesystem::create_directories(path); }
  ~TempDir() { std::filesystem::remove_all(path); }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
};

const std::vector<PngSpec>& pngCases() {
  static const std::vector<PngSpec> cases = {
      {"rgba", 13, 7, 6, 8},
      {"rgb", 9, 5, 2, 8},
      {"rgb keyed", 9, 5, 2, 8, 0, 1},
      {"rgb 16-bit", 6, 4, 2, 16},
      {"rgba 16-bit", 5, 3, 6, 16},
      {"grey", 11, 6, 0, 8},
      {"grey 2-bit", 10, 3, 0, 2},
      {"grey keyed", 8, 8, 0, 8, 0, 1},
      {"grey and alpha", 7, 9, 4, 8},
      {"palette", 12, 5, 3, 8, 200},
      {"palette 4-bit with alphas", 9, 6, 3, 4, 16, 7},
      {"palette 1-bit", 17, 2, 3, 1, 2},
      {"one pixel", 1, 1, 6, 8},
  };
  return cases;
}

TEST(ImageDecoder, GivesTheSamePixelsAsConvertingACopy) {
  TempDir dir;
  // Small pictures take stb_image's way through decodeImageFile; large ones are read row by row.
  for (const auto decode : {&pf::decodeImageFile, &pf::decodeImageFileByRows}) {
    SCOPED_TRACE(decode == &pf::decodeImageFile ? "decodeImageFile" : "row by row");
    for (const PngSpec& c : pngCases()) {
      SCOPED_TRACE(c.name);
      const auto file = (dir.path / "case.png").string();
      writePng(file, c);
      SDL_Surface* before = decodeByConversion(file);
      ASSERT_NE(before, nullptr) << stbi_failure_reason();
      const pf::DecodedImage now = decode(file);
      ASSERT_NE(now.surface, nullptr);
      EXPECT_EQ(now.surface->format->format, SDL_PIXELFORMAT_ARGB8888);
      EXPECT_EQ(now.surface->w, c.w);
      EXPECT_EQ(now.surface->h, c.h);
      EXPECT_EQ(pixelsOf(now.surface), pixelsOf(before));
      EXPECT_EQ(now.opaque, pf::everyPixelOpaque(before));
      const pf::OpaqueRows rows = pf::opaqueRowsOf(before);
      EXPECT_EQ(now.opaqueRows.top, rows.top);
      EXPECT_EQ(now.opaqueRows.bottom, rows.bottom);
      SDL_FreeSurface(now.surface);
      SDL_FreeSurface(before);
    }
  }
}

TEST(ImageDecoder, TheGamesOwnPicturesDecodeAsBefore) {
  // A sample of each folder's pictures as the build made them, large atlases among them.
  std::set<std::filesystem::path> folders;
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(GAME_TEST_RESOURCES))
    if (e.is_regular_file() && e.path().extension() == ".png" && folders.insert(e.path().parent_path()).second)
      files.push_back(e.path().string());
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    SDL_Surface* before = decodeByConversion(file);
    ASSERT_NE(before, nullptr);
    // Whichever way decodeImageFile takes for it, and row by row, as a large one is.
    for (const pf::DecodedImage now : {pf::decodeImageFile(file), pf::decodeImageFileByRows(file)}) {
      ASSERT_NE(now.surface, nullptr);
      EXPECT_TRUE(pixelsOf(now.surface) == pixelsOf(before));
      SDL_FreeSurface(now.surface);
    }
    SDL_FreeSurface(before);
  }
}

// Every block SDL's allocator hands out and has not taken back.
std::set<void*>& liveBlocks() {
  static std::set<void*> live;
  return live;
}
SDL_malloc_func realMalloc;
SDL_calloc_func realCalloc;
SDL_realloc_func realRealloc;
SDL_free_func realFree;

void* SDLCALL countedMalloc(size_t n) {
  void* p = realMalloc(n);
  if (p) liveBlocks().insert(p);
  return p;
}
void* SDLCALL countedCalloc(size_t n, size_t size) {
  void* p = realCalloc(n, size);
  if (p) liveBlocks().insert(p);
  return p;
}
void* SDLCALL countedRealloc(void* old, size_t n) {
  void* p = realRealloc(old, n);
  if (p) {
    liveBlocks().erase(old);
    liveBlocks().insert(p);
  }
  return p;
}
void SDLCALL countedFree(void* p) {
  liveBlocks().erase(p);
  realFree(p);
}

TEST(ImageDecoder, TheSurfaceOwnsTheDecodedPixels) {
  TempDir dir;
  const auto file = (dir.path / "owned.png").string();
  writePng(file, {"rgba", 64, 48, 6, 8});
  // Once before counting, so that what SDL sets up on first use (the format's description,
  // the error buffer) is not counted as the decode's.
  SDL_FreeSurface(pf::decodeImageFile(file).surface);
  SDL_GetMemoryFunctions(&realMalloc, &realCalloc, &realRealloc, &realFree);
  ASSERT_EQ(SDL_SetMemoryFunctions(countedMalloc, countedCalloc, countedRealloc, countedFree), 0);
  const pf::DecodedImage img = pf::decodeImageFile(file);
  const bool pixelsFromSdl = img.surface && liveBlocks().count(img.surface->pixels) == 1;
  const bool ownsThem = img.surface && (img.surface->flags & SDL_PREALLOC) == 0;
  const size_t whileHeld = liveBlocks().size();
  SDL_FreeSurface(img.surface);
  const size_t after = liveBlocks().size();
  SDL_SetMemoryFunctions(realMalloc, realCalloc, realRealloc, realFree);
  ASSERT_NE(img.surface, nullptr);
  EXPECT_TRUE(pixelsFromSdl);
  EXPECT_TRUE(ownsThem);
  // The surface and its pixels are all the decode leaves, and freeing the surface frees both.
  EXPECT_GE(whileHeld, 2U);
  EXPECT_EQ(after, 0U);
}

// Rows given as '#' (every pixel opaque) or '.' (one pixel not): the two longest opaque runs.
TEST(ImageDecoder, OpaqueRowsAreTheTwoLongestRunsOfOpaqueRows) {
  struct Case {
    const char* rows;
    pf::OpaqueRows want;
  };
  const Case cases[] = {
      {"........", {0, 0, 0, 0}}, {"########", {0, 8, 0, 0}},    {"###..##.", {0, 3, 5, 7}},
      {"##..####", {4, 8, 0, 2}}, {"#.##.###.##", {5, 8, 2, 4}},  // of two runs alike, the first
      {".#.#.#..", {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    const int h = static_cast<int>(std::strlen(c.rows)), w = 3;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) px[y * (s->pitch / 4) + x] = c.rows[y] == '#' || x != 1 ? 0xFF204060u : 0xFE204060u;
    const pf::OpaqueRows got = pf::opaqueRowsOf(s);
    SDL_FreeSurface(s);
    EXPECT_EQ(got.top, c.want.top);
    EXPECT_EQ(got.bottom, c.want.bottom);
    EXPECT_EQ(got.nextTop, c.want.nextTop);
    EXPECT_EQ(got.nextBottom, c.want.nextBottom);
  }
}

TEST(ImageDecoder, UnreadableFilesGiveNoSurface) {
  TempDir dir;
  const auto missing = (dir.path / "missing.png").string();
  EXPECT_EQ(pf::decodeImageFile(missing).surface, nullptr);
  const auto file = (dir.path / "cut.png").string();
  std::vector<uint8_t> png = writePng(file, {"rgba", 20, 20, 6, 8});
  png.resize(png.size() / 2);
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  EXPECT_EQ(pf::decodeImageFile(file).surface, nullptr);
  EXPECT_EQ(pf::decodeImageFileByRows(file).surface, nullptr);
  EXPECT_EQ(pf::decodeImageFileByRows(missing).surface, nullptr);
}

}  // namespace
