/*
 * Gathers the check's lines and writes them, with an exit status that tells whether they hold a
 * problem.
 */
#include "tallix-books/commands/check.hpp"

#include "figures/model/loaded_books.hpp"
#include "tallix-books/utf8_lines.hpp"

namespace tallix {

BooksExit write_check(const CheckLines& check, BooksCommandWorld& world) {
  write_lines(world.out, check.lines);
  return check.problems ? BooksExit::kProblems : BooksExit::kDone;
}

BooksExit run_check(const Figures& figures, Storage& books,
                    const std::vector<AuditFinding>& audit,
                    BooksCommandWorld& world) {
  const CheckLines check = check_lines(books, figures, audit);
  // Asked after check_lines has used `books` and before any output, so that findings on books that
  // changed meanwhile are dropped, not reported.
  if (!still_the_books_read(books, figures.books())) {
    world.err.write("** Year-end close unfinished: run Periods **\n");
    return BooksExit::kUnfinished;
  }
  return write_check(check, world);
}

}  // namespace tallix
