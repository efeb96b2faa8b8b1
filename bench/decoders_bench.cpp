// PNG decoders side by side on the game's own pictures (every PNG of the built resources):
// SDL_image's IMG_Load (libpng), as the game decoded until this benchmark chose, against
// stb_image, which pf::decodeImageFile uses now, each giving the ARGB8888 surface a texture is
// made from, on one thread and on the renderer's three workers.
//   BM_Decode/img/1, /img/3   IMG_Load + conversion + opacity scan (the game's decoding before)
//   BM_Decode/stb/1, /stb/3   pf::decodeImageFile: stbi_load as RGBA + conversion + opacity scan
//   BM_Decode/qoi/1, /qoi/3   the same pictures written as QOI files first (a build step could),
//                             qoi_read as RGBA + conversion + opacity scan (with Debian's libqoi-dev)
//   BM_DecodeLarge/stb, /rows  the pictures decoded row by row (pf::kByRowsBytes of pixels or
//                             more), one thread: stbi_load as RGBA with its bytes swapped in place
//                             (how they were decoded before) against pf::decodeImageFileByRows
// Counters: mpx (megapixels decoded per pass), files, and, on the stb and qoi rows, differing:
// the pictures whose pixels are not byte-identical to IMG_Load's (a switch needs 0).

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/ImageDecoder.h"

#include <stb_image.h>

#ifdef GAME_HAVE_QOI
#define QOI_IMPLEMENTATION
#include <qoi.h>
#endif

namespace {

std::vector<std::string> ourPictures() {
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(GAME_TEST_RESOURCES))
    if (e.is_regular_file() && e.path().extension() == ".png") files.push_back(e.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

const std::vector<std::string>& pictures() {
  static const std::vector<std::string> files = ourPictures();
  return files;
}

SDL_Surface* withImg(const std::string& file) {
  SDL_Surface* s = pf::toArgb8888(IMG_Load(file.c_str()));
  if (s) benchmark::DoNotOptimize(pf::opaqueRowsOf(s));
  return s;
}

SDL_Surface* withStb(const std::string& file) { return pf::decodeImageFile(file).surface; }

const std::vector<std::string>& largePictures() {
  static const std::vector<std::string> files = [] {
    std::vector<std::string> out;
    for (const std::string& f : pictures())
      if (const auto size = pf::pngSize(f); size && pf::decodedByRows(size->first, size->second)) out.push_back(f);
    return out;
  }();
  return files;
}

// stb_image's whole-file inflate, its bytes turned into ARGB8888 words where they lie (the
// surface would take them as they are): the megapixels decoded.
double wholeWithStb(const std::string& file) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* rgba = stbi_load(file.c_str(), &w, &h, &channels, 4);
  if (!rgba) return 0;
  pf::rgbaToArgb8888InPlace(rgba, static_cast<size_t>(w) * static_cast<size_t>(h));
  if (SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(rgba, w, h, 32, 4 * w, SDL_PIXELFORMAT_ARGB8888)) {
    benchmark::DoNotOptimize(pf::opaqueRowsOf(view));
    SDL_FreeSurface(view);
  }
  stbi_image_free(rgba);
  return double(w) * h / 1e6;
}

double byRows(const std::string& file) {
  SDL_Surface* s = pf::decodeImageFileByRows(file).surface;
  const double mpx = s ? double(s->w) * s->h / 1e6 : 0;
  SDL_FreeSurface(s);
  return mpx;
}

void BM_DecodeLarge(benchmark::State& state, double (*decode)(const std::string&)) {
  double mpx = 0;
  for (auto _ : state) {
    mpx = 0;
    for (const std::string& f : largePictures()) mpx += decode(f);
  }
  state.counters["mpx"] = mpx;
  state.counters["files"] = double(largePictures().size());
}

SDL_Surface* fromRgba(void* rgba, int w, int h) {
  SDL_Surface* out = nullptr;
  if (SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(rgba, w, h, 32, 4 * w, SDL_PIXELFORMAT_RGBA32)) {
    out = SDL_ConvertSurfaceFormat(view, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(view);
  }
  return out;
}

#ifdef GAME_HAVE_QOI
// Each picture as a QOI file in a folder of its own, written once; the same index as pictures().
const std::vector<std::string>& qoiFiles() {
  static const std::vector<std::string> files = [] {
    const auto dir = std::filesystem::temp_directory_path() / "decoders-bench-qoi";
    std::filesystem::create_directories(dir);
    std::vector<std::string> out;
    for (size_t i = 0; i < pictures().size(); ++i) {
      const std::string name = (dir / (std::to_string(i) + ".qoi")).string();
      SDL_Surface* argb = pf::decodeImageFile(pictures()[i]).surface;
      SDL_Surface* rgba = argb ? SDL_ConvertSurfaceFormat(argb, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
      if (rgba && rgba->pitch == 4 * rgba->w) {
        const qoi_desc desc{static_cast<unsigned>(rgba->w), static_cast<unsigned>(rgba->h), 4, QOI_SRGB};
        qoi_write(name.c_str(), rgba->pixels, &desc);
      }
      SDL_FreeSurface(rgba);
      SDL_FreeSurface(argb);
      out.push_back(name);
    }
    return out;
  }();
  return files;
}

SDL_Surface* withQoi(const std::string& file) {
  const auto at = std::find(pictures().begin(), pictures().end(), file) - pictures().begin();
  qoi_desc desc{};
  void* rgba = qoi_read(qoiFiles()[static_cast<size_t>(at)].c_str(), &desc, 4);
  if (!rgba) return nullptr;
  SDL_Surface* s = fromRgba(rgba, static_cast<int>(desc.width), static_cast<int>(desc.height));
  std::free(rgba);
  if (s) benchmark::DoNotOptimize(pf::opaqueRowsOf(s));
  return s;
}
#endif

using Decoder = SDL_Surface* (*)(const std::string&);

bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
  if (!a || !b || a->w != b->w || a->h != b->h) return false;
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<const Uint8*>(a->pixels) + static_cast<ptrdiff_t>(y) * a->pitch,
                    static_cast<const Uint8*>(b->pixels) + static_cast<ptrdiff_t>(y) * b->pitch,
                    static_cast<size_t>(a->w) * 4) != 0)
      return false;
  return true;
}

