#pragma once

#include <optional>

#include "figures/model/chart.hpp"
#include "figures/model/reconciliation.hpp"
#include "reconcile/reconcile_books.hpp"

namespace tallix {

class Console;
class Storage;

// Before the next statement of an account: every finished statement of it
// whose reconciled sides no longer make its ending balance (the amount of
// a side reconciled on it was corrected since, or the side moved to another
// account) is named under the prompt box with how far it is out. When one
// side of the account not reconciled, dated by the statement's ending, is
// exactly what is out (a side moved away and back, or an adjustment whose
// mark a stop kept from the file), it is offered first: "Transaction N makes
// it: reconcile it on statement S (Y/N) - ". Then "The difference is not 0:
// enter an adjustment (Y/N) - ": Y enters the adjustment as the finish does,
// and its side of the account is reconciled on that statement, so that the
// statement agrees again; N or Esc leaves the statement as it is. The books are
// read again after each write. Gives the account's reconciliation as the books
// then stand; none when they cannot be read.
std::optional<AccountReconciliation> mend_statements(
    Console& console, Storage& storage, ChartLine line,
    std::optional<ReconcileBooks>& books);

}  // namespace tallix
