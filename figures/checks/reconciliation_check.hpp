#pragma once

#include <string>
#include <vector>

#include "books/reconciliation_files.hpp"

namespace tallix {

class Figures;

// What the check of the books says of the reconciliation, one line each:
//   Reconcile mark of transaction 12 (minus side): transaction 12 is past
//   the count
//   Reconcile mark of transaction 7 (plus side): names account 110, the side
//   is of account 120
//   Transaction 7: reconciled on statement 2 of account 110, changed since
//   Statement 3 of account 110: opens at 900.00, statement 2 ended at 925.00
//   Statement 3 of account 110: its reconciled sides make 880.00, it ends at
//   875.00
//   Item brought forward 2: its amount "12,50" is no plain decimal
//   Item brought forward 3: account 2010 is no asset or liability account
//   Item brought forward 4: reconciled on statement 9 of account 110, which
//   is not on file
// A statement's sides are added up only while its marks are on file (the
// year-end close leaves the statements and starts the marks afresh).
std::vector<std::string> reconciliation_problems(
    const Figures& figures, const ReconciliationOnFile& file);

}  // namespace tallix
