/*
 * Gathers the screen's character codes row by row into one buffer, then prints that as a complete
 * listing.
 */
#include "common/devices/screen_printout.hpp"

#include "common/console/screen.hpp"

namespace tallix {

std::vector<std::uint8_t> screen_printout(const Screen& screen) {
  std::vector<std::uint8_t> bytes;
  for (int row = 1; row <= Screen::kRows; ++row) {
    int last = Screen::kColumns;
    // A blank row brings this to 0 and still gets its CR LF, so rows keep their places.
    while (last > 0 && screen.cell(row, last).code == ' ') {
      --last;
    }
    for (int column = 1; column <= last; ++column) {
      bytes.push_back(screen.cell(row, column).code);
    }
    bytes.push_back('\r');
    bytes.push_back('\n');
  }
  return bytes;
}

void PrinterScreenCopy::print_screen(const Screen& screen) {
  printer_.print_listing(screen_printout(screen));
}

}  // namespace tallix
