/*
 * Waits on a descriptor in slices, so that a wait can pause to put up the printer note once
 * kNoteAfter has passed since the first wait, counted across calls until ended() clears it.
 */
#include "common/platform/terminal_printer_wait.hpp"

#include <algorithm>

#include "common/platform/curses_terminal.hpp"

namespace tallix {

namespace {

int milliseconds_until(std::chrono::steady_clock::time_point when) {
  // Rounded up: 0.4 ms left gives 1, not 0, which would make the loop turn without sleeping until
  // the time came.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(
      when - std::chrono::steady_clock::now());
  return static_cast<int>(
      std::max<std::chrono::milliseconds::rep>(0, left.count()));
}

}  // namespace

bool TerminalPrinterWait::wait(int descriptor, short events, int most_ms) {
  const Clock::time_point now = Clock::now();
  if (!since_) since_ = now;
  const Clock::time_point until = now + std::chrono::milliseconds(most_ms);
  for (;;) {
    // A negative most_ms sets no limit; until the note is up, its time still bounds the slice.
    int slice = most_ms < 0 ? -1 : milliseconds_until(until);
    if (!note_.shown()) {
      const int to_note = milliseconds_until(*since_ + kNoteAfter);
      slice = slice < 0 ? to_note : std::min(slice, to_note);
    }
    if (terminal_.wait_for(descriptor, events, slice)) return true;
    if (!note_.shown() && Clock::now() >= *since_ + kNoteAfter) {
      note_.show(console_);
    }
    if (most_ms >= 0 && Clock::now() >= until) return false;
  }
}

void TerminalPrinterWait::ended() {
  note_.take_away(console_);
  since_.reset();
}

}  // namespace tallix
