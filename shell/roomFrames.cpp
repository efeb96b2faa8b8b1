#include "shell/roomFrames.h"

namespace game::roomFrames {
namespace {

struct Step {
  const char* goTo;  // nullptr: a wait in place
  int time;
  int wait;  // the wait after the walk
};

// A walk to a marker followed by a wait, then the empty record that closes the sequence.
constexpr Step kWalks[] = {
    {"b1", 1000, 3000}, {"b4", 1000, 3000}, {"b7", 1000, 2000}, {"m1", 1000, 5000}, {"m4", 1000, 3000},
    {"m8", 1000, 2000}, {"f2", 1000, 4000}, {"f5", 1000, 6000}, {"f8", 1000, 4000},
};
constexpr int kSittings = 2;
constexpr int kSittingTime = 5000;

std::vector<FrameList> makeSet(const std::string& walk, const std::string& idle, const std::string& sitting) {
  std::vector<FrameList> set;
  for (const Step& s : kWalks) {
    set.push_back({
        {{"hero", "hero"}, {"time", s.time}, {"goTo", s.goTo}, {"animation", walk}},
        {{"hero", "hero"}, {"time", s.wait}, {"animation", idle}},
        nlohmann::json::object(),
    });
  }
  for (int i = 0; i < kSittings; ++i) {
    set.push_back({
        {{"hero", "hero"}, {"time", kSittingTime}, {"animation", sitting}},
        nlohmann::json::object(),
    });
  }
  return set;
}

}  // namespace

const RandomMovement& randomMovement() {
  // Immutable after its first construction: no run changes it, so sharing it is safe.
  static const RandomMovement table{
      {"hero", "ghost1", "ghost2", "ghost3"},
      makeSet("walk", "idle", "sitting"),
      makeSet("hungrywalk", "hungryidle", "hungrysitting"),
  };
  return table;
}

}  // namespace game::roomFrames
