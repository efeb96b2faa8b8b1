#pragma once
// Drawing through SDL's renderer: a window with vsync, or headless on a software surface.
//
// Every image is a transformed quad: SDL_RenderCopyExF when its world transform is a
// rotation with axis scale and mirroring, SDL_RenderGeometry only when a skewing parent
// scale makes it a parallelogram. The content area (750 x 1334) is letterboxed into the
// output; everything is drawn through the content-to-output transform.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/geom/Affine.h"
#include "platform/geom/Color.h"
#include "platform/geom/Rect.h"
#include "platform/render/BlendMode.h"
#include "platform/render/FillEffect.h"
#include "platform/render/ImageDecoder.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_Color;
struct SDL_Vertex;

namespace pf {

class Resources;

/// A loaded texture. Its pixels live in the renderer's texture only: a CPU copy is made again
/// from its source (the image file) when an effect or a hit test first needs one, and kept
/// only while effects use it.
class Texture {
 public:
  /// Decodes the picture again, as a new surface the caller frees (null when it cannot).
  using PixelSource = std::function<SDL_Surface*()>;
  /// Takes the surface. `rendererAlive` expires when the renderer is destroyed (which frees
  /// its textures itself), so a texture outliving it never touches a dead renderer. Without
  /// a `source`, effects draw the picture as it is.
  Texture(SDL_Renderer* r, SDL_Surface* s, std::weak_ptr<bool> rendererAlive = {}, PixelSource source = {});
  /// A w x h picture whose pixels a decoder is making: it becomes a texture when they are
  /// there (finishLoading), or when anything first needs it, which then waits for them.
  Texture(SDL_Renderer* r, int w, int h, std::shared_ptr<ImageDecoder::Job> pending, std::weak_ptr<bool> rendererAlive,
          PixelSource source);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  int width() const { return w_; }
  int height() const { return h_; }
  SDL_Texture* sdl() const {
    finishLoading();
    return main_.tex;
  }
  /// Every pixel fully opaque: drawn at full alpha without an effect, it needs no blending.
  bool opaque() const {
    finishLoading();
    return opaque_;
  }
  /// The longest run of rows whose pixels are all opaque (every row when opaque()).
  OpaqueRows opaqueRows() const {
    finishLoading();
    return opaqueRows_;
  }
  /// Whether the pixels are still being decoded, or uploaded into the texture.
  bool loading() const { return pending_ != nullptr || staged_ != nullptr; }
  /// Whether its upload has begun and goes on (loadSome).
  bool uploading() const { return staged_ != nullptr; }
  /// Whether they are decoded and wait for finishLoading (or loadSome).
  bool decoded() const { return staged_ || (pending_ && ImageDecoder::ready(*pending_)); }
  /// Makes the texture of decoded pixels, waiting for them if they are not there yet.
  void finishLoading() const;
  /// Uploads decoded pixels into the texture a band of rows at a time until the
  /// performance counter passes `deadline` (one band at least), so that a large picture's
  /// upload is spread over frames; true once the texture is whole. The texture draws only
  /// once whole: anything that needs it before finishes the upload.
  bool loadSome(uint64_t deadline) const;
  /// Bytes held for this picture (its texture, its effect copies, any CPU copy, and its
  /// decoded rows while they are uploaded).
  size_t bytes() const;
  /// A copy with the given effect applied (cached per quantised parameter).
  SDL_Texture* withEffect(const FillEffect& e);
  /// withEffect, sampled with linear filtering or by the nearest pixel.
  SDL_Texture* prepared(const FillEffect& e, bool linear);
  /// The opacity (0 to 255) of pixel (x, y); 0 outside the picture.
  int alphaAt(int x, int y) const;

