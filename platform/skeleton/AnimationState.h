#pragma once
// Playing animations on a skeleton: a mix table, numbered tracks with mixing, and events.
//
// Per frame: update(dt), then apply(skeleton), then skeleton.updateWorldTransform().
// - Tracks are applied in increasing order. Track 0 blends onto the setup pose; a higher
//   track overrides only what its animation keys, blended by its entry's alpha.
// - Replacing an entry mixes from the old one over the mix duration (mix table, else the
//   default mix): what both key goes from the old values to the new, what only the old one
//   keys fades back (to setup on track 0, to the lower tracks elsewhere). Only one entry
//   mixes out; the outgoing entry's attachment, draw-order and event keys are not applied.
// - Events fire for keys with lastTime < key time <= time (lastTime starts below 0, so keys
//   at 0 fire on the first apply), through every loop passed. They are queued while applying
//   and delivered to the listener once apply is done; changes the listener makes take effect
//   on the next apply.
// - Clearing a track leaves the pose as it is.
// Steady state allocates nothing: entries are made by setAnimation only.

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"

namespace pf::skeleton {

/// What a timeline blends onto: the setup pose (track 0) or the pose as it stands.
enum class MixBlend { Setup, Current };

/// Applies an animation at `time` (seconds, already wrapped or clamped) with weight `alpha`.
void applyAnimation(const Animation& a, Skeleton& skeleton, float time, float alpha, MixBlend blend);

class AnimationStateData {
 public:
  explicit AnimationStateData(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}
  const SkeletonData& skeletonData() const { return *data_; }

  /// Seconds used when the table has no entry for a pair.
  float defaultMix = 0;
  /// False when either animation is missing.
  bool setMix(std::string_view from, std::string_view to, float seconds);
  void setMix(const Animation* from, const Animation* to, float seconds);
  float getMix(const Animation* from, const Animation* to) const;

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::map<std::pair<const Animation*, const Animation*>, float> mixes_;
};

struct TrackEntry {
  const Animation* animation = nullptr;
  int track = 0;
  bool loop = false;
  double trackTime = 0;  ///< Seconds since the entry was set, times the time scales.
  double lastTime = -1;  ///< trackTime at the latest apply.
  float timeScale = 1;
  float alpha = 1;
  float mixTime = 0;      ///< Seconds into the mix from mixingFrom.
  float mixDuration = 0;  ///< Seconds; may be changed right after setAnimation.
  std::shared_ptr<TrackEntry> mixingFrom;

  const std::string& name() const { return animation->name; }
  /// Time into the animation: wrapped when looping, else held at the duration.
  float animationTime() const;
  /// A non-looping entry that has reached its end (it holds its last pose).
  bool isComplete() const { return !loop && trackTime >= animation->duration; }

  /// Per curve timeline: whether the other animation of the current mix keys it too.
  std::vector<uint8_t> shared;
};

struct AnimationEvent {
  enum class Kind { Event, Complete };
  Kind kind = Kind::Event;
  int track = 0;
  const Animation* animation = nullptr;
  const EventData* data = nullptr;  ///< Kind::Event only.
  int intValue = 0;
  float floatValue = 0;
  std::string_view stringValue;
  float time = 0;  ///< The key's time in the animation (Complete: the duration).
  /// The event's name; empty for Complete.
  std::string_view name() const { return data ? std::string_view(data->name) : std::string_view(); }
};

class AnimationState {
 public:
  static constexpr int kMaxTracks = 64;
  using Listener = std::function<void(const AnimationEvent&)>;

  explicit AnimationState(std::shared_ptr<const AnimationStateData> data);
  ~AnimationState();
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  const AnimationStateData& data() const { return *data_; }

  /// Sets an animation on a track (0 .. kMaxTracks - 1), mixing from what the track held.
  /// nullptr when the name or the track is not valid (nothing changes then).
  std::shared_ptr<TrackEntry> setAnimation(int track, std::string_view name, bool loop);
  std::shared_ptr<TrackEntry> setAnimation(int track, const Animation* animation, bool loop);
  /// The track's current entry, or nullptr.
  TrackEntry* getCurrent(int track) const;
  void clearTrack(int track);

  /// Advances every track by `dt` seconds.
  void update(float dt);
  /// Poses the skeleton from the tracks, then delivers the queued events.
  void apply(Skeleton& skeleton);

  /// Receives skeleton events and loop completions after each apply.
  void setListener(Listener fn) { listener_ = fn ? std::make_shared<const Listener>(std::move(fn)) : nullptr; }
  float timeScale = 1;

 private:
  void applyEntry(TrackEntry& e, Skeleton& skeleton, bool onSetup);
  void queueEvents(const TrackEntry& e);

  std::shared_ptr<const AnimationStateData> data_;
  std::vector<std::shared_ptr<TrackEntry>> tracks_;
  std::vector<AnimationEvent> queue_;
  std::shared_ptr<const Listener> listener_;  // shared, so delivery holds it without a copy
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pf::skeleton
