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

#include "platform/geom/Affine.h"
#include "platform/geom/Color.h"
#include "platform/geom/Rect.h"
#include "platform/render/BlendMode.h"
#include "platform/render/FillEffect.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;

namespace pf {

class Resources;

/// A loaded texture. Holds the pixels too, so effects can make greyed and blurred copies.
class Texture {
 public:
  /// Takes the surface. `rendererAlive` expires when the renderer is destroyed (which frees
  /// its textures itself), so a texture outliving it never touches a dead renderer.
  Texture(SDL_Renderer* r, SDL_Surface* s, std::weak_ptr<bool> rendererAlive = {});
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  int width() const { return w_; }
  int height() const { return h_; }
  SDL_Texture* sdl() const { return main_.tex; }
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
  SDL_Renderer* renderer_;
  std::weak_ptr<bool> alive_;
  SDL_Surface* surface_;
  Copy main_;
  int w_, h_;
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
  /// Draws a textured quad from four content-space corners and their texture coordinates
  /// (in [0, 1]), in the order top-left, top-right, bottom-right, bottom-left.
  void drawQuad(Texture& tex, const Vec2 corners[4], const Vec2 uv[4], Color tint);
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

 private:
  Renderer& r_;
  Affine toOutput_;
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
  std::shared_ptr<Texture> texture(const Resources& res, const std::string& path);

  /// Starts a frame: clears the output, black in the letterbox bars and `background` in the
  /// content area. Draw through a RenderContext, then end the frame.
  void beginFrame(Color background);
  /// Ends a frame: keeps its count of draw calls and presents it (window).
  void endFrame(const RenderContext& rc);
  /// Writes the latest frame's pixels as a PNG.
  bool savePng(const std::filesystem::path& png);
  /// Calls made in the latest frame.
  int lastCalls() const { return lastCalls_; }

  /// Whether images are sampled with linear filtering (a window) or by the nearest pixel (the
  /// headless default, the cheaper one). A screenshot turns it on for its one frame.
  bool linearFiltering() const { return linear_; }
  void setLinearFiltering(bool on) { linear_ = on; }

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
  std::unordered_map<std::string, std::weak_ptr<Texture>> textures_;
  int lastCalls_ = 0;
  bool linear_ = false;
  int8_t blendSupport_[4] = {-1, -1, -1, -1};  ///< per BlendMode: -1 not asked yet, 0 no, 1 yes
  bool fallbackTold_[4] = {};
  SDL_Texture* layer_ = nullptr;
  int layerW_ = 0, layerH_ = 0;
  bool layerPremultiplied_ = false;         ///< the output blends a premultiplied layer itself
  SDL_Texture* unpremultiplied_ = nullptr;  ///< else the layer's pixels go through this one
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pf
