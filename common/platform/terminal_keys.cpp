#include "common/platform/terminal_keys.hpp"

#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "common/platform/curses_session.hpp"
#include "common/platform/terminal_bell.hpp"
#include "common/platform/terminal_display.hpp"
#include "common/platform/terminal_signals.hpp"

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

// The bytes the terminal has sent that nobody has read yet.
int bytes_waiting() {
  int count = 0;
  if (::ioctl(STDIN_FILENO, FIONREAD, &count) != 0) {
    return 0;
  }
  return count;
}

}  // namespace

TerminalKeys::TerminalKeys() : decoder_(learn_key_sequences()) {}

// Input that has closed (the terminal hung up, or it reads as at its end)
// ends the wait as a hang-up does: a closed input would otherwise be
// reported readable at every poll, and the wait would spin.
KeyResult TerminalKeys::wait_key(TerminalSignals& signals,
                                 TerminalDisplay& display, TerminalBell& bell) {
  bool reported_readable = false;
  for (;;) {
    if (signals.take_resize()) {
      display.resize();
    }
    signals.take_stop_signal();
    const bool read_any = read_keys(display, bell);
    if (reported_readable && !read_any && bytes_waiting() == 0) {
      input_closed_ = true;
    }
    // A key typed on a screen that cannot be shown would act on what the
    // user does not see.
    if (display.too_small()) {
      for (std::size_t refused = keys_.size(); refused > 0; --refused) {
        bell.ring();
      }
      keys_.clear();
    }
    if (!keys_.empty()) {
      KeyResult key = std::move(keys_.front());
      keys_.pop_front();
      return key;
    }
    if (input_closed_) {
      throw TerminalSignal(SIGHUP);  // the terminal has gone away
    }
    bell.ring_due();
    std::array<pollfd, 2> watched = {{
        {STDIN_FILENO, POLLIN, 0},
        {signals.wake_fd(), POLLIN, 0},
    }};
    if (::poll(watched.data(), watched.size(), bell.poll_timeout()) < 0 &&
        errno != EINTR) {
      throw std::system_error(errno, std::generic_category(), "poll");
    }
    if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      input_closed_ = true;
    }
    reported_readable = (watched[0].revents & POLLIN) != 0;
  }
}

// ncurses reads the terminal into a buffer of its own, so everything it has
// is taken here before poll() is asked about the file again.
// The bytes are taken one by one (wgetch, not wget_wch): ncurses' own
// putting together of UTF-8 drops the keys that follow a byte which belongs
// to no character. The decoder does it instead.
bool TerminalKeys::read_keys(TerminalDisplay& display, TerminalBell& bell) {
  std::vector<int> burst;
  bool read_any = false;
  for (int input = wgetch(stdscr); input != ERR; input = wgetch(stdscr)) {
    read_any = true;
    if (input == KEY_RESIZE) {
      display.redraw();
      continue;
    }
    burst.push_back(input);
  }
  for (std::optional<KeyResult>& key : decoder_.decode(burst)) {
    if (key) {
      keys_.push_back(std::move(*key));
    } else {
      bell.ring();
    }
  }
  return read_any;
}

}  // namespace tallix
