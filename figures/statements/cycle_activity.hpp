#pragma once

#include "figures/model/figures.hpp"
#include "figures/statements/statement_account.hpp"

namespace tallix {

// The activity of one chart line in cycle N alone (0: every cycle, as
// Figures::activity): its opening is the balance at the start of the cycle
// (the beginning balance and every transaction of cycles 1 to N - 1), its
// rows the transactions whose cycle reads N.
Activity cycle_activity(const Figures& figures, StatementAccount account,
                        int cycle);

}  // namespace tallix
