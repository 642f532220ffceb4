// The twelve months and what is drawn or written from them: the figures
// cycle by cycle, the chart's scale and bars, the CSV and the owner's pack.
#include "figures/statements/twelve_months.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "figures/export/owner_pack.hpp"
#include "figures/export/statement_csv.hpp"
#include "figures/statements/chart_scale.hpp"
#include "figures/statements/income_statement.hpp"
#include "figures/statements/month_chart.hpp"
#include "figures/statements/twelve_months_lines.hpp"
#include "support/figures_books.hpp"
#include "support/statement_books.hpp"

namespace tallix::testing {
namespace {

// Writes the books into a memory storage and loads them back, so the tests work on what load_books
// makes of the stored fields. The loaded books are moved into the Figures, which lives on after
// the storage is gone.
Figures figures_of(const FiguresBooks& books,
                   JournalKept kept = JournalKept::kPosted) {
  MemoryStorage storage;
  books.put_into(storage);
  LoadResult loaded = load_books(storage);
  EXPECT_TRUE(loaded.books.has_value());
  return Figures(std::move(*loaded.books), kept);
}

// The cycle and amount stay text, as a stored record has them, so odd cycles such as "2.5" can be
// given.
TransactionValues in_cycle(std::string cycle, std::string amount,
                           std::string plus, std::string minus) {
  TransactionValues t;
  t.description = "X";
  t.cycle = std::move(cycle);
  t.amount = std::move(amount);
  t.plus_account = std::move(plus);
  t.minus_account = std::move(minus);
  return t;
}

// Sales opened with 40 (credit), rent with 5; a refund brings a month's
// sales below zero; cycles that are no whole 1 to 12 count nowhere.
FiguresBooks shop_books() {
  FiguresBooks books;
  // The name holds the characters HTML must escape; the owner's pack test looks for them.
  books.company = "SHOP <&> 'CO'";
  books.accounts = {{"101", "Cash", "100", ""}, {"2001", "Sales", "40", ""},
                    {"2002", "Idle", "", ""},   {"3010", "Costs", "", "T"},
                    {"3011", "Rent", "5", ""},  {"3012", "Old", "", "D"},
                    {"1001", "Loan", "", ""}};
  // The two cycles that must not count carry 999, large enough to show in a total if they did. The
  // entry of cycle 4 moves money between cash and a loan, so it touches neither income nor
  // expenses.
  books.journal = {in_cycle(" 1", "10", "101", "2001"),
                   in_cycle(" 2", "30.25", "101", "2001"),
                   in_cycle(" 2", "12", "3011", "101"),
                   in_cycle(" 3", "50", "2001", "101"),
                   in_cycle("12", "7.5", "3012", "101"),
                   in_cycle("13", "999", "101", "2001"),
                   in_cycle("2.5", "999", "101", "2001"),
                   in_cycle(" 4", "3", "101", "1001")};
  return books;
}

// The result is used without a look at whether the text could be read, so pass only plain amounts.
Amount money(const char* text) { return Amount::read_plain(text)->value; }

TEST(TwelveMonths, EachCycleHoldsItsActivityAndCycleOneTheOpening) {
  // Both ways of keeping the journal must give the same months, so the figures cannot depend on
  // the transactions being kept.
  for (const JournalKept kept : {JournalKept::kPosted, JournalKept::kNone}) {
    const Figures figures = figures_of(shop_books(), kept);
    const TwelveMonths months = twelve_months(figures);
    ASSERT_EQ(months.income.size(), 1U);  // Idle has no figure
    const MonthFigures& sales = months.income[0].figures;
    EXPECT_EQ(sales.month(1), money("50"));  // 40 opening, 10 sold
    EXPECT_EQ(sales.month(2), money("30.25"));
    EXPECT_EQ(sales.month(3), money("-50"));  // the refund
    EXPECT_EQ(sales.month(4), Amount());
    // 50 + 30.25 - 50, the opening included.
    EXPECT_EQ(sales.total, money("30.25"));
    // The title stays as a heading; the deleted account with figures too.
    ASSERT_EQ(months.expenses.size(), 3U);
    // The title account 3010 has a row but no figures of its own.
    EXPECT_TRUE(months.expenses[0].figures.is_zero());
    EXPECT_EQ(months.expenses[1].figures.month(1), money("5"));
    EXPECT_EQ(months.expenses[1].figures.month(2), money("12"));
    EXPECT_EQ(months.expenses[2].figures.month(12), money("7.5"));
    // 5 + 12 from rent and 7.5 from the deleted account; the net below is 30.25 - 24.5 = 5.75.
    EXPECT_EQ(months.total_expenses.total, money("24.5"));
    EXPECT_EQ(months.net_income.month(3), money("-50"));
    EXPECT_EQ(months.net_income.total, money("5.75"));
  }
}

TEST(TwelveMonths, TheMonthsAddUpToTheYearAndTheYearIsTheIncomeStatements) {
  for (const std::uint64_t seed : {1U, 2U, 7U}) {
    const Figures figures = figures_of(statement_books(seed));
    const TwelveMonths months = twelve_months(figures);
    // Taken at cycle 12, the statement's year to date covers the whole year and can be set against
    // the twelve months' totals.
    const IncomeStatement year = income_statement(figures, 12);
    // Both lists are walked by one index below, so unequal lengths have to end the test here.
    ASSERT_EQ(months.income.size(), year.income.size());
    ASSERT_EQ(months.expenses.size(), year.expenses.size());
    // Checks two separate things: that the row's total is the sum of its months, and that it
    // equals the figure the income statement reached by its own way.
    const auto check = [](const MonthFigures& row, const Amount& expected) {
      Amount sum;
      for (const Amount& month : row.months) sum += month;
      EXPECT_EQ(sum, row.total);
      EXPECT_EQ(row.total, expected);
    };
    for (std::size_t at = 0; at < year.income.size(); ++at) {
      EXPECT_EQ(months.income[at].account, year.income[at].account);
      check(months.income[at].figures, year.income[at].figures.year_to_date);
    }
    for (std::size_t at = 0; at < year.expenses.size(); ++at) {
      check(months.expenses[at].figures,
            year.expenses[at].figures.year_to_date);
    }
    check(months.total_income, year.total_income.year_to_date);
    check(months.total_expenses, year.total_expenses.year_to_date);
    check(months.net_income, year.net_income.year_to_date);
    // Each cycle alone is the income statement's THIS CYCLE (cycle 1
    // beside the openings).
    for (int cycle = 2; cycle <= 12; ++cycle) {
      EXPECT_EQ(months.net_income.month(cycle),
                income_statement(figures, cycle).net_income.this_cycle);
    }
  }
}

TEST(TwelveMonths, TheCsvHasTwelveCyclesAndTheTotal) {
  const Figures figures = figures_of(shop_books());
  StringSink csv;
  write_twelve_months_csv(figures, twelve_months(figures), csv);
  // The whole text is compared, so row order, CRLF line ends and two decimals are fixed here.
  // Total rows leave the account empty, the title account is written with zeros, and Idle has no
  // row. Net income is income less expenses in each column: 50 - 5 = 45.00 for cycle 1, 0 - 7.5 =
  // -7.50 for cycle 12.
  EXPECT_EQ(csv.text(),
            "account,name,section,1,2,3,4,5,6,7,8,9,10,11,12,total\r\n"
            "2001,Sales,income,50.00,30.25,-50.00,0.00,0.00,0.00,0.00,0.00,"
            "0.00,0.00,0.00,0.00,30.25\r\n"
            ",TOTAL INCOME,total,50.00,30.25,-50.00,0.00,0.00,0.00,0.00,0.00,"
            "0.00,0.00,0.00,0.00,30.25\r\n"
            "3010,Costs,expenses,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,"
            "0.00,0.00,0.00,0.00\r\n"
            "3011,Rent,expenses,5.00,12.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,"
            "0.00,0.00,0.00,17.00\r\n"
            "3012,Old,expenses,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,"
            "0.00,0.00,7.50,7.50\r\n"
            ",TOTAL EXPENSES,total,5.00,12.00,0.00,0.00,0.00,0.00,0.00,0.00,"
            "0.00,0.00,0.00,7.50,24.50\r\n"
            ",NET INCOME,total,45.00,18.25,-50.00,0.00,0.00,0.00,0.00,0.00,"
            "0.00,0.00,0.00,-7.50,5.75\r\n");
}

TEST(TwelveMonthsLines, ThePrinterListingKeepsTo132Columns) {
  const Figures figures = figures_of(shop_books());
  const ListingLines lines = twelve_months_lines(
      figures, twelve_months(figures), CalendarDate{2026, 12, 22});
  ASSERT_GE(lines.heading.size(), 5U);
  EXPECT_EQ(lines.heading[1], "Cycles 1 to 12");
  EXPECT_EQ(lines.heading[3].substr(0, 10), "ACCT  NAME");
  // The widest line is sought in body and heading together, since either could run past the
  // paper's edge.
  std::size_t widest = 0;
  for (const std::string& line : lines.body()) {
    widest = std::max(widest, line.size());
  }
  for (const std::string& line : lines.heading) {
    widest = std::max(widest, line.size());
  }
  EXPECT_LE(widest, 132U);
  // The lower bound makes sure this is the wide layout and not one cut to a screen of 80.
  EXPECT_GT(widest, 80U);
  // Columns of seven: the names whole.
  EXPECT_EQ(lines.body()[1].substr(0, 29),
            "2001  Sales" + std::string(13, ' ') + "50.00");
  // Every head ends where its figures end.
  const std::string& heads = lines.heading[3];
  const std::string net = lines.body().back();
  // Figures are set to the right, so the heading and the net income line end in the same column
  // only if they are equally long.
  EXPECT_EQ(heads.size(), net.size());
  EXPECT_EQ(net.substr(0, 16), "      NET INCOME");
}

TEST(TwelveMonthsLines, TheScreensWindowShowsFourCyclesAndTheTotal) {
  const Figures figures = figures_of(shop_books());
  const TwelveMonths months = twelve_months(figures);
  const ListingLines window =
      twelve_months_window(figures, months, CalendarDate{2026, 12, 22}, 2);
  EXPECT_EQ(window.heading[1], "Cycles 2 to 5 - February to May");
  // The month heads end in columns 34, 45, 56 and 67 and TOTAL in 79, which keeps the window
  // within 80 columns; the figures of the Sales line below end in the same places.
  EXPECT_EQ(window.heading[3],
            "ACCT  NAME" + std::string(21, ' ') + "FEB" + std::string(8, ' ') +
                "MAR" + std::string(8, ' ') + "APR" + std::string(8, ' ') +
                "MAY" + std::string(7, ' ') + "TOTAL");
  const std::vector<std::string> body = window.body();
  ASSERT_GE(body.size(), 2U);
  EXPECT_EQ(body[1], "2001  Sales" + std::string(18, ' ') + "30.25" +
                         std::string(5, ' ') + "-50.00" + std::string(7, ' ') +
                         "0.00" + std::string(7, ' ') + "0.00" +
                         std::string(7, ' ') + "30.25");
  // Past the last window it shows the last.
  EXPECT_EQ(
      twelve_months_window(figures, months, CalendarDate{}, 11).heading[1],
      "Cycles 9 to 12 - September to December");
}

TEST(ChartScale, RoundStepsHoldEveryAmountWithZeroOnAnEdge) {
  struct Case {
    std::vector<const char*> amounts;
    const char* step;
    int bands;
    int zero_edge;
  };
  // The step is the finest round one that needs no more than 15 bands. For 1400 and -300, steps of
  // 100 would take 14 + 3 = 17, so 200 is chosen: 7 bands above zero and 2 below, with zero on
  // edge 2. For 16, steps of 1 would take 16 bands, so 2 gives 8. Zero alone still gets one band
  // of the smallest step, and -75 puts zero on the top edge, 15.
  const Case cases[] = {
      {{"0"}, "0.01", 1, 0},
      {{"1000", "250"}, "100", 10, 0},
      {{"1400", "-300"}, "200", 9, 2},
      {{"-75"}, "5", 15, 15},
      {{"15", "0.3"}, "1", 15, 0},
      {{"16"}, "2", 8, 0},
      {{"123456789.12"}, "10000000", 13, 0},
  };
  for (const Case& c : cases) {
    std::vector<Amount> amounts;
    for (const char* text : c.amounts) amounts.push_back(money(text));
    const ChartScale scale = chart_scale(amounts, 15);
    EXPECT_EQ(scale.step, money(c.step)) << c.amounts[0];
    EXPECT_EQ(scale.bands, c.bands) << c.amounts[0];
    EXPECT_EQ(scale.zero_edge(), c.zero_edge) << c.amounts[0];
    // Edges count upward from 0, the lowest, to the number of bands; rounding to a step must not
    // leave an amount outside them.
    for (const Amount& amount : amounts) {
      EXPECT_LE(scale.edge(0), amount);
      EXPECT_GE(scale.edge(scale.bands), amount);
    }
  }
}

TEST(ChartScale, AmountsBeyondEveryStepStillGiveAScale) {
  // 9 x 10^22 and its negative: more than fifteen bands of the coarsest
  // step, counted without ever holding the count in a whole number.
  Amount huge;
  // 9 x 10^18 is near the top of a signed 64-bit number, so the larger amount is built by adding
  // it 10,000 times.
  for (int i = 0; i < 10000; ++i)
    huge += Amount::whole(9'000'000'000'000'000'000);
  const ChartScale scale = chart_scale({huge, -huge}, 15);
  // Such amounts need not fit the scale; there must only be a band to draw and a step that is not
  // zero.
  EXPECT_GE(scale.bands, 1);
  EXPECT_FALSE(scale.step.is_zero());
  // A single 9 x 10^18 still fits: steps of 5 x 10^17 would take 18 bands, so 10^18 gives 9.
  const ChartScale fits =
      chart_scale({Amount::whole(9'000'000'000'000'000'000)}, 15);
  EXPECT_EQ(fits.step, Amount::whole(1'000'000'000'000'000'000));
  EXPECT_EQ(fits.bands, 9);
}

TEST(MonthChart, BarsRiseFromZeroAndTheNetIsMarked) {
  const Figures figures = figures_of(shop_books());
  // The ten bands come first, from the top down, then three rows: the axis, the month names and
  // the legend.
  const std::vector<std::string> rows =
      month_chart_rows(twelve_months(figures));
  // 50 down to -50 in steps of 10: ten bands, zero on edge 5.
  ASSERT_EQ(rows.size(), 10U + 3U);
  // Bands count from 0 and columns from 1. A row may end before the column asked for, and what
  // lies past its end reads as a blank.
  const auto cell = [&](int band_from_top, int column) {
    const std::string& row = rows[static_cast<std::size_t>(band_from_top)];
    const auto at = static_cast<std::size_t>(column - 1);
    return at < row.size() ? row[at] : ' ';
  };
  // Every other band's top edge is marked, counted from zero: 40 ends in
  // column 12 beside the axis, 50 is not marked.
  EXPECT_EQ(rows[0].substr(0, 13), std::string(12, ' ') + "\xB3");
  // Row 1 spans 30 to 40 and carries the label of its top edge, 40; row 5 begins at zero and
  // carries 0.
  EXPECT_EQ(rows[1].substr(0, 13), std::string(10, ' ') + "40\xB4");
  EXPECT_EQ(rows[5].substr(0, 13), std::string(11, ' ') + "0\xB4");
  // January: income 50 fills the five bands above zero, expenses 5 half of
  // one; the net 45 lies in the top band.
  for (int band = 0; band < 5; ++band) {
    EXPECT_EQ(cell(band, kFirstBarColumn), kIncomeBar) << band;
  }
  EXPECT_EQ(cell(5, kFirstBarColumn), ' ');
  // Within a month the expenses stand 2 columns right of the income and the net mark 4. Expenses
  // of 5 reach into the band from 0 to 10 and must still show there.
  EXPECT_EQ(cell(4, kFirstBarColumn + 2), kExpenseBar);
  EXPECT_EQ(cell(3, kFirstBarColumn + 2), ' ');
  // The top band runs from 40 to 50, so it holds the net of 45.
  EXPECT_EQ(cell(0, kFirstBarColumn + 4), kNetMark);
  // March: income -50 goes down through the five bands below zero.
  const int march = kFirstBarColumn + 10;
  // A month takes 5 columns, which puts March 10 to the right of January. Its income is negative,
  // so the band just above zero stays empty.
  EXPECT_EQ(cell(4, march), ' ');
  for (int band = 5; band < 10; ++band) {
    EXPECT_EQ(cell(band, march), kIncomeBar) << band;
  }
  // The net of -50 lies exactly on the chart's lowest edge and is marked in the last band, not in
  // the axis row below it.
  EXPECT_EQ(cell(9, march + 4), kNetMark);
  EXPECT_EQ(rows[10].substr(12, 2), "\xC0\xC4");
  EXPECT_EQ(rows[11].substr(14, 8), "JAN  FEB");
  EXPECT_EQ(rows[12].substr(14, 9), "\xDB\xDB Income");
}

TEST(OwnerPack, OnePageWithEveryStatementEscapedAndNothingFetched) {
  const Figures figures = figures_of(shop_books());
  StringSink page;
  write_owner_pack(figures, nullptr, "", 3, CalendarDate{2026, 12, 22}, page);
  const std::string& html = page.text();
  // Searching backward from position 0 can match only at the start, so this asks that the page
  // begin with the doctype.
  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0U);
  EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(html.find("SHOP &lt;&amp;&gt; &#39;CO&#39;"), std::string::npos);
  // The escaped name being present is not enough: the raw one must not stand anywhere else on the
  // page, such as in its title.
  EXPECT_EQ(html.find("SHOP <"), std::string::npos);
  // The four sections must be there although the second argument is null.
  for (const char* id : {"income-statement", "balance-sheet", "budget-report",
                         "twelve-months"}) {
    EXPECT_NE(html.find("<section id=\"" + std::string(id) + "\">"),
              std::string::npos)
        << id;
  }
  EXPECT_NE(html.find("<svg "), std::string::npos);
  EXPECT_NE(html.find("@media print"), std::string::npos);
  // These are the ways a page pulls in or points to something outside itself; with none of them it
  // can be read without a network.
  for (const char* fetched : {"<script", "src=", "href=", "@import", "url("}) {
    EXPECT_EQ(html.find(fetched), std::string::npos) << fetched;
  }
  // Adds the double quote, which the company's name lacks. The ampersand must not be escaped after
  // the others, or "&lt;" would turn into "&amp;lt;".
  EXPECT_EQ(html_escaped("a&b<c>\"d'"), "a&amp;b&lt;c&gt;&quot;d&#39;");
}

}  // namespace
}  // namespace tallix::testing
