#pragma once
// The error value of the skeleton loaders: a value, or a message naming the file and the bad
// entry. Loaders never throw on bad input and never hand out a half-read object.

#include <optional>
#include <string>
#include <utility>

namespace pf::skeleton {

template <class T>
class [[nodiscard]] Result {
 public:
  static Result success(T value) {
    Result r;
    r.value_ = std::move(value);
    return r;
  }
  static Result failure(std::string message) {
    Result r;
    r.error_ = std::move(message);
    return r;
  }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  /// The message when !ok(); empty otherwise.
  const std::string& error() const { return error_; }
  /// Precondition: ok().
  T& value() { return *value_; }
  const T& value() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }

 private:
  Result() = default;
  std::optional<T> value_;
  std::string error_;
};

}  // namespace pf::skeleton
