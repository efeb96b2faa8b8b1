/*
 * Turns UTF-8 into code points and back, and counts, checks and cuts strings by character. Reading
 * goes through one decoder, which a shared loop calls from the front of the string, so an
 * ill-formed part has the same extent and counts as one character everywhere. Strings are scanned
 * afresh on each call, with no state kept between calls.
 */
#include "platform/utf8/Utf8.h"

namespace pf::utf8 {
namespace {

struct Decoded {
  char32_t cp;  ///< U+FFFD for an ill-formed part.
  size_t size;  ///< Bytes taken (at least 1).
  bool ok;
};

bool inRange(unsigned char c, unsigned char lo, unsigned char hi) { return c >= lo && c <= hi; }

/// The character at `pos` by the well-formed byte sequences of the Unicode standard
/// (Table 3-7); on a fault, the maximal subpart that could have begun a character.
Decoded next(std::string_view s, size_t pos) {
  // Needs pos < s.size(); the loop in forEach ensures it.
  const auto b0 = static_cast<unsigned char>(s[pos]);
  if (b0 < 0x80) return {b0, 1, true};
  int extra;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  char32_t cp;
  if (inRange(b0, 0xC2, 0xDF)) {
    extra = 1, cp = b0 & 0x1F;
  } else if (inRange(b0, 0xE0, 0xEF)) {
    extra = 2, cp = b0 & 0x0F;
    if (b0 == 0xE0) lo = 0xA0;  // overlong
    if (b0 == 0xED) hi = 0x9F;  // surrogates
  } else if (inRange(b0, 0xF0, 0xF4)) {
    extra = 3, cp = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;  // overlong
    if (b0 == 0xF4) hi = 0x8F;  // above U+10FFFF
  } else {
    // A stray continuation byte, 0xC0, 0xC1 or anything above 0xF4 can't begin a character, so it
    // is a fault of one byte.
    return {kReplacement, 1, false};
  }
  size_t i = pos + 1;
  for (int k = 0; k < extra; ++k, ++i) {
    if (i >= s.size()) return {kReplacement, i - pos, false};
    const auto b = static_cast<unsigned char>(s[i]);
    // The offending byte is not counted, so it is read again as a possible start: E3 41 gives
    // U+FFFD, then "A".
    if (k == 0 ? !inRange(b, lo, hi) : !inRange(b, 0x80, 0xBF)) return {kReplacement, i - pos, false};
    // Each continuation byte adds six bits: E3 81 82 goes 0x3, 0xC1, 0x3042.
    cp = (cp << 6) | (b & 0x3F);
  }
  return {cp, i - pos, true};
}

void append(std::string& out, char32_t cp) {
  // Surrogates and values past U+10FFFF have no UTF-8 form; replacing them keeps the output
  // well-formed.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

/// Calls `fn(decoded, bytes)` for every character of `s`; stops when it returns false.
template <class Fn>
void forEach(std::string_view s, Fn&& fn) {
  for (size_t pos = 0; pos < s.size();) {
    const Decoded d = next(s, pos);
    if (!fn(d, s.substr(pos, d.size))) return;
    pos += d.size;
  }
}

}  // namespace

std::u32string decode(std::string_view s) {
  std::u32string out;
  forEach(s, [&](const Decoded& d, std::string_view) {
    out += d.cp;
    return true;
  });
  return out;
}

std::string encode(std::u32string_view cps) {
  std::string out;
  for (char32_t cp : cps) append(out, cp);
  return out;
}

std::string sanitize(std::string_view s) { return sub(s, 1); }

bool valid(std::string_view s) {
  bool ok = true;
  // The assignment is also the return value, so the scan ends at the first fault; an empty string
  // is valid.
  forEach(s, [&](const Decoded& d, std::string_view) { return ok = d.ok; });
  return ok;
}

size_t len(std::string_view s) {
  size_t n = 0;
  forEach(s, [&](const Decoded&, std::string_view) {
    ++n;
    return true;
  });
  return n;
}

// Positions count from 1 and include both ends; negative ones count from the end. With 5
// characters, i = -3 and j = -1 become 3 and 5.
std::string sub(std::string_view s, int64_t i, std::optional<int64_t> j) {
  const auto n = static_cast<int64_t>(len(s));
  int64_t last = j.value_or(-1);
  if (i < 0) i = n + i + 1;
  if (last < 0) last = n + last + 1;
  if (i < 1) i = 1;
  if (last > n) last = n;
  std::string out;
  if (i > last) return out;
  int64_t index = 0;
  forEach(s, [&](const Decoded& d, std::string_view bytes) {
    ++index;
    if (index >= i) {
      if (d.ok)
        out += bytes;
      else
        append(out, kReplacement);
    }
    // Stops once the last wanted character is copied, leaving the tail undecoded.
    return index < last;
  });
  return out;
}

}  // namespace pf::utf8
