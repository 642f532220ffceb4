/*
 * Sorts the closings of a closed trial balance into the sections of a balance sheet and sums them.
 * Each line goes by its account's kind, and everything but assets has its sign turned from debit
 * positive to credit positive. The two lines that are no account join equity afterwards, and the
 * totals are added last.
 */
#include "figures/statements/balance_sheet.hpp"

namespace tallix {

BalanceSheet balance_sheet(const Figures& figures,
                           const TrialBalance& balance) {
  BalanceSheet sheet;
  sheet.through_cycle = balance.through_cycle;
  for (const BalanceLine& line : balance.accounts) {
    const ChartAccount& account = figures.account(*line.account);
    switch (account.kind) {
      case AccountKind::kIncome:
      case AccountKind::kExpense:
        // An income closing of -900.00 and an expense closing of 600.00 leave a net income of
        // 300.00.
        sheet.net_income -= line.closing;
        continue;
      case AccountKind::kLiability:
        (account.equity ? sheet.equity_accounts_total
                        : sheet.total_liabilities) -= line.closing;
        if (account.title() || !line.closing.is_zero()) {
          (account.equity ? sheet.equity : sheet.liabilities)
              .push_back(BalanceSheetLine{*line.account, -line.closing});
        }
        continue;
      case AccountKind::kAsset:
      // Numbers of no type must count somewhere, or the two grand totals would differ.
      case AccountKind::kNone:
        sheet.total_assets += line.closing;
        if (account.title() || !line.closing.is_zero()) {
          sheet.assets.push_back(BalanceSheetLine{*line.account, line.closing});
        }
        continue;
    }
  }
  sheet.opening_equity = -balance.opening_equity.closing;
  sheet.not_on_file = -balance.not_on_file.closing;
  // True also when postings cancel out to a zero closing.
  sheet.not_on_file_shown = balance.not_on_file.has_amounts();
  sheet.total_equity = sheet.equity_accounts_total + sheet.opening_equity +
                       sheet.net_income + sheet.not_on_file;
  sheet.total_liabilities_and_equity =
      sheet.total_liabilities + sheet.total_equity;
  return sheet;
}

}  // namespace tallix
