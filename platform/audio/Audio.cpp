#include "platform/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/audio/Mp3Info.h"
#include "platform/resource/Resources.h"

namespace pf {

namespace {

constexpr int kMusicChannel = -2;     // PlaySlot::channel of a stream
constexpr int kRecordedChannel = -3;  // PlaySlot::channel in the recording backend
constexpr int kFirstChannels = 16;

// The platform's one piece of process-wide mutable state. SDL_mixer reports the end of a
// channel or of the music through plain function pointers that carry no user data, so the
// service that opened the mixer has to be found from a global. SDL_mixer has one device per
// process, hence one open mixer at most: the service claims this slot when it opens the
// device and clears it before closing it, always under the mutex, and the callbacks hold the
// mutex while they use the pointer, so they never see a service being destroyed.
struct OpenMixer {
  std::mutex mutex;
  Audio::Core* core = nullptr;
};
OpenMixer& openMixer() {
  static OpenMixer m;
  return m;
}

int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }

}  // namespace

struct Audio::Core : std::enable_shared_from_this<Audio::Core> {
  struct SoundSlot {
    std::string path;
    bool stream = false;
    int64_t durationMs = 0;
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
  };
  struct PlaySlot {
    bool ending = false;  // stopped, or its end is reported and the completion is on its way
    SoundHandle sound;
    int channel = kRecordedChannel;
    float volume = 1;
    int64_t endMs = -1;        // recording: game time of the end; -1 forever
    size_t record = SIZE_MAX;  // recording: the number of its record among every play so far
    std::function<void(bool)> onComplete;
  };
  /// What the audio thread may see: which play a channel is sounding.
  struct Voice {
    PlayHandle play;
    bool stopping = false;
  };

  Core(bool mixer, const Resources& res, FrameClock& c, LogSink l)
      : wantMixer(mixer), resources(res), clock(c), log(orDropped(std::move(l))) {}

  const bool wantMixer;
  bool opened = false;  // the backend is chosen and started on the first call
  const Resources& resources;
  FrameClock& clock;
  LogSink log;
  bool recording = true;
  float master = 1;
  SlotPool<SoundSlot, SoundTag> sounds;
  SlotPool<PlaySlot, PlayTag> plays;
  PlayHandle streamPlay;
  std::vector<PlayRecord> records;
  size_t recordsDropped = 0;  // the oldest records let go: records[0] is the play of that number

  // The record of the play of that number; null once it was let go.
  PlayRecord* recordOf(size_t n) { return n >= recordsDropped ? &records[n - recordsDropped] : nullptr; }
  void addRecord(PlaySlot& p, PlayRecord r) {
    if (records.size() >= Audio::kKeptRecords) {
      records.erase(records.begin(), records.begin() + Audio::kKeptRecords / 2);
      recordsDropped += Audio::kKeptRecords / 2;
    }
    p.record = recordsDropped + records.size();
    records.push_back(std::move(r));
  }
  Subscription frameListener;

  std::mutex voicesMutex;  // guards channels and music; never held while calling SDL_mixer
  std::vector<std::optional<Voice>> channels;
  std::optional<Voice> music;

  // --- Set-up ---

