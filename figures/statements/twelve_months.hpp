#pragma once

#include <array>
#include <string>
#include <vector>

#include "figures/model/figures.hpp"
#include "figures/statements/statement_account.hpp"

namespace tallix {

// A line's figure for each of the twelve cycles and the year's total, which
// is their sum exactly.
struct MonthFigures {
  std::array<Amount, 12> months{};
  Amount total;
  // The figure of cycle N (1 to 12).
  const Amount& month(int cycle) const {
    return months[static_cast<std::size_t>(cycle - 1)];
  }
  MonthFigures& operator+=(const MonthFigures& other) {
    for (std::size_t at = 0; at < months.size(); ++at) {
      months[at] += other.months[at];
    }
    total += other.total;
    return *this;
  }
  MonthFigures& operator-=(const MonthFigures& other) {
    for (std::size_t at = 0; at < months.size(); ++at) {
      months[at] -= other.months[at];
    }
    total -= other.total;
    return *this;
  }
  bool is_zero() const;
};

struct TwelveMonthsLine {
  StatementAccount account{};
  MonthFigures figures;
};

// The year's income and expenses side by side, cycle by cycle: every
// income and expense account with its activity in each of cycles 1 to 12
// (by each transaction's cycle, as the statements count) and the year's
// total. Cycle 1 holds the beginning balance too, so that the total is the
// income statement's YEAR TO DATE at cycle 12. Signs and the accounts shown
// are the income statement's: income credit positive, expenses debit
// positive; title accounts always, every other account with a figure not
// zero, in the chart's listing order. Counted as of a cycle, the cycles
// after it hold nothing and are shown empty.
struct TwelveMonths {
  int through_cycle = 12;  // the last cycle counted
  std::vector<TwelveMonthsLine> income;
  std::vector<TwelveMonthsLine> expenses;
  MonthFigures total_income;
  MonthFigures total_expenses;
  MonthFigures net_income;  // income less expenses; a loss is negative
  // Whether cycle N (1 to 12) is counted: none after the last one.
  bool counts(int cycle) const { return cycle <= through_cycle; }
  // "Cycles 1 to N", N the last cycle counted.
  std::string cycles_title() const {
    return "Cycles 1 to " + std::to_string(through_cycle);
  }
};

// Counted in one reading of the transactions: figures that keep no journal
// give it as well. As of cycle `through_cycle` (1 to 12), the transactions
// of later cycles are left out, as the statements of that cycle leave them.
TwelveMonths twelve_months(const Figures& figures, int through_cycle = 12);

}  // namespace tallix
