#include "tallix-books/commands/check.hpp"

#include "books/reconciliation_files.hpp"
#include "books/year_end_standing.hpp"
#include "figures/book_check.hpp"
#include "figures/loaded_books.hpp"
#include "figures/reconciliation_check.hpp"
#include "tallix-books/utf8_lines.hpp"

namespace tallix {

std::vector<std::string> strange_beside_the_books(Storage& storage) {
  std::vector<std::string> lines;
  for (const StrangeName& odd : year_end_standing(storage).strange) {
    lines.push_back(odd.line + " (it belongs to " + odd.owner + ")");
  }
  return lines;
}

BooksExit write_check(std::vector<std::string> lines, bool problems,
                      const std::vector<AuditFinding>& audit,
                      BooksCommandWorld& world) {
  for (const AuditFinding& finding : audit) {
    lines.push_back(finding.line);
    problems = problems || finding.problem;
  }
  write_lines(world.out, lines);
  return problems ? BooksExit::kProblems : BooksExit::kDone;
}

BooksExit run_check(const Figures& figures, Storage& books,
                    const std::vector<AuditFinding>& audit,
                    BooksCommandWorld& world) {
  std::vector<std::string> problems = strange_beside_the_books(books);
  const std::vector<std::string> book_problems =
      check_books(figures, load_year_to_date(books, figures.books()));
  if (!still_the_books_read(books, figures.books())) {
    world.err.write("** Year-end close unfinished: run Periods **\n");
    return BooksExit::kUnfinished;
  }
  problems.insert(problems.end(), book_problems.begin(), book_problems.end());
  for (std::string& line : reconciliation_problems(
           figures,
           read_reconciliation(books, figures.books().master.data_drive))) {
    problems.push_back(std::move(line));
  }
  return write_check(problems, !problems.empty(), audit, world);
}

}  // namespace tallix
