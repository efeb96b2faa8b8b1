#include "platform/render/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <utility>

// stb_image compiled here, with SDL's allocator, so that the pixels it returns can become the
// surface's own (SDL_FreeSurface frees them) instead of being copied into a new one.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_MALLOC SDL_malloc
#define STBI_REALLOC SDL_realloc
#define STBI_FREE SDL_free
#include <stb_image.h>

#include <png.h>

namespace pf {

SDL_Surface* toArgb8888(SDL_Surface* s) {
  if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return converted;
}

void rgbaToArgb8888InPlace(void* pixels, size_t count) {
  auto* p = static_cast<unsigned char*>(pixels);
  for (size_t i = 0; i < count; ++i, p += 4) {
    const uint32_t argb = (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | uint32_t{p[2]};
    std::memcpy(p, &argb, 4);
  }
}

namespace {
bool rowOpaque(const SDL_Surface* s, int y) {
  const auto* row =
      reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
  for (int x = 0; x < s->w; ++x)
    if ((row[x] >> 24) != 255) return false;
  return true;
}
}  // namespace

bool everyPixelOpaque(const SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y)
    if (!rowOpaque(s, y)) return false;
  return true;
}

OpaqueRows opaqueRowsOf(const SDL_Surface* s) {
  OpaqueRows best;
  int start = 0;
  for (int y = 0; y <= s->h; ++y) {
    if (y < s->h && rowOpaque(s, y)) continue;
    const int length = y - start;
    if (length > best.bottom - best.top) {
      best.nextTop = best.top, best.nextBottom = best.bottom;
      best.top = start, best.bottom = y;
    } else if (length > best.nextBottom - best.nextTop) {
      best.nextTop = start, best.nextBottom = y;
    }
    start = y + 1;
  }
  return best;
}

namespace {

// stb_image decodes the game's pictures in about half the time SDL_image's libpng path takes,
// with the same pixels (bench/decoders_bench compares them on every picture of the game).
SDL_Surface* decodeWithStb(const std::string& file) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* rgba = stbi_load(file.c_str(), &w, &h, &channels, 4);
  if (!rgba) return nullptr;
  rgbaToArgb8888InPlace(rgba, static_cast<size_t>(w) * static_cast<size_t>(h));
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormatFrom(rgba, w, h, 32, 4 * w, SDL_PIXELFORMAT_ARGB8888);
  if (!out) {
    stbi_image_free(rgba);
    return nullptr;
  }
  // The surface owns the pixels from here: they came from SDL_malloc, and SDL_FreeSurface frees
  // what it did not borrow.
  out->flags &= ~static_cast<Uint32>(SDL_PREALLOC);
  return out;
}

// libpng's errors end its read: they come back here, to the read's setjmp.
[[noreturn]] void pngFailed(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void pngWarned(png_structp, png_const_charp) {}

// Transforms every colour type and depth into the bytes of ARGB8888 words: 8 bits a channel,
// grey as colour, the palette and the tRNS key as alpha, opaque pixels filled in where there is
// no alpha, in the machine's order of the word's bytes.
void expandToArgb8888(png_structp png, png_infop info) {
  const int colour = png_get_color_type(png, info), depth = png_get_bit_depth(png, info);
  const bool keyed = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (keyed) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_strip_16(png);
  if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if ((colour & PNG_COLOR_MASK_ALPHA) == 0 && !keyed)
    png_set_filler(png, 0xFF, SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FILLER_AFTER : PNG_FILLER_BEFORE);
  if (SDL_BYTEORDER == SDL_LIL_ENDIAN)
    png_set_bgr(png);  // B, G, R, A in memory
  else
    png_set_swap_alpha(png);  // A, R, G, B
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
}

// Reads the rows into the surface's own; false on any fault of the file.
bool readRows(png_structp png, png_infop info, FILE* f, SDL_Surface* out, std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, f);
  // As stb_image does, the chunks' checksums are not verified: the files are the build's own.
  png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
  png_read_info(png, info);
  if (png_get_image_width(png, info) != static_cast<png_uint_32>(out->w) ||
      png_get_image_height(png, info) != static_cast<png_uint_32>(out->h))
    return false;
  expandToArgb8888(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(out->w) * 4) return false;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

DecodedImage decodeImageFileByRows(const std::string& file) {
  const auto size = pngSize(file);
  if (!size) return {};
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, size->first, size->second, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return {};
  std::vector<png_bytep> rows(static_cast<size_t>(out->h));
  for (int y = 0; y < out->h; ++y)
    rows[static_cast<size_t>(y)] = static_cast<png_bytep>(out->pixels) + static_cast<ptrdiff_t>(y) * out->pitch;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFailed, pngWarned);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  FILE* f = info ? std::fopen(file.c_str(), "rb") : nullptr;
  const bool read = f && readRows(png, info, f, out, rows);
  if (f) std::fclose(f);
  png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
  if (!read) {
    SDL_FreeSurface(out);
    return {};
  }
  const OpaqueRows opaqueRows = opaqueRowsOf(out);
  return {out, opaqueRows.top == 0 && opaqueRows.bottom == out->h, opaqueRows};
}

bool decodedByRows(int w, int h) { return size_t{4} * size_t(w) * size_t(h) >= kByRowsBytes; }

DecodedImage decodeImageFile(const std::string& file) {
  if (const auto size = pngSize(file); size && decodedByRows(size->first, size->second))
    if (DecodedImage img = decodeImageFileByRows(file); img.surface) return img;
  SDL_Surface* s = decodeWithStb(file);
  // What stb_image cannot read, SDL_image may (the kinds of file it knows beside PNG).
  if (!s) s = toArgb8888(IMG_Load(file.c_str()));
  if (!s) return {};
  const OpaqueRows rows = opaqueRowsOf(s);
  return {s, rows.top == 0 && rows.bottom == s->h, rows};
}

std::optional<std::pair<int, int>> pngSize(const std::string& file) {
  // The signature, then the IHDR chunk: its length, its type, the width and the height.
  std::array<unsigned char, 24> head{};
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return std::nullopt;
  const size_t n = std::fread(head.data(), 1, head.size(), f);
  std::fclose(f);
  static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (n != head.size() || !std::equal(kSignature.begin(), kSignature.end(), head.begin()) ||
      std::string_view(reinterpret_cast<const char*>(head.data()) + 12, 4) != "IHDR")
    return std::nullopt;
  auto be32 = [&](size_t at) {
    return (uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) | (uint32_t{head[at + 2]} << 8) |
           uint32_t{head[at + 3]};
  };
  const uint32_t w = be32(16), h = be32(20);
  constexpr uint32_t kMaxSide = 16384;
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return std::nullopt;
  return std::pair{static_cast<int>(w), static_cast<int>(h)};
}

namespace {
size_t pixelBytes(const SDL_Surface* s) { return s ? static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h) : 0; }
}  // namespace

