#pragma once
// Typed reads of JSON documents, shared by every loader of outside data (maps, skeletons,
// save files, frame records), so that they check types the same way and name the bad entry
// the same way.
//
// A loader reads in two steps:
//   auto doc = pf::parseJson(text, "map-room1.json");        // Result<json>: the syntax
//   return pf::readJson<Map>("map-room1.json", [&] {          // Result<Map>: the content
//     const pf::JsonReader r;
//     const double x = r.number(*doc, "x", 0, "object 3 \"ok\"");
//     ...
//   });
// Inside `read`, a bad entry throws JsonError naming the entry path ("layer 2 \"ui\": object 3
// \"ok\": \"x\" is not a number"); readJson puts the file in front and returns it as the
// failure. Any error of the JSON library thrown while reading (a type_error, an out_of_range,
// ...) becomes a failure too, so nothing thrown by a read ever leaves the loader.
//
// Strict reads (the `where` overloads) are for data whose author must hear of a mistake: an
// absent or null member gives the default, a member of another type is an error. Lenient
// reads (the ...If functions) are for save files, which must never stop the game: a member of
// another type reads as absent.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/base/Result.h"

namespace pf {

/// A malformed entry met while reading; the message names the entry path. Thrown inside a
/// loader's `read` only (see readJson).
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// How a reader words a wrong type. Each loader keeps the wording its authors know:
///   Quoted  layer 1 "ui": "x" is not a number      (maps, save files, frame records)
///   MustBe  bone "hip": x must be a number         (skeletons)
enum class JsonWording { Quoted, MustBe };

/// Numbers beyond this magnitude are not data but a broken file.
inline constexpr double kJsonMaxMagnitude = 1e9;
/// Documents nested deeper than this are refused by parseJson: no data file comes near it.
inline constexpr size_t kJsonMaxDepth = 256;

template <class Json>
class BasicJsonReader {
 public:
  constexpr explicit BasicJsonReader(JsonWording wording = JsonWording::Quoted) : wording_(wording) {}

  /// The member `key` of `obj`; nullptr when `obj` is not an object or the member is absent
  /// or null.
  static const Json* member(const Json& obj, std::string_view key);

  // --- Strict reads: absent or null gives the fallback; another type throws JsonError ---

  /// A finite number of magnitude at most kJsonMaxMagnitude.
  double number(const Json& obj, std::string_view key, double fallback, std::string_view where) const;
  /// A whole number from lo to hi (a number with no fraction, such as 3.0, counts).
  int64_t integer(const Json& obj, std::string_view key, int64_t fallback, int64_t lo, int64_t hi,
                  std::string_view where) const;
  std::string string(const Json& obj, std::string_view key, std::string_view fallback, std::string_view where) const;
  /// true or false.
  bool boolean(const Json& obj, std::string_view key, bool fallback, std::string_view where) const;
  /// A list; absent or null: an empty list.
  const Json& list(const Json& obj, std::string_view key, std::string_view where) const;
  /// A list; absent or null: nullptr (for lists whose absence differs from an empty one).
  const Json* optionalList(const Json& obj, std::string_view key, std::string_view where) const;
  /// An object; absent or null: nullptr.
  const Json* object(const Json& obj, std::string_view key, std::string_view where) const;

  /// The same reads for members whose absence means something: nothing when absent or null.
  std::optional<std::string> optionalString(const Json& obj, std::string_view key, std::string_view where) const;
  std::optional<int64_t> optionalInteger(const Json& obj, std::string_view key, int64_t lo, int64_t hi,
                                         std::string_view where) const;
  std::optional<bool> optionalBoolean(const Json& obj, std::string_view key, std::string_view where) const;

  /// Throws JsonError "<where> is not an object" unless `value` is an object.
  void requireObject(const Json& value, std::string_view where) const;

  /// Throws JsonError "<where>: <what>" ("<what>" alone when `where` is empty).
  [[noreturn]] static void fail(std::string_view where, std::string_view what);

  // --- Lenient reads (save files): nothing when absent, null or of another type ---

  /// A finite number.
  static std::optional<double> numberIf(const Json& obj, std::string_view key);
  static std::optional<std::string> stringIf(const Json& obj, std::string_view key);
  static std::optional<bool> booleanIf(const Json& obj, std::string_view key);

 private:
  enum class Kind { Number, Range, String, Boolean, List, Object };
  [[noreturn]] void wrong(std::string_view where, std::string_view key, Kind kind) const;
  [[noreturn]] void notWhole(std::string_view where, std::string_view key, int64_t lo, int64_t hi) const;
  std::string keyText(std::string_view key) const;

