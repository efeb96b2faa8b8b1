/*
 * Checks how sounds and streams load, play, stop and are disposed of, on both backends of
 * pf::Audio. With audio off, ends follow from a file's length and the game time, which the tests
 * move with advance() and step(). With audio on, the mixer plays in real time, so the tests step
 * the App until a completion arrives, and skip themselves if the App fell back to recording. On
 * both backends a completion comes in a step, not inside the call that stops a play, so a test
 * must step before it looks at what its callbacks noted.
 */
#include "platform/audio/Audio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/app/App.h"
#include "platform/audio/Mp3Info.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = fs::path(GAME_SOURCE_DIR) / "tests/platform/audio/fixtures";
constexpr const char* kBlip = "blip-300ms.mp3";         // 300 ms
constexpr const char* kTone = "tone-500ms-stereo.mp3";  // 548 ms as encoded

// With sound true the App only asks for the mixer: it may still end up recording, so callers that
// need real playback check recording() first. The log is kept even when quiet, which logged()
// relies on.
std::unique_ptr<pf::App> makeApp(bool sound, fs::path resources = kFixtures) {
  pf::AppOptions o;
  o.audio = sound;
  o.resourceDir = std::move(resources);
  auto app = std::make_unique<pf::App>(o);
  app->quietLog = true;
  return app;
}

// Binary mode keeps the MP3 bytes as they are. A file that cannot be opened gives an empty string
// rather than an error.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool logged(const pf::App& app, const std::string& part) {
  for (const auto& l : app.logLines())
    if (l.find(part) != std::string::npos) return true;
  return false;
}

/// What completions a test saw: (completed, game time) in order.
struct Completions {
  std::vector<std::pair<bool, int64_t>> seen;
  // The callback keeps the addresses of this object and of the App, so both must stay in place for
  // as long as a play using it may still end.
  std::function<void(bool)> hook(pf::App& app) {
    return [this, &app](bool completed) { seen.emplace_back(completed, app.nowMs()); };
  }
};

// --- Recording backend: game time only, no SDL_mixer ---

TEST(AudioRecording, CompletesWhenTheRealLengthHasPassedInGameTime) {
  auto app = makeApp(false);
  auto& audio = app->audio();
  ASSERT_TRUE(audio.recording());
  EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);  // the mixer was never opened

  const auto blip = audio.loadSound(kBlip);
  ASSERT_TRUE(blip);
  EXPECT_EQ(audio.durationMs(blip), 300);

  // Moves off time zero first, so that a start time taken from the game clock differs from one
  // left at 0.
  app->advance(100);
  Completions once, thrice;
  const auto p1 = audio.play(blip, {.onComplete = once.hook(*app)});
  // loops counts the repeats after the first pass: 2 means three passes, 3 x 300 = 900 ms.
  const auto p3 = audio.play(blip, {.loops = 2, .volume = 0.5f, .onComplete = thrice.hook(*app)});
  ASSERT_TRUE(p1 && p3);
  EXPECT_NE(p1, p3);
  const int64_t start = app->nowMs();

  app->advance(280);  // steps are 16.7 ms: this stays short of the end
  EXPECT_TRUE(once.seen.empty());
  EXPECT_TRUE(audio.isAlive(p1));
  app->advance(40);  // the end falls in this span; the completion follows in the next step
  ASSERT_EQ(once.seen.size(), 1u);
  EXPECT_TRUE(once.seen[0].first);
  EXPECT_GE(once.seen[0].second, start + 300);
  // Two steps of 16.7 ms, each rounded up: one to land on or past the end, one to deliver the
  // completion.
  EXPECT_LE(once.seen[0].second, start + 300 + 2 * 17);
  EXPECT_FALSE(audio.isAlive(p1));

  // Some 333 ms have gone by since the start, so 541 more stays short of 900 even when rounded up
  // to whole steps; the 60 ms after that go past it.
  app->advance(900 - 339 - 20);
  EXPECT_TRUE(thrice.seen.empty());
  app->advance(60);
  ASSERT_EQ(thrice.seen.size(), 1u);
  EXPECT_TRUE(thrice.seen[0].first);

  ASSERT_EQ(audio.played().size(), 2u);
  const pf::PlayRecord& r = audio.played()[1];
  EXPECT_EQ(r.path, kBlip);
  EXPECT_FALSE(r.stream);
  EXPECT_EQ(r.loops, 2);
  EXPECT_FLOAT_EQ(r.volume, 0.5f);
  EXPECT_EQ(r.startMs, start);
  // The record holds the exact end worked out from the length, not the later step in which the
  // callback ran.
  EXPECT_EQ(r.endedMs, start + 900);
  EXPECT_FALSE(r.stoppedMs);
  EXPECT_EQ(audio.played()[0].endedMs, start + 300);
}

