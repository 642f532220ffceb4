#pragma once

#include <vector>

#include "books/audit_trail.hpp"
#include "figures/checks/check_lines.hpp"
#include "figures/model/figures.hpp"
#include "tallix-books/books_command.hpp"

namespace tallix {

class Storage;

// `check`: every problem of the books, what lies beside them that no writer
// will use, the reconciliation's and the audit log's, one a line; exit 1
// when there is any. `audit` is what the check says of the audit log, read
// before the books so that the two are never in memory together.
BooksExit run_check(const Figures& figures, Storage& books,
                    const std::vector<AuditFinding>& audit,
                    BooksCommandWorld& world);

// The check's lines, each ended by a line end: exit 1 when one is a
// problem.
BooksExit write_check(const CheckLines& check, BooksCommandWorld& world);

}  // namespace tallix
