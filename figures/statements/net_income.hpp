#pragma once

#include "figures/model/amount.hpp"

namespace tallix {

class Figures;
struct TrialBalance;

// Income less expenses over all transactions, beginning balances of those
// accounts included.
Amount net_income(const Figures& figures);
// The same from the trial balance of all cycles, made already.
Amount net_income(const Figures& figures, const TrialBalance& balance);

}  // namespace tallix
