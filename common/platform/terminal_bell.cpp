#include "common/platform/terminal_bell.hpp"

#include <curses.h>

namespace tallix {

void TerminalBell::ring() {
  pacing_.ask();
  ring_due();
}

void TerminalBell::ring_due() {
  while (pacing_.ring_now(BellPacing::Clock::now())) {
    ::beep();
  }
}

int TerminalBell::poll_timeout() const {
  const auto wait = pacing_.until_next(BellPacing::Clock::now());
  if (!wait) {
    return -1;
  }
  // Rounded up, so that the bell is due when poll() comes back.
  return static_cast<int>(
      std::chrono::ceil<std::chrono::milliseconds>(*wait).count());
}

}  // namespace tallix
