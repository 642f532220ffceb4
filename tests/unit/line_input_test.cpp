/*
 * Checks line entry on the simulated screen, from single editing keys up to prompted text and
 * numbers. Keys are queued on the fixture's terminal first, and the reading call then takes them
 * up to Enter. read_line gives the raw line; line_input_text and line_input_number add the prompt,
 * convert the answer and ask again when it can't be taken. Results are checked by the value
 * returned, the rows shown, the cursor and the number of chirps.
 */
#include "common/console/line_input.hpp"

#include <gtest/gtest.h>

#include "common/machine/error_stop.hpp"
#include "support/program_fixture.hpp"

namespace tallix::testing {
namespace {

KeyResult scan(key::Scan code) { return KeyResult(code); }
KeyResult ch(char character) { return KeyResult(character); }

class LineInput : public ::testing::Test {
 protected:
  // Only queues the keys. They must include an Enter, as the reading call ends on it.
  void keys(std::initializer_list<KeyResult> list) {
    for (const KeyResult& key : list) {
      fixture.terminal.press(key);
    }
  }
  std::string read() { return read_line(fixture.console); }

  // Built anew for each test, so keys, screen and chirps don't carry over.
  ProgramFixture fixture;
};

TEST_F(LineInput, EditingKeys) {
  using key::Scan;
  struct Case {
    const char* name;
    std::vector<KeyResult> keys;
    std::string want;
  };
  const KeyResult left = scan(Scan::Left);
  // Typing overwrites by default: after abc and one step left the cursor is on c, and X replaces
  // it. Once Insert is pressed, the typed b pushes c along instead. The tab fills with blanks from
  // column 2 to column 8, so b lands in column 9. The last wanted text is split in two because
  // \x01b would be read as one hexadecimal escape.
  const Case cases[] = {
      {"plain", {ch('a'), ch('b'), ch('c')}, "abc"},
      {"backspace deletes left of the cursor",
       {ch('a'), ch('b'), ch('\b'), ch('c')},
       "ac"},
      {"backspace at the start does nothing", {ch('\b'), ch('a')}, "a"},
      {"left then type overwrites",
       {ch('a'), ch('b'), ch('c'), left, ch('X')},
       "abX"},
      {"insert mode inserts",
       {ch('a'), ch('c'), left, scan(Scan::Insert), ch('b')},
       "abc"},
      {"del deletes under the cursor",
       {ch('a'), ch('b'), ch('c'), left, left, scan(Scan::Delete)},
       "ac"},
      {"right stops at the end",
       {ch('a'), scan(Scan::Right), scan(Scan::Right), ch('b')},
       "ab"},
      {"end goes to the end",
       {ch('a'), ch('b'), left, left, scan(Scan::End), ch('c')},
       "abc"},
      {"ctrl-end erases to the end",
       {ch('a'), ch('b'), ch('c'), left, left, scan(Scan::CtrlEnd)},
       "a"},
      {"esc erases the whole line",
       {ch('a'), ch('b'), ch('\x1b'), ch('c')},
       "c"},
      {"tab to the next multiple of eight",
       {ch('a'), ch('\t'), ch('b')},
       "a       b"},
      {"other control characters are taken",
       {ch('a'), ch('\x01'), ch('b')},
       "a\x01"
       "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own console, so no text or insert mode is left from the case before.
    ProgramFixture local;
    for (const KeyResult& key : c.keys) {
      local.terminal.press(key);
    }
    local.terminal.enter();
    EXPECT_EQ(read_line(local.console), c.want);
  }
}

TEST_F(LineInput, KeysWithoutACharacterCodeChirp) {
  using key::Scan;
  // The four keys without an action chirp once each and leave the line alone; a and Enter are
  // still taken.
  keys({scan(Scan::Home), scan(Scan::Up), scan(Scan::F1), scan(Scan::CtrlLeft),
        ch('a'), ch('\r')});
  EXPECT_EQ(read(), "a");
  EXPECT_EQ(fixture.terminal.chirps(), 4);
}

TEST_F(LineInput, AtMost255Characters) {
  // Characters past the limit are dropped with a chirp each, 300 - 255 = 45, and Enter still ends
  // the line.
  fixture.terminal.type(std::string(300, 'x'));
  fixture.terminal.enter();
  EXPECT_EQ(read(), std::string(255, 'x'));
  EXPECT_EQ(fixture.terminal.chirps(), 45);
}

TEST_F(LineInput, EchoFollowsThePromptAndEnterGoesToTheNextRow) {
  // Rows and columns count from 1, so column 20 leaves 19 blanks in front of the prompt.
  fixture.console.place_cursor(10, 20);
  fixture.terminal.type("12\r");
  EXPECT_EQ(line_input_text(fixture.console, "Number"), "12");
  EXPECT_EQ(fixture.row(10), std::string(19, ' ') + "Number? 12");
  EXPECT_EQ(fixture.screen().cursor().row, 11);
  EXPECT_EQ(fixture.screen().cursor().column, 1);
}

TEST_F(LineInput, QuestionMarkFlagSetAddsNothing) {
  fixture.console.place_cursor(22, 1);
  fixture.terminal.enter();
  line_input_text(fixture.console, "Hit RETURN to Continue",
                  QuestionMark::kNone);
  EXPECT_EQ(fixture.row(22), "Hit RETURN to Continue");
}

TEST_F(LineInput, LongLineWrapsAndScrollsFromTheBottomRow) {
  // The p and the 100 letters make 101 characters: 80 fill one row and 21 go on to the next.
  fixture.console.place_cursor(24, 1);
  fixture.console.print("p");
  fixture.terminal.type(std::string(100, 'y'));
  fixture.terminal.enter();
  EXPECT_EQ(read(), std::string(100, 'y'));
  // The echo scrolled once to fit, and Enter's new line once more.
  EXPECT_EQ(fixture.row(22), "p" + std::string(79, 'y'));
  EXPECT_EQ(fixture.row(23), std::string(21, 'y'));
  EXPECT_EQ(fixture.row(24), "");
}

TEST_F(LineInput, TextConversion) {
  struct Case {
    const char* answer;
    std::string want;
  };
  // Blanks around the answer are dropped, but those inside quotes are kept, as is a comma there. A
  // closing quote may be left out.
  const Case cases[] = {
      {"", ""},
      {"   lead and trail   ", "lead and trail"},
      {"\"quoted, comma\"", "quoted, comma"},
      {"  \"  kept  \"  ", "  kept  "},
      {"\"open quote", "open quote"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    ProgramFixture local;
    local.terminal.type(c.answer);
    local.terminal.enter();
    EXPECT_EQ(line_input_text(local.console, "Q"), c.want);
    // No keys left means the whole answer was read.
    EXPECT_EQ(local.terminal.keys_left(), 0U);
  }
}

TEST_F(LineInput, TextLeftOverIsRedoFromStart) {
  // A comma outside quotes, or text after a closing quote, leaves something unread. The whole
  // answer is then refused and the prompt is written again.
  fixture.terminal.type("12,5\r");
  fixture.terminal.type("\"a\"b\r");
  fixture.terminal.type("ok\r");
  EXPECT_EQ(line_input_text(fixture.console, "Q"), "ok");
  EXPECT_EQ(fixture.row(1), "Q? 12,5");
  EXPECT_EQ(fixture.row(2), "?Redo from start");
  EXPECT_EQ(fixture.row(3), "Q? \"a\"b");
  EXPECT_EQ(fixture.row(4), "?Redo from start");
  EXPECT_EQ(fixture.row(5), "Q? ok");
}

TEST_F(LineInput, NumberConversion) {
  struct Case {
    const char* answer;
    float want;
  };
  // An empty answer is 0, blanks between digits are skipped, and D marks an exponent like E: 2D1
  // is 2 times 10. The values are exact in a float, so they can be compared for equality.
  const Case cases[] = {{"7", 7.0F},
                        {"", 0.0F},
                        {" 1 2 ", 12.0F},
                        {"-3.5", -3.5F},
                        {"2D1", 20.0F}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    ProgramFixture local;
    local.terminal.type(c.answer);
    local.terminal.enter();
    EXPECT_EQ(line_input_number(local.console, "N"), c.want);
  }
}

TEST_F(LineInput, NumberRefusals) {
  fixture.terminal.type("abc\r");
  fixture.terminal.type("1,5\r");
  // 1E39 is well formed but beyond the largest float, about 3.4E38, so an Overflow line comes
  // before the usual request to try again.
  fixture.terminal.type("1E39\r");
  fixture.terminal.type("4\r");
  EXPECT_EQ(line_input_number(fixture.console, "N"), 4.0F);
  EXPECT_EQ(fixture.row(1), "N? abc");
  EXPECT_EQ(fixture.row(2), "?Redo from start");
  EXPECT_EQ(fixture.row(3), "N? 1,5");
  EXPECT_EQ(fixture.row(4), "?Redo from start");
  EXPECT_EQ(fixture.row(5), "N? 1E39");
  EXPECT_EQ(fixture.row(6), "Overflow");
  EXPECT_EQ(fixture.row(7), "?Redo from start");
  EXPECT_EQ(fixture.row(8), "N? 4");
}

TEST_F(LineInput, CtrlBreakEndsTheProgramWithABreakMark) {
  // No Enter follows: the break character itself ends the reading, shows as ^C and moves the
  // cursor to the next row before BreakStop leaves the call.
  fixture.terminal.type("ab\x03");
  EXPECT_THROW(read(), BreakStop);
  EXPECT_EQ(fixture.row(1), "ab^C");
  EXPECT_EQ(fixture.screen().cursor().row, 2);
}

}  // namespace
}  // namespace tallix::testing
