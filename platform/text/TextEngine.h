#pragma once
// Text with SDL_ttf from the game's font: measuring, line breaking and rasterising.
//
// Lines break where ICU's line break iterator allows (locale "ja@lb=strict"), so Japanese
// lines never start with closing punctuation or small kana and English breaks between
// words; a word wider than the wrap width is split by characters. Hard newlines break.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/Log.h"
#include "platform/text/TextAlign.h"

struct _TTF_Font;

namespace pf {

class Resources;
class Texture;

struct TextLayout {
  std::vector<std::string> lines;
  float width = 0;   ///< Widest line.
  float height = 0;  ///< Lines × line height.
  float lineHeight = 0;
};

class TextEngine {
 public:
  /// `log` gets a line for each font that cannot be opened.
  TextEngine(const Resources& res, LogSink log);
  ~TextEngine();

  /// Lays `text` out at `size` with wrap width `wrap` (0: no wrapping).
  TextLayout layout(const std::string& fontPath, const std::string& text, float size, float wrap);
  /// The rasterised text (white, tinted when drawn), cached by its parameters. `pixelScale` is
  /// output pixels per layout unit: the text is drawn at size × pixelScale so that it stays
  /// sharp when scaled up (high-DPI windows) and cheap when scaled down (labels at 0.5).
  std::shared_ptr<Texture> raster(class Renderer& r, const std::string& fontPath, const TextLayout& l, float size,
                                  float boxWidth, TextAlign align, float pixelScale = 1);
  /// The pixel scale rasters are made at for a drawn scale: quarter steps, so a text being
  /// tweened in scale is not rastered anew every frame.
  static float quantiseScale(float s);
  /// Width of one line at `size`.
  float measure(const std::string& fontPath, const std::string& line, float size);
  /// Ends a drawn frame: rasters of texts that no frame has asked for in the last
  /// kRasterIdleFrames drawn frames are released (a text shown again is rastered anew), and so
  /// are the font faces of files no text was laid out, measured or drawn with in that time (a
  /// face holds some megabytes; it opens again from the mapped file when a text needs it).
  void endFrame();
  static constexpr int kRasterIdleFrames = 120;
  /// Rasters held now, and the bytes they hold (for the checks that memory stays flat).
  size_t rasterCount() const { return rasters_.size(); }
  size_t rasterBytes() const;
  /// Font faces open now: one per font file in use, whatever the sizes of its texts.
  size_t openFaces() const;

 private:
  struct FontFile;
  /// One size of one font file: the key of what is learnt of that size (its glyph advances).
  /// Entries are never erased, so a raster may point at its face.
  struct Face {
    FontFile* file = nullptr;
    uint64_t advanceKey = 0;  ///< the font file and the size, in the bits above a code point's
    int px = 0;
  };
  /// The face of `path` at `px` pixels, marked as used in this frame.
  Face& face(const std::string& path, int px);
  /// The one SDL_ttf font of the face's file, opened if it is closed and set to the face's size
  /// if another size was used last; null if the file cannot be read (told once). Every call
  /// into SDL_ttf takes its font from here right before, since the font's size is shared.
  _TTF_Font* sized(Face& f);
  /// Marks the face's file as used in this frame, so that its font stays open.
  void touch(const Face& f);
  /// Sum of cached glyph advances: fast and close to measure() (no kerning), for line breaking.
  /// The advances are kept per font file and size, so they survive the font's closing.
  float quickWidth(Face& f, const std::string& s, size_t from, size_t to);
  std::unordered_map<uint64_t, float> advances_;
  const Resources& res_;
  LogSink log_;
  struct Breaker;  // ICU's line break iterator, made once: it is costly to build
  std::unique_ptr<Breaker> breaker_;
  /// Each font file, mapped into memory once, with the one SDL_ttf font that every size of it
  /// shares (a font holds some megabytes of tables FreeType and HarfBuzz copy from the file;
  /// changing its size keeps them). Laying text out never seeks and reads the file, and only
  /// the parts of it that are used are loaded.
  std::unordered_map<std::string, std::unique_ptr<FontFile>> fontFiles_;
  /// By "path#px".
  std::unordered_map<std::string, Face> faces_;
  struct Raster {
    std::shared_ptr<Texture> texture;
    Face* face = nullptr;  ///< drawing the raster counts as using its face
    int64_t lastFrame = 0;
  };
  std::unordered_map<std::string, Raster> rasters_;
  int64_t frame_ = 0;
};

}  // namespace pf
