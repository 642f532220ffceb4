/*
 * Drives the field editor with keys queued in advance and compares the text it returns with what
 * is left on the screen. The editor echoes from wherever the cursor stands, so a test places the
 * cursor first and then calls it. It ends on Enter or as soon as the maximum is reached, and keys
 * after that stay in the queue.
 */
#include <gtest/gtest.h>

#include "common/console/field_input_editor.hpp"
#include "support/program_fixture.hpp"

namespace tallix::testing {
namespace {

struct FieldCase {
  const char* name;
  std::vector<KeyResult> keys;
  int maximum;
  Echo echo;
  std::string want_text;
  std::string want_cells;  // the field's cells from column 11
  int want_column;         // the cursor afterwards
  // Shows where reading stopped: a full field must end without taking one more key.
  std::size_t keys_left;
};

KeyResult k(char character) { return KeyResult(character); }

TEST(FieldInputEditor, Cases) {
  const KeyResult enter = k('\r');
  const KeyResult back = k('\b');
  // Columns follow from the start at 11: five characters leave the cursor on 16, two on 13. In the
  // case with seven letters, abc less one is ab, then xyz fills the field to five, and q is left
  // over.
  const FieldCase cases[] = {
      {"ends by itself at the maximum",
       {k('a'), k('b'), k('c'), k('d'), k('e'), k('f')},
       5,
       Echo::kPlain,
       "abcde",
       "abcde",
       16,
       1},
      {"enter before the maximum",
       {k('a'), k('b'), enter},
       5,
       Echo::kPlain,
       "ab",
       "ab   ",
       13,
       0},
      {"enter first gives the empty text",
       {enter, k('z')},
       5,
       Echo::kPlain,
       "",
       "     ",
       11,
       1},
      {"backspace first does nothing",
       {back, k('a'), enter},
       5,
       Echo::kPlain,
       "a",
       "a    ",
       12,
       0},
      {"backspace after three keys, then three more end the field",
       {k('a'), k('b'), k('c'), back, k('x'), k('y'), k('z'), k('q')},
       5,
       Echo::kPlain,
       "abxyz",
       "abxyz",
       16,
       1},
      {"backspace leaves the cursor on the blanked cell",
       {k('a'), k('b'), k('c'), back, enter},
       5,
       Echo::kPlain,
       "ab",
       "ab   ",
       13,
       0},
      {"masked echo",
       {k('s'), k('e'), k('c'), enter},
       5,
       Echo::kMasked,
       "sec",
       "***  ",
       14,
       0},
      {"text kept exactly, blanks included",
       {k(' '), k('b'), k(' '), enter},
       5,
       Echo::kPlain,
       " b ",
       " b   ",
       14,
       0},
      {"keys without a character code are not taken",
       {KeyResult(key::Scan::Up), k('a'), k('\x1b'), k('\t'), enter},
       5,
       Echo::kPlain,
       "a",
       "a    ",
       12,
       0},
      {"maximum one", {k('D'), k('x')}, 1, Echo::kPlain, "D", "D    ", 12, 1},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case, so that neither keys left over nor old cells reach the next
    // one.
    ProgramFixture fixture;
    for (const KeyResult& key : c.keys) {
      fixture.terminal.press(key);
    }
    fixture.console.place_cursor(2, 11);
    const std::string text =
        field_input_editor(fixture.console, c.maximum, c.echo);
    EXPECT_EQ(text, c.want_text);
    // Columns count from 1 and the string from 0, so column 11 is index 10. Five cells are
    // compared even where the maximum is one, which shows that the cells behind the field stay
    // blank.
    EXPECT_EQ(fixture.screen().row_text(2).substr(10, 5), c.want_cells);
    EXPECT_EQ(fixture.screen().cursor().row, 2);
    EXPECT_EQ(fixture.screen().cursor().column, c.want_column);
    EXPECT_EQ(fixture.terminal.keys_left(), c.keys_left);
  }
}

TEST(FieldInputEditor, NeverWritesOutsideTheCellsItEchoesInto) {
  ProgramFixture fixture;
  fixture.console.place_cursor(2, 1);
  fixture.console.print(" Number: ]    [");
  // Two more backspaces than there are characters. The bracket in column 10 would be blanked if
  // the editor went back past its first cell in column 11.
  fixture.terminal.type("12\b\b\b\b9\r");
  fixture.console.place_cursor(2, 11);
  EXPECT_EQ(field_input_editor(fixture.console, 4), "9");
  // The 9 stands in the first cell again, and both brackets are untouched.
  EXPECT_EQ(fixture.row(2), " Number: ]9   [");
}

TEST(FieldInputEditor, EchoesInTheCurrentColours) {
  ProgramFixture fixture;
  // Set before the call, as the editor takes no colours of its own and echoes in those of the
  // console.
  fixture.console.set_colours(kHighlightColours);
  fixture.terminal.type("ab\r");
  fixture.console.place_cursor(4, 11);
  field_input_editor(fixture.console, 16);
  EXPECT_EQ(fixture.screen().cell(4, 11).colours, kHighlightColours);
  EXPECT_EQ(fixture.screen().cell(4, 12).colours, kHighlightColours);
}

}  // namespace
}  // namespace tallix::testing