  void open() {
    // Mixing with other apps (iOS's ambient category) is decided when the device opens.
#ifdef SDL_HINT_AUDIO_CATEGORY
    SDL_SetHint(SDL_HINT_AUDIO_CATEGORY, "ambient");
#endif
    if (!wantMixer) {
      startRecording();
      return;
    }
    {
      std::lock_guard<std::mutex> lock(openMixer().mutex);
      if (openMixer().core) {
        log("Audio: the sound device is held by another App in this process; recording sounds instead");
        startRecording();
        return;
      }
      openMixer().core = this;
    }
    std::string failure;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      failure = SDL_GetError();
    } else {
      if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) log(std::string("Audio: no MP3 decoder: ") + Mix_GetError());
      if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        failure = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
      }
    }
    if (!failure.empty()) {
      {
        std::lock_guard<std::mutex> lock(openMixer().mutex);
        openMixer().core = nullptr;
      }
      log("Audio: cannot open the sound device (" + failure + "); sounds are silent");
      startRecording();
      return;
    }
    recording = false;
    Mix_AllocateChannels(kFirstChannels);
    {
      std::lock_guard<std::mutex> lock(voicesMutex);
      channels.assign(kFirstChannels, std::nullopt);
    }
    Mix_ChannelFinished([](int channel) {
      std::lock_guard<std::mutex> lock(openMixer().mutex);
      if (openMixer().core) openMixer().core->voiceEnded(channel);
    });
    Mix_HookMusicFinished([] {
      std::lock_guard<std::mutex> lock(openMixer().mutex);
      if (openMixer().core) openMixer().core->voiceEnded(kMusicChannel);
    });
  }

  void startRecording() {
    recording = true;
    std::weak_ptr<Core> weak = weak_from_this();
    frameListener = clock.onFrame([weak] {
      if (auto c = weak.lock()) c->endDuePlays();
    });
  }

  void close() {
    frameListener.reset();
    if (recording) return;
    {
      std::lock_guard<std::mutex> lock(openMixer().mutex);
      if (openMixer().core == this) openMixer().core = nullptr;
    }
    Mix_ChannelFinished(nullptr);
    Mix_HookMusicFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    sounds.forEach([](SoundHandle, SoundSlot& s) { freeData(s); });
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // --- Handles ---

  SoundSlot* find(SoundHandle h) { return sounds.find(h); }
  PlaySlot* find(PlayHandle h) { return plays.find(h); }

  // --- Loading ---

  SoundHandle load(const std::string& path, bool stream) {
    const auto file = resources.resolve(path);
    std::error_code ec;
    if (!file || !std::filesystem::is_regular_file(*file, ec)) {
      log("Audio: sound not found: " + path);
      return {};
    }
    SoundSlot s;
    s.path = path;
    s.stream = stream;
    if (recording) {
      const auto bytes = resources.readText(path);
      const auto info = bytes ? readMp3Info(*bytes) : std::nullopt;
      if (!info) {
        log("Audio: cannot read " + path + " as MP3");
        return {};
      }
      s.durationMs = info->durationMs();
    } else if (stream) {
      s.music = Mix_LoadMUS(file->c_str());
      if (!s.music) return loadFailed(path);
      const double seconds = Mix_MusicDuration(s.music);
      s.durationMs = seconds > 0 ? static_cast<int64_t>(std::llround(seconds * 1000)) : mp3Duration(path);
    } else {
      s.chunk = Mix_LoadWAV(file->c_str());
      if (!s.chunk) return loadFailed(path);
      int freq = 0, channelsOut = 0;
      Uint16 format = 0;
      Mix_QuerySpec(&freq, &format, &channelsOut);
      const int64_t frameBytes = int64_t(SDL_AUDIO_BITSIZE(format) / 8) * channelsOut;
      s.durationMs = freq > 0 && frameBytes > 0 ? int64_t(s.chunk->alen) * 1000 / (frameBytes * freq) : 0;
    }
    return sounds.add(std::move(s));
  }

  SoundHandle loadFailed(const std::string& path) {
    log("Audio: cannot load " + path + ": " + Mix_GetError());
    return {};
  }

  int64_t mp3Duration(const std::string& path) {
    const auto bytes = resources.readText(path);
    const auto info = bytes ? readMp3Info(*bytes) : std::nullopt;
    return info ? info->durationMs() : 0;
  }

  static void freeData(SoundSlot& s) {
    if (s.chunk) Mix_FreeChunk(s.chunk);
    if (s.music) Mix_FreeMusic(s.music);
    s.chunk = nullptr;
    s.music = nullptr;
  }

  void dispose(SoundHandle h) {
    SoundSlot* s = find(h);
    if (!s) return;
    plays.forEach([&](PlayHandle p, const PlaySlot& slot) {
      if (slot.sound == h) stop(p);
    });
    freeData(*s);
    sounds.remove(h);
  }

  // --- Playing ---

  PlayHandle play(SoundHandle h, PlayOptions opts) {
    SoundSlot* s = find(h);
    if (!s) {
      log("Audio: play of a sound that is not loaded (disposed or never loaded)");
      return {};
    }
    const bool stream = s->stream;
    if (stream && find(streamPlay)) stop(streamPlay);  // one stream at a time

    PlaySlot slot;
    slot.sound = h;
    slot.volume = std::clamp(opts.volume, 0.f, 1.f);
    slot.onComplete = std::move(opts.onComplete);
    const PlayHandle handle = plays.add(std::move(slot));
    PlaySlot& p = plays.at(handle);
    const int loops = std::max(-1, opts.loops);

    if (recording) {
      const int64_t now = clock.nowMs();
      p.channel = kRecordedChannel;
      p.endMs = loops < 0 ? -1 : now + s->durationMs * (loops + 1);
      addRecord(p, {s->path, stream, loops, p.volume, now, std::nullopt, std::nullopt});
    } else if (!(stream ? startMusic(handle, loops) : startChunk(handle, loops))) {
      log("Audio: cannot play " + s->path + ": " + Mix_GetError());
      plays.remove(handle);
      return {};
    }
    if (stream) streamPlay = handle;
    return handle;
  }

  bool startChunk(PlayHandle handle, int loops) {
    int channel = -1;
    size_t count;
    {
      std::lock_guard<std::mutex> lock(voicesMutex);
      for (size_t c = 0; c < channels.size() && channel < 0; ++c)
        if (!channels[c]) channel = static_cast<int>(c);
      if (channel >= 0) channels[size_t(channel)] = Voice{handle};
      count = channels.size();
    }
    if (channel < 0) {  // every channel busy: add as many again
      Mix_AllocateChannels(static_cast<int>(count * 2));
      std::lock_guard<std::mutex> lock(voicesMutex);
      channels.resize(count * 2);
      channel = static_cast<int>(count);
      channels[count] = Voice{handle};
    }
    PlaySlot& p = plays.at(handle);
    p.channel = channel;
    Mix_Volume(channel, mixVolume(master * p.volume));
    if (Mix_PlayChannel(channel, sounds.at(p.sound).chunk, loops) >= 0) return true;
    std::lock_guard<std::mutex> lock(voicesMutex);
    channels[size_t(channel)].reset();
    return false;
  }

  bool startMusic(PlayHandle handle, int loops) {
    PlaySlot& p = plays.at(handle);
    p.channel = kMusicChannel;
    {
      std::lock_guard<std::mutex> lock(voicesMutex);
      music = Voice{handle};
    }
    Mix_VolumeMusic(mixVolume(master * p.volume));
    // Mix_PlayMusic counts plays, not repetitions (0 and 1 both play once).
    if (Mix_PlayMusic(sounds.at(p.sound).music, loops < 0 ? -1 : loops + 1) == 0) return true;
    std::lock_guard<std::mutex> lock(voicesMutex);
    music.reset();
    return false;
  }

  void stop(PlayHandle h) {
    PlaySlot* p = find(h);
    if (!p || p->ending) return;
    p->ending = true;
    if (recording) {
      if (PlayRecord* r = recordOf(p->record)) r->stoppedMs = clock.nowMs();
      postFinish(h, false);
      return;
    }
    const int channel = p->channel;
    bool halt = false;
    {
      std::lock_guard<std::mutex> lock(voicesMutex);
      if (auto* v = voiceOf(channel); v && *v && (*v)->play == h) {
        (*v)->stopping = true;
        halt = true;
      }
    }
    // Halting reports the end through voiceEnded before it returns; the mutex is free so
    // that report can take it.
    if (halt) channel == kMusicChannel ? void(Mix_HaltMusic()) : void(Mix_HaltChannel(channel));
    bool unreported = false;
    {
      std::lock_guard<std::mutex> lock(voicesMutex);
      if (auto* v = voiceOf(channel); v && *v && (*v)->play == h) {
        v->reset();
        unreported = true;
      }
    }
    if (unreported) postFinish(h, false);
  }

  std::optional<Voice>* voiceOf(int channel) {
    if (channel == kMusicChannel) return &music;
    if (channel >= 0 && size_t(channel) < channels.size()) return &channels[size_t(channel)];
    return nullptr;
  }

  void stopAll() {
    plays.forEach([&](PlayHandle h, const PlaySlot&) { stop(h); });
  }

  /// SDL_mixer's report that a channel or the music fell silent: on the audio thread, or on
  /// the game thread inside a halt. Only looks the play up and posts.
  void voiceEnded(int channel) {
    std::optional<Voice> v;
    {
      std::lock_guard<std::mutex> lock(voicesMutex);
      if (auto* slot = voiceOf(channel)) {
        v = *slot;
        slot->reset();
      }
    }
    if (v) postFinish(v->play, !v->stopping);
  }

  void postFinish(PlayHandle h, bool completed) {
    std::weak_ptr<Core> weak = weak_from_this();
    clock.post([weak, h, completed] {
      if (auto c = weak.lock()) c->finish(h, completed);
    });
  }

  /// On the game thread: the play is over; its completion runs last, so it may play again.
  void finish(PlayHandle h, bool completed) {
    PlaySlot* p = find(h);
    if (!p) return;
    auto done = std::move(p->onComplete);
    plays.remove(h);
    if (h == streamPlay) streamPlay = {};
    if (done) done(completed);
  }

  void endDuePlays() {
    const int64_t now = clock.nowMs();
    plays.forEach([&](PlayHandle h, PlaySlot& p) {
      if (p.ending || p.endMs < 0 || p.endMs > now) return;
      p.ending = true;
      if (PlayRecord* r = recordOf(p.record)) r->endedMs = p.endMs;
      postFinish(h, true);
    });
  }

  void applyVolume(const PlaySlot& p) {
    if (recording) return;
    if (p.channel == kMusicChannel)
      Mix_VolumeMusic(mixVolume(master * p.volume));
    else if (p.channel >= 0)
      Mix_Volume(p.channel, mixVolume(master * p.volume));
  }
};