TEST(AudioRecording, LoopsForeverUntilStoppedAndThenReportsNotCompleted) {
  auto app = makeApp(false);
  auto& audio = app->audio();
  const auto tone = audio.loadSound(kTone);
  Completions c;
  const auto p = audio.play(tone, {.loops = -1, .onComplete = c.hook(*app)});
  // More than 18 passes of the 548 ms tone, so an end after any single pass would show up here.
  app->advance(10000);
  EXPECT_TRUE(c.seen.empty());
  EXPECT_TRUE(audio.isAlive(p));
  audio.stop(p);
  EXPECT_FALSE(audio.isAlive(p));
  EXPECT_TRUE(c.seen.empty());  // never inside stop(): at the start of the next step
  const int64_t stoppedAt = app->nowMs();
  app->step();
  ASSERT_EQ(c.seen.size(), 1u);
  EXPECT_FALSE(c.seen[0].first);
  EXPECT_EQ(audio.played()[0].loops, -1);
  EXPECT_EQ(audio.played()[0].stoppedMs, stoppedAt);
  audio.stop(p);  // stale: nothing
  app->step();
  EXPECT_EQ(c.seen.size(), 1u);
}

TEST(AudioRecording, AStreamReplacesTheStreamThatIsPlaying) {
  auto app = makeApp(false);
  auto& audio = app->audio();
  const auto bgm = audio.loadStream(kTone);
  const auto melody = audio.loadStream(kBlip);
  Completions first, second;
  const auto a = audio.play(bgm, {.loops = -1, .onComplete = first.hook(*app)});
  app->advance(50);
  // Only one stream plays at a time: starting the melody stops the music, whose callback then gets
  // false in the next step.
  const auto b = audio.play(melody, {.loops = -1, .onComplete = second.hook(*app)});
  app->step();
  ASSERT_EQ(first.seen.size(), 1u);
  EXPECT_FALSE(first.seen[0].first);
  EXPECT_FALSE(audio.isAlive(a));
  EXPECT_TRUE(audio.isAlive(b));
  EXPECT_TRUE(audio.played()[0].stream);
  EXPECT_TRUE(audio.played()[0].stoppedMs);
  audio.stopAll();
  app->step();
  ASSERT_EQ(second.seen.size(), 1u);
  EXPECT_EQ(audio.activePlays(), 0u);
}

TEST(AudioRecording, HandlesAreStaleAfterDispose) {
  auto app = makeApp(false);
  auto& audio = app->audio();
  const auto blip = audio.loadSound(kBlip);
  Completions c;
  const auto p = audio.play(blip, {.loops = -1, .onComplete = c.hook(*app)});
  audio.dispose(blip);
  EXPECT_FALSE(audio.isAlive(blip));
  app->step();
  ASSERT_EQ(c.seen.size(), 1u);
  EXPECT_FALSE(c.seen[0].first);  // its play was stopped

  // Stale handles do nothing, also once their slots are reused by new sounds and plays.
  const auto again = audio.loadSound(kTone);
  // The new sound takes over the freed slot, so the index alone cannot tell the two handles apart;
  // they must still compare unequal.
  EXPECT_EQ(again.index, blip.index);
  EXPECT_NE(again, blip);
  EXPECT_FALSE(audio.play(blip));
  EXPECT_TRUE(logged(*app, "not loaded"));
  const auto q = audio.play(again, {.loops = -1});
  EXPECT_EQ(q.index, p.index);
  // p and q share a slot. If the calls went by index alone, they would stop or mute q and dispose
  // of the new sound.
  audio.stop(p);
  audio.setVolume(p, 0);
  audio.dispose(blip);
  EXPECT_TRUE(audio.isAlive(q));
  EXPECT_TRUE(audio.isAlive(again));
  EXPECT_EQ(audio.durationMs(blip), 0);
}

