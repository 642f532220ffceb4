#pragma once

#include <memory>

#include "common/console/terminal.hpp"
#include "common/platform/terminal_signals.hpp"

namespace tallix {

// The real terminal: ncursesw in UTF-8. Draws the 80 x 25 screen model
// (terminal_display), decodes the terminal's key sequences into key results
// and waits for keys inside the operating system (terminal_keys). The
// terminal is restored when the object goes, on an error stop, on a crash,
// and on SIGINT, SIGTERM and SIGHUP (which end the wait with TerminalSignal;
// terminal_signals).
class CursesTerminal final : public Terminal {
 public:
  CursesTerminal();
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void present(const Screen& screen) override;
  KeyResult wait_key() override;
  void beep() override;
  void chirp() override;

  // Gives the terminal back to the shell (for an error message or a
  // hand-over); idempotent.
  void restore();

  // Waits in the operating system, as for a key, until the descriptor is
  // ready for poll()'s `events` or `most_ms` milliseconds have passed (-1:
  // no limit); whether it is ready. SIGINT, SIGTERM and SIGHUP end the wait
  // with TerminalSignal, as they end the wait for a key. Once the terminal
  // is given back, the descriptor alone is waited for.
  bool wait_for(int descriptor, short events, int most_ms);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace tallix
