#include "toolkit/timer2.h"

#include <variant>

namespace game::timer2 {

pf::TimerHandle TaggedTimers::performWithDelay(int delayMs, std::function<void()> fn, const pf::TimerArgs& args) {
  auto h = base_.baseStart(delayMs, std::move(fn), args.iterations);
  h->tag = args.tag;
  h->exclude = args.exclude;
  if (registry_.size() >= pruneAt_) {
    std::erase_if(registry_, [](const pf::TimerHandle& t) { return t->expired(); });
    pruneAt_ = std::max(kMinPrune, registry_.size() * 2);
  }
  registry_.push_back(h);
  return h;
}

void TaggedTimers::pause(const pf::TimerSelector& sel) { apply(Op::Pause, sel); }
void TaggedTimers::resume(const pf::TimerSelector& sel) { apply(Op::Resume, sel); }
void TaggedTimers::cancel(const pf::TimerSelector& sel) { apply(Op::Cancel, sel); }

void TaggedTimers::apply(Op op, const pf::TimerSelector& sel) {
  const auto* handle = std::get_if<pf::TimerHandle>(&sel);
  const auto* tag = std::get_if<std::string>(&sel);
  auto selects = [&](const pf::TimerHandle& t) {
    if (handle) return t == *handle;
    if (tag) return t->tag && *t->tag == *tag;
    return !t->exclude;
  };

  bool found = false;
  // Newest to oldest; `keep` collects the survivors in that order.
  std::vector<pf::TimerHandle> keep;
  keep.reserve(registry_.size());
  for (auto it = registry_.rbegin(); it != registry_.rend(); ++it) {
    const pf::TimerHandle& t = *it;
    const bool hit = selects(t);
    found = found || hit;
    if (t->expired()) continue;  // run out (or cancelled): nothing left to select
    if (!hit) {
      keep.push_back(t);
      continue;
    }
    switch (op) {
      case Op::Pause:
        base_.basePause(t);
        keep.push_back(t);
        break;
      case Op::Resume:
        base_.baseResume(t);
        keep.push_back(t);
        break;
      case Op::Cancel:
        base_.baseCancel(t);
        break;
    }
  }
  registry_.assign(keep.rbegin(), keep.rend());
  if (pruneAt_ > kMinPrune && registry_.size() * 4 < pruneAt_) pruneAt_ = std::max(kMinPrune, registry_.size() * 2);

  // A timer from before the install: the platform's own operation, as if nothing were installed.
  if (handle && *handle && !found) {
    switch (op) {
      case Op::Pause:
        base_.basePause(*handle);
        break;
      case Op::Resume:
        base_.baseResume(*handle);
        break;
      case Op::Cancel:
        base_.baseCancel(*handle);
        break;
    }
  }
}

TaggedTimers* installed(pf::App& app) { return dynamic_cast<TaggedTimers*>(app.timer().layer()); }

TaggedTimers& install(pf::App& app) {
  if (auto* t = installed(app)) return *t;
  auto layer = std::make_unique<TaggedTimers>(app.timer());
  auto* raw = layer.get();
  app.timer().install(std::move(layer));
  return *raw;
}

}  // namespace game::timer2
