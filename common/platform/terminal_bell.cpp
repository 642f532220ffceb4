#include "platform/terminal_bell.hpp"

#include <curses.h>

namespace tallix {

void TerminalBell::ring() {
  const auto now = std::chrono::steady_clock::now();
  if (now - last_ >= std::chrono::milliseconds(100)) {
    ::beep();
    last_ = now;
  }
}

}  // namespace tallix
