/*
 * Builds the statement of each year from that year's own books, reduces its account lines to pairs
 * of account and figure, and merges the two lists into one list of compared lines. The account
 * sections of both statements take this path; equity is put together from named lines instead.
 * Totals are taken from the statements as they stand, not added up again from the merged lines.
 * The pairs point into both Figures, so both must stay alive while a comparison is made; the
 * finished lines hold their own copies of number and name.
 */
#include "figures/statements/year_comparison.hpp"

#include <algorithm>
#include <tuple>

#include "common/records/field_text.hpp"
#include "figures/listings/listing_columns.hpp"
#include "figures/statements/balance_sheet.hpp"
#include "figures/statements/income_statement.hpp"

namespace tallix {

namespace {

// An account's line in one year's statement.
struct YearLine {
  // Not owned: it points at an account of that year's Figures, so a line must not outlive those
  // books.
  const ChartAccount* account = nullptr;
  Amount figure;
};

// Where an account stands in the listing order of either chart: by number,
// the numbers beyond the range last, by their text.
using ListingKey = std::tuple<bool, float, std::string_view>;

// False sorts before true, which puts the numbered accounts first. With a number the text is left
// empty, so two accounts of the same number compare equal whatever their index text; without one
// the float is the same 0 and the text alone decides.
ListingKey listing_key(const ChartAccount& account) {
  if (account.number) return {false, *account.number, std::string_view()};
  return {true, 0.0F, without_padding(account.index_number)};
}

// The other year's figure of an account that has none in its statement: 0
// when that year's chart holds its number, else none.
std::optional<Amount> figure_absent(const Figures& other,
                                    const ChartAccount& account) {
  // An account without a number has nothing to be looked up by, so its other year is none. The
  // difference between 0 and none matters to a caller that leaves a missing year blank; change()
  // counts both as 0.
  if (account.number && other.chart().first_line_of(*account.number)) {
    return Amount();
  }
  return std::nullopt;
}

// The figures stay empty here: the branches of merged_lines fill them in, as only they know which
// years have one.
ComparedLine compared_line(const ChartAccount& account) {
  ComparedLine line;
  line.number = std::string(listed_number(account));
  line.name = std::string(without_padding(account.account.name()));
  line.title = account.title();
  line.deleted = account.deleted();
  return line;
}

// The lines of a section of both years, merged in listing order; equal
// numbers are paired in the order each chart lists them.
std::vector<ComparedLine> merged_lines(const Figures& this_figures,
                                       const std::vector<YearLine>& this_year,
                                       const Figures& last_figures,
                                       const std::vector<YearLine>& last_year) {
  std::vector<ComparedLine> lines;
  // At most one line each: taken at once, the lines are never moved to a
  // larger place while both years' books are held.
  lines.reserve(this_year.size() + last_year.size());
  // Only the front entries of the two lists are compared, so both must already be in listing_key
  // order. With 100 and 200 this year and 100 and 150 last year, the result is 100 paired, 150
  // from last year, then 200 from this year.
  std::size_t now = 0;
  std::size_t before = 0;
  while (now < this_year.size() || before < last_year.size()) {
    // The end of the lists is tested before a key is taken, so a list that has run out is not
    // read. Equal keys set both flags, and inside the loop at least one is set, so every pass
    // moves on.
    const bool take_now =
        before == last_year.size() ||
        (now < this_year.size() && listing_key(*this_year[now].account) <=
                                       listing_key(*last_year[before].account));
    const bool take_before =
        now == this_year.size() ||
        (before < last_year.size() && listing_key(*last_year[before].account) <=
                                          listing_key(*this_year[now].account));
    if (take_now && take_before) {
      // For a pair, the number, name and deleted mark are this year's. The title mark is set when
      // either chart has it.
      ComparedLine line = compared_line(*this_year[now].account);
      line.title = line.title || last_year[before].account->title();
      line.figures = {this_year[now].figure, last_year[before].figure};
      lines.push_back(std::move(line));
      ++now;
      ++before;
    } else if (take_now) {
      const ChartAccount& account = *this_year[now].account;
      ComparedLine line = compared_line(account);
      // A number listed twice this year and once last year brings its second line here: last
      // year's chart holds the number, so the line gets 0 for last year and the figure already
      // paired is not counted again.
      line.figures = {this_year[now].figure,
                      figure_absent(last_figures, account)};
      lines.push_back(std::move(line));
      ++now;
    } else {
      // Name and deleted mark are last year's here, even when this year's chart also holds the
      // number.
      const ChartAccount& account = *last_year[before].account;
      ComparedLine line = compared_line(account);
      line.figures = {figure_absent(this_figures, account),
                      last_year[before].figure};
      lines.push_back(std::move(line));
      ++before;
    }
  }
  return lines;
}

// One number of places serves both years: books with 0 and 2 places are compared with 2.
int more_places(const Figures& this_year, const Figures& last_year) {
  return std::max(this_year.places(), last_year.places());
}

// The income statement's lines of one section and one span.
std::vector<YearLine> income_lines(
    const Figures& figures, const std::vector<IncomeStatementLine>& statement,
    IncomeSpan span) {
  std::vector<YearLine> lines;
  lines.reserve(statement.size());
  for (const IncomeStatementLine& line : statement) {
    lines.push_back({&figures.account(line.account),
                     span == IncomeSpan::kCycle ? line.figures.this_cycle
                                                : line.figures.year_to_date});
  }
  return lines;
}

// Must pick the same figure as income_lines does, or a column would stand over the total of
// another span.
Amount of_span(const CycleAndYear& two, IncomeSpan span) {
  return span == IncomeSpan::kCycle ? two.this_cycle : two.year_to_date;
}

// Keeps the order of the sheet, which merged_lines relies on. A line has a single balance, so
// there is no span to choose.
std::vector<YearLine> balance_lines(
    const Figures& figures, const std::vector<BalanceSheetLine>& sheet) {
  std::vector<YearLine> lines;
  lines.reserve(sheet.size());
  for (const BalanceSheetLine& line : sheet) {
    lines.push_back({&figures.account(line.account), line.balance});
  }
  return lines;
}

// Both years are set, even at 0, so neither is taken for a year without the account.
ComparedLine named_line(std::string_view name, const Amount& this_year,
                        const Amount& last_year) {
  ComparedLine line;
  line.name = std::string(name);
  line.figures = {this_year, last_year};
  return line;
}

}  // namespace

Amount YearFigures::change() const {
  // An account at 150 that only this year has changes by 150; one that only last year has, by
  // -150.
  return this_year.value_or(Amount()) - last_year.value_or(Amount());
}

std::optional<Percent> YearFigures::percent() const {
  if (!last_year) return std::nullopt;
  // Taking the size of last year's figure gives the percent the sign of the change: from -200 to
  // -100 the change is 100, which is 50 percent of 200 and not -50.
  return change().percent_of(last_year->negative() ? -*last_year : *last_year);
}

YearComparison compare_income(const Figures& this_year,
                              const Figures& last_year, int cycle,
                              IncomeSpan span) {
  const IncomeStatement now = income_statement(this_year, cycle);
  const IncomeStatement before = income_statement(last_year, cycle);
  YearComparison comparison;
  comparison.title = "Income Statement";
  comparison.cycles = (span == IncomeSpan::kCycle ? std::string()
                                                  : std::string("Year to "
                                                                "Date, ")) +
                      cycle_title(cycle) + ", this year and last";
  comparison.places = more_places(this_year, last_year);
  // Adds one section per call, so the order of the calls is the order on the statement. Lines and
  // totals go through the same span.
  const auto section = [&](std::string_view heading, std::string_view csv_name,
                           const std::vector<IncomeStatementLine>& now_lines,
                           const std::vector<IncomeStatementLine>& before_lines,
                           std::string_view total_name,
                           const CycleAndYear& now_total,
                           const CycleAndYear& before_total) {
    comparison.sections.push_back(ComparedSection{
        heading, csv_name,
        merged_lines(this_year, income_lines(this_year, now_lines, span),
                     last_year, income_lines(last_year, before_lines, span)),
        total_name,
        YearFigures{of_span(now_total, span), of_span(before_total, span)}});
  };
  section("INCOME", "income", now.income, before.income, "TOTAL INCOME",
          now.total_income, before.total_income);
  section("EXPENSES", "expenses", now.expenses, before.expenses,
          "TOTAL EXPENSES", now.total_expenses, before.total_expenses);
  comparison.last_name = "NET INCOME";
  comparison.last = YearFigures{of_span(now.net_income, span),
                                of_span(before.net_income, span)};
  return comparison;
}

YearComparison compare_balance_sheet(const Figures& this_year,
                                     const Figures& last_year,
                                     int through_cycle) {
  // Each sheet comes from a trial balance of its own books, read through the same cycle number; 0
  // is passed on as it is.
  const BalanceSheet now =
      balance_sheet(this_year, this_year.trial_balance_as_read(through_cycle));
  const BalanceSheet before =
      balance_sheet(last_year, last_year.trial_balance_as_read(through_cycle));
  YearComparison comparison;
  comparison.title = "Balance Sheet";
  comparison.cycles =
      (through_cycle == 0 ? std::string("All Cycles")
                          : "Through " + cycle_title(through_cycle)) +
      ", this year and last";
  comparison.places = more_places(this_year, last_year);
  comparison.sections.push_back(ComparedSection{
      "ASSETS", "assets",
      merged_lines(this_year, balance_lines(this_year, now.assets), last_year,
                   balance_lines(last_year, before.assets)),
      "TOTAL ASSETS", YearFigures{now.total_assets, before.total_assets}});
  comparison.sections.push_back(ComparedSection{
      "LIABILITIES", "liabilities",
      merged_lines(this_year, balance_lines(this_year, now.liabilities),
                   last_year, balance_lines(last_year, before.liabilities)),
      "TOTAL LIABILITIES",
      YearFigures{now.total_liabilities, before.total_liabilities}});
  // Equity is paired by name in a fixed order, with no accounts to match, so merged_lines has no
  // part in it.
  ComparedSection equity{"EQUITY",
                         "equity",
                         {},
                         "TOTAL EQUITY",
                         YearFigures{now.total_equity, before.total_equity}};
  equity.lines.push_back(named_line(kOpeningEquityLine, now.opening_equity,
                                    before.opening_equity));
  equity.lines.push_back(
      named_line("Net income", now.net_income, before.net_income));
  // Either year is enough to bring in the line; testing this year alone would drop an amount that
  // only last year shows.
  if (now.not_on_file_shown || before.not_on_file_shown) {
    equity.lines.push_back(
        named_line(kNotOnFileLine, now.not_on_file, before.not_on_file));
  }
  comparison.sections.push_back(std::move(equity));
  comparison.last_name = "TOTAL LIABILITIES AND EQUITY";
  comparison.last = YearFigures{now.total_liabilities_and_equity,
                                before.total_liabilities_and_equity};
  return comparison;
}

}  // namespace tallix
