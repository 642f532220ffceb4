#pragma once

#include <optional>

#include "books/cycle.hpp"
#include "figures/model/figures.hpp"
#include "tallix-books/books_command.hpp"
#include "tallix-books/command_line.hpp"

namespace tallix {

class Storage;

// `income`, `balance-sheet` and `budget`, with --cycle, --csv, --compare,
// --ytd and --months as each takes them: the statement written to
// standard output.
BooksExit run_statement(const BooksCommand& command, const Figures& figures,
                        Storage& books, BooksCommandWorld& world);

// The cycle of a statement of one cycle: the one given, else the current
// cycle of the books; none (told on the error stream) when that is not one
// of 1 to 12.
std::optional<Cycle> statement_cycle(const BooksCommand& command,
                                     const Figures& figures,
                                     BooksCommandWorld& world);

}  // namespace tallix
