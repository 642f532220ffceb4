#pragma once

#include <signal.h>
#include <termios.h>

#include <array>
#include <exception>
#include <string_view>
#include <utility>
#include <vector>

namespace tallix {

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

// The signal handlers of the terminal's life and the self-pipe they write
// to, so that a signal ends poll() even when it arrives just before the
// call. SIGINT, SIGTERM and SIGHUP and SIGWINCH are only noted for the wait
// for a key; a crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) gives the
// terminal back with bytes prepared in advance, then goes on to the handler
// that was there before (a sanitizer's report) or dies of the signal. The
// handlers are the process's own: one object at a time. Made before ncurses
// starts, so that it leaves these signals to us; the handlers found are put
// back when it goes.
class TerminalSignals {
 public:
  TerminalSignals();
  ~TerminalSignals();
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;

  // The end of the self-pipe to watch with poll().
  int wake_fd() const { return pipe_[0]; }
  // Empties the self-pipe and tells whether the terminal changed size since
  // the last call.
  bool take_resize();
  // Throws TerminalSignal when a stop signal arrived since the last call.
  void take_stop_signal();

  // What a crash writes to the terminal (cursor shape, attributes, leaving
  // the alternate screen) and the shell's terminal settings it puts back
  // (none when there were none to read); cleared when the terminal is given
  // back in order.
  void prepare_crash_restore(std::string_view reset_bytes,
                             const termios* shell_settings);
  void forget_crash_restore();

 private:
  void install(std::initializer_list<int> signals, void (*handler)(int),
               int flags);

  std::array<int, 2> pipe_{-1, -1};
  std::vector<std::pair<int, struct sigaction>> previous_;
};

}  // namespace tallix
