#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string_view>
#include <vector>

#include "platform/base/Assert.h"
#include "platform/render/ScaledCopy.h"
#include "platform/render/SoftwareCopy.h"
#include "platform/render/SoftwareTriangles.h"
#include "platform/resource/Resources.h"

namespace pf {

namespace {

constexpr float kRadToDeg = 57.29577951308232f;

SDL_Color toSdl(Color c) {
  auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// A greyed copy: each pixel moves towards its luminance by (1 - intensity).
void saturate(SDL_Surface* s, float intensity) {
  auto* px = static_cast<Uint32*>(s->pixels);
  const int n = s->w * s->h;
  for (int i = 0; i < n; ++i) {
    const Uint32 p = px[i];
    const float a = float((p >> 24) & 255), r = float((p >> 16) & 255), g = float((p >> 8) & 255), b = float(p & 255);
    const float l = 0.299f * r + 0.587f * g + 0.114f * b;
    auto mix = [&](float c) { return static_cast<Uint32>(std::clamp(l + (c - l) * intensity, 0.f, 255.f)); };
    px[i] = (static_cast<Uint32>(a) << 24) | (mix(r) << 16) | (mix(g) << 8) | mix(b);
  }
}

// A horizontal box blur of the given radius, premultiplied so edges do not darken.
void blurHorizontal(SDL_Surface* s, int radius) {
  auto* px = static_cast<Uint32*>(s->pixels);
  std::vector<float> row(static_cast<size_t>(s->w) * 4), out(row.size());
  const float norm = 1.f / float(2 * radius + 1);
  for (int y = 0; y < s->h; ++y) {
    Uint32* line = px + static_cast<ptrdiff_t>(y) * (s->pitch / 4);
    for (int x = 0; x < s->w; ++x) {
      const Uint32 p = line[x];
      const float a = float((p >> 24) & 255) / 255.f;
      row[x * 4 + 0] = float((p >> 16) & 255) * a;
      row[x * 4 + 1] = float((p >> 8) & 255) * a;
      row[x * 4 + 2] = float(p & 255) * a;
      row[x * 4 + 3] = a;
    }
    for (int x = 0; x < s->w; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (int k = -radius; k <= radius; ++k) {
        const int xx = std::clamp(x + k, 0, s->w - 1);
        for (int c = 0; c < 4; ++c) acc[c] += row[xx * 4 + c];
      }
      for (int c = 0; c < 4; ++c) out[x * 4 + c] = acc[c] * norm;
    }
    for (int x = 0; x < s->w; ++x) {
      const float a = out[x * 4 + 3];
      auto ch = [&](int c) { return a > 0 ? static_cast<Uint32>(std::clamp(out[x * 4 + c] / a, 0.f, 255.f)) : 0u; };
      line[x] = (static_cast<Uint32>(std::clamp(a * 255.f, 0.f, 255.f)) << 24) | (ch(0) << 16) | (ch(1) << 8) | ch(2);
    }
  }
}

// Colours multiplied by their alpha.
void premultiply(SDL_Surface* s) {
  auto* px = static_cast<Uint32*>(s->pixels);
  const int n = s->w * s->h;
  for (int i = 0; i < n; ++i) {
    const Uint32 p = px[i], a = p >> 24;
    auto mul = [a](Uint32 c) { return (c * a + 127) / 255; };
    px[i] = (a << 24) | (mul((p >> 16) & 255) << 16) | (mul((p >> 8) & 255) << 8) | mul(p & 255);
  }
}

// Every colour turned to its complement, 1 - rgb, its alpha kept.
void complement(SDL_Surface* s) {
  auto* px = static_cast<Uint32*>(s->pixels);
  const int n = s->w * s->h;
  for (int i = 0; i < n; ++i) px[i] ^= 0x00FFFFFFu;
}

SDL_BlendMode sdlBlend(BlendMode m) {
  switch (m) {
    case BlendMode::Additive:
      return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply:
      return SDL_BLENDMODE_MUL;
    case BlendMode::Screen:  // image + under x (1 - image), on the premultiplied copy
      return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR,
                                        SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE,
                                        SDL_BLENDOPERATION_ADD);
    case BlendMode::Normal:
      break;
  }
  return SDL_BLENDMODE_BLEND;
}

// Triangulates a simple polygon by ear clipping; indices into pts.
std::vector<int> triangulate(const std::vector<SDL_FPoint>& pts) {
  std::vector<int> out;
  const int n = static_cast<int>(pts.size());
  if (n < 3) return out;
  std::vector<int> idx(static_cast<size_t>(n));
  float area = 0;
  for (int i = 0; i < n; ++i) {
    const auto& a = pts[i];
    const auto& b = pts[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  for (int i = 0; i < n; ++i) idx[static_cast<size_t>(i)] = area >= 0 ? i : n - 1 - i;
  auto cross = [&](int a, int b, int c) {
    return (pts[b].x - pts[a].x) * (pts[c].y - pts[a].y) - (pts[b].y - pts[a].y) * (pts[c].x - pts[a].x);
  };
  auto inside = [&](int p, int a, int b, int c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
  };
  int guard = 0;
  while (idx.size() > 3 && guard++ < 4 * n * n) {
    bool clipped = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      const int a = idx[(i + idx.size() - 1) % idx.size()], b = idx[i], c = idx[(i + 1) % idx.size()];
      if (cross(a, b, c) <= 0) continue;
      bool ear = true;
      for (int p : idx)
        if (p != a && p != b && p != c && inside(p, a, b, c)) {
          ear = false;
          break;
        }
      if (!ear) continue;
      out.insert(out.end(), {a, b, c});
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // degenerate: fall back to a fan below
  }
  if (idx.size() >= 3)
    for (size_t i = 1; i + 1 < idx.size(); ++i) out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
  return out;
}

// The destination of a copy of the quad p0 (top left), p1 (top right), p3 (bottom left) of a
// rectilinear transform: the unturned rectangle about its centre, the quad's size.
SDL_FRect copyRect(Vec2 p0, Vec2 p1, Vec2 p3) {
  const Vec2 u{p1.x - p0.x, p1.y - p0.y}, v{p3.x - p0.x, p3.y - p0.y};
  const float w = std::hypot(u.x, u.y), h = std::hypot(v.x, v.y);
  const float cx = p0.x + (u.x + v.x) / 2, cy = p0.y + (u.y + v.y) / 2;
  return {cx - w / 2, cy - h / 2, w, h};
}

// Whether two files hold the same bytes, read side by side (a cheaper test, such as their
// sizes or a hash, only says which are worth reading).
bool sameFileBytes(const std::string& a, const std::string& b) {
  std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
  if (!fa || !fb) return false;
  std::vector<char> ba(size_t{1} << 16), bb(ba.size());
  while (true) {
    fa.read(ba.data(), static_cast<std::streamsize>(ba.size()));
    fb.read(bb.data(), static_cast<std::streamsize>(bb.size()));
    if (fa.gcount() != fb.gcount() || fa.bad() || fb.bad() ||
        !std::equal(ba.begin(), ba.begin() + fa.gcount(), bb.begin()))
      return false;
    if (fa.gcount() == 0 || fa.eof()) return fa.eof() == fb.eof();
  }
}

// The output pixels [first, last) that a copy to [at, at + size) surely fills, whether the
// renderer truncates or floors the start.
std::pair<int, int> surelyFilled(float at, float size) {
  const int truncated = static_cast<int>(at), floored = static_cast<int>(std::floor(at));
  return {std::max(truncated, floored), std::min(truncated, floored) + static_cast<int>(size)};
}

}  // namespace

// --- Texture ---

namespace {

// Effects that leave an opaque picture opaque.
bool keepsOpacity(const FillEffect& e) {
  return e.kind == FillEffect::Kind::None || e.kind == FillEffect::Kind::Saturate;
}

// The software renderer's textures are streaming: locking one hands out its own pixels, which
// the renderer's own copies read (RenderContext::copyInSoftware) without a second copy.
SDL_Texture* newTexture(SDL_Renderer* r, int w, int h) {
  SDL_RendererInfo info{};
  const bool software = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  return SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888,
                           software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
}

// A texture holding ARGB8888 pixels.
SDL_Texture* textureOf(SDL_Renderer* r, SDL_Surface* argb) {
  SDL_Texture* t = newTexture(r, argb->w, argb->h);
  if (t && SDL_UpdateTexture(t, nullptr, argb->pixels, argb->pitch) != 0) {
    SDL_DestroyTexture(t);
    return nullptr;
  }
  return t;
}

}  // namespace

Texture::Texture(SDL_Renderer* r, SDL_Surface* s, std::weak_ptr<bool> rendererAlive, PixelSource source)
    : renderer_(r), alive_(std::move(rendererAlive)), source_(std::move(source)) {
  SDL_Surface* argb = toArgb8888(s);
  if (!argb) return;
  w_ = argb->w;
  h_ = argb->h;
  upload(argb, opaqueRowsOf(argb));
}

Texture::Texture(SDL_Renderer* r, int w, int h, std::shared_ptr<ImageDecoder::Job> pending,
                 std::weak_ptr<bool> rendererAlive, PixelSource source)
    : renderer_(r),
      alive_(std::move(rendererAlive)),
      source_(std::move(source)),
      pending_(std::move(pending)),
      w_(w),
      h_(h) {}

void Texture::finishLoading() const {
  if (pending_) stage();
  if (staged_) uploadRows(h_);
}

bool Texture::loadSome(uint64_t deadline) const {
  if (pending_) stage();
  // Bands of about a quarter megabyte: small enough to stop near the deadline.
  const int band = std::max(1, (1 << 16) / std::max(1, w_));
  while (staged_) {
    uploadRows(std::min(h_, stagedRow_ + band));
    if (SDL_GetPerformanceCounter() >= deadline) break;
  }
  return !loading();
}

void Texture::stage() const {
  const DecodedImage img = ImageDecoder::take(*pending_);
  pending_.reset();
  if (!img.surface) return;
  if (img.surface->w != w_ || img.surface->h != h_ || alive_.expired()) {
    SDL_FreeSurface(img.surface);
    return;
  }
  opaqueRows_ = img.opaqueRows;
  opaque_ = img.opaqueRows.top == 0 && img.opaqueRows.bottom == h_;
  main_.tex = newTexture(renderer_, w_, h_);
  if (!main_.tex) {
    SDL_FreeSurface(img.surface);
    return;
  }
  SDL_SetTextureBlendMode(main_.tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(main_.tex, SDL_ScaleModeNearest);
  staged_ = img.surface;
  stagedRow_ = 0;
}

namespace {

// Hands back to the system the memory pages that lie wholly inside [from, to) of a picture's
// decoded pixels once those rows are in its texture, so that a large picture being uploaded over
// several frames is not held twice the while: the rows are never read again, and the block is
// freed as usual once every row is uploaded. (Elsewhere the pixels stay until then.)
void releaseUploadedRows(const SDL_Surface& pixels, int from, int to) {
#if defined(__linux__)
  static const auto kPage = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto base = reinterpret_cast<uintptr_t>(pixels.pixels);
  const uintptr_t firstWhole = (base + kPage - 1) & ~(kPage - 1);
  const uintptr_t start = std::max(firstWhole, (base + uintptr_t(from) * uintptr_t(pixels.pitch)) & ~(kPage - 1));
  const uintptr_t end = (base + uintptr_t(to) * uintptr_t(pixels.pitch)) & ~(kPage - 1);
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the page range of the pixels' own block
  if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
#else
  (void)pixels, (void)from, (void)to;
#endif
}

}  // namespace

void Texture::uploadRows(int row) const {
  // A megabyte at a time, each let go of once in the texture: the texture's pages fill as the
  // pixels' empty, even when all the rows go at once.
  const int chunk = std::max(1, (1 << 20) / std::max(1, staged_->pitch));
  while (row > stagedRow_) {
    const int to = std::min(row, stagedRow_ + chunk);
    const SDL_Rect band{0, stagedRow_, w_, to - stagedRow_};
    const auto* first =
        static_cast<const uint8_t*>(staged_->pixels) + static_cast<ptrdiff_t>(stagedRow_) * staged_->pitch;
    SDL_UpdateTexture(main_.tex, &band, first, staged_->pitch);
    if (to < h_) releaseUploadedRows(*staged_, stagedRow_, to);
    stagedRow_ = to;
  }
  if (stagedRow_ < h_) return;
  SDL_FreeSurface(staged_);
  staged_ = nullptr;
}

void Texture::upload(SDL_Surface* argb, OpaqueRows opaqueRows) const {
  opaqueRows_ = opaqueRows;
  opaque_ = opaqueRows.top == 0 && opaqueRows.bottom == argb->h;
  main_.tex = textureOf(renderer_, argb);
  SDL_FreeSurface(argb);
  if (main_.tex) {
    SDL_SetTextureBlendMode(main_.tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(main_.tex, SDL_ScaleModeNearest);
  }
}

Texture::~Texture() {
  if (!alive_.expired()) {
    for (auto& [k, c] : effects_) SDL_DestroyTexture(c.tex);
    if (main_.tex) SDL_DestroyTexture(main_.tex);
  }
  if (surface_) SDL_FreeSurface(surface_);
  if (staged_) SDL_FreeSurface(staged_);
}

size_t Texture::bytes() const {
  const size_t picture = static_cast<size_t>(w_) * static_cast<size_t>(h_) * 4;
  // Pixels being uploaded lie beside the texture until their last rows are in it.
  return picture * (1 + effects_.size() + (surface_ ? 1 : 0) + (staged_ ? 1 : 0)) + alpha_.size();
}

SDL_Surface* Texture::pixels() {
  if (!surface_ && source_) {
    surface_ = toArgb8888(source_());
    if (surface_ && (surface_->w != w_ || surface_->h != h_)) {
      SDL_FreeSurface(surface_);
      surface_ = nullptr;
    }
  }
  return surface_;
}

int Texture::alphaAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
  if (alpha_.empty()) {
    // A hit test needs the opacities only: a quarter of the pixels' bytes, kept; the pixels
    // themselves go again unless effects keep them.
    auto& self = const_cast<Texture&>(*this);
    const bool kept = surface_ != nullptr;
    const SDL_Surface* px = self.pixels();
    if (!px) return 0;
    alpha_.resize(static_cast<size_t>(w_) * static_cast<size_t>(h_));
    for (int row = 0; row < h_; ++row) {
      const auto* line = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(px->pixels) +
                                                         static_cast<ptrdiff_t>(row) * px->pitch);
      for (int col = 0; col < w_; ++col)
        alpha_[static_cast<size_t>(row) * static_cast<size_t>(w_) + static_cast<size_t>(col)] =
            static_cast<uint8_t>(line[col] >> 24);
    }
    if (!kept) {
      SDL_FreeSurface(self.surface_);
      self.surface_ = nullptr;
    }
  }
  return alpha_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)];
}

SDL_Texture* Texture::prepared(const FillEffect& e, bool linear) {
  finishLoading();
  SDL_Texture* t = withEffect(e);
  Copy* c = t == main_.tex ? &main_ : nullptr;
  if (!c)
    for (auto& [k, copy] : effects_)
      if (copy.tex == t) c = &copy;
  if (c && c->tex && c->linear != linear) {
    SDL_SetTextureScaleMode(c->tex, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    c->linear = linear;
  }
  return t;
}

SDL_Texture* Texture::withEffect(const FillEffect& e) {
  finishLoading();
  int key = 0;
  if (e.kind == FillEffect::Kind::Saturate) {
    const int q = static_cast<int>(std::lround(std::clamp(e.intensity, 0.f, 1.f) * 20));
    if (q >= 20) return main_.tex;
    key = 1000 + q;
  } else if (e.kind == FillEffect::Kind::BlurHorizontal) {
    const int r = static_cast<int>(std::lround(std::clamp(e.blurSize, 0.f, 64.f)));
    if (r <= 0) return main_.tex;
    key = 2000 + r;
  } else if (e.kind == FillEffect::Kind::Premultiplied) {
    key = 3000;
  } else if (e.kind == FillEffect::Kind::Complement) {
    key = 3001;
  } else {
    return main_.tex;
  }
  if (auto it = effects_.find(key); it != effects_.end()) return it->second.tex;
  SDL_Surface* source = pixels();
  if (!source) return main_.tex;
  SDL_Surface* copy = SDL_DuplicateSurface(source);
  if (!copy) return main_.tex;
  SDL_LockSurface(copy);
  if (key < 2000)
    saturate(copy, float(key - 1000) / 20.f);
  else if (key < 3000)
    blurHorizontal(copy, key - 2000);
  else if (key == 3000)
    premultiply(copy);
  else
    complement(copy);
  SDL_UnlockSurface(copy);
  SDL_Texture* t = textureOf(renderer_, copy);
  SDL_FreeSurface(copy);
  if (!t) return main_.tex;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  effects_[key] = {t, false};
  return t;
}

// --- Viewport ---

Rect Viewport::screenInContent() const {
  return {-offsetX / scale, -offsetY / scale, (float(outW) - offsetX) / scale, (float(outH) - offsetY) / scale};
}

// --- RenderContext ---

RenderContext::RenderContext(Renderer& r) : r_(r), toOutput_(r.viewport().contentToOutput()) {}

void RenderContext::drawImage(Texture& tex, const Rect& src, const Rect& local, const Affine& world, Color tint,
                              const FillEffect& effect, BlendMode blend) {
  if (tint.a <= 0) return;
  // A pixel of margin for the renderer's rounding of the copy's edges.
  if (unseen(local, world, 1)) return;
  const BlendMode mode = r_.supports(blend) ? blend : BlendMode::Normal;
  // Multiply and screen do not weigh the image by its alpha themselves: they take a copy whose
  // colours are multiplied by it, tinted by the tint times its alpha.
  const bool premultiplied = mode == BlendMode::Multiply || mode == BlendMode::Screen;
  if (premultiplied) tint = {tint.r * tint.a, tint.g * tint.a, tint.b * tint.a, tint.a};
  SDL_Texture* t =
      tex.prepared(premultiplied ? FillEffect{FillEffect::Kind::Premultiplied} : effect, r_.linearFiltering());
  if (!t) return;
  const Affine m = toOutput_ * world;
  const SDL_Color c = toSdl(tint);
  // An opaque picture at full alpha covers what is under it: copying it is the same picture,
  // without the per-pixel blend.
  const bool covers = mode == BlendMode::Normal && c.a == 255 && tex.opaque() && keepsOpacity(effect);
  SDL_SetTextureBlendMode(t, sdlBlend(mode));
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
  const Vec2 p0 = m.apply({local.xMin, local.yMin});
  const Vec2 p1 = m.apply({local.xMax, local.yMin});
  const Vec2 p3 = m.apply({local.xMin, local.yMax});
  ++calls;
  if (m.isRectilinear()) {
    const Vec2 u{p1.x - p0.x, p1.y - p0.y}, v{p3.x - p0.x, p3.y - p0.y};
    SDL_FRect dst = copyRect(p0, p1, p3);
    if (dst.w <= 0 || dst.h <= 0) return;
    SDL_Rect s{static_cast<int>(std::lround(src.xMin)), static_cast<int>(std::lround(src.yMin)),
               static_cast<int>(std::lround(src.width())), static_cast<int>(std::lround(src.height()))};
    const double angle = std::atan2(u.y, u.x) * kRadToDeg;
    const bool mirrored = u.x * v.y - u.y * v.x < 0;
    const bool plain = !mirrored && std::fabs(angle) < 1e-3;
    if (plain && !leaveOutHiddenRows(s, dst)) return;
    if (plain && covers) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    const bool opaqueAtFullAlpha = mode == BlendMode::Normal && c.a == 255 && keepsOpacity(effect);
    if (plain && !covers && opaqueAtFullAlpha && r_.skipsHidden() && copyOpaqueRowsApart(tex, t, s, dst, c)) return;
    if (issued)
      issued->push_back({t, s.x, s.y, s.w, s.h, dst.x, dst.y, dst.w, dst.h, angle, !plain, mirrored, !(plain && covers),
                         static_cast<int>(sdlBlend(mode)), c.r, c.g, c.b, c.a});
    if (plain) {
      if (mode != BlendMode::Normal || !copyInSoftware(t, s, dst, c, !covers)) SDL_RenderCopyF(r_.sdl(), t, &s, &dst);
    } else
      SDL_RenderCopyExF(r_.sdl(), t, &s, &dst, angle, nullptr, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    return;
  }
  // A skewed quad: two textured triangles.
  const Vec2 p2 = m.apply({local.xMax, local.yMax});
  const float tw = float(tex.width()), th = float(tex.height());
  const float u0 = src.xMin / tw, v0 = src.yMin / th, u1 = src.xMax / tw, v1 = src.yMax / th;
  const SDL_Vertex vs[4] = {{{p0.x, p0.y}, c, {u0, v0}},
                            {{p1.x, p1.y}, c, {u1, v0}},
                            {{p2.x, p2.y}, c, {u1, v1}},
                            {{p3.x, p3.y}, c, {u0, v1}}};
  drawTexturedQuad(t, vs);
}

void RenderContext::drawTexturedQuad(SDL_Texture* t, const SDL_Vertex vs[4]) {
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  if (!r_.softwareGeometry_) {
    SDL_RenderGeometry(r_.sdl(), t, vs, 4, idx, 6);
    return;
  }
  int tw = 0, th = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
  // Both triangles are cut into as many parts, so that their pieces meet on the diagonal.
  const int parts = std::max(partsPerEdge(vs[0], vs[1], vs[2], tw, th), partsPerEdge(vs[0], vs[2], vs[3], tw, th));
  if (parts == 1) {
    SDL_RenderGeometry(r_.sdl(), t, vs, 4, idx, 6);
    return;
  }
  std::vector<SDL_Vertex> pieces;
  const Viewport& vp = r_.viewport();
  appendPieces(vs[0], vs[1], vs[2], parts, tw, th, vp.outW, vp.outH, pieces);
  appendPieces(vs[0], vs[2], vs[3], parts, tw, th, vp.outW, vp.outH, pieces);
  if (!pieces.empty()) SDL_RenderGeometry(r_.sdl(), t, pieces.data(), static_cast<int>(pieces.size()), nullptr, 0);
}

bool RenderContext::copyOpaqueRowsApart(const Texture& tex, SDL_Texture* t, const SDL_Rect& s, const SDL_FRect& dst,
                                        SDL_Color c) {
  // Only a copy of its own size at whole output pixels: each band then lands on the very
  // pixels the whole copy fills, sampled alike.
  if (dst.w != float(s.w) || dst.h != float(s.h) || dst.x != std::floor(dst.x) || dst.y != std::floor(dst.y))
    return false;
  const OpaqueRows rows = tex.opaqueRows();
  // The opaque bands inside the copy's rows, top to bottom; thin ones go with the rest.
  std::pair<int, int> opaque[2];
  int count = 0;
  for (auto [from, to] : {std::pair{rows.top, rows.bottom}, std::pair{rows.nextTop, rows.nextBottom}}) {
    from = std::max(from, s.y), to = std::min(to, s.y + s.h);
    if (to - from >= kLeastOpaqueBand) opaque[count++] = {from, to};
  }
  if (count == 0) return false;
  if (count == 2 && opaque[1].first < opaque[0].first) std::swap(opaque[0], opaque[1]);
  // An opaque pixel blended is the pixel itself: the opaque bands are copied without the blend.
  // Bands alternate: blended, opaque, blended (, opaque, blended).
  int edges[6] = {s.y};
  int n = 1;
  for (int i = 0; i < count; ++i) edges[n++] = opaque[i].first, edges[n++] = opaque[i].second;
  edges[n++] = s.y + s.h;
  for (int i = 0; i + 1 < n; ++i) {
    if (edges[i + 1] <= edges[i]) continue;
    const bool blended = i % 2 == 0;
    const SDL_Rect part{s.x, edges[i], s.w, edges[i + 1] - edges[i]};
    const SDL_FRect to{dst.x, dst.y + float(edges[i] - s.y), dst.w, float(part.h)};
    SDL_SetTextureBlendMode(t, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    if (issued)
      issued->push_back({t, part.x, part.y, part.w, part.h, to.x, to.y, to.w, to.h, 0, false, false, blended,
                         static_cast<int>(SDL_BLENDMODE_BLEND), c.r, c.g, c.b, c.a});
    if (!copyInSoftware(t, part, to, c, blended)) SDL_RenderCopyF(r_.sdl(), t, &part, &to);
  }
  return true;
}

bool RenderContext::copyInSoftware(SDL_Texture* t, const SDL_Rect& s, const SDL_FRect& dst, SDL_Color c, bool blended) {
  SDL_Surface* out = r_.surface_;
  SDL_Renderer* sdl = r_.sdl();
  if (!out || !r_.ownCopies_ || SDL_GetRenderTarget(sdl)) return false;
  const softcopy::PixelRect to = softcopy::destinationOf(dst.x, dst.y, dst.w, dst.h);
  // A scaled copy is ours when it samples the nearest pixel (a screenshot's linear frame stays
  // SDL's) and SDL would scale it at all.
  const bool scaled = to.w != s.w || to.h != s.h;
  SDL_ScaleMode scaling = SDL_ScaleModeNearest;
  if (scaled && (!softcopy::drawsScaled({s.x, s.y, s.w, s.h}, to, out->w, out->h) ||
                 SDL_GetTextureScaleMode(t, &scaling) != 0 || scaling != SDL_ScaleModeNearest))
    return false;
  Uint32 format = 0;
  int access = 0, w = 0, h = 0;
  if (SDL_QueryTexture(t, &format, &access, &w, &h) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
      access != SDL_TEXTUREACCESS_STREAMING || s.x < 0 || s.y < 0 || s.x + s.w > w || s.y + s.h > h)
    return false;
  SDL_Rect clip{0, 0, out->w, out->h};
  if (SDL_RenderIsClipEnabled(sdl)) SDL_RenderGetClipRect(sdl, &clip);
  // What SDL still holds of earlier commands lands first.
  SDL_RenderFlush(sdl);
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) return false;
  const softcopy::SourcePixels from{static_cast<const uint32_t*>(pixels), pitch, w, h};
  const softcopy::TargetPixels onto{static_cast<uint32_t*>(out->pixels), out->pitch, out->w, out->h};
  const softcopy::PixelRect part{s.x, s.y, s.w, s.h}, within{clip.x, clip.y, clip.w, clip.h};
  const softcopy::CopyMode mode{c.r, c.g, c.b, c.a, blended};
  if (scaled)
    softcopy::copyScaled(from, part, onto, to, within, mode);
  else
    softcopy::copy(from, part, onto, to.x, to.y, within, mode);
  SDL_UnlockTexture(t);
  return true;
}

bool RenderContext::leaveOutHiddenRows(SDL_Rect& s, SDL_FRect& dst) const {
  // Only a copy of its own size at whole output pixels: each output row is one source row.
  if (frontCount_ == 0 || dst.w != float(s.w) || dst.h != float(s.h) || dst.x != std::floor(dst.x) ||
      dst.y != std::floor(dst.y))
    return true;
  const int x0 = static_cast<int>(dst.x), y0 = static_cast<int>(dst.y);
  const auto [top, bottom] = front_->seenRows(x0, y0, x0 + s.w, y0 + s.h, frontCount_);
  if (bottom <= top) return false;
  s.y += top - y0, s.h = bottom - top;
  dst.y = float(top), dst.h = float(bottom - top);
  return true;
}

bool RenderContext::hiddenInFront(float x0, float y0, float x1, float y1) const {
  if (frontCount_ == 0) return false;
  return front_->hides(static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                       static_cast<int>(std::ceil(x1)), static_cast<int>(std::ceil(y1)), frontCount_);
}

bool RenderContext::unseen(const Rect& local, const Affine& world, float margin) const {
  if (outsideOutput(local, world, margin)) return true;
  if (frontCount_ == 0) return false;
  const Rect box = transformedBox(toOutput_ * world, local);
  return hiddenInFront(box.xMin - margin, box.yMin - margin, box.xMax + margin, box.yMax + margin);
}

bool RenderContext::outsideOutput(const Rect& local, const Affine& world, float margin) const {
  const Rect box = transformedBox(toOutput_ * world, local);
  const Viewport& vp = r_.viewport();
  return box.xMax < -margin || box.yMax < -margin || box.xMin > float(vp.outW) + margin ||
         box.yMin > float(vp.outH) + margin;
}

OutputCover RenderContext::newCover() const { return {r_.viewport().outW, r_.viewport().outH}; }

bool RenderContext::skipsHidden() const { return r_.skipsHidden(); }

void RenderContext::addImageCover(const Texture& tex, const Rect& src, const Rect& local, const Affine& world,
                                  Color tint, const FillEffect& effect, OutputCover& cover) const {
  if (cover.complete() || !keepsOpacity(effect) || toSdl(tint).a != 255) return;
  const Affine m = toOutput_ * world;
  if (!m.isRectilinear()) return;
  const Vec2 p0 = m.apply({local.xMin, local.yMin});
  const Vec2 p1 = m.apply({local.xMax, local.yMin});
  const Vec2 p3 = m.apply({local.xMin, local.yMax});
  // Upright and unmirrored only: the one case drawn by a plain copy.
  if (!(p1.x > p0.x) || std::fabs(p1.y - p0.y) > 1e-3f || !(p3.y > p0.y) || std::fabs(p3.x - p0.x) > 1e-3f) return;
  const SDL_FRect dst = copyRect(p0, p1, p3);
  const auto [x0, x1] = surelyFilled(dst.x, dst.w);
  const auto [y0, y1] = surelyFilled(dst.y, dst.h);
  if (x1 - x0 < OutputCover::kLeastSide || y1 - y0 < OutputCover::kLeastSide) return;
  const Viewport& vp = r_.viewport();
  if (x1 <= 0 || y1 <= 0 || x0 >= vp.outW || y0 >= vp.outH) return;
  // A copy under what already covers adds nothing (and its picture is not waited for).
  if (cover.hides(x0, y0, x1, y1, cover.count())) return;
  // The picture's own pixels last: a picture still being decoded is waited for only if it is
  // large enough to count, and only by a cover that may wait.
  if (cover.leavesOutPending() && tex.loading()) return;
  if (!tex.sdl()) return;
  const OpaqueRows rows = tex.opaqueRows();
  const int srcW = static_cast<int>(std::lround(src.width())), srcH = static_cast<int>(std::lround(src.height()));
  const int sy0 = static_cast<int>(std::lround(src.yMin)), sy1 = sy0 + srcH;
  if (srcH <= 0) return;
  // Both opaque bands (a panel opaque above and below its window covers with each).
  for (auto [bandTop, bandBottom] : {std::pair{rows.top, rows.bottom}, std::pair{rows.nextTop, rows.nextBottom}}) {
    const int top = std::max(bandTop, sy0), bottom = std::min(bandBottom, sy1);
    if (bottom <= top) continue;
    // Rows of the band from the copy's first row, whichever way it rounds: the latest start for
    // the band's top, the earliest for its bottom.
    const int latestStart = y0, earliestStart = y1 - static_cast<int>(dst.h);
    int coverTop = y0, coverBottom = y1;
    const int dstH = static_cast<int>(dst.h);
    if (srcH == dstH && srcW == static_cast<int>(dst.w)) {
      coverTop = latestStart + (top - sy0);
      coverBottom = earliestStart + (bottom - sy0);
    } else {
      // Scaled, an output row blends the source rows beside it: rows next to a transparent one
      // are left out, and a row more on the output.
      const double perRow = double(dstH) / double(srcH);
      if (top > sy0) coverTop = latestStart + static_cast<int>(std::ceil(double(top + 1 - sy0) * perRow)) + 1;
      if (bottom < sy1)
        coverBottom = earliestStart + static_cast<int>(std::floor(double(bottom - 1 - sy0) * perRow)) - 1;
    }
    addInsetCover(cover, x0, std::max(coverTop, y0), x1, std::min(coverBottom, y1));
  }
}

void RenderContext::addInsetCover(OutputCover& cover, int x0, int y0, int x1, int y1) const {
  // An edge at or past the output's has no pixel beyond it to leave out.
  const int in = r_.coverInset();
  const Viewport& vp = r_.viewport();
  if (x0 > 0) x0 += in;
  if (y0 > 0) y0 += in;
  if (x1 < vp.outW) x1 -= in;
  if (y1 < vp.outH) y1 -= in;
  cover.add(x0, y0, x1, y1);
}

// --- OutputCover ---

void OutputCover::add(int x0, int y0, int x1, int y1) {
  if (complete_ || count_ == kMostRects) return;
  x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, w_), y1 = std::min(y1, h_);
  if (x1 - x0 < std::min(kLeastSide, w_) || y1 - y0 < std::min(kLeastSide, h_)) return;
  boxes_[count_++] = {x0, y0, x1, y1};
  complete_ = covered();
}

bool OutputCover::covered() const { return fills(0, 0, w_, h_, count_); }

bool OutputCover::fills(int x0, int y0, int x1, int y1, int n) const {
  // One rectangle holding it all is the common case.
  for (int k = 0; k < n; ++k)
    if (boxes_[k].x0 <= x0 && boxes_[k].y0 <= y0 && boxes_[k].x1 >= x1 && boxes_[k].y1 >= y1) return true;
  // Every cell between the boxes' edges lies in one of them.
  int xs[2 * kMostRects + 2], ys[2 * kMostRects + 2];
  int nx = 0, ny = 0;
  xs[nx++] = x0, xs[nx++] = x1, ys[ny++] = y0, ys[ny++] = y1;
  for (int i = 0; i < n; ++i) {
    const Box& b = boxes_[i];
    if (b.x0 > x0 && b.x0 < x1) xs[nx++] = b.x0;
    if (b.x1 > x0 && b.x1 < x1) xs[nx++] = b.x1;
    if (b.y0 > y0 && b.y0 < y1) ys[ny++] = b.y0;
    if (b.y1 > y0 && b.y1 < y1) ys[ny++] = b.y1;
  }
  std::sort(xs, xs + nx);
  std::sort(ys, ys + ny);
  nx = static_cast<int>(std::unique(xs, xs + nx) - xs);
  ny = static_cast<int>(std::unique(ys, ys + ny) - ys);
  for (int j = 0; j + 1 < ny; ++j)
    for (int i = 0; i + 1 < nx; ++i) {
      const int x = xs[i], y = ys[j];
      bool in = false;
      for (int k = 0; k < n && !in; ++k)
        in = x >= boxes_[k].x0 && x < boxes_[k].x1 && y >= boxes_[k].y0 && y < boxes_[k].y1;
      if (!in) return false;
    }
  return true;
}

bool OutputCover::hides(int x0, int y0, int x1, int y1, int n) const {
  x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, w_), y1 = std::min(y1, h_);
  if (x1 <= x0 || y1 <= y0) return true;
  return fills(x0, y0, x1, y1, std::min(n, count_));
}

std::pair<int, int> OutputCover::seenRows(int x0, int y0, int x1, int y1, int n) const {
  n = std::min(n, count_);
  const int cx0 = std::max(x0, 0), cx1 = std::min(x1, w_);
  if (cx1 <= cx0) return {y0, y0};
  // Rows off the output need no cover; rectangles hiding whole rows of the copy follow on from
  // its top row down and from its bottom row up.
  int top = std::max(y0, 0), bottom = std::min(y1, h_);
  for (bool grew = true; grew && top < bottom;) {
    grew = false;
    for (int k = 0; k < n; ++k) {
      const Box& b = boxes_[k];
      if (b.x0 <= cx0 && b.x1 >= cx1 && b.y0 <= top && b.y1 > top) top = b.y1, grew = true;
    }
  }
  for (bool grew = true; grew && top < bottom;) {
    grew = false;
    for (int k = 0; k < n; ++k) {
      const Box& b = boxes_[k];
      if (b.x0 <= cx0 && b.x1 >= cx1 && b.y0 < bottom && b.y1 >= bottom) bottom = b.y0, grew = true;
    }
  }
  return {top, std::max(top, bottom)};
}

OutputCover OutputCover::first(int n) const {
  OutputCover c(w_, h_);
  c.count_ = std::clamp(n, 0, count_);
  std::copy(boxes_, boxes_ + c.count_, c.boxes_);
  c.leavesOutPending_ = leavesOutPending_;
  c.complete_ = c.count_ > 0 && c.covered();
  return c;
}

void RenderContext::drawQuad(Texture& tex, const Vec2 corners[4], const Vec2 uv[4], Color tint) {
  if (tint.a <= 0) return;
  SDL_Texture* t = tex.prepared({}, r_.linearFiltering());
  if (!t) return;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  const Affine& m = toOutput_;
  const SDL_Color c = toSdl(tint);
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  SDL_Vertex vs[4];
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = m.apply(corners[i]);
    vs[i] = {{p.x, p.y}, c, {uv[i].x, uv[i].y}};
  }
  ++calls;
  drawTexturedQuad(t, vs);
}