  JsonWording wording_;
};

using JsonReader = BasicJsonReader<nlohmann::json>;
/// For documents whose member order matters ("the first skin" of a skeleton).
using OrderedJsonReader = BasicJsonReader<nlohmann::ordered_json>;

/// Parses JSON text. Every error of the JSON library is a failure naming the file and the
/// position, never an exception: "<source>: not valid JSON (parse error at line L, column C:
/// ...)", "... (number overflow parsing '1e927' at line L, column C)"; so is nesting deeper
/// than kJsonMaxDepth.
template <class Json = nlohmann::json>
Result<Json> parseJson(std::string_view text, std::string_view source);

/// The message of an error of the JSON library without its "[json.exception...] " tag.
std::string jsonLibraryMessage(const std::exception& e);

namespace detail {

/// Why a parse stopped, for parseJsonInto's message, and how deep it is.
class JsonParseReport {
 public:
  bool deeper() {
    if (++depth_ <= kJsonMaxDepth) return true;
    tooDeep_ = true;
    return false;
  }
  void shallower() { --depth_; }
  void failed(std::size_t position, const std::string& token, const nlohmann::json::exception& ex);
  /// Nothing when the parse ran through, else its failure.
  std::optional<std::string> failure(std::string_view text, std::string_view source, bool parsed) const;
  static std::string failure(std::string_view source, const nlohmann::json::exception& e);

 private:
  std::string error(std::string_view text) const;

  size_t depth_ = 0;
  bool tooDeep_ = false;
  std::optional<size_t> position_;
  std::string error_;
};

/// Hands every event of the parse to `Handler`, stopping at documents nested too deep and
/// noting what stopped it.
template <class Json, class Handler>
class ReportingSax {
 public:
  using number_integer_t = typename Json::number_integer_t;
  using number_unsigned_t = typename Json::number_unsigned_t;
  using number_float_t = typename Json::number_float_t;
  using string_t = typename Json::string_t;
  using binary_t = typename Json::binary_t;

  ReportingSax(Handler& handler, JsonParseReport& report) : handler_(handler), report_(report) {}

  bool null() { return handler_.null(); }
  bool boolean(bool v) { return handler_.boolean(v); }
  bool number_integer(number_integer_t v) { return handler_.number_integer(v); }
  bool number_unsigned(number_unsigned_t v) { return handler_.number_unsigned(v); }
  bool number_float(number_float_t v, const string_t& s) { return handler_.number_float(v, s); }
  bool string(string_t& v) { return handler_.string(v); }
  bool binary(binary_t& v) { return handler_.binary(v); }
  bool key(string_t& v) { return handler_.key(v); }
  bool start_object(std::size_t n) { return report_.deeper() && handler_.start_object(n); }
  bool start_array(std::size_t n) { return report_.deeper() && handler_.start_array(n); }
  bool end_object() {
    report_.shallower();
    return handler_.end_object();
  }
  bool end_array() {
    report_.shallower();
    return handler_.end_array();
  }
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& ex) {
    report_.failed(position, token, ex);
    return handler_.parse_error(position, token, ex);
  }

 private:
  Handler& handler_;
  JsonParseReport& report_;
};

}  // namespace detail

/// Parses JSON text into `handler`, a SAX handler of the JSON library (null(), boolean(), ...,
/// key(), start_object(), end_array(), parse_error(): see nlohmann::json_sax), with parseJson's
/// checks and messages: nothing when the text was read through, else the failure ("<source>:
/// not valid JSON (...)"), also for nesting deeper than kJsonMaxDepth. parseJson is this with
/// the library's own document builder; a loader may build its own structs instead.
template <class Json = nlohmann::json, class Handler>
std::optional<std::string> parseJsonInto(std::string_view text, std::string_view source, Handler& handler) {
  detail::JsonParseReport report;
  detail::ReportingSax<Json, Handler> sax(handler, report);
  try {
    return report.failure(text, source, Json::sax_parse(text.begin(), text.end(), &sax));
  } catch (const nlohmann::json::exception& e) {
    return detail::JsonParseReport::failure(source, e);
  }
}

/// Runs a loader's reading (`read` returns the T). A JsonError, or an error of the JSON library,
/// thrown by `read` is the failure "<source>: <message>"; nothing it throws of these leaves.
template <class T, class Read>
Result<T> readJson(std::string_view source, Read&& read) {
  try {
    return Result<T>::success(read());
  } catch (const JsonError& e) {
    return Result<T>::failure(std::string(source) + ": " + e.what());
  } catch (const nlohmann::json::exception& e) {
    return Result<T>::failure(std::string(source) + ": unexpected content (" + jsonLibraryMessage(e) + ")");
  }
}

extern template class BasicJsonReader<nlohmann::json>;
extern template class BasicJsonReader<nlohmann::ordered_json>;
extern template Result<nlohmann::json> parseJson<nlohmann::json>(std::string_view, std::string_view);
extern template Result<nlohmann::ordered_json> parseJson<nlohmann::ordered_json>(std::string_view, std::string_view);

}  // namespace pf
