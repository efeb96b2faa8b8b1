/*
 * Turns atlas text into pages and regions in one pass over its lines. run() is a three-state
 * machine: a blank line ends a page, a line without a colon names a page or a region, and the
 * remaining lines are keys of whichever was named last. Region keys gather in region_ and are
 * checked by finishRegion() once the region ends. Helpers return false with error_ set, and fail()
 * adds the file name and line number; the first error ends the parse.
 */
#include "platform/skeleton/Atlas.h"

#include <array>
#include <charconv>
#include <optional>

namespace pf::skeleton {

namespace {

// Larger than any texture a GPU takes; keeps every sum below in int range.
constexpr int kMaxPixels = 1 << 16;

// Besides indentation this removes the carriage return of CRLF line ends, and a line of nothing
// but spaces becomes empty and counts as blank.
std::string_view trim(std::string_view s) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; };
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

/// Up to four comma-separated values of a `key: value` line.
struct Values {
  std::array<std::string_view, 4> v;
  int count = 0;
};

// Gives at least one value, so v[0] can be read even for an empty text; whatever follows a fourth
// comma is dropped.
Values splitValues(std::string_view s) {
  Values out;
  while (out.count < 4) {
    const size_t comma = s.find(',');
    out.v[static_cast<size_t>(out.count++)] = trim(s.substr(0, comma));
    if (comma == std::string_view::npos) break;
    s.remove_prefix(comma + 1);
  }
  return out;
}

// The whole text has to be a number: 12px, an empty text and a value beyond int all give nullopt.
std::optional<int> toInt(std::string_view s) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

class Parser {
 public:
  Parser(std::string_view text, std::string_view fileName) : text_(text) { atlas_.fileName = fileName; }

  Result<Atlas> run() {
    enum class State { ExpectPage, PageKeys, RegionKeys } state = State::ExpectPage;
    size_t pos = 0;
    // The <= lets text without a final newline work the same way: nl becomes size() and pos steps
    // past it, which ends the loop.
    while (pos <= text_.size()) {
      size_t nl = text_.find('\n', pos);
      if (nl == std::string_view::npos) nl = text_.size();
      const std::string_view line = trim(text_.substr(pos, nl - pos));
      pos = nl + 1;
      ++lineNo_;
      if (line.empty()) {
        // The region ends here, so an error found in it carries this line's number, not that of
        // its name.
        if (state == State::RegionKeys && !finishRegion()) return fail();
        state = State::ExpectPage;
        continue;
      }
      const size_t colon = line.find(':');
      if (state == State::ExpectPage) {
        if (colon != std::string_view::npos)
          return fail("expected the image file name of a page, found \"" + std::string(line) + "\"");
        atlas_.pages.push_back({});
        atlas_.pages.back().file = std::string(line);
        state = State::PageKeys;
        continue;
      }
      // The same line closes the open region and names the next.
      if (colon == std::string_view::npos) {
        if (state == State::RegionKeys && !finishRegion()) return fail();
        startRegion(line);
        state = State::RegionKeys;
        continue;
      }
      const std::string_view key = trim(line.substr(0, colon));
      const Values values = splitValues(trim(line.substr(colon + 1)));
      const bool good = state == State::PageKeys ? pageKey(key, values) : regionKey(key, values);
      if (!good) return fail();
    }
    // Needed when the last region's final line has no newline after it, as no blank line has
    // closed it then.
    if (state == State::RegionKeys && !finishRegion()) return fail();
    if (atlas_.pages.empty()) {
      error_ = "no pages";
      return Result<Atlas>::failure(atlas_.fileName + ": " + error_);
    }
    // Moves atlas_ out, so a Parser serves for a single run.
    return Result<Atlas>::success(std::move(atlas_));
  }

 private:
  Result<Atlas> fail(std::string message = {}) {
    if (!message.empty()) error_ = std::move(message);
    return Result<Atlas>::failure(atlas_.fileName + ":" + std::to_string(lineNo_) + ": " + error_);
  }

  bool ints(const Values& v, int n, int* out, std::string_view key, int minValue = 0) {
    if (v.count < n) {
      error_ = std::string(key) + " needs " + std::to_string(n) + " values";
      return false;
    }
    for (int i = 0; i < n; ++i) {
      const auto x = toInt(v.v[static_cast<size_t>(i)]);
      if (!x || *x < minValue || *x >= kMaxPixels) {
        error_ = std::string(key) + ": bad value \"" + std::string(v.v[static_cast<size_t>(i)]) + "\"";
        return false;
      }
      // out may be part filled when a later value fails; callers then give up the parse and do not
      // use it.
      out[i] = *x;
    }
    return true;
  }

