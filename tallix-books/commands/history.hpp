#pragma once

#include "tallix-books/books_command.hpp"
#include "tallix-books/command_line.hpp"

namespace tallix {

// tallix-books history N | history --account NUMBER [--csv]: every version
// of a transaction or an account that the audit log holds, with the fields
// that changed, old and new.
BooksExit run_history(const BooksCommand& command, BooksCommandWorld& world);

}  // namespace tallix
