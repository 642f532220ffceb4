#pragma once

#include "figures/model/figures.hpp"
#include "tallix-books/books_command.hpp"
#include "tallix-books/command_line.hpp"

namespace tallix {

// `balance [--cycle N] [--csv]`: the trial balance through cycle N (all
// cycles without it), each transaction counted as its record is read.
BooksExit run_balance(const BooksCommand& command, const Figures& figures,
                      BooksCommandWorld& world);

}  // namespace tallix
