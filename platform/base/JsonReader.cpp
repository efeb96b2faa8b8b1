/*
 * Reads typed members out of parsed JSON and words the errors of both parsing and reading. Every
 * keyed read looks its member up through member(); the strict ones then throw JsonError through
 * wrong or notWhole, while the ...If reads return nothing. On the parsing side, parseJson feeds
 * the library's document builder through parseJsonInto, and JsonParseReport keeps what stopped the
 * parse, then turns it into a message with a line and column found by scanning the text again.
 */
#include "platform/base/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace pf {

namespace {

std::string join(std::string_view where, std::string_view what) {
  if (where.empty()) return std::string(what);
  std::string s(where);
  s += ": ";
  s += what;
  return s;
}

}  // namespace

std::string jsonLibraryMessage(const std::exception& e) {
  std::string_view what = e.what();
  // "[json.exception.parse_error.101] parse error at line 1, ...": the tag names the library's
  // own error number, which helps nobody who fixes a file.
  if (what.rfind("[json.exception.", 0) == 0)
    if (const auto end = what.find("] "); end != std::string_view::npos) what.remove_prefix(end + 2);
  return std::string(what);
}

template <class Json>
const Json* BasicJsonReader<Json>::member(const Json& obj, std::string_view key) {
  // Null is made equal to absent here, once, for all the keyed reads. The pointer returned points
  // into `obj` and is good only as long as that document is.
  if (!obj.is_object()) return nullptr;
  const auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return nullptr;
  return &*it;
}

template <class Json>
std::string BasicJsonReader<Json>::keyText(std::string_view key) const {
  if (wording_ == JsonWording::MustBe) return std::string(key);
  return "\"" + std::string(key) + "\"";
}

template <class Json>
void BasicJsonReader<Json>::fail(std::string_view where, std::string_view what) {
  throw JsonError(join(where, what));
}

template <class Json>
void BasicJsonReader<Json>::wrong(std::string_view where, std::string_view key, Kind kind) const {
  const bool quoted = wording_ == JsonWording::Quoted;
  const char* phrase = "";
  switch (kind) {
    case Kind::Number:
      phrase = quoted ? "is not a number" : "must be a number";
      break;
    case Kind::Range:
      phrase = "is out of range";
      break;
    case Kind::String:
      phrase = quoted ? "is not a string" : "must be a string";
      break;
    case Kind::Boolean:
      phrase = quoted ? "is not true or false" : "must be true or false";
      break;
    case Kind::List:
      phrase = quoted ? "is not a list" : "must be an array";
      break;
    case Kind::Object:
      phrase = quoted ? "is not an object" : "must be an object";
      break;
  }
  fail(where, keyText(key) + " " + phrase);
}

template <class Json>
void BasicJsonReader<Json>::notWhole(std::string_view where, std::string_view key, int64_t lo, int64_t hi) const {
  // One message serves a wrong type, a fraction and a value outside lo to hi, so the author sees
  // the whole rule whichever part was broken.
  fail(where, keyText(key) + (wording_ == JsonWording::Quoted ? " is not" : " must be") + " a whole number from " +
                  std::to_string(lo) + " to " + std::to_string(hi));
}

template <class Json>
double BasicJsonReader<Json>::number(const Json& obj, std::string_view key, double fallback,
                                     std::string_view where) const {
  const Json* v = member(obj, key);
  if (!v) return fallback;
  if (!v->is_number()) wrong(where, key, Kind::Number);
  const double d = v->template get<double>();
  // Written as a negated "<=" so that NaN, which fails every comparison, is refused too. Exactly
  // 1e9 still passes.
  if (!(std::fabs(d) <= kJsonMaxMagnitude)) wrong(where, key, Kind::Range);
  return d;
}

template <class Json>
int64_t BasicJsonReader<Json>::integer(const Json& obj, std::string_view key, int64_t fallback, int64_t lo, int64_t hi,
                                       std::string_view where) const {
  // The bounds apply to a value found in the document, not to the fallback, which is returned
  // unchecked.
  return optionalInteger(obj, key, lo, hi, where).value_or(fallback);
}

