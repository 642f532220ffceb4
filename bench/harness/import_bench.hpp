#pragma once

#include <ostream>

#include "harness/books_tool_bench.hpp"

namespace tallix::bench {

// A 5,000-row bank statement imported into books of 4,999 transactions (the
// books at capacity, counted back to 4,999): tallix-books import beside
// hledger import of the same file with the same rules into the same books'
// export. Each run starts from fresh copies. Writes its section and its
// targets; throws std::runtime_error when a run fails.
void measure_books_import(const BooksToolBench& bench, std::ostream& out);

}  // namespace tallix::bench
