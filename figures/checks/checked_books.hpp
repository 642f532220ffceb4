#pragma once

#include <vector>

#include "books/audit_trail.hpp"
#include "figures/model/figures_reading.hpp"

namespace tallix {

class Storage;

// The figures for the check, read after what the check says of the audit
// log (`audit`, from verify_audit_log): each file found holding what the
// log gave it becomes the books' own without a second reading, so that the
// log costs the check its replay alone. A close or reopen between the two
// readings (the count of them moved) leaves those files unused: the books
// are read again.
FiguresReading read_checked_figures(Storage& books, BudgetReading budgets,
                                    JournalKept journal,
                                    const AuditDigest& digest,
                                    std::vector<AuditFinding>& audit);

}  // namespace tallix
