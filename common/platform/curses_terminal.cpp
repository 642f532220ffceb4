#include "common/platform/curses_terminal.hpp"

#include <poll.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <system_error>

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

bool CursesTerminal::wait_for(int descriptor, short events, int most_ms) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point until =
      Clock::now() + std::chrono::milliseconds(std::max(most_ms, 0));
  for (;;) {
    if (state_) {
      if (state_->signals.take_resize()) {
        state_->display.resize();
      }
      state_->signals.take_stop_signal();
    }
    int timeout = -1;
    if (most_ms >= 0) {
      timeout = static_cast<int>(std::max<Clock::rep>(
          0, std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now())
                 .count()));
    }
    std::array<pollfd, 2> watched = {{
        {descriptor, events, 0},
        {state_ ? state_->signals.wake_fd() : -1, POLLIN, 0},
    }};
    if (::poll(watched.data(), watched.size(), timeout) < 0 && errno != EINTR) {
      throw std::system_error(errno, std::generic_category(), "poll");
    }
    if (watched[0].revents != 0) {
      return true;
    }
    if (most_ms >= 0 && Clock::now() >= until) {
      return false;
    }
  }
}

void CursesTerminal::restore() {
  if (!state_) {
    return;
  }
  state_->session.leave();
  state_->display.restore_cursor_shape();
  state_.reset();  // the shell's terminal settings, then its signal handlers
}

}  // namespace tallix
