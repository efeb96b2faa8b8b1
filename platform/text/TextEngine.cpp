#include "platform/text/TextEngine.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/resource/Resources.h"

namespace pf {

namespace {

constexpr size_t kMaxRasters = 600;

std::string rtrim(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}

// Code-point boundaries of a UTF-8 string (byte offsets, including 0 and size).
std::vector<size_t> codePointStarts(const std::string& s) {
  std::vector<size_t> out;
  for (size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) out.push_back(i);
  out.push_back(s.size());
  return out;
}

// A reading in full-width parentheses after a word (能舞台（のうぶたい）) reads as one piece: the
// byte ranges strictly inside such groups of at most kMaxReading kana, where no line may break.
constexpr size_t kMaxReading = 16;
std::vector<std::pair<size_t, size_t>> readingGroups(const std::string& s) {
  static constexpr std::string_view kOpen = "\xEF\xBC\x88", kClose = "\xEF\xBC\x89";  // （ ）
  std::vector<std::pair<size_t, size_t>> out;
  for (size_t open = s.find(kOpen); open != std::string::npos; open = s.find(kOpen, open + 1)) {
    const size_t inner = open + kOpen.size();
    size_t i = inner, kana = 0;
    bool ok = true;
    while (i < s.size() && s.compare(i, kClose.size(), kClose) != 0) {
      // Hiragana, katakana and the prolonged sound mark are the three-byte sequences
      // E3 81 81..E3 83 BF (U+3041..U+30FF).
      const auto b0 = static_cast<unsigned char>(s[i]);
      const auto b1 = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0;
      if (b0 != 0xE3 || b1 < 0x81 || b1 > 0x83 || i + 3 > s.size() || ++kana > kMaxReading) {
        ok = false;
        break;
      }
      i += 3;
    }
    if (ok && kana > 0 && i < s.size()) out.emplace_back(open, i + kClose.size());
  }
  return out;
}

}  // namespace

namespace {

// The font file, read a block at a time as its faces ask for bytes, each block kept once read:
// after the first texts only copies from memory, and only the blocks read are held (a few MB
// of the 16 MB font). A mapping of the file would count as resident whatever the system holds
// around each page read: for a file just written, large blocks mapped whole, most of the file.
class BlockFile {
 public:
  static constexpr size_t kBlock = size_t{64} << 10;

  /// Takes `fd`, open on a file of `size` bytes.
  BlockFile(int fd, size_t size) : fd_(fd), size_(size), blocks_((size + kBlock - 1) / kBlock) {}
  ~BlockFile() { ::close(fd_); }
  BlockFile(const BlockFile&) = delete;
  BlockFile& operator=(const BlockFile&) = delete;

  size_t size() const { return size_; }

  /// Copies up to `n` bytes from `offset` into `out`; the count copied (short at the file's end
  /// or where it cannot be read).
  size_t read(size_t offset, void* out, size_t n) {
    auto* to = static_cast<uint8_t*>(out);
    size_t done = 0;
    while (done < n && offset < size_) {
      const size_t index = offset / kBlock, within = offset % kBlock;
      const uint8_t* block = load(index);
      if (!block) break;
      const size_t blockBytes = std::min(kBlock, size_ - index * kBlock);
      const size_t take = std::min(n - done, blockBytes - within);
      std::memcpy(to + done, block + within, take);
      done += take;
      offset += take;
    }
    return done;
  }

 private:
  const uint8_t* load(size_t index) {
    auto& block = blocks_[index];
    if (block) return block.get();
    const size_t bytes = std::min(kBlock, size_ - index * kBlock);
    auto fresh = std::make_unique<uint8_t[]>(bytes);
    size_t got = 0;
    while (got < bytes) {
      const ssize_t r = ::pread(fd_, fresh.get() + got, bytes - got, static_cast<off_t>(index * kBlock + got));
      if (r <= 0) return nullptr;
      got += static_cast<size_t>(r);
    }
    block = std::move(fresh);
    return block.get();
  }

