#pragma once

#include <string>

#include "common/records/storage.hpp"
#include "figures/model/figures.hpp"
#include "tallix-books/books_command.hpp"

namespace tallix {

// tallix-books pack: the owner's pack of cycle N written to the file -o
// names, which goes where an export may go.
// Last year's books, when the closed year before the books' year stands
// beside them, put this year beside last year in it.
BooksExit run_pack(const std::string& output, int cycle, const Figures& figures,
                   Storage& books, BooksCommandWorld& world);

}  // namespace tallix
