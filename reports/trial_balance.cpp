#include "reports/trial_balance.hpp"

#include <utility>

#include "reports/cycle_question.hpp"
#include "reports/figures/figures.hpp"
#include "reports/figures/listing_lines.hpp"
#include "reports/paged_listing.hpp"
#include "reports/today.hpp"
#include "screens/screen_or_printer.hpp"

namespace tallix {

void trial_balance(ProgramContext& context, const Figures& figures) {
  const int through_cycle = ask_through_cycle(context.console);
  ListingOutput output = ask_screen_or_printer(context);
  ListingLines lines =
      trial_balance_lines(figures, figures.trial_balance(through_cycle),
                          calendar_today(context.console));
  print_listing(context.console, std::move(output), std::move(lines.heading),
                lines.body);
}

}  // namespace tallix
