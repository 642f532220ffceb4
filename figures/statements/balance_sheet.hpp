#pragma once

#include <vector>

#include "figures/model/figures.hpp"
#include "figures/statements/statement_account.hpp"

namespace tallix {

struct BalanceSheetLine {
  StatementAccount account{};
  Amount balance;
};

// The balance sheet at the end of cycle N (0: after every cycle, as the
// trial balance's "All Cycles"). ASSETS holds the asset accounts and the
// numbers of no type, debit positive; LIABILITIES the liability accounts,
// credit positive; EQUITY, credit positive, the equity accounts (those of
// the books' equity range, which are no liabilities here), the opening
// balance equity, the
// net income through N (income less expenses, beginning balances included)
// and the accounts not on file. Title accounts are always in (headings),
// any other account only with a balance not zero. Since the closing balances
// of the trial balance sum to zero, TOTAL LIABILITIES AND EQUITY is TOTAL
// ASSETS exactly.
struct BalanceSheet {
  int through_cycle = 0;
  std::vector<BalanceSheetLine> assets;
  std::vector<BalanceSheetLine> liabilities;
  Amount total_assets;
  Amount total_liabilities;
  std::vector<BalanceSheetLine> equity;  // the equity accounts
  Amount equity_accounts_total;
  Amount opening_equity;
  Amount net_income;
  Amount not_on_file;
  bool not_on_file_shown = false;  // it has amounts
  Amount total_equity;
  Amount total_liabilities_and_equity;
};

BalanceSheet balance_sheet(const Figures& figures, const TrialBalance& balance);

}  // namespace tallix
