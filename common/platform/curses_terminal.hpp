#pragma once

#include <memory>

#include "console/terminal.hpp"

namespace tallix {

// The real terminal: ncursesw in UTF-8. Draws the 80 x 25 screen model at
// the top left of the terminal with code page 437 glyphs, colours 7 and 15 on
// an explicit black background and a block cursor; decodes the terminal's
// key sequences into key results; waits for keys inside the operating system.
// The terminal is restored when the object goes, on an error stop, and on
// SIGINT, SIGTERM and SIGHUP (which end the wait with TerminalSignal).
class CursesTerminal final : public Terminal {
 public:
  CursesTerminal();
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void present(const Screen& screen) override;
  KeyResult wait_key() override;
  KeyResult poll_key() override;
  void beep() override;
  void chirp() override;

  // Gives the terminal back to the shell (for an error message or a
  // hand-over); idempotent.
  void restore();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Thrown out of a wait for a key when SIGINT, SIGTERM or SIGHUP arrived, so
// that the program unwinds, closes its files and restores the terminal.
class TerminalSignal : public std::exception {
 public:
  explicit TerminalSignal(int signal_number) : signal_number_(signal_number) {}
  int signal_number() const { return signal_number_; }
  const char* what() const noexcept override { return "signal"; }

 private:
  int signal_number_;
};

}  // namespace tallix
