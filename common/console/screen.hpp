#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/console/cell.hpp"

namespace tallix {

enum class Ending { kStay, kNewLine };

// The codes that act on the screen when written instead of showing a glyph.
namespace screen_code {
inline constexpr unsigned char kBell = 7;
inline constexpr unsigned char kTab = 9;
inline constexpr unsigned char kLineFeed = 10;
inline constexpr unsigned char kClearScreen = 12;
inline constexpr unsigned char kCarriageReturn = 13;
inline constexpr unsigned char kCursorRight = 28;
inline constexpr unsigned char kCursorLeft = 29;
}  // namespace screen_code

// How the cursor shows: visible or not, and the scan lines of the cell it
// covers, from 0 at the top to 7 at the bottom.
struct CursorLook {
  bool visible = true;
  int start_line = 6;
  int stop_line = 7;
};

// The full block the programs show once their first form or menu is drawn.
inline constexpr CursorLook kBlockCursor{true, 0, 7};

struct CursorState {
  int row = 1;
  int column = 1;
  bool visible = true;
  int start_line = 6;  // the console's initial shape: an underline
  int stop_line = 7;
};

// The 25 x 80 text screen: the single truth of what is shown. Rows and
// columns count from 1. Writing follows the character, fit and tab rules of
// the old text screen exactly, since the programs place everything by row and
// column and rely on them.
class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;
  // New lines scroll rows 1 to 24; row 25 is outside the scrolling area.
  static constexpr int kScrollRows = 24;

  Screen();

  const Cell& cell(int row, int column) const;
  const CursorState& cursor() const { return cursor_; }
  Colours colours() const { return colours_; }

  // All 25 rows blanked in the current background; cursor to 1, 1.
  void clear();
  // Error stop "Illegal function call" outside rows 1-25 or columns 1-80.
  void place_cursor(int row, int column);
  void place_cursor(int row, int column, CursorLook look);
  void set_colours(Colours colours) { colours_ = colours; }

  // One character by the character rule.
  void write_char(unsigned char code);
  // The glyph of any code at the cursor, control codes included; the cursor
  // moves on as for an ordinary character.
  void write_glyph(unsigned char code);
  // Scrolls rows 1 to 24 up by one, as a new line from row 24 does; the
  // cursor stays where it is.
  void scroll_up();
  // A text item by the fit rule, then the ending.
  void print_text(std::string_view text, Ending ending = Ending::kStay);
  // The printed number form (number text and one blank) as one text item.
  void print_number(float value, Ending ending = Ending::kStay);
  void tab_to_column(int column);
  void new_line() { write_char(screen_code::kCarriageReturn); }

  // Code 7 rings the bell; the console takes the rings and sounds them.
  int take_bells();

  // The rows as text (glyphs in UTF-8), one line per row with trailing blanks
  // kept, for tests and failure messages.
  std::string row_text(int row) const;
  // Every row, then a mark per cell for its colours ('.' for 7 on 0, '#' for
  // 15 on 0, '?' for anything else) and the cursor position.
  std::string dump() const;

 private:
  Cell& at(int row, int column);
  void line_feed();
  void advance();

  std::array<Cell, kRows * kColumns> cells_{};
  CursorState cursor_{};
  Colours colours_ = kNormalColours;
  int bells_ = 0;
};

}  // namespace tallix
