#pragma once

#include <optional>
#include <string>
#include <vector>

#include "books/reconciliation_files.hpp"
#include "import/import_log.hpp"
#include "import/import_plan.hpp"

namespace tallix {

class Figures;

// The rows of a bank's CSV are the bank's own: the account1 side of each
// row stored (transaction `first` on) and of each row found already on
// file is cleared; a side already reconciled keeps its mark.
std::vector<ReconcileMark> import_marks(const Figures& figures,
                                        const ReconciliationOnFile& file,
                                        const ImportPlan& plan, int first);

// The sides of `marks` on transactions before `first` (rows already on
// file) that held no mark, or an uncleared one, before the import: those
// its undo takes back.
std::vector<MarkedSide> newly_marked(const ReconciliationOnFile& file,
                                     const std::vector<ReconcileMark>& marks,
                                     int first);

// "Cleared balance of 110: 812.40; the statement's balance on its newest
// row: 812.40 (they agree)": the account1 of the newest row, its last
// statement's ending balance and every side cleared, the rows stored
// included (`marks` those the import makes). None without a balance field.
std::optional<std::string> cleared_balance_line(
    const Figures& figures, const ReconciliationOnFile& file,
    const ImportPlan& plan, const std::vector<ReconcileMark>& marks);

// The marks of transactions `first` to `last` on file, and those of the
// `sides` on file that still hold one; those reconciled on a finished
// statement are named by `reconciled`.
std::vector<ReconcileMark> marks_of_transactions(
    const ReconciliationOnFile& file, int first, int last,
    const std::vector<MarkedSide>& sides,
    std::vector<ReconcileMark>& reconciled);

}  // namespace tallix
