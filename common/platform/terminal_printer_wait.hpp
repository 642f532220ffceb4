#pragma once

#include <chrono>
#include <optional>

#include "common/devices/printer_wait.hpp"
#include "common/screens/printer_waiting_note.hpp"

namespace tallix {

class Console;
class CursesTerminal;

// The printer's waits of a program on the terminal: in the operating
// system, as the wait for a key, ended by the same signals; after a second
// the screen says that the program waits for the printer, until it no
// longer does.
class TerminalPrinterWait final : public PrinterWait {
 public:
  static constexpr std::chrono::seconds kNoteAfter{1};

  TerminalPrinterWait(CursesTerminal& terminal, Console& console)
      : terminal_(terminal), console_(console) {}

  bool wait(int descriptor, short events, int most_ms) override;
  void ended() override;

 private:
  using Clock = std::chrono::steady_clock;

  CursesTerminal& terminal_;
  Console& console_;
  PrinterWaitingNote note_;
  std::optional<Clock::time_point> since_;  // the wait began
};

}  // namespace tallix
