/*
 * Lays out an income statement already computed, as five heading lines, two sections and a closing
 * net income line. Both sections run through one helper, and account lines, section totals and net
 * income all get their two figures from the same lambda, so they share one set of columns. Text is
 * only ever appended, so the columns of a line must be placed from left to right.
 */
#include "figures/income_statement_lines.hpp"

#include "figures/listing_columns.hpp"

namespace tallix {

namespace {

// Each figure's column: after the deleted mark, and after the column before.
constexpr int kThisCycleFirst = 36;
// Columns 36 to 58 hold 23 characters and 60 to 76 hold 17; under kMarked a longer figure becomes
// that many asterisks. The deleted mark placed at column 24 takes 11 characters, to column 34,
// which leaves 35 blank.
constexpr int kThisCycleEnd = 58;
constexpr int kYearFirst = 60;
constexpr int kYearEnd = 76;

}  // namespace

ListingLines income_statement_lines(const Figures& figures,
                                    const IncomeStatement& statement,
                                    const CalendarDate& today, FigureFit fit) {
  ListingLines lines;
  lines.heading.push_back("Income Statement - " +
                          figures.books().master.company_name +
                          " Date: " + books_date_text(today));
  lines.heading.push_back(cycle_title(statement.cycle));
  lines.heading.emplace_back(kStatementRule);
  std::string heads = "ACCT";
  place_at(heads, 7, "NAME");
  place_ending_at(heads, kThisCycleEnd, "THIS CYCLE");
  place_ending_at(heads, kYearEnd, "YEAR TO DATE");
  lines.heading.push_back(heads);
  lines.heading.emplace_back(kStatementRule);

  // Takes the text by value, so the caller's string stays as it was and the finished line is
  // returned.
  const auto figures_line = [&](std::string text, const CycleAndYear& two) {
    place_figure(text, kThisCycleFirst, kThisCycleEnd,
                 figures.money(two.this_cycle), fit);
    place_figure(text, kYearFirst, kYearEnd, figures.money(two.year_to_date),
                 fit);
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
    lines.body.emplace_back(name);
    for (const IncomeStatementLine& line : accounts) {
      const ChartAccount& account =
          figures.accounts()[static_cast<std::size_t>(line.account)];
      std::string text(listed_number(account));
      place_at(text, 7, without_padding(account.account.name()));
      if (account.deleted()) place_at(text, 24, kDeletedMark);
      // A title is a heading: its figures only when it has any.
      const bool shown = !account.title() ||
                         !line.figures.this_cycle.is_zero() ||
                         !line.figures.year_to_date.is_zero();
      // A title with both figures zero keeps its number, name and any deleted mark but gets no
      // figures; an ordinary account shows its zeros.
      lines.body.push_back(shown ? figures_line(text, line.figures) : text);
    }
    lines.body.push_back(total_line(total_name, total));
    lines.body.emplace_back();
  };
  section("INCOME", statement.income, "TOTAL INCOME", statement.total_income);
  section("EXPENSES", statement.expenses, "TOTAL EXPENSES",
          statement.total_expenses);
  lines.body.emplace_back(kStatementRule);
  lines.body.push_back(total_line("NET INCOME", statement.net_income));
  return lines;
}

}  // namespace tallix
