#pragma once
// Image files decoded on worker threads, so that loading a screen's pictures costs the game
// thread only the pictures it draws at once.
//
// A decode is queued as a job; the game thread takes its pixels when they are needed. Taking
// a job that no worker has started yet decodes it on the spot (a screen waits for that one
// picture, not for the queue before it); taking one being decoded waits for it.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace pf {

/// The longest run of whole rows [top, bottom) in which every pixel is opaque (empty when
/// none is): a picture opaque only below its sky, say, still hides what is under that part.
/// [nextTop, nextBottom) is the next longest run, apart from it (a panel opaque above and
/// below a window), empty when there is none.
struct OpaqueRows {
  int top = 0, bottom = 0;
  int nextTop = 0, nextBottom = 0;
  bool empty() const { return bottom <= top; }
};

/// A decoded picture: ARGB8888 pixels and whether every one is opaque.
struct DecodedImage {
  SDL_Surface* surface = nullptr;  ///< null when the file could not be decoded
  bool opaque = false;
  OpaqueRows opaqueRows;  ///< every row when opaque
};

/// The surface as ARGB8888: itself, or a converted copy (the original freed); null on failure.
SDL_Surface* toArgb8888(SDL_Surface* s);
/// Turns `count` pixels of bytes R, G, B, A in memory into ARGB8888 words, where they are: a
/// decoded picture becomes the texture's format without a second copy of its pixels.
void rgbaToArgb8888InPlace(void* pixels, size_t count);
/// Whether every pixel of an ARGB8888 surface has alpha 255.
bool everyPixelOpaque(const SDL_Surface* s);
/// The two longest runs of rows of an ARGB8888 surface whose pixels all have alpha 255.
OpaqueRows opaqueRowsOf(const SDL_Surface* s);
/// Decodes an image file as ARGB8888 (null when it cannot), on any thread: a large PNG row by
/// row (decodeImageFileByRows), the others with stb_image, and SDL_image for what stb_image
/// cannot read. stb_image's pixels are converted where they were decoded and become the
/// surface's, so no second copy of them is made.
DecodedImage decodeImageFile(const std::string& file);
/// Pictures of this many bytes of pixels or more are read row by row into their surface
/// (decodeImageFileByRows): a large atlas then holds its pixels once while it is decoded, not
/// twice, for some twice the decoding time.
constexpr size_t kByRowsBytes = size_t{4} << 20;
/// Whether a PNG of w x h pixels is decoded row by row.
bool decodedByRows(int w, int h);
/// Decodes a PNG file as ARGB8888 with libpng, each row inflated and unfiltered straight into
/// the surface's pixels, so nothing beside them is held (null when it cannot).
DecodedImage decodeImageFileByRows(const std::string& file);
/// The pixel size of a PNG file from its header, without decoding it; nothing for another
/// kind of file or an unreadable one.
std::optional<std::pair<int, int>> pngSize(const std::string& file);

class ImageDecoder {
 public:
  class Job;
  /// Pixels being decoded or decoded and not yet taken, at most, before the workers wait (a
  /// picture alone may pass it): decoding far ahead of the uploads, or several large pictures
  /// at once, holds them twice for a while. A picture being decoded counts twice its pixels
  /// (the PNG's inflated rows lie beside them until they are unfiltered) unless it is read
  /// row by row.
  static constexpr size_t kDefaultHeldBytes = size_t{24} << 20;
  /// `threads` workers (at least one).
  explicit ImageDecoder(int threads, size_t heldBytes = kDefaultHeldBytes);
  /// Stops the workers; pictures not taken are freed.
  ~ImageDecoder();
  ImageDecoder(const ImageDecoder&) = delete;
  ImageDecoder& operator=(const ImageDecoder&) = delete;

  /// Queues the decode of a file whose pixels take about `bytes`.
  std::shared_ptr<Job> submit(const std::string& file, size_t bytes);
  /// Whether the job's pixels are there (taking them will not wait).
  static bool ready(Job& job);
  /// The job's pixels, decoding them here if no worker has begun; the caller owns the surface.
  /// A job is taken once.
  static DecodedImage take(Job& job);
  /// Bytes of pixels being decoded or waiting to be taken.
  size_t heldBytes() const;
  /// Changes the bytes held at most: less when what else is held leaves little room. A worker
  /// already past its wait finishes its picture.
  void setHeldBytes(size_t bytes);

 private:
  /// What decoded pixels wait to be taken, shared with the jobs, which may outlive the decoder.
  struct Held {
    std::mutex mutex;
    std::condition_variable taken;
    size_t bytes = 0;
    size_t most = 0;
    bool stopping = false;
    /// Counts `in` bytes in place of `out`, at once.
    void exchange(size_t out, size_t in);
    void remove(size_t n);
    /// Waits until there is room for `n` more bytes and counts them; false once the decoder
    /// stops.
    bool reserve(size_t n);
  };
  void work();
  std::shared_ptr<Held> held_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<Job>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

/// Pictures whose decoding began before there was a renderer to make their textures (the
/// first screen's, while the window opens): the decoder and its jobs, each with the resource
/// path it stands for, handed to the renderer when it is made (Renderer::adoptDecoding).
struct EarlyPictures {
  struct Picture {
    std::string path;  ///< As the screens ask for it (the texture cache's key).
    std::string file;  ///< The file decoded.
    int w = 0, h = 0;
    std::shared_ptr<ImageDecoder::Job> job;
  };
  std::unique_ptr<ImageDecoder> decoder;
  std::vector<Picture> pictures;
};

}  // namespace pf
