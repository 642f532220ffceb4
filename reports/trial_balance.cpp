/*
 * Asks for the cycle and then the output, builds the trial balance lines for that choice, and
 * leaves the paging and closing to print_listing.
 */
#include "reports/trial_balance.hpp"

#include <utility>

#include "common/screens/screen_or_printer.hpp"
#include "figures/listings/listing_lines.hpp"
#include "figures/model/figures.hpp"
#include "reports/cycle_question.hpp"
#include "reports/paged_listing.hpp"
#include "reports/today.hpp"

namespace tallix {

void trial_balance(ProgramContext& context, const Figures& figures) {
  const int through_cycle = ask_through_cycle(context.console);
  ListingOutput output = ask_screen_or_printer(context);
  // The lines depend on the output, which sets the room for figures, so they are built after the
  // question and before output is moved away below.
  ListingLines lines = trial_balance_lines(
      figures, figures.trial_balance(through_cycle),
      calendar_today(context.console),
      output.to_screen() ? FigureRoom::kScreenColumns : FigureRoom::kWhole);
  print_listing(context.console, std::move(output), std::move(lines.heading),
                lines.groups);
}

}  // namespace tallix
