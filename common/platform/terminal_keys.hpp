#pragma once

#include <deque>

#include "common/console/key_result.hpp"
#include "common/platform/key_decoding.hpp"

namespace tallix {

class TerminalBell;
class TerminalDisplay;
class TerminalSignals;

// The keys of the ncurses session: the terminal's key sequences learnt at
// start-up, decoded into key results, and the wait for the next one inside
// the operating system (poll() on the terminal and on the signals'
// self-pipe), so that a waiting program uses no processor time.
class TerminalKeys {
 public:
  TerminalKeys();

  // The next key result, waiting for one. A change of size is drawn at once;
  // a key that has no key result rings the bell, and the bells that wait
  // their turn ring while the wait goes on. While the terminal is too small
  // to show the screen, every key is refused with the bell. A stop signal ends
  // the wait with TerminalSignal, and so does input that has closed (as
  // SIGHUP).
  KeyResult wait_key(TerminalSignals& signals, TerminalDisplay& display,
                     TerminalBell& bell);

 private:
  // Takes what ncurses has read; tells whether there was anything.
  bool read_keys(TerminalDisplay& display, TerminalBell& bell);

  KeyDecoder decoder_;
  std::deque<KeyResult> keys_;
  bool input_closed_ = false;
};

}  // namespace tallix
