/*
 * Samples keyed timelines at a point in time, writes the result into a skeleton's bones, slots and
 * draw order, and runs the tracks that decide what is sampled and how strongly. update() moves
 * clocks; apply() walks the tracks, and applyEntry() lays down the outgoing animation's curves
 * before the incoming one's. Mix weights reach applyCurve(), while attachments and draw order
 * switch whole. Events collect in queue_ during the walk and go to the listener after the last
 * track.
 */
#include "platform/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace pf::skeleton {

namespace {

/// Wraps an angle difference into [-180, 180): the short way round.
float wrap180(float d) { return d - 360.f * std::floor((d + 180.f) / 360.f); }

/// Index of the last key at or before `time`; precondition: time >= times[0].
size_t keyAt(const std::vector<float>& times, float time) {
  // upper_bound finds the first key later than time, so the one before it is current: with keys 0,
  // 0.5, 1 and time 0.5 it yields 2, and the result is 1. Before the first key the subtraction
  // would wrap, hence the front() test in the callers.
  return static_cast<size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
}

Color mixed(const Color& from, const float* to, float alpha, float toAlpha) {
  return {from.r + (to[0] - from.r) * alpha, from.g + (to[1] - from.g) * alpha, from.b + (to[2] - from.b) * alpha,
          from.a + (toAlpha - from.a) * alpha};
}

/// A colour timeline (absolute: r, g, b, a per key) or a two-colour one (the same, then the
/// dark r, g, b).
void applyColours(const CurveTimeline& t, Slot& slot, float time, float alpha, bool onSetup) {
  const bool two = t.kind == CurveTimeline::Kind::TwoColor;
  if (time < t.times.front()) {
    if (onSetup) {
      slot.color = slot.data->color;
      if (two) slot.dark = slot.data->dark;
    }
    return;
  }
  const size_t n = t.stride();
  float v[7];
  const size_t i = keyAt(t.times, time);
  const float* k0 = &t.values[i * n];
  if (i + 1 >= t.times.size()) {
    std::copy(k0, k0 + n, v);
  } else {
    const float t0 = t.times[i], t1 = t.times[i + 1];
    const float p = t.curves[i].apply(t1 > t0 ? (time - t0) / (t1 - t0) : 1.f);
    for (size_t c = 0; c < n; ++c) v[c] = k0[c] + (k0[n + c] - k0[c]) * p;
  }
  slot.color = mixed(onSetup ? slot.data->color : slot.color, v, alpha, v[3]);
  // Values 4 to 6 are the dark colour, which has no keyed alpha, so 1 is passed in its place.
  if (two) slot.dark = mixed(onSetup ? slot.data->dark : slot.dark, v + 4, alpha, 1);
}

void applyCurve(const CurveTimeline& t, Skeleton& sk, float time, float alpha, MixBlend blend) {
  const bool onSetup = blend == MixBlend::Setup;
  using Kind = CurveTimeline::Kind;
  if (t.kind == Kind::Color || t.kind == Kind::TwoColor) {
    applyColours(t, sk.slots()[static_cast<size_t>(t.target)], time, alpha, onSetup);
    return;
  }

  Bone& bone = sk.bones()[static_cast<size_t>(t.target)];
  const BoneData& setup = *bone.data;
  // Before the first key the timeline has no value of its own: on the setup pose the bone is put
  // back, otherwise what earlier curves left must survive.
  if (time < t.times.front()) {
    if (!onSetup) return;
    switch (t.kind) {
      case Kind::Rotate:
        bone.rotation = setup.rotation;
        break;
      case Kind::Translate:
        bone.x = setup.x, bone.y = setup.y;
        break;
      case Kind::Scale:
        bone.scaleX = setup.scaleX, bone.scaleY = setup.scaleY;
        break;
      case Kind::Shear:
        bone.shearX = setup.shearX, bone.shearY = setup.shearY;
        break;
      case Kind::Color:
      case Kind::TwoColor:
        break;
    }
    return;
  }
  const size_t i = keyAt(t.times, time);
  const bool last = i + 1 >= t.times.size();
  float p = 0;
  if (!last) {
    const float t0 = t.times[i], t1 = t.times[i + 1];
    p = t.curves[i].apply(t1 > t0 ? (time - t0) / (t1 - t0) : 1.f);
  }
  if (t.kind == Kind::Rotate) {
    float r = t.values[i];
    // Turns the short way between keys: from 170 to -170 the difference -340 wraps to 20, so the
    // angle runs on to 190 instead of back through 0.
    if (!last) r += wrap180(t.values[i + 1] - r) * p;
    // Keyed angles are offsets from the setup rotation. On the current pose the bone turns the
    // short way to its target: at 350 with a target of 10 and alpha 0.5 it moves by 10 to 360.
    if (onSetup)
      bone.rotation = setup.rotation + r * alpha;
    else
      bone.rotation += wrap180(setup.rotation + r - bone.rotation) * alpha;
    return;
  }
  float x = t.values[i * 2], y = t.values[i * 2 + 1];
  if (!last) {
    x += (t.values[i * 2 + 2] - x) * p;
    y += (t.values[i * 2 + 3] - y) * p;
  }
  float *px, *py, sx, sy;
  switch (t.kind) {
    case Kind::Translate:
      px = &bone.x, py = &bone.y, sx = setup.x, sy = setup.y;
      x += sx, y += sy;
      break;
    case Kind::Scale:
      px = &bone.scaleX, py = &bone.scaleY, sx = setup.scaleX, sy = setup.scaleY;
      x *= sx, y *= sy;
      break;
    default:
      px = &bone.shearX, py = &bone.shearY, sx = setup.shearX, sy = setup.shearY;
      x += sx, y += sy;
      break;
  }
  // Picks the starting point of the blend. With setup x 10 and a translate key of 5 the target is
  // 15; alpha 0.5 gives 12.5 from the setup pose, but 17.5 when the bone stands at 20.
  const float bx = onSetup ? sx : *px, by = onSetup ? sy : *py;
  *px = bx + (x - bx) * alpha;
  *py = by + (y - by) * alpha;
}

void applyAttachments(const Animation& a, Skeleton& sk, float time, MixBlend blend) {
  for (const AttachmentTimeline& t : a.attachments) {
    Slot& slot = sk.slots()[static_cast<size_t>(t.slot)];
    int name;
    if (time < t.times.front()) {
      if (blend != MixBlend::Setup) continue;
      name = slot.data->attachmentName;
    } else {
      name = t.names[keyAt(t.times, time)];
    }
    // Looked up on each apply, so the key follows the skin in use; a negative name yields nullptr
    // and empties the slot.
    slot.attachment = sk.getAttachment(t.slot, name);
  }
}

void applyDrawOrder(const Animation& a, Skeleton& sk, float time, MixBlend blend) {
  const DrawOrderTimeline& t = a.drawOrder;
  if (t.times.empty()) return;
  auto& order = sk.drawOrder();
  const std::vector<int>* keyed = nullptr;
  if (time < t.times.front()) {
    if (blend != MixBlend::Setup) return;
  } else {
    keyed = &t.orders[keyAt(t.times, time)];
  }
  // An empty key stands for the setup order, as does a time before the first key. A filled key
  // must not list more slots than order holds, since copy does not grow it.
  if (keyed && !keyed->empty()) {
    std::copy(keyed->begin(), keyed->end(), order.begin());
  } else {
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  }
}

}  // namespace

