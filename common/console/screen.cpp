/*
 * Keeps a grid of cells, a cursor, the current colours and a count of bells, and applies the
 * writing rules to them. Texts and numbers pass through print_text(), which decides whether to
 * start a new line, then write_char(), which acts on control codes, then write_glyph(), which
 * fills a cell and advances. Wrapping and new lines meet in line_feed(), which scrolls when
 * needed.
 */
#include "common/console/screen.hpp"

#include <algorithm>
#include <utility>

#include "common/machine/cp437.hpp"
#include "common/machine/error_stop.hpp"
#include "common/machine/number_text.hpp"

namespace tallix {

Screen::Screen() { clear(); }

const Cell& Screen::cell(int row, int column) const {
  // Row 2, column 3 is index 80 + 2 = 82; row and column must already be in range.
  return cells_[static_cast<std::size_t>((row - 1) * kColumns + (column - 1))];
}

Cell& Screen::at(int row, int column) {
  return cells_[static_cast<std::size_t>((row - 1) * kColumns + (column - 1))];
}

void Screen::clear() {
  cells_.fill(Cell{' ', Colours{colours_.foreground, colours_.background}});
  // Only the position is reset; the cursor's look and any bells not yet taken stay.
  cursor_.row = 1;
  cursor_.column = 1;
}

void Screen::place_cursor(int row, int column) {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) {
    throw ErrorStop(StopKind::kIllegalFunctionCall);
  }
  cursor_.row = row;
  cursor_.column = column;
}

void Screen::place_cursor(int row, int column, CursorLook look) {
  // Comes first, so that a position out of range throws before the look is changed.
  place_cursor(row, column);
  cursor_.visible = look.visible;
  cursor_.start_line = look.start_line;
  cursor_.stop_line = look.stop_line;
}

// A new line goes to column 1 of the next row; from rows 24 and 25 the rows
// 1 to 24 scroll up and the cursor lands on row 24. Row 25 never moves.
void Screen::line_feed() {
  cursor_.column = 1;
  if (cursor_.row < kScrollRows) {
    ++cursor_.row;
    return;
  }
  scroll_up();
  cursor_.row = kScrollRows;
}

void Screen::scroll_up() {
  // Rows 2 to 24 move onto 1 to 23; a forward copy suits this overlap because the target lies
  // before the source.
  std::copy(cells_.begin() + kColumns, cells_.begin() + kScrollRows * kColumns,
            cells_.begin());
  std::fill(cells_.begin() + (kScrollRows - 1) * kColumns,
            cells_.begin() + kScrollRows * kColumns,
            Cell{' ', Colours{colours_.foreground, colours_.background}});
}

// One column right; past column 80 the text goes on at column 1 of the next
// row, scrolling as a new line does.
void Screen::advance() {
  if (cursor_.column < kColumns) {
    ++cursor_.column;
  } else {
    line_feed();
  }
}

void Screen::write_char(unsigned char code) {
  switch (code) {
    case screen_code::kBell:
      ++bells_;
      return;
    case screen_code::kTab:
      // From column 9 this writes eight blanks to reach 17; from 78 it writes three and stops at
      // column 1 of the next row.
      do {
        write_char(' ');
      } while (cursor_.column != 1 && (cursor_.column - 1) % 8 != 0);
      return;
    case screen_code::kLineFeed:
    case screen_code::kCarriageReturn:
      // Either code alone is a full new line, so a CR LF pair moves down twice.
      line_feed();
      return;
    case screen_code::kClearScreen:
      clear();
      return;
    case screen_code::kCursorRight:
      advance();
      return;
    case screen_code::kCursorLeft:
      if (cursor_.column > 1) {
        --cursor_.column;
      } else if (cursor_.row > 1) {
        --cursor_.row;
        cursor_.column = kColumns;
      }
      return;
    default:
      write_glyph(code);
      return;
  }
}

void Screen::write_glyph(unsigned char code) {
  at(cursor_.row, cursor_.column) = Cell{code, colours_};
  advance();
}

void Screen::print_text(std::string_view text, Ending ending) {
  // At column 75 six characters still fit and seven start a new line. A text at column 1 stays
  // there and wraps if it is longer than the row. One that fills column 80 has already wrapped, so
  // kNewLine then leaves an empty row.
  const auto room = static_cast<std::size_t>(kColumns + 1 - cursor_.column);
  if (text.size() > room && cursor_.column != 1) {
    new_line();
  }
  for (const char c : text) {
    write_char(static_cast<unsigned char>(c));
  }
  if (ending == Ending::kNewLine) {
    new_line();
  }
}

void Screen::print_number(float value, Ending ending) {
  print_text(printed_number(value), ending);
}

void Screen::tab_to_column(int column) {
  if (cursor_.column > column) {
    new_line();
  }
  while (cursor_.column < column) {
    write_char(' ');
  }
}

int Screen::take_bells() { return std::exchange(bells_, 0); }

std::string Screen::row_text(int row) const {
  std::string codes;
  for (int column = 1; column <= kColumns; ++column) {
    codes.push_back(static_cast<char>(cell(row, column).code));
  }
  return cp437_to_utf8(codes);
}

std::string Screen::dump() const {
  std::string out;
  for (int row = 1; row <= kRows; ++row) {
    out += row_text(row);
    out += "|\n";
  }
  for (int row = 1; row <= kRows; ++row) {
    std::string marks;
    bool any = false;
    for (int column = 1; column <= kColumns; ++column) {
      const Colours colours = cell(row, column).colours;
      char mark = '?';
      if (colours == kNormalColours) {
        mark = '.';
      } else if (colours == kHighlightColours) {
        mark = '#';
        any = true;
      } else {
        any = true;
      }
      marks.push_back(mark);
    }
    // Only rows with a cell in other than the normal colours get a line.
    if (any) {
      out += "colours row " + std::to_string(row) + ": " + marks + "\n";
    }
  }
  out += "cursor " + std::to_string(cursor_.row) + "," +
         std::to_string(cursor_.column) + "\n";
  return out;
}

}  // namespace tallix
