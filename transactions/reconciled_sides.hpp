#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "books/reconcile_mark_record.hpp"
#include "books/transaction_record.hpp"

namespace tallix {

class Console;
class Storage;

// Before a correction of a transaction with a side reconciled on a finished
// statement, each such side asks first, on the message row: "Transaction N
// is reconciled on statement S of account A: change it (Y/N) - ". None when
// one is answered N; else the marks of those sides as they stand (none for
// a transaction with no side reconciled).
std::optional<std::vector<ReconcileMark>> ask_to_change_reconciled(
    Console& console, Storage& storage, std::string_view data_drive,
    int transaction);

// The marks of those sides once the correction is saved. A side whose
// account the correction keeps stays reconciled on its statement, its
// fingerprint now the correction's: the statement still agrees when only
// the description, the date or the other side changed, and disagrees by the
// change alone when the amount did. A side moved to another account is
// taken off its statement: its mark drops back to uncleared and still names
// the statement, so that the statement is added up as one of this year's.
std::vector<ReconcileMark> marks_after_correction(
    const std::vector<ReconcileMark>& reconciled,
    const Transaction& correction);

// Writes those marks (one batch, one sync) before the correction itself.
void write_corrected_marks(Storage& storage, std::string_view data_drive,
                           const std::vector<ReconcileMark>& marks);

}  // namespace tallix
