/*
 * Computes a trial balance in three steps on one shared TrialBalance: opened_balance lays out the
 * lines, post adds a transaction's amount to its plus and its minus line, and close works out
 * closings and totals. Close runs once, after the last post, because it adds to the totals without
 * resetting them.
 */
#include "figures/model/trial_balance.hpp"

namespace tallix {

bool BalanceLine::has_amounts() const {
  return postings > 0 || !opening.is_zero() || !plus.is_zero() ||
         !minus.is_zero() || !closing.is_zero();
}

TrialBalance opened_balance(const Chart& chart, int through_cycle) {
  TrialBalance balance;
  balance.through_cycle = through_cycle;
  const std::vector<ChartAccount>& accounts = chart.accounts();
  balance.accounts.resize(accounts.size());
  Amount openings;
  for (std::size_t line = 0; line < accounts.size(); ++line) {
    balance.accounts[line].account = ChartLine(static_cast<int>(line));
    balance.accounts[line].opening = accounts[line].opening;
    openings += accounts[line].opening;
  }
  // Openings of 500.00 and -200.00 give -300.00 here.
  balance.opening_equity.opening = -openings;
  return balance;
}

void post(TrialBalance& balance, const PostedTransaction& posted) {
  const auto line_of =
      [&](const std::optional<ChartLine>& line) -> BalanceLine& {
    // A side with no chart line still lands somewhere, so a transaction adds as much to plus as to
    // minus and the closings keep summing to zero.
    return line ? balance.accounts[static_cast<std::size_t>(*line)]
                : balance.not_on_file;
  };
  BalanceLine& plus = line_of(posted.plus_line);
  plus.plus += posted.amount;
  ++plus.postings;
  BalanceLine& minus = line_of(posted.minus_line);
  minus.minus += posted.amount;
  ++minus.postings;
}

void close(TrialBalance& balance) {
  const auto close_line = [&](BalanceLine& line) {
    line.closing = line.opening + line.plus - line.minus;
    if (line.closing.negative()) {
      // A closing of -300.00 raises the credit total by 300.00.
      balance.credit_total -= line.closing;
    } else {
      balance.debit_total += line.closing;
    }
  };
  for (BalanceLine& line : balance.accounts) close_line(line);
  close_line(balance.not_on_file);
  close_line(balance.opening_equity);
}

}  // namespace tallix