template <class Json>
std::optional<int64_t> BasicJsonReader<Json>::optionalInteger(const Json& obj, std::string_view key, int64_t lo,
                                                              int64_t hi, std::string_view where) const {
  const Json* v = member(obj, key);
  if (!v) return std::nullopt;
  // Unsigned must be tested first: the library's is_number_integer() is true for unsigned values
  // as well, and reading a huge one as int64_t would turn it negative.
  if (v->is_number_unsigned()) {
    const auto u = v->template get<uint64_t>();
    // Compared with INT64_MAX before the cast, so 9223372036854775808 ends in the error below
    // instead of wrapping below zero.
    if (u <= static_cast<uint64_t>(INT64_MAX) && static_cast<int64_t>(u) >= lo && static_cast<int64_t>(u) <= hi)
      return static_cast<int64_t>(u);
  } else if (v->is_number_integer()) {
    const auto i = v->template get<int64_t>();
    if (i >= lo && i <= hi) return i;
  } else if (v->is_number_float()) {
    const auto d = v->template get<double>();
    // 3.0 equals its floor and comes back as 3; 3.5 does not and falls through to the error.
    if (d == std::floor(d) && d >= static_cast<double>(lo) && d <= static_cast<double>(hi))
      return static_cast<int64_t>(d);
  }
  // Reached by every value not returned above, strings and lists included. notWhole throws, so no
  // return follows.
  notWhole(where, key, lo, hi);
}

template <class Json>
std::string BasicJsonReader<Json>::string(const Json& obj, std::string_view key, std::string_view fallback,
                                          std::string_view where) const {
  auto s = optionalString(obj, key, where);
  return s ? std::move(*s) : std::string(fallback);
}

template <class Json>
std::optional<std::string> BasicJsonReader<Json>::optionalString(const Json& obj, std::string_view key,
                                                                 std::string_view where) const {
  const Json* v = member(obj, key);
  if (!v) return std::nullopt;
  if (!v->is_string()) wrong(where, key, Kind::String);
  return v->template get<std::string>();
}

template <class Json>
bool BasicJsonReader<Json>::boolean(const Json& obj, std::string_view key, bool fallback,
                                    std::string_view where) const {
  return optionalBoolean(obj, key, where).value_or(fallback);
}

template <class Json>
std::optional<bool> BasicJsonReader<Json>::optionalBoolean(const Json& obj, std::string_view key,
                                                           std::string_view where) const {
  const Json* v = member(obj, key);
  if (!v) return std::nullopt;
  if (!v->is_boolean()) wrong(where, key, Kind::Boolean);
  return v->template get<bool>();
}

template <class Json>
const Json& BasicJsonReader<Json>::list(const Json& obj, std::string_view key, std::string_view where) const {
  // Static because the function returns a reference, which must outlive the call; all absent lists
  // of one Json type share it.
  static const Json kEmpty = Json::array();
  const Json* v = optionalList(obj, key, where);
  return v ? *v : kEmpty;
}

template <class Json>
const Json* BasicJsonReader<Json>::optionalList(const Json& obj, std::string_view key, std::string_view where) const {
  const Json* v = member(obj, key);
  if (v && !v->is_array()) wrong(where, key, Kind::List);
  return v;
}

template <class Json>
const Json* BasicJsonReader<Json>::object(const Json& obj, std::string_view key, std::string_view where) const {
  const Json* v = member(obj, key);
  if (v && !v->is_object()) wrong(where, key, Kind::Object);
  return v;
}

template <class Json>
void BasicJsonReader<Json>::requireObject(const Json& value, std::string_view where) const {
  if (value.is_object()) return;
  // Here `where` is the subject of the sentence, so it is joined without the colon that fail()
  // would put after it.
  throw JsonError(std::string(where) + (wording_ == JsonWording::Quoted ? " is not an object" : " must be an object"));
}

template <class Json>
std::optional<double> BasicJsonReader<Json>::numberIf(const Json& obj, std::string_view key) {
  const Json* v = member(obj, key);
  if (!v || !v->is_number()) return std::nullopt;
  const auto d = v->template get<double>();
  // Only infinities and NaN are dropped. The magnitude limit of number() does not apply, so 1e12
  // is returned here but throws there.
  if (!std::isfinite(d)) return std::nullopt;
  return d;
}

template <class Json>
std::optional<std::string> BasicJsonReader<Json>::stringIf(const Json& obj, std::string_view key) {
  const Json* v = member(obj, key);
  if (!v || !v->is_string()) return std::nullopt;
  return v->template get<std::string>();
}

