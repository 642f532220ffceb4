#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "books/reconcile_mark_record.hpp"

namespace tallix {

class Console;
class Storage;

// Before a correction of a transaction with a side reconciled on a finished
// statement, each such side asks first, on the message row: "Transaction N
// is reconciled on statement S of account A: change it (Y/N) - ". None when
// one is answered N; else the marks that drop back to uncleared once the
// correction is saved (none for a transaction with no side reconciled).
std::optional<std::vector<ReconcileMark>> ask_to_change_reconciled(
    Console& console, Storage& storage, std::string_view data_drive,
    int transaction);

// Writes those marks (one batch, one sync) before the correction itself.
void drop_reconciled_marks(Storage& storage, std::string_view data_drive,
                           const std::vector<ReconcileMark>& marks);

}  // namespace tallix
