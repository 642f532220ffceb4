#include "figures/statement_activity.hpp"

namespace tallix {

namespace {

Amount activity_of(const BalanceLine& line) { return line.plus - line.minus; }

}  // namespace

// Counted as the trial balance counts, each transaction as its record is
// read, so that figures that keep no journal give the statements too:
// cycles 1 to N, less cycles 1 to N - 1 for the cycle alone.
StatementActivity statement_activity(const Figures& figures, int cycle) {
  const std::size_t lines = figures.accounts().size();
  StatementActivity activity{std::vector<Amount>(lines),
                             std::vector<Amount>(lines),
                             std::vector<bool>(lines, false)};
  const TrialBalance through = figures.trial_balance_as_read(cycle);
  for (std::size_t line = 0; line < lines; ++line) {
    activity.through_cycle[line] = activity_of(through.accounts[line]);
    activity.posted[line] = through.accounts[line].postings > 0;
    activity.this_cycle[line] = activity.through_cycle[line];
  }
  // Through cycle 0 would be every cycle: cycle 1 is all there is before.
  if (cycle > 1) {
    const TrialBalance before = figures.trial_balance_as_read(cycle - 1);
    for (std::size_t line = 0; line < lines; ++line) {
      activity.this_cycle[line] -= activity_of(before.accounts[line]);
    }
  }
  return activity;
}

}  // namespace tallix