// Every picture once, `threads` workers taking the next file as they finish.
double decodeAll(Decoder decode, int threads) {
  std::atomic<size_t> next{0};
  std::atomic<int64_t> pixels{0};
  auto work = [&] {
    for (size_t i = next++; i < pictures().size(); i = next++) {
      SDL_Surface* s = decode(pictures()[i]);
      if (s) pixels += int64_t{s->w} * s->h;
      SDL_FreeSurface(s);
    }
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
  return double(pixels) / 1e6;
}

// `prepare` makes what the timed passes read (the QOI files), before the clock runs.
void BM_Decode(benchmark::State& state, Decoder decode, bool compare, void (*prepare)()) {
  if (prepare) prepare();
  const int threads = static_cast<int>(state.range(0));
  double mpx = 0;
  for (auto _ : state) mpx = decodeAll(decode, threads);
  state.counters["mpx"] = mpx;
  state.counters["files"] = double(pictures().size());
  if (compare) {
    int differing = 0;
    for (const std::string& f : pictures()) {
      SDL_Surface* a = withImg(f);
      SDL_Surface* b = decode(f);
      differing += samePixels(a, b) ? 0 : 1;
      SDL_FreeSurface(a);
      SDL_FreeSurface(b);
    }
    state.counters["differing"] = differing;
  }
}

BENCHMARK_CAPTURE(BM_Decode, img, withImg, false, nullptr)
    ->Arg(1)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_Decode, stb, withStb, true, nullptr)
    ->Arg(1)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_DecodeLarge, stb, wholeWithStb)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_DecodeLarge, rows, byRows)->Unit(benchmark::kMillisecond)->UseRealTime();
#ifdef GAME_HAVE_QOI
BENCHMARK_CAPTURE(BM_Decode, qoi, withQoi, true, [] { qoiFiles(); })
    ->Arg(1)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
#endif

}  // namespace

BENCHMARK_MAIN();
