/*
 * Takes the trial balance from the figures and writes it as CSV or as a listing.
 */
#include "tallix-books/commands/balance.hpp"

#include "figures/export/statement_csv.hpp"
#include "figures/listings/listing_lines.hpp"
#include "tallix-books/utf8_lines.hpp"

namespace tallix {

BooksExit run_balance(const BooksCommand& command, const Figures& figures,
                      BooksCommandWorld& world) {
  const TrialBalance balance =
      figures.trial_balance_as_read(command.cycle.value_or(0));
  if (command.csv) {
    write_balance_csv(figures, balance, world.out);
  } else {
    // Each line is handed on as it is produced, so the listing is not first collected here, unlike
    // the activity's.
    Utf8Lines out(world.out);
    for_each_trial_balance_line(
        figures, balance, world.today, FigureRoom::kWhole,
        [&](ListingPart, std::string_view line) { out.add(line); });
  }
  return BooksExit::kDone;
}

}  // namespace tallix