void applyAnimation(const Animation& a, Skeleton& skeleton, float time, float alpha, MixBlend blend) {
  for (const auto& t : a.curves) applyCurve(t, skeleton, time, alpha, blend);
  applyAttachments(a, skeleton, time, blend);
  applyDrawOrder(a, skeleton, time, blend);
}

// --- AnimationStateData ---

bool AnimationStateData::setMix(std::string_view from, std::string_view to, float seconds) {
  const Animation* a = data_->findAnimation(from);
  const Animation* b = data_->findAnimation(to);
  if (!a || !b) return false;
  setMix(a, b, seconds);
  return true;
}

void AnimationStateData::setMix(const Animation* from, const Animation* to, float seconds) {
  mixes_[{from, to}] = seconds;
}

float AnimationStateData::getMix(const Animation* from, const Animation* to) const {
  const auto it = mixes_.find({from, to});
  // A stored 0 is not the same as no entry: it cuts at once even when defaultMix is longer.
  return it == mixes_.end() ? defaultMix : it->second;
}

// --- TrackEntry ---

float TrackEntry::animationTime() const {
  const double d = animation->duration;
  // 2.5 seconds into a looping 1 second animation gives 0.5, and exactly 1 gives 0. The d > 0 test
  // keeps fmod from a zero divisor, which would give NaN.
  if (loop && d > 0) return static_cast<float>(std::fmod(trackTime, d));
  return static_cast<float>(std::min(trackTime, d));
}

