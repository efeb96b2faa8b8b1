#pragma once
// The beat dots of the tsuke game and the judging of the taps on the boards.
//
// A dot is made at a beat of the event clock, beyond the right edge at the hit zone's height,
// and flies level at one speed so that its centre reaches the zone's centre kFlightMs later,
// on the frame the performer strikes that beat. From the frame it first overlaps the zone
// (minigameFlow.h's overlap) it waits in the window of its kind, behind the dots that came
// before it, and can be hit; kLateMs after its beat it is gone (a wrong mark when nobody hit
// it, and no count). A tap of a kind judges the oldest dot of that kind's window: a hit (a
// right mark; the dot flies on unseen until its time is up), or, with the window empty, a
// wrong tap (a wrong mark).
//
// A dot stays hittable for a moment after its beat: a tap made right on the beat reaches the
// game a frame or more after the beat's frame, and a dot that vanished exactly on the beat
// would turn the on-beat tap into a wrong one.
//
// Timers carry the tag "timers" and tweens the tag "trans" (minigameFlow.h); callbacks hold the
// dots weakly, so nothing of them runs once their game has let them go.

#include <array>
#include <deque>
#include <memory>
#include <vector>

#include "platform/app/App.h"
#include "platform/display/DisplayObject.h"

namespace game::tsuke {

enum class Beat { tsu, ki };

class BeatDots : public std::enable_shared_from_this<BeatDots> {
 public:
  /// From its making until its centre is at the zone's centre.
  static constexpr int kFlightMs = 4000;
  /// How long after its beat a dot can still be hit.
  static constexpr int kLateMs = 150;

  struct Dot {
    Beat kind;
    std::shared_ptr<pf::Image> image;
    bool hit = false;
  };
  using DotPtr = std::shared_ptr<Dot>;

  /// Dots fly in `layer` from `startX` to `zone`; the marks are put in front of everything in
  /// `marks`.
  static std::shared_ptr<BeatDots> create(pf::App& app, pf::GroupPtr layer, pf::GroupPtr marks,
                                          std::shared_ptr<pf::DisplayObject> zone, float startX);
  BeatDots(pf::App& app, pf::GroupPtr layer, pf::GroupPtr marks, std::shared_ptr<pf::DisplayObject> zone, float startX);

  /// A dot of that kind, on its way from now (`dotKiGenerator`, `dotTsuGenerator`).
  void make(Beat kind);
  /// Moves the dots in flight that have reached the zone into their window (`colLsFN`, every
  /// frame).
  void checkWindows();
  /// A tap that asks for a dot of `kind`: true when it hit one.
  bool judge(Beat kind);

  /// Dots on their way that have not reached the zone.
  const std::vector<DotPtr>& flight() const { return flight_; }
  /// The dots of a kind that can be hit, oldest first.
  const std::deque<DotPtr>& window(Beat kind) const { return windows_[index(kind)]; }
  /// Dots made and not yet gone.
  size_t alive() const { return flight_.size() + windows_[0].size() + windows_[1].size() + done_.size(); }

  int corr = 0;   ///< Hits.
  int wrong = 0;  ///< Taps that found no dot of their kind.

 private:
  static size_t index(Beat kind) { return kind == Beat::tsu ? 0 : 1; }
  pf::Vec2 zoneCentre() const;
  void finish(const DotPtr& dot);

  pf::App& app_;
  pf::GroupPtr layer_, marks_;
  std::shared_ptr<pf::DisplayObject> zone_;
  float startX_;
  std::vector<DotPtr> flight_;
  std::array<std::deque<DotPtr>, 2> windows_;
  std::vector<DotPtr> done_;  ///< Hit, flying on unseen until their time is up.
};

}  // namespace game::tsuke
