#pragma once

#include <chrono>
#include <optional>

namespace tallix {

// When the terminal's bells ring. A terminal plays bells that come close
// together as one sound, so each bell asked for waits its turn, about 100 ms
// after the one before; so that a flood of refused keys (a long paste)
// neither rings for minutes nor holds the program up, at most a few wait and
// the rest are dropped. Time is given by the caller.
class BellPacing {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kGap{100};
  static constexpr int kMostWaiting = 3;

  // A bell is asked for.
  void ask();
  // Whether a bell is to ring now; if so it is counted as rung.
  bool ring_now(Clock::time_point now);
  // How long from now until the next waiting bell is due; none when no bell
  // waits.
  std::optional<Clock::duration> until_next(Clock::time_point now) const;

 private:
  int waiting_ = 0;
  std::optional<Clock::time_point> last_rung_;
};

}  // namespace tallix