void RenderContext::fillPolygon(const Vec2* pts, int n, const Affine& world, Color col) {
  PF_ASSERT(n >= 0 && (n == 0 || pts));
  if (n < 3 || col.a <= 0) return;
  const Affine m = toOutput_ * world;
  const SDL_Color c = toSdl(col);
  std::vector<SDL_FPoint> p(static_cast<size_t>(n));
  std::vector<SDL_Vertex> vs(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const Vec2 q = m.apply(pts[i]);
    p[static_cast<size_t>(i)] = {q.x, q.y};
    vs[static_cast<size_t>(i)] = {{q.x, q.y}, c, {0, 0}};
  }
  const std::vector<int> tri = n == 4 ? std::vector<int>{0, 1, 2, 0, 2, 3} : triangulate(p);
  if (tri.empty()) return;
  ++calls;
  SDL_RenderGeometry(r_.sdl(), nullptr, vs.data(), n, tri.data(), static_cast<int>(tri.size()));
}

void RenderContext::strokePolyline(const Vec2* pts, int n, bool closed, const Affine& world, float width, Color col) {
  PF_ASSERT(n >= 0 && (n == 0 || pts));
  if (n < 2 || col.a <= 0) return;
  const Affine m = toOutput_ * world;
  const float scale = std::sqrt(std::fabs(m.determinant()));
  const float hw = std::max(0.5f, width * scale / 2);
  const SDL_Color c = toSdl(col);
  std::vector<SDL_Vertex> vs;
  std::vector<int> idx;
  const int segs = closed ? n : n - 1;
  for (int i = 0; i < segs; ++i) {
    const Vec2 a = m.apply(pts[i]), b = m.apply(pts[(i + 1) % n]);
    const float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    if (len <= 0) continue;
    // Extend each segment by half the width so the joints close.
    const float ux = dx / len * hw, uy = dy / len * hw;
    const float nx = -uy, ny = ux;
    const int base = static_cast<int>(vs.size());
    vs.push_back({{a.x - ux + nx, a.y - uy + ny}, c, {0, 0}});
    vs.push_back({{b.x + ux + nx, b.y + uy + ny}, c, {0, 0}});
    vs.push_back({{b.x + ux - nx, b.y + uy - ny}, c, {0, 0}});
    vs.push_back({{a.x - ux - nx, a.y - uy - ny}, c, {0, 0}});
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  if (vs.empty()) return;
  ++calls;
  SDL_RenderGeometry(r_.sdl(), nullptr, vs.data(), static_cast<int>(vs.size()), idx.data(),
                     static_cast<int>(idx.size()));
}

void RenderContext::drawAsOne(const Rect& box, float alpha,
                              const std::function<void(RenderContext&, float alpha)>& content) {
  if (alpha <= 0) return;
  // The box in output pixels, cut to the output: what lies outside is not seen. The layer
  // is as big as the output and drawn into at the same pixels, so the picture lands exactly
  // where it would have without one.
  const Vec2 a = toOutput_.apply({box.xMin, box.yMin}), b = toOutput_.apply({box.xMax, box.yMax});
  const int outW = r_.viewport().outW, outH = r_.viewport().outH;
  const int left = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x))) - 1);
  const int top = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y))) - 1);
  const int right = std::min(outW, static_cast<int>(std::ceil(std::max(a.x, b.x))) + 1);
  const int bottom = std::min(outH, static_cast<int>(std::ceil(std::max(a.y, b.y))) + 1);
  if (right <= left || bottom <= top) return;
  SDL_Renderer* sdl = r_.sdl();
  // A layer inside a layer draws straight into the outer one.
  SDL_Texture* layer = SDL_GetRenderTarget(sdl) ? nullptr : r_.layer();
  if (!layer) {
    content(*this, alpha);
    return;
  }
  const SDL_Rect used{left, top, right - left, bottom - top};
  SDL_SetRenderTarget(sdl, layer);
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
  SDL_RenderFillRect(sdl, &used);
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  content(*this, 1);
  r_.compositeLayer(used, alpha);
  ++calls;
}

