// Writes books at capacity into a folder, and the same books as a journal
// for ledger and hledger:
//   tallix-bench-books FOLDER shuffled|falling [JOURNAL [BUDGET_JOURNAL]]
#include <cstdio>
#include <exception>
#include <string>

#include "generator/capacity_books.hpp"

int main(int argc, char** argv) {
  const std::string order = argc >= 3 ? argv[2] : "";
  if (argc < 3 || argc > 5 || (order != "shuffled" && order != "falling")) {
    std::fprintf(stderr,
                 "usage: tallix-bench-books FOLDER shuffled|falling "
                 "[JOURNAL [BUDGET_JOURNAL]]\n");
    return 2;
  }
  try {
    const tallix::bench::CapacityBooks books =
        tallix::bench::plan_capacity_books(
            order == "shuffled" ? tallix::bench::IndexOrder::kShuffled
                                : tallix::bench::IndexOrder::kFalling);
    tallix::bench::write_capacity_books(argv[1], books);
    if (argc >= 4) tallix::bench::write_plain_text_journal(argv[3], books);
    if (argc == 5) tallix::bench::write_budget_journal(argv[4], books);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "tallix-bench-books: %s\n", failure.what());
    return 1;
  }
  return 0;
}
