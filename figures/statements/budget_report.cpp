/*
 * Sets each income and expense account's budget beside its posted activity, for one cycle and for
 * the year up to it. A single pass over the chart reads the account's budget fields, takes the
 * actuals from a StatementActivity indexed by chart line, and adds every listed account to its
 * section's total. While they grow, the totals carry just budget and actual; variance and percent
 * come last, because percents cannot be added.
 */
#include "figures/statements/budget_report.hpp"

#include <algorithm>

#include "common/machine/number_text.hpp"
#include "figures/model/field_values.hpp"
#include "figures/statements/statement_activity.hpp"

namespace tallix {

namespace {

// A budget of 200 with an actual of 150 gives a variance of -50 and 75%.
BudgetFigures compared(const Amount& budget, const Amount& actual) {
  return BudgetFigures{budget, actual, actual - budget,
                       actual.percent_of(budget)};
}

BudgetLine totalled(const BudgetLine& line) {
  return BudgetLine{
      line.account, compared(line.cycle.budget, line.cycle.actual),
      compared(line.year_to_date.budget, line.year_to_date.actual)};
}

// Leaves the total's variance and percent untouched, so totalled must run after the last addition.
void add_to(BudgetLine& total, const BudgetLine& line) {
  total.cycle.budget += line.cycle.budget;
  total.cycle.actual += line.cycle.actual;
  total.year_to_date.budget += line.year_to_date.budget;
  total.year_to_date.actual += line.year_to_date.actual;
}

}  // namespace

std::string_view budget_field(const Figures& figures,
                              const ChartAccount& account, int month) {
  // Record numbers start at 1 and the records' index at 0; without this test a 0 would wrap to a
  // huge index.
  if (account.record_number == 0) return {};
  return figures.books().budget_records.field(
      static_cast<std::size_t>(account.record_number - 1), month);
}

BudgetReport budget_report(const Figures& figures, int cycle) {
  BudgetReport report;
  report.cycle = cycle;
  report.places = figures.places();
  const StatementActivity activity = statement_activity(figures, cycle);
  for (std::size_t line = 0; line < figures.accounts().size(); ++line) {
    const ChartAccount& account = figures.accounts()[line];
    const bool income = account.kind == AccountKind::kIncome;
    if (!income && account.kind != AccountKind::kExpense) continue;
    bool budgeted = false;
    Amount month_budget;
    Amount year_budget;
    // Goes through all twelve months whatever the cycle: a budget in month 12 alone still lists
    // the account for cycle 3, where year_budget sums fields 1 to 3.
    for (int month = 1; month <= 12; ++month) {
      const std::string_view field = budget_field(figures, account, month);
      if (const auto plain = Amount::read_plain(field)) {
        report.places = std::max(report.places, plain->places);
      }
      const Amount amount = counted_amount(field, figures.places());
      budgeted = budgeted || !amount.is_zero();
      if (month == cycle) month_budget = amount;
      if (month <= cycle) year_budget += amount;
    }
    // Tests posted and not the sums, so that postings which cancel to zero still list the account.
    if (!budgeted && !activity.posted[line]) continue;
    // Debit positive as counted; income is its credit.
    Amount month_actual = activity.this_cycle[line];
    Amount year_actual = activity.through_cycle[line];
    if (income) {
      month_actual = -month_actual;
      year_actual = -year_actual;
    }
    const BudgetLine budget_line{statement_account(line),
                                 compared(month_budget, month_actual),
                                 compared(year_budget, year_actual)};
    (income ? report.income : report.expenses).push_back(budget_line);
    add_to(income ? report.total_income : report.total_expenses, budget_line);
  }
  report.total_income = totalled(report.total_income);
  report.total_expenses = totalled(report.total_expenses);
  // Net budget 400 and actual 450 become a variance of 50 and 112%, the half of 112.5 going to the
  // even number.
  BudgetLine net;
  net.cycle.budget =
      report.total_income.cycle.budget - report.total_expenses.cycle.budget;
  net.cycle.actual =
      report.total_income.cycle.actual - report.total_expenses.cycle.actual;
  net.year_to_date.budget = report.total_income.year_to_date.budget -
                            report.total_expenses.year_to_date.budget;
  net.year_to_date.actual = report.total_income.year_to_date.actual -
                            report.total_expenses.year_to_date.actual;
  report.net = totalled(net);
  return report;
}

}  // namespace tallix
