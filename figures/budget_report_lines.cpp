/*
 * Lays out the budget report as text lines in fixed columns. The helpers build on each other: a
 * section writes its accounts and then its total, both pass through the group helper, and that one
 * has the figures of the cycle and of the year set into a pair of lines. Account names and labels
 * go in before the figures, each at its own column.
 */
#include "figures/budget_report_lines.hpp"

#include "figures/listing_columns.hpp"

namespace tallix {

namespace {

// Each figure's column starts after the column before it.
constexpr int kBudgetFirst = 24;
// Both ends belong to the column, so BUDGET is 39 - 24 + 1 = 16 characters wide. The headings are
// placed by these same ends, so a moved column takes its heading along.
constexpr int kBudgetEnd = 39;
constexpr int kActualFirst = 41;
constexpr int kActualEnd = 53;
constexpr int kVarianceFirst = 55;
constexpr int kVarianceEnd = 67;
constexpr int kPercentFirst = 69;
constexpr int kPercentEnd = 76;

}  // namespace

std::string percent_text(const std::optional<long long>& percent) {
  // An empty text tells the report to leave the % column out of that line.
  if (!percent) return {};
  return std::to_string(*percent) + "%";
}

ListingLines budget_report_lines(const Figures& figures,
                                 const BudgetReport& report,
                                 const CalendarDate& today, FigureRoom room) {
  ListingLines lines;
  lines.heading = statement_heading("Budget Report", figures, today,
                                    cycle_title(report.cycle),
                                    {{kBudgetEnd, "BUDGET"},
                                     {kActualEnd, "ACTUAL"},
                                     {kVarianceEnd, "VARIANCE"},
                                     {kPercentEnd, "%"}});

  // The text comes in by value with its left part already filled, and goes back with the figures
  // added.
  const auto with_figures = [&](std::string text, const BudgetFigures& four) {
    place_figure(text, kBudgetFirst, kBudgetEnd,
                 four.budget.text(report.places), room);
    place_figure(text, kActualFirst, kActualEnd,
                 four.actual.text(report.places), room);
    place_figure(text, kVarianceFirst, kVarianceEnd,
                 four.variance.text(report.places), room);
    const std::string percent = percent_text(four.percent);
    if (!percent.empty()) {
      place_figure(text, kPercentFirst, kPercentEnd, percent, room);
    }
    return text;
  };
  const auto group = [&](std::string first, std::string_view year_label,
                         const BudgetLine& line) {
    std::string second;
    // The number column of the second line stays blank, so the label stands under the account's
    // name.
    place_at(second, 7, year_label);
    // Both lines go in as one group, so that a page break cannot part the cycle's figures from the
    // year's.
    lines.groups.push_back(
        {with_figures(std::move(first), line.cycle),
         with_figures(std::move(second), line.year_to_date)});
  };
  // A total has no account number; its name starts where the account names do.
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
          // The label is a temporary string that the group helper sees only as a view; it lives
          // until this call ends, so the helper must not keep the view.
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
