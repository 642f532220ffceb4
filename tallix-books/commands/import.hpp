#pragma once

#include "tallix-books/books_command.hpp"
#include "tallix-books/command_line.hpp"

namespace tallix {

// import FILE.csv --rules RULES [--dry-run] [--cycle N]: the rows of a
// bank's CSV stored as transactions, all or none; and import --undo.
BooksExit run_import(const BooksCommand& command, BooksCommandWorld& world);

}  // namespace tallix