// --- Renderer ---

bool Renderer::supports(BlendMode mode) {
  int8_t& known = blendSupport_[static_cast<size_t>(mode)];
  if (known < 0) {
    SDL_Texture* probe = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    known = probe && SDL_SetTextureBlendMode(probe, sdlBlend(mode)) == 0 ? 1 : 0;
    if (probe) SDL_DestroyTexture(probe);
  }
  return known == 1;
}

bool Renderer::firstFallback(BlendMode mode) {
  if (supports(mode) || fallbackTold_[static_cast<size_t>(mode)]) return false;
  fallbackTold_[static_cast<size_t>(mode)] = true;
  return true;
}

SDL_Texture* Renderer::layer() {
  if (layer_ && layerW_ == viewport_.outW && layerH_ == viewport_.outH) return layer_;
  if (layer_) SDL_DestroyTexture(layer_);
  if (unpremultiplied_) SDL_DestroyTexture(unpremultiplied_);
  unpremultiplied_ = nullptr;
  layerW_ = viewport_.outW;
  layerH_ = viewport_.outH;
  layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, layerW_, layerH_);
  if (!layer_) return nullptr;
  // The layer holds colours already multiplied by their coverage; renderers that can blend so
  // take it as it is, the others (the software one) get its pixels divided back first.
  const SDL_BlendMode premultiplied =
      SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                 SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  layerPremultiplied_ = SDL_SetTextureBlendMode(layer_, premultiplied) == 0;
  if (!layerPremultiplied_) {
    unpremultiplied_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, layerW_, layerH_);
    if (!unpremultiplied_) {
      SDL_DestroyTexture(layer_);
      layer_ = nullptr;
      return nullptr;
    }
    SDL_SetTextureBlendMode(unpremultiplied_, SDL_BLENDMODE_BLEND);
  }
  return layer_;
}

