#include "figures/statement_activity.hpp"

namespace tallix {

StatementActivity statement_activity(const Figures& figures, int cycle) {
  const std::size_t lines = figures.accounts().size();
  StatementActivity activity{std::vector<Amount>(lines),
                             std::vector<Amount>(lines),
                             std::vector<bool>(lines, false)};
  const auto post = [&](const std::optional<int>& line, const Amount& amount,
                        bool in_cycle) {
    if (!line) return;  // "Accounts not on file"
    const auto at = static_cast<std::size_t>(*line);
    activity.through_cycle[at] += amount;
    activity.posted[at] = true;
    if (in_cycle) activity.this_cycle[at] += amount;
  };
  for (const PostedTransaction& transaction : figures.transactions()) {
    if (!transaction.cycle || *transaction.cycle > cycle) continue;
    const bool in_cycle = *transaction.cycle == cycle;
    post(transaction.plus_line, transaction.amount, in_cycle);
    post(transaction.minus_line, -transaction.amount, in_cycle);
  }
  return activity;
}

}  // namespace tallix
