#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "figures/export/exports.hpp"

namespace tallix {

// Each format's writer; each writes the exportable transactions only and
// returns how many it wrote.
int write_journal_export(const Figures& figures, bool hledger,
                         const ExportOptions& options, TextSink& sink);
int write_beancount_export(const Figures& figures, const ExportOptions& options,
                           TextSink& sink);
int write_journal_csv(const Figures& figures, const ExportOptions& options,
                      TextSink& sink);
int write_chart_csv(const Figures& figures, TextSink& sink);

// A status as the journals mark it: "* " reconciled, "! " cleared,
// nothing otherwise.
inline std::string_view status_mark(MarkStatus status) {
  switch (status) {
    case MarkStatus::kReconciled:
      return "* ";
    case MarkStatus::kCleared:
      return "! ";
    case MarkStatus::kUncleared:
      break;
  }
  return {};
}
// A posting's status mark (always nothing without statuses).
inline std::string_view posting_mark(const ExportOptions& options,
                                     int transaction, TransactionSide side) {
  if (options.statuses == nullptr) return {};
  return status_mark(options.statuses->of(transaction, side));
}

// The budgets as hledger's periodic transactions, one for each month that
// has a budget: "~ YYYY-MM" (the year of the openings), each budgeted income
// and expense account with its figure in hledger's sign (income negative)
// and the rest to "Equity:Budget", so that `hledger bal --budget` reads
// them. `commodity` is the journal's, as its amounts show it.
void write_budget_rules(const Figures& figures,
                        const std::vector<std::string>& names,
                        const std::string& commodity, int year, TextSink& sink);

// The account the budget rules balance to.
inline constexpr std::string_view kBudgetEquityName = "Equity:Budget";

}  // namespace tallix
