/*
 * Narrows an account's full activity to one cycle: rows of earlier cycles fold into the opening,
 * the cycle's own rows are kept, and their running balance is worked out afresh.
 */
#include "figures/statements/cycle_activity.hpp"

#include <utility>

namespace tallix {

Activity cycle_activity(const Figures& figures, StatementAccount account,
                        int cycle) {
  Activity every = figures.activity(account);
  if (cycle == 0) return every;
  Activity activity;
  activity.account = account;
  activity.opening = every.opening;
  std::vector<ActivityRow> in_cycle;
  for (ActivityRow& row : every.rows) {
    const std::optional<int>& row_cycle =
        figures.transactions()[static_cast<std::size_t>(row.transaction - 1)]
            .cycle;
    // A transaction with no cycle counts neither in the opening nor in the rows.
    if (!row_cycle || *row_cycle > cycle) continue;
    // With an opening of 100, plus 50 in cycle 1 and minus 30 in cycle 2, cycle 2 opens at 150 and
    // closes at 120.
    if (*row_cycle < cycle) {
      activity.opening += row.plus;
      activity.opening -= row.minus;
    } else {
      in_cycle.push_back(std::move(row));
    }
  }
  // The running balance again, from the start of the cycle.
  Amount balance = activity.opening;
  for (ActivityRow& row : in_cycle) {
    balance += row.plus;
    balance -= row.minus;
    row.balance = balance;
  }
  activity.rows = std::move(in_cycle);
  activity.closing = balance;
  return activity;
}

}  // namespace tallix
