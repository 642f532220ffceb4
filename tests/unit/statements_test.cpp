#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "figures/checks/book_check.hpp"
#include "figures/statements/balance_sheet.hpp"
#include "figures/statements/budget_report.hpp"
#include "figures/statements/budget_report_lines.hpp"
#include "figures/statements/income_statement.hpp"
#include "figures/statements/income_statement_lines.hpp"
#include "support/figures_books.hpp"
#include "support/statement_books.hpp"

namespace tallix::testing {
namespace {

// Goes by way of storage and loader, so that a test's amounts and account numbers are read from
// record texts as they would be from files. The storage ends with this call, while the figures
// live on in the test.
Figures figures_of(const FiguresBooks& books) {
  MemoryStorage storage;
  books.put_into(storage);
  LoadResult loaded = load_books(storage);
  EXPECT_TRUE(loaded.books.has_value());
  return Figures(std::move(*loaded.books));
}

// The amount is added to `plus` and taken from `minus`: a cash sale has 101 as `plus` and 2002 as
// `minus`. The cycle gets the leading blank of number text.
TransactionValues in_cycle(int cycle, std::string amount, std::string plus,
                           std::string minus) {
  TransactionValues t;
  t.description = "X";
  t.cycle = " " + std::to_string(cycle);
  t.amount = std::move(amount);
  t.plus_account = std::move(plus);
  t.minus_account = std::move(minus);
  return t;
}

std::string number_of(const Figures& figures, StatementAccount line) {
  std::string number(figures.account(line).account.number());
  while (!number.empty() && number.back() == ' ') number.pop_back();
  return number;
}

TEST(Amounts, PercentsRoundHalvesToEvenAndAreExact) {
  struct Case {
    const char* actual;
    const char* budget;
    const char* percent;
  };
  const Case cases[] = {
      {"1", "200", "0"},
      {"3", "200", "2"},
      {"5", "200", "2"},
      {"-1", "200", "0"},
      {"-3", "200", "-2"},
      {"0.1", "8", "1"},
      {"0.3", "8", "4"},
      {"150", "100", "150"},
      {"1", "3", "33"},
      {"2", "3", "67"},
      {"-12.5", "-10", "125"},
      {"10", "-4", "-250"},
      {"0.001", "0.003", "33"},
      // Beyond what 64 bits hold: never cut to their largest number.
      {"9999999999", "0.0000001", "9999999999000000000"},
      {"-9999999999", "0.000000001", "-999999999900000000000"},
      {"9999999999", "-0.000000003", "-333333333300000000000"}};
  for (const Case& c : cases) {
    const Amount actual = Amount::read_plain(c.actual)->value;
    const Amount budget = Amount::read_plain(c.budget)->value;
    const std::optional<Percent> percent = actual.percent_of(budget);
    ASSERT_TRUE(percent) << c.actual << " of " << c.budget;
    EXPECT_EQ(percent->text(), c.percent) << c.actual << " of " << c.budget;
  }
  EXPECT_FALSE(Amount::whole(5).percent_of(Amount{}));
}

// The balance sheet balances, and its net income is the income statement's
// year to date, on books of a profit and of a loss, through every cycle.
TEST(Statements, TheBalanceSheetBalancesAndAgreesWithTheIncomeStatement) {
  bool profit = false;
  bool loss = false;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    const Figures figures = figures_of(statement_books(seed));
    for (int cycle = 0; cycle <= 12; ++cycle) {
      const BalanceSheet sheet =
          balance_sheet(figures, figures.trial_balance(cycle));
      EXPECT_EQ(sheet.total_liabilities_and_equity, sheet.total_assets)
          << "seed " << seed << " cycle " << cycle;
      Amount listed;
      for (const BalanceSheetLine& line : sheet.assets) listed += line.balance;
      EXPECT_EQ(listed, sheet.total_assets);
      if (cycle == 0) continue;
      const IncomeStatement statement = income_statement(figures, cycle);
      EXPECT_EQ(sheet.net_income, statement.net_income.year_to_date)
          << "seed " << seed << " cycle " << cycle;
      if (cycle == 12) {
        profit = profit || !statement.net_income.year_to_date.negative();
        loss = loss || statement.net_income.year_to_date.negative();
      }
    }
    // The cycles' own figures add up to the year, openings aside.
    CycleAndYear income_sum;
    for (int cycle = 1; cycle <= 12; ++cycle) {
      income_sum.this_cycle +=
          income_statement(figures, cycle).total_income.this_cycle;
    }
    const IncomeStatement december = income_statement(figures, 12);
    Amount openings;
    for (const IncomeStatementLine& line : december.income) {
      openings -= figures.account(line.account).opening;
    }
    EXPECT_EQ(income_sum.this_cycle + openings,
              december.total_income.year_to_date);
  }
  EXPECT_TRUE(profit);
  EXPECT_TRUE(loss);
}

// Here 101 is an asset, 1001 a liability, 2001 to 2004 are income and 3001 and 3002 expenses. 4500
// has no type, and 999, used by the last entry, is not on file. The flags mark 2001 as a title and
// 2004 as deleted.
FiguresBooks small_books() {
  FiguresBooks books;
  books.accounts = {
      {"101", "Cash", "100", ""},    {"1001", "Loan", "40", ""},
      {"2001", "Revenue", "", "T"},  {"2002", "Sales", "10", ""},
      {"2003", "Idle", "", ""},      {"2004", "Old fees", "", "D"},
      {"3001", "Rent", "", ""},      {"3002", "Wages", "", ""},
      {"4500", "Suspense", "5", ""},
  };
  books.journal = {
      in_cycle(1, "50", "101", "2002"), in_cycle(2, "30", "101", "2002"),
      in_cycle(2, "8", "101", "2004"),  in_cycle(2, "100", "3001", "101"),
      in_cycle(3, "7", "3002", "101"),  in_cycle(2, "1", "101", "2001"),
      in_cycle(2, "2", "101", "999"),
  };
  return books;
}

TEST(Statements, TheIncomeStatementShowsTitlesAndLeavesOutEmptyAccounts) {
  const Figures figures = figures_of(small_books());
  const IncomeStatement statement = income_statement(figures, 2);
  std::vector<std::string> income;
  for (const IncomeStatementLine& line : statement.income) {
    income.push_back(number_of(figures, line.account) + " " +
                     figures.money(line.figures.this_cycle) + " " +
                     figures.money(line.figures.year_to_date));
  }
  // The title with its figures, Sales with its opening in the year only,
  // the deleted account with figures; Idle left out.
  EXPECT_EQ(income,
            (std::vector<std::string>{"2001 1.00 1.00", "2002 30.00 90.00",
                                      "2004 8.00 8.00"}));
  ASSERT_EQ(statement.expenses.size(), 1U);  // Wages posts in cycle 3 only
  // Cycle 2 has 1 + 30 + 8 of income and 100 of rent.
  EXPECT_EQ(figures.money(statement.total_income.this_cycle), "39.00");
  EXPECT_EQ(figures.money(statement.total_expenses.this_cycle), "100.00");
  EXPECT_EQ(figures.money(statement.net_income.this_cycle), "-61.00");
  // The year adds the sale of 50 in cycle 1 and the opening of 10: 99 of income less 100.
  EXPECT_EQ(figures.money(statement.net_income.year_to_date), "-1.00");
}

TEST(Statements, TheBalanceSheetsEquityHoldsTheLinesThatAreNoAccount) {
  const Figures figures = figures_of(small_books());
  const BalanceSheet sheet = balance_sheet(figures, figures.trial_balance(0));
  // Cash 100 + 50 + 30 + 8 + 1 + 2 - 100 - 7, and Suspense (no type) 5.
  EXPECT_EQ(figures.money(sheet.total_assets), "89.00");
  EXPECT_EQ(sheet.assets.size(), 2U);
  EXPECT_EQ(figures.money(sheet.total_liabilities), "40.00");
  // Openings: 100 + 5 debit, 40 + 10 credit.
  EXPECT_EQ(figures.money(sheet.opening_equity), "55.00");
  // The whole books bring in the 7 of wages from cycle 3 as well: 99 - 107.
  EXPECT_EQ(figures.money(sheet.net_income), "-8.00");
  EXPECT_TRUE(sheet.not_on_file_shown);
  EXPECT_EQ(figures.money(sheet.not_on_file), "2.00");
  // 40 + 55 - 8 + 2 = 89. Without the line for account 999 the two sides would differ by 2.
  EXPECT_EQ(sheet.total_liabilities_and_equity, sheet.total_assets);
  // Through cycle 1 only the first sale is in, beside the opening.
  const BalanceSheet first = balance_sheet(figures, figures.trial_balance(1));
  // The sale of 50 and the opening of 10. The entry that names 999 belongs to cycle 2, so its line
  // is not shown yet.
  EXPECT_EQ(figures.money(first.net_income), "60.00");
  EXPECT_FALSE(first.not_on_file_shown);
}

TEST(Statements, TheBudgetReportComparesEachMonthAndTheYear) {
  FiguresBooks books = small_books();
  // Budgets go by the position of the account, with months from January: the fourth entry is
  // Sales, the seventh Rent.
  books.budgets = {{},
                   {},
                   {},
                   {"40", "40", "40"},
                   {"0", "0"},
                   {},
                   // Rent: 80 in February; a text that is no plain decimal
                   // in January counts as its numeric value (1).
                   {"1,000", "80.5"}};
  const Figures figures = figures_of(books);
  const BudgetReport report = budget_report(figures, 2);
  ASSERT_EQ(report.income.size(), 3U);  // the title, Sales, Old fees
  const BudgetLine& sales = report.income[1];
  EXPECT_EQ(number_of(figures, sales.account), "2002");
  EXPECT_EQ(figures.money(sales.cycle.budget), "40.00");
  EXPECT_EQ(figures.money(sales.cycle.actual), "30.00");
  // The variance is actual less budget, 30 - 40, so income short of its budget is negative.
  EXPECT_EQ(figures.money(sales.cycle.variance), "-10.00");
  EXPECT_EQ(sales.cycle.percent, 75);
  // The year: no beginning balance in ACTUAL.
  EXPECT_EQ(figures.money(sales.year_to_date.budget), "80.00");
  // 50 + 30, where the income statement shows 90 because it includes the opening of 10.
  EXPECT_EQ(figures.money(sales.year_to_date.actual), "80.00");
  EXPECT_EQ(sales.year_to_date.percent, 100);
  const BudgetLine& fees = report.income[2];
  EXPECT_FALSE(fees.cycle.percent);       // no budget
  ASSERT_EQ(report.expenses.size(), 1U);  // Wages: nothing through cycle 2
  const BudgetLine& rent = report.expenses[0];
  EXPECT_EQ(report.places, 2);
  // The 1 that "1,000" counts as, plus 80.5.
  EXPECT_EQ(rent.year_to_date.budget.text(2), "81.50");
  EXPECT_EQ(rent.cycle.percent, 124);  // 100 / 80.5
  EXPECT_EQ(report.total_expenses.cycle.actual.text(2), "100.00");
  // Income budget less expense budget: 40 - 80.5.
  EXPECT_EQ(report.net.cycle.budget.text(2), "-40.50");
  EXPECT_EQ(report.net.cycle.actual.text(2), "-61.00");
  // -61 less -40.5. The variance of the net is taken the same way as that of a single line.
  EXPECT_EQ(report.net.cycle.variance.text(2), "-20.50");
  // Both amounts are negative, so the percentage is positive: 61 / 40.5 is 150.6.
  EXPECT_EQ(report.net.cycle.percent, 151);
  // The odd text was counted without stopping the report; the book check is where it is told, by
  // record, account and month.
  const std::vector<std::string> check = check_books(figures);
  EXPECT_NE(std::find(check.begin(), check.end(),
                      "Account record 7 (number 3001): budget of month 1 "
                      "\"1,000\" is not a plain decimal (counts as 1)"),
            check.end());
}

// On the screen a figure wider than its column is "*" across the column;
// everywhere else it stays whole and pushes the line out.
TEST(Statements, AFigureTooWideForItsColumnIsMarkedOnTheScreenOnly) {
  FiguresBooks books;
  books.accounts = {{"2001", "Huge", "9.9E18", ""}, {"2002", "Small", "", ""}};
  // Huge is the `plus` account here, which lowers its income: -5 in the cycle, and 5 less than its
  // opening in the year.
  books.journal = {in_cycle(3, "5", "2001", "2002")};
  const Figures figures = figures_of(books);
  const IncomeStatement statement = income_statement(figures, 3);
  const CalendarDate today{1986, 3, 7};
  const ListingLines whole =
      income_statement_lines(figures, statement, today, FigureRoom::kWhole);
  const ListingLines marked = income_statement_lines(
      figures, statement, today, FigureRoom::kScreenColumns);
  // Line 2 is the account: its year is 22 characters, the column 17.
  ASSERT_GE(whole.body().size(), 2U);
  EXPECT_NE(whole.body()[1].find("9899999999999999995.00"), std::string::npos)
      << whole.body()[1];
  EXPECT_GT(whole.body()[1].size(), 76U);
  // 53 characters up to the cycle's figure, six for "-5.00 " and 17 stars make 76, the same width
  // as a line whose figures fit.
  EXPECT_EQ(marked.body()[1],
            padded("2001  Huge", 53) + "-5.00 " + std::string(17, '*'));
  EXPECT_EQ(marked.body()[1].size(), 76U);
}

// A tiny budget against a large figure: the percent is exact, whole on the
// printer and in the command, "*" only in the screen's column of 8.
TEST(Statements, TheBudgetReportsPercentIsExactAndMarkedOnTheScreenOnly) {
  FiguresBooks books;
  books.accounts = {{"1001", "Cash", "", ""}, {"3001", "Rent", "", ""}};
  books.budgets = {{}, {"0.0000001"}};
  books.journal = {in_cycle(1, "9999999999", "3001", "1001")};
  const Figures figures = figures_of(books);
  const BudgetReport report = budget_report(figures, 1);
  ASSERT_EQ(report.expenses.size(), 1U);
  EXPECT_EQ(percent_text(report.expenses[0].cycle.percent),
            "9999999999000000000%");
  const CalendarDate today{1986, 3, 7};
  const ListingLines whole =
      budget_report_lines(figures, report, today, FigureRoom::kWhole);
  const ListingLines marked =
      budget_report_lines(figures, report, today, FigureRoom::kScreenColumns);
  // Line 5 is Rent's cycle: EXPENSES follows INCOME, its total (two lines)
  // and a blank.
  ASSERT_GE(whole.body().size(), 6U);
  EXPECT_TRUE(whole.body()[5].ends_with(" 9999999999000000000%"))
      << whole.body()[5];
  EXPECT_TRUE(marked.body()[5].ends_with(" ********")) << marked.body()[5];
  EXPECT_EQ(marked.body()[5].size(), 76U);
}

// A cycle's activity can be wider than every amount and balance it is made
// of: the income statement's THIS CYCLE column then shows "*", and the
// check names it.
TEST(Statements, TheCheckNamesAnIncomeStatementFigureTooWideForItsColumn) {
  FiguresBooks books;
  books.accounts = {{"1001", "Cash", ".000000001", ""},
                    {"3001", "Rent", "", ""}};
  books.journal = {in_cycle(1, "999999", "1001", "3001"),
                   in_cycle(2, "5499999", "3001", "1001"),
                   in_cycle(2, "5499999", "3001", "1001")};
  const Figures figures = figures_of(books);
  const IncomeStatement statement = income_statement(figures, 2);
  ASSERT_EQ(statement.expenses.size(), 1U);
  EXPECT_EQ(figures.money(statement.expenses[0].figures.this_cycle),
            "10999998.000000000");
  const std::vector<std::string> check = check_books(figures);
  EXPECT_NE(std::find(check.begin(), check.end(),
                      "Account record 2 (number 3001): figure "
                      "10999998.000000000 is wider than the screen's column "
                      "of 17 (shown there as *)"),
            check.end());
  EXPECT_NE(std::find(check.begin(), check.end(),
                      "Income statement TOTAL EXPENSES: figure "
                      "10999998.000000000 is wider than the screen's column "
                      "of 17 (shown there as *)"),
            check.end());
}

// Each figure the budget report's narrower columns cannot hold on the screen
// is named by the check, for the account and for the totals.
TEST(Statements, TheCheckNamesFiguresTooWideForTheBudgetReportsColumns) {
  FiguresBooks books;
  books.accounts = {{"1001", "Cash", "", ""}, {"3001", "Rent", "", ""}};
  books.budgets = {{}, {"0.001"}};
  books.journal = {in_cycle(4, "99999", "3001", "1001")};
  const std::vector<std::string> percent_too_wide =
      check_books(figures_of(books));
  const std::string percent_line =
      "figure 9999900000% is wider than the budget report's % column of 8 "
      "(shown there as *)";
  EXPECT_EQ(percent_too_wide,
            (std::vector<std::string>{
                "Account record 2 (number 3001): " + percent_line,
                "Budget report TOTAL EXPENSES: " + percent_line,
                "Budget report NET INCOME: " + percent_line}));

  books.budgets = {{}, {"0.0000001"}};
  books.journal = {in_cycle(1, "9999999999", "3001", "1001")};
  const std::vector<std::string> actual_too_wide =
      check_books(figures_of(books));
  EXPECT_NE(std::find(actual_too_wide.begin(), actual_too_wide.end(),
                      "Account record 2 (number 3001): figure "
                      "9999999999.0000000 is wider than the budget report's "
                      "ACTUAL column of 13 (shown there as *)"),
            actual_too_wide.end());

  // Figures that fit give no line.
  books.budgets = {{}, {"100"}};
  books.journal = {in_cycle(4, "99999", "3001", "1001")};
  EXPECT_TRUE(check_books(figures_of(books)).empty());
}

}  // namespace
}  // namespace tallix::testing