void Renderer::compositeLayer(const SDL_Rect& used, float alpha) {
  const Uint8 a = static_cast<Uint8>(std::lround(std::clamp(alpha, 0.f, 1.f) * 255.f));
  if (layerPremultiplied_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetTextureColorMod(layer_, a, a, a);
    SDL_SetTextureAlphaMod(layer_, a);
    SDL_RenderCopy(renderer_, layer_, &used, &used);
    return;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(unpremultiplied_, &used, &pixels, &pitch) == 0) {
    SDL_RenderReadPixels(renderer_, &used, SDL_PIXELFORMAT_ARGB8888, pixels, pitch);
    for (int row = 0; row < used.h; ++row) {
      auto* px = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + static_cast<ptrdiff_t>(row) * pitch);
      for (int col = 0; col < used.w; ++col) {
        const Uint32 p = px[col];
        const Uint32 pa = p >> 24;
        if (pa == 0 || pa == 255) continue;
        auto un = [pa](Uint32 c) { return std::min<Uint32>(255, (c * 255 + pa / 2) / pa); };
        px[col] = (pa << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
      }
    }
    SDL_UnlockTexture(unpremultiplied_);
  }
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetTextureAlphaMod(unpremultiplied_, a);
  SDL_RenderCopy(renderer_, unpremultiplied_, &used, &used);
}

