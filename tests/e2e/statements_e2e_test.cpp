// The budget report as built, in a real terminal: started from the main
// menu's <4>, the budgets of BUDGET.dat against the rent paid, printed, and
// the printer file compared whole.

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
  if (!percent.empty()) figures.emplace_back(76, std::move(percent));
  return columns(std::move(text), figures);
}

// Rent of 1250.00 in cycle 3 against budgets of 500.00 in January and
// 1000.00 in March.
std::string printed_budget_report() {
  const std::string rule = repeated("-", 76);
  std::string bytes = "\f";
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
    bytes += line + "\r\n";
  }
  return bytes;
}

TEST(StatementsEndToEnd, TheBudgetReportPrintedFromTheMainMenu) {
  if (!TmuxSession::tmux_available()) {
    GTEST_SKIP() << "tmux is not installed: the end-to-end tests drive the "
                    "programs in a tmux pane";
  }
  TempFolder data;
  write_books(data.path());
  std::string budgets(120, ' ');
  budgets.replace(0, 10, padded("500", 10));
  budgets.replace(10, 10, padded("0", 10));
  budgets.replace(20, 10, padded("1000", 10));
  write_file(data / "B" / "BUDGET.dat", in_blocks(padded("0", 120) + budgets));
  const FolderBytes books_before = folder_bytes(data.path());

  TmuxSession session(data.path(), {(kBinFolder / "tallix").string()},
                      {"TALLIX_PRINTER="});
  ASSERT_TRUE(session.wait_for_pane(main_menu("ACME")));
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

  FolderBytes books_after = folder_bytes(data.path());
  books_after.erase("LPT1.PRN");
  EXPECT_EQ(books_after, books_before);
}

}  // namespace
}  // namespace tallix::testing
