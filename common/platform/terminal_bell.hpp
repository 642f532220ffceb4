#pragma once

#include <chrono>

namespace tallix {

// The terminal's bell, at most ten times a second: a burst of refused keys
// is one sound, not a queue of them for the terminal to play.
class TerminalBell {
 public:
  void ring();

 private:
  std::chrono::steady_clock::time_point last_{};
};

}  // namespace tallix
