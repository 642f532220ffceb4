/*
 * Runs the main menu on scripted keys and checks what it draws and what it returns. One test gives
 * no keys, so the menu stops at its first wait for input with the screen complete, and compares
 * rows, cursor and colours. The other feeds it keys and looks at the program name returned, the
 * beeps and the cleared screen. Each run has its own fixture, so no screen, folder or beep count
 * carries over.
 */
#include "tallix/main_menu.hpp"

#include <gtest/gtest.h>

#include "support/program_fixture.hpp"

namespace tallix::testing {
namespace {

// Entry n is screen row n + 1, and the first, empty entry stands for the blank row 1. Most rows
// are two literals that the compiler joins, so a comma between the halves would shift all the rows
// after it.
const char* const kFrame[] = {
    "",
    "╔═══════════════════════════  Tallixledger  "
    "═════════════════════════════╗",
    "║** MAIN MENU **                                                         "
    "║",
    "╠════════════════════════════════════════════════════════════════════════"
    "╣",
    "║                                        "
    "                                ║",
    "║   <1>  Master File Setup               "
    "                                ║",
    "║   <2>  Account Setup                   "
    "                                ║",
    "║   <3>  Transactions                    "
    "                                ║",
    "║   <4>  Reports and Export              "
    "                                ║",
    "║   <5>  Periods and Budgets             "
    "                                ║",
    "║   <6>  Reconcile an Account            "
    "                                ║",
    "║                                        "
    "                                ║",
    "║                                        "
    "                                ║",
    "║                                        "
    "                                ║",
    "║                                        "
    "                                ║",
    "║   <X>  Exit                            "
    "                                ║",
    "╚════════════════════════════════════════════════════════════════════════"
    "╝",
};

TEST(MainMenu, DrawsTheFramedMenuWithTheCompanyName) {
  ProgramFixture fixture;
  // The name field is bytes 36 to 67: 35 blanks, 4 letters and 28 blanks make 67, which puts the
  // drive at bytes 68 and 69.
  const std::string record =
      std::string(35, ' ') + "ACME" + std::string(28, ' ') + "B:";
  write_file(fixture.folder / "TLACTPW.DAT", bytes_of(record));
  // With no keys typed, the script ends at the menu's first wait, and the screen stays as a user
  // would see it.
  EXPECT_THROW(run_main_menu(fixture.context), ScriptEnded);

  for (int row = 1; row <= 17; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(fixture.row(row), kFrame[row - 1]);
  }
  EXPECT_EQ(fixture.row(19), std::string(21, ' ') + "ACME");
  EXPECT_EQ(fixture.row(20), std::string(21, ' ') + "Enter your Selection");
  EXPECT_EQ(fixture.screen().cursor().row, 20);
  // The prompt fills columns 22 to 41, so the cursor stands one blank after it.
  EXPECT_EQ(fixture.screen().cursor().column, 43);
  EXPECT_EQ(fixture.screen().cursor().start_line, 0);
  EXPECT_EQ(fixture.screen().cursor().stop_line, 7);
  // The product name alone is bright.
  EXPECT_EQ(fixture.screen().cell(2, 30).colours, kNormalColours);
  // The twelve letters take columns 31 to 42; both ends and the cell on either side are checked.
  EXPECT_EQ(fixture.screen().cell(2, 31).colours, kHighlightColours);
  EXPECT_EQ(fixture.screen().cell(2, 42).colours, kHighlightColours);
  EXPECT_EQ(fixture.screen().cell(2, 43).colours, kNormalColours);
}

TEST(MainMenu, KeysStartTheProgramsOrEnd) {
  struct Case {
    std::string keys;
    std::optional<std::string> program;
    int beeps;
  };
  // In the last case 7, Enter, Esc, 0 and y each beep, and 2 then starts a program. Its literal is
  // split because "0" directly after \x1b would be read as part of the hex escape.
  const Case cases[] = {
      {"1", "setup", 0},
      {"2", "accounts", 0},
      {"3", "transactions", 0},
      {"4", "reports", 0},
      {"5", "periods", 0},
      {"6", "reconcile", 0},
      {"X", std::nullopt, 0},
      {"x", std::nullopt, 0},
      {"7\r\x1b"
       "0y2",
       "accounts", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ProgramFixture fixture;
    // F1 is no choice of the menu and beeps once in each case, hence the + 1 below.
    fixture.terminal.press(KeyResult(key::Scan::F1));
    fixture.terminal.type(c.keys);
    const RunResult result = run_main_menu(fixture.context);
    EXPECT_EQ(result.has_value(), c.program.has_value());
    // Neither side may be read when empty; a mismatch has already been reported above.
    if (result && c.program) {
      EXPECT_EQ(result->program, *c.program);
    }
    EXPECT_EQ(fixture.terminal.beeps(), c.beeps + 1);
    // Row 6 held the first option while the menu was up.
    EXPECT_EQ(fixture.row(6), "");  // the screen is cleared for what comes
    // The menu never creates the master file.
    EXPECT_FALSE(std::filesystem::exists(fixture.folder / "TLACTPW.DAT"));
  }
}

}  // namespace
}  // namespace tallix::testing
