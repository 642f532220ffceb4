#pragma once

#include "figures/model/figures.hpp"
#include "tallix-books/books_command.hpp"
#include "tallix-books/command_line.hpp"

namespace tallix {

// income --compare and balance-sheet --compare: this year's statement
// beside last year's, read from the closed year beside the books, as the
// listing or (--csv) its CSV. No closed year, or one that cannot be read,
// is told on the error stream.
BooksExit run_comparison(const BooksCommand& command, const Figures& figures,
                         int cycle, Storage& books, BooksCommandWorld& world);

}  // namespace tallix