// --- AnimationState ---

AnimationState::AnimationState(std::shared_ptr<const AnimationStateData> data) : data_(std::move(data)) {
  queue_.reserve(16);
}

AnimationState::~AnimationState() = default;

std::shared_ptr<TrackEntry> AnimationState::setAnimation(int track, std::string_view name, bool loop) {
  return setAnimation(track, data_->skeletonData().findAnimation(name), loop);
}

std::shared_ptr<TrackEntry> AnimationState::setAnimation(int track, const Animation* animation, bool loop) {
  if (!animation || track < 0 || track >= kMaxTracks) return nullptr;
  if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
  auto e = std::make_shared<TrackEntry>();
  e->animation = animation;
  e->track = track;
  e->loop = loop;
  auto& slot = tracks_[static_cast<size_t>(track)];
  if (slot) {
    std::shared_ptr<TrackEntry> from = slot;
    from->mixingFrom.reset();  // one entry mixing out is enough
    e->mixingFrom = from;
    e->mixDuration = data_->getMix(from->animation, animation);
    auto flags = [](const Animation& mine, const Animation& other, std::vector<uint8_t>& out) {
      out.resize(mine.curves.size());
      for (size_t j = 0; j < mine.curves.size(); ++j) out[j] = other.keys(mine.curves[j].property()) ? 1 : 0;
    };
    flags(*animation, *from->animation, e->shared);
    // The outgoing entry's flags are rebuilt too, because those it has describe its own earlier
    // mix.
    flags(*from->animation, *animation, from->shared);
  }
  slot = e;
  return e;
}

TrackEntry* AnimationState::getCurrent(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<size_t>(track)].get();
}

void AnimationState::clearTrack(int track) {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
  tracks_[static_cast<size_t>(track)].reset();
}

void AnimationState::update(float dt) {
  dt *= timeScale;
  for (auto& e : tracks_) {
    if (!e) continue;
    e->trackTime += static_cast<double>(dt * e->timeScale);
    if (e->mixingFrom) {
      e->mixingFrom->trackTime += static_cast<double>(dt * e->mixingFrom->timeScale);
      // Mix time ignores the entry's own timeScale: with dt 0.1, a state scale of 2 and an entry
      // scale of 0.5, trackTime gains 0.1 and mixTime 0.2.
      e->mixTime += dt;
    }
  }
}

void AnimationState::applyEntry(TrackEntry& e, Skeleton& sk, bool onSetup) {
  const MixBlend base = onSetup ? MixBlend::Setup : MixBlend::Current;
  float mix = 1;
  const bool mixing = static_cast<bool>(e.mixingFrom);
  if (mixing) {
    const TrackEntry& from = *e.mixingFrom;
    mix = e.mixDuration > 0 ? std::min(1.f, e.mixTime / e.mixDuration) : 1.f;
    const float ft = from.animationTime();
    const auto& curves = from.animation->curves;
    for (size_t j = 0; j < curves.size(); ++j) {
      // What the new animation also keys is taken at full weight and then blended towards
      // the new value below; the rest fades out with the mix.
      const bool shared = j < from.shared.size() && from.shared[j];
      applyCurve(curves[j], sk, ft, (shared ? 1.f : 1.f - mix) * from.alpha, base);
    }
  }
  const float t = e.animationTime();
  const auto& curves = e.animation->curves;
  for (size_t j = 0; j < curves.size(); ++j) {
    // A shared property must blend onto what the outgoing curve has just written. At mix 0.25 and
    // full alphas that leaves 0.75 of the old value and 0.25 of the new; starting from the setup
    // pose would discard the old.
    const bool shared = mixing && j < e.shared.size() && e.shared[j];
    applyCurve(curves[j], sk, t, mix * e.alpha, shared ? MixBlend::Current : base);
  }
  applyAttachments(*e.animation, sk, t, base);
  applyDrawOrder(*e.animation, sk, t, base);
  queueEvents(e);
  e.lastTime = e.trackTime;
  // Dropped after the step with mix 1, not before it: at weight 0 on the setup pose, that step is
  // what puts properties keyed by the outgoing animation alone back to their setup values.
  if (mixing && mix >= 1) e.mixingFrom.reset();
}

