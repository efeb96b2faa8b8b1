#pragma once
// The one error value of the loaders of outside data (maps, atlases, skeletons, save files,
// scripts): a value, or a message naming the file and the bad entry
// ("map-room1.json: layer 2 \"ui\": \"x\" is not a number"). A loader never throws on bad
// input and never hands out a half-read value; asking a failure for its value is a
// programming fault.

#include <optional>
#include <string>
#include <utility>

#include "platform/base/Assert.h"

namespace pf {

template <class T>
class [[nodiscard]] Result {
 public:
  static Result success(T value) {
    Result r;
    r.value_ = std::move(value);
    return r;
  }
  /// Precondition: `message` is not empty (a failure says why).
  static Result failure(std::string message) {
    PF_ASSERT(!message.empty());
    Result r;
    r.error_ = std::move(message);
    return r;
  }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  /// The message when !ok(); empty otherwise.
  const std::string& error() const { return error_; }
  /// Precondition: ok().
  T& value() & { return checked(); }
  const T& value() const& { return checked(); }
  T&& value() && { return std::move(checked()); }
  T* operator->() { return &checked(); }
  const T* operator->() const { return &checked(); }
  T& operator*() & { return checked(); }
  const T& operator*() const& { return checked(); }
  /// The value, or `fallback` when this is a failure.
  T value_or(T fallback) const& { return ok() ? *value_ : std::move(fallback); }

 private:
  Result() = default;
  T& checked() {
    PF_ASSERT(ok());
    return *value_;
  }
  const T& checked() const {
    PF_ASSERT(ok());
    return *value_;
  }

  std::optional<T> value_;
  std::string error_;
};

}  // namespace pf
