#pragma once

namespace tallix {

// How a printer waits when the printer keeps the program waiting: a printer
// file that another program is printing to, a printer command that takes
// no more of the listing or does not end. A wait says so on the screen
// once it has lasted a second, and a signal that ends the program ends it
// too (the wait then throws, as the wait for a key does).
class PrinterWait {
 public:
  virtual ~PrinterWait() = default;
  // Waits until the descriptor is ready for poll()'s `events`, or for at
  // most `most_ms` milliseconds (-1: no limit); a descriptor below 0 is
  // waited for the time only. Whether it is ready.
  virtual bool wait(int descriptor, short events, int most_ms) = 0;
  // The printer keeps the program waiting no longer.
  virtual void ended() = 0;
};

}  // namespace tallix
