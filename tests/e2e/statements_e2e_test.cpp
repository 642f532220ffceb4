// Budgets and the budget report, in a real terminal from the main menu: the
// budgets typed in the form of Periods and Budgets (<5>, then <3>), the
// budget report printed from Reports (<4>, then <7>) against the rent paid,
// and the printer file compared whole.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "e2e/bin_folder.hpp"
#include "e2e/e2e_books.hpp"
#include "e2e/e2e_screens.hpp"
#include "e2e/folder_bytes.hpp"
#include "e2e/tmux_session.hpp"
#include "support/program_fixture.hpp"
#include "support/text.hpp"

namespace tallix::testing {
namespace {

// Text, then figures each ending in its column.
std::string columns(std::string text,
                    const std::vector<std::pair<int, std::string>>& figures) {
  // Each pass pads the text so far up to where the figure starts, so the figure's last character
  // falls in column `end`: BUDGET with end 39 pads to 33 characters and fills 34 to 39. Figures
  // must come in rising column order, with room for each after the text before it.
  for (const auto& [end, figure] : figures) {
    text = padded(text, static_cast<std::size_t>(end) - figure.size()) + figure;
  }
  return text;
}

// BUDGET, ACTUAL, VARIANCE and % of one line.
std::string budget_line(std::string text, std::string budget,
                        std::string actual, std::string variance,
                        std::string percent) {
  std::vector<std::pair<int, std::string>> figures = {
      {39, std::move(budget)},
      {53, std::move(actual)},
      {67, std::move(variance)}};
  // An empty percent adds no column, so the line stops at column 67 with no trailing blanks, which
  // would count in the whole-file comparison.
  if (!percent.empty()) figures.emplace_back(76, std::move(percent));
  return columns(std::move(text), figures);
}

// Rent of 1250.00 in cycle 3 against budgets of 500.00 in January and
// 1000.00 in March.
std::string printed_budget_report() {
  const std::string rule = repeated("-", 76);
  std::string bytes = "\f";
  // March sets 1250.00 against 1000.00: 250.00 over, 125%. The year to date sets it against 500.00
  // + 0 + 1000.00 = 1500.00: -250.00 and 83%. Net income is income less expenses, which turns the
  // signs of the variances but leaves the percents as they are.
  for (const std::string& line : {
           "Budget Report - " + padded("ACME", 32) + " Date: " + today(),
           std::string("Cycle 3 - March"),
           rule,
           columns(
               "ACCT  NAME",
               {{39, "BUDGET"}, {53, "ACTUAL"}, {67, "VARIANCE"}, {76, "%"}}),
           rule,
           std::string("INCOME"),
           budget_line("      TOTAL INCOME", "0.00", "0.00", "0.00", ""),
           budget_line("      YTD", "0.00", "0.00", "0.00", ""),
           std::string(),
           std::string("EXPENSES"),
           budget_line("3010  RENT EXPENSE", "1000.00", "1250.00", "250.00",
                       "125%"),
           budget_line("      YTD", "1500.00", "1250.00", "-250.00", "83%"),
           budget_line("      TOTAL EXPENSES", "1000.00", "1250.00", "250.00",
                       "125%"),
           budget_line("      YTD", "1500.00", "1250.00", "-250.00", "83%"),
           std::string(),
           rule,
           budget_line("      NET INCOME", "-1000.00", "-1250.00", "-250.00",
                       "125%"),
           budget_line("      YTD", "-1500.00", "-1250.00", "250.00", "83%"),
       }) {
    // Empty lines get their CR LF too; only the form feed before the first line stands without
    // one.
    bytes += line + "\r\n";
  }
  return bytes;
}

// One session goes from the budget form to the report, so the report has to read back what the
// form saved. Each wait holds the next keys until the prompt that takes them is on the screen.
TEST(StatementsEndToEnd, TheBudgetReportPrintedFromTheMainMenu) {
  if (!TmuxSession::tmux_available()) {
    GTEST_SKIP() << "tmux is not installed: the end-to-end tests drive the "
                    "programs in a tmux pane";
  }
  TempFolder data;
  write_books(data.path());

  TmuxSession session(data.path(), {(kBinFolder / "tallix").string()},
                      {"TALLIX_PRINTER="});
  ASSERT_TRUE(session.wait_for_pane(main_menu("ACME")));
  session.type("5");
  ASSERT_TRUE(session.wait_for_text("<3>  Enter Budgets"));
  session.type("3");
  ASSERT_TRUE(session.wait_for_text("Enter the Account # (0 to end) - "));
  session.type("3010");
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_text(" JAN ]0"));
  // January typed over, February kept, March typed over, the rest kept.
  session.type("500");
  session.send_key("Enter");
  session.send_key("Enter");
  session.type("1000");
  // Ten Enters: the first ends the 1000 typed for March, the other nine pass April to December
  // unchanged.
  for (int month = 3; month <= 12; ++month) session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_text("Enter the Account # (0 to end) - "));
  session.type("0");
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_text("<3>  Enter Budgets"));
  session.type("X");
  ASSERT_TRUE(session.wait_for_pane(main_menu("ACME")));
  // Rent's budget record, the second, written whole.
  const std::vector<std::uint8_t> budget_file =
      file_bytes(data / "B" / "BUDGET.dat");
  // A record is twelve amounts of 10 characters, left-justified and padded with blanks, 120 bytes
  // in all. The second record therefore starts at byte 120.
  std::string rent_budget =
      padded("500", 10) + padded("0", 10) + padded("1000", 10);
  for (int month = 4; month <= 12; ++month) rent_budget += padded("0", 10);
  EXPECT_EQ(
      std::string(budget_file.begin(), budget_file.end()).substr(120, 120),
      rent_budget);
  // Taken after the budgets are saved, so that the comparison at the end shows only what the
  // report itself changed.
  const FolderBytes books_before = folder_bytes(data.path());

  session.type("4");
  ASSERT_TRUE(session.wait_for_text("<7>  Budget Report"));
  session.type("7");
  ASSERT_TRUE(session.wait_for_text("Cycle # (1-12) - ? "));
  session.type("3");
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_text("To (S)creen or (P)rinter - "));
  session.type("P");
  ASSERT_TRUE(session.wait_for_text("<7>  Budget Report"));
  const std::vector<std::uint8_t> printed = file_bytes(data / "LPT1.PRN");
  EXPECT_EQ(std::string(printed.begin(), printed.end()),
            printed_budget_report());
  session.type("X");
  ASSERT_TRUE(session.wait_for_pane(main_menu("ACME")));
  session.type("x");
  EXPECT_EQ(session.wait_for_exit(), 0);

  // The printer file is the one new file allowed; with it taken out, printing must have left every
  // other file byte for byte as it was.
  FolderBytes books_after = folder_bytes(data.path());
  books_after.erase("LPT1.PRN");
  EXPECT_EQ(books_after, books_before);
}

}  // namespace
}  // namespace tallix::testing