  bool pageKey(std::string_view key, const Values& v) {
    AtlasPage& page = atlas_.pages.back();
    if (key == "size") {
      int wh[2];
      // At least 1, since a width of 0 means the file gave no size and turns off the page check in
      // finishRegion().
      if (!ints(v, 2, wh, key, 1)) return false;
      page.width = wh[0];
      page.height = wh[1];
    } else if (key == "pma") {
      page.pma = v.v[0] == "true";
    }
    // format, filter, repeat and scale are hints for other renderers.
    return true;
  }

  void startRegion(std::string_view name) {
    region_ = AtlasRegion{};
    region_.name = std::string(name);
    region_.page = static_cast<int>(atlas_.pages.size()) - 1;
    hasOrig_ = hasOffset_ = false;
  }

  bool regionKey(std::string_view key, const Values& v) {
    int n[4];
    if (key == "rotate") {
      const std::string_view r = v.v[0];
      if (r == "true" || r == "90") {
        region_.rotate = true;
      } else if (r == "false" || r == "0") {
        region_.rotate = false;
      } else {
        error_ =
            "region \"" + region_.name + "\": rotate " + std::string(r) + " is not supported (only 0 or 90 degrees)";
        return false;
      }
    } else if (key == "xy") {
      if (!ints(v, 2, n, key)) return false;
      region_.x = n[0];
      region_.y = n[1];
    } else if (key == "size") {
      if (!ints(v, 2, n, key)) return false;
      region_.width = n[0];
      region_.height = n[1];
    } else if (key == "bounds") {
      if (!ints(v, 4, n, key)) return false;
      region_.x = n[0];
      region_.y = n[1];
      region_.width = n[2];
      region_.height = n[3];
    } else if (key == "orig") {
      if (!ints(v, 2, n, key)) return false;
      region_.originalWidth = n[0];
      region_.originalHeight = n[1];
      hasOrig_ = true;
    } else if (key == "offset") {
      if (!ints(v, 2, n, key)) return false;
      region_.offsetX = n[0];
      region_.offsetY = n[1];
      hasOffset_ = true;
    } else if (key == "offsets") {
      if (!ints(v, 4, n, key)) return false;
      region_.offsetX = n[0];
      region_.offsetY = n[1];
      region_.originalWidth = n[2];
      region_.originalHeight = n[3];
      hasOrig_ = hasOffset_ = true;
    } else if (key == "index") {
      if (!ints(v, 1, n, key, -1)) return false;
      region_.index = n[0];
    }
    // split and pad are nine-patch data; other keys belong to newer packers.
    return true;
  }

  // Runs at the region's end because keys may come in any order: rotate can follow xy and size yet
  // decides how much of the page is covered.
  bool finishRegion() {
    AtlasRegion& r = region_;
    if (!hasOrig_) {
      r.originalWidth = r.width;
      r.originalHeight = r.height;
    }
    if (!hasOffset_) r.offsetX = r.offsetY = 0;
    const AtlasPage& page = atlas_.pages[static_cast<size_t>(r.page)];
    // pageWidth() swaps the sides of a rotated region: 100 x 40 at x = 980 on a 1024 wide page
    // reaches 1020 and fits.
    if (page.width > 0 && (r.x + r.pageWidth() > page.width || r.y + r.pageHeight() > page.height)) {
      error_ = "region \"" + r.name + "\" lies outside its page \"" + page.file + "\"";
      return false;
    }
    // Compares unrotated sizes: a width of 50 at offset 10 needs an original width of 60 or more.
    if (r.offsetX + r.width > r.originalWidth || r.offsetY + r.height > r.originalHeight) {
      error_ = "region \"" + r.name + "\": packed size and offsets exceed the original size";
      return false;
    }
    atlas_.regions.push_back(std::move(region_));
    region_ = AtlasRegion{};
    return true;
  }

  std::string_view text_;
  Atlas atlas_;
  AtlasRegion region_;
  bool hasOrig_ = false, hasOffset_ = false;
  int lineNo_ = 0;
  std::string error_;
};

}  // namespace

const AtlasRegion* Atlas::findRegion(std::string_view name, int index) const {
  // The first match in file order wins; a negative index accepts whichever frame comes first.
  for (const auto& r : regions)
    if (r.name == name && (index < 0 || r.index == index)) return &r;
  return nullptr;
}

Result<Atlas> parseAtlas(std::string_view text, std::string_view fileName) { return Parser(text, fileName).run(); }

}  // namespace pf::skeleton
