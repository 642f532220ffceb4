/*
 * Checks that a printed screen is its 25 rows in order, each cut after its last non-blank
 * character and ended by carriage return and line feed, with the character codes passed on
 * unchanged.
 */
#include "common/devices/screen_printout.hpp"

#include <gtest/gtest.h>

#include <string>

#include "common/console/screen.hpp"

namespace tallix {
namespace {

std::string text_of(const std::vector<std::uint8_t>& bytes) {
  return {bytes.begin(), bytes.end()};
}

TEST(ScreenPrintout, TwentyFiveRowsOfCodePage437WithoutTrailingBlanks) {
  Screen screen;
  screen.place_cursor(1, 1);
  screen.print_text("\xC9\xCD\xCD\xBB  Title  ");  // a frame's top and a title
  screen.place_cursor(3, 5);
  screen.print_text("indented");
  // Column 79 leaves the cursor on row 25; a character in column 80 would wrap and scroll the rows
  // above.
  screen.place_cursor(25, 79);
  screen.print_text("Z");
  screen.place_cursor(12, 1);
  // Written as an ordinary character, this code would clear the screen.
  screen.write_glyph(0x0C);  // a glyph whose code is a control code
  std::string want = "\xC9\xCD\xCD\xBB  Title\r\n\r\n    indented\r\n";
  for (int row = 4; row <= 11; ++row) {
    want += "\r\n";
  }
  want += "\x0C\r\n";
  for (int row = 13; row <= 24; ++row) {
    want += "\r\n";
  }
  want += std::string(78, ' ') + "Z\r\n";
  EXPECT_EQ(text_of(screen_printout(screen)), want);
}

TEST(ScreenPrintout, ABlankScreenIsTwentyFiveEmptyLines) {
  std::string want;
  for (int row = 1; row <= Screen::kRows; ++row) {
    want += "\r\n";
  }
  EXPECT_EQ(text_of(screen_printout(Screen())), want);
}

}  // namespace
}  // namespace tallix
