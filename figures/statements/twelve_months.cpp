/*
 * Counts the transactions in one pass into a table of chart lines by cycles, then makes the signed
 * rows and the totals from it. The first pass fills lines of every kind, debit positive; the
 * second keeps income and expenses, brings in the beginning balances and turns income round. Net
 * income comes last, from the two finished totals.
 */
#include "figures/statements/twelve_months.hpp"

#include <algorithm>

namespace tallix {

// The months are looked at too, not just the total: 50 in cycle 1 and -50 in cycle 2 sum to zero,
// yet the line has something to show.
bool MonthFigures::is_zero() const {
  for (const Amount& month : months) {
    if (!month.is_zero()) return false;
  }
  return total.is_zero();
}

TwelveMonths twelve_months(const Figures& figures, int through_cycle) {
  through_cycle = std::clamp(through_cycle, 1, 12);
  const std::vector<ChartAccount>& accounts = figures.accounts();
  // Debit positive as counted, one entry per chart line.
  std::vector<MonthFigures> counted(accounts.size());
  const auto post = [&](const std::optional<ChartLine>& line, int cycle,
                        const Amount& amount) {
    if (!line) return;  // "Accounts not on file"
    counted[static_cast<std::size_t>(*line)]
        .months[static_cast<std::size_t>(cycle - 1)] += amount;
  };
  figures.for_each_counted([&](const PostedTransaction& transaction) {
    if (!transaction.cycle || *transaction.cycle > through_cycle) return;
    post(transaction.plus_line, *transaction.cycle, transaction.amount);
    post(transaction.minus_line, *transaction.cycle, -transaction.amount);
  });

  TwelveMonths months;
  months.through_cycle = through_cycle;
  for (std::size_t line = 0; line < accounts.size(); ++line) {
    const ChartAccount& account = accounts[line];
    const bool income = account.kind == AccountKind::kIncome;
    if (!income && account.kind != AccountKind::kExpense) continue;
    MonthFigures figures_of_line = counted[line];
    // Added before the sign is turned, as the opening is debit positive too: an income opening of
    // -100 with -50 counted in cycle 1 shows as 150.
    figures_of_line.months[0] += account.opening;
    for (Amount& month : figures_of_line.months) {
      if (income) month = -month;
      figures_of_line.total += month;
    }
    if (!account.title() && figures_of_line.is_zero()) continue;
    (income ? months.income : months.expenses)
        .push_back(TwelveMonthsLine{statement_account(line), figures_of_line});
    (income ? months.total_income : months.total_expenses) += figures_of_line;
  }
  months.net_income = months.total_income;
  months.net_income -= months.total_expenses;
  return months;
}

}  // namespace tallix
