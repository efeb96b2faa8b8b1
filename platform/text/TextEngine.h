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
  /// kRasterIdleFrames drawn frames are released (a text shown again is rastered anew).
  void endFrame();
  static constexpr int kRasterIdleFrames = 120;
  /// Rasters held now, and the bytes they hold (for the checks that memory stays flat).
  size_t rasterCount() const { return rasters_.size(); }
  size_t rasterBytes() const;

 private:
  _TTF_Font* font(const std::string& path, int px);
  /// Sum of cached glyph advances: fast and close to measure() (no kerning), for line breaking.
  float quickWidth(_TTF_Font* f, const std::string& s, size_t from, size_t to);
  std::unordered_map<uint64_t, float> advances_;
  const Resources& res_;
  LogSink log_;
  struct Breaker;  // ICU's line break iterator, made once: it is costly to build
  std::unique_ptr<Breaker> breaker_;
  /// Each font file, mapped into memory once: every size opens on these bytes, so laying text
  /// out never seeks and reads the file, and only the parts of it that are used are loaded.
  struct FontFile;
  std::unordered_map<std::string, std::unique_ptr<FontFile>> fontFiles_;
  std::unordered_map<std::string, _TTF_Font*> fonts_;
  struct Raster {
    std::shared_ptr<Texture> texture;
    int64_t lastFrame = 0;
  };
  std::unordered_map<std::string, Raster> rasters_;
  int64_t frame_ = 0;
};

}  // namespace pf
