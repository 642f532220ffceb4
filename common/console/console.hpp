#pragma once

#include <string>
#include <string_view>

#include "common/console/clock.hpp"
#include "common/console/key_result.hpp"
#include "common/console/screen.hpp"
#include "common/console/screen_printer.hpp"
#include "common/console/terminal.hpp"

namespace tallix {

// The one console of a program: the screen model, the keyboard and the bell
// of its terminal, and the clock. Programs draw on screen() and read keys
// here; the terminal is shown the screen whenever the program waits.
class Console {
 public:
  Console(Terminal& terminal, const Clock& clock)
      : terminal_(terminal), clock_(clock) {}

  // F12 is the old machine's Shift-PrtSc: at every wait for a key it sends
  // the screen to this printer and the wait goes on, nothing else changed.
  // Without one, F12 is a key like any other.
  void print_screen_to(ScreenPrinter& printer) { screen_printer_ = &printer; }

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }

  // Drawing, as on the screen model; a code 7 written rings the bell.
  void clear() { screen_.clear(); }
  void place_cursor(int row, int column) { screen_.place_cursor(row, column); }
  void place_cursor(int row, int column, CursorLook look) {
    screen_.place_cursor(row, column, look);
  }
  void set_colours(Colours colours) { screen_.set_colours(colours); }
  // This console never shows a line of function-key texts: row 25 holds
  // only what a program writes there. The step is kept so that a program's
  // start reads as its steps do.
  void function_key_line_off() {}
  void print(std::string_view text, Ending ending = Ending::kStay);
  void print_number(float value, Ending ending = Ending::kStay);
  void tab_to_column(int column);
  void write_char(unsigned char code);

  // Shows the screen and waits for the next key (the print-screen key is
  // taken here).
  KeyResult wait_key();
  void beep();
  void chirp();
  // Today's date, and the same as the screens show it (03-07-1986).
  Date today_date() const;
  std::string today() const;
  const Clock& clock() const { return clock_; }

  // Shows the screen as it stands (before a pause, a hand-over or a stop).
  void present();

 private:
  void ring_bells();

  Terminal& terminal_;
  const Clock& clock_;
  Screen screen_;
  ScreenPrinter* screen_printer_ = nullptr;
};

}  // namespace tallix
