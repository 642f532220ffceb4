/*
 * Lists the budget report for one cycle. Screen or printer is asked before the lines are built,
 * since figures are fitted to the screen's columns or kept whole, and the output is moved away
 * only once that is settled.
 */
#include "reports/budget_report_screen.hpp"

#include <utility>

#include "common/screens/screen_or_printer.hpp"
#include "figures/statements/budget_report_lines.hpp"
#include "reports/cycle_question.hpp"
#include "reports/paged_listing.hpp"
#include "reports/today.hpp"

namespace tallix {

void print_budget_report(ProgramContext& context, const Figures& figures) {
  const int cycle = ask_one_cycle(context.console).number();
  ListingOutput output = ask_screen_or_printer(context);
  ListingLines lines = budget_report_lines(
      figures, budget_report(figures, cycle), calendar_today(context.console),
      output.to_screen() ? FigureRoom::kScreenColumns : FigureRoom::kWhole);
  print_listing(context.console, std::move(output), std::move(lines.heading),
                lines.groups);
}

}  // namespace tallix
