#include "reports/trial_balance.hpp"

#include "reports/cycle_question.hpp"
#include "reports/figures/figures.hpp"
#include "reports/figures/listing_lines.hpp"
#include "reports/listing_output.hpp"
#include "reports/paged_listing.hpp"
#include "reports/today.hpp"

namespace tallix {

void trial_balance(ProgramContext& context, const Figures& figures) {
  const int through_cycle = ask_through_cycle(context.console);
  const ListingOutput output = ask_for_output(context.console);
  ListingLines lines =
      trial_balance_lines(figures, figures.trial_balance(through_cycle),
                          calendar_today(context.console));
  print_listing(context, output, std::move(lines.heading), lines.body);
}

}  // namespace tallix
