#pragma once
// UTF-8 strings by character: length and substring as the game's code counts them.
//
// Decoding never fails: each maximal ill-formed subsequence (a stray continuation byte, a
// truncated sequence, an overlong form, a surrogate, a value above U+10FFFF) counts as one
// character and reads as U+FFFD, so lengths and substrings are defined for any bytes.
// Everything returned is valid UTF-8.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pf::utf8 {

inline constexpr char32_t kReplacement = U'\uFFFD';

/// The code points of `s`, ill-formed parts replaced by U+FFFD.
std::u32string decode(std::string_view s);
/// UTF-8 of `cps`; values that are not Unicode scalar values are written as U+FFFD.
std::string encode(std::u32string_view cps);
/// `s` with every ill-formed part replaced by U+FFFD.
std::string sanitize(std::string_view s);
/// Whether `s` is well-formed UTF-8.
bool valid(std::string_view s);

/// Number of characters in `s`.
size_t len(std::string_view s);

/// Characters `i` to `j` of `s`, both included, counted from 1. A negative index counts from
/// the end (-1 is the last character). After that, `i` below 1 is taken as 1 and `j` past the
/// end as the end; when `i` > `j` the result is empty. `j` defaults to the end.
std::string sub(std::string_view s, int64_t i, std::optional<int64_t> j = std::nullopt);

}  // namespace pf::utf8
