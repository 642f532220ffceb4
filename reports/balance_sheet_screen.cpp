/*
 * Lists the balance sheet through a chosen cycle, alone or compared with last year. The cycle is
 * asked first because the comparison is made through it too, and the output is chosen before the
 * lines are built because it decides the room their figures get.
 */
#include "reports/balance_sheet_screen.hpp"

#include <utility>

#include "common/screens/screen_or_printer.hpp"
#include "figures/statements/balance_sheet_lines.hpp"
#include "figures/statements/year_comparison_lines.hpp"
#include "reports/cycle_question.hpp"
#include "reports/last_year_question.hpp"
#include "reports/paged_listing.hpp"
#include "reports/today.hpp"

namespace tallix {

void print_balance_sheet(ProgramContext& context, const Figures& figures) {
  const int through_cycle = ask_through_cycle(context.console);
  // None leads to the plain sheet below, made from the trial balance through the same cycle.
  const std::optional<YearComparison> comparison =
      ask_balance_sheet_comparison(context, figures, through_cycle);
  ListingOutput output = ask_screen_or_printer(context);
  const FigureRoom room =
      output.to_screen() ? FigureRoom::kScreenColumns : FigureRoom::kWhole;
  const CalendarDate today = calendar_today(context.console);
  ListingLines lines =
      comparison
          ? year_comparison_lines(figures, *comparison, today, room)
          : balance_sheet_lines(
                figures,
                balance_sheet(figures, figures.trial_balance(through_cycle)),
                today, room);
  print_listing(context.console, std::move(output), std::move(lines.heading),
                lines.groups);
}

}  // namespace tallix
