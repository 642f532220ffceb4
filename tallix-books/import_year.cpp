/*
 * Settles the year an import's rows must bear by weighing --cycle, --year and the books' own year,
 * answering with a year, a refusal, or neither when --cycle is given.
 */
#include "tallix-books/import_year.hpp"

#include "figures/model/books_year.hpp"
#include "tallix-books/command_line.hpp"

namespace tallix {

ImportYear import_year(const BooksCommand& command, const Figures& figures,
                       const Storage& storage) {
  if (command.cycle) return ImportYear{};
  const std::optional<int> books = books_year(figures, storage);
  if (!books && !command.year) {
    return ImportYear{std::nullopt,
                      "the books' year is not known (no closed year and no "
                      "transactions): give --year YYYY or --cycle N"};
  }
  if (books && command.year && *books != *command.year) {
    return ImportYear{std::nullopt, "--year " + std::to_string(*command.year) +
                                        " is not the books' year " +
                                        std::to_string(*books)};
  }
  // At least one year is known here, and two known years are equal, so the choice cannot hide a
  // disagreement.
  return ImportYear{books ? books : command.year, {}};
}

}  // namespace tallix
