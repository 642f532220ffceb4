/*
 * Lays a finished BudgetReport out as heading, income, expenses and net income, without adding
 * anything up again. The lambdas build on one another: section walks the accounts, total handles
 * the sums, both pass through group, and group fills its two lines with with_figures. Headings and
 * figures take their positions from kBudgetColumns, which keeps them aligned.
 */
#include "figures/statements/budget_report_lines.hpp"

#include "figures/listings/listing_columns.hpp"

namespace tallix {

std::string percent_text(const std::optional<Percent>& percent) {
  // An absent percent must give an empty text, since with_figures skips empty texts; otherwise a
  // lone "%" would be printed.
  if (!percent) return {};
  return percent->text() + "%";
}

// The order must match kBudgetColumns, because with_figures pairs the two by index. The places
// apply to the three amounts and not to the percent.
std::array<std::string, 4> budget_figure_texts(const BudgetFigures& four,
                                               int places) {
  return {four.budget.text(places), four.actual.text(places),
          four.variance.text(places), percent_text(four.percent)};
}

ListingLines budget_report_lines(const Figures& figures,
                                 const BudgetReport& report,
                                 const CalendarDate& today, FigureRoom room) {
  ListingLines lines;
  lines.heading = statement_heading("Budget Report", figures, today,
                                    cycle_title(report.cycle),
                                    {{kBudgetColumns[0].end, "BUDGET"},
                                     {kBudgetColumns[1].end, "ACTUAL"},
                                     {kBudgetColumns[2].end, "VARIANCE"},
                                     {kBudgetColumns[3].end, "%"}});

  // Takes the label by value and returns it with the figures added, so callers can move their
  // string in.
  const auto with_figures = [&](std::string text, const BudgetFigures& four) {
    const std::array<std::string, 4> texts =
        budget_figure_texts(four, report.places);
    for (std::size_t column = 0; column < texts.size(); ++column) {
      if (texts[column].empty()) continue;  // no percent without a budget
      place_figure(text, kBudgetColumns[column].first,
                   kBudgetColumns[column].end, texts[column], room);
    }
    return text;
  };
  const auto group = [&](std::string first, std::string_view year_label,
                         const BudgetLine& line) {
    std::string second;
    place_at(second, 7, year_label);
    // Both lines go in as one group, which ties the YTD line to the line that names the account.
    lines.groups.push_back(
        {with_figures(std::move(first), line.cycle),
         with_figures(std::move(second), line.year_to_date)});
  };
  const auto total = [&](std::string_view name, const BudgetLine& line) {
    std::string first;
    place_at(first, 7, name);
    group(std::move(first), "YTD", line);
  };
  const auto section =
      [&](std::string_view name, const std::vector<BudgetLine>& accounts,
          std::string_view total_name, const BudgetLine& total_line) {
        lines.add(std::string(name));
        for (const BudgetLine& line : accounts) {
          const ChartAccount& account = figures.account(line.account);
          std::string first(listed_number(account));
          place_at(first, 7, without_padding(account.account.name()));
          // The deleted mark goes on the second line, as the name on the first has just columns 7
          // to 23 before BUDGET begins at 24.
          group(std::move(first),
                account.deleted() ? "YTD " + std::string(kDeletedMark)
                                  : std::string("YTD"),
                line);
        }
        total(total_name, total_line);
        lines.add(std::string());
      };
  section("INCOME", report.income, "TOTAL INCOME", report.total_income);
  section("EXPENSES", report.expenses, "TOTAL EXPENSES", report.total_expenses);
  lines.add(std::string(kStatementRule));
  total("NET INCOME", report.net);
  return lines;
}

}  // namespace tallix
