#pragma once
// tsukeFrames: the two choreographies of the tsuke game, `version1` and `version2`, thirteen
// steps each. A step names the animation the performer plays; his event clock plays its twin
// "e" + the name, whose skeleton events place the beats and the step's end.

#include <array>
#include <string_view>

namespace game::tsukeFrames {

inline constexpr size_t kSteps = 13;

struct Step {
  std::string_view animation;
};
using Choreography = std::array<Step, kSteps>;

inline constexpr Choreography version1{{{"tsuke-open"},
                                        {"tsuke-mie"},
                                        {"tsuke-stomp"},
                                        {"tsuke-fight"},
                                        {"tsuke-fight2"},
                                        {"tsuke-mie"},
                                        {"tsuke-run"},
                                        {"tsuke-mie"},
                                        {"tsuke-stomp"},
                                        {"tsuke-fight"},
                                        {"tsuke-fight2"},
                                        {"tsuke-stomp"},
                                        {"tsuke-close"}}};
inline constexpr Choreography version2{{{"tsuke-open"},
                                        {"tsuke-mie"},
                                        {"tsuke-fight"},
                                        {"tsuke-fight2"},
                                        {"tsuke-run"},
                                        {"tsuke-mie2"},
                                        {"tsuke-mie"},
                                        {"tsuke-mie"},
                                        {"tsuke-run"},
                                        {"tsuke-fight"},
                                        {"tsuke-fight2"},
                                        {"tsuke-stomp"},
                                        {"tsuke-close"}}};

/// The table `frames`: "version1" and "version2", in that order.
inline constexpr std::array<const Choreography*, 2> frames{&version1, &version2};

}  // namespace game::tsukeFrames
