/*
 * Lists the income statement for one cycle, alone or compared with last year. The cycle is asked
 * first because the comparison and the plain statement both need it. Screen or printer comes after
 * the comparison questions but before the lines are built, since it sets the room for their
 * figures.
 */
#include "reports/income_statement_screen.hpp"

#include <utility>

#include "common/screens/screen_or_printer.hpp"
#include "figures/statements/income_statement_lines.hpp"
#include "figures/statements/year_comparison_lines.hpp"
#include "reports/cycle_question.hpp"
#include "reports/last_year_question.hpp"
#include "reports/paged_listing.hpp"
#include "reports/today.hpp"

namespace tallix {

void print_income_statement(ProgramContext& context, const Figures& figures) {
  const int cycle = ask_one_cycle(context.console).number();
  // When there is a comparison it takes the place of the plain statement, which is then not worked
  // out.
  const std::optional<YearComparison> comparison =
      ask_income_comparison(context, figures, cycle);
  ListingOutput output = ask_screen_or_printer(context);
  const FigureRoom room =
      output.to_screen() ? FigureRoom::kScreenColumns : FigureRoom::kWhole;
  const CalendarDate today = calendar_today(context.console);
  ListingLines lines =
      comparison ? year_comparison_lines(figures, *comparison, today, room)
                 : income_statement_lines(
                       figures, income_statement(figures, cycle), today, room);
  print_listing(context.console, std::move(output), std::move(lines.heading),
                lines.groups);
}

}  // namespace tallix
