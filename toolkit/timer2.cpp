/*
 * Adds tags and exclusion to the platform's timers by keeping a registry beside them.
 * performWithDelay starts a timer in the base and records its handle; pause, resume and cancel go
 * through apply, which matches the records and passes each live hit back to the base. Records of
 * finished timers linger until a prune or the next apply.
 */
#include "toolkit/timer2.h"

#include <variant>

namespace game::timer2 {

pf::TimerHandle TaggedTimers::performWithDelay(int delayMs, std::function<void()> fn, const pf::TimerArgs& args) {
  const pf::TimerHandle h = base_.baseStart(delayMs, std::move(fn), args.iterations);
  // Pruning waits for a doubled size, so its cost stays small per start: 100 survivors move the
  // limit to 200, or to kMinPrune if that is larger.
  if (registry_.size() >= pruneAt_) {
    std::erase_if(registry_, [this](const Registered& r) { return !base_.isAlive(r.handle); });
    pruneAt_ = std::max(kMinPrune, registry_.size() * 2);
  }
  registry_.push_back({h, args.tag, args.exclude});
  return h;
}

void TaggedTimers::pause(const pf::TimerSelector& sel) { apply(Op::Pause, sel); }
void TaggedTimers::resume(const pf::TimerSelector& sel) { apply(Op::Resume, sel); }
void TaggedTimers::cancel(const pf::TimerSelector& sel) { apply(Op::Cancel, sel); }

void TaggedTimers::applyToOne(Op op, pf::TimerHandle h) {
  switch (op) {
    case Op::Pause:
      base_.basePause(h);
      break;
    case Op::Resume:
      base_.baseResume(h);
      break;
    case Op::Cancel:
      base_.baseCancel(h);
      break;
  }
}

void TaggedTimers::apply(Op op, const pf::TimerSelector& sel) {
  const auto* handle = std::get_if<pf::TimerHandle>(&sel);
  const auto* tag = std::get_if<std::string>(&sel);
  auto selects = [&](const Registered& r) {
    if (handle) return r.handle == *handle;
    if (tag) return r.tag && *r.tag == *tag;
    return !r.exclude;
  };

  bool found = false;
  // Newest to oldest; `keep` collects the survivors in that order.
  std::vector<Registered> keep;
  keep.reserve(registry_.size());
  for (auto it = registry_.rbegin(); it != registry_.rend(); ++it) {
    const bool hit = selects(*it);
    // Noted before the liveness test, so a finished timer of this layer still counts as found and
    // is not handed to the base below.
    found = found || hit;
    if (!base_.isAlive(it->handle)) continue;  // run out (or cancelled): nothing left to select
    if (hit) applyToOne(op, it->handle);
    if (!hit || op != Op::Cancel) keep.push_back(std::move(*it));
  }
  // Reversing again restores the order of starting.
  registry_.assign(std::make_move_iterator(keep.rbegin()), std::make_move_iterator(keep.rend()));
  // Lowers the limit after a large drop: at 400 with 90 left, it becomes 180 or kMinPrune.
  if (pruneAt_ > kMinPrune && registry_.size() * 4 < pruneAt_) pruneAt_ = std::max(kMinPrune, registry_.size() * 2);

  // A timer from before the install: the platform's own operation, as if nothing were installed.
  if (handle && *handle && !found) applyToOne(op, *handle);
}

TaggedTimers* installed(pf::App& app) { return dynamic_cast<TaggedTimers*>(app.timer().layer()); }

TaggedTimers& install(pf::App& app) {
  // A second install keeps the existing layer and its registry.
  if (auto* t = installed(app)) return *t;
  auto layer = std::make_unique<TaggedTimers>(app.timer());
  auto* raw = layer.get();
  app.timer().install(std::move(layer));
  return *raw;
}

}  // namespace game::timer2