  int fd_;
  size_t size_;
  std::vector<std::unique_ptr<uint8_t[]>> blocks_;
};

// A read-only SDL stream over a BlockFile, with a position of its own: each opened font has one,
// and frees it as it closes.
struct FontStream {
  BlockFile* file;
  Sint64 at = 0;
};

FontStream& streamOf(SDL_RWops* rw) { return *static_cast<FontStream*>(rw->hidden.unknown.data1); }

Sint64 SDLCALL streamSize(SDL_RWops* rw) { return static_cast<Sint64>(streamOf(rw).file->size()); }

Sint64 SDLCALL streamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  FontStream& s = streamOf(rw);
  const auto size = static_cast<Sint64>(s.file->size());
  const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? s.at : size;
  if (offset > size - base || base + offset < 0) return SDL_SetError("seek outside the font file");
  s.at = base + offset;
  return s.at;
}

size_t SDLCALL streamRead(SDL_RWops* rw, void* out, size_t size, size_t count) {
  FontStream& s = streamOf(rw);
  if (size == 0 || count == 0) return 0;
  const size_t wanted = count > std::numeric_limits<size_t>::max() / size ? 0 : size * count;
  const size_t got = s.file->read(static_cast<size_t>(s.at), out, wanted);
  s.at += static_cast<Sint64>(got);
  return got / size;
}

size_t SDLCALL streamWrite(SDL_RWops*, const void*, size_t, size_t) {
  SDL_SetError("the font file is read only");
  return 0;
}

int SDLCALL streamClose(SDL_RWops* rw) {
  delete &streamOf(rw);
  SDL_FreeRW(rw);
  return 0;
}

// A new stream over `file` from its start (null when SDL cannot make one).
SDL_RWops* openStream(BlockFile& file) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = streamSize;
  rw->seek = streamSeek;
  rw->read = streamRead;
  rw->write = streamWrite;
  rw->close = streamClose;
  rw->hidden.unknown.data1 = new FontStream{&file};
  return rw;
}

}  // namespace

struct TextEngine::FontFile {
  explicit FontFile(const std::string& file) {
    if (file.empty()) return;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size <= std::numeric_limits<int>::max())
      bytes = std::make_unique<BlockFile>(fd, static_cast<size_t>(st.st_size));
    else
      ::close(fd);
  }
  ~FontFile() {
    if (ttf) TTF_CloseFont(ttf);  // before the bytes it reads go
  }
  FontFile(const FontFile&) = delete;
  FontFile& operator=(const FontFile&) = delete;
  std::unique_ptr<BlockFile> bytes;  ///< null when the file could not be opened
  uint32_t id = 0;                   ///< this engine's number for the file, in the glyph advances' keys
  std::string path;                  ///< as the texts name it, for the log
  _TTF_Font* ttf = nullptr;          ///< null while closed
  int px = 0;                        ///< the size the font is set to
  int64_t lastFrame = 0;
  bool unreadable = false;  ///< the file could not be opened: told once, not tried again
};

struct TextEngine::Breaker {
  std::unique_ptr<icu::BreakIterator> it;
};

TextEngine::TextEngine(const Resources& res, LogSink log)
    : res_(res), log_(std::move(log)), breaker_(std::make_unique<Breaker>()) {
  UErrorCode status = U_ZERO_ERROR;
  breaker_->it.reset(icu::BreakIterator::createLineInstance(icu::Locale::createFromName("ja@lb=strict"), status));
  if (U_FAILURE(status)) breaker_->it.reset();
}

size_t TextEngine::rasterBytes() const {
  size_t bytes = 0;
  for (const auto& [key, raster] : rasters_) bytes += raster.texture->bytes();
  return bytes;
}

TextEngine::~TextEngine() { rasters_.clear(); }

size_t TextEngine::openFaces() const {
  return static_cast<size_t>(
      std::count_if(fontFiles_.begin(), fontFiles_.end(), [](const auto& e) { return e.second->ttf; }));
}

TextEngine::Face& TextEngine::face(const std::string& path, int px) {
  px = std::clamp(px, 1, 512);
  const std::string key = path + "#" + std::to_string(px);
  auto it = faces_.find(key);
  if (it == faces_.end()) {
    auto file = fontFiles_.find(path);
    if (file == fontFiles_.end()) {
      const auto where = res_.resolve(path);
      file = fontFiles_.emplace(path, std::make_unique<FontFile>(where ? where->string() : std::string())).first;
      file->second->id = static_cast<uint32_t>(fontFiles_.size());
      file->second->path = path;
    }
    Face f;
    f.file = file->second.get();
    f.px = px;
    // Code points take 21 bits and sizes 10, so neither reaches the file's bits.
    f.advanceKey = (uint64_t{f.file->id} << 32) | (static_cast<uint64_t>(px) << 21);
    it = faces_.emplace(key, f).first;
  }
  touch(it->second);
  return it->second;
}

void TextEngine::touch(const Face& f) { f.file->lastFrame = frame_; }