void ImageDecoder::Held::exchange(size_t out, size_t in) {
  {
    std::lock_guard lock(mutex);
    bytes = bytes - std::min(bytes, out) + in;
  }
  taken.notify_all();
}

void ImageDecoder::Held::remove(size_t n) {
  {
    std::lock_guard lock(mutex);
    bytes -= std::min(bytes, n);
  }
  taken.notify_all();
}

bool ImageDecoder::Held::reserve(size_t n) {
  std::unique_lock lock(mutex);
  taken.wait(lock, [&] { return stopping || bytes == 0 || bytes + n <= most; });
  if (stopping) return false;
  bytes += n;
  return true;
}

class ImageDecoder::Job {
 public:
  Job(std::string file, size_t bytes, std::shared_ptr<Held> held)
      : file_(std::move(file)), bytes_(bytes), held_(std::move(held)) {}
  ~Job() {
    if (result_.surface) {
      held_->remove(pixelBytes(result_.surface));
      SDL_FreeSurface(result_.surface);
    }
  }
  Job(const Job&) = delete;
  Job& operator=(const Job&) = delete;

  enum class State { Queued, Running, Done, Taken };

  /// Claims a queued job for the caller; false when someone else has it.
  bool claim() {
    std::lock_guard lock(mutex_);
    if (state_ != State::Queued) return false;
    state_ = State::Running;
    return true;
  }
  /// The decoded pixels take the place of the `reserved` bytes their decoding held.
  void finish(DecodedImage img, size_t reserved) {
    held_->exchange(reserved, pixelBytes(img.surface));
    {
      std::lock_guard lock(mutex_);
      result_ = img;
      state_ = State::Done;
    }
    done_.notify_all();
  }
  bool ready() {
    std::lock_guard lock(mutex_);
    return state_ == State::Done;
  }
  DecodedImage take() {
    if (claim()) {
      std::lock_guard lock(mutex_);
      state_ = State::Taken;
      return decodeImageFile(file_);
    }
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return state_ != State::Running; });
    if (state_ != State::Done) return {};
    state_ = State::Taken;
    held_->remove(pixelBytes(result_.surface));
    return std::exchange(result_, {});
  }
  const std::string& file() const { return file_; }
  /// What its decoding holds: the pixels alone when they are read row by row into the
  /// surface, else the PNG's inflated rows beside them too.
  size_t decodingBytes() const { return bytes_ >= kByRowsBytes ? bytes_ : 2 * bytes_; }

 private:
  std::string file_;
  size_t bytes_;
  std::shared_ptr<Held> held_;
  std::mutex mutex_;
  std::condition_variable done_;
  State state_ = State::Queued;
  DecodedImage result_;
};

