#pragma once
// Anything whose numeric fields a tween can change by name: display objects,
// character objects, effect parameters. Tweens hold their targets weakly.

#include <memory>
#include <optional>
#include <string_view>

namespace pf {

class Tweenable : public std::enable_shared_from_this<Tweenable> {
 public:
  virtual ~Tweenable() = default;
  /// Current value of a numeric field, or nothing when the target has no such field.
  virtual std::optional<double> getNumber(std::string_view field) const = 0;
  /// Sets a numeric field; false when the target has no such field.
  virtual bool setNumber(std::string_view field, double v) = 0;
  /// False once the target is gone for good (a removed display object): its tweens end
  /// silently, without their completion.
  virtual bool tweenAlive() const { return true; }
};

}  // namespace pf
