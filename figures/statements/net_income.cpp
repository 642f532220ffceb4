#include "figures/statements/net_income.hpp"

#include "figures/model/figures.hpp"
#include "figures/model/trial_balance.hpp"

namespace tallix {

Amount net_income(const Figures& figures) {
  return net_income(figures, figures.trial_balance(0));
}

Amount net_income(const Figures& figures, const TrialBalance& balance) {
  Amount net;
  for (const BalanceLine& line : balance.accounts) {
    if (!line.account) continue;
    const AccountKind kind = figures.account(*line.account).kind;
    // Income is a credit, an expense a debit: both come off the closing
    // balance as it stands, debit positive.
    if (kind == AccountKind::kIncome || kind == AccountKind::kExpense) {
      net -= line.closing;
    }
  }
  return net;
}
}  // namespace tallix
