#include "figures/checks/checked_books.hpp"

#include <cstdint>

#include "books/books_generation.hpp"
#include "books/files_at_hand.hpp"

namespace tallix {

LoadResult load_checked_books(Storage& books, BudgetReading budgets,
                              const AuditDigest& digest,
                              std::vector<AuditFinding>& audit) {
  const std::uint64_t generation = books_generation(books);
  FilesAtHand at_hand;
  audit = verify_audit_log(books, digest, &at_hand);
  LoadResult loaded = load_books(books, budgets, &at_hand);
  at_hand.clear();
  if (loaded.books && loaded.books->generation != generation) {
    loaded = load_books(books, budgets);
  }
  return loaded;
}

}  // namespace tallix
