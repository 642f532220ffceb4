/*
 * Turns a computed IncomeStatement into listing lines: heading, the two sections with their
 * totals, a rule and net income. The section lambda writes the accounts and finishes with
 * total_line, and both put their amounts in place through figures_line, so accounts and totals
 * share the same two columns.
 */
#include "figures/statements/income_statement_lines.hpp"

#include "figures/listings/listing_columns.hpp"

namespace tallix {

namespace {

// Each figure's column holds the screen's figure width, as the trial
// balance's do.
constexpr int kThisCycleEnd = 58;
// Both ends of a column are counted, hence the + 1: a width of 17 gives columns 42 to 58 here and
// 60 to 76 for the year, with column 59 left blank between them.
constexpr int kThisCycleFirst = kThisCycleEnd - kScreenFigureWidth + 1;
constexpr int kYearEnd = 76;
constexpr int kYearFirst = kYearEnd - kScreenFigureWidth + 1;

}  // namespace

ListingLines income_statement_lines(const Figures& figures,
                                    const IncomeStatement& statement,
                                    const CalendarDate& today,
                                    FigureRoom room) {
  ListingLines lines;
  lines.heading = statement_heading(
      "Income Statement", figures, today, cycle_title(statement.cycle),
      {{kThisCycleEnd, "THIS CYCLE"}, {kYearEnd, "YEAR TO DATE"}});

  // Works on its own copy of the text, so the caller's label stays as it was.
  const auto figures_line = [&](std::string text, const CycleAndYear& two) {
    place_figure(text, kThisCycleFirst, kThisCycleEnd,
                 figures.money(two.this_cycle), room);
    place_figure(text, kYearFirst, kYearEnd, figures.money(two.year_to_date),
                 room);
    return text;
  };
  const auto total_line = [&](std::string_view name, const CycleAndYear& two) {
    std::string text;
    place_at(text, 7, name);
    return figures_line(text, two);
  };
  const auto section = [&](std::string_view name,
                           const std::vector<IncomeStatementLine>& accounts,
                           std::string_view total_name,
                           const CycleAndYear& total) {
    lines.add(std::string(name));
    for (const IncomeStatementLine& line : accounts) {
      const ChartAccount& account = figures.account(line.account);
      std::string text(listed_number(account));
      place_at(text, 7, without_padding(account.account.name()));
      // The name starts at column 7, which leaves it columns 7 to 23 ahead of the mark.
      if (account.deleted()) place_at(text, 24, kDeletedMark);
      // A title is a heading: its figures only when it has any.
      const bool shown = !account.title() ||
                         !line.figures.this_cycle.is_zero() ||
                         !line.figures.year_to_date.is_zero();
      // A title's figures are part of the section's total, so they have to be shown when there are
      // any, or the lines would not add up to it.
      lines.add(shown ? figures_line(text, line.figures) : text);
    }
    lines.add(total_line(total_name, total));
    lines.add(std::string());
  };
  section("INCOME", statement.income, "TOTAL INCOME", statement.total_income);
  section("EXPENSES", statement.expenses, "TOTAL EXPENSES",
          statement.total_expenses);
  // The rule follows the blank line that ends the expenses section.
  lines.add(std::string(kStatementRule));
  lines.add(total_line("NET INCOME", statement.net_income));
  return lines;
}

}  // namespace tallix
