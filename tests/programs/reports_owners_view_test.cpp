// The report program's Owner's View on the scripted console: the twelve
// months four cycles at a time and the keys that move them, the chart in
// code page 437 blocks, and on the printer the wide listing and the chart's
// table.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "figures/statements/month_chart.hpp"
#include "programs/reports_books.hpp"
#include "reports/twelve_months_screen.hpp"

namespace tallix::testing {
namespace {

class ReportsOwnersView : public ReportsTest {
 protected:
  // The standard chart (every account opened with 100.00): sales of 250 in
  // cycle 2 and 40 in cycle 12, rent of 5 in cycle 2 and 10 in cycle 3.
  void SetUp() override {
    MasterValues master;
    master.account_count = std::to_string(standard_chart().size());
    master.transaction_count = "4";
    books.write(master, standard_chart(),
                {{"Sale Feb", " 2", "250", "02-01-1986", "101", "2010"},
                 {"Rent Feb", " 2", "5", "02-01-1986", "3010", "101"},
                 {"Rent Mar", " 3", "10", "03-01-1986", "3010", "101"},
                 {"Sale Dec", "12", "40", "12-01-1986", "101", "2010"}});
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
  std::uint8_t code_at(int row, int column) const {
    return fixture.screen().cell(row, column).code;
  }
  void press(key::Scan scan) { fixture.terminal.press(KeyResult(scan)); }
};

TEST_F(ReportsOwnersView, TheMenuHasItsEighthRow) {
  run_to_end_of_script();
  expect_rows(reports_menu("ACME WIDGETS"));
  EXPECT_NE(row(13).find("<8>  Owner's View"), std::string::npos);
}

TEST_F(ReportsOwnersView, TheMonthsComeFourAtATimeAndLeftAndRightMoveThem) {
  type("8S");
  run_to_end_of_script();
  EXPECT_EQ(row(1), "Twelve Months - ACME WIDGETS" + std::string(20, ' ') +
                        " Date: 03-07-1986");
  EXPECT_EQ(row(2), "Cycles 1 to 4 - January to April");
  EXPECT_EQ(row(3), std::string(79, '-'));
  EXPECT_EQ(
      row(4),
      columns(
          "ACCT  NAME",
          {{34, "JAN"}, {45, "FEB"}, {56, "MAR"}, {67, "APR"}, {79, "TOTAL"}}));
  EXPECT_EQ(row(6), "INCOME");
  // Sales and rent have their openings in cycle 1.
  EXPECT_EQ(row(7), columns("2010  SALES", {{34, "100.00"},
                                            {45, "250.00"},
                                            {56, "0.00"},
                                            {67, "0.00"},
                                            {79, "390.00"}}));
  EXPECT_EQ(row(11), columns("3010  RENT EXPENSE", {{34, "100.00"},
                                                    {45, "5.00"},
                                                    {56, "10.00"},
                                                    {67, "0.00"},
                                                    {79, "115.00"}}));
  EXPECT_EQ(row(15), columns("      NET INCOME", {{34, "0.00"},
                                                  {45, "245.00"},
                                                  {56, "-10.00"},
                                                  {67, "0.00"},
                                                  {79, "275.00"}}));
  EXPECT_EQ(row(22), std::string(kMonthKeys));

  // Left at cycle 1 beeps; Right eight times reaches cycles 9 to 12, and
  // once more beeps.
  type("8S");
  press(key::Scan::Left);
  for (int i = 0; i < 9; ++i) press(key::Scan::Right);
  run_to_end_of_script();
  EXPECT_EQ(beeps(), 2);
  EXPECT_EQ(row(2), "Cycles 9 to 12 - September to December");
  EXPECT_EQ(row(7), columns("2010  SALES", {{34, "0.00"},
                                            {45, "0.00"},
                                            {56, "0.00"},
                                            {67, "40.00"},
                                            {79, "390.00"}}));
  type("8S");
  for (int i = 0; i < 8; ++i) press(key::Scan::Right);
  press(key::Scan::Left);
  run_to_end_of_script();
  EXPECT_EQ(row(2), "Cycles 8 to 11 - August to November");
  // The lines fit one page: PgDn beeps; so does a letter.
  type("8S");
  for (int i = 0; i < 7; ++i) press(key::Scan::Right);
  press(key::Scan::PageDown);
  type("q");
  run_to_end_of_script();
  EXPECT_EQ(beeps(), 4);
  EXPECT_EQ(row(2), "Cycles 8 to 11 - August to November");
}

TEST_F(ReportsOwnersView, PgDnAndPgUpPageThroughManyAccounts) {
  // Thirty more income accounts, each opened with 100.00: 43 lines.
  std::vector<AccountValues> chart = standard_chart();
  for (int i = 0; i < 30; ++i) {
    chart.push_back({std::to_string(2100 + i), "FEES " + std::to_string(i)});
  }
  MasterValues master;
  master.account_count = std::to_string(chart.size());
  master.transaction_count = "0";
  books.write(master, chart);
  type("8S");
  press(key::Scan::PageDown);
  run_to_end_of_script();
  // The second page starts with the sixteenth line of the body.
  EXPECT_EQ(row(6).substr(0, 13), "2113  FEES 13");
  EXPECT_EQ(row(20).substr(0, 13), "2127  FEES 27");
  type("8S");
  for (int i = 0; i < 3; ++i) press(key::Scan::PageDown);
  press(key::Scan::Right);
  run_to_end_of_script();
  // The third page is the last: one more PgDn beeps, Right keeps the page.
  EXPECT_EQ(beeps(), 1);
  EXPECT_EQ(row(2), "Cycles 2 to 5 - February to May");
  EXPECT_EQ(row(6).substr(0, 13), "2128  FEES 28");
  type("8S");
  press(key::Scan::PageDown);
  press(key::Scan::PageUp);
  press(key::Scan::PageUp);
  run_to_end_of_script();
  EXPECT_EQ(beeps(), 2);
  EXPECT_EQ(row(6), "INCOME");
}

TEST_F(ReportsOwnersView, TheChartDrawsTheCyclesInBlocksBesideItsScale) {
  type("8S\r");
  run_to_end_of_script();
  EXPECT_EQ(row(1), "Owner's View - ACME WIDGETS" + std::string(20, ' ') +
                        " Date: 03-07-1986");
  EXPECT_EQ(row(2), std::string(kChartSubtitle));
  EXPECT_EQ(row(3), std::string(76, '-'));
  // From -10 to 250 in steps of 20: fourteen bands on rows 5 to 18, zero
  // between rows 17 and 18; every other edge marked from zero.
  EXPECT_EQ(row(4), "");
  EXPECT_EQ(row(5).substr(0, 15), std::string(12, ' ') + "│");
  EXPECT_EQ(row(6).substr(0, 15), std::string(9, ' ') + "240┤");
  EXPECT_EQ(row(16).substr(0, 15), std::string(10, ' ') + "40┤");
  EXPECT_EQ(row(18).substr(0, 15), std::string(11, ' ') + "0┤");
  const int february = kFirstBarColumn + 5;
  const int march = kFirstBarColumn + 10;
  // February's income of 250 rises from zero to the top band, its net of
  // 245 is marked there; rent of 5 is less than half a band.
  for (int r = 5; r <= 17; ++r) {
    EXPECT_EQ(code_at(r, february), 0xDB) << r;
    EXPECT_EQ(code_at(r, february + 1), 0xDB) << r;
  }
  EXPECT_EQ(code_at(18, february), ' ');
  EXPECT_EQ(code_at(5, february + 4), 0xFE);
  EXPECT_EQ(code_at(17, february + 2), ' ');
  // March: rent of 10 takes half a band, the loss of 10 is marked below
  // zero.
  EXPECT_EQ(code_at(17, march + 2), 0xB1);
  EXPECT_EQ(code_at(16, march + 2), ' ');
  EXPECT_EQ(code_at(18, march + 4), 0xFE);
  EXPECT_EQ(code_at(19, 13), 0xC0);
  EXPECT_EQ(row(20).substr(14, 8), "JAN  FEB");
  EXPECT_EQ(row(21).substr(14), "██ Income   ▒▒ Expenses   ■ Net income");
  EXPECT_EQ(row(22), "Hit Return to Continue");
  type("8S\r\r");
  run_to_end_of_script();
  expect_rows(reports_menu("ACME WIDGETS"));
}

TEST_F(ReportsOwnersView, ThePrinterGetsTheWideListingThenTheChartsTable) {
  type("8P");
  run_to_end_of_script();
  expect_rows(reports_menu("ACME WIDGETS"));
  const std::string bytes = printed();
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", at);
    ASSERT_NE(end, std::string::npos);
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_GT(lines.size(), 20U);
  EXPECT_EQ(lines[0].substr(0, 29), "\fTwelve Months - ACME WIDGETS");
  EXPECT_EQ(lines[1], "Cycles 1 to 12");
  const std::string heads = lines[3];
  EXPECT_EQ(heads.substr(0, 10), "ACCT  NAME");
  EXPECT_NE(heads.find("DEC"), std::string::npos);
  EXPECT_LE(heads.size(), 132U);
  // The table starts a page of its own under its heading.
  const auto table = std::find(lines.begin(), lines.end(),
                               "\fOwner's View - ACME WIDGETS" +
                                   std::string(20, ' ') + " Date: 03-07-1986");
  ASSERT_NE(table, lines.end());
  EXPECT_EQ(*(table + 1), std::string(kChartSubtitle));
  EXPECT_EQ(*(table + 3),
            columns("CYCLE  MONTH",
                    {{40, "INCOME"}, {58, "EXPENSES"}, {76, "NET INCOME"}}));
  EXPECT_EQ(*(table + 6),
            columns("2      February",
                    {{40, "250.00"}, {58, "5.00"}, {76, "245.00"}}));
  EXPECT_EQ(lines.back(),
            columns("YEAR", {{40, "390.00"}, {58, "115.00"}, {76, "275.00"}}));
}

}  // namespace
}  // namespace tallix::testing
