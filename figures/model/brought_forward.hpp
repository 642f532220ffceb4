#pragma once

#include <vector>

#include "books/reconciliation_files.hpp"

namespace tallix {

class Figures;

// What a year-end close of `year` brings forward into the new year: for
// every asset or liability account that is reconciled (it has a statement,
// a mark or an item), each side not reconciled at the close, with its date,
// description, amount on the account's normal side, the closed year and its
// number there, and its mark (a cleared one stays cleared); and each item
// brought forward into the closed year that is still not reconciled, as it
// was.
std::vector<BroughtForward> items_to_bring_forward(
    const Figures& figures, const ReconciliationOnFile& file, int year);

}  // namespace tallix
