#pragma once

namespace tallix {

class Screen;

// Where the print-screen key sends the screen as it stands: the printer of
// a program. A printer that fails is an error stop, as for a listing.
class ScreenPrinter {
 public:
  virtual ~ScreenPrinter() = default;
  virtual void print_screen(const Screen& screen) = 0;
};

}  // namespace tallix
