#pragma once

#include <vector>

#include "books/audit_trail.hpp"
#include "figures/model/loaded_books.hpp"

namespace tallix {

class Storage;

// The books for the check, read after what the check says of the audit log
// (`audit`, from verify_audit_log): each file found holding what the log
// gave it becomes the books' own without a second reading, so that the log
// costs the check its replay alone. A close or reopen between the two
// readings (the count of them moved) leaves those files unused: the books
// are read again.
LoadResult load_checked_books(Storage& books, BudgetReading budgets,
                              const AuditDigest& digest,
                              std::vector<AuditFinding>& audit);

}  // namespace tallix
