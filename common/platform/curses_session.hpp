#pragma once

#include <termios.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tallix {

// The ncurses session on standard input and output, for as long as the
// object lives: UTF-8 characters, raw keys without echo, no waiting inside
// ncurses (the waiting is done by poll()), a short Esc delay and colours.
// The terminal settings the shell had are put back when it ends. A terminal
// that ncurses cannot use is a std::runtime_error naming the TERM.
class CursesSession {
 public:
  CursesSession();
  ~CursesSession();
  CursesSession(const CursesSession&) = delete;
  CursesSession& operator=(const CursesSession&) = delete;

  // Leaves the ncurses screen (the terminal shows the shell's screen again);
  // idempotent. The session itself ends with the object.
  void leave();

  // The shell's terminal settings, when there were any to read.
  const termios* shell_settings() const {
    return shell_settings_ ? &*shell_settings_ : nullptr;
  }

 private:
  struct Handle;  // ncurses' own SCREEN
  std::optional<termios> shell_settings_;
  std::unique_ptr<Handle> screen_;
  bool left_ = false;
};

// A terminfo string of the session's terminal, or empty when it has none.
std::string capability(const char* name);

// Terminfo padding ("$<5>") is for tputs; written raw it would show.
std::string without_delays(std::string_view text);

}  // namespace tallix