Audio::Audio(bool mixer, const Resources& resources, FrameClock& clock, LogSink log)
    : core_(std::make_shared<Core>(mixer, resources, clock, std::move(log))) {}

Audio::~Audio() {
  if (core_->opened) core_->close();
}

Audio::Core& Audio::core() const {
  if (!core_->opened) {
    core_->opened = true;
    core_->open();
  }
  return *core_;
}

SoundHandle Audio::loadSound(const std::string& path) { return core().load(path, false); }
SoundHandle Audio::loadStream(const std::string& path) { return core().load(path, true); }
void Audio::dispose(SoundHandle sound) { core().dispose(sound); }
PlayHandle Audio::play(SoundHandle sound, PlayOptions options) { return core().play(sound, std::move(options)); }
void Audio::stop(PlayHandle play) { core().stop(play); }
void Audio::stopAll() { core().stopAll(); }

bool Audio::isAlive(PlayHandle play) const {
  const Core::PlaySlot* p = core().find(play);
  return p && !p->ending;
}

void Audio::setVolume(float volume) {
  Core& c = core();
  c.master = std::clamp(volume, 0.f, 1.f);
  c.plays.forEach([&](PlayHandle, const Core::PlaySlot& p) { c.applyVolume(p); });
}

void Audio::setVolume(PlayHandle play, float volume) {
  Core& c = core();
  if (Core::PlaySlot* p = c.find(play)) {
    p->volume = std::clamp(volume, 0.f, 1.f);
    c.applyVolume(*p);
  }
}

int64_t Audio::durationMs(SoundHandle sound) const {
  const Core::SoundSlot* s = core().find(sound);
  return s ? s->durationMs : 0;
}
bool Audio::isAlive(SoundHandle sound) const { return core().find(sound) != nullptr; }

bool Audio::mixWithOtherApps() {
#ifdef SDL_HINT_AUDIO_CATEGORY
  SDL_SetHint(SDL_HINT_AUDIO_CATEGORY, "ambient");
  return std::string_view(SDL_GetPlatform()) == "iOS";
#else
  return false;
#endif
}

bool Audio::recording() const { return core().recording; }
const std::vector<PlayRecord>& Audio::played() const { return core().records; }

size_t Audio::activePlays() const {
  size_t n = 0;
  core().plays.forEach([&](PlayHandle, const Core::PlaySlot& p) { n += p.ending ? 0 : 1; });
  return n;
}

}  // namespace pf
