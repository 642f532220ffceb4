#pragma once

#include <optional>
#include <vector>

#include "figures/model/amount.hpp"
#include "figures/model/chart.hpp"
#include "figures/model/posted_journal.hpp"

namespace tallix {

// A line of the trial balance: opening, plus (debit) and minus (credit)
// totals, and closing = opening + plus - minus, debit positive.
struct BalanceLine {
  Amount opening;
  Amount plus;
  Amount minus;
  Amount closing;
  std::optional<ChartLine> account;  // none for the two lines that are no
                                     // account
  int postings = 0;
  bool has_amounts() const;  // any figure not zero, or any posting
};

struct TrialBalance {
  int through_cycle = 0;              // 0: all cycles
  std::vector<BalanceLine> accounts;  // the chart's listing order
  BalanceLine not_on_file;            // "Accounts not on file"
  // "Opening balance equity": minus the sum of the openings, so that every
  // closing balance, the two lines included, sums to exactly zero.
  BalanceLine opening_equity;
  Amount debit_total;   // the closing balances above zero
  Amount credit_total;  // minus the closing balances below zero
};

// The trial balance's lines with the chart's openings, nothing posted yet.
TrialBalance opened_balance(const Chart& chart, int through_cycle);
// Posts one transaction to the lines of a trial balance.
void post(TrialBalance& balance, const PostedTransaction& posted);
// The closing balances and the totals of a trial balance posted whole.
void close(TrialBalance& balance);

}  // namespace tallix
