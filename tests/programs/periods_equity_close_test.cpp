// The year-end close of books with an equity range: the retained earnings
// account among the equity accounts, the drawings closed into it with the
// net income, the range archived with the year.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "programs/closed_statement_books.hpp"
#include "support/equity_books.hpp"

namespace tallix::testing {
namespace {

using Rows = std::vector<std::vector<std::string>>;

Amount figure_of(const Rows& rows, const std::string& account,
                 const std::string& name = "") {
  const std::optional<std::size_t> at = sheet_row(rows, account, name);
  return at ? amount_of(rows[*at][3]) : Amount();
}

TEST(EquityClose, DrawingsAndTheNetIncomeCloseIntoTheRetainedEarnings) {
  for (const std::uint64_t seed : {1U, 2U}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ProgramFixture fixture;
    const std::filesystem::path& folder = fixture.folder.path();
    FiguresBooks books = equity_books(seed);
    books.current_cycle = "12";
    books.write_into(folder);
    const Rows before = balance_sheet_rows(folder);
    // The year offered, 1001 refused as retained earnings (no equity
    // account), 1900; 101 refused as drawings, 1960; Enter ends them.
    fixture.terminal.type("4\r1001\r1900\r101\r1960\r\rYX");
    ASSERT_TRUE(run_periods(fixture.context).has_value());
    EXPECT_EQ(fixture.terminal.beeps(), 2);
    ASSERT_TRUE(std::filesystem::exists(folder / "YEAR-2026" / "EQUITY.dat"));
    EXPECT_TRUE(std::filesystem::exists(folder / "EQUITY.dat"));

    const Rows after = balance_sheet_rows(folder);
    const Amount drawings = figure_of(before, "1960");
    ASSERT_TRUE(drawings.negative());  // a debit in the equity section
    EXPECT_EQ(figure_of(after, "1900"),
              figure_of(before, "1900") + figure_of(before, "", "Net income") +
                  drawings);
    EXPECT_FALSE(sheet_row(after, "1960", "").has_value());  // at 0
    EXPECT_EQ(figure_of(after, "1950"), figure_of(before, "1950"));
    EXPECT_TRUE(figure_of(after, "", "Net income").is_zero());
    EXPECT_EQ(figure_of(after, "", "TOTAL EQUITY"),
              figure_of(before, "", "TOTAL EQUITY"));
  }
}

TEST(EquityClose, TheCloseScreenShowsEachDrawingsAccount) {
  ProgramFixture fixture;
  FiguresBooks books = equity_books(2);
  books.current_cycle = "12";
  books.write_into(fixture.folder.path());
  fixture.terminal.type("4\r1900\r1960\r\r");
  EXPECT_THROW(run_periods(fixture.context), ScriptEnded);
  EXPECT_NE(fixture.row(10).find("Close the year 2026 (Y/N) -"),
            std::string::npos);
  EXPECT_EQ(fixture.row(14),
            std::string(19, ' ') + "Drawings of account 1960: 2499.999");
  EXPECT_EQ(fixture.row(15), std::string(19, ' ') +
                                 "go to the retained earnings of account 1900");
}

TEST(EquityClose, ReopenBringsTheClosedYearsRangeBack) {
  ProgramFixture fixture;
  const std::filesystem::path& folder = fixture.folder.path();
  FiguresBooks books = equity_books(2);
  books.current_cycle = "12";
  books.write_into(folder);
  fixture.terminal.type("4\r1900\r1960\r\rYX");
  ASSERT_TRUE(run_periods(fixture.context).has_value());
  // The new year moves the range; the reopen puts the closed year's back.
  write_file(folder / "EQUITY.dat", bytes_of(" 1950"));
  fixture.terminal = ScriptedTerminal();
  fixture.terminal.type("5YX");
  ASSERT_TRUE(run_periods(fixture.context).has_value());
  ASSERT_FALSE(std::filesystem::exists(folder / "YEAR-2026"));
  const std::vector<std::uint8_t> range = file_bytes(folder / "EQUITY.dat");
  ASSERT_GE(range.size(), 5U);
  EXPECT_EQ(std::string(range.begin(), range.begin() + 5), " 1900");
}

}  // namespace
}  // namespace tallix::testing
