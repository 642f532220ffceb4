#include "figures/statements/statement_activity.hpp"

namespace tallix {

StatementActivity statement_activity(const Figures& figures, int cycle) {
  const std::size_t lines = figures.accounts().size();
  StatementActivity activity{std::vector<Amount>(lines),
                             std::vector<Amount>(lines),
                             std::vector<bool>(lines, false)};
  const auto post = [&](const auto& line, const Amount& amount, bool in_cycle) {
    if (!line) return;  // "Accounts not on file"
    const auto at = static_cast<std::size_t>(*line);
    activity.through_cycle[at] += amount;
    activity.posted[at] = true;
    if (in_cycle) activity.this_cycle[at] += amount;
  };
  // Each transaction counted as its record is read, so that figures that
  // keep no journal give the statements too.
  figures.for_each_counted([&](const PostedTransaction& transaction) {
    if (!transaction.cycle || *transaction.cycle > cycle) return;
    const bool in_cycle = *transaction.cycle == cycle;
    post(transaction.plus_line, transaction.amount, in_cycle);
    post(transaction.minus_line, -transaction.amount, in_cycle);
  });
  return activity;
}

}  // namespace tallix
