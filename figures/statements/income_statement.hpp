#pragma once

#include <vector>

#include "figures/model/figures.hpp"
#include "figures/statements/statement_account.hpp"

namespace tallix {

// A line of a statement with a figure for the cycle and one for the year.
struct CycleAndYear {
  Amount this_cycle;
  Amount year_to_date;
  CycleAndYear& operator+=(const CycleAndYear& other) {
    this_cycle += other.this_cycle;
    year_to_date += other.year_to_date;
    return *this;
  }
};

struct IncomeStatementLine {
  StatementAccount account{};
  CycleAndYear figures;
};

// The income statement for cycle N (1 to 12). THIS CYCLE is an account's
// activity in cycle N, YEAR TO DATE its beginning balance and its activity in
// cycles 1 to N (a company that starts its books within a year types the
// year's income so far as a beginning balance). Income is credit positive,
// expenses debit positive. Each section holds its title accounts always
// (headings) and every other account with a figure not zero, in the chart's
// listing order; deleted accounts with figures stay in.
struct IncomeStatement {
  int cycle = 1;
  std::vector<IncomeStatementLine> income;
  std::vector<IncomeStatementLine> expenses;
  CycleAndYear total_income;
  CycleAndYear total_expenses;
  CycleAndYear net_income;  // income less expenses; a loss is negative
};

// Counted as the trial balance counts: every transaction whose cycle reads
// 1 to N, each side through the look-up.
IncomeStatement income_statement(const Figures& figures, int cycle);

}  // namespace tallix
