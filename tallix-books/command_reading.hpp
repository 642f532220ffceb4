#pragma once

#include "figures/model/figures.hpp"
#include "figures/model/loaded_books.hpp"
#include "tallix-books/command_line.hpp"

namespace tallix {

// What a command reads of the books: whether it reads the budgets
// (BUDGET.dat), and whether it keeps the posted journal or counts each
// transaction as its record is read.
struct CommandReading {
  BudgetReading budgets = BudgetReading::kRead;
  JournalKept journal = JournalKept::kPosted;
};

// From the one table of the commands that read the books.
CommandReading command_reading(const BooksCommand& command);

}  // namespace tallix
