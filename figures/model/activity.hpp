#pragma once

#include <optional>
#include <string>
#include <vector>

#include "figures/model/amount.hpp"
#include "figures/model/chart.hpp"
#include "figures/model/posted_journal.hpp"

namespace tallix {

// One row of an account's activity.
struct ActivityRow {
  int transaction = 0;
  Amount plus;   // the amount when the account is on the plus side
  Amount minus;  // the amount when it is on the minus side
  bool on_plus = false;
  bool on_minus = false;
  // The other side's chart line; none: not on file.
  std::optional<ChartLine> other_account;
  std::string other_number;  // the other side's account number as stored
  Amount balance;            // running, after this transaction, debit positive
};

struct Activity {
  ChartLine account;  // the line whose activity it is
  Amount opening;
  std::vector<ActivityRow> rows;  // transaction-number order
  Amount closing;
};

// The activity of one chart line over the posted journal, every cycle.
Activity activity_of(const LoadedBooks& books, const Chart& chart,
                     const std::vector<PostedTransaction>& journal,
                     ChartLine account);

}  // namespace tallix
