/*
 * Takes the generation of the books before the audit log is replayed, then hands it to
 * read_figures with the files the replay gathered; taken afterwards, it would hide a change made
 * during the replay.
 */
#include "figures/checks/checked_books.hpp"

#include "books/books_generation.hpp"

namespace tallix {

FiguresReading read_checked_figures(Storage& books, BudgetReading budgets,
                                    JournalKept journal,
                                    const AuditDigest& digest,
                                    std::vector<AuditFinding>& audit) {
  FilesReadBefore read_before{books_generation(books), {}};
  audit = verify_audit_log(books, digest, &read_before.files);
  return read_figures(books, budgets, journal, &read_before);
}

}  // namespace tallix