TEST(AudioRecording, ACompletionMayPlayAgain) {
  // The game's "play once, then release" and chains of sounds run from completions.
  auto app = makeApp(false);
  auto& audio = app->audio();
  int ends = 0;
  const auto blip = audio.loadSound(kBlip);
  std::function<void(bool)> replay = [&](bool) {
    // Ends 1 and 2 start the next play and end 3 disposes of the sound, so both are done from
    // inside a completion of that same sound.
    if (++ends < 3)
      audio.play(blip, {.onComplete = replay});
    else
      audio.dispose(blip);
  };
  audio.play(blip, {.onComplete = replay});
  // Room for three plays of 300 ms and the short wait for a step before each completion.
  app->advance(1000);
  EXPECT_EQ(ends, 3);
  EXPECT_FALSE(audio.isAlive(blip));
  EXPECT_EQ(audio.played().size(), 3u);
  EXPECT_LT(audio.played()[1].startMs, audio.played()[2].startMs);
}

TEST(AudioRecording, KeepsTheLatestPlaysAndStillEndsThoseWhoseRecordsWereLetGo) {
  // Hours of play: the record keeps the latest plays only, and plays whose records went still
  // stop and end as they would.
  auto app = makeApp(false);
  auto& audio = app->audio();
  const auto blip = audio.loadSound(kBlip);
  const auto tone = audio.loadSound(kTone);
  Completions early;
  const auto forever = audio.play(tone, {.loops = -1, .onComplete = early.hook(*app)});
  // One and a half times the limit and one more, so the oldest records, with that of the endless
  // play first among them, have to go.
  const size_t plays = pf::Audio::kKeptRecords + pf::Audio::kKeptRecords / 2 + 1;
  for (size_t i = 0; i < plays; ++i) audio.play(blip);
  EXPECT_LE(audio.played().size(), pf::Audio::kKeptRecords);
  // The lower bound leaves room for dropping old records in batches, but not for clearing them
  // all.
  EXPECT_GE(audio.played().size(), pf::Audio::kKeptRecords / 2);

  const auto last = audio.play(tone, {.loops = -1});
  audio.stop(forever);
  audio.stop(last);
  app->advance(400);  // the blips end
  ASSERT_EQ(early.seen.size(), 1u);
  EXPECT_FALSE(early.seen[0].first);
  EXPECT_EQ(audio.activePlays(), 0u);
  const auto& kept = audio.played();
  EXPECT_EQ(kept.back().path, kTone);
  // No game time has passed since the App was made, so the stop time is a real value of 0. That
  // differs from having none, which is what the blip below must show.
  EXPECT_EQ(kept.back().stoppedMs, 0);
  EXPECT_EQ(kept[kept.size() - 2].path, kBlip);
  EXPECT_EQ(kept[kept.size() - 2].endedMs, 300);
  EXPECT_FALSE(kept[kept.size() - 2].stoppedMs);
}

