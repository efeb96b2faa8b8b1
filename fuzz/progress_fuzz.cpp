// The progress files on arbitrary bytes: the ticks of an art's lessons and shows
// ("nohTicks.json", "kabukiTicksShow.json", ...) and the introductions' record ("intro.json").
// The input's first byte picks the file, the rest is its content. Reading never stops the
// game; a tick lights its chapter and keeps every tick that was lit; what is read, saved and
// read again is the same.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/saveFolder.h"
#include "lessons/ticks.h"
#include "platform/store/Store.h"
#include "shell/hubSave.h"

namespace {

namespace hubSave = game::hubSave;
namespace ticks = game::ticks;

constexpr const char* kFiles[] = {"nohTicks.json", "kabukiTicksShow.json", "intro.json"};

void ticksFile(pf::Store& store, const std::string& file, int chapter) {
  const ticks::Ticks before = ticks::read(store, file);
  if (ticks::readOrCreate(store, file) != before) __builtin_trap();
  if (auto t = ticks::ticked(store, file, chapter)) store.save(file, *t);
  const ticks::Ticks after = ticks::read(store, file);
  for (int i = 1; i <= ticks::kChapters; ++i) {
    const auto at = static_cast<size_t>(i - 1);
    if (after[at] != (before[at] || i == chapter)) __builtin_trap();
  }
}

void introFile(pf::Store& store) {
  const hubSave::Intro read = hubSave::readIntro(store);
  const hubSave::Intro created = hubSave::readOrCreateIntro(store);
  if (created.intro != read.intro || created.introlecture != read.introlecture) __builtin_trap();
  if (!hubSave::saveIntro(store, {read.intro, true})) __builtin_trap();
  const hubSave::Intro again = hubSave::readIntro(store);
  if (again.intro != read.intro || !again.introlecture) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzzing::SaveFolder folder("progress-fuzz");
  const auto picked = fuzzing::pickFile(data, size, std::size(kFiles));
  const std::string file = kFiles[picked.index];
  const auto opened = folder.storeWith(file, picked.bytes, picked.size);
  pf::Store& store = *opened;
  if (file == "intro.json")
    introFile(store);
  else
    ticksFile(store, file, size > 1 ? data[size - 1] % (ticks::kChapters + 2) : 1);
  return 0;
}
