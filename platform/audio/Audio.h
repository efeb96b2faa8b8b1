#pragma once
// Sound: short sounds and streams, played once (with a completion), n more times, or forever.
//
// Two backends behind one API, one chosen and started on the service's first call (an App
// that plays nothing never opens the sound device):
//  - SDL_mixer (asked for: the App's AppOptions::audio true): short sounds are decoded into memory (Mix_Chunk)
//    and mixed on channels; a stream (Mix_Music) is decoded while it plays. SDL_mixer has one
//    music stream, so starting a stream stops the stream that is playing.
//  - Recording (not asked for, or no sound device): the same API without
//    SDL_mixer. It notes what was played and when in game time, and ends each play when its
//    length has passed in game time (the real length of the MP3, read from its frames), so
//    completions come at the moment they would with sound.
//
// Completions always run on the game thread, at the start of the step after the sound ended
// or was stopped, with `completed` false when it was stopped (stop, stopAll, dispose, or a
// new stream). SDL_mixer reports the end on its audio thread; that report only posts to the
// game clock.
//
// Handles are generation-checked (base/Handle.h): after dispose (or once a play has ended) a handle is
// stale, and every call with a stale handle does nothing (play returns an empty handle).
//
// Paths are resource-relative ("SFX/a.mp3").

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Handle.h"
#include "platform/base/Log.h"
#include "platform/clock/FrameClock.h"

namespace pf {

class Resources;

struct SoundTag;
struct PlayTag;
/// A loaded sound: alive until disposed.
using SoundHandle = Handle<SoundTag>;
/// One play of a sound: alive until it ends or is stopped.
using PlayHandle = Handle<PlayTag>;

struct PlayOptions {
  /// Further repetitions after the first play: 0 plays once, n plays n + 1 times, -1 forever.
  int loops = 0;
  /// 0 (silent) to 1 (full), times the master volume.
  float volume = 1;
  /// Runs once on the game thread when the play is over; `completed` is false when stopped.
  std::function<void(bool completed)> onComplete;
};

/// One play, as the recording backend saw it.
struct PlayRecord {
  std::string path;
  bool stream = false;
  int loops = 0;
  float volume = 1;
  int64_t startMs = 0;               ///< Game time of the play.
  std::optional<int64_t> endedMs;    ///< Game time it ran to its end.
  std::optional<int64_t> stoppedMs;  ///< Game time it was stopped before its end.
};

class Audio {
 public:
  /// `mixer` false: the recording backend. Sounds are read through `resources`; completions
  /// are posted to `clock` (the recording backend also ends plays in its per-frame pass);
  /// what cannot be loaded or played goes to `log`.
  Audio(bool mixer, const Resources& resources, FrameClock& clock, LogSink log);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  /// A short sound, decoded into memory. Empty (and a log line) when missing or unreadable.
  [[nodiscard]] SoundHandle loadSound(const std::string& path);
  /// A stream, decoded while it plays (background music).
  [[nodiscard]] SoundHandle loadStream(const std::string& path);
  /// Frees the sound; its plays stop first (their completions get false). Stale: nothing.
  void dispose(SoundHandle sound);

  PlayHandle play(SoundHandle sound, PlayOptions options = {});
  /// Stops one play. Stale: nothing.
  void stop(PlayHandle play);
  /// Stops every play of every sound.
  void stopAll();
  /// True while the play is under way (false once it has ended or been stopped).
  bool isAlive(PlayHandle play) const;

  /// Master volume, 0 to 1; applies to the plays under way too.
  void setVolume(float volume);
  void setVolume(PlayHandle play, float volume);

  /// Length of one play through, in ms (0 for a stale handle).
  int64_t durationMs(SoundHandle sound) const;
  /// True until the sound is disposed.
  bool isAlive(SoundHandle sound) const;

  /// Asks that the game's sound mix with other apps' sound instead of silencing them, where
  /// the platform has such a mode (iOS's ambient audio category, through SDL's hint). True
  /// when the platform has it; desktops mix anyway and report false.
  bool mixWithOtherApps();

  /// True for the recording backend.
  bool recording() const;
  /// The plays kept in the record: a run that plays for hours would otherwise hold every
  /// play it ever made. Past this many, the older half is let go.
  static constexpr size_t kKeptRecords = 4096;
  /// The latest plays, in order, at most kKeptRecords of them (recording backend only; empty
  /// with SDL_mixer).
  const std::vector<PlayRecord>& played() const;

  /// Plays still under way.
  size_t activePlays() const;

  struct Core;

 private:
  /// The backend, started on the first call.
  Core& core() const;

  std::shared_ptr<Core> core_;
};

}  // namespace pf