std::unique_ptr<Renderer> Renderer::headless(int w, int h) {
  PF_ASSERT(w > 0 && h > 0);
  std::unique_ptr<Renderer> r(new Renderer());
  r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!r->surface_) return nullptr;
  r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
  if (!r->renderer_) return nullptr;
  SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
  r->softwareGeometry_ = true;
  r->updateViewport();
  return r;
}

namespace {

// An OpenGL renderer needs an OpenGL window: made without the flag, the window is destroyed and
// made again when the renderer is created (more round trips to the display, its input context
// again).
bool firstRenderDriverUsesOpenGl() {
  const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  SDL_RendererInfo info{};
  const char* name = hint && *hint ? hint : SDL_GetRenderDriverInfo(0, &info) == 0 ? info.name : "";
  return std::string_view(name ? name : "").starts_with("opengl");
}

}  // namespace

std::unique_ptr<Renderer> Renderer::window(const std::string& title, int w, int h) {
  std::unique_ptr<Renderer> r(new Renderer());
  if (w <= 0 || h <= 0) {
    // Portrait, about 85 % of the display's usable height.
    SDL_Rect usable{0, 0, 1280, 800};
    SDL_GetDisplayUsableBounds(0, &usable);
    h = static_cast<int>(usable.h * 0.85);
    w = h * 750 / 1334;
  }
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (firstRenderDriverUsesOpenGl())
    r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  flags | SDL_WINDOW_OPENGL);
  // A display without OpenGL refuses such a window; the software renderer draws in any.
  if (!r->window_)
    r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!r->window_) return nullptr;
  r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!r->renderer_) return nullptr;
  SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  r->softwareGeometry_ = SDL_GetRendererInfo(r->renderer_, &info) != 0 || std::string_view(info.name) == "software";
  r->linear_ = true;
  r->coverInset_ = kWindowCoverInset;
  r->updateViewport();
  return r;
}

