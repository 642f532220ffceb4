/*
 * Pins down the screen model of 25 rows by 80 columns, both counted from 1: what each kind of
 * output stores in the cells and where it leaves the cursor. The tests place the cursor, write
 * characters, texts or numbers there, and read back cells, rows or the cursor. Control codes act
 * on the screen when written as characters but are stored when written as glyphs. A new line at
 * the bottom scrolls rows 1 to 24 and leaves row 25 alone, a rule that wrapping follows too.
 */
#include "common/console/screen.hpp"

#include <gtest/gtest.h>

#include "common/machine/error_stop.hpp"

namespace tallix {
namespace {

// Drops the blanks that fill a row up to column 80, so a blank row compares as empty. Leading
// blanks stay, as they show the column a text starts in.
std::string trimmed_row(const Screen& screen, int row) {
  std::string text = screen.row_text(row);
  while (!text.empty() && text.back() == ' ') {
    text.pop_back();
  }
  return text;
}

void expect_cursor(const Screen& screen, int row, int column) {
  EXPECT_EQ(screen.cursor().row, row);
  EXPECT_EQ(screen.cursor().column, column);
}

TEST(ScreenModel, StartsBlankInNormalColours) {
  const Screen screen;
  EXPECT_EQ(screen.cell(1, 1), (Cell{' ', kNormalColours}));
  EXPECT_EQ(screen.cell(25, 80), (Cell{' ', kNormalColours}));
  expect_cursor(screen, 1, 1);
}

TEST(ScreenModel, ControlCodesFollowTheCharacterRule) {
  struct Case {
    const char* name;
    int row;
    int column;
    std::string codes;
    int want_row;
    int want_column;
  };
  // Tab stops lie eight columns apart from column 1: 5 goes to 9, and 9 to 17. From 74 the next
  // stop would be 81, beyond the row, so the cursor goes to the next line.
  const Case cases[] = {
      {"bell does not move", 3, 5, "\a", 3, 5},
      {"tab to the next stop", 3, 5, "\t", 3, 9},
      {"tab from a stop still moves", 3, 9, "\t", 3, 17},
      {"tab from column 74 wraps", 3, 74, "\t", 4, 1},
      {"line feed is a new line", 3, 5, "\n", 4, 1},
      {"carriage return is a new line", 3, 5, "\r", 4, 1},
      {"code 28 moves right", 3, 5, "\x1c", 3, 6},
      {"code 28 wraps after column 80", 3, 80, "\x1c", 4, 1},
      {"code 29 moves left", 3, 5, "\x1d", 3, 4},
      {"code 29 from column 1 to the row above", 3, 1, "\x1d", 2, 80},
      {"code 29 stays at the home position", 1, 1, "\x1d", 1, 1},
      {"form feed clears and homes", 3, 5, "\f", 1, 1},
      {"ordinary code moves right", 3, 5, "A", 3, 6},
      {"wraps after column 80", 3, 80, "A", 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new screen for each case, since a form feed or a wrap changes more than the cursor.
    Screen screen;
    screen.place_cursor(c.row, c.column);
    for (const char code : c.codes) {
      // The cast keeps codes above 127 from turning negative where char is signed.
      screen.write_char(static_cast<unsigned char>(code));
    }
    expect_cursor(screen, c.want_row, c.want_column);
  }
}

TEST(ScreenModel, BellRingsAndControlGlyphsAreStoredAsBytes) {
  Screen screen;
  screen.write_char(7);
  screen.write_char(7);
  // Taking the bells also resets their count, so the same bell is not sounded twice.
  EXPECT_EQ(screen.take_bells(), 2);
  EXPECT_EQ(screen.take_bells(), 0);
  screen.write_char(8);  // Backspace is shown, not obeyed
  screen.write_char(0);
  EXPECT_EQ(screen.cell(1, 1).code, 8);
  EXPECT_EQ(screen.cell(1, 2).code, 0);
  expect_cursor(screen, 1, 3);
  // As a character this code would start a new line; as a glyph it is stored in the cell.
  screen.write_glyph('\r');
  EXPECT_EQ(screen.cell(1, 3).code, '\r');
}

TEST(ScreenModel, NewLineFromRow24ScrollsRowsOneTo24AndKeepsRow25) {
  Screen screen;
  screen.place_cursor(1, 1);
  screen.print_text("first");
  screen.place_cursor(24, 1);
  screen.print_text("bottom");
  screen.place_cursor(25, 1);
  screen.print_text("status");
  // The column plays no part: a new line from the middle of row 24 scrolls just the same.
  screen.place_cursor(24, 10);
  screen.new_line();
  expect_cursor(screen, 24, 1);
  EXPECT_EQ(trimmed_row(screen, 1), "");
  EXPECT_EQ(trimmed_row(screen, 23), "bottom");
  EXPECT_EQ(trimmed_row(screen, 24), "");
  EXPECT_EQ(trimmed_row(screen, 25), "status");

  // A new line from row 25 scrolls too and lands on row 24.
  screen.place_cursor(25, 3);
  screen.new_line();
  expect_cursor(screen, 24, 1);
  // The second scroll has moved the text up once more, from row 23 to 22.
  EXPECT_EQ(trimmed_row(screen, 22), "bottom");
  EXPECT_EQ(trimmed_row(screen, 25), "status");
}

TEST(ScreenModel, WritingPastTheEndOfRow24Scrolls) {
  Screen screen;
  screen.place_cursor(24, 79);
  screen.write_char('A');
  // Fills column 80, so the wrap comes right after this character and takes the finished row up to
  // 23.
  screen.write_char('B');
  expect_cursor(screen, 24, 1);
  EXPECT_EQ(trimmed_row(screen, 23), std::string(78, ' ') + "AB");
}

TEST(ScreenModel, FitRuleStartsAnItemThatDoesNotFitOnANewLine) {
  Screen screen;
  screen.place_cursor(5, 75);
  // Ten characters do not fit in the six columns from 75 to 80, so the item moves down whole and
  // row 5 stays blank.
  screen.print_text("0123456789");
  EXPECT_EQ(trimmed_row(screen, 5), "");
  EXPECT_EQ(trimmed_row(screen, 6), "0123456789");

  // From column 1 an item longer than a row simply wraps.
  screen.place_cursor(8, 1);
  screen.print_text(std::string(85, 'x'));
  EXPECT_EQ(trimmed_row(screen, 8), std::string(80, 'x'));
  EXPECT_EQ(trimmed_row(screen, 9), "xxxxx");

  // An item that exactly fills the rest of the row stays on it.
  screen.place_cursor(10, 71);
  // Columns 71 to 80 are exactly ten, so no new line comes first; the cursor wraps after the last
  // character.
  screen.print_text("0123456789");
  EXPECT_EQ(trimmed_row(screen, 10), std::string(70, ' ') + "0123456789");
  expect_cursor(screen, 11, 1);

  // The empty item writes nothing, even at the end of a row.
  screen.place_cursor(12, 80);
  screen.print_text("", Ending::kStay);
  expect_cursor(screen, 12, 80);
}

TEST(ScreenModel, PrintedNumbersCarryTheirSignPositionAndABlank) {
  Screen screen;
  screen.place_cursor(3, 1);
  screen.print_number(12.0F);
  screen.print_number(-3.5F, Ending::kNewLine);
  // A positive number has a blank where the minus would stand, and a blank follows each number: "
  // 12 " and "-3.5 " make the nine characters.
  EXPECT_EQ(screen.row_text(3).substr(0, 9), " 12 -3.5 ");
  expect_cursor(screen, 4, 1);
}

TEST(ScreenModel, TabToColumn) {
  Screen screen;
  screen.place_cursor(3, 5);
  screen.tab_to_column(7);
  expect_cursor(screen, 3, 7);
  // Being at the column already is not being beyond it, so nothing moves.
  screen.tab_to_column(7);
  expect_cursor(screen, 3, 7);
  screen.tab_to_column(4);  // already beyond: a new line first
  expect_cursor(screen, 4, 4);
}

TEST(ScreenModel, ClearUsesTheCurrentColoursAndHomes) {
  Screen screen;
  screen.place_cursor(9, 9);
  screen.set_colours(kHighlightColours);
  screen.print_text("x");
  screen.clear();
  expect_cursor(screen, 1, 1);
  EXPECT_EQ(screen.cell(9, 9).code, ' ');
  EXPECT_EQ(screen.cell(9, 9).colours.background, 0);
}

TEST(ScreenModel, PlaceCursorOutsideTheScreenIsAnIllegalFunctionCall) {
  Screen screen;
  // One step outside each of the four edges; the far corner itself is accepted below.
  const std::pair<int, int> outside[] = {{0, 1}, {26, 1}, {1, 0}, {1, 81}};
  for (const auto& [row, column] : outside) {
    try {
      screen.place_cursor(row, column);
      ADD_FAILURE() << row << "," << column << " was accepted";
    } catch (const ErrorStop& stop) {
      EXPECT_EQ(stop.kind(), StopKind::kIllegalFunctionCall);
    }
  }
  screen.place_cursor(25, 80, kBlockCursor);
  EXPECT_EQ(screen.cursor().start_line, 0);
  EXPECT_EQ(screen.cursor().stop_line, 7);
}

TEST(ScreenModel, DumpShowsRowsColoursAndCursor) {
  Screen screen;
  screen.set_colours(kHighlightColours);
  screen.print_text("Hi");
  const std::string dump = screen.dump();
  // A row is dumped at its full width with a bar behind it: two letters and 78 blanks.
  EXPECT_NE(dump.find("Hi" + std::string(78, ' ') + "|"), std::string::npos);
  EXPECT_NE(dump.find("colours row 1: ##....."), std::string::npos);
  EXPECT_NE(dump.find("cursor 1,3"), std::string::npos);
}

}  // namespace
}  // namespace tallix
