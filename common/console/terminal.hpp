#pragma once

#include "common/console/key_result.hpp"

namespace tallix {

class Screen;

// The device behind the console: something that shows the screen model and
// delivers keys. The real one is the ncursesw terminal; tests use a script.
class Terminal {
 public:
  virtual ~Terminal() = default;

  // Shows the screen model as it stands now.
  virtual void present(const Screen& screen) = 0;
  // The next key result, waiting for one.
  virtual KeyResult wait_key() = 0;
  // The short 800 Hz tone.
  virtual void beep() = 0;
  // The line input's short two-tone chirp.
  virtual void chirp() = 0;
};

}  // namespace tallix
