#include "platform/tween/Tween.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <typeinfo>

#include "platform/base/Assert.h"

namespace pf {

namespace {
/// "pf::RectShape" rather than the compiler's mangled name.
std::string readableName(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : type.name();
  std::free(name);
  return out;
}
}  // namespace

double ease(Easing e, double t) {
  constexpr double kPi = 3.14159265358979323846;
  constexpr double kBack = 1.70158;
  switch (e) {
    case Easing::Linear:
      return t;
    case Easing::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Easing::InBack:
      return t * t * ((kBack + 1) * t - kBack);
    case Easing::OutBack: {
      const double u = t - 1;
      return u * u * ((kBack + 1) * u + kBack) + 1;
    }
    case Easing::InQuad:
      return t * t;
    case Easing::OutQuad:
      return t * (2 - t);
    case Easing::InOutQuad:
      return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
  }
  return t;
}

TweenHandle Tweens::to(const std::shared_ptr<Tweenable>& target, TweenParams params) {
  // A tween without a target ends at once: its handle is stale from the start.
  if (!target) return {};
  Tween t;
  t.target = target;
  t.params = std::move(params);
  t.startMs = clock_.nowMs();
  const TweenHandle h = slots_.add(std::move(t));
  (stepping_ ? added_ : order_).push_back(h);
  return h;
}

void Tweens::cancel(TweenHandle h) { slots_.remove(h); }

void Tweens::cancel(std::string_view tag) {
  slots_.forEach([&](TweenHandle h, const Tween& t) {
    if (t.params.tag == tag) slots_.remove(h);
  });
}

void Tweens::cancelAll() {
  slots_.forEach([&](TweenHandle h, const Tween&) { slots_.remove(h); });
}

void Tweens::cancelTarget(const Tweenable* target) {
  slots_.forEach([&](TweenHandle h, const Tween& t) {
    auto p = t.target.lock();
    if (!p || p.get() == target) slots_.remove(h);
  });
}

std::vector<Tweens::Alive> Tweens::alive() const {
  std::vector<Alive> out;
  out.reserve(slots_.size());
  slots_.forEach([&](TweenHandle, const Tween& t) { out.push_back({t.target.lock(), t.params.tag, t.paused}); });
  return out;
}

void Tweens::setPaused(Tween& t, bool paused) {
  if (t.paused == paused) return;
  if (paused) {
    t.pausedAt = clock_.nowMs();
  } else {
    // Shift the start so the tween goes on from where it stood.
    t.startMs += clock_.nowMs() - t.pausedAt;
  }
  t.paused = paused;
}

void Tweens::pause(TweenHandle h) {
  if (Tween* t = slots_.find(h)) setPaused(*t, true);
}
void Tweens::resume(TweenHandle h) {
  if (Tween* t = slots_.find(h)) setPaused(*t, false);
}

void Tweens::reportUnknownField(const Tweenable& target, std::string_view field) {
  const std::type_info& type = typeid(target);  // the dynamic type: the kind of target
  if (!unknownFields_.emplace(std::type_index(type), std::string(field)).second) return;
  log_("Tweens: " + readableName(type) + " has no field \"" + std::string(field) + "\"; it is left as it is");
}

void Tweens::step() {
  PF_ASSERT(!stepping_);  // a completion that ran the pass again would advance tweens twice
  stepping_ = true;
  const int64_t now = clock_.nowMs();
  // order_ stays as it is during the pass: completions may start tweens (they go to added_)
  // or end others, so each tween is looked up afresh.
  for (const TweenHandle h : order_) {
    Tween* t = slots_.find(h);
    if (!t) continue;
    // A paused tween ends with its target too: it would otherwise hold its completion (and
    // what that holds) until someone resumed a tween of something no longer shown.
    auto target = t->target.lock();
    if (!target || !target->tweenAlive()) {
      slots_.remove(h);
      continue;
    }
    if (t->paused) continue;
    const int64_t begin = t->startMs + t->params.delayMs;
    if (now < begin) continue;
    if (!t->started) {
      t->started = true;
      t->from.clear();
      for (auto& [field, v] : t->params.to) t->from.push_back(target->getNumber(field).value_or(0));
    }
    const int duration = t->params.timeMs.value_or(kDefaultTimeMs);
    const bool finished = duration <= 0 || now >= begin + duration;
    const double k = finished ? 1.0 : ease(t->params.easing, double(now - begin) / duration);
    for (size_t f = 0; f < t->params.to.size(); ++f) {
      const double start = t->from[f];
      const double end = t->params.delta ? start + t->params.to[f].second : t->params.to[f].second;
      const std::string& field = t->params.to[f].first;
      if (!target->setNumber(field, finished ? end : start + (end - start) * k)) reportUnknownField(*target, field);
    }
    if (finished) {
      auto done = std::move(t->params.onComplete);
      slots_.remove(h);
      if (done) done();
    }
  }
  stepping_ = false;
  std::erase_if(order_, [this](TweenHandle h) { return !slots_.contains(h); });
  for (const TweenHandle h : added_)
    if (slots_.contains(h)) order_.push_back(h);
  added_.clear();
}

}  // namespace pf