 private:
  struct Copy {
    SDL_Texture* tex = nullptr;
    bool linear = false;  ///< the filtering last set on it
  };
  /// The pixels as ARGB8888, decoded again from the source on first use; null without one.
  SDL_Surface* pixels();
  /// Makes the texture of ARGB8888 pixels, which it frees.
  void upload(SDL_Surface* argb, OpaqueRows opaqueRows) const;
  /// Takes the decoded pixels and makes an empty texture for them to be uploaded into.
  void stage() const;
  /// Uploads the staged rows up to `row`; the staged pixels go once all are uploaded.
  void uploadRows(int row) const;
  SDL_Renderer* renderer_;
  std::weak_ptr<bool> alive_;
  PixelSource source_;
  SDL_Surface* surface_ = nullptr;      ///< kept only once an effect has needed it
  mutable std::vector<uint8_t> alpha_;  ///< opacities, made by the first hit test
  mutable std::shared_ptr<ImageDecoder::Job> pending_;
  mutable SDL_Surface* staged_ = nullptr;  ///< decoded pixels being uploaded, rows [stagedRow_, h_) still to go
  mutable int stagedRow_ = 0;
  mutable Copy main_;
  int w_ = 0, h_ = 0;
  mutable bool opaque_ = false;
  mutable OpaqueRows opaqueRows_;
  std::unordered_map<int, Copy> effects_;
};

struct Viewport {
  float scale = 1;                 ///< Output pixels per content unit.
  float offsetX = 0, offsetY = 0;  ///< Output pixels of the content origin.
  int outW = 750, outH = 1334;
  /// The visible screen's edges in content units (outside the content area when letterboxed).
  Rect screenInContent() const;
  Affine contentToOutput() const { return {scale, 0, 0, scale, offsetX, offsetY}; }
};

/// One picture copy as the renderer issued it to SDL: enough to issue the very same call
/// again without the display tree (the benchmarks' floor).
struct IssuedCopy {
  SDL_Texture* texture = nullptr;
  int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
  float dstX = 0, dstY = 0, dstW = 0, dstH = 0;
  double angle = 0;
  bool rotatedOrMirrored = false;  ///< SDL_RenderCopyExF (mirrored vertically), else SDL_RenderCopyF
  bool mirrored = false;
  bool blended = true;  ///< false: copied without blending (an opaque picture)
  int blendMode = 0;    ///< the SDL_BlendMode set when blended
  uint8_t r = 255, g = 255, b = 255, a = 255;
};

/// The output pixels that what is drawn in front of a point of the drawing paints opaquely,
/// gathered front to back as rectangles: once they cover the whole output, nothing behind
/// them can be seen. Small rectangles, and any past the first few, are left out, which only
/// makes it find less to skip.
class OutputCover {
 public:
  OutputCover(int outW, int outH) : w_(outW), h_(outH) {}
  /// Adds the pixels [x0, x1) x [y0, y1).
  void add(int x0, int y0, int x1, int y1);
  /// Whether the rectangles added cover every pixel of the output.
  bool complete() const { return complete_; }
  /// Rectangles added so far: what a group's children in front of one of them have added.
  int count() const { return count_; }
  /// The cover of the first `n` rectangles added.
  OutputCover first(int n) const;
  /// Whether the first `n` rectangles added cover every output pixel of [x0, x1) x [y0, y1)
  /// (those off the output need no cover).
  bool hides(int x0, int y0, int x1, int y1, int n) const;
  /// The rows of [x0, x1) x [y0, y1) that the first `n` rectangles leave seen, the hidden rows
  /// above and below them taken off: [top, bottom), empty when all are hidden. Only rectangles
  /// spanning all of [x0, x1) on the output count.
  std::pair<int, int> seenRows(int x0, int y0, int x1, int y1, int n) const;
  /// Counts only pictures whose pixels are there: a cover asked for outside a draw must not
  /// hold the frame for a picture still being decoded (that picture then does not count).
  void leaveOutPending() { leavesOutPending_ = true; }
  bool leavesOutPending() const { return leavesOutPending_; }
  static constexpr int kMostRects = 16;
  /// Narrower or lower rectangles than this are left out.
  static constexpr int kLeastSide = 48;

