#pragma once

// The generated books of the statements with the owner's equity: capital
// and drawings beside the retained earnings, the equity range from 1900.

#include <cstdint>

#include "support/statement_books.hpp"

namespace tallix::testing {

inline FiguresBooks equity_books(std::uint64_t seed) {
  FiguresBooks books = statement_books(seed);
  books.accounts.push_back({"1950", "Capital", "10000.000", ""});
  books.accounts.push_back({"1960", "Drawings", "", ""});
  for (const int cycle : {2, 7, 11}) {
    TransactionValues t;
    t.description = "Owner draws";
    t.cycle = " " + std::to_string(cycle);
    t.amount = "833.333";
    t.date = (cycle < 10 ? "0" : "") + std::to_string(cycle) + "-15-2026";
    t.plus_account = "1960";
    t.minus_account = "101";
    books.journal.push_back(t);
  }
  books.equity_range = " 1900";
  return books;
}

}  // namespace tallix::testing
