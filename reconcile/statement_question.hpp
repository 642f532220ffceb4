#pragma once

#include <optional>

#include "figures/model/amount.hpp"
#include "figures/model/calendar_date.hpp"
#include "figures/model/reconciliation.hpp"

namespace tallix {

class Console;
class Figures;

// What the statement in hand says.
struct StatementInHand {
  CalendarDate ending;
  Amount balance;
  int places = 0;  // of the balance as typed
};

// Shows the account's last statement (or the opening balance before the
// first) under the prompt box and asks "Statement ending date - " (a date
// after the last statement's) and "Statement ending balance - " (a plain
// decimal); an answer refused beeps and is asked again. None when either is
// left empty.
std::optional<StatementInHand> ask_statement(
    Console& console, const Figures& figures,
    const AccountReconciliation& account);

}  // namespace tallix