 private:
  struct Box {
    int x0, y0, x1, y1;
  };
  bool covered() const;
  /// Whether every pixel of [x0, x1) x [y0, y1) lies in one of the first `n` rectangles.
  bool fills(int x0, int y0, int x1, int y1, int n) const;
  int w_, h_;
  Box boxes_[kMostRects] = {};
  int count_ = 0;
  bool complete_ = false;
  bool leavesOutPending_ = false;
};

/// What a display object's draw() gets: the SDL renderer and the primitive operations.
class RenderContext {
 public:
  explicit RenderContext(class Renderer& r);
  /// Content units to output pixels (the letterbox).
  const Affine& toOutput() const { return toOutput_; }
  /// Draws texture region `src` (texture pixels) stretched over the local rectangle
  /// (x0, y0)-(x0 + w, y0 + h), transformed by `world` (local to content), combined with what
  /// is under it by `blend` (Normal where the renderer cannot draw it; see
  /// Renderer::supports). Multiply and Screen draw the image's premultiplied copy, in place
  /// of `effect`.
  void drawImage(Texture& tex, const Rect& src, const Rect& local, const Affine& world, Color tint,
                 const FillEffect& effect = {}, BlendMode blend = BlendMode::Normal);
  // drawImage draws nothing for a copy wholly outside the output, so a picture that lies off
  // the screen (a room waiting aside, a scene about to slide in) is neither drawn nor waited
  // for while it is still being decoded.
  /// Draws a textured quad from four content-space corners and their texture coordinates
  /// (in [0, 1]), in the order top-left, top-right, bottom-right, bottom-left.
  void drawQuad(Texture& tex, const Vec2 corners[4], const Vec2 uv[4], Color tint);
  /// Adds to `cover` the output pixels that drawImage (Normal blend) of texture region `src`
  /// over `local` paints opaquely, whatever is under them: those of the picture's opaque bands
  /// when it is drawn at full alpha, upright and unmirrored, with an effect that keeps them
  /// opaque.
  void addImageCover(const Texture& tex, const Rect& src, const Rect& local, const Affine& world, Color tint,
                     const FillEffect& effect, OutputCover& cover) const;
  /// An output sized cover for addImageCover.
  OutputCover newCover() const;
  /// Whether the local rectangle, transformed by `world`, lies wholly outside the output
  /// even when widened by `margin` output pixels on every side: drawing it paints nothing.
  bool outsideOutput(const Rect& local, const Affine& world, float margin) const;
  /// Whether what is hidden is skipped (Renderer::skipsHidden).
  bool skipsHidden() const;
  /// The pixels that what is drawn after the object being drawn paints opaquely: the first
  /// `n` rectangles of `cover` (null: none known). A group sets it for each child it draws;
  /// whatever lies wholly under it is not drawn (unseen), and a plain copy leaves out the rows
  /// it hides above and below. The cover must outlive its use as such.
  void setInFront(const OutputCover* cover, int n) { front_ = cover, frontCount_ = cover ? n : 0; }
  const OutputCover* inFront() const { return front_; }
  int inFrontCount() const { return frontCount_; }
  /// Whether drawing the local rectangle, transformed by `world` and widened by `margin`
  /// output pixels on every side, paints nothing that can be seen: it lies wholly outside the
  /// output, or wholly under what is drawn in front of it.
  bool unseen(const Rect& local, const Affine& world, float margin) const;
  void fillPolygon(const Vec2* pts, int n, const Affine& world, Color c);
  void strokePolyline(const Vec2* pts, int n, bool closed, const Affine& world, float width, Color c);
  /// Draws what `content` draws as one picture at `alpha`: `content` draws at the opacity it
  /// is given, 1 into a layer the size of `box` (content units, where everything it draws
  /// lies), which then goes onto the output at `alpha`, so overlapping parts do not show
  /// through one another. (Inside another such layer, or without render targets, it is given
  /// `alpha` and draws straight.) It costs a pass through an offscreen target: callers use it
  /// only while something fades.
  void drawAsOne(const Rect& box, float alpha, const std::function<void(RenderContext&, float alpha)>& content);
  Renderer& renderer() { return r_; }
  /// Draw calls issued so far in this frame (for benchmarks).
  int calls = 0;
  /// When set, every picture copy is appended here as issued (for benchmarks).
  std::vector<IssuedCopy>* issued = nullptr;

 private:
  /// The rows of a plain copy (its own size, at whole pixels, full alpha) that lie in the
  /// picture's opaque band are copied without blending, the rest blended; false, having drawn
  /// nothing, when the copy is not such a copy or the band in it is thin.
  bool copyOpaqueRowsApart(const Texture& tex, SDL_Texture* t, const SDL_Rect& s, const SDL_FRect& dst, SDL_Color c);
  /// Adds [x0, x1) x [y0, y1) to `cover`, less the renderer's cover inset at each edge.
  void addInsetCover(OutputCover& cover, int x0, int y0, int x1, int y1) const;
  /// Copies texture region `s` onto `dst` of the headless software output itself, byte for
  /// byte as SDL would (softcopy), when the copy is one those copies make: the output drawn
  /// into straight, a streaming ARGB8888 texture, `dst` whole-pixel sized as `s` (unscaled) or
  /// scaled with nearest sampling (softcopy::copyScaled), blended by Normal or not at all, colour and alpha modulated
  /// by `c`, within the clip rect. False, having drawn nothing, for any other copy, which SDL then makes.
  bool copyInSoftware(SDL_Texture* t, const SDL_Rect& s, const SDL_FRect& dst, SDL_Color c, bool blended);
  /// Fewer opaque rows than this are copied with the rest.
  static constexpr int kLeastOpaqueBand = 32;
  /// Draws the textured quad vs[0..3] as the triangles (0, 1, 2) and (0, 2, 3); on the software
  /// renderer, a triangle too large for its texture goes in pieces (see SoftwareTriangles.h).
  void drawTexturedQuad(SDL_Texture* t, const SDL_Vertex vs[4]);
  /// Takes off a plain copy of its own size at whole output pixels the rows above and below
  /// that what is drawn in front hides; false when it hides them all.
  bool leaveOutHiddenRows(SDL_Rect& s, SDL_FRect& dst) const;
  /// Whether the output pixels of the box [x0, x1) x [y0, y1), widened to whole pixels, all lie
  /// under what is drawn in front (setInFront).
  bool hiddenInFront(float x0, float y0, float x1, float y1) const;
  Renderer& r_;
  Affine toOutput_;
  const OutputCover* front_ = nullptr;
  int frontCount_ = 0;
};

class Renderer {
 public:
  /// Headless: a software renderer drawing into a w x h surface (both above 0).
  static std::unique_ptr<Renderer> headless(int w, int h);
  /// A real window (resizable, high-DPI), accelerated with vsync where possible.
  static std::unique_ptr<Renderer> window(const std::string& title, int w, int h);
  ~Renderer();