template <class Json>
std::optional<bool> BasicJsonReader<Json>::booleanIf(const Json& obj, std::string_view key) {
  const Json* v = member(obj, key);
  if (!v || !v->is_boolean()) return std::nullopt;
  return v->template get<bool>();
}

namespace {

/// "line L, column C" of the character before byte `offset`, counted from 1 the way the JSON
/// library counts in its own messages.
std::string lineAndColumn(std::string_view text, size_t offset) {
  offset = std::min(offset, text.size());
  size_t line = 1, lineStart = 0;
  for (size_t i = 0; i < offset; ++i)
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart);
}

/// The offset just past the bracket that opens level `depth` (outside strings).
size_t openingOfLevel(std::string_view text, size_t depth) {
  // For {"a":[1]} and depth 2 the "[" is at 5, so the result is 6, which lineAndColumn reports as
  // column 6, the bracket itself.
  size_t level = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so that \" does not end the string and brackets after it are
      // not counted by mistake.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++level == depth) return i + 1;
    } else if (c == ']' || c == '}') {
      // Cannot go below zero on the way to the bracket sought: the one caller asks only after the
      // parser itself has got that deep, so the brackets before it balance.
      --level;
    }
  }
  return text.size();
}

}  // namespace

namespace detail {

void JsonParseReport::failed(std::size_t position, const std::string& token, const nlohmann::json::exception& ex) {
  error_ = jsonLibraryMessage(ex);
  // A syntax error states its position itself; the others (an overflowing number) do not,
  // and are reported where their token starts. The library numbers its syntax errors
  // (parse_error) from 101 to 199.
  constexpr int kFirstSyntaxError = 101, kLastSyntaxError = 199;
  // `position` counts the characters read up to the token's end: 6 with the five-character token
  // 1e927 gives 2, the column of its first digit in [1e927]. The size check keeps the unsigned
  // subtraction from wrapping.
  if (ex.id < kFirstSyntaxError || ex.id > kLastSyntaxError)
    position_ = position >= token.size() ? position - token.size() + 1 : position;
}

std::string JsonParseReport::error(std::string_view text) const {
  // Refusing a level stops the parse without a parse_error event, so error_ is empty here. The
  // start events carry no position either, hence the second scan for the first bracket past the
  // limit.
  if (tooDeep_)
    return "nested more than " + std::to_string(kJsonMaxDepth) + " levels deep at " +
           lineAndColumn(text, openingOfLevel(text, kJsonMaxDepth + 1));
  if (position_) return error_ + " at " + lineAndColumn(text, *position_);
  return error_;
}

std::optional<std::string> JsonParseReport::failure(std::string_view text, std::string_view source, bool parsed) const {
  if (parsed) return std::nullopt;
  const std::string why = error(text);
  // The reason is empty when a handler stopped the parse by returning false without any error
  // being reported.
  return std::string(source) + ": not valid JSON (" + (why.empty() ? std::string("unreadable") : why) + ")";
}

// For errors the library throws out of the parse instead of reporting them as an event; no
// position is noted for these.
std::string JsonParseReport::failure(std::string_view source, const nlohmann::json::exception& e) {
  return std::string(source) + ": not valid JSON (" + jsonLibraryMessage(e) + ")";
}

}  // namespace detail

template <class Json>
Result<Json> parseJson(std::string_view text, std::string_view source) {
  Json root;
  // With exceptions off the builder answers an error by returning false, and the reason arrives
  // through the report. It writes straight into `root`, which is dropped half-built on failure.
  nlohmann::detail::json_sax_dom_parser<Json> dom(root, /*allow_exceptions=*/false);
  if (auto error = parseJsonInto<Json>(text, source, dom)) return Result<Json>::failure(std::move(*error));
  return Result<Json>::success(std::move(root));
}

// The template bodies live in this source file, so only the types instantiated here link. Another
// Json type needs a line here and its extern twin in the header.
template class BasicJsonReader<nlohmann::json>;
template class BasicJsonReader<nlohmann::ordered_json>;
template Result<nlohmann::json> parseJson<nlohmann::json>(std::string_view, std::string_view);
template Result<nlohmann::ordered_json> parseJson<nlohmann::ordered_json>(std::string_view, std::string_view);

}  // namespace pf
