#pragma once

#include <string>
#include <vector>

#include "books/audit_trail.hpp"
#include "figures/figures.hpp"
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

// Each name beside the books that no writer will use (another user's, a
// link, a marker that is no small file), with its owner, as a line of the
// check.
std::vector<std::string> strange_beside_the_books(Storage& storage);

// The check's lines and then what it says of the audit log: exit 1 when
// either found a problem.
BooksExit write_check(std::vector<std::string> lines, bool problems,
                      const std::vector<AuditFinding>& audit,
                      BooksCommandWorld& world);

}  // namespace tallix
