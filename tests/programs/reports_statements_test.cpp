// The report program's statements on the scripted console: the cycle
// questions, where each statement's lines and figures stand on the screen,
// the printer's pages, and the activity of one cycle.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/reports_books.hpp"

namespace tallix::testing {
namespace {

class ReportsStatements : public ReportsTest {
 protected:
  // The standard chart (every account opened with 100.00) and rent of 5 in
  // cycle 2 and 10 in cycle 3, both from cash.
  void write_books(const std::vector<AccountValues>& chart = standard_chart()) {
    MasterValues master;
    master.account_count = std::to_string(chart.size());
    master.transaction_count = "2";
    books.write(master, chart,
                {{"Rent Feb", " 2", "5", "02-01-1986", "3010", "101"},
                 {"Rent Mar", " 3", "10", "03-01-1986", "3010", "101"}});
  }
  // Budget records 1 to n, each its twelve months.
  void write_budgets(const std::vector<std::vector<std::string>>& budgets) {
    std::string bytes;
    for (const std::vector<std::string>& months : budgets) {
      for (std::size_t month = 0; month < 12; ++month) {
        bytes += padded(month < months.size() ? months[month] : "0", 10);
      }
    }
    write_file(fixture.folder / "B" / "BUDGET.dat", bytes_of(bytes));
  }
  std::string box_row(std::string_view inside) const {
    return std::string(17, ' ') + "│" + padded(inside, 50) + "│";
  }
  // A line of an account or a total: its text, then figures each ending in
  // its column.
  static std::string columns(
      std::string text,
      const std::vector<std::pair<int, std::string>>& figures) {
    for (const auto& [end, figure] : figures) {
      text =
          padded(text, static_cast<std::size_t>(end) - figure.size()) + figure;
    }
    return text;
  }
};

const std::string kRule(76, '-');

TEST_F(ReportsStatements, TheIncomeStatementAsksOneCycleAndListsItsSections) {
  write_books();
  type("5");
  run_to_end_of_script();
  EXPECT_EQ(row(10), box_row(" Cycle # (1-12) - ?"));
  // Every cycle is no answer here: an empty answer, 0 and 13 beep.
  type("5\r0\r13\r3\rS");
  run_to_end_of_script();
  EXPECT_EQ(beeps(), 3);
  EXPECT_EQ(row(1), "Income Statement - ACME WIDGETS" + std::string(20, ' ') +
                        " Date: 03-07-1986");
  EXPECT_EQ(row(2), "Cycle 3 - March");
  EXPECT_EQ(row(3), kRule);
  EXPECT_EQ(row(4),
            columns("ACCT  NAME", {{58, "THIS CYCLE"}, {76, "YEAR TO DATE"}}));
  EXPECT_EQ(row(6), "INCOME");
  // Sales has its opening in the year only; income is credit positive.
  EXPECT_EQ(row(7), columns("2010  SALES", {{58, "0.00"}, {76, "100.00"}}));
  EXPECT_EQ(row(8),
            columns("      TOTAL INCOME", {{58, "0.00"}, {76, "100.00"}}));
  EXPECT_EQ(row(9), "");
  EXPECT_EQ(row(10), "EXPENSES");
  EXPECT_EQ(row(11),
            columns("3010  RENT EXPENSE", {{58, "10.00"}, {76, "115.00"}}));
  EXPECT_EQ(row(14), kRule);
  EXPECT_EQ(row(15),
            columns("      NET INCOME", {{58, "-10.00"}, {76, "-15.00"}}));
  EXPECT_EQ(row(22), "Hit Return to Continue");
}

TEST_F(ReportsStatements,
       APrintedBalanceSheetHas51LinesToAPageUnderTheHeading) {
  std::vector<AccountValues> chart = standard_chart();
  for (int i = 1; i <= 60; ++i) {
    chart.push_back({std::to_string(1000 + i), "LOAN " + std::to_string(i)});
  }
  write_books(chart);
  type("6\rP");
  run_to_end_of_script();
  expect_rows(reports_menu("ACME WIDGETS"));
  ASSERT_EQ(fixture.printer.listings.size(), 1U);
  const std::vector<std::uint8_t>& listing = fixture.printer.listings[0];
  const std::string bytes(listing.begin(), listing.end());
  std::vector<std::vector<std::string>> pages;
  for (std::size_t at = 0; at < bytes.size();) {
    ASSERT_EQ(bytes[at], '\f');
    pages.emplace_back();
    ++at;
    while (at < bytes.size() && bytes[at] != '\f') {
      const std::size_t end = bytes.find("\r\n", at);
      ASSERT_NE(end, std::string::npos);
      pages.back().push_back(bytes.substr(at, end - at));
      at = end + 2;
    }
  }
  ASSERT_EQ(pages.size(), 2U);
  EXPECT_EQ(pages[0].size(), 5U + 51U);
  for (const std::vector<std::string>& page : pages) {
    EXPECT_EQ(page[0].substr(0, 31), "Balance Sheet - ACME WIDGETS   ");
    EXPECT_EQ(page[1], "All Cycles");
  }
  // Cash 100 less 15 of rent, petty cash 100, the deleted account and the
  // title with their openings.
  EXPECT_EQ(pages[0][5], "ASSETS");
  EXPECT_EQ(pages[0][6], columns("100   CURRENT ASSETS", {{76, "100.00"}}));
  EXPECT_EQ(pages[0][7], columns("101   CASH IN BANK", {{76, "85.00"}}));
  EXPECT_EQ(pages[0][8],
            columns("150   OLD FURNITURE    **DELETED**", {{76, "100.00"}}));
  EXPECT_EQ(pages[0][10], columns("      TOTAL ASSETS", {{76, "385.00"}}));
  const std::vector<std::string>& last = pages[1];
  ASSERT_GE(last.size(), 4U);
  // 60 loans of 100.00; equity: the openings (400 debit, 6100 credit) and
  // the net income (sales 100 less rent 115).
  EXPECT_NE(std::find(last.begin(), last.end(),
                      columns("      TOTAL LIABILITIES", {{76, "6000.00"}})),
            last.end());
  EXPECT_NE(
      std::find(last.begin(), last.end(),
                columns("      Opening balance equity", {{76, "-5600.00"}})),
      last.end());
  EXPECT_NE(std::find(last.begin(), last.end(),
                      columns("      Net income", {{76, "-15.00"}})),
            last.end());
  EXPECT_EQ(last.back(),
            columns("      TOTAL LIABILITIES AND EQUITY", {{76, "385.00"}}));
}

TEST_F(ReportsStatements, TheBudgetReportGivesEachAccountTwoLines) {
  write_books();
  // March: 8 of rent (record 5), 20 of sales (record 6).
  write_budgets({{}, {}, {}, {}, {"0", "4", "8"}, {"0", "0", "20"}});
  type("73\rS");
  run_to_end_of_script();
  EXPECT_EQ(row(1).substr(0, 31), "Budget Report - ACME WIDGETS   ");
  EXPECT_EQ(row(2), "Cycle 3 - March");
  EXPECT_EQ(
      row(4),
      columns("ACCT  NAME",
              {{39, "BUDGET"}, {53, "ACTUAL"}, {67, "VARIANCE"}, {76, "%"}}));
  EXPECT_EQ(row(6), "INCOME");
  EXPECT_EQ(row(7),
            columns("2010  SALES",
                    {{39, "20.00"}, {53, "0.00"}, {67, "-20.00"}, {76, "0%"}}));
  EXPECT_EQ(row(8),
            columns("      YTD",
                    {{39, "20.00"}, {53, "0.00"}, {67, "-20.00"}, {76, "0%"}}));
  EXPECT_EQ(row(12), "EXPENSES");
  EXPECT_EQ(row(13),
            columns("3010  RENT EXPENSE",
                    {{39, "8.00"}, {53, "10.00"}, {67, "2.00"}, {76, "125%"}}));
  EXPECT_EQ(
      row(14),
      columns("      YTD",
              {{39, "12.00"}, {53, "15.00"}, {67, "3.00"}, {76, "125%"}}));
  EXPECT_EQ(row(18), kRule);
  EXPECT_EQ(
      row(19),
      columns("      NET INCOME",
              {{39, "12.00"}, {53, "-10.00"}, {67, "-22.00"}, {76, "-83%"}}));
  // The page is full: the last wait comes after it.
  EXPECT_EQ(row(22), "Hit RETURN to Continue");
}

TEST_F(ReportsStatements, ActivityOfOneCycleOpensWithTheBalanceAtItsStart) {
  write_books();
  type("2101\r");
  run_to_end_of_script();
  EXPECT_EQ(row(10), box_row(" Cycle # (0 = all) - ?"));
  type("2101\r13\r3\rS");
  run_to_end_of_script();
  EXPECT_EQ(beeps(), 1);
  // 100.00 less February's rent; March's alone below it.
  EXPECT_EQ(row(7),
            columns(std::string(21, ' ') + "Opening balance", {{76, "95.00"}}));
  EXPECT_EQ(row(8).substr(0, 31), "2     03-01-1986  3  Rent Mar  ");
  EXPECT_EQ(row(9), columns("", {{58, "10.00"}, {76, "85.00"}}));
  EXPECT_EQ(row(11),
            columns(std::string(21, ' ') + "Closing balance", {{76, "85.00"}}));
}

}  // namespace
}  // namespace tallix::testing
