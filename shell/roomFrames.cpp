#include "shell/roomFrames.h"

namespace game::roomFrames {
namespace {

struct Step {
  const char* goTo;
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

FrameRecord heroRecord(std::optional<int> time, std::optional<std::string> goTo, std::string animation) {
  FrameRecord r;
  r.hero = "hero";
  r.time = time;
  r.goTo = std::move(goTo);
  r.animation = std::move(animation);
  return r;
}

std::vector<Frames> makeSet(const std::string& walk, const std::string& idle, const std::string& sitting) {
  std::vector<Frames> set;
  for (const Step& s : kWalks)
    set.push_back(makeFrames({heroRecord(s.time, s.goTo, walk), heroRecord(s.wait, std::nullopt, idle), {}}));
  for (int i = 0; i < kSittings; ++i) set.push_back(makeFrames({heroRecord(kSittingTime, std::nullopt, sitting), {}}));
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
