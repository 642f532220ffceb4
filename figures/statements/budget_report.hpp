#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "figures/model/figures.hpp"
#include "figures/statements/statement_account.hpp"

namespace tallix {

// BUDGET, ACTUAL, VARIANCE (actual less budget) and % (100 x actual /
// budget, a whole number with halves to even; none when the budget is 0).
struct BudgetFigures {
  Amount budget;
  Amount actual;
  Amount variance;
  std::optional<Percent> percent;
};

struct BudgetLine {
  StatementAccount account{};
  BudgetFigures cycle;         // field N of the budget record; cycle N
  BudgetFigures year_to_date;  // fields 1 to N; cycles 1 to N
};

// The budget report for cycle N (1 to 12): every income and expense account
// whose budget record has a figure not zero or which has activity in cycles
// 1 to N, in the chart's listing order. ACTUAL is the account's activity on
// its normal side (income credit positive, expenses debit positive), with
// no beginning balance. Totals for income, expenses and the net (income
// less expenses).
struct BudgetReport {
  int cycle = 1;
  // Decimal places of its figures: the books' places, or more when a
  // budget figure has more.
  int places = 2;
  std::vector<BudgetLine> income;
  std::vector<BudgetLine> expenses;
  BudgetLine total_income;  // account unused
  BudgetLine total_expenses;
  BudgetLine net;
};

BudgetReport budget_report(const Figures& figures, int cycle);

// The budget field of an account's month (1 to 12) as stored; empty when
// the account has no record.
std::string_view budget_field(const Figures& figures,
                              const ChartAccount& account, int month);

}  // namespace tallix
