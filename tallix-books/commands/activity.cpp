/*
 * Looks up the typed account, gathers its activity and writes it as CSV or as a listing.
 */
#include "tallix-books/commands/activity.hpp"

#include "figures/export/statement_csv.hpp"
#include "figures/listings/listing_lines.hpp"
#include "figures/statements/cycle_activity.hpp"
#include "tallix-books/utf8_lines.hpp"

namespace tallix {

BooksExit run_activity(const BooksCommand& command, const Figures& figures,
                       BooksCommandWorld& world) {
  const std::optional<ChartLine> account = figures.look_up(command.account);
  // Settled before anything is written, so an unknown account leaves `out` untouched; `*account`
  // below relies on this return too.
  if (!account) {
    world.err.write("tallix-books: account " + command.account +
                    " is not on file\n");
    return BooksExit::kProblems;
  }
  // No --cycle is passed on as cycle 0.
  const Activity activity =
      cycle_activity(figures, *account, command.cycle.value_or(0));
  if (command.csv) {
    write_activity_csv(figures, activity, world.out);
  } else {
    write_listing(world.out, activity_lines(figures, activity, world.today,
                                            FigureRoom::kWhole));
  }
  return BooksExit::kDone;
}

}  // namespace tallix
