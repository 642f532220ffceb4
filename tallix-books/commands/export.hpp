#pragma once

#include "figures/model/figures.hpp"
#include "tallix-books/books_command.hpp"
#include "tallix-books/command_line.hpp"

namespace tallix {

class Storage;

// `export FORMAT [-o FILE] [--skip-bad] [--currency CODE] [--budget]`: the
// books for another accounting tool, on standard output or into the file
// -o names (where output_file.hpp lets it go); a transaction that cannot be
// exported faithfully refuses the export unless --skip-bad leaves it out.
BooksExit run_export(const BooksCommand& command, const Figures& figures,
                     Storage& books, BooksCommandWorld& world);

}  // namespace tallix
