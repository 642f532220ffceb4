#include "reports/check_the_books.hpp"

#include <string>
#include <utility>
#include <vector>

#include "books/closed_cycles.hpp"
#include "books/reconciliation_files.hpp"
#include "common/console/console.hpp"
#include "common/screens/screen_or_printer.hpp"
#include "figures/book_check.hpp"
#include "figures/figures.hpp"
#include "figures/reconciliation_check.hpp"
#include "reports/paged_listing.hpp"
#include "reports/wrapped_lines.hpp"

namespace tallix {

namespace {

// Within 79 columns, so that a line takes one row of the screen.
constexpr int kWidth = 79;

std::vector<std::string> heading(const Figures& figures,
                                 const std::string& today) {
  return {"Check of the Books - " + figures.books().master.company_name +
              " Date: " + today,
          std::string(70, '-')};
}

}  // namespace

void check_the_books(ProgramContext& context, const Figures& figures) {
  ListingOutput output = ask_screen_or_printer(context);
  const ClosedCycles closed =
      read_closed_cycles(context.storage, figures.books().master.data_drive);
  std::vector<std::string> problems = check_books(
      figures, load_year_to_date(context.storage, figures.books()), closed);
  for (std::string& line : reconciliation_problems(
           figures, read_reconciliation(context.storage,
                                        figures.books().master.data_drive))) {
    problems.push_back(std::move(line));
  }
  // A problem too long for one line goes on, indented, on the same page.
  LineGroups body;
  for (const std::string& problem : problems) {
    body.push_back(wrapped_lines(problem, kWidth));
  }
  if (problems.empty()) {
    body.push_back({"No problems found"});
  }
  if (const std::optional<std::string> note =
          cycles_never_closed(figures, closed)) {
    body.push_back(wrapped_lines(*note, kWidth));
  }
  print_listing(context.console, std::move(output),
                heading(figures, context.console.today()), body);
}

}  // namespace tallix
