#pragma once

#include <string>
#include <vector>

#include "books/audit_trail.hpp"

namespace tallix {

class Figures;
class Storage;

// The check of the books line by line, as the reports program's screen and
// tallix-books check both give it.
struct CheckLines {
  std::vector<std::string> lines;
  bool problems = false;  // a line is a problem (exit 1), not a note
};

// Each name beside the books that no writer will use (another user's, a
// link, a marker that is no small file), with its owner.
std::vector<std::string> strange_beside_the_books(Storage& books);

// The whole check: what lies beside the books that no writer will use, the
// books' own problems and their reconciliations', what the audit log says
// (`audit`, from verify_audit_log, read before the books so that the log's
// replay and the books are never in memory together), and an import of
// IMPORT.LOG that never stored its count (a note: the import did not happen).
CheckLines check_lines(Storage& books, const Figures& figures,
                       const std::vector<AuditFinding>& audit);

// What the audit log says, after lines of the check given before.
void add_audit_lines(CheckLines& check, const std::vector<AuditFinding>& audit);

}  // namespace tallix