  SDL_Renderer* sdl() const { return renderer_; }
  SDL_Window* sdlWindow() const { return window_; }
  const Viewport& viewport() const { return viewport_; }
  /// Recomputes the letterbox from the output size (window resized).
  void updateViewport();

  /// Loads (once) and returns the texture of a resource-relative image path; null when missing.
  /// Textures stay cached after their last user lets go, the least recently asked for
  /// leaving first once all the pictures pass the budget (see setTextureBudget). Paths whose
  /// files hold the same bytes share one texture, decoded once and counted once.
  std::shared_ptr<Texture> texture(const Resources& res, const std::string& path);
  /// The bytes all pictures may take together (default kDefaultTextureBudget): those in use,
  /// the idle ones kept and the pixels being decoded or waiting for their textures. Pictures
  /// in use are never let go, so they alone may pass it; the idle ones keep what they and the
  /// pixels in flight leave of it (kLeastIdle at least), and the decoders decode fewer at once
  /// when little is left.
  void setTextureBudget(size_t bytes);
  static constexpr size_t kDefaultTextureBudget = size_t{96} << 20;
  /// Idle pictures kept whatever the pictures in use take (a sixteenth of a smaller budget):
  /// the latest small ones, a button of the screen before, come back without a decode.
  static constexpr size_t kLeastIdle = size_t{4} << 20;
  /// What the cached pictures take: those someone holds, those kept idle, and the pixels being
  /// decoded or waiting for their textures. A picture still on its way counts as the texture it
  /// will be, in use or idle, beside its pixels in flight: both exist while it is uploaded.
  struct TextureUse {
    size_t inUse = 0, idle = 0, inFlight = 0;
    size_t total() const { return inUse + idle + inFlight; }
  };
  TextureUse textureUse() const;
  /// Bytes of the cached textures, in use or idle.
  size_t cachedTextureBytes() const;
  /// Bytes of pixels being decoded or waiting for their textures.
  size_t decodingBytes() const { return decoder_ ? decoder_->heldBytes() : 0; }
  /// After a drawn frame: makes the textures of pictures decoded since, until the performance
  /// counter passes `deadline`, so that they are ready before a screen draws them. An upload
  /// under way goes on by a band of rows at least; a picture whose upload has not begun
  /// starts only before the deadline (making its texture is the costly part of a large one),
  /// and a large picture's upload goes on over the next frames.
  void finishDecoded(uint64_t deadline);
  /// The frame's upload time: the game step's own work and the uploads share it.
  static constexpr double kDecodedMsPerFrame = 2;
  /// The performance counter `ms` from now.
  static uint64_t deadlineIn(double ms);
  /// Once a game step: lets the idle textures past the budget go.
  void trimCache();
  /// Whether PNG files are decoded on worker threads (on by default); off, each loads at once.
  void setDecodingInBackground(bool on);
  /// Worker threads that decode the pictures.
  static constexpr int kDecoderThreads = 3;
  /// Takes pictures whose decoding began before this renderer was made: each is cached as if
  /// texture() had asked for it (a path already cached keeps its texture), and the decoder
  /// becomes this renderer's when it has none yet.
  void adoptDecoding(EarlyPictures early);

  /// Starts a frame: clears the output, black in the letterbox bars and `background` in the
  /// content area. Draw through a RenderContext, then end the frame. `covered` says that what
  /// the frame then draws paints every output pixel opaquely (its cover, complete): the
  /// headless output is then not cleared, as no pixel of the frame before can show.
  void beginFrame(Color background, bool covered = false);
  /// Ends a frame: keeps its count of draw calls and presents it (window).
  void endFrame(const RenderContext& rc);
  /// Writes the latest frame's pixels as a PNG.
  bool savePng(const std::filesystem::path& png);
  /// Calls made in the latest frame.
  int lastCalls() const { return lastCalls_; }
  /// Pictures the texture cache holds now, in use or idle (for the checks that memory stays
  /// flat); paths that share a texture count it once.
  size_t cachedTextures() const { return textures_.size(); }

