#pragma once

#include "common/platform/bell_pacing.hpp"

namespace tallix {

// The terminal's bell: every bell asked for is heard, paced (bell_pacing);
// the ones that must wait ring from the wait for the next key.
class TerminalBell {
 public:
  // Asks for a bell; it rings at once when its turn has come.
  void ring();
  // Rings the bells whose turn has come.
  void ring_due();
  // The poll() timeout until the next waiting bell, in milliseconds; -1 when
  // none waits.
  int poll_timeout() const;

 private:
  BellPacing pacing_;
};

}  // namespace tallix