TEST(AudioRecording, MissingAndUnreadableFilesAreClearErrors) {
  const fs::path dir = fs::temp_directory_path() / "audio-test-bad";
  fs::create_directories(dir);
  { std::ofstream(dir / "bad.mp3") << "not an mp3"; }
  // Both backends must refuse the same files with the same messages, so a test that only records
  // still notices a bad path.
  for (bool sound : {false, true}) {
    SCOPED_TRACE(sound);
    auto app = makeApp(sound, dir);
    auto& audio = app->audio();
    EXPECT_FALSE(audio.loadSound("SFX/none.mp3"));
    EXPECT_TRUE(logged(*app, "sound not found: SFX/none.mp3"));
    EXPECT_FALSE(audio.loadSound("../outside.mp3"));
    EXPECT_FALSE(audio.loadStream("bad.mp3"));
    EXPECT_TRUE(logged(*app, "bad.mp3"));
  }
  fs::remove_all(dir);
}

// --- SDL_mixer on SDL's dummy audio driver: real decoding and mixing, in real time ---

/// Steps the app (as the main loop does) until `done` or a few seconds have passed.
bool stepUntil(pf::App& app, const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The condition is tested before the first step, so one that already holds returns true without
  // stepping.
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    // The mixer runs on the real clock, so stepping alone would not bring the end of a sound
    // nearer.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    app.step();
  }
  return true;
}

// Gives each test its own App with the mixer open. The App goes with the fixture, which frees the
// device for the next test, as only one App can hold it.
class AudioMixer : public ::testing::Test {
 protected:
  void SetUp() override {
    app_ = makeApp(true);
    if (app_->audio().recording()) GTEST_SKIP() << "no SDL audio driver could open (run with SDL_AUDIODRIVER=dummy)";
  }
  pf::Audio& audio() { return app_->audio(); }
  std::unique_ptr<pf::App> app_;
};

TEST_F(AudioMixer, DecodesToTheLengthTheFramesSay) {
  for (const char* f : {kBlip, kTone}) {
    SCOPED_TRACE(f);
    const auto sound = audio().loadSound(f);
    const auto stream = audio().loadStream(f);
    ASSERT_TRUE(sound && stream);
    const auto info = pf::readMp3Info(readFile(kFixtures / f));
    ASSERT_TRUE(info);
    // Within one MP3 frame (26 ms at 44.1 kHz) of the decoder, so the recording backend's
    // completions fall where the real ones do.
    EXPECT_NEAR(double(audio().durationMs(sound)), double(info->durationMs()), 27.0);
    EXPECT_NEAR(double(audio().durationMs(stream)), double(info->durationMs()), 27.0);
  }
}

TEST_F(AudioMixer, CompletionsArriveOnTheGameThreadInAStep) {
  const auto blip = audio().loadSound(kBlip);
  // Empty until the callback runs, which keeps "not called yet" apart from "called with false".
  std::optional<bool> completed;
  std::thread::id where;
  const auto p = audio().play(blip, {.onComplete = [&](bool c) {
                                completed = c;
                                where = std::this_thread::get_id();
                              }});
  ASSERT_TRUE(p);
  EXPECT_TRUE(audio().isAlive(p));
  ASSERT_TRUE(stepUntil(*app_, [&] { return completed.has_value(); }));
  EXPECT_TRUE(*completed);
  // SDL_mixer reports finished channels from its audio thread, so the end has to be handed over to
  // the step for this to hold.
  EXPECT_EQ(where, std::this_thread::get_id());
  EXPECT_FALSE(audio().isAlive(p));
}