Renderer::~Renderer() {
  alive_.reset();
  textures_.clear();
  aliases_.clear();
  decoding_.clear();
  decoder_.reset();
  if (layer_) SDL_DestroyTexture(layer_);
  if (unpremultiplied_) SDL_DestroyTexture(unpremultiplied_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
}

void Renderer::updateViewport() {
  int w = 750, h = 1334;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  viewport_.outW = w;
  viewport_.outH = h;
  viewport_.scale = std::min(float(w) / 750.f, float(h) / 1334.f);
  viewport_.offsetX = (float(w) - 750.f * viewport_.scale) / 2;
  viewport_.offsetY = (float(h) - 1334.f * viewport_.scale) / 2;
}

Renderer::Cached* Renderer::find(const std::string& path) {
  if (auto it = textures_.find(path); it != textures_.end()) return &it->second;
  auto alias = aliases_.find(path);
  if (alias == aliases_.end()) return nullptr;
  if (auto it = textures_.find(alias->second); it != textures_.end()) return &it->second;
  aliases_.erase(alias);
  return nullptr;
}

Renderer::Cached* Renderer::aliasSameBytes(const std::string& path, const std::string& file, uintmax_t fileBytes) {
  if (fileBytes == 0) return nullptr;
  for (auto& [key, c] : textures_) {
    if (c.fileBytes != fileBytes || (c.file != file && !sameFileBytes(c.file, file))) continue;
    aliases_[path] = key;
    c.lastUse = ++useClock_;
    return &c;
  }
  return nullptr;
}

namespace {
// The file's length, 0 when it cannot be known (such a file shares no texture).
uintmax_t fileBytesOf(const std::filesystem::path& file) {
  std::error_code error;
  const uintmax_t n = std::filesystem::file_size(file, error);
  return error ? 0 : n;
}
}  // namespace

std::shared_ptr<Texture> Renderer::texture(const Resources& res, const std::string& path) {
  if (Cached* c = find(path)) {
    c->lastUse = ++useClock_;
    return c->texture;
  }
  auto file = res.resolve(path);
  if (!file) return nullptr;
  const std::string name = file->string();
  const uintmax_t fileBytes = fileBytesOf(*file);
  // The hero's left and right views, say, are one atlas under two paths: decoded once.
  if (Cached* same = aliasSameBytes(path, name, fileBytes)) return same->texture;
  Texture::PixelSource source = [name] { return decodeImageFile(name).surface; };
  std::shared_ptr<Texture> t;
  if (const auto size = background_ ? pngSize(name) : std::nullopt) {
    if (!decoder_) decoder_ = std::make_unique<ImageDecoder>(kDecoderThreads);
    t = std::make_shared<Texture>(renderer_, size->first, size->second,
                                  decoder_->submit(name, size_t{4} * size_t(size->first) * size_t(size->second)),
                                  alive_, std::move(source));
    decoding_.push_back(t);
  } else {
    const DecodedImage img = decodeImageFile(name);
    if (!img.surface) return nullptr;
    t = std::make_shared<Texture>(renderer_, img.surface, alive_, std::move(source));
    if (!t->sdl()) return nullptr;
  }
  textures_[path] = {t, ++useClock_, name, fileBytes};
  trimCache();
  return t;
}

uint64_t Renderer::deadlineIn(double ms) {
  return SDL_GetPerformanceCounter() + static_cast<Uint64>(ms * double(SDL_GetPerformanceFrequency()) / 1000.0);
}

void Renderer::finishDecoded(uint64_t deadline) {
  bool spent = SDL_GetPerformanceCounter() >= deadline;
  bool banded = false;
  std::erase_if(decoding_, [&](const std::weak_ptr<Texture>& weak) {
    auto t = weak.lock();
    if (!t || !t->loading()) return true;
    if (!t->decoded()) return false;
    if (spent && (banded || !t->uploading())) return false;
    const bool whole = t->loadSome(deadline);
    banded = true;
    spent = SDL_GetPerformanceCounter() >= deadline;
    return whole;
  });
}

void Renderer::setDecodingInBackground(bool on) { background_ = on; }

void Renderer::adoptDecoding(EarlyPictures early) {
  for (EarlyPictures::Picture& p : early.pictures) {
    if (!p.job || find(p.path)) continue;
    const uintmax_t fileBytes = fileBytesOf(p.file);
    if (aliasSameBytes(p.path, p.file, fileBytes)) continue;
    Texture::PixelSource source = [name = p.file] { return decodeImageFile(name).surface; };
    auto t = std::make_shared<Texture>(renderer_, p.w, p.h, std::move(p.job), alive_, std::move(source));
    decoding_.push_back(t);
    textures_[p.path] = {std::move(t), ++useClock_, p.file, fileBytes};
  }
  // Jobs already handed out outlive their decoder: one no worker began is decoded when taken.
  if (!decoder_) decoder_ = std::move(early.decoder);
}

void Renderer::setTextureBudget(size_t bytes) {
  textureBudget_ = bytes;
  trimCache();
}

size_t Renderer::cachedTextureBytes() const {
  size_t sum = 0;
  for (const auto& [path, c] : textures_) sum += c.texture->bytes();
  return sum;
}

Renderer::TextureUse Renderer::textureUse() const {
  TextureUse use;
  for (const auto& [path, c] : textures_) (c.texture.use_count() == 1 ? use.idle : use.inUse) += c.texture->bytes();
  use.inFlight = decodingBytes();
  return use;
}

// The least recently used idle textures go until all the pictures fit the budget (or the idle
// ones are down to their floor); what the pictures in use leave bounds the pixels in flight.
void Renderer::trimCache() {
  // A texture someone still draws stays: dropping it would free nothing and load it twice.
  std::vector<std::pair<uint64_t, std::string>> idle;
  size_t idleBytes = 0, inUse = 0;
  for (const auto& [path, c] : textures_) {
    const size_t bytes = c.texture->bytes();
    if (c.texture.use_count() > 1) {
      inUse += bytes;
      continue;
    }
    idle.emplace_back(c.lastUse, path);
    idleBytes += bytes;
  }
  const size_t leftByUse = textureBudget_ - std::min(textureBudget_, inUse);
  if (decoder_) decoder_->setHeldBytes(std::min(ImageDecoder::kDefaultHeldBytes, leftByUse));
  const size_t room =
      std::max(std::min(kLeastIdle, textureBudget_ / 16), leftByUse - std::min(leftByUse, decodingBytes()));
  if (idleBytes <= room) return;
  std::sort(idle.begin(), idle.end());
  for (const auto& [use, path] : idle) {
    if (idleBytes <= room) break;
    auto it = textures_.find(path);
    idleBytes -= it->second.texture->bytes();
    textures_.erase(it);
  }
  std::erase_if(aliases_, [this](const auto& alias) { return !textures_.count(alias.second); });
}

void Renderer::beginFrame(Color bg, bool covered) {
  // What the step let go of leaves before the frame makes the textures of the pictures it
  // draws, not a step later beside them.
  trimCache();
  // The cover counts the pixels a copy fills as the software renderer rounds them; a window's
  // renderer may round otherwise, and its back buffer holds anything: it is always cleared.
  if (covered && surface_) return;
  const SDL_Color c = toSdl(bg);
  const bool letterboxed = viewport_.offsetX >= 0.5f || viewport_.offsetY >= 0.5f;
  if (!letterboxed) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
    return;
  }
  // Letterbox bars are black; the content area takes the background colour.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  const SDL_FRect content{viewport_.offsetX, viewport_.offsetY, 750.f * viewport_.scale, 1334.f * viewport_.scale};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRectF(renderer_, &content);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Renderer::endFrame(const RenderContext& rc) {
  lastCalls_ = rc.calls;
  if (window_) SDL_RenderPresent(renderer_);
}

bool Renderer::savePng(const std::filesystem::path& png) {
  if (surface_) return IMG_SavePNG(surface_, png.string().c_str()) == 0;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, viewport_.outW, viewport_.outH, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
  const bool ok = IMG_SavePNG(s, png.string().c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace pf
