// The budget form on the scripted console: the account question and its
// refusals, the twelve month fields, a figure refused, Esc, and the budget
// record written.

#include "periods/budget_entry.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "periods/periods_books.hpp"
#include "programs/transactions_books.hpp"

namespace tallix::testing {
namespace {

class BudgetEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<AccountValues> chart = standard_chart();
    chart.push_back({"2020", "OLD FEES", "D"});
    chart.push_back({"2000", "REVENUE", "T"});
    MasterValues master;
    master.account_count = std::to_string(chart.size());
    books.write(master, chart);
  }
  // Runs the form until the script ends at a key prompt.
  void run_to_end_of_script() {
    PeriodsBooks periods(fixture.storage);
    EXPECT_THROW(enter_budgets(fixture.context, periods), ScriptEnded);
  }
  // Runs the form until it goes back to the menu.
  void run_to_the_menu() {
    PeriodsBooks periods(fixture.storage);
    enter_budgets(fixture.context, periods);
    EXPECT_EQ(fixture.terminal.keys_left(), 0U);
  }
  std::string row(int n) const { return fixture.row(n); }
  std::string budget_bytes() const {
    const std::vector<std::uint8_t> bytes =
        file_bytes(fixture.folder / "B" / "BUDGET.dat");
    return std::string(bytes.begin(), bytes.end());
  }
  static std::string months(const std::vector<std::string>& figures) {
    std::string record;
    for (const std::string& figure : figures) record += padded(figure, 10);
    return record;
  }

  ProgramFixture fixture;
  Books books{fixture.folder.path()};
};

TEST_F(BudgetEntry, OnlyIncomeAndExpenseAccountsOnFileAreTaken) {
  // Not found, an asset, a deleted income account, a title, a number of no
  // type: each beeps; then rent.
  fixture.terminal.type("999\r101\r2020\r2000\r4500\r3010\r");
  run_to_end_of_script();
  EXPECT_EQ(fixture.terminal.beeps(), 5);
  EXPECT_EQ(row(2), " Account: 3010   RENT EXPENSE      EXPENSE");
  const Screen& screen = fixture.screen();
  EXPECT_EQ(screen.cell(2, 11).colours, kHighlightColours);
  EXPECT_EQ(screen.cell(2, 18).colours, kHighlightColours);
  EXPECT_EQ(screen.cell(2, 36).colours, kHighlightColours);
  EXPECT_EQ(screen.cell(2, 2).colours, kNormalColours);
  // A new account's months are 0; the names at 2, 19, 36, 53, each field's
  // ten places between "]" and "[".
  EXPECT_EQ(
      row(6),
      " JAN ]0         [ FEB ]0         [ MAR ]0         [ APR ]0         [");
  EXPECT_EQ(
      row(8),
      " MAY ]0         [ JUN ]0         [ JUL ]0         [ AUG ]0         [");
  EXPECT_EQ(
      row(10),
      " SEP ]0         [ OCT ]0         [ NOV ]0         [ DEC ]0         [");
  EXPECT_EQ(screen.cell(6, 7).colours, kHighlightColours);
  EXPECT_EQ(screen.cursor().row, 6);
  EXPECT_EQ(screen.cursor().column, 7);
}

TEST_F(BudgetEntry, TheMonthsAreTypedOverOrKeptAndSavedInOneRecord) {
  // Rent is record 5: a budget there already.
  std::string before =
      months({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"});
  write_file(fixture.folder / "B" / "BUDGET.dat",
             bytes_of(std::string(4 * 120, ' ') + before));
  fixture.terminal.type("3010\r");
  // January typed over; February kept; March refused twice, then typed;
  // nine keys end a field by themselves.
  fixture.terminal.type("12.5\r\r1,000\rabc\r-7\r");
  fixture.terminal.type("123456789\r\r\r\r\r\r\r");
  run_to_end_of_script();
  EXPECT_EQ(fixture.terminal.beeps(), 2);
  EXPECT_EQ(
      row(6),
      " JAN ]12.5      [ FEB ]2         [ MAR ]-7        [ APR ]123456789 [");
  // The field refused was blanked before it was asked again.
  bool blanked = false;
  for (const Screen& shown : fixture.terminal.presented()) {
    blanked |= shown.row_text(6).starts_with(
        " JAN ]12.5      [ FEB ]2         [ "
        "MAR ]          [");
  }
  EXPECT_TRUE(blanked);
  EXPECT_EQ(budget_bytes().substr(4 * 120, 120), before);

  // The twelfth done: saved, and the account asked again.
  fixture.terminal.type("3010\r12.5\r\r-7\r123456789\r\r\r\r\r\r\r\r");
  run_to_end_of_script();
  EXPECT_EQ(row(10), std::string(17, ' ') + "│" +
                         padded(" Enter the Account # (0 to end) - ?", 50) +
                         "│");
  bool saving_shown = false;
  for (const Screen& shown : fixture.terminal.presented()) {
    saving_shown |= shown.row_text(22).starts_with("--- Saving ---");
  }
  EXPECT_TRUE(saving_shown);
  EXPECT_EQ(budget_bytes().substr(4 * 120, 120),
            months({"12.5", "2", "-7", "123456789", "5", "6", "7", "8", "9",
                    "10", "11", "12"}));
  EXPECT_EQ(budget_bytes().substr(0, 4 * 120), std::string(4 * 120, ' '));
}

// The record's field holds ten characters: the form shows what the books
// hold, not its first nine, and a figure kept with Enter stays whole.
TEST_F(BudgetEntry, AStoredFigureOfTenCharactersIsShownWhole) {
  const std::string before =
      months({"1234567.25", "-123456.75", "3", "4", "5", "6", "7", "8", "9",
              "10", "11", "1234567890"});
  write_file(fixture.folder / "B" / "BUDGET.dat",
             bytes_of(std::string(4 * 120, ' ') + before));
  fixture.terminal.type("3010\r" + std::string(12, '\r'));
  run_to_end_of_script();
  bool shown = false;
  for (const Screen& screen : fixture.terminal.presented()) {
    shown |= screen.row_text(6).starts_with(
                 " JAN ]1234567.25[ FEB ]-123456.75[ MAR ]3         [ APR ]4  "
                 "       [") &&
             screen.row_text(10).starts_with(
                 " SEP ]9         [ OCT ]10        [ NOV ]11        [ DEC "
                 "]1234567890[");
  }
  EXPECT_TRUE(shown);
  EXPECT_EQ(budget_bytes().substr(4 * 120, 120), before);
}

TEST_F(BudgetEntry, EscLeavesTheAccountAsItWasAndZeroGoesBack) {
  fixture.terminal.type("2010\r5\r6\r\x1b");
  fixture.terminal.type("0\r");
  run_to_the_menu();
  // Nothing was written: the file the form opened is still empty.
  EXPECT_EQ(budget_bytes(), "");

  fixture.terminal.type("2010\r");
  for (int month = 1; month <= 12; ++month) fixture.terminal.type("40\r");
  fixture.terminal.type("\r");
  run_to_the_menu();
  EXPECT_EQ(budget_bytes().size(), 128U * 6);  // whole blocks
  EXPECT_EQ(budget_bytes().substr(5 * 120, 120),
            months(std::vector<std::string>(12, "40")));
}

}  // namespace
}  // namespace tallix::testing
