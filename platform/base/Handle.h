#pragma once
// Handles: what a service hands out for a thing it keeps (a sound, a play, a timer, a tween)
// in place of a pointer to it. A handle is an {index, generation} pair into the service's
// slots. When the thing ends, its slot's generation moves on, so every copy of the old handle
// goes stale at once. A stale handle is harmless: every call with one does nothing, and each
// service answers "is it still alive" with one call, `isAlive(handle)`.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "platform/base/Assert.h"

namespace pf {

/// A handle of one kind (Tag tells the kinds apart, so a timer's handle is no tween's).
template <class Tag>
struct Handle {
  uint32_t index = 0;
  uint32_t generation = 0;  ///< 0: no handle (a slot's generation is never 0).
  explicit operator bool() const { return generation != 0; }
  bool operator==(const Handle&) const = default;
};

/// The slots behind the handles of one kind. Slots are reused; removing one moves its
/// generation on, so its old handles find nothing. A pointer from find() stays valid until its
/// slot is removed (adding never moves the others).
template <class T, class Tag>
class SlotPool {
 public:
  using HandleType = Handle<Tag>;

  HandleType add(T value) {
    uint32_t i;
    if (!free_.empty()) {
      i = free_.back();
      free_.pop_back();
    } else {
      i = static_cast<uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    slots_[i].value.emplace(std::move(value));
    ++live_;
    return {i, slots_[i].generation};
  }

  /// The value of a live handle; null for a stale or empty one.
  T* find(HandleType h) {
    if (!h || h.index >= slots_.size()) return nullptr;
    Slot& s = slots_[h.index];
    return s.generation == h.generation && s.value ? &*s.value : nullptr;
  }
  const T* find(HandleType h) const { return const_cast<SlotPool*>(this)->find(h); }
  /// The value of a handle known to be live (a stale one is a programming fault).
  T& at(HandleType h) {
    T* value = find(h);
    PF_ASSERT(value != nullptr);
    return *value;
  }
  bool contains(HandleType h) const { return find(h) != nullptr; }

  /// Frees the slot (its value is destroyed now); a stale handle: nothing.
  void remove(HandleType h) {
    if (!find(h)) return;
    Slot& s = slots_[h.index];
    s.value.reset();
    s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
    free_.push_back(h.index);
    --live_;
  }

  /// Live slots.
  size_t size() const { return live_; }

  /// Calls fn(handle, value) for every live slot, in slot order. `fn` may remove slots (its
  /// own once it is done with the value) but must not add any.
  template <class Fn>
  void forEach(Fn&& fn) {
    for (uint32_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].value) fn(HandleType{i, slots_[i].generation}, *slots_[i].value);
  }
  template <class Fn>
  void forEach(Fn&& fn) const {
    for (uint32_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].value) fn(HandleType{i, slots_[i].generation}, std::as_const(*slots_[i].value));
  }

 private:
  struct Slot {
    uint32_t generation = 1;
    std::optional<T> value;
  };
  std::deque<Slot> slots_;
  std::vector<uint32_t> free_;
  size_t live_ = 0;
};

}  // namespace pf