ImageDecoder::ImageDecoder(int threads, size_t heldBytes) : held_(std::make_shared<Held>()) {
  held_->most = heldBytes;
  // The PNG decoder is set up once here: its first use is not safe on several threads at once.
  IMG_Init(IMG_INIT_PNG);
  // SDL keeps a thread's error message, and its other data of the thread, until the thread says
  // it is done; a thread SDL did not start must say so itself, or a decode that failed leaves it.
  for (int i = 0; i < std::max(1, threads); ++i)
    workers_.emplace_back([this] {
      work();
      SDL_TLSCleanup();
    });
}

ImageDecoder::~ImageDecoder() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  {
    std::lock_guard lock(held_->mutex);
    held_->stopping = true;
  }
  held_->taken.notify_all();
  wake_.notify_all();
  for (auto& w : workers_) w.join();
}

std::shared_ptr<ImageDecoder::Job> ImageDecoder::submit(const std::string& file, size_t bytes) {
  auto job = std::make_shared<Job>(file, bytes, held_);
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(job);
  }
  wake_.notify_one();
  return job;
}

bool ImageDecoder::ready(Job& job) { return job.ready(); }

DecodedImage ImageDecoder::take(Job& job) { return job.take(); }

size_t ImageDecoder::heldBytes() const {
  std::lock_guard lock(held_->mutex);
  return held_->bytes;
}

void ImageDecoder::setHeldBytes(size_t bytes) {
  {
    std::lock_guard lock(held_->mutex);
    if (held_->most == bytes) return;
    held_->most = bytes;
  }
  held_->taken.notify_all();
}

void ImageDecoder::work() {
  while (true) {
    std::shared_ptr<Job> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    // A picture the game thread needs while the worker waits for room is decoded there when
    // taken, and one whose texture went before its turn came is not decoded for nobody.
    if (job.use_count() == 1) continue;
    const size_t decoding = job->decodingBytes();
    if (!held_->reserve(decoding)) return;
    if (job.use_count() > 1 && job->claim())
      job->finish(decodeImageFile(job->file()), decoding);
    else
      held_->remove(decoding);
  }
}

}  // namespace pf
