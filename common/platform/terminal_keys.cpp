#include "platform/terminal_keys.hpp"

#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "platform/curses_session.hpp"
#include "platform/terminal_bell.hpp"
#include "platform/terminal_display.hpp"
#include "platform/terminal_signals.hpp"

namespace tallix {

namespace {

bool key_code_in_use(int code) {
  char* const sequence = keybound(code, 0);  // a copy for the caller
  const bool in_use = sequence != nullptr;
  std::free(sequence);
  return in_use;
}

// Ctrl with the cursor keys has no fixed ncurses code: ncurses numbers the
// terminal's extended key capabilities at start-up. Terminals also send
// sequences their TERM does not name (xterm's Ctrl keys under TERM=screen,
// another emulator's Home and End under a borrowed TERM); those are taught
// to ncurses here unless they clash with a key it knows.
std::vector<DynamicKey> learn_key_sequences() {
  struct CtrlKey {
    const char* capability;
    const char* xterm_sequence;
    key::Scan scan;
  };
  constexpr std::array<CtrlKey, 6> kCtrlKeys = {{
      {"kLFT5", "\x1b[1;5D", key::Scan::CtrlLeft},
      {"kRIT5", "\x1b[1;5C", key::Scan::CtrlRight},
      {"kHOM5", "\x1b[1;5H", key::Scan::CtrlHome},
      {"kEND5", "\x1b[1;5F", key::Scan::CtrlEnd},
      {"kPRV5", "\x1b[5;5~", key::Scan::CtrlPageUp},
      {"kNXT5", "\x1b[6;5~", key::Scan::CtrlPageDown},
  }};
  struct PlainKey {
    const char* sequence;
    int code;
  };
  // clang-format off
  constexpr std::array<PlainKey, 8> kPlainKeys = {{
      {"\x1b[1~", KEY_HOME}, {"\x1b[4~", KEY_END},
      {"\x1b[7~", KEY_HOME}, {"\x1b[8~", KEY_END},
      {"\x1b[H", KEY_HOME},  {"\x1b[F", KEY_END},
      {"\x1bOH", KEY_HOME},  {"\x1bOF", KEY_END},
  }};
  // clang-format on
  for (const PlainKey& plain : kPlainKeys) {
    if (key_defined(plain.sequence) == 0) {
      define_key(plain.sequence, plain.code);
    }
  }
  std::vector<DynamicKey> keys;
  int free_code = KEY_MAX + 0x200;
  for (const CtrlKey& ctrl : kCtrlKeys) {
    for (const std::string& sequence :
         {capability(ctrl.capability), std::string(ctrl.xterm_sequence)}) {
      if (sequence.empty()) {
        continue;
      }
      int code = key_defined(sequence.c_str());
      if (code == 0) {
        while (key_code_in_use(free_code)) {
          ++free_code;
        }
        code = free_code++;
        define_key(sequence.c_str(), code);
      }
      if (code > 0) {
        keys.push_back(DynamicKey{code, ctrl.scan});
      }
    }
  }
  return keys;
}

}  // namespace

TerminalKeys::TerminalKeys() : decoder_(learn_key_sequences()) {}

KeyResult TerminalKeys::wait_key(TerminalSignals& signals,
                                 TerminalDisplay& display, TerminalBell& bell) {
  for (;;) {
    if (signals.take_resize()) {
      display.resize();
    }
    signals.take_stop_signal();
    read_keys(display, bell);
    if (!keys_.empty()) {
      KeyResult key = std::move(keys_.front());
      keys_.pop_front();
      return key;
    }
    if (input_closed_) {
      throw TerminalSignal(SIGHUP);  // the terminal has gone away
    }
    std::array<pollfd, 2> watched = {{
        {STDIN_FILENO, POLLIN, 0},
        {signals.wake_fd(), POLLIN, 0},
    }};
    if (::poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR) {
      throw std::system_error(errno, std::generic_category(), "poll");
    }
    if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      input_closed_ = true;
    }
  }
}

// ncurses reads the terminal into a buffer of its own, so everything it has
// is taken here before poll() is asked about the file again.
// The bytes are taken one by one (wgetch, not wget_wch): ncurses' own
// putting together of UTF-8 drops the keys that follow a byte which belongs
// to no character. The decoder does it instead.
void TerminalKeys::read_keys(TerminalDisplay& display, TerminalBell& bell) {
  std::vector<int> burst;
  for (int input = wgetch(stdscr); input != ERR; input = wgetch(stdscr)) {
    if (input == KEY_RESIZE) {
      display.redraw();
      continue;
    }
    burst.push_back(input);
  }
  bool refused = false;
  for (std::optional<KeyResult>& key : decoder_.decode(burst)) {
    if (key) {
      keys_.push_back(std::move(*key));
    } else {
      refused = true;
    }
  }
  if (refused) {
    bell.ring();
  }
}

}  // namespace tallix
