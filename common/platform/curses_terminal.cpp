#include "common/platform/curses_terminal.hpp"

#include <stdexcept>

#include "common/platform/curses_session.hpp"
#include "common/platform/terminal_bell.hpp"
#include "common/platform/terminal_display.hpp"
#include "common/platform/terminal_keys.hpp"

namespace tallix {

// In the order of making: the signal handlers before ncurses starts, so that
// it leaves SIGINT, SIGTERM and SIGWINCH to us; ncurses before the display
// and the keys, which ask it about the terminal. Ended the other way round.
struct CursesTerminal::State {
  TerminalSignals signals;
  CursesSession session;
  TerminalDisplay display;
  TerminalKeys keys;
  TerminalBell bell;
};

CursesTerminal::CursesTerminal() : state_(std::make_unique<State>()) {
  state_->signals.prepare_crash_restore(state_->display.reset_bytes(),
                                        state_->session.shell_settings());
  state_->display.redraw();
}

CursesTerminal::~CursesTerminal() { restore(); }

void CursesTerminal::present(const Screen& screen) {
  if (state_) {
    state_->display.show(screen);
  }
}

KeyResult CursesTerminal::wait_key() {
  if (!state_) {
    throw std::logic_error("wait_key after the terminal was restored");
  }
  return state_->keys.wait_key(state_->signals, state_->display, state_->bell);
}

void CursesTerminal::beep() {
  if (state_) {
    state_->bell.ring();
  }
}

// The terminal has one bell; a chirp is the same short sound. It never
// holds the program up, so a long paste into a full line is refused at once.
void CursesTerminal::chirp() { beep(); }

void CursesTerminal::restore() {
  if (!state_) {
    return;
  }
  state_->session.leave();
  state_->display.restore_cursor_shape();
  state_.reset();  // the shell's terminal settings, then its signal handlers
}

}  // namespace tallix