TTF_Font* TextEngine::sized(Face& f) {
  FontFile& file = *f.file;
  file.lastFrame = frame_;
  if (file.unreadable) return nullptr;
  if (!file.ttf && file.bytes) {
    if (SDL_RWops* stream = openStream(*file.bytes)) file.ttf = TTF_OpenFontRW(stream, 1, f.px);
    file.px = f.px;
  }
  // A change of size keeps the font's tables and drops its cached glyphs, which belong to the
  // size; the font is then as one opened at the new size.
  if (file.ttf && file.px != f.px) {
    if (TTF_SetFontSize(file.ttf, f.px) == 0) {
      file.px = f.px;
    } else {
      TTF_CloseFont(file.ttf);
      file.ttf = nullptr;
    }
  }
  if (!file.ttf) {
    file.unreadable = true;
    if (log_) log_("font not found or unreadable: " + file.path);
  }
  return file.ttf;
}

float TextEngine::quickWidth(Face& f, const std::string& s, size_t from, size_t to) {
  float w = 0;
  size_t i = from;
  while (i < to) {
    // Decode one code point (invalid bytes count as one replacement character).
    const unsigned char c = static_cast<unsigned char>(s[i]);
    uint32_t cp = c;
    size_t n = 1;
    if (c >= 0xF0) {
      cp = c & 0x07;
      n = 4;
    } else if (c >= 0xE0) {
      cp = c & 0x0F;
      n = 3;
    } else if (c >= 0xC0) {
      cp = c & 0x1F;
      n = 2;
    }
    for (size_t k = 1; k < n && i + k < to; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += n;
    const uint64_t key = f.advanceKey | (cp & 0x1FFFFF);
    auto it = advances_.find(key);
    if (it == advances_.end()) {
      int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
      TTF_Font* ttf = sized(f);
      if (!ttf || TTF_GlyphMetrics32(ttf, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) adv = 0;
      it = advances_.emplace(key, static_cast<float>(adv)).first;
    }
    w += it->second;
  }
  return w;
}

float TextEngine::measure(const std::string& fontPath, const std::string& line, float size) {
  TTF_Font* f = sized(face(fontPath, static_cast<int>(std::lround(size))));
  if (!f || line.empty()) return 0;
  int w = 0, h = 0;
  TTF_SizeUTF8(f, line.c_str(), &w, &h);
  return static_cast<float>(w);
}

TextLayout TextEngine::layout(const std::string& fontPath, const std::string& text, float size, float wrap) {
  TextLayout out;
  Face& fc = face(fontPath, static_cast<int>(std::lround(size)));
  TTF_Font* f = sized(fc);
  out.lineHeight = f ? static_cast<float>(TTF_FontLineSkip(f)) : size * 1.4f;

  // Paragraphs by hard newlines.
  std::vector<std::string> paras;
  size_t start = 0;
  while (true) {
    const size_t nl = text.find('\n', start);
    paras.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }

  icu::BreakIterator* it = breaker_->it.get();

  for (const std::string& para : paras) {
    if (wrap <= 0 || !it || !f || measure(fontPath, para, size) <= wrap) {
      out.lines.push_back(para);
      continue;
    }
    // Break opportunities as byte offsets of the UTF-8 paragraph.
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(para);
    it->setText(u);
    std::vector<size_t> breaks;  // byte offsets
    {
      // Map UTF-16 offsets to UTF-8 byte offsets by walking both.
      std::vector<size_t> u16ToByte(static_cast<size_t>(u.length()) + 1, para.size());
      size_t byte = 0;
      int32_t i16 = 0;
      while (i16 < u.length()) {
        u16ToByte[static_cast<size_t>(i16)] = byte;
        const UChar32 cp = u.char32At(i16);
        const int32_t n16 = U16_LENGTH(cp);
        for (int32_t k = 1; k < n16 && i16 + k <= u.length(); ++k)
          u16ToByte[static_cast<size_t>(i16) + static_cast<size_t>(k)] = byte;
        byte += cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
        i16 += n16;
      }
      u16ToByte[static_cast<size_t>(u.length())] = para.size();
      for (int32_t b = it->first(); b != icu::BreakIterator::DONE; b = it->next())
        if (b > 0) breaks.push_back(std::min(u16ToByte[static_cast<size_t>(b)], para.size()));
    }
    for (const auto& [open, close] : readingGroups(para))
      std::erase_if(breaks, [open = open, close = close](size_t b) { return b > open && b < close; });
    // Glyph advances decide clear cases quickly; the exact measure settles the close ones.
    auto fits = [&](size_t from, size_t to) {
      const float q = quickWidth(fc, para, from, to);
      if (q <= wrap * 0.9f) return true;
      if (q > wrap * 1.2f) return false;
      return measure(fontPath, para.substr(from, to - from), size) <= wrap;
    };
    size_t lineStart = 0, lastFit = 0, bi = 0;
    while (bi < breaks.size()) {
      const size_t b = breaks[bi];
      size_t end = b;
      while (end > lineStart && (para[end - 1] == ' ' || para[end - 1] == '\t')) --end;
      if (fits(lineStart, end)) {
        lastFit = b;
        ++bi;
        continue;
      }
      if (lastFit > lineStart) {
        // Close the line at the last break that fitted and look at this break again.
        out.lines.push_back(rtrim(para.substr(lineStart, lastFit - lineStart)));
        lineStart = lastFit;
        continue;
      }
      // One unbreakable piece wider than the box: split it by characters; the rest fits.
      const std::string piece = para.substr(lineStart, b - lineStart);
      const auto cps = codePointStarts(piece);
      size_t from = 0;
      for (size_t k = 1; k < cps.size(); ++k) {
        if (cps[k - 1] > from && !fits(lineStart + from, lineStart + cps[k])) {
          out.lines.push_back(piece.substr(from, cps[k - 1] - from));
          from = cps[k - 1];
        }
      }
      lineStart += from;
      lastFit = b;
      ++bi;
    }
    if (lineStart < para.size()) out.lines.push_back(rtrim(para.substr(lineStart)));
  }
  for (const auto& l : out.lines) out.width = std::max(out.width, measure(fontPath, l, size));
  out.height = out.lineHeight * static_cast<float>(std::max<size_t>(1, out.lines.size()));
  return out;
}

void TextEngine::endFrame() {
  ++frame_;
  std::erase_if(rasters_, [this](const auto& entry) { return frame_ - entry.second.lastFrame > kRasterIdleFrames; });
  for (auto& [path, file] : fontFiles_)
    if (file->ttf && frame_ - file->lastFrame > kRasterIdleFrames) {
      TTF_CloseFont(file->ttf);
      file->ttf = nullptr;
    }
}

float TextEngine::quantiseScale(float s) {
  if (!(s > 0)) return 1;
  return std::clamp(std::ceil(s * 4.f) / 4.f, 0.25f, 4.f);
}

std::shared_ptr<Texture> TextEngine::raster(Renderer& r, const std::string& fontPath, const TextLayout& l, float size,
                                            float boxWidth, TextAlign align, float pixelScale) {
  const float k = quantiseScale(pixelScale);
  const int px = static_cast<int>(std::lround(size * k));
  std::string key = fontPath + "|" + std::to_string(px) + "|" + std::to_string(std::lround(boxWidth)) + "|" +
                    std::to_string(static_cast<int>(align)) + "|";
  for (const auto& line : l.lines) key += line + "\n";
  if (auto it = rasters_.find(key); it != rasters_.end()) {
    it->second.lastFrame = frame_;
    touch(*it->second.face);
    return it->second.texture;
  }

  Face& fc = face(fontPath, px);
  TTF_Font* f = sized(fc);
  if (!f) return nullptr;
  const int w = std::max(1, static_cast<int>(std::ceil(std::max(boxWidth, l.width) * k)));
  const int h = std::max(1, static_cast<int>(std::ceil(l.height * k)));
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!canvas) return nullptr;
  SDL_FillRect(canvas, nullptr, 0);
  SDL_SetSurfaceBlendMode(canvas, SDL_BLENDMODE_NONE);
  const SDL_Color white{255, 255, 255, 255};
  for (size_t i = 0; i < l.lines.size(); ++i) {
    if (l.lines[i].empty()) continue;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, l.lines[i].c_str(), white);
    if (!s) continue;
    int x = 0;
    if (align == TextAlign::Center) x = (w - s->w) / 2;
    if (align == TextAlign::Right) x = w - s->w;
    SDL_Rect dst{x, static_cast<int>(std::lround(static_cast<float>(i) * l.lineHeight * k)), s->w, s->h};
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(s, nullptr, canvas, &dst);
    SDL_FreeSurface(s);
  }
  auto tex = std::make_shared<Texture>(r.sdl(), canvas, r.aliveToken());
  if (!tex->sdl()) return nullptr;
  if (rasters_.size() >= kMaxRasters) {
    // Many texts in a short time: the older half goes; those in view are rastered again.
    std::vector<std::pair<int64_t, std::string>> ages;
    ages.reserve(rasters_.size());
    for (const auto& [rasterKey, entry] : rasters_) ages.emplace_back(entry.lastFrame, rasterKey);
    const auto half = ages.begin() + static_cast<long>(ages.size() / 2);
    std::nth_element(ages.begin(), half, ages.end());
    for (auto it = ages.begin(); it != half; ++it) rasters_.erase(it->second);
  }
  rasters_[key] = {tex, &fc, frame_};
  return tex;
}

}  // namespace pf
