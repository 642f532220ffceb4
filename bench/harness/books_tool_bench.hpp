#pragma once

#include <ostream>
#include <string>

namespace tallix::bench {

// tallix-books on the books at capacity beside ledger and hledger on the
// same books' journal: balances, and an export beside ledger's print.
struct BooksToolBench {
  std::string books_tool;      // tallix-books
  std::string books;           // the folder of the books
  std::string journal;         // the same books for ledger and hledger
  std::string budget_journal;  // the same with the budgets, for hledger
  std::string work;            // where a run's stderr is kept
  int runs = 11;
};

// Runs every case, taking turns run by run, and writes its section and its
// targets. Throws std::runtime_error when a run fails.
void measure_books_tool(const BooksToolBench& bench, std::ostream& out);

}  // namespace tallix::bench
