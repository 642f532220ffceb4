/*
 * Joins the screen model to the terminal: drawing changes only the model, and the terminal is
 * shown it when present() runs, which wait_key() does before each wait. The model counts bells,
 * and they are sounded here after a write.
 */
#include "common/console/console.hpp"

namespace tallix {

void Console::print(std::string_view text, Ending ending) {
  screen_.print_text(text, ending);
  ring_bells();
}

void Console::print_number(float value, Ending ending) {
  screen_.print_number(value, ending);
}

void Console::tab_to_column(int column) { screen_.tab_to_column(column); }

void Console::write_char(unsigned char code) {
  screen_.write_char(code);
  ring_bells();
}

KeyResult Console::wait_key() {
  constexpr KeyResult kPrintScreen(key::Scan::F12);
  for (;;) {
    present();
    const KeyResult key = terminal_.wait_key();
    if (key != kPrintScreen || screen_printer_ == nullptr) {
      return key;
    }
    screen_printer_->print_screen(screen_);
  }
}

void Console::beep() { terminal_.beep(); }

void Console::chirp() { terminal_.chirp(); }

Date Console::today_date() const { return clock_.today(); }

std::string Console::today() const { return date_text(today_date()); }

void Console::present() { terminal_.present(screen_); }

// Bells written straight to screen() stay counted until the next print() or write_char() of the
// console.
void Console::ring_bells() {
  for (int bells = screen_.take_bells(); bells > 0; --bells) {
    terminal_.beep();
  }
}

}  // namespace tallix
