/*
 * Builds the income statement in one pass over the chart, pairing each account with the
 * StatementActivity entry of the same index. Signs are turned before a line is stored or totalled,
 * so net income is a plain subtraction.
 */
#include "figures/statements/income_statement.hpp"

#include "figures/statements/statement_activity.hpp"

namespace tallix {

IncomeStatement income_statement(const Figures& figures, int cycle) {
  IncomeStatement statement;
  statement.cycle = cycle;
  const StatementActivity activity = statement_activity(figures, cycle);
  for (std::size_t line = 0; line < figures.accounts().size(); ++line) {
    const ChartAccount& account = figures.accounts()[line];
    const bool income = account.kind == AccountKind::kIncome;
    if (!income && account.kind != AccountKind::kExpense) continue;
    // Debit positive as counted; income is shown credit positive.
    CycleAndYear counted{activity.this_cycle[line],
                         account.opening + activity.through_cycle[line]};
    // An income account with opening -500 and -200 posted in cycle 1 shows 200 for that cycle and
    // 700 for the year.
    if (income) {
      counted = CycleAndYear{-counted.this_cycle, -counted.year_to_date};
    }
    // Both figures must be zero to drop an account, so one with just an opening balance stays and
    // the totals lose nothing.
    if (!account.title() && counted.this_cycle.is_zero() &&
        counted.year_to_date.is_zero()) {
      continue;
    }
    (income ? statement.income : statement.expenses)
        .push_back(IncomeStatementLine{statement_account(line), counted});
    (income ? statement.total_income : statement.total_expenses) += counted;
  }
  statement.net_income = CycleAndYear{
      statement.total_income.this_cycle - statement.total_expenses.this_cycle,
      statement.total_income.year_to_date -
          statement.total_expenses.year_to_date};
  return statement;
}

}  // namespace tallix