TEST_F(AudioMixer, StopDisposeAndStreamsReportNotCompleted) {
  const auto blip = audio().loadSound(kBlip);
  const auto tone = audio().loadSound(kTone);
  const auto bgm = audio().loadStream(kTone);
  const auto melody = audio().loadStream(kBlip);
  std::vector<std::string> ends;
  // The label is copied into each callback, while ends is shared by reference and so collects the
  // order across all plays.
  auto note = [&](std::string what) {
    return [&ends, what](bool c) { ends.push_back(what + (c ? " done" : " stopped")); };
  };

  const auto looping = audio().play(blip, {.loops = -1, .onComplete = note("loop")});
  const auto other = audio().play(tone, {.loops = -1, .onComplete = note("tone")});
  const auto music = audio().play(bgm, {.loops = -1, .volume = 0.3f, .onComplete = note("bgm")});
  ASSERT_TRUE(looping && other && music);
  app_->step();
  audio().stop(looping);
  audio().dispose(tone);
  audio().play(melody, {.loops = -1, .onComplete = note("melody")});  // replaces bgm
  EXPECT_TRUE(ends.empty());
  app_->step();
  // Stopping, disposing and replacing all wait for the same step and are then reported in the
  // order they were made.
  EXPECT_EQ(ends, (std::vector<std::string>{"loop stopped", "tone stopped", "bgm stopped"}));
  audio().stopAll();
  app_->step();
  EXPECT_EQ(ends.back(), "melody stopped");
  EXPECT_EQ(audio().activePlays(), 0u);
  // Asks SDL_mixer itself, over all channels, so a play that was only forgotten by the bookkeeping
  // would still be caught.
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_EQ(Mix_PlayingMusic(), 0);

  // Stale handles after dispose.
  EXPECT_FALSE(audio().play(tone));
  audio().stop(other);
  audio().setVolume(other, 1);
  EXPECT_FALSE(audio().isAlive(other));
}

TEST_F(AudioMixer, MoreSoundsThanChannelsAllPlay) {
  const auto blip = audio().loadSound(kBlip);
  int done = 0;
  // SDL_mixer starts with 8 channels, so 40 plays at once need more to be allocated. Only a
  // completed play adds 1 to done; a single one cut short would leave it under 40 and the wait
  // would time out.
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(audio().play(blip, {.onComplete = [&](bool c) { done += c; }}));
  EXPECT_EQ(audio().activePlays(), 40u);
  ASSERT_TRUE(stepUntil(*app_, [&] { return done == 40; }));
}

TEST_F(AudioMixer, ASecondAppRecordsInsteadOfSharingTheDevice) {
  auto second = makeApp(true);
  EXPECT_TRUE(second->audio().recording());
  EXPECT_TRUE(logged(*second, "held by another App"));
  second.reset();
  // Destroying the App that only recorded must not close the mixer that the first one still holds.
  EXPECT_FALSE(audio().recording());
  const auto blip = audio().loadSound(kBlip);
  bool done = false;
  audio().play(blip, {.onComplete = [&](bool) { done = true; }});
  EXPECT_TRUE(stepUntil(*app_, [&] { return done; }));  // the first App still hears its sounds
}

// Every MP3 that ships: decodable by SDL_mixer, and readable by the recording backend.
TEST(AudioResources, EveryShippedMp3Loads) {
  const fs::path root = GAME_TEST_RESOURCES;
  std::vector<std::string> mp3s;
  // With an error code, a missing folder leaves the list empty and the test skips instead of
  // throwing.
  std::error_code ec;
  if (fs::is_directory(root / "SFX", ec))
    for (const auto& e : fs::recursive_directory_iterator(root / "SFX", ec))
      if (e.is_regular_file() && e.path().extension() == ".mp3")
        mp3s.push_back(fs::relative(e.path(), root).generic_string());
  if (mp3s.empty()) GTEST_SKIP() << "no MP3 under " << (root / "SFX") << " yet (build the resources first)";

  auto app = makeApp(true, root);
  auto& audio = app->audio();
  if (audio.recording()) GTEST_SKIP() << "no SDL audio driver could open (run with SDL_AUDIODRIVER=dummy)";
  for (const auto& path : mp3s) {
    SCOPED_TRACE(path);
    const auto s = audio.loadSound(path);
    ASSERT_TRUE(s) << app->logLines().back();
    EXPECT_GT(audio.durationMs(s), 0);
    const auto info = pf::readMp3Info(readFile(root / path));
    ASSERT_TRUE(info);
    EXPECT_NEAR(double(info->durationMs()), double(audio.durationMs(s)), 27.0);
    // Released at once, so the decoded sounds do not pile up in memory over the whole folder.
    audio.dispose(s);
  }
}

}  // namespace
