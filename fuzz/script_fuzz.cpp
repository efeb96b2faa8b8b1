// The script modules' reader on arbitrary bytes: a file that is no script must give an error
// naming why, never a crash, a hang or a leak; a module it accepts must hold what the scenes
// rely on without checking again. The bytes go the way of a module's file (the JSON reader,
// then the module reader); the reward records an accepted module passes on to the results
// screens are read as those screens read them.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lessons/scriptModules.h"
#include "platform/base/JsonReader.h"

namespace {

namespace scripts = game::scripts;

constexpr std::string_view kFile = "scripts/data-fuzz.json";

/// What the stages and the quiz scenes take for granted of an accepted module.
bool holdsWhatTheScenesRelyOn(const scripts::ScriptModule& m) {
  const auto& lesson = m.normalFrames;
  if (lesson.heroes.empty() || lesson.heroes.front() != "hero" || !lesson.lf) return false;
  if (!m.quizFrames) return true;
  const auto& show = *m.quizFrames;
  return !show.heroes.empty() && show.qf && show.qf->size() >= scripts::kClosingRecords;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto doc = pf::parseJson(text, kFile);
  if (!doc) {
    if (doc.error().empty()) __builtin_trap();  // a failure must say why
    return 0;
  }
  auto module = scripts::readModule(*doc, "data-fuzz", kFile);
  if (!module) {
    if (module.error().empty()) __builtin_trap();
    return 0;
  }
  const scripts::ScriptModule& m = *module.value();
  if (!holdsWhatTheScenesRelyOn(m)) __builtin_trap();
  if (auto reward = scripts::readLessonReward(m.normalFrames.rewards, kFile); !reward && reward.error().empty())
    __builtin_trap();
  if (m.quizFrames)
    if (auto reward = scripts::readQuizReward(m.quizFrames->rewards, kFile); !reward && reward.error().empty())
      __builtin_trap();
  return 0;
}