  /// Whether images are sampled with linear filtering (a window) or by the nearest pixel (the
  /// headless default, the cheaper one). A screenshot turns it on for its one frame.
  bool linearFiltering() const { return linear_; }
  void setLinearFiltering(bool on) { linear_ = on; }

  /// Whether groups skip drawing what opaque pictures in front of it hide, and the opaque
  /// bands of a picture are copied without blending (on by default). Off draws everything,
  /// each picture in one blended copy, the same pixels more slowly: the check that these
  /// shortcuts change none.
  bool skipsHidden() const { return skipsHidden_; }
  /// Output pixels that an opaque picture's cover leaves out at each of its edges inside the
  /// output. The headless software output rounds a copy's edges as the cover reckons (none);
  /// a window's renderer fills by pixel centres and samples linearly across an edge at a
  /// fraction of a pixel, so there the pixel beside an edge may be painted only in part.
  int coverInset() const { return coverInset_; }
  void setCoverInset(int pixels) { coverInset_ = pixels; }
  static constexpr int kWindowCoverInset = 2;
  void setSkipsHidden(bool on) { skipsHidden_ = on; }

  /// Whether the headless software renderer's unscaled copies are made by the renderer's own
  /// copies (RenderContext::copyInSoftware, on by default) or all by SDL: the same pixels, the
  /// own ones faster (the check and the benchmarks hold the two against each other).
  bool ownCopies() const { return ownCopies_; }
  void setOwnCopies(bool on) { ownCopies_ = on; }

  /// Whether this renderer draws the blend mode (SDL's software renderer has no Screen; the
  /// accelerated ones compose it). Asked of the renderer once per mode.
  bool supports(BlendMode mode);
  /// True the first time it is asked about a mode this renderer cannot draw, so that the one
  /// who draws it can say so once.
  bool firstFallback(BlendMode mode);

  /// Expires with the renderer (see Texture).
  std::weak_ptr<bool> aliveToken() const { return alive_; }

 private:
  Renderer() = default;
  friend class RenderContext;
  /// A render target the size of the output for drawAsOne, made when first needed (and again
  /// when the output's size changes).
  SDL_Texture* layer();
  /// Draws the `used` rectangle of the layer (colours premultiplied by their drawing) onto the
  /// same pixels of the output, at `alpha`.
  void compositeLayer(const SDL_Rect& used, float alpha);
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless target
  Viewport viewport_;
  struct Cached {
    std::shared_ptr<Texture> texture;
    uint64_t lastUse = 0;
    std::string file;  ///< the file decoded, to find another path to the same bytes
    uintmax_t fileBytes = 0;
  };
  /// Makes `path` an alias of the cached picture decoded from a file with the very bytes of
  /// `file` (`fileBytes` long), and returns it; null when none is cached.
  Cached* aliasSameBytes(const std::string& path, const std::string& file, uintmax_t fileBytes);
  /// The entry of a path or of the path it is an alias of; null when not cached.
  Cached* find(const std::string& path);
  /// Keyed by the first path a picture was asked for by; other paths to the same bytes are
  /// aliases of it, so that each picture is one entry (counted, kept and let go once).
  std::unordered_map<std::string, Cached> textures_;
  std::unordered_map<std::string, std::string> aliases_;
  std::unique_ptr<ImageDecoder> decoder_;
  bool background_ = true;
  std::vector<std::weak_ptr<Texture>> decoding_;  ///< textures whose pixels are on their way
  uint64_t useClock_ = 0;
  size_t textureBudget_ = kDefaultTextureBudget;
  int lastCalls_ = 0;
  bool linear_ = false;
  bool skipsHidden_ = true;
  int coverInset_ = 0;
  bool ownCopies_ = true;
  bool softwareGeometry_ = false;              ///< SDL's software renderer draws the textured triangles
  int8_t blendSupport_[4] = {-1, -1, -1, -1};  ///< per BlendMode: -1 not asked yet, 0 no, 1 yes
  bool fallbackTold_[4] = {};
  SDL_Texture* layer_ = nullptr;
  int layerW_ = 0, layerH_ = 0;
  bool layerPremultiplied_ = false;         ///< the output blends a premultiplied layer itself
  SDL_Texture* unpremultiplied_ = nullptr;  ///< else the layer's pixels go through this one
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pf
