/*
 * Compares this year's income statement or balance sheet with a closed year's and writes the
 * result as CSV or as a UTF-8 listing. The year is chosen first, then its books are read; a
 * failure at either step goes to `err` and ends with kUnreadable before `out` is touched.
 */
#include "tallix-books/commands/compare.hpp"

#include "books/year_end.hpp"
#include "common/machine/cp437.hpp"
#include "figures/export/comparison_csv.hpp"
#include "figures/model/last_year.hpp"
#include "figures/statements/year_comparison_lines.hpp"

namespace tallix {

BooksExit run_comparison(const BooksCommand& command, const Figures& figures,
                         int cycle, Storage& books, BooksCommandWorld& world) {
  const std::optional<int> year = year_to_compare(figures, books);
  if (!year) {
    world.err.write(std::string(kNoYearToCompare) + "\n");
    return BooksExit::kUnreadable;
  }
  const FiguresReading reading = read_closed_year(books, *year);
  if (!reading.figures) {
    world.err.write("tallix-books: " + closed_year_folder(*year) + ": " +
                    cp437_to_utf8(reading.unreadable->message) + "\n");
    return BooksExit::kUnreadable;
  }
  const Figures& last_year = *reading.figures;
  // Any kind but kIncome is compared as a balance sheet, and year_to_date counts for income alone.
  const YearComparison comparison =
      command.kind == BooksCommand::Kind::kIncome
          ? compare_income(figures, last_year, cycle,
                           command.year_to_date ? IncomeSpan::kYearToDate
                                                : IncomeSpan::kCycle)
          : compare_balance_sheet(figures, last_year, cycle);
  if (command.csv) {
    write_year_comparison_csv(comparison, world.out);
    return BooksExit::kDone;
  }
  const ListingLines lines =
      year_comparison_lines(figures, comparison, world.today);
  // The listing's lines are in code page 437, so each is converted as it is appended; the text is
  // then written in one call.
  std::string text;
  for (const std::vector<std::string>& part : {lines.heading, lines.body()}) {
    for (const std::string& line : part) {
      append_cp437_as_utf8(text, line);
      text += '\n';
    }
  }
  world.out.write(text);
  return BooksExit::kDone;
}

}  // namespace tallix
