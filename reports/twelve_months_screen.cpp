/*
 * Lets the user move a window over the twelve months with the arrow and page keys until Return or
 * Esc. Two positions hold the state: first_cycle for the months across and first_line for the body
 * line at the top. Each key changes at most one of them, and the whole window is then built and
 * drawn again.
 */
#include "reports/twelve_months_screen.hpp"

#include "common/console/console.hpp"
#include "figures/statements/twelve_months_lines.hpp"

namespace tallix {

namespace {

constexpr int kFirstBodyRow = 6;
constexpr int kLastBodyRow = 20;
// Both end rows count: 20 - 6 + 1 = 15 lines to a page.
constexpr int kPageRows = kLastBodyRow - kFirstBodyRow + 1;

void show_window(Console& console, const ListingLines& window, int first_line) {
  console.clear();
  int row = 1;
  for (const std::string& text : window.heading) {
    console.place_cursor(row++, 1);
    console.print(text);
  }
  const std::vector<std::string> body = window.body();
  // Row runs on from the heading, so the body starts on row 6 when the heading has five lines. The
  // row limit keeps it off the key line on row 22.
  for (int at = first_line;
       at < static_cast<int>(body.size()) && row <= kLastBodyRow; ++at) {
    console.place_cursor(row++, 1);
    console.print(body[static_cast<std::size_t>(at)]);
  }
  console.place_cursor(22, 1);
  console.print(kMonthKeys);
}

}  // namespace

void browse_twelve_months(Console& console, const Figures& figures,
                          const TwelveMonths& months,
                          const CalendarDate& today) {
  int first_cycle = 1;
  int first_line = 0;
  for (;;) {
    const ListingLines window =
        twelve_months_window(figures, months, today, first_cycle);
    const int lines = static_cast<int>(window.body().size());
    show_window(console, window, first_line);
    const KeyResult key = console.wait_key();
    // Whether the key is a character is asked first; its code is looked at after that.
    if (key.is_character() &&
        (key.character() == key::kEnter || key.character() == key::kEsc)) {
      return;
    }
    const key::Scan scan = key.scan();
    // A move sideways leaves first_line alone, so the same place in the body stays in view.
    if (scan == key::Scan::Left && first_cycle > 1) {
      --first_cycle;
    } else if (scan == key::Scan::Right && first_cycle < kLastWindowStart) {
      ++first_cycle;
    } else if (scan == key::Scan::PageDown && first_line + kPageRows < lines) {
      first_line += kPageRows;
    } else if (scan == key::Scan::PageUp && first_line > 0) {
      first_line -= kPageRows;
    } else {
      console.beep();
    }
  }
}

}  // namespace tallix
