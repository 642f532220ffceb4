// The report program's statements beside last year's: the questions asked
// when a closed year stands beside the books, and where the figures of both
// years stand on the screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "programs/reports_books.hpp"

namespace tallix::testing {
namespace {

class ReportsCompare : public ReportsTest {
 protected:
  // Last year (closed in YEAR-1985/): rent of 5 in cycle 2 and 10 in cycle
  // 3. This year: rent of 20 in cycle 3 and sales of 40 in cycle 1.
  void write_two_years() {
    MasterValues master;
    master.account_count = std::to_string(standard_chart().size());
    master.transaction_count = "2";
    books.write(master, standard_chart(),
                {{"Rent Feb", " 2", "5", "02-01-1985", "3010", "101"},
                 {"Rent Mar", " 3", "10", "03-01-1985", "3010", "101"}});
    const std::filesystem::path closed = fixture.folder / "YEAR-1985";
    std::filesystem::create_directory(closed);
    std::filesystem::copy(fixture.folder / "TLACTPW.DAT", closed);
    std::filesystem::copy(fixture.folder / "B", closed / "B");
    books.write(master, standard_chart(),
                {{"Rent Mar", " 3", "20", "03-01-1986", "3010", "101"},
                 {"Sales Jan", " 1", "40", "01-09-1986", "101", "2010"}});
  }
  std::string box_row(std::string_view inside) const {
    return std::string(17, ' ') + "│" + padded(inside, 50) + "│";
  }
  // A line: its text, then figures each ending in its column.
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

TEST_F(ReportsCompare, TheIncomeStatementComparesTheCycleOrTheYearToDate) {
  write_two_years();
  const FolderFiles before = folder_files(fixture.folder.path());
  type("53\r");
  run_to_end_of_script();
  EXPECT_EQ(row(10), box_row(" Compare with last year (Y/N) - "));
  // Any other key beeps and the question stays. (Each run starts the
  // program afresh.)
  type("53\rxY");
  run_to_end_of_script();
  EXPECT_EQ(beeps(), 1);
  EXPECT_EQ(row(10), box_row(" (C)ycle alone or (Y)ear to date - "));
  type("53\rYCS");
  run_to_end_of_script();
  EXPECT_EQ(row(2), "Cycle 3 - March, this year and last");
  EXPECT_EQ(row(4), columns("ACCT  NAME", {{38, "THIS YEAR"},
                                           {55, "LAST YEAR"},
                                           {72, "CHANGE"},
                                           {78, "%"}}));
  EXPECT_EQ(row(6), "INCOME");
  // Sales has its opening of 100 in the year to date only: not in the cycle.
  EXPECT_EQ(row(7),
            columns("2010  SALES", {{38, "0.00"}, {55, "0.00"}, {72, "0.00"}}));
  EXPECT_EQ(row(10), "EXPENSES");
  EXPECT_EQ(
      row(11),
      columns("3010  RENT EXPENSE",
              {{38, "20.00"}, {55, "10.00"}, {72, "10.00"}, {78, "100%"}}));
  EXPECT_EQ(
      row(15),
      columns("      NET INCOME",
              {{38, "-20.00"}, {55, "-10.00"}, {72, "-10.00"}, {78, "-100%"}}));

  type("53\rYy");
  run_to_end_of_script();
  EXPECT_EQ(row(10), box_row(" To (S)creen or (P)rinter - "));
  type("53\rYyS");
  run_to_end_of_script();
  EXPECT_EQ(row(2), "Year to Date, Cycle 3 - March, this year and last");
  // This year: the opening 100 and 40 of sales; last year: the opening.
  EXPECT_EQ(
      row(7),
      columns("2010  SALES",
              {{38, "140.00"}, {55, "100.00"}, {72, "40.00"}, {78, "40%"}}));
  EXPECT_EQ(folder_files(fixture.folder.path()), before);
}

TEST_F(ReportsCompare, NoAnswerShowsTheStatementAlone) {
  write_two_years();
  type("53\rNS");
  run_to_end_of_script();
  EXPECT_EQ(row(2), "Cycle 3 - March");
  EXPECT_EQ(row(4),
            columns("ACCT  NAME", {{58, "THIS CYCLE"}, {76, "YEAR TO DATE"}}));
}

TEST_F(ReportsCompare, TheBalanceSheetComparesTheEndOfTheSameCycle) {
  write_two_years();
  type("62\r");
  run_to_end_of_script();
  EXPECT_EQ(row(10), box_row(" Compare with last year (Y/N) - "));
  type("62\ryS");
  run_to_end_of_script();
  EXPECT_EQ(row(1).substr(0, 16), "Balance Sheet - ");
  EXPECT_EQ(row(2), "Through Cycle 2 - February, this year and last");
  EXPECT_EQ(row(6), "ASSETS");
  // Cash: 100 and 40 of sales this year; 100 less 5 of rent last year.
  EXPECT_EQ(
      row(8),
      columns("101   CASH IN BANK",
              {{38, "140.00"}, {55, "95.00"}, {72, "45.00"}, {78, "47%"}}));
}

TEST_F(ReportsCompare, AClosedYearWithoutBooksIsNoYearToCompareWith) {
  write_two_years();
  std::filesystem::remove(fixture.folder / "YEAR-1985" / "TLACTPW.DAT");
  type("62\rY");
  run_to_end_of_script();
  EXPECT_EQ(row(10), box_row(" ** No closed year to compare with **"));
  type("62\rY S");
  run_to_end_of_script();
  EXPECT_EQ(row(2), "Through Cycle 2 - February");
}

// Last year's books are read as a comparison counts them (no budgets, no
// journal kept), but a file of them that cannot be read is still the error
// stop the books themselves give there.
TEST_F(ReportsCompare, AFileOfLastYearThatCannotBeReadIsTheErrorStopOfItsKind) {
  write_two_years();
  const std::filesystem::path last_year = fixture.folder / "YEAR-1985" / "B";
  std::filesystem::remove(last_year / "TLtran.DAT");
  std::filesystem::create_directory(last_year / "TLtran.DAT");
  type("62\ry");
  try {
    run();
    FAIL() << "no error stop";
  } catch (const ErrorStop& stop) {
    EXPECT_EQ(stop.kind(), StopKind::kBadFileName) << stop.message();
    EXPECT_NE(stop.detail().find("TLtran.DAT"), std::string::npos)
        << stop.detail();
  }
}

}  // namespace
}  // namespace tallix::testing
