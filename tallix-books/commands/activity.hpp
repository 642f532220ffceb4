#pragma once

#include "figures/model/figures.hpp"
#include "tallix-books/books_command.hpp"
#include "tallix-books/command_line.hpp"

namespace tallix {

// `activity NUMBER [--cycle N] [--csv]`: one account's activity; exit 1
// when the account is not on file.
BooksExit run_activity(const BooksCommand& command, const Figures& figures,
                       BooksCommandWorld& world);

}  // namespace tallix