void AnimationState::queueEvents(const TrackEntry& e) {
  const Animation& a = *e.animation;
  const double prev = e.lastTime, cur = e.trackTime;
  if (cur <= prev) return;
  const double d = a.duration;
  AnimationEvent ev;
  ev.track = e.track;
  ev.animation = &a;
  auto fire = [&](const EventKey& k) {
    ev.kind = AnimationEvent::Kind::Event;
    ev.data = &data_->skeletonData().events[static_cast<size_t>(k.event)];
    ev.intValue = k.intValue;
    ev.floatValue = k.floatValue;
    ev.stringValue = k.stringValue;
    ev.time = k.time;
    queue_.push_back(ev);
  };
  auto complete = [&] {
    ev.kind = AnimationEvent::Kind::Complete;
    ev.data = nullptr;
    ev.intValue = 0;
    ev.floatValue = 0;
    ev.stringValue = {};
    ev.time = a.duration;
    queue_.push_back(ev);
  };
  if (!e.loop || d <= 0) {
    const double end = std::min(cur, d);
    for (const EventKey& k : a.events)
      if (k.time > prev && k.time <= end) fire(k);
    // True for the apply that crosses the end, so holding the last pose does not complete again.
    if (prev < d && cur >= d) complete();
    return;
  }
  // Every pass of the loop between the two applies, each key at pass * d + its time. A pass
  // either side is included and filtered, so rounding in the division loses nothing. A huge
  // step over a tiny loop is cut to its last passes so that it cannot stall the frame.
  constexpr int kMaxPasses = 64;
  const double lastPass = std::floor(cur / d) + 1;
  // With d = 1, prev = 0.9 and cur = 2.3, lastPass is 3 and first is 0, so passes 0 to 3 are
  // scanned and completions fire at 1 and 2. The 0.0 covers the first apply, where prev is
  // negative.
  const double first = std::max({0.0, std::floor(prev / d) - 1, lastPass - kMaxPasses});
  // Counted in int so the loop ends even where n is too large for a double to tell n from n + 1.
  for (int i = 0; i <= kMaxPasses + 2; ++i) {
    const double n = first + i;
    if (n > lastPass) break;
    const double base = n * d;
    for (const EventKey& k : a.events) {
      const double at = base + k.time;
      if (at > prev && at <= cur) fire(k);
    }
    // Queued after the keys of its pass and before those of the next, so a key at 0 follows the
    // Complete it shares a moment with.
    const double end = base + d;
    if (end > prev && end <= cur) complete();
  }
}

void AnimationState::apply(Skeleton& skeleton) {
  for (size_t i = 0; i < tracks_.size(); ++i)
    if (tracks_[i]) applyEntry(*tracks_[i], skeleton, i == 0);
  // Without a listener the events are discarded, or they would pile up and reach one set later.
  if (queue_.empty() || !listener_) {
    queue_.clear();
    return;
  }
  // The listener may set animations, or even drop this state: deliver from a local batch
  // and touch members afterwards only while the state is still alive.
  std::vector<AnimationEvent> batch;
  batch.swap(queue_);
  const std::weak_ptr<bool> alive = alive_;
  // Keeps the callable alive if the listener replaces itself; the rest of this batch still goes to
  // it.
  const std::shared_ptr<const Listener> listener = listener_;
  for (const auto& ev : batch) {
    (*listener)(ev);
    if (alive.expired()) return;
  }
  if (queue_.empty()) {
    batch.clear();
    queue_.swap(batch);  // keep the capacity for the next frame
  }
}

}  // namespace pf::skeleton
